// What the catalog and the locale roster share: the user's languages.
#pragma once

#include <string>
#include <vector>

namespace saffron {

// The user's languages, most preferred first, each once (see BLocaleRoster).
std::vector<std::string> PreferredLanguages();

} // namespace saffron

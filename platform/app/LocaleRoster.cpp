// BLocaleRoster: the preferred languages from the environment, and the application's catalog.
#include "LocaleRoster.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <Application.h>
#include <Catalog.h>

#include "LocalePrivate.h"

namespace saffron {

// The user's languages, most preferred first, each once.
std::vector<std::string> PreferredLanguages()
{
	std::vector<std::string> names;
	if (const char* list = getenv("LANGUAGE")) {
		std::string rest(list);
		// The end of the list counts as a colon: "de:fr" gives "de" with start going to 3, then
		// "fr" with start going to 6, which is past the size of 5 and ends the loop. Empty parts
		// are skipped further down.
		for (size_t start = 0; start <= rest.size();) {
			const size_t colon = std::min(rest.find(':', start), rest.size());
			names.push_back(rest.substr(start, colon - start));
			start = colon + 1;
		}
	}
	for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
		const char* value = getenv(variable);
		// A variable that is set but empty counts as unset, so the next one is tried.
		if (value != nullptr && value[0] != '\0') {
			names.push_back(value);
			break;
		}
	}
	std::vector<std::string> languages;
	const auto add = [&](const std::string& language) {
		if (!language.empty() &&
			std::find(languages.begin(), languages.end(), language) == languages.end())
			languages.push_back(language);
	};
	for (std::string name : names) {
		// From "de_AT.UTF-8@euro" this leaves "de_AT", which adds "de_AT" and then "de". A name
		// without an underscore yields itself twice, and add drops the second.
		name = name.substr(0, name.find_first_of(".@"));
		if (name.empty() || name == "C" || name == "POSIX")
			continue;
		add(name);
		add(name.substr(0, name.find('_')));
	}
	if (languages.empty())
		languages.push_back("en");
	return languages;
}

} // namespace saffron

namespace {

std::mutex sCatalogsMutex;
// By signature; never freed, as GetCatalog's results are kept by the macros' callers.
std::map<std::string, std::unique_ptr<BCatalog>> sCatalogs;

} // namespace

BLocaleRoster::BLocaleRoster() = default;

BLocaleRoster* BLocaleRoster::Default()
{
	// Made with new and never deleted, as the destructor is deleted and a static object could not
	// be destroyed at exit.
	static BLocaleRoster* roster = new BLocaleRoster;
	return roster;
}

status_t BLocaleRoster::GetPreferredLanguages(BMessage* languages) const
{
	if (languages == nullptr)
		return B_BAD_VALUE;
	for (const std::string& language : saffron::PreferredLanguages()) {
		if (const status_t status = languages->AddString("language", language.c_str());
			status != B_OK)
			return status;
	}
	return B_OK;
}

BCatalog* BLocaleRoster::GetCatalog()
{
	const std::string signature =
		be_app != nullptr && be_app->Signature() != nullptr ? be_app->Signature() : "";
	std::scoped_lock guard(sCatalogsMutex);
	// A signature seen for the first time gets a null entry here, which is how the code below
	// knows to read the catalog just once. The mutex is held throughout, so two threads cannot
	// both fill it.
	std::unique_ptr<BCatalog>& catalog = sCatalogs[signature];
	if (catalog == nullptr) {
		catalog = std::make_unique<BCatalog>();
		if (!signature.empty())
			catalog->SetTo(signature.c_str());
	}
	return catalog.get();
}

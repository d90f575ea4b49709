// How the display lends beep() its bell, from the layer above.
#pragma once

#include <SupportDefs.h>

namespace saffron {

// Rings the display's bell: B_OK, or an error when the display has none.
using BellFunction = status_t (*)();
// Set once, while the kit loads.
void SetBell(BellFunction bell);

} // namespace saffron

// Which display the process uses, from SAFFRON_DISPLAY and DISPLAY.
#pragma once

#include "Desktop.h"

namespace saffron::display {

// The public kind, which saffron::Desktop::Kind() tells applications.
using saffron::DisplayKind;

// `saffronDisplay` and `xDisplay` are the values of SAFFRON_DISPLAY and DISPLAY (null when
// unset). SAFFRON_DISPLAY=x11 or headless decides; unset or empty, a non-empty DISPLAY means
// X11. Any other SAFFRON_DISPLAY gives the headless display with `_unknown` set, so that the
// caller can say so.
DisplayKind ChooseDisplay(const char* saffronDisplay, const char* xDisplay, bool* _unknown);

} // namespace saffron::display

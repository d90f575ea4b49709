// Choosing between the headless and the X11 display.
#include "DisplayChoice.h"

#include <cstring>

namespace saffron::display {

// Matches the whole string, case included: "X11" sets `_unknown` and gives the headless display
// even when DISPLAY is set. `_unknown` is written on every path, so it must not be null.
DisplayKind ChooseDisplay(const char* saffronDisplay, const char* xDisplay, bool* _unknown)
{
	*_unknown = false;
	if (saffronDisplay != nullptr && *saffronDisplay != '\0') {
		if (strcmp(saffronDisplay, "x11") == 0)
			return DisplayKind::kX11;
		if (strcmp(saffronDisplay, "headless") != 0)
			*_unknown = true;
		return DisplayKind::kHeadless;
	}
	return xDisplay != nullptr && *xDisplay != '\0' ? DisplayKind::kX11 : DisplayKind::kHeadless;
}

} // namespace saffron::display

// The kit's kinds of windows as X window manager roles.
#include "X11WindowRole.h"

#include <cstring>

namespace saffron::display {

// Turns a window's look, feel and flags into a window manager role, trying the tests in order so
// that the first match decides. Two roles are equal when all five fields match, the type names
// being compared by their text, not by pointer.
bool X11WindowRole::operator==(const X11WindowRole& other) const
{
	return std::strcmp(type, other.type) == 0 && overrideRedirect == other.overrideRedirect &&
		transient == other.transient && modal == other.modal && above == other.above;
}

X11WindowRole WindowRoleFor(window_look look, window_feel feel, uint32 flags)
{
	if (feel == kDropDownMenuFeel)
		return {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", true, false, false, false};
	if (feel == kPopUpMenuFeel)
		return {"_NET_WM_WINDOW_TYPE_POPUP_MENU", true, false, false, false};
	// Tested before the other feels, so a borderless window with B_AVOID_FOCUS becomes a tooltip
	// even if its feel is modal or floating.
	if (look == B_NO_BORDER_WINDOW_LOOK && (flags & B_AVOID_FOCUS) != 0)
		return {"_NET_WM_WINDOW_TYPE_TOOLTIP", true, false, false, false};
	switch (feel) {
	case B_MODAL_APP_WINDOW_FEEL:
	case B_MODAL_SUBSET_WINDOW_FEEL:
		return {"_NET_WM_WINDOW_TYPE_DIALOG", false, true, true, false};
	case B_MODAL_ALL_WINDOW_FEEL:
		return {"_NET_WM_WINDOW_TYPE_DIALOG", false, true, true, true};
	case B_FLOATING_APP_WINDOW_FEEL:
	case B_FLOATING_SUBSET_WINDOW_FEEL:
		return {"_NET_WM_WINDOW_TYPE_UTILITY", false, true, false, false};
	case B_FLOATING_ALL_WINDOW_FEEL:
		return {"_NET_WM_WINDOW_TYPE_UTILITY", false, true, false, true};
	default:
		return {"_NET_WM_WINDOW_TYPE_NORMAL", false, false, false, false};
	}
}

} // namespace saffron::display

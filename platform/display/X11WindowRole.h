// What each kind of kit window is to an X window manager: its type, stacking and ownership.
#pragma once

#include <InterfaceDefs.h>
#include <SupportDefs.h>

#include "Display.h"

namespace saffron::display {

struct X11WindowRole {
	// The name of its _NET_WM_WINDOW_TYPE atom.
	const char* type;
	// Placed and stacked by the kit alone: the window manager never sees it.
	bool overrideRedirect;
	// Kept above the application's other windows: WM_TRANSIENT_FOR the application's group.
	bool transient;
	// Blocks the windows it is transient for (_NET_WM_STATE_MODAL).
	bool modal;
	// Kept above every other application's windows too (_NET_WM_STATE_ABOVE).
	bool above;

	bool operator==(const X11WindowRole& other) const;
};

// The one mapping from the kit's looks, feels and flags to window manager roles: a menu's window
// is a drop-down or pop-up menu and a borderless window that avoids the focus (a help bubble) a
// tooltip, both never seen by the window manager; a modal feel is a dialog, a floating feel a
// utility window, anything else a normal window.
X11WindowRole WindowRoleFor(window_look look, window_feel feel, uint32 flags);

} // namespace saffron::display

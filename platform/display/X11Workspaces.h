// Workspaces on the X server: the window manager's desktops, as the EWMH root properties give
// them.
#pragma once

#include <X11/Xlib.h>

#include <SupportDefs.h>

namespace saffron::display {

// Without a window manager that keeps desktops there is one workspace, the first, and asking
// for others changes nothing. Used on the display thread only.
class X11Workspaces {
public:
	X11Workspaces(::Display* display, Window root);

	int32 Count();
	int32 Current();
	// Asked of the window manager, which carries it out as it sees fit.
	void SetCount(int32 count);
	void Activate(int32 workspace);

private:
	// The root's CARDINAL property, or `fallback` when it has none.
	int32 _Cardinal(Atom property, int32 fallback);
	void _Ask(Atom property, long value);

	::Display* fDisplay;
	Window fRoot;
	Atom fNumberOfDesktops;
	Atom fCurrentDesktop;
};

} // namespace saffron::display

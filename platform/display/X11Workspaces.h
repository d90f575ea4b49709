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

	// Whether `event` says another desktop is shown (the root needs PropertyChangeMask).
	bool IsCurrentChange(const XPropertyEvent& event) const;
	// The desktop the window manager keeps `window` on, or -1 for all of them (also when it
	// says nothing).
	int32 DesktopOf(Window window);
	// Asks for `window` on the desktop of the lowest bit of `workspaces` (one the window manager
	// has), or on all for B_ALL_WORKSPACES; B_CURRENT_WORKSPACE asks nothing. Set on the window
	// too, where a window manager reads it as the window is mapped.
	void Move(Window window, uint32 workspaces);

private:
	// The window's CARDINAL property, or `fallback` when it has none.
	int32 _Cardinal(Window window, Atom property, int32 fallback);
	// Sends the window manager the request `property` about `about`, with its two values.
	void _Ask(Window about, Atom property, long value, long detail);

	::Display* fDisplay;
	Window fRoot;
	Atom fNumberOfDesktops;
	Atom fCurrentDesktop;
	Atom fWindowDesktop;
};

} // namespace saffron::display

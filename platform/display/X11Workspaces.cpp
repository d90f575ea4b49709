// Workspaces through _NET_NUMBER_OF_DESKTOPS and _NET_CURRENT_DESKTOP on the root window.
#include "X11Workspaces.h"

#include <X11/Xatom.h>

#include <InterfaceDefs.h>

namespace saffron::display {

// Reads desktop state from window properties and requests changes by client messages sent to the
// root window. No answer is awaited, so Count and Current can still give the old values right
// after SetCount or Activate. Only the atoms are kept; each query asks the server again.
X11Workspaces::X11Workspaces(::Display* display, Window root) :
	fDisplay(display),
	fRoot(root),
	fNumberOfDesktops(XInternAtom(display, "_NET_NUMBER_OF_DESKTOPS", False)),
	fCurrentDesktop(XInternAtom(display, "_NET_CURRENT_DESKTOP", False)),
	fWindowDesktop(XInternAtom(display, "_NET_WM_DESKTOP", False))
{
}

int32 X11Workspaces::_Cardinal(Window window, Atom property, int32 fallback)
{
	Atom type = None;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char* data = nullptr;
	int32 value = fallback;
	// Xlib hands back format 32 data as longs, even where a long has 64 bits, hence the unsigned
	// long read. A stored 0xFFFFFFFF becomes -1 in the int32.
	if (XGetWindowProperty(fDisplay, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
			&count, &after, &data) == Success &&
		type == XA_CARDINAL && format == 32 && count == 1)
		value = int32(*reinterpret_cast<unsigned long*>(data));
	if (data != nullptr)
		XFree(data);
	return value;
}

void X11Workspaces::_Ask(Window about, Atom property, long value, long detail)
{
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = about;
	event.xclient.message_type = property;
	event.xclient.format = 32;
	event.xclient.data.l[0] = value;
	event.xclient.data.l[1] = detail;
	// A window manager selects these masks on the root, which is how the message reaches it.
	XSendEvent(fDisplay, fRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
	XFlush(fDisplay);
}

int32 X11Workspaces::Count()
{
	const int32 count = _Cardinal(fRoot, fNumberOfDesktops, 1);
	return count > 0 ? count : 1;
}

int32 X11Workspaces::Current()
{
	const int32 current = _Cardinal(fRoot, fCurrentDesktop, 0);
	// A desktop outside the count reads as the first: with 4 desktops, 4 gives 0.
	return current >= 0 && current < Count() ? current : 0;
}

void X11Workspaces::SetCount(int32 count)
{
	if (count > 0)
		_Ask(fRoot, fNumberOfDesktops, count, CurrentTime);
}

void X11Workspaces::Activate(int32 workspace)
{
	if (workspace >= 0 && workspace < Count())
		_Ask(fRoot, fCurrentDesktop, workspace, CurrentTime);
}

bool X11Workspaces::IsCurrentChange(const XPropertyEvent& event) const
{
	return event.window == fRoot && event.atom == fCurrentDesktop;
}

void X11Workspaces::Move(Window window, uint32 workspaces)
{
	// This also keeps 0 away from __builtin_ctz, whose result is undefined for it.
	if (workspaces == B_CURRENT_WORKSPACE)
		return;
	unsigned long desktop = 0xFFFFFFFFul;
	if (workspaces != B_ALL_WORKSPACES) {
		// For 0x0C the lowest set bit is 2, so desktop 2 is asked for; with only 2 desktops
		// nothing is set or sent.
		desktop = static_cast<unsigned long>(__builtin_ctz(workspaces));
		if (desktop >= static_cast<unsigned long>(Count()))
			return;
	}
	XChangeProperty(fDisplay, window, fWindowDesktop, XA_CARDINAL, 32, PropModeReplace,
		reinterpret_cast<const unsigned char*>(&desktop), 1);
	// Asked as a normal application (source 1).
	_Ask(window, fWindowDesktop, static_cast<long>(desktop), 1);
}

int32 X11Workspaces::DesktopOf(Window window)
{
	// 0xFFFFFFFF, every desktop, reads as -1.
	const int32 desktop = _Cardinal(window, fWindowDesktop, -1);
	return desktop >= 0 ? desktop : -1;
}

} // namespace saffron::display

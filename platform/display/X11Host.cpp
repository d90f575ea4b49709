// Native top-level windows: creation with their hints, placing, titles and presenting.
#include "X11Host.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <InterfaceDefs.h>

namespace saffron::display {

namespace {

// What shows in a window before its first presentation: the kit's window colour.
constexpr rgb_color kWindowFill = {216, 216, 216, 255};

// The Motif window manager hints, as window managers read them from _MOTIF_WM_HINTS.
struct MotifHints {
	// Every field is a long because Xlib takes items of a 32-bit property as C longs, also where a
	// long has 64 bits. The struct goes out as five such items, so the order and the types of the
	// fields must stay.
	unsigned long flags;
	unsigned long functions;
	unsigned long decorations;
	long inputMode;
	unsigned long status;
};

constexpr unsigned long kMwmHintsFunctions = 1ul << 0;
constexpr unsigned long kMwmHintsDecorations = 1ul << 1;
// With kMwmFunctionAll set, the other function bits name what is taken away.
constexpr unsigned long kMwmFunctionAll = 1ul << 0;
constexpr unsigned long kMwmFunctionResize = 1ul << 1;
constexpr unsigned long kMwmFunctionMove = 1ul << 2;
constexpr unsigned long kMwmFunctionMinimize = 1ul << 3;
constexpr unsigned long kMwmFunctionMaximize = 1ul << 4;
constexpr unsigned long kMwmFunctionClose = 1ul << 5;
constexpr unsigned long kMwmDecorationBorder = 1ul << 1;

// The protocol's limits: positions are 16-bit signed, sizes at least one pixel and 15 bits.
constexpr int32 kMinPosition = -32768;
constexpr int32 kMaxPosition = 32767;
constexpr int32 kMaxSize = 32767;

// The X window for a kit frame, within what the protocol can say.
render::IntRect GeometryOf(BRect frame)
{
	// The size is taken from the unclamped edges, so a frame beyond the position range keeps its
	// size: one 100 pixels wide at 40000 lands at 32767, still 100 wide. An empty frame becomes
	// one pixel, since the server refuses a size of zero.
	const render::IntRect pixels = render::IntRect::FromRect(frame);
	const int32 left = std::clamp(pixels.left, kMinPosition, kMaxPosition);
	const int32 top = std::clamp(pixels.top, kMinPosition, kMaxPosition);
	const int32 width = std::clamp(pixels.right - pixels.left + 1, 1, kMaxSize);
	const int32 height = std::clamp(pixels.bottom - pixels.top + 1, 1, kMaxSize);
	return render::IntRect(left, top, left + width - 1, top + height - 1);
}

bool IsAscii(const char* text)
{
	for (; *text != '\0'; text++) {
		// The cast matters where char is signed: there a byte such as 0xC3 would be negative and
		// pass for ASCII.
		if (static_cast<unsigned char>(*text) >= 0x80)
			return false;
	}
	return true;
}

} // namespace

// Several initialisers read members set by others: fRole needs fFlags, and fOverrideRedirect needs
// fRole. Members are initialised in the order of their declaration, so the class has to declare
// them in that order. The window is left unmapped until Show().
X11Host::X11Host(const X11Context& context, const HostSpec& description, const char* title,
	const char* className, XIM inputMethod) :
	fContext(context),
	fWindow(0),
	fTarget(description.target),
	fFlags(description.flags),
	fRole(WindowRoleFor(description.look, description.feel, fFlags)),
	fOverrideRedirect(fRole.overrideRedirect),
	fEventMask(ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
		PointerMotionMask | LeaveWindowMask | FocusChangeMask | PropertyChangeMask),
	fShown(false),
	fMenu(IsMenuFeel(description.feel)),
	fInputContext(nullptr),
	fGeometry(GeometryOf(description.frame)),
	fConfigureSerial(0),
	fMinWidth(1),
	fMaxWidth(kMaxSize),
	fMinHeight(1),
	fMaxHeight(kMaxSize),
	fParent(context.root),
	fFrameLeft(0),
	fFrameTop(0),
	fDestroyed(false)
{
	::Display* display = context.display;
	const bool takesKeys = (description.flags & B_AVOID_FOCUS) == 0;
	XSetWindowAttributes attributes{};
	attributes.background_pixel = context.format.ToNative(0xff000000u |
		(uint32(kWindowFill.red) << 16) | (uint32(kWindowFill.green) << 8) | kWindowFill.blue);
	// Border pixel and colormap are given explicitly: without them, creation fails with BadMatch
	// when the visual or depth differs from the root's.
	attributes.border_pixel = 0;
	// On a resize the server keeps the old content at the top left instead of discarding it, which
	// avoids a flash of background before the next presentation.
	attributes.bit_gravity = NorthWestGravity;
	attributes.colormap = context.colormap;
	attributes.override_redirect = fOverrideRedirect ? True : False;
	fWindow = XCreateWindow(display, context.root, fGeometry.left, fGeometry.top,
		static_cast<unsigned int>(fGeometry.PixelWidth()),
		static_cast<unsigned int>(fGeometry.PixelHeight()), 0, context.depth, InputOutput,
		context.visual,
		CWBackPixel | CWBorderPixel | CWBitGravity | CWColormap | CWOverrideRedirect, &attributes);

	// With WM_DELETE_WINDOW announced, a close request arrives as a client message; without it a
	// window manager may cut the whole connection.
	Atom protocols[] = {context.atoms.wmDeleteWindow, context.atoms.netWmPing};
	XSetWMProtocols(display, fWindow, protocols, 2);
	XClassHint classHint;
	classHint.res_name = program_invocation_short_name;
	classHint.res_class = const_cast<char*>(className);
	XSetClassHint(display, fWindow, &classHint);
	SetClientProperties(display, fWindow, context.leader);
	// The hints are in place before the first map, which is when a window manager reads them. They
	// are built from fFlags and fGeometry, so both must be set by now.
	_SetWmHints();
	_SetNormalHints();
	_SetMotifHints(description.look);
	_SetRole(fRole);
	SetTitle(title);

	// Without an input method, or for a window that avoids focus, fInputContext stays null.
	if (inputMethod != nullptr && takesKeys) {
		fInputContext = XCreateIC(inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
			XNClientWindow, fWindow, XNFocusWindow, fWindow, nullptr);
		long filterEvents = 0;
		// XGetICValues returns null on success, otherwise the name of the first value it could not
		// get. The input method's own events join the mask, as it could not filter them if they
		// were never selected.
		if (fInputContext != nullptr &&
			XGetICValues(fInputContext, XNFilterEvents, &filterEvents, nullptr) == nullptr) {
			fEventMask |= filterEvents;
		}
	}
	_SelectInput();
}

void X11Host::_SelectInput()
{
	long mask = fEventMask;
	// XSelectInput replaces this client's whole mask, so the full set is passed each time.
	// SetLook() calls this again because a change of B_AVOID_FOCUS adds or removes the key events.
	if ((fFlags & B_AVOID_FOCUS) == 0)
		mask |= KeyPressMask | KeyReleaseMask;
	XSelectInput(fContext.display, fWindow, mask);
}

void X11Host::SetLook(window_look look, window_feel feel, uint32 flags)
{
	const X11WindowRole role = WindowRoleFor(look, feel, flags);
	// A new role takes hold only when the window is mapped afresh, so a shown window is hidden and
	// shown again. The decision is kept in a local because Hide() clears fShown. Hide() must also
	// run before fOverrideRedirect changes, since it picks the way to unmap by the old value.
	const bool remap = fShown && role != fRole;
	if (remap)
		Hide();
	fFlags = flags;
	fRole = role;
	if (role.overrideRedirect != fOverrideRedirect) {
		fOverrideRedirect = role.overrideRedirect;
		XSetWindowAttributes attributes{};
		attributes.override_redirect = fOverrideRedirect ? True : False;
		XChangeWindowAttributes(fContext.display, fWindow, CWOverrideRedirect, &attributes);
	}
	// These read fFlags, so they come after the new flags are stored.
	_SelectInput();
	_SetWmHints();
	_SetNormalHints();
	_SetMotifHints(look);
	_SetRole(role);
	if (remap)
		Show();
}

X11Host::~X11Host()
{
	fImage.reset();
	if (fInputContext != nullptr)
		XDestroyIC(fInputContext);
	// Once fDestroyed is set the window is gone, and destroying it again would raise a BadWindow
	// error.
	if (!fDestroyed)
		XDestroyWindow(fContext.display, fWindow);
}

void X11Host::SetClientProperties(::Display* display, Window window, Window leader)
{
	// Held in a long, not a pid_t: Xlib reads a whole long for a 32-bit item and would run past a
	// shorter variable.
	const long pid = getpid();
	XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
		PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
	char host[256] = "";
	// One byte less than the buffer is offered, so a name cut short still ends in the zero from
	// the initialiser. On failure or an empty name the property is left out.
	if (gethostname(host, sizeof(host) - 1) == 0 && host[0] != '\0') {
		XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
			reinterpret_cast<const unsigned char*>(host), static_cast<int>(strlen(host)));
	}
	XChangeProperty(display, window, XInternAtom(display, "WM_CLIENT_LEADER", False), XA_WINDOW, 32,
		PropModeReplace, reinterpret_cast<const unsigned char*>(&leader), 1);
}

void X11Host::_SetRole(const X11WindowRole& role)
{
	::Display* display = fContext.display;
	const Atom type = XInternAtom(display, role.type, False);
	XChangeProperty(display, fWindow, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
		32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
	// Transient for the root: for the whole group the leader leads.
	if (role.transient)
		XSetTransientForHint(display, fWindow, fContext.root);
	else
		XDeleteProperty(display, fWindow, XA_WM_TRANSIENT_FOR);
	// Room for both states. The list replaces the former one as a whole, and with neither state
	// the property is deleted, so nothing of an earlier role remains.
	Atom states[2];
	int count = 0;
	if (role.modal)
		states[count++] = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
	if (role.above)
		states[count++] = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
	const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
	if (count > 0) {
		XChangeProperty(display, fWindow, state, XA_ATOM, 32, PropModeReplace,
			reinterpret_cast<const unsigned char*>(states), count);
	} else {
		XDeleteProperty(display, fWindow, state);
	}
}

void X11Host::ReadFrameExtents()
{
	Atom type = None;
	int format = 0;
	unsigned long count = 0;
	unsigned long left = 0;
	unsigned char* data = nullptr;
	if (XGetWindowProperty(fContext.display, fWindow, fContext.atoms.netFrameExtents, 0, 4, False,
			XA_CARDINAL, &type, &format, &count, &left, &data) != Success) {
		return;
	}
	// If the property is missing the call still succeeds, with type None and no items, so the
	// extents stay as they were. SetFrame() runs only on a real change, so a repeated report of
	// the same extents does not move the window again.
	bool changed = false;
	if (type == XA_CARDINAL && format == 32 && count == 4) {
		// Left, right, top, bottom; 32-bit items come as longs.
		const auto* extents = reinterpret_cast<const long*>(data);
		changed = fFrameLeft != extents[0] || fFrameTop != extents[2];
		fFrameLeft = static_cast<int32>(extents[0]);
		fFrameTop = static_cast<int32>(extents[2]);
	}
	// Xlib allocates the data even when type or count is not the expected one, so it is freed
	// outside the check.
	if (data != nullptr)
		XFree(data);
	// Placed before the frame was known: the title bar may need room.
	if (changed && !fOverrideRedirect)
		SetFrame(BRect(fGeometry.left, fGeometry.top, fGeometry.right, fGeometry.bottom));
}

void X11Host::_SetWmHints()
{
	XWMHints* hints = XAllocWMHints();
	if (hints == nullptr)
		return;
	hints->flags = InputHint | StateHint | WindowGroupHint;
	// False asks the window manager not to give the window the keyboard focus.
	hints->input = (fFlags & B_AVOID_FOCUS) != 0 ? False : True;
	hints->initial_state = NormalState;
	hints->window_group = fContext.leader;
	XSetWMHints(fContext.display, fWindow, hints);
	XFree(hints);
}

void X11Host::_SetNormalHints()
{
	XSizeHints* hints = XAllocSizeHints();
	if (hints == nullptr)
		return;
	const int width = fGeometry.PixelWidth();
	const int height = fGeometry.PixelHeight();
	// The kit places windows itself; a static gravity keeps the content area where it asks,
	// with any frame of the window manager around it.
	hints->flags = PPosition | USPosition | PSize | PWinGravity;
	_RequestedOrigin(&hints->x, &hints->y);
	hints->width = width;
	hints->height = height;
	hints->win_gravity = StaticGravity;
	const bool fixedWidth = (fFlags & (B_NOT_RESIZABLE | B_NOT_H_RESIZABLE)) != 0;
	const bool fixedHeight = (fFlags & (B_NOT_RESIZABLE | B_NOT_V_RESIZABLE)) != 0;
	// Limits of 1 and kMaxSize are the starting values and mean no limit; then no minimum or
	// maximum is announced.
	const bool limited =
		fMinWidth > 1 || fMinHeight > 1 || fMaxWidth < kMaxSize || fMaxHeight < kMaxSize;
	if (fixedWidth || fixedHeight || limited)
		hints->flags |= PMinSize | PMaxSize;
	// A fixed direction gets equal limits. A 300 by 200 window with only B_NOT_H_RESIZABLE has a
	// width of 300 to 300, while its height keeps the limits from SetSizeLimits().
	hints->min_width = fixedWidth ? width : fMinWidth;
	hints->max_width = fixedWidth ? width : fMaxWidth;
	hints->min_height = fixedHeight ? height : fMinHeight;
	hints->max_height = fixedHeight ? height : fMaxHeight;
	XSetWMNormalHints(fContext.display, fWindow, hints);
	XFree(hints);
}

void X11Host::_SetMotifHints(window_look look)
{
	MotifHints hints{};
	if (look == B_NO_BORDER_WINDOW_LOOK) {
		hints.flags |= kMwmHintsDecorations;
		hints.decorations = 0;
	} else if (look == B_BORDERED_WINDOW_LOOK) {
		hints.flags |= kMwmHintsDecorations;
		hints.decorations = kMwmDecorationBorder;
	}
	unsigned long removed = 0;
	if ((fFlags & B_NOT_MOVABLE) != 0)
		removed |= kMwmFunctionMove;
	if ((fFlags & B_NOT_RESIZABLE) != 0)
		removed |= kMwmFunctionResize | kMwmFunctionMaximize;
	if ((fFlags & B_NOT_ZOOMABLE) != 0)
		removed |= kMwmFunctionMaximize;
	if ((fFlags & B_NOT_MINIMIZABLE) != 0)
		removed |= kMwmFunctionMinimize;
	if ((fFlags & B_NOT_CLOSABLE) != 0)
		removed |= kMwmFunctionClose;
	if (removed != 0) {
		hints.flags |= kMwmHintsFunctions;
		// B_NOT_RESIZABLE alone removes resize (2) and maximize (16), which with the "all" bit
		// gives 19.
		hints.functions = kMwmFunctionAll | removed;
	}
	// Deleted rather than skipped, so that hints from an earlier look do not linger after
	// SetLook().
	if (hints.flags == 0) {
		XDeleteProperty(fContext.display, fWindow, fContext.atoms.motifWmHints);
		return;
	}
	XChangeProperty(fContext.display, fWindow, fContext.atoms.motifWmHints,
		fContext.atoms.motifWmHints, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints),
		sizeof(MotifHints) / sizeof(long));
}

void X11Host::_SetTitleProperty(Atom property, const char* title, bool utf8Only)
{
	// The STRING type means Latin-1, so only pure ASCII may go out under it. A title like "Café"
	// holds bytes above 0x7F and is marked as UTF-8 instead.
	const Atom type = utf8Only || !IsAscii(title) ? fContext.atoms.utf8String : XA_STRING;
	XChangeProperty(fContext.display, fWindow, property, type, 8, PropModeReplace,
		reinterpret_cast<const unsigned char*>(title), static_cast<int>(strlen(title)));
}

void X11Host::SetTitle(const char* title)
{
	if (title == nullptr)
		title = "";
	// WM_NAME serves older window managers, _NET_WM_NAME those that follow the newer convention,
	// where the text must be UTF-8.
	_SetTitleProperty(XA_WM_NAME, title, false);
	_SetTitleProperty(fContext.atoms.netWmName, title, true);
}

void X11Host::SetFrame(BRect frame)
{
	const render::IntRect geometry = GeometryOf(frame);
	const bool resized = geometry.PixelWidth() != fGeometry.PixelWidth() ||
		geometry.PixelHeight() != fGeometry.PixelHeight();
	// Stored before the calls below, as both _SetNormalHints() and _RequestedOrigin() read it.
	fGeometry = geometry;
	// The serial of the next request marks where this change begins. TakeConfigure() drops events
	// with a lower one, which tell of a geometry from before it: with 120 stored, an event of 119
	// is ignored.
	fConfigureSerial = NextRequest(fContext.display);
	// A window that may not be resized says so with its new size before it takes it.
	if (resized)
		_SetNormalHints();
	int x;
	int y;
	_RequestedOrigin(&x, &y);
	XMoveResizeWindow(fContext.display, fWindow, x, y,
		static_cast<unsigned int>(geometry.PixelWidth()),
		static_cast<unsigned int>(geometry.PixelHeight()));
}

void X11Host::_RequestedOrigin(int* _x, int* _y) const
{
	*_x = fGeometry.left;
	*_y = fGeometry.top;
	// Content on the screen whose frame would stick out above or left of it is moved in, so
	// that the title bar stays where the user can take it.
	if (fGeometry.left >= 0 && fGeometry.left < fFrameLeft)
		*_x = fFrameLeft;
	// With a 24-pixel title bar, a top of 10 is asked for as 24, while -5 or 40 goes out
	// unchanged. Only the request differs; fGeometry keeps the kit's value.
	if (fGeometry.top >= 0 && fGeometry.top < fFrameTop)
		*_y = fFrameTop;
}

void X11Host::Show()
{
	fShown = true;
	XMapRaised(fContext.display, fWindow);
}

void X11Host::Hide()
{
	fShown = false;
	// A window manager ignores override-redirect windows, so a plain unmap is enough. For the
	// others XWithdrawWindow also sends it a synthetic UnmapNotify, which makes it let go of a
	// window that is already unmapped because it is iconified.
	if (fOverrideRedirect)
		XUnmapWindow(fContext.display, fWindow);
	else
		XWithdrawWindow(fContext.display, fWindow, fContext.screen);
}

void X11Host::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	// A BRect width of w is w + 1 pixels.
	auto pixels = [](float size) {
		// A size of 99.6 rounds to 100 and gives 101 pixels. The clamp works on doubles before the
		// conversion, as a huge "no limit" value would not fit an int32.
		return int32(std::clamp(std::floor(double(size) + 0.5) + 1, 1.0, double(kMaxSize)));
	};
	fMinWidth = pixels(minWidth);
	// A maximum below the minimum is raised to it, so the hints never contradict themselves.
	fMaxWidth = std::max(fMinWidth, pixels(maxWidth));
	fMinHeight = pixels(minHeight);
	fMaxHeight = std::max(fMinHeight, pixels(maxHeight));
	_SetNormalHints();
}

void X11Host::Minimize(bool minimize)
{
	// fShown is left alone: a minimized window still counts as shown, so SetLook() would map it
	// again on a change of role.
	if (minimize)
		XIconifyWindow(fContext.display, fWindow, fContext.screen);
	else
		XMapRaised(fContext.display, fWindow);
}

void X11Host::Raise()
{
	XRaiseWindow(fContext.display, fWindow);
}

void X11Host::GrabInput()
{
	// The window is mapped by now: the server handles requests in order.
	XGrabPointer(fContext.display, fWindow, False,
		ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync, GrabModeAsync, None,
		None, CurrentTime);
	// While the grab holds, key events go to this window whichever window has the focus.
	XGrabKeyboard(fContext.display, fWindow, False, GrabModeAsync, GrabModeAsync, CurrentTime);
}

void X11Host::Present(int32 width, int32 height, const std::vector<PresentedArea>& areas)
{
	// A new size means a new image filled with kWindowFill, so pixels outside `areas` show that
	// colour until they are presented. The old image is released first, so that the two never
	// exist together.
	if (fImage == nullptr || fImage->Width() != width || fImage->Height() != height) {
		fImage.reset();
		fImage = std::make_unique<X11Image>(fContext, width, height, kWindowFill);
	}
	for (const PresentedArea& area : areas) {
		fImage->Write(area.area, area.pixels.data());
		fImage->Put(fWindow, area.area);
	}
}

void X11Host::Repaint(const render::IntRect& area)
{
	// Before the first Present() there is no image, and the background the server paints has to
	// do.
	if (fImage != nullptr)
		fImage->Put(fWindow, area);
}

bool X11Host::TakeConfigure(
	const XConfigureEvent& event, BRect* _frame, bool* _moved, bool* _resized)
{
	// The out parameters are written only when this returns true.
	if (event.serial < fConfigureSerial)
		return false;
	int x = event.x;
	int y = event.y;
	// A real event inside a window manager's frame is relative to the frame; a synthetic one,
	// which the window manager sends, is in root coordinates.
	if (!event.send_event && fParent != fContext.root) {
		// Asks the server where the window's own corner (0, 0) lies on the root. This is a round
		// trip and yields the position at the time of the answer, not of the event.
		Window child;
		XTranslateCoordinates(fContext.display, fWindow, fContext.root, 0, 0, &x, &y, &child);
	}
	const render::IntRect geometry(
		x, y, x + std::max(event.width, 1) - 1, y + std::max(event.height, 1) - 1);
	// The echo of a SetFrame() that was carried out as asked ends here. If _RequestedOrigin()
	// shifted the window, the event differs from fGeometry and is reported as a move.
	if (geometry == fGeometry)
		return false;
	*_moved = geometry.left != fGeometry.left || geometry.top != fGeometry.top;
	*_resized = geometry.PixelWidth() != fGeometry.PixelWidth() ||
		geometry.PixelHeight() != fGeometry.PixelHeight();
	fGeometry = geometry;
	*_frame = BRect(geometry.left, geometry.top, geometry.right, geometry.bottom);
	return true;
}

void X11Host::TakeReparent(const XReparentEvent& event)
{
	// Kept for TakeConfigure(), which translates coordinates only while the parent is not the
	// root.
	fParent = event.parent;
}

} // namespace saffron::display

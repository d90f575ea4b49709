// The X connection on the display thread: hosts, screen reads and the events that become input.
#include "X11Session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <AppDefs.h>
#include <Application.h>
#include <OS.h>

#include "X11InputCodes.h"

namespace saffron::display {

namespace {

// Errors the server reports; only the display thread calls Xlib, so only it touches these.
int sErrorCount = 0;
// The line written when the connection breaks, made while the connection is still there.
char sLostLine[512];

// Replaces Xlib's default handler, which would end the process on the first error. Errors arrive
// asynchronously, so a probe must call XSync before it compares sErrorCount with the value it
// noted earlier.
int CountError(::Display*, XErrorEvent*)
{
	// A request on a window the server has already let go of, or a probe that fails: nothing
	// to tell anyone. The error is counted for the probes that look.
	sErrorCount++;
	return 0;
}

int EndOnLostConnection(::Display*)
{
	// Runs on the display thread with the connection gone: say so and end at once, without
	// exit handlers that might wait on the display.
	const ssize_t written = write(STDERR_FILENO, sLostLine, strlen(sLostLine));
	// The result is taken only to satisfy the compiler; the process ends whether or not the line
	// could be written.
	static_cast<void>(written);
	_exit(1);
}

// Whether the server can attach our shared memory: a local server in the same IPC namespace.
// SAFFRON_X11_SHM=0 turns shared memory off.
bool SharedMemoryWorks(::Display* display)
{
	// Any value other than "0", or no value, leaves the decision to the probe below.
	const char* setting = getenv("SAFFRON_X11_SHM");
	if (setting != nullptr && strcmp(setting, "0") == 0)
		return false;
	if (!XShmQueryExtension(display))
		return false;
	// The extension can be present on a remote server that cannot reach our memory, so a real
	// one-page attach is tried.
	XShmSegmentInfo segment{};
	segment.shmid = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
	if (segment.shmid < 0)
		return false;
	segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
	// Marked for removal at once, so the segment cannot outlive the process. On Linux it stays
	// usable while it is attached, and the server can still attach it by its id.
	shmctl(segment.shmid, IPC_RMID, nullptr);
	if (segment.shmaddr == reinterpret_cast<char*>(-1))
		return false;
	segment.readOnly = False;
	const int errorsBefore = sErrorCount;
	bool attached = XShmAttach(display, &segment) != 0;
	// XShmAttach only queues the request. The round trip makes the server's refusal, if any, reach
	// CountError before the count is compared.
	XSync(display, False);
	attached = attached && sErrorCount == errorsBefore;
	if (attached) {
		XShmDetach(display, &segment);
		// Waits until the server has let go of the segment before our own mapping is removed.
		XSync(display, False);
	}
	shmdt(segment.shmaddr);
	return attached;
}

// The visual for the kit's windows: the default one when it is true-colour of 15 bits or more,
// else the deepest such, up to 32 bits. Null when the screen has none.
Visual* ChooseVisual(::Display* display, int screen, int* _depth)
{
	Visual* visual = DefaultVisual(display, screen);
	*_depth = DefaultDepth(display, screen);
	if (visual->c_class == TrueColor && *_depth >= 15)
		return visual;
	// Asks for the true-colour visuals of this screen only; depth is filtered in the loop below.
	XVisualInfo wanted{};
	wanted.screen = screen;
	wanted.c_class = TrueColor;
	int count = 0;
	XVisualInfo* found =
		XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count);
	visual = nullptr;
	*_depth = 0;
	for (int i = 0; i < count; i++) {
		// The comparison with the best depth so far is strict, so of several visuals with equal
		// depth the first one listed is kept. With depths 16, 24 and 24 the second is chosen.
		if (found[i].depth >= 15 && found[i].depth <= 32 && found[i].depth > *_depth) {
			visual = found[i].visual;
			*_depth = found[i].depth;
		}
	}
	if (found != nullptr)
		XFree(found);
	return visual;
}

void Post(const BMessenger& target, BMessage& message)
{
	// The window may be gone already; then there is nobody to tell.
	target.SendMessage(&message);
}

} // namespace

// Gathers in one X11Context what the hosts need to draw: visual, colormap, pixel format, atoms,
// leader window, GC and whether shared memory works. *_failure starts as kCannotOpen, changes to
// kNoTrueColor when no visual fits and becomes kNone only at the end, so a null result comes with
// its reason.
std::unique_ptr<X11Session> X11Session::Open(const char* name, X11Failure* _failure)
{
	*_failure = X11Failure::kCannotOpen;
	::Display* display = XOpenDisplay(name);
	if (display == nullptr)
		return nullptr;
	X11Context context;
	context.display = display;
	context.screen = DefaultScreen(display);
	context.root = RootWindow(display, context.screen);
	context.visual = ChooseVisual(display, context.screen, &context.depth);
	if (context.visual == nullptr) {
		XCloseDisplay(display);
		*_failure = X11Failure::kNoTrueColor;
		return nullptr;
	}
	// Reading the root needs its pixels to be in context.format, which holds only when the kit
	// uses the default visual. The same flag tells the destructor whether the colormap was made
	// here.
	context.rootReadable = context.visual == DefaultVisual(display, context.screen);
	// A window's colormap must belong to its visual, so a visual other than the default needs one
	// of its own.
	context.colormap = context.rootReadable
		? DefaultColormap(display, context.screen)
		: XCreateColormap(display, context.root, context.visual, AllocNone);
	context.format = X11PixelFormat(
		context.visual->red_mask, context.visual->green_mask, context.visual->blue_mask);

	// Programs started with exec do not inherit the X socket.
	fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
	snprintf(sLostLine, sizeof(sLostLine), "saffron: lost the connection to the X display \"%s\"\n",
		DisplayString(display));
	// Installed before the shared memory probe, which relies on errors being counted instead of
	// ending the process.
	XSetErrorHandler(CountError);
	XSetIOErrorHandler(EndOnLostConnection);

	// Writable arrays, because XInternAtoms takes char** without const. The order here must match
	// the indexes used to fill context.atoms below.
	char atomNames[][24] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_MOTIF_WM_HINTS", "_NET_WM_NAME",
		"UTF8_STRING", "_NET_WM_PING", "_NET_FRAME_EXTENTS"};
	constexpr int kAtoms = sizeof(atomNames) / sizeof(atomNames[0]);
	char* names[kAtoms];
	for (int i = 0; i < kAtoms; i++)
		names[i] = atomNames[i];
	Atom atoms[kAtoms];
	// One call fetches all the atoms in a single round trip; False creates those the server does
	// not know yet.
	XInternAtoms(display, names, kAtoms, False, atoms);
	context.atoms.wmProtocols = atoms[0];
	context.atoms.wmDeleteWindow = atoms[1];
	context.atoms.motifWmHints = atoms[2];
	context.atoms.netWmName = atoms[3];
	context.atoms.utf8String = atoms[4];
	context.atoms.netWmPing = atoms[5];
	context.atoms.netFrameExtents = atoms[6];
	// A 1 x 1 window that is not mapped here. It is passed to SetClientProperties both as the
	// window and as the leader.
	context.leader = XCreateSimpleWindow(display, context.root, 0, 0, 1, 1, 0, 0, 0);
	X11Host::SetClientProperties(display, context.leader, context.leader);

	// A GC serves drawables of the depth it was made for: the windows', which the root's may
	// not be.
	XGCValues values{};
	// Copies made with this GC then cause no GraphicsExpose or NoExpose events in the queue.
	values.graphics_exposures = False;
	const Pixmap model =
		XCreatePixmap(display, context.root, 1, 1, static_cast<unsigned int>(context.depth));
	context.gc = XCreateGC(display, model, GCGraphicsExposures, &values);
	// The pixmap only lent its depth to XCreateGC; the GC does not need it afterwards.
	XFreePixmap(display, model);
	context.shm = SharedMemoryWorks(display);
	*_failure = X11Failure::kNone;
	return std::unique_ptr<X11Session>(new X11Session(context));
}

// fInjector may be null, which the Inject methods answer with B_NOT_SUPPORTED. Host ids start at
// 1, which leaves 0 free to mean no host in _HostAt. The workspace shown now is noted so that the
// first change has something to be compared with.
X11Session::X11Session(const X11Context& context) :
	fContext(context),
	fInput(std::make_unique<X11Input>(context.display)),
	fClipboard(std::make_unique<X11Clipboard>(context.display)),
	fInjector(X11Injector::Open(context.display, context.screen)),
	fNextHost(1),
	fCursors(std::make_unique<X11Cursors>(context.display, context.root)),
	fWorkspaces(std::make_unique<X11Workspaces>(context.display, context.root)),
	fShownWorkspace(fWorkspaces->Current())
{
	// Property changes on the root are how a switch of workspace is noticed; see _HandleEvent.
	XSelectInput(context.display, context.root, PropertyChangeMask);
}

// Order matters: everything released here through the display must go before XCloseDisplay, and
// the hosts go before fInput because they were created with its input method. fWindows is cleared
// before fHosts since it only borrows the hosts' pointers.
X11Session::~X11Session()
{
	fDragImage.reset();
	fWindows.clear();
	fHosts.clear();
	fCursors.reset();
	fClipboard.reset();
	fInput.reset();
	fInjector.reset();
	XDestroyWindow(fContext.display, fContext.leader);
	XFreeGC(fContext.display, fContext.gc);
	if (!fContext.rootReadable)
		XFreeColormap(fContext.display, fContext.colormap);
	// The handler must not report the connection we close ourselves.
	XSetIOErrorHandler(nullptr);
	XCloseDisplay(fContext.display);
}

int X11Session::Connection() const
{
	return ConnectionNumber(fContext.display);
}

// BRect edges are inclusive, so a screen 1920 pixels wide has its right edge at 1919.
BRect X11Session::Frame() const
{
	return BRect(0, 0, DisplayWidth(fContext.display, fContext.screen) - 1,
		DisplayHeight(fContext.display, fContext.screen) - 1);
}

// Null for an id that is unknown or already destroyed. The host methods below test for this and do
// nothing, so a late call on a closed window has no effect.
X11Host* X11Session::_Host(HostId host) const
{
	auto found = fHosts.find(host);
	return found != fHosts.end() ? found->second.get() : nullptr;
}

X11Host* X11Session::_HostFor(Window window) const
{
	auto found = fWindows.find(window);
	return found != fWindows.end() ? found->second : nullptr;
}

HostId X11Session::CreateHost(const HostSpec& description, const char* title, const char* className)
{
	auto host =
		std::make_unique<X11Host>(fContext, description, title, className, fInput->InputMethod());
	const HostId id = fNextHost++;
	// fHosts owns the host and fWindows only points to it, so that events can be routed by window.
	// The pointer is taken before the move, and both entries must be removed together.
	fWindows[host->NativeWindow()] = host.get();
	fHosts[id] = std::move(host);
	return id;
}

void X11Session::DestroyHost(HostId id)
{
	auto found = fHosts.find(id);
	if (found == fHosts.end())
		return;
	// The window and the focus entry are found through the host, so they are dropped while it
	// still exists.
	fWindows.erase(found->second->NativeWindow());
	fFocused.erase(found->second.get());
	fHosts.erase(found);
	fPointerShapes.erase(id);
	// Comes after the host has left fHosts, so the grab can pass only to a menu that is still
	// there.
	_ReleaseMenuGrab(id);
	// Destroying the last focused window leaves the application inactive, and no FocusOut may
	// reach a host that is gone.
	_TellApplicationActivity();
}

void X11Session::SetHostFrame(HostId id, BRect frame)
{
	if (X11Host* host = _Host(id))
		host->SetFrame(frame);
}

void X11Session::SetHostTitle(HostId id, const char* title)
{
	if (X11Host* host = _Host(id))
		host->SetTitle(title);
}

void X11Session::SetHostLook(HostId id, window_look look, window_feel feel, uint32 flags)
{
	if (X11Host* host = _Host(id))
		host->SetLook(look, feel, flags);
}

void X11Session::SetHostWorkspaces(HostId id, uint32 workspaces)
{
	if (X11Host* host = _Host(id))
		fWorkspaces->Move(host->NativeWindow(), workspaces);
}

void X11Session::ShowHost(HostId id)
{
	X11Host* host = _Host(id);
	if (host == nullptr)
		return;
	host->Show();
	// fMenuGrabs is a stack of open menus whose last entry holds the grab. Showing a menu that is
	// already in it neither adds it twice nor grabs again.
	if (host->IsMenu() && std::find(fMenuGrabs.begin(), fMenuGrabs.end(), id) == fMenuGrabs.end()) {
		fMenuGrabs.push_back(id);
		host->GrabInput();
	}
}

void X11Session::SetHostSizeLimits(
	HostId id, float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	if (X11Host* host = _Host(id))
		host->SetSizeLimits(minWidth, maxWidth, minHeight, maxHeight);
}

void X11Session::MinimizeHost(HostId id, bool minimize)
{
	if (X11Host* host = _Host(id))
		host->Minimize(minimize);
}

void X11Session::HideHost(HostId id)
{
	if (X11Host* host = _Host(id))
		host->Hide();
	// Done even when the host is unknown; an id that is not in the stack is ignored.
	_ReleaseMenuGrab(id);
}

// Tells each host that is not a menu about a switch, first for the workspace that went away and
// then for the one that came. Going from 0 to 2, a window on 2 gets one message (2, active), a
// window on 0 gets one (0, inactive), and a window on 1 gets none.
void X11Session::_TellWorkspaceShown()
{
	const int32 shown = fWorkspaces->Current();
	const int32 hidden = fShownWorkspace;
	if (shown == hidden)
		return;
	fShownWorkspace = shown;
	for (const auto& [id, host] : fHosts) {
		if (host->IsMenu())
			continue;
		const int32 desktop = fWorkspaces->DesktopOf(host->NativeWindow());
		for (const auto& [workspace, active] : {std::pair{hidden, false}, std::pair{shown, true}}) {
			// A negative desktop matches both workspaces, so such a window gets the inactive
			// message and then the active one.
			if (desktop >= 0 && desktop != workspace)
				continue;
			BMessage message(B_WORKSPACE_ACTIVATED);
			message.AddInt64("when", system_time());
			message.AddInt32("workspace", workspace);
			message.AddBool("active", active);
			Post(host->Target(), message);
		}
	}
}

// Takes a menu off the stack. Closing a submenu hands the grab back to the menu below it, closing
// one further down leaves the grab where it is, and closing the last one frees pointer and
// keyboard.
void X11Session::_ReleaseMenuGrab(HostId id)
{
	auto found = std::find(fMenuGrabs.begin(), fMenuGrabs.end(), id);
	if (found == fMenuGrabs.end())
		return;
	// Must be worked out before the erase, which invalidates the iterator.
	const bool holder = found + 1 == fMenuGrabs.end();
	fMenuGrabs.erase(found);
	if (!holder)
		return;
	if (!fMenuGrabs.empty()) {
		if (X11Host* previous = _Host(fMenuGrabs.back()))
			previous->GrabInput();
		return;
	}
	XUngrabPointer(fContext.display, CurrentTime);
	XUngrabKeyboard(fContext.display, CurrentTime);
}

void X11Session::RaiseHost(HostId id)
{
	if (X11Host* host = _Host(id))
		host->Raise();
}

void X11Session::Bell()
{
	XBell(fContext.display, 0);
	// Sends the request now instead of leaving it in Xlib's buffer until the next read of events.
	XFlush(fContext.display);
}

void X11Session::Present(
	HostId id, int32 width, int32 height, const std::vector<PresentedArea>& areas)
{
	if (X11Host* host = _Host(id))
		host->Present(width, height, areas);
}

status_t X11Session::ReadScreen(
	const render::IntRect& area, render::IntRect* _visible, std::vector<uint32>* _pixels)
{
	const BRect frame = Frame();
	*_visible = area & render::IntRect::FromRect(frame);
	// Cleared first, so the early returns leave no pixels from an earlier call. An area wholly off
	// the screen counts as success with nothing read.
	_pixels->clear();
	if (!_visible->IsValid())
		return B_OK;
	// The screen's own pixels are in a format the kit does not read.
	if (!fContext.rootReadable)
		return B_NOT_SUPPORTED;
	// The area was clipped to the screen above, as XGetImage fails with BadMatch when the
	// rectangle reaches outside the root window.
	XImage* image = XGetImage(fContext.display, fContext.root, _visible->left, _visible->top,
		static_cast<unsigned int>(_visible->PixelWidth()),
		static_cast<unsigned int>(_visible->PixelHeight()), AllPlanes, ZPixmap);
	if (image == nullptr)
		return B_ERROR;
	X11Image::ReadPixels(image, fContext.format, *_pixels);
	XDestroyImage(image);
	return B_OK;
}

void X11Session::SetDragImage(
	int32 width, int32 height, const std::vector<uint32>& pixels, BPoint offset)
{
	// The old image goes first, whatever follows. A size that is not positive, or a pixel count
	// other than width x height, therefore just ends the drag image.
	fDragImage.reset();
	if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
		return;
	fDragImage = std::make_unique<X11DragImage>(fContext, width, height, pixels, offset);
	BPoint pointer;
	uint32 buttons = 0;
	GetPointer(&pointer, &buttons);
	// Places the new image at the pointer at once; later moves come from MotionNotify in
	// _HandleEvent.
	fDragImage->Follow(render::RoundToPixel(pointer.x), render::RoundToPixel(pointer.y));
}

HostId X11Session::_HostAt(BPoint where)
{
	// The root's children come bottom to top; a host is one of them or inside one (the
	// window manager's frame).
	Window rootWindow;
	Window parentWindow;
	Window* children = nullptr;
	unsigned int count = 0;
	if (XQueryTree(
			fContext.display, fContext.root, &rootWindow, &parentWindow, &children, &count) == 0)
		return 0;
	const int32 x = render::RoundToPixel(where.x);
	const int32 y = render::RoundToPixel(where.y);
	HostId found = 0;
	// Walks from the top of the stack down and stops at the first match. The index is tested
	// before it is lowered, so an empty list is never read.
	for (unsigned int i = count; i-- > 0 && found == 0;) {
		for (const auto& [id, host] : fHosts) {
			// Without a window manager frame the host itself is the root's child; once reparented,
			// its frame is. Either one gives the host's place in the stack.
			if (host->NativeWindow() != children[i] && host->FrameWindow() != children[i])
				continue;
			XWindowAttributes attributes;
			if (host->Geometry().Contains(x, y) &&
				XGetWindowAttributes(fContext.display, host->NativeWindow(), &attributes) != 0 &&
				attributes.map_state == IsViewable)
				found = id;
			// This child was the host's, so no other host needs testing. If the point missed it,
			// the search goes on with the next child down.
			break;
		}
	}
	if (children != nullptr)
		XFree(children);
	return found;
}

BMessenger X11Session::HostTargetAt(BPoint where)
{
	const HostId id = _HostAt(where);
	return id != 0 ? fHosts[id]->Target() : BMessenger();
}

void X11Session::SetHostCursor(HostId id, const PointerShape& shape)
{
	X11Host* host = _Host(id);
	if (host == nullptr)
		return;
	// Remembered even while the cursor is hidden, so that SetCursorHidden(false) can bring back
	// the shape last asked for.
	fPointerShapes[id] = shape;
	if (!fCursorHidden)
		fCursors->Define(host->NativeWindow(), shape);
}

void X11Session::SetCursorHidden(bool hidden)
{
	fCursorHidden = hidden;
	PointerShape none;
	none.systemId = kNoCursor;
	for (const auto& [id, host] : fHosts) {
		auto asked = fPointerShapes.find(id);
		// Hosts that never asked for a shape get the default PointerShape when the cursor comes
		// back.
		fCursors->Define(host->NativeWindow(),
			hidden                              ? none
				: asked != fPointerShapes.end() ? asked->second
												: PointerShape());
	}
}

bool X11Session::GetShownCursor(PointerShape* _shape)
{
	if (fCursorHidden)
		return false;
	BPoint where;
	uint32 buttons;
	GetPointer(&where, &buttons);
	// With no host under the pointer _HostAt gives 0, which is never a key here, and the default
	// shape is returned.
	auto asked = fPointerShapes.find(_HostAt(where));
	*_shape = asked != fPointerShapes.end() ? asked->second : PointerShape();
	return true;
}

// The position is in root coordinates. This is a round trip to the server, so it gives the state
// now and not that of the event being handled.
void X11Session::GetPointer(BPoint* _where, uint32* _buttons)
{
	Window root;
	Window child;
	int rootX = 0;
	int rootY = 0;
	int x;
	int y;
	unsigned int state = 0;
	XQueryPointer(fContext.display, fContext.root, &root, &child, &rootX, &rootY, &x, &y, &state);
	*_where = BPoint(rootX, rootY);
	*_buttons = KitButtons(state);
}

void X11Session::GetKeyInfo(uint32* _modifiers, uint8 _keyStates[16])
{
	char keys[32];
	XQueryKeymap(fContext.display, keys);
	uint32 modifiers = 0;
	memset(_keyStates, 0, 16);
	// X key codes run from 8 to 255. The server's map holds key code n in byte n / 8 at bit n % 8,
	// counted from the lowest bit.
	for (int keycode = 8; keycode < 256; keycode++) {
		if ((keys[keycode / 8] & (1 << (keycode % 8))) == 0)
			continue;
		// Group 0, level 0 is the keysym without modifiers, so a held Shift does not change which
		// key is found.
		const KeySym keysym = XkbKeycodeToKeysym(fContext.display, keycode, 0, 0);
		modifiers |= ModifierOfKey(keysym);
		// The kit's map counts bits from the highest. Left Shift, code 0x4b (75), sets bit 0x80 >>
		// 3 = 0x10 in byte 9. The range check keeps the index within the 16 bytes and drops keys
		// without a code.
		if (const uint32 key = KeyCodeOf(keysym); key > 0 && key < 128)
			_keyStates[key / 8] |= static_cast<uint8>(0x80 >> (key % 8));
	}
	Window root;
	Window child;
	int x;
	int y;
	unsigned int state = 0;
	// Asked only for the state, which adds the locks: they stay on after their key is released, so
	// the key map cannot show them.
	XQueryPointer(fContext.display, fContext.root, &root, &child, &x, &y, &x, &y, &state);
	*_modifiers = modifiers | static_cast<uint32>(KitModifiers(state));
}

status_t X11Session::InjectMotion(BPoint where)
{
	if (fInjector == nullptr)
		return B_NOT_SUPPORTED;
	fInjector->MovePointer(where);
	return B_OK;
}

status_t X11Session::InjectButtons(BPoint where, uint32 buttons, bool press)
{
	if (fInjector == nullptr)
		return B_NOT_SUPPORTED;
	return fInjector->Buttons(where, buttons, press);
}

status_t X11Session::InjectKey(const char* bytes, uint32 modifiers)
{
	if (fInjector == nullptr)
		return B_NOT_SUPPORTED;
	return fInjector->Key(bytes, modifiers);
}

status_t X11Session::InjectModifiers(uint32 modifiers)
{
	if (fInjector == nullptr)
		return B_NOT_SUPPORTED;
	return fInjector->HoldModifiers(modifiers);
}

// Returns once the server has handled the requests sent so far; events that arrive meanwhile stay
// queued for HandleEvents.
void X11Session::Sync()
{
	XSync(fContext.display, False);
}

// Empties the queue without blocking. Each event goes first to the input method, which may keep
// it, then to _IsSuperseded, which drops moves and releases made pointless by the next event, and
// what remains goes to _HandleEvent.
void X11Session::HandleEvents()
{
	while (XPending(fContext.display) > 0) {
		XEvent event;
		XNextEvent(fContext.display, &event);
		if (XFilterEvent(&event, None))
			continue;
		if (_IsSuperseded(event))
			continue;
		_HandleEvent(event);
	}
	// Focus that goes from one of our windows to another comes out and in in one batch.
	_TellApplicationActivity();
}

// Sends a message only when the answer to "has one of our windows the focus" differs from the last
// one told. Calling it after a whole batch hides the moment in which fFocused is empty between two
// of our windows.
void X11Session::_TellApplicationActivity()
{
	const bool active = !fFocused.empty();
	if (active == fApplicationActive)
		return;
	fApplicationActive = active;
	BMessage message = AppActivatedMessage(active);
	Post(be_app_messenger, message);
}

bool X11Session::_IsSuperseded(const XEvent& event)
{
	if (event.type != MotionNotify && event.type != KeyRelease)
		return false;
	// XPeekEvent blocks on an empty queue, so this check must come before it. It also means that a
	// release whose matching press has not arrived yet is handled as a real release.
	if (XEventsQueued(fContext.display, QueuedAfterReading) == 0)
		return false;
	XEvent next;
	XPeekEvent(fContext.display, &next);
	if (next.xany.window != event.xany.window)
		return false;
	// Moves are merged: only the last of a run matters.
	if (event.type == MotionNotify)
		return next.type == MotionNotify && next.xmotion.state == event.xmotion.state;
	// A key held down repeats as a release and a press at the same moment: the key stays down.
	return next.type == KeyPress && next.xkey.keycode == event.xkey.keycode &&
		next.xkey.time == event.xkey.time;
}

void X11Session::_HandleEvent(XEvent& event)
{
	// The layout changed: Xlib's cached key table must be refreshed, or later lookups would use
	// the old one.
	if (event.type == MappingNotify) {
		XRefreshKeyboardMapping(&event.xmapping);
		return;
	}
	// This change comes on the root window, which has no host, so it must be handled before the
	// lookup by window below.
	if (event.type == PropertyNotify && fWorkspaces->IsCurrentChange(event.xproperty)) {
		_TellWorkspaceShown();
		return;
	}
	if (fClipboard->HandleEvent(event))
		return;
	if (fDragImage != nullptr) {
		// Events for the drag image's own window end here, as it is not in fWindows. Motion
		// elsewhere moves the image and is still delivered to the host.
		if (event.xany.window == fDragImage->NativeWindow()) {
			if (event.type == Expose)
				fDragImage->Repaint();
			return;
		}
		if (event.type == MotionNotify)
			fDragImage->Follow(event.xmotion.x_root, event.xmotion.y_root);
	}
	X11Host* host = _HostFor(event.xany.window);
	if (host == nullptr)
		return;
	BMessage message;
	switch (event.type) {
	case Expose: {
		const XExposeEvent& expose = event.xexpose;
		// X gives a width, the rectangle takes inclusive edges: x 10 with width 5 covers 10 to 14.
		host->Repaint(render::IntRect(
			expose.x, expose.y, expose.x + expose.width - 1, expose.y + expose.height - 1));
		break;
	}
	case ConfigureNotify: {
		BRect frame;
		bool moved = false;
		bool resized = false;
		if (!host->TakeConfigure(event.xconfigure, &frame, &moved, &resized))
			break;
		if (moved) {
			message.what = B_WINDOW_MOVED;
			message.AddInt64("when", system_time());
			message.AddPoint("where", frame.LeftTop());
			Post(host->Target(), message);
		}
		if (resized) {
			// A message of its own, because one configure event can both move and resize, and the
			// first message already holds the fields of the move.
			BMessage resize(B_WINDOW_RESIZED);
			resize.AddInt64("when", system_time());
			resize.AddInt32("width", frame.IntegerWidth());
			resize.AddInt32("height", frame.IntegerHeight());
			Post(host->Target(), resize);
		}
		break;
	}
	case ReparentNotify:
		host->TakeReparent(event.xreparent);
		break;
	case ButtonPress:
	case ButtonRelease:
	case MotionNotify:
	case LeaveNotify: {
		// The size lets PointerMessage relate the event to the window's bounds; when it returns
		// false nothing is posted.
		const render::IntRect& geometry = host->Geometry();
		if (fInput->PointerMessage(
				event, geometry.PixelWidth(), geometry.PixelHeight(), &message)) {
			Post(host->Target(), message);
		}
		break;
	}
	case KeyPress:
	case KeyRelease: {
		// One key event can give several messages or none; they are posted in the order
		// KeyMessages put them.
		std::vector<BMessage> messages;
		fInput->KeyMessages(event.xkey, host->InputContext(), &messages);
		for (BMessage& key : messages)
			Post(host->Target(), key);
		break;
	}
	case FocusIn:
	case FocusOut: {
		const XFocusChangeEvent& focus = event.xfocus;
		// Focus passing through while a grab begins or ends, or to the pointer's window, is
		// not the window becoming active or inactive.
		if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab ||
			focus.detail == NotifyPointer || focus.detail == NotifyInferior) {
			break;
		}
		const bool active = event.type == FocusIn;
		// The input context follows the window's focus, so that composing text goes on in the
		// window that has the keyboard.
		if (XIC context = host->InputContext()) {
			if (active)
				XSetICFocus(context);
			else
				XUnsetICFocus(context);
		}
		message.what = B_WINDOW_ACTIVATED;
		message.AddBool("active", active);
		Post(host->Target(), message);
		// Only recorded here; HandleEvents tells the application once the queue is empty.
		if (active)
			fFocused.insert(host);
		else
			fFocused.erase(host);
		break;
	}
	case ClientMessage: {
		const XClientMessageEvent& client = event.xclient;
		// Only format 32 puts the data in data.l, which is read next.
		if (client.message_type != fContext.atoms.wmProtocols || client.format != 32)
			break;
		const Atom protocol = static_cast<Atom>(client.data.l[0]);
		if (protocol == fContext.atoms.wmDeleteWindow) {
			// Nothing is destroyed here: the target is asked to quit, and the host stays until
			// DestroyHost is called.
			message.what = B_QUIT_REQUESTED;
			Post(host->Target(), message);
		} else if (protocol == fContext.atoms.netWmPing) {
			// The answer goes back to the root, where the window manager listens.
			XEvent pong = event;
			pong.xclient.window = fContext.root;
			XSendEvent(fContext.display, fContext.root, False,
				SubstructureNotifyMask | SubstructureRedirectMask, &pong);
			XFlush(fContext.display);
		}
		break;
	}
	case PropertyNotify:
		if (event.xproperty.atom == fContext.atoms.netFrameExtents)
			host->ReadFrameExtents();
		break;
	case DestroyNotify:
		// Another client destroyed the window: it goes as a closed window does.
		if (event.xdestroywindow.window == host->NativeWindow()) {
			// The host is told before the target, as its X window no longer exists; the host
			// object itself stays in fHosts until DestroyHost.
			host->TakeDestroyed();
			message.what = B_QUIT_REQUESTED;
			Post(host->Target(), message);
		}
		break;
	default:
		break;
	}
}

} // namespace saffron::display

// The display thread's side of the X11 display: the connection, the hosts and their events.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <X11/Xlib.h>

#include <Rect.h>

#include "Display.h"
#include "X11Clipboard.h"
#include "X11Context.h"
#include "X11Cursors.h"
#include "X11DragImage.h"
#include "X11Host.h"
#include "X11Injector.h"
#include "X11Input.h"
#include "X11Workspaces.h"
#include "render/ClipList.h"

namespace saffron::display {

// Made, used and destroyed on the display thread only: it is the one user of the connection.
// Input reaches windows only as messages posted to their hosts' targets.
class X11Session {
public:
	// Connects to `name` (null: $DISPLAY). Null, with `_failure` saying why, when the display
	// cannot be opened or its screen has no usable visual. From then on a broken connection ends
	// the process with `saffron: lost the connection to the X display "NAME"` on standard error and
	// status 1.
	static std::unique_ptr<X11Session> Open(const char* name, X11Failure* _failure);
	~X11Session();

	X11Session(const X11Session&) = delete;
	X11Session& operator=(const X11Session&) = delete;

	// The connection's file descriptor, to wait on for events.
	int Connection() const;
	BRect Frame() const;
	bool UsesSharedMemory() const { return fContext.shm; }

	// `className` is the window's WM_CLASS class.
	HostId CreateHost(const HostSpec& description, const char* title, const char* className);
	void DestroyHost(HostId host);
	void SetHostFrame(HostId host, BRect frame);
	void SetHostTitle(HostId host, const char* title);
	void SetHostLook(HostId host, window_look look, window_feel feel, uint32 flags);
	void SetHostWorkspaces(HostId host, uint32 workspaces);
	void ShowHost(HostId host);
	void HideHost(HostId host);
	void RaiseHost(HostId host);
	void SetHostSizeLimits(
		HostId host, float minWidth, float maxWidth, float minHeight, float maxHeight);
	void MinimizeHost(HostId host, bool minimize);
	void Present(HostId host, int32 width, int32 height, const std::vector<PresentedArea>& areas);

	// The screen's pixels inside `area`, clipped to the screen (`_visible`), as kit pixels in
	// rows of the clipped width. B_OK also when nothing of `area` is on the screen.
	status_t ReadScreen(
		const render::IntRect& area, render::IntRect* _visible, std::vector<uint32>* _pixels);
	// Shows `pixels` (0xAARRGGBB, `width` x `height`) under the pointer, following it, or with
	// no pixels takes the picture away.
	void SetDragImage(int32 width, int32 height, const std::vector<uint32>& pixels, BPoint offset);
	// The target of the topmost mapped host of ours whose area holds `where`.
	BMessenger HostTargetAt(BPoint where);
	// The pointer's look over each host; see Display.
	void SetHostCursor(HostId host, const PointerShape& shape);
	void SetCursorHidden(bool hidden);
	bool GetShownCursor(PointerShape* _shape);
	void GetPointer(BPoint* _where, uint32* _buttons);
	// The kit's modifiers and key states of the keys held now.
	void GetKeyInfo(uint32* _modifiers, uint8 _keyStates[16]);
	X11Workspaces& Workspaces() { return *fWorkspaces; }
	// Rings the server's bell at its base volume.
	void Bell();

	// Input injected into the server; B_NOT_SUPPORTED when it has no XTEST extension.
	status_t InjectMotion(BPoint where);
	status_t InjectButtons(BPoint where, uint32 buttons, bool press);
	status_t InjectKey(const char* bytes, uint32 modifiers);
	status_t InjectModifiers(uint32 modifiers);

	// The CLIPBOARD selection.
	X11Clipboard& Clipboard() { return *fClipboard; }

	// Handles every event received so far.
	void HandleEvents();
	// Returns once the server has carried out every request sent so far; the events they
	// caused are then queued for HandleEvents.
	void Sync();

private:
	explicit X11Session(const X11Context& context);

	void _HandleEvent(XEvent& event);
	// True for an event that a later one in the queue makes redundant.
	bool _IsSuperseded(const XEvent& event);
	X11Host* _HostFor(Window window) const;
	X11Host* _Host(HostId host) const;
	// The topmost mapped host of ours whose area holds `where`; 0 for none.
	HostId _HostAt(BPoint where);
	// `host` no longer shows: the menu shown before it takes the input again, or nobody.
	void _ReleaseMenuGrab(HostId host);
	// Sends B_APP_ACTIVATED when whether one of our windows has the focus changed.
	void _TellApplicationActivity();
	// Another desktop shows: B_WORKSPACE_ACTIVATED to the windows on the one hidden and on the
	// one shown.
	void _TellWorkspaceShown();

	X11Context fContext;
	std::unique_ptr<X11Input> fInput;
	std::unique_ptr<X11Clipboard> fClipboard;
	// Null without XTEST.
	std::unique_ptr<X11Injector> fInjector;
	HostId fNextHost;
	std::map<HostId, std::unique_ptr<X11Host>> fHosts;
	std::unordered_map<Window, X11Host*> fWindows;
	// Our windows that have the focus, and whether the application was last told it is active.
	std::unordered_set<const X11Host*> fFocused;
	bool fApplicationActive = false;
	// Shown menus, the last shown last: it holds the pointer and the keyboard.
	std::vector<HostId> fMenuGrabs;
	// While a message is dragged: the picture that follows the pointer.
	std::unique_ptr<X11DragImage> fDragImage;
	std::unique_ptr<X11Cursors> fCursors;
	std::unique_ptr<X11Workspaces> fWorkspaces;
	int32 fShownWorkspace;
	// What each host asked to show; hosts that asked nothing show the system's default.
	std::map<HostId, PointerShape> fPointerShapes;
	bool fCursorHidden = false;
};

} // namespace saffron::display

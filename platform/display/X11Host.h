// One BWindow's native top-level window: its hints, its place on the screen and its pixels.
#pragma once

#include <memory>
#include <vector>

#include <X11/Xlib.h>

#include <Messenger.h>
#include <Rect.h>

#include "Display.h"
#include "X11Context.h"
#include "X11Image.h"
#include "X11WindowRole.h"
#include "render/ClipList.h"

namespace saffron::display {

// Pixels a window presented: the rows of `area`, kit pixels (B_RGB32).
struct PresentedArea {
	render::IntRect area;
	std::vector<uint32> pixels;
};

// Lives on the display thread. Keeps a copy of the pixels last presented, so that it can
// repaint itself whenever the server asks, without the window.
class X11Host {
public:
	// Makes the window, not yet mapped, with the place, look, flags and title of `description`
	// (`title` stands for description.title, which the caller may not keep), `className` as its
	// WM_CLASS class and the program's name as its instance. `inputMethod` may be null.
	X11Host(const X11Context& context, const HostSpec& description, const char* title,
		const char* className, XIM inputMethod);
	~X11Host();

	X11Host(const X11Host&) = delete;
	X11Host& operator=(const X11Host&) = delete;

	Window NativeWindow() const { return fWindow; }
	const BMessenger& Target() const { return fTarget; }
	// The window manager's frame around the window, or the root when it has none.
	Window FrameWindow() const { return fParent; }
	// Where the window lies as far as the kit knows, in screen pixels.
	const render::IntRect& Geometry() const { return fGeometry; }
	// Null when keys are looked up without an input method.
	XIC InputContext() const { return fInputContext; }

	// Moves and resizes; `frame` is the content area in screen coordinates.
	void SetFrame(BRect frame);
	void SetTitle(const char* title);
	// Takes another look, feel and flags. The window manager reads a window's kind and stacking
	// as the window is mapped, so a shown window whose role changes is mapped again.
	void SetLook(window_look look, window_feel feel, uint32 flags);
	void Show();
	void Hide();
	void Raise();
	// Kept in WM_NORMAL_HINTS, as BRect widths and heights.
	void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
	// Iconifies the window, or maps it again.
	void Minimize(bool minimize);
	// A menu's window: while shown it may hold the pointer and the keyboard.
	bool IsMenu() const { return fMenu; }
	// Sends every pointer and key event to this window until released or another takes them.
	void GrabInput();

	// Gives `window` the properties that say which process and machine it belongs to
	// (_NET_WM_PID, WM_CLIENT_MACHINE) and its group's leader (WM_CLIENT_LEADER).
	static void SetClientProperties(::Display* display, Window window, Window leader);
	// Takes the frame the window manager put around the window (_NET_FRAME_EXTENTS).
	void ReadFrameExtents();
	// The window was destroyed by someone else: there is nothing left to destroy.
	void TakeDestroyed() { fDestroyed = true; }

	// Takes what the window presented from a backing store of `width` x `height` pixels and
	// sends it to the server.
	void Present(int32 width, int32 height, const std::vector<PresentedArea>& areas);
	// Sends the pixels last presented inside `area` again.
	void Repaint(const render::IntRect& area);

	// Takes a ConfigureNotify. True, with the new frame and what changed, when the window now
	// lies elsewhere than the kit last knew: moved or resized by someone else, or kept from
	// where the kit asked. Events made before the kit's last request are stale and ignored.
	bool TakeConfigure(const XConfigureEvent& event, BRect* _frame, bool* _moved, bool* _resized);
	void TakeReparent(const XReparentEvent& event);

private:
	void _SetTitleProperty(Atom property, const char* title, bool utf8Only);
	void _SetNormalHints();
	void _SetMotifHints(window_look look);
	void _SetWmHints();
	// Listens for keys unless the window avoids the focus.
	void _SelectInput();
	// Tells the window manager what kind of window this is, what it is kept above and
	// whether it is modal.
	void _SetRole(const X11WindowRole& role);
	// Where to ask for the window: at fGeometry, unless the frame would then leave the screen.
	void _RequestedOrigin(int* _x, int* _y) const;

	const X11Context& fContext;
	Window fWindow;
	BMessenger fTarget;
	uint32 fFlags;
	X11WindowRole fRole;
	bool fOverrideRedirect;
	// What the window listens to besides keys, and what its input method filters.
	long fEventMask;
	bool fShown;
	bool fMenu;
	XIC fInputContext;
	// Where the window lies as far as the kit knows, in screen pixels.
	render::IntRect fGeometry;
	// The serial number of the kit's last move or resize.
	unsigned long fConfigureSerial;
	// The size limits in pixels.
	int32 fMinWidth;
	int32 fMaxWidth;
	int32 fMinHeight;
	int32 fMaxHeight;
	// The window manager's frame around the window, or the root.
	Window fParent;
	std::unique_ptr<X11Image> fImage;
	// The window manager's frame: how far it reaches beyond the window on each side.
	int32 fFrameLeft;
	int32 fFrameTop;
	bool fDestroyed;
};

} // namespace saffron::display

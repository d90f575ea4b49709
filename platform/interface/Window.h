// A window: a looper with its own thread, a backing store, and a tree of views.
#pragma once

#include <memory>
#include <vector>

#include <MessageRunner.h>

#include <InterfaceDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Rect.h>
#include <String.h>

class BButton;
class BLayout;
class BLayoutItem;
class BMenuBar;
class BView;

namespace saffron {
class WindowTarget;
namespace display {
struct PointerShape;
} // namespace display
} // namespace saffron

class _EXPORT BWindow : public BLooper {
public:
	// `frame` is the content area in screen coordinates. The window is built hidden.
	BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
		uint32 workspaces = B_CURRENT_WORKSPACE);
	BWindow(BRect frame, const char* title, window_type type, uint32 flags,
		uint32 workspaces = B_CURRENT_WORKSPACE);
	// Deletes every view, children before parents. Runs when the window quits.
	~BWindow() override;

	// Archiving (WindowArchive.cpp): "_frame", "_title", "_wlook", "_wfeel", "_flags",
	// "_wspace", "_sizel" (minimum and maximum width, then height), "_zoom" (the zoom limits),
	// "_pulse" (int64), and in a deep archive the views' archives in "_views". A window made
	// from an archive is locked by the thread that made it, and hidden, as a new window is.
	explicit BWindow(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	// Hooks.
	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void MessageReceived(BMessage* message) override;
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void WindowActivated(bool active);
	// The screen took another size or colour space; the window's workspaces changed; a workspace
	// the window is on was shown or stopped being shown.
	virtual void ScreenChanged(BRect screenSize, color_space depth);
	virtual void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces);
	virtual void WorkspaceActivated(int32 workspace, bool active);
	bool QuitRequested() override;
	// Hides the window and ends it: from its own thread after the current message, from another
	// thread (which holds the lock) at once. Either way the window is deleted.
	void Quit() override;

	// The first Show starts the window's thread.
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;
	void Activate(bool active = true);
	bool IsActive() const;

	// Views added to the window become children of its top view; their Parent() is null.
	void AddChild(BView* child, BView* before = nullptr);
	bool RemoveChild(BView* child);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	BView* FindView(BPoint point) const;
	BView* CurrentFocus() const;

	// The content area on the screen, and the same area at (0, 0).
	BRect Frame() const;
	BRect Bounds() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);

	void SetTitle(const char* title);
	const char* Title() const;
	window_look Look() const;
	window_feel Feel() const;
	uint32 Flags() const;
	uint32 Workspaces() const;
	// B_BAD_VALUE for a look, feel or type the kit does not know; the window keeps its own.
	status_t SetLook(window_look look);
	status_t SetFeel(window_feel feel);
	status_t SetFlags(uint32 flags);
	// The look and feel the type stands for; Type() is B_UNTYPED_WINDOW for a look and feel
	// that no type stands for.
	status_t SetType(window_type type);
	window_type Type() const;
	void SetWorkspaces(uint32 workspaces);
	bool IsModal() const;
	bool IsFloating() const;

	// The button that Enter presses; the last button made default that is attached wins. Only
	// the window's record changes: BButton::MakeDefault calls this, and a button knows it is the
	// default by asking its window.
	void SetDefaultButton(BButton* button);
	BButton* DefaultButton() const;

	// Keyboard shortcuts: Command (Control on Linux) and `key` (a character, either case, or a
	// key byte such as B_LEFT_ARROW), with any of Shift, Control and Option in `modifiers`,
	// send a copy of `message` with "when" to `target` (which must be one of the window's
	// handlers): by default the window, with a null target the focus view (or the window
	// without one). The window takes ownership of `message` and replaces a shortcut of the
	// same key and modifiers. Every window has Command+Q (B_QUIT_REQUESTED to the application);
	// Command+X, C, V, A and Z (B_CUT, B_COPY, B_PASTE, B_SELECT_ALL, B_UNDO to the focus view);
	// and, when it has a close box, Command+W (B_QUIT_REQUESTED to itself). Keys that match no
	// shortcut go to the focus view.
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target);
	void RemoveShortcut(uint32 key, uint32 modifiers);
	bool HasShortcut(uint32 key, uint32 modifiers);

	// Drawing reaches the display at the end of every dispatched message, on Flush/Sync, and on
	// the outermost Unlock by another thread.
	void Flush() const;
	void Sync() const;
	// Runs a pending update now, in the calling thread (which holds the lock).
	void UpdateIfNeeded();
	bool NeedsUpdate() const;

	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	// Pulses: every `rate` microseconds (500000 at first) each view of the window whose flags
	// hold B_PULSE_NEEDED gets Pulse() in the window's thread, from the first Show() on. 0 stops
	// them.
	void SetPulseRate(bigtime_t rate);
	bigtime_t PulseRate() const;

	// Menus. The key menu bar is the one whose items' shortcuts work from the keyboard while its
	// menus are closed; the first menu bar attached becomes it. MenusBeginning is called before
	// a menu bar of the window opens a menu, MenusEnded once its menus have closed.
	BMenuBar* KeyMenuBar() const;
	void SetKeyMenuBar(BMenuBar* bar);
	virtual void MenusBeginning();
	virtual void MenusEnded();

	// Size limits (WindowLimits.cpp). ResizeTo and ResizeBy keep the width and height within
	// them, and setting them resizes a window that lies outside. The defaults allow any size.
	void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
	void GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight);
	// The largest size Zoom makes the window (the size limits apply as well).
	void SetZoomLimits(float maxWidth, float maxHeight);
	// Zooms to the largest frame that the screen, the zoom limits and the size limits allow,
	// moved onto the screen as little as it must, or back to the frame it had before when it is
	// zoomed already; calls the hook below with the new frame. A B_ZOOM message does the same.
	void Zoom();
	// Moves the window to `origin` and resizes it; override to zoom differently.
	virtual void Zoom(BPoint origin, float width, float height);
	// Takes the shown window off the screen without hiding it (iconified on X11), or brings it
	// back; a B_MINIMIZE message with "minimize" does the same. Hidden, modal and floating
	// windows, and windows with B_NOT_MINIMIZABLE, ignore it.
	virtual void Minimize(bool minimize);
	bool IsMinimized() const;

	// Scripting (WindowScripting.cpp): "Title" (string), "Frame" (BRect), "Hidden" and
	// "Minimize" (bool) are got and set directly; "Look", "Feel", "Flags" and "Workspaces"
	// (int32) are got. "View" by index or reverse index names a view at the top of the window,
	// by name any view of it (as FindView), and B_COUNT_PROPERTIES of "View" counts the top
	// ones. Suite "suite/vnd.Be-window".
	BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier, int32 what,
		const char* property) override;
	status_t GetSupportedSuites(BMessage* data) override;

	// Layout (WindowLayout.cpp). The window's layout is its top view's: it places the views added
	// to the window. Invalidated layouts are laid out again before the window draws: after each
	// message, when another thread lets the lock go, and when the window is shown. With
	// B_AUTO_UPDATE_SIZE_LIMITS the size limits follow the layout's minimum and maximum size.
	virtual void SetLayout(BLayout* layout);
	BLayout* GetLayout() const;
	bool AddChild(BLayoutItem* child);
	void InvalidateLayout(bool descendants = false);
	// Lays out now what needs it, or everything when `force`.
	void Layout(bool force);
	// Resizes the window to its top view's preferred size, within the size limits.
	void ResizeToPreferred();
	// Moves the window so that its frame is centred on the screen.
	void CenterOnScreen();

	// The private section is the implementer's.

private:
	// Answers a scripted get, set or count of the properties above; true when it did.
	bool _HandleScripting(BMessage* message);
	// The scripted Look, Feel, Flags and Workspaces properties, by their index in the window's
	// property table.
	int32 _ScriptedNumber(int32 property) const;
	status_t _SetScriptedNumber(int32 property, int32 value);
	friend class BView;
	friend class saffron::WindowTarget;

	// What a window draws reaches the display after each message and when another thread that
	// drew lets the lock go.
	void _DidDispatchMessage() override;
	void _WillUnlockFromOutside() override;

	void _Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
		uint32 workspaces);
	// Drag and drop (WindowDrag.cpp): mouse events while a drag is on, true when they are
	// handled; and a message dropped on this window, for the view under the point.
	bool _HandleDragMouse(BMessage* message, BPoint where, BView* under);
	void _DeliverDrop(BMessage* message);
	// The pointer carries `dragged` to `screen` over this window, or has left it.
	void _DragMoved(const BMessage& dragged, BPoint screen);
	void _DragExited(const BMessage& dragged, BPoint screen);
	// A drag another window follows, moved over this one or out of it.
	void _DeliverDragMessage(BMessage* message);
	// The size within the size limits nearest to width x height.
	void _ConstrainSize(float& width, float& height) const;

	// A view's layout needs placing: the next layout pass lays out.
	void _RequestLayout();
	void _LayOutIfNeeded();
	// The view that holds the window's views.
	BView* _TopView() const;

	void _SetFocus(BView* view);
	void _SetActive(bool active);
	void _HandleMouse(BMessage* message);

	// Keyboard (WindowKeyboard.cpp).
	struct Shortcut;
	void _AddStandardShortcuts();
	void _UpdateCloseShortcut();
	// Tells the display and the window's own behaviour of a new look, feel or flags.
	void _LookChanged();
	// B_SCREEN_CHANGED, B_WORKSPACE_ACTIVATED and B_WORKSPACES_CHANGED, to their hooks.
	void _HandleScreenMessage(const BMessage& message);
	void _HandleKey(BMessage* message);
	bool _HandleShortcut(const char* bytes, int32 modifiers);
	bool _HandleTab(int32 modifiers);
	bool _HandleEnter(const char* bytes);
	// Moves the focus to the next (or previous) B_NAVIGABLE view in view order, or with
	// `jump` to the first of the next B_NAVIGABLE_JUMP group.
	void _Navigate(bool forward, bool jump);
	// Forgets every reference to `view`, which leaves the window.
	void _ViewDetached(BView* view);
	// Invokes the key menu bar's enabled item with this Command-key shortcut; false if none.
	bool _InvokeMenuShortcut(const char* bytes, int32 modifiers);

	BRect fFrame;
	BString fTitle;
	window_look fLook;
	window_feel fFeel;
	uint32 fFlags;
	uint32 fWorkspaces;
	bool fHidden;
	bool fActive;
	std::unique_ptr<saffron::WindowTarget> fTarget;
	BView* fFocus;
	BButton* fDefaultButton;
	// The view that got the last press, which gets the moves and the release that follow.
	BView* fMouseView;
	// The view the pointer was last over, for the transit codes of MouseMoved.
	BView* fLastMouseView;
	int32 fHost;
	std::vector<std::unique_ptr<Shortcut>> fShortcuts;
	BMenuBar* fKeyMenuBar;
	// Size, zoom and minimized state (WindowLimits.cpp).
	struct Limits {
		float minWidth = 0;
		float maxWidth = 32768;
		float minHeight = 0;
		float maxHeight = 32768;
		float maxZoomWidth = 32768;
		float maxZoomHeight = 32768;
		// The frame before the last Zoom made the window larger, to go back to.
		BRect unzoomedFrame;
		bool minimized = false;
	};
	Limits fLimits;

	// The pointer's look (WindowCursor.cpp): the cursor of the view under the pointer or the
	// nearest view above it that has one, else the application's; shown when it changes.
	void _UpdateCursor();
	std::shared_ptr<const saffron::display::PointerShape> fShownCursor;

	// Pulses (WindowPulse.cpp).
	void _StartPulse();
	void _Pulse();
	bigtime_t fPulseRate = 500000;
	std::unique_ptr<BMessageRunner> fPulseRunner;

	bool fLayoutPending = false;
	bool fLayingOut = false;
};

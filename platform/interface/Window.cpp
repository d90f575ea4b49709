// Windows: a looper with a backing store, a host on the display, updates and input dispatch.
#include "Window.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <AppDefs.h>
#include <Application.h>
#include <Autolock.h>
#include <Button.h>
#include <Control.h>
#include <MenuBar.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>

#include "ApplicationPrivate.h"
#include "DragSession.h"
#include "CursorPrivate.h"
#include "DrawingTarget.h"
#include "MenuTracker.h"
#include "ViewPrivate.h"
#include "display/Display.h"
#include "render/ClipList.h"
#include "render/DamageList.h"
#include "render/Surface.h"
#include "WindowKind.h"
#include "WindowShortcut.h"

namespace saffron {

namespace {

// Asks the window to run its pending update; posted once per batch of invalidations.
constexpr uint32 kUpdateMessage = '_UPD';

// Keeps the size and moves the corner to the origin: a frame of (10, 20, 109, 69) gives bounds of
// (0, 0, 99, 49).
BRect BoundsOf(BRect frame)
{
	return BRect(0, 0, frame.Width(), frame.Height());
}

render::Surface MakeBackingStore(BRect frame)
{
	const render::IntRect pixels = render::IntRect::FromRect(frame);
	// A frame without pixels gets a default-made surface instead of one with a zero or negative
	// size, so users of the store test IsValid first.
	if (pixels.PixelWidth() <= 0 || pixels.PixelHeight() <= 0)
		return render::Surface();
	return render::Surface(pixels.PixelWidth(), pixels.PixelHeight(), B_RGB32);
}

} // namespace

// The window's side of drawing: its backing store, the region waiting to be redrawn and the
// area drawn since the last flush.
class WindowTarget : public DrawingTarget {
public:
	WindowTarget(BWindow* window, BRect frame) :
		DrawingTarget(BoundsOf(frame)),
		fWindow(window),
		fBacking(MakeBackingStore(frame)),
		fUpdatePosted(false)
	{
	}

	// The views go here rather than in the base destructor, while the store and this class's
	// overrides can still be reached.
	~WindowTarget() override { DeleteViews(); }

	// Null when the frame has no pixels: callers must be ready to have nothing to draw into.
	render::Surface* Pixels() override { return fBacking.IsValid() ? &fBacking : nullptr; }
	BWindow* Window() const override { return fWindow; }
	bool IsLockedByCaller() const override { return fWindow->IsLocked(); }

	// Adds to the pending region without drawing. Three calls made before the update message is
	// handled leave one merged region and one posted message.
	void Invalidate(const BRegion& region) override
	{
		assert(fWindow->IsLocked() && "BView::Invalidate needs the window's lock");
		if (IsDeletingViews())
			return;
		// Worked on as a copy because IntersectWith changes the region it is called on.
		BRegion area(region);
		BRegion bounds(Bounds());
		area.IntersectWith(&bounds);
		// An area wholly outside the bounds must not cost an update message.
		if (area.CountRects() == 0)
			return;
		fDirty.Include(&area);
		if (!fUpdatePosted) {
			fUpdatePosted = true;
			fWindow->PostMessage(kUpdateMessage);
		}
	}

	void DidDraw(const clipping_rect& area) override
	{
		fDrawn.Include(render::IntRect(area.left, area.top, area.right, area.bottom));
	}

	// Makes damage follow pixels that are moved. With rows 50 to 59 dirty in `area` and a `dy` of
	// -20, rows 30 to 39 become dirty as well, as stale pixels were carried there. The old place
	// stays dirty too.
	void MovePending(const BRect& area, const BRect& destination, int32 dx, int32 dy) override
	{
		BRegion moved(fDirty);
		BRegion source(area);
		moved.IntersectWith(&source);
		if (moved.CountRects() == 0)
			return;
		// Shifted before it is clipped, since `destination` is where the pixels lie after the
		// move.
		moved.OffsetBy(dx, dy);
		BRegion target(destination);
		moved.IntersectWith(&target);
		Invalidate(moved);
	}

	void Flush() override
	{
		if (fDrawn.IsEmpty())
			return;
		// With no host, a hidden window or no store there is nothing to present to or from. The
		// record is dropped, not kept, as Show has the whole window drawn again.
		if (fWindow->fHost == 0 || fWindow->fHidden || !fBacking.IsValid()) {
			fDrawn.MakeEmpty();
			return;
		}
		std::vector<render::IntRect> rects;
		rects.reserve(fDrawn.Rects().size());
		const render::IntRect bounds = fBacking.Bounds();
		for (const render::IntRect& drawn : fDrawn.Rects()) {
			// Drawing may have been recorded past the store's edges; just the part that has pixels
			// is presented.
			const render::IntRect rect = drawn & bounds;
			if (rect.IsValid())
				rects.push_back(rect);
		}
		fDrawn.MakeEmpty();
		if (!rects.empty())
			display::Display::Default().Present(fWindow->fHost, fBacking, rects);
	}

	void WillDetach(BView* view) override { fWindow->_ViewDetached(view); }

	// Runs the pending update, if any.
	void RunUpdate()
	{
		// Cleared before anything else, even when nothing is drawn: left set, it would keep every
		// later Invalidate from posting a message.
		fUpdatePosted = false;
		// A hidden window keeps its dirty region; it is drawn after Show has invalidated the
		// window and posted a new message.
		if (fWindow->fHidden || fDirty.CountRects() == 0)
			return;
		// Copied and emptied before drawing, so that what a view invalidates while it draws is
		// kept for the next update instead of being wiped.
		const BRegion region(fDirty);
		fDirty.MakeEmpty();
		Update(region);
	}

	bool NeedsUpdate() const { return fDirty.CountRects() > 0; }

	// A new backing store of the frame's size, wholly to be redrawn.
	void Resize(BRect frame)
	{
		// The old pixels are not carried over, and both records describe the old store, so they
		// are emptied with it.
		fBacking = MakeBackingStore(frame);
		fDrawn.MakeEmpty();
		fDirty.MakeEmpty();
		// Must come before Invalidate, which clips to these bounds: with the old ones, a grown
		// window would have its new part left undrawn.
		SetBounds(BoundsOf(frame));
		Invalidate(BRegion(Bounds()));
	}

private:
	// Not owned: the window owns this target through fTarget.
	BWindow* fWindow;
	render::Surface fBacking;
	// Waiting to be drawn by the views, in window coordinates and within the bounds.
	BRegion fDirty;
	// Drawn into the store but not yet presented by Flush.
	render::DamageList fDrawn;
	// True from the posting of kUpdateMessage until RunUpdate begins.
	bool fUpdatePosted;
};

} // namespace saffron

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
	uint32 workspaces) :
	BLooper(title)
{
	_Init(frame, title, look, feel, flags, workspaces);
}

BWindow::BWindow(
	BRect frame, const char* title, window_type type, uint32 flags, uint32 workspaces) :
	BLooper(title)
{
	// What is no type makes a titled window.
	window_look look = B_TITLED_WINDOW_LOOK;
	window_feel feel = B_NORMAL_WINDOW_FEEL;
	saffron::LookAndFeelOf(type, &look, &feel);
	_Init(frame, title, look, feel, flags, workspaces);
}

// Shared by both constructors. It leaves the window hidden and its thread not started; both change
// with the first Show.
void BWindow::_Init(BRect frame, const char* title, window_look look, window_feel feel,
	uint32 flags, uint32 workspaces)
{
	fFrame = frame;
	fTitle = title;
	fLook = look;
	fFeel = feel;
	fFlags = flags;
	fWorkspaces = workspaces;
	fHidden = true;
	fActive = false;
	fFocus = nullptr;
	fDefaultButton = nullptr;
	fMouseView = nullptr;
	fLastMouseView = nullptr;
	fHost = 0;
	fKeyMenuBar = nullptr;

	// Made before the host, so that the view tree is in place when the display first has something
	// to tell the window.
	fTarget = std::make_unique<saffron::WindowTarget>(this, frame);
	BView* top = fTarget->TopView();
	top->SetViewColor(216, 216, 216);
	AddHandler(top);
	// What the top view does not handle goes on to the window.
	top->SetNextHandler(this);

	saffron::display::HostSpec description;
	description.frame = frame;
	description.title = fTitle.String();
	description.look = look;
	description.feel = feel;
	description.flags = flags;
	// The display reports to the window by message, so its events are handled in DispatchMessage.
	description.target = BMessenger(this);
	fHost = saffron::display::Display::Default().CreateHost(description);
	_AddStandardShortcuts();
	// The windows open menus lie in are the kit's, not the application's.
	if (!saffron::display::IsMenuFeel(feel))
		saffron::AddWindow(this, this);
}

BWindow::~BWindow()
{
	saffron::RemoveWindow(this);
	// Menus of this window's bars that are open lie in other windows: they are taken back first.
	saffron::MenuTracker::WindowGoing(this);
	// Views go first, while the window and its lock are still whole: their hooks may use them.
	fTarget.reset();
	// Quit may have destroyed the host already; it then left the handle at 0.
	if (fHost != 0) {
		saffron::display::Display::Default().DestroyHost(fHost);
		fHost = 0;
	}
}

// Handles messages meant for the window itself, with a null handler counted as the window. A case
// that returns has consumed its message; one that breaks leaves it to the looper, with the handler
// it came with.
void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message == nullptr)
		return;
	const bool forWindow = handler == nullptr || handler == this;
	switch (message->what) {
	// Runs whatever the handler is, unlike the cases below.
	case saffron::kUpdateMessage:
		fTarget->RunUpdate();
		return;
	case saffron::kCursorChangedMessage:
		if (forWindow) {
			_UpdateCursor();
			return;
		}
		break;
	case B_PULSE:
		if (forWindow) {
			_Pulse();
			return;
		}
		break;
	case B_MOUSE_DOWN:
	case B_MOUSE_UP:
	case B_MOUSE_MOVED:
		if (forWindow) {
			_HandleMouse(message);
			return;
		}
		break;
	case B_KEY_DOWN:
	case B_KEY_UP:
		if (forWindow) {
			_HandleKey(message);
			return;
		}
		break;
	case B_MOUSE_WHEEL_CHANGED:
		// To the view under the pointer, which passes it up to one that scrolls.
		if (forWindow) {
			BPoint where;
			// A wheel message without a position uses the pointer's current one, which is in
			// screen coordinates and has to be converted.
			if (message->FindPoint("where", &where) != B_OK) {
				saffron::display::Display::Default().GetPointer(&where, nullptr);
				where = ConvertFromScreen(where);
			}
			BView* view = fTarget->ViewAt(where);
			if (view != nullptr)
				BLooper::DispatchMessage(message, view);
			return;
		}
		break;
	case B_UNMAPPED_KEY_DOWN:
	case B_UNMAPPED_KEY_UP:
	case B_MODIFIERS_CHANGED:
	case B_CUT:
	case B_COPY:
	case B_PASTE:
	case B_SELECT_ALL:
	case B_UNDO:
	case B_REDO:
		// Keys without a character, and the editing commands a menu sends its window, are the
		// focus view's to handle; what it does not handle it passes up to the window.
		if (forWindow && fFocus != nullptr) {
			BLooper::DispatchMessage(message, fFocus);
			return;
		}
		break;
	case B_WINDOW_MOVED:
		// The display tells where the window now lies when someone else (a window manager,
		// the user) has moved it; the host is already there.
		if (forWindow) {
			BPoint where;
			// MoveTo has already set the frame and called FrameMoved, so a report of the same
			// position must not call the hook again.
			if (message->FindPoint("where", &where) == B_OK && where != fFrame.LeftTop()) {
				fFrame.OffsetTo(where);
				FrameMoved(where);
			}
			return;
		}
		break;
	case B_WINDOW_RESIZED:
		if (forWindow) {
			int32 width = 0;
			int32 height = 0;
			// Sizes are BRect widths, one less than the pixels across. A frame from 10 to 109 has
			// width 99; a report of 199 sets its right edge to 209. Missing, negative or unchanged
			// sizes are ignored.
			if (message->FindInt32("width", &width) == B_OK &&
				message->FindInt32("height", &height) == B_OK && width >= 0 && height >= 0 &&
				(width != fFrame.IntegerWidth() || height != fFrame.IntegerHeight())) {
				fFrame.right = fFrame.left + width;
				fFrame.bottom = fFrame.top + height;
				// The store is replaced before the hook runs, so that FrameResized finds the new
				// bounds.
				fTarget->Resize(fFrame);
				FrameResized(width, height);
			}
			return;
		}
		break;
	case saffron::kMenusEndedMessage:
		if (forWindow) {
			MenusEnded();
			return;
		}
		break;
	case saffron::kDropMessage:
		if (forWindow) {
			_DeliverDrop(message);
			return;
		}
		break;
	case saffron::kDragMovedMessage:
	case saffron::kDragExitedMessage:
		if (forWindow) {
			_DeliverDragMessage(message);
			return;
		}
		break;
	case B_ZOOM:
		if (forWindow) {
			Zoom();
			return;
		}
		break;
	case B_MINIMIZE:
		if (forWindow) {
			// A message without the field minimizes; false in it restores.
			bool minimize = true;
			message->FindBool("minimize", &minimize);
			Minimize(minimize);
			return;
		}
		break;
	case B_WINDOW_ACTIVATED:
		if (forWindow) {
			bool active = false;
			if (message->FindBool("active", &active) == B_OK)
				_SetActive(active);
			return;
		}
		break;
	case B_SCREEN_CHANGED:
	case B_WORKSPACE_ACTIVATED:
	case B_WORKSPACES_CHANGED:
		if (forWindow) {
			_HandleScreenMessage(*message);
			return;
		}
		break;
	default:
		break;
	}
	BLooper::DispatchMessage(message, handler);
}

void BWindow::MessageReceived(BMessage* message)
{
	if (message != nullptr && _HandleScripting(message))
		return;
	BLooper::MessageReceived(message);
}

void BWindow::FrameMoved(BPoint newPosition) {}

void BWindow::FrameResized(float newWidth, float newHeight) {}

void BWindow::WindowActivated(bool active) {}

bool BWindow::QuitRequested()
{
	return true;
}

void BWindow::Quit()
{
	assert(IsLocked() && "BWindow::Quit needs the window's lock");
	if (fHost != 0) {
		saffron::display::Display& display = saffron::display::Display::Default();
		display.HideHost(fHost);
		display.DestroyHost(fHost);
		// Zeroed so that neither Flush nor the destructor uses the destroyed host.
		fHost = 0;
	}
	fHidden = true;
	fPulseRunner.reset();
	// Closing such a window asks the application to quit, unless the application is already
	// asking its windows.
	if ((fFlags & B_QUIT_ON_WINDOW_CLOSE) != 0 && !saffron::IsApplicationQuitting())
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	// Comes last, as the looper's Quit ends the object: no member may be used after it.
	BLooper::Quit();
}

void BWindow::Show()
{
	if (!Lock())
		return;
	// Views get their places before the window is first seen or drawn.
	_LayOutIfNeeded();
	if (fHidden) {
		// Cleared before the invalidation below, because RunUpdate draws nothing while the window
		// is hidden.
		fHidden = false;
		if (fHost != 0)
			saffron::display::Display::Default().ShowHost(fHost);
		// A window that appears is drawn whole.
		fTarget->Invalidate(BRegion(Bounds()));
	}
	// Read while the lock is held. A negative thread means Run has not been called, so the pulse
	// and the thread are started just once, however often the window is hidden and shown.
	const bool running = Thread() >= 0;
	if (!running)
		_StartPulse();
	Unlock();
	// The first Show starts the thread and gives back the lock the window was made with.
	if (!running)
		Run();
}

void BWindow::Hide()
{
	BAutolock lock(this);
	if (!lock.IsLocked() || fHidden)
		return;
	fHidden = true;
	// Shown again, the window is on the screen.
	fLimits.minimized = false;
	if (fHost != 0)
		saffron::display::Display::Default().HideHost(fHost);
}

bool BWindow::IsHidden() const
{
	return fHidden;
}

void BWindow::Activate(bool active)
{
	// Activating also raises the host; deactivating leaves it where it is in the stacking.
	if (active && fHost != 0)
		saffron::display::Display::Default().RaiseHost(fHost);
	_SetActive(active);
}

bool BWindow::IsActive() const
{
	return fActive;
}

// The window's children are those of the target's top view, which covers the window and is itself
// not among them.
void BWindow::AddChild(BView* child, BView* before)
{
	fTarget->TopView()->AddChild(child, before);
}

bool BWindow::RemoveChild(BView* child)
{
	return fTarget->TopView()->RemoveChild(child);
}

int32 BWindow::CountChildren() const
{
	return fTarget->TopView()->CountChildren();
}

BView* BWindow::ChildAt(int32 index) const
{
	return fTarget->TopView()->ChildAt(index);
}

BView* BWindow::FindView(const char* name) const
{
	return fTarget->TopView()->FindView(name);
}

BView* BWindow::FindView(BPoint point) const
{
	return fTarget->ViewAt(point);
}

BView* BWindow::CurrentFocus() const
{
	return fFocus;
}

BRect BWindow::Frame() const
{
	return fFrame;
}

BRect BWindow::Bounds() const
{
	return saffron::BoundsOf(fFrame);
}

void BWindow::MoveBy(float dx, float dy)
{
	MoveTo(fFrame.left + dx, fFrame.top + dy);
}

void BWindow::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}

// The other moving calls end here. The store is untouched, since a move changes no pixels, and a
// move to the present position does not call the hook.
void BWindow::MoveTo(float x, float y)
{
	BAutolock lock(this);
	if (!lock.IsLocked() || (x == fFrame.left && y == fFrame.top))
		return;
	fFrame.OffsetTo(x, y);
	if (fHost != 0)
		saffron::display::Display::Default().SetHostFrame(fHost, fFrame);
	FrameMoved(fFrame.LeftTop());
}

void BWindow::ResizeBy(float dx, float dy)
{
	ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}

void BWindow::ResizeTo(float width, float height)
{
	BAutolock lock(this);
	// Limits are applied before the comparison: a request they bring back to the current size
	// neither replaces the store nor calls FrameResized.
	_ConstrainSize(width, height);
	if (!lock.IsLocked() || (width == fFrame.Width() && height == fFrame.Height()))
		return;
	fFrame.right = fFrame.left + width;
	fFrame.bottom = fFrame.top + height;
	if (fHost != 0)
		saffron::display::Display::Default().SetHostFrame(fHost, fFrame);
	fTarget->Resize(fFrame);
	FrameResized(width, height);
}

void BWindow::SetTitle(const char* title)
{
	BAutolock lock(this);
	if (!lock.IsLocked())
		return;
	fTitle = title;
	// The looper's name follows the title.
	SetName(fTitle.String());
	if (fHost != 0)
		saffron::display::Display::Default().SetHostTitle(fHost, fTitle.String());
}

const char* BWindow::Title() const
{
	return fTitle.String();
}

window_look BWindow::Look() const
{
	return fLook;
}

window_feel BWindow::Feel() const
{
	return fFeel;
}

uint32 BWindow::Flags() const
{
	return fFlags;
}

uint32 BWindow::Workspaces() const
{
	return fWorkspaces;
}

void BWindow::SetDefaultButton(BButton* button)
{
	assert(IsLocked() && "BWindow::SetDefaultButton needs the window's lock");
	fDefaultButton = button;
}

BButton* BWindow::DefaultButton() const
{
	return fDefaultButton;
}

void BWindow::Flush() const
{
	fTarget->Flush();
}

void BWindow::Sync() const
{
	// Presenting copies the pixels before it returns: once flushed, the drawing is on screen.
	fTarget->Flush();
}

// Draws without waiting for the posted message. Layout goes first because it may invalidate, and
// presenting last. The message already in the queue later finds nothing dirty, unless more was
// invalidated meanwhile.
void BWindow::UpdateIfNeeded()
{
	assert(IsLocked() && "BWindow::UpdateIfNeeded needs the window's lock");
	_LayOutIfNeeded();
	fTarget->RunUpdate();
	fTarget->Flush();
}

bool BWindow::NeedsUpdate() const
{
	return fTarget->NeedsUpdate();
}

// Window coordinates start at the frame's left top corner: with the frame at (100, 50), the point
// (5, 5) is (105, 55) on the screen.
void BWindow::ConvertToScreen(BPoint* point) const
{
	*point += fFrame.LeftTop();
}

BPoint BWindow::ConvertToScreen(BPoint point) const
{
	return point + fFrame.LeftTop();
}

void BWindow::ConvertFromScreen(BPoint* point) const
{
	*point -= fFrame.LeftTop();
}

BPoint BWindow::ConvertFromScreen(BPoint point) const
{
	return point - fFrame.LeftTop();
}

void BWindow::ConvertToScreen(BRect* rect) const
{
	rect->OffsetBy(fFrame.LeftTop());
}

BRect BWindow::ConvertToScreen(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.LeftTop());
}

void BWindow::ConvertFromScreen(BRect* rect) const
{
	rect->OffsetBy(-fFrame.LeftTop());
}

BRect BWindow::ConvertFromScreen(BRect rect) const
{
	return rect.OffsetByCopy(-fFrame.LeftTop());
}

// #pragma mark - private

BView* BWindow::_TopView() const
{
	return fTarget->TopView();
}

// Presents what the message's handling has drawn, so hooks need not call Flush themselves.
void BWindow::_DidDispatchMessage()
{
	_LayOutIfNeeded();
	// The target is null once the destructor has taken the views down.
	if (fTarget != nullptr)
		fTarget->Flush();
}

void BWindow::_WillUnlockFromOutside()
{
	_LayOutIfNeeded();
	if (fTarget != nullptr)
		fTarget->Flush();
}

void BWindow::_SetFocus(BView* view)
{
	fFocus = view;
}

namespace {

// Goes depth first, a parent before its children, until ChildAt returns null past the last one.
void TellActivated(BView* view, bool active)
{
	view->WindowActivated(active);
	for (int32 i = 0; BView* child = view->ChildAt(i); i++)
		TellActivated(child, active);
}

} // namespace

void BWindow::_SetActive(bool active)
{
	// Hooks hear of changes only; activating an active window stops here.
	if (active == fActive)
		return;
	// Set before the hooks are called, so that IsActive gives them the new state.
	fActive = active;
	saffron::SetWindowActive(this, active);
	WindowActivated(active);
	TellActivated(fTarget->TopView(), active);
}

void BWindow::_HandleMouse(BMessage* message)
{
	BPoint where;
	if (message->FindPoint("where", &where) != B_OK)
		return;
	int32 buttons = 0;
	message->FindInt32("buttons", &buttons);

	// Null where no view lies under the pointer.
	BView* under = fTarget->ViewAt(where);
	if (_HandleDragMouse(message, where, under))
		return;
	switch (message->what) {
	case B_MOUSE_DOWN:
		// The press is where the pointer is: over the view it goes to.
		fMouseView = under;
		// Makes the next move within this view report B_INSIDE_VIEW, not a second entry.
		fLastMouseView = under;
		// A click gives the keyboard focus to a view that takes part in keyboard navigation.
		if (under != nullptr && (under->Flags() & B_NAVIGABLE) != 0 && !under->IsFocus()) {
			// A disabled control does not take the focus; a navigable view that is no control
			// does.
			const BControl* control = dynamic_cast<BControl*>(under);
			if (control == nullptr || control->IsEnabled())
				under->MakeFocus(true);
		}
		if (under != nullptr)
			under->MouseDown(under->ConvertFromScreen(ConvertToScreen(where)));
		break;
	case B_MOUSE_UP: {
		// The release goes to the view that got the press, even if the pointer has left it.
		// Without such a view it goes to the one under the pointer.
		BView* view = fMouseView != nullptr ? fMouseView : under;
		fMouseView = nullptr;
		if (view != nullptr)
			view->MouseUp(view->ConvertFromScreen(ConvertToScreen(where)));
		break;
	}
	case B_MOUSE_MOVED: {
		saffron::PointerMoved();
		if (fMouseView != nullptr && buttons != 0) {
			// While a button is held the view that got the press follows the pointer, inside
			// its bounds or not, and hears when it leaves and comes back.
			BView* view = fMouseView;
			const BPoint local = view->ConvertFromScreen(ConvertToScreen(where));
			const bool inside = view->Bounds().Contains(local);
			const bool wasInside = fLastMouseView == view;
			// Pressing in a view and dragging out gives B_EXITED_VIEW once, then B_OUTSIDE_VIEW
			// for each further move, B_ENTERED_VIEW on coming back and B_INSIDE_VIEW after that.
			uint32 transit = inside ? B_ENTERED_VIEW : B_OUTSIDE_VIEW;
			if (wasInside)
				transit = inside ? B_INSIDE_VIEW : B_EXITED_VIEW;
			fLastMouseView = inside ? view : nullptr;
			view->MouseMoved(local, transit, nullptr);
			break;
		}
		// The view left behind hears of it before the new one is entered.
		if (under != fLastMouseView && fLastMouseView != nullptr) {
			BView* left = fLastMouseView;
			fLastMouseView = nullptr;
			left->MouseMoved(
				left->ConvertFromScreen(ConvertToScreen(where)), B_EXITED_VIEW, nullptr);
		}
		if (under != nullptr) {
			// Worked out before fLastMouseView is changed, as it depends on the previous view.
			const uint32 transit = under == fLastMouseView ? B_INSIDE_VIEW : B_ENTERED_VIEW;
			fLastMouseView = under;
			under->MouseMoved(under->ConvertFromScreen(ConvertToScreen(where)), transit, nullptr);
		}
		// Not reached while a pressed view follows the pointer, so the cursor stays as it was
		// during the press.
		_UpdateCursor();
		break;
	}
	}
}

// Forgets a view that leaves the window, so that no later event or command reaches it through a
// stale pointer. The tests are independent because one view can hold several of these roles, such
// as focus and default button.
void BWindow::_ViewDetached(BView* view)
{
	if (fFocus == view)
		_SetFocus(nullptr);
	if (fMouseView == view)
		fMouseView = nullptr;
	if (fLastMouseView == view)
		fLastMouseView = nullptr;
	if (fKeyMenuBar != nullptr && static_cast<BView*>(fKeyMenuBar) == view)
		fKeyMenuBar = nullptr;
	if (fDefaultButton != nullptr && static_cast<BView*>(fDefaultButton) == view)
		fDefaultButton = nullptr;
}

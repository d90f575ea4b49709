// Views: the hierarchy, geometry, drawing state, clipping and updates.
#include "View.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include <AppDefs.h>
#include <Layout.h>
#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include "DrawingTarget.h"
#include "PictureCodingPrivate.h"
#include "ViewPrivate.h"
#include "display/Display.h"
#include "render/ClipList.h"

namespace {

// How far one edge moves when the parent grows by `delta`: the edge rule in one nibble says
// which parent edge it follows; `farEdge` is the parent's right (or bottom) edge.
float EdgeShift(uint32 rule, uint32 farEdge, float delta)
{
	// When the parent grows by 10, an edge that follows the far side moves by 10, one that follows
	// the centre by 5, and one that follows the near side stays.
	if (rule == farEdge)
		return delta;
	if (rule == _VIEW_CENTER_)
		return delta / 2;
	return 0;
}

} // namespace

BRect saffron::FollowedFrame(BRect frame, uint32 mode, float dx, float dy)
{
	// The mode holds four bits per edge: top, left, bottom and right, from the highest to the
	// lowest. A frame from 10 to 50 whose left edge follows the left and whose right edge follows
	// the right becomes 10 to 70 when dx is 20; if both follow the right, it moves to 30 to 70.
	frame.top += EdgeShift((mode >> 12) & 0xf, _VIEW_BOTTOM_, dy);
	frame.left += EdgeShift((mode >> 8) & 0xf, _VIEW_RIGHT_, dx);
	frame.bottom += EdgeShift((mode >> 4) & 0xf, _VIEW_BOTTOM_, dy);
	frame.right += EdgeShift(mode & 0xf, _VIEW_RIGHT_, dx);
	return frame;
}

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags) :
	BHandler(name),
	fFrame(frame),
	fResizingMode(resizingMode),
	fFlags(flags),
	fParent(nullptr),
	fTarget(nullptr),
	fHidden(false),
	fState(std::make_unique<State>()),
	fClip(std::make_unique<Clip>()),
	fLayoutData(std::make_unique<LayoutData>())
{
	// The constructor does not go through _SetFrame, so the size GetPreferredSize reports is set
	// here.
	fLayoutData->ownSize = BSize(frame.Width(), frame.Height());
}

BView::~BView()
{
	assert(fParent == nullptr && "BView deleted while it is still a child: RemoveSelf() first");
	// Where asserts are compiled out, the view still takes itself out of its parent, which would
	// otherwise keep a dangling pointer.
	if (fParent != nullptr)
		RemoveSelf();
	delete fLayoutData->layout;
	_LeaveLayouts();
	// A scroll bar that scrolls this view scrolls nothing from now on.
	for (BScrollBar* bar : {fHorizontalScrollBar, fVerticalScrollBar}) {
		// The cast picks the overload of SetTarget that takes a view; a bare nullptr would fit the
		// one that takes a name as well.
		if (bar != nullptr)
			bar->SetTarget(static_cast<BView*>(nullptr));
	}
	while (!fChildren.empty()) {
		BView* child = fChildren.back();
		// The child is unlinked on both sides before it is deleted. Otherwise its own destructor
		// would hit the assert above and call RemoveChild on the list being emptied here.
		fChildren.pop_back();
		child->fParent = nullptr;
		delete child;
	}
}

void BView::AttachedToWindow() {}

void BView::AllAttached() {}

void BView::DetachedFromWindow() {}

void BView::AllDetached() {}

void BView::Draw(BRect updateRect) {}

void BView::DrawAfterChildren(BRect updateRect) {}

void BView::MouseDown(BPoint where) {}

void BView::MouseUp(BPoint where) {}

void BView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) {}

void BView::KeyDown(const char* bytes, int32 numBytes) {}

void BView::KeyUp(const char* bytes, int32 numBytes) {}

void BView::FrameMoved(BPoint newPosition) {}

void BView::FrameResized(float newWidth, float newHeight) {}

void BView::MakeFocus(bool focus)
{
	BWindow* window = Window();
	if (window == nullptr)
		return;
	if (focus) {
		BView* current = window->CurrentFocus();
		if (current == this)
			return;
		// The old focus gives up through its own MakeFocus, so an override of it hears of the loss
		// before this view takes over.
		if (current != nullptr)
			current->MakeFocus(false);
		window->_SetFocus(this);
	} else if (window->CurrentFocus() == this) {
		// Only the view that has the focus can clear it; MakeFocus(false) on any other view
		// changes nothing.
		window->_SetFocus(nullptr);
	}
}

// Reports the size last given to the view by the constructor or _SetFrame, not one measured from
// its contents. Either pointer may be NULL.
void BView::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = fLayoutData->ownSize.width;
	if (height != nullptr)
		*height = fLayoutData->ownSize.height;
}

void BView::ResizeToPreferred()
{
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

void BView::MessageReceived(BMessage* message)
{
	// Scripting messages are tried first, and one that _HandleScripting takes goes no further.
	// What is neither that nor a wheel change goes to BHandler.
	if (message == nullptr || _HandleScripting(message))
		return;
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		_WheelChanged(message);
		return;
	}
	BHandler::MessageReceived(message);
}

// #pragma mark - hierarchy

void BView::AddChild(BView* child, BView* before)
{
	// _AddChild can refuse the child without saying so, hence the check of its parent below. A
	// child that already has layout items is not added to the layout a second time.
	_AddChild(child, before);
	// A view with a layout places its children with it.
	if (fLayoutData->layout != nullptr && child != nullptr && child->fParent == this &&
		child->fLayoutData->items.empty())
		fLayoutData->layout->AddView(child);
}

void BView::_AddChild(BView* child, BView* before)
{
	if (child == nullptr || child == this)
		return;
	assert(child->fParent == nullptr && child->fTarget == nullptr &&
		"BView::AddChild of a view that already has a parent");
	// The same check as the assert, for builds without asserts: the child stays where it is.
	if (child->fParent != nullptr || child->fTarget != nullptr)
		return;
	assert((fTarget == nullptr || fTarget->IsLockedByCaller()) &&
		"BView::AddChild needs the lock of the view's window or bitmap");

	// Out of memory, the child is not added: it stays the caller's, as it came, and the call
	// returns without an exception (the call has no result to say so).
	try {
		// When `before` is NULL or not a child of this view, find returns the end and the child is
		// appended.
		auto position = std::find(fChildren.begin(), fChildren.end(), before);
		fChildren.insert(position, child);
	} catch (const std::bad_alloc&) {
		return;
	}
	// The parent must be set before _Attach, which makes it the child's next handler. Without a
	// target that is all: the child is attached later, along with this view.
	child->fParent = this;
	if (fTarget == nullptr)
		return;
	try {
		// The whole subtree is attached before the first hook runs, so a hook finds the target set
		// in the views below it too.
		child->_Attach(fTarget);
		child->_CallAttached();
		// Attaching paints nothing at once: a window redraws the area at its next update, a
		// bitmap keeps its pixels as they are.
		child->Invalidate();
	} catch (const std::bad_alloc&) {
		// _Attach may have stopped halfway. _Detach passes over views whose target was not set
		// yet, so it can undo a partly attached subtree; after that the child is unlinked as if it
		// had not been added.
		child->_Detach();
		fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
		child->fParent = nullptr;
		_GeometryChanged();
	}
}

bool BView::RemoveChild(BView* child)
{
	if (child == nullptr || child->fParent != this)
		return false;
	assert((fTarget == nullptr || fTarget->IsLockedByCaller()) &&
		"BView::RemoveChild needs the lock of the view's window or bitmap");
	// Copied before the hooks run, since they may move the view.
	const BRect frame = child->fFrame;
	if (fTarget != nullptr) {
		// The hooks run while the child still has its window and parent; _Detach takes the target
		// away only afterwards.
		child->_CallDetached();
		child->_Detach();
	}
	fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
	child->fParent = nullptr;
	_GeometryChanged();
	// The child is out of the list by now, so this has the parent redraw the place it left. A
	// hidden child showed nothing there.
	if (!child->fHidden)
		Invalidate(frame);
	child->_LeaveLayouts();
	return true;
}

bool BView::RemoveSelf()
{
	// A target's top view has no parent either, so it cannot be removed this way.
	if (fParent == nullptr)
		return false;
	return fParent->RemoveChild(this);
}

int32 BView::CountChildren() const
{
	return static_cast<int32>(fChildren.size());
}

BView* BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return nullptr;
	return fChildren[index];
}

BView* BView::NextSibling() const
{
	if (fParent == nullptr)
		return nullptr;
	const auto& siblings = fParent->fChildren;
	auto position = std::find(siblings.begin(), siblings.end(), this);
	if (position == siblings.end() || position + 1 == siblings.end())
		return nullptr;
	return *(position + 1);
}

BView* BView::PreviousSibling() const
{
	if (fParent == nullptr)
		return nullptr;
	const auto& siblings = fParent->fChildren;
	auto position = std::find(siblings.begin(), siblings.end(), this);
	if (position == siblings.end() || position == siblings.begin())
		return nullptr;
	return *(position - 1);
}

BView* BView::FindView(const char* name) const
{
	if (name == nullptr)
		return nullptr;
	// The search goes depth first: a child, then everything below it, then the next child. The
	// view itself is not compared, and with equal names the first one met wins.
	for (BView* child : fChildren) {
		if (child->Name() != nullptr && strcmp(child->Name(), name) == 0)
			return child;
		if (BView* found = child->FindView(name))
			return found;
	}
	return nullptr;
}

BView* BView::Parent() const
{
	// The target's top view is kept from callers: a view directly below it reports no parent.
	if (fParent == nullptr || fParent->_IsTopView())
		return nullptr;
	return fParent;
}

BWindow* BView::Window() const
{
	return fTarget != nullptr ? fTarget->Window() : nullptr;
}

bool BView::IsFocus() const
{
	BWindow* window = Window();
	return window != nullptr && window->CurrentFocus() == this;
}

// #pragma mark - geometry

BRect BView::Frame() const
{
	return fFrame;
}

BRect BView::Bounds() const
{
	// The frame's size with its corner at fOrigin, the view's own coordinates; the frame itself is
	// in the parent's.
	return fFrame.OffsetToCopy(fOrigin);
}

void BView::MoveBy(float dx, float dy)
{
	_SetFrame(fFrame.OffsetByCopy(dx, dy));
}

void BView::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}

void BView::MoveTo(float x, float y)
{
	_SetFrame(fFrame.OffsetToCopy(x, y));
}

void BView::ResizeBy(float dx, float dy)
{
	// The left top corner stays. Every call that moves or resizes ends in _SetFrame, which does
	// the redrawing and calls the hooks.
	_SetFrame(BRect(fFrame.left, fFrame.top, fFrame.right + dx, fFrame.bottom + dy));
}

void BView::ResizeTo(float width, float height)
{
	_SetFrame(BRect(fFrame.left, fFrame.top, fFrame.left + width, fFrame.top + height));
}

void BView::Hide()
{
	// Calls nest: after two calls of Hide, one Show leaves the view hidden. Only the first Hide
	// does the work below.
	if (fHideLevel++ > 0)
		return;
	// Keys must not go on to a view nobody sees.
	if (BWindow* window = Window()) {
		// The focus may be a view somewhere below this one, so the search climbs from the focus
		// through its parents.
		for (BView* view = window->CurrentFocus(); view != nullptr; view = view->fParent) {
			if (view == this) {
				BView* focus = window->CurrentFocus();
				focus->MakeFocus(false);
				// Even when an override of MakeFocus keeps it.
				if (window->CurrentFocus() == focus)
					window->_SetFocus(nullptr);
				break;
			}
		}
	}
	fHidden = true;
	_GeometryChanged();
	_InvalidateFrameInParent(fFrame);
	// A hidden view takes no room in a layout.
	InvalidateLayout();
}

void BView::Show()
{
	// Without a Hide before it, Show does nothing. Zero is tested first, so the level is not
	// lowered below it.
	if (fHideLevel == 0 || --fHideLevel > 0)
		return;
	fHidden = false;
	_GeometryChanged();
	_InvalidateFrameInParent(fFrame);
	InvalidateLayout();
}

bool BView::IsHidden() const
{
	// A view inside a hidden one counts as hidden, even if Hide was not called on it.
	for (const BView* view = this; view != nullptr; view = view->fParent) {
		if (view->fHidden)
			return true;
	}
	return false;
}

void BView::ConvertToParent(BPoint* point) const
{
	*point = ConvertToParent(*point);
}

BPoint BView::ConvertToParent(BPoint point) const
{
	return point + _ParentOffset();
}

void BView::ConvertFromParent(BPoint* point) const
{
	*point = ConvertFromParent(*point);
}

BPoint BView::ConvertFromParent(BPoint point) const
{
	return point - _ParentOffset();
}

void BView::ConvertToParent(BRect* rect) const
{
	*rect = ConvertToParent(*rect);
}

BRect BView::ConvertToParent(BRect rect) const
{
	return rect.OffsetByCopy(_ParentOffset());
}

void BView::ConvertFromParent(BRect* rect) const
{
	*rect = ConvertFromParent(*rect);
}

BRect BView::ConvertFromParent(BRect rect) const
{
	return rect.OffsetByCopy(-_ParentOffset());
}

void BView::ConvertToScreen(BPoint* point) const
{
	*point = ConvertToScreen(*point);
}

BPoint BView::ConvertToScreen(BPoint point) const
{
	// First into the target's coordinates, then through the window to the screen. Without a
	// window, as in a bitmap, the result stays in the target's coordinates. ConvertFromScreen
	// takes the same two steps backwards.
	point += _TargetOffset();
	if (BWindow* window = Window())
		point = window->ConvertToScreen(point);
	return point;
}

void BView::ConvertFromScreen(BPoint* point) const
{
	*point = ConvertFromScreen(*point);
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
	if (BWindow* window = Window())
		point = window->ConvertFromScreen(point);
	return point - _TargetOffset();
}

void BView::ConvertToScreen(BRect* rect) const
{
	*rect = ConvertToScreen(*rect);
}

BRect BView::ConvertToScreen(BRect rect) const
{
	// Converting moves a rectangle without changing its size, so it is enough to know where the
	// point (0, 0) lands.
	const BPoint offset = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(offset);
}

void BView::ConvertFromScreen(BRect* rect) const
{
	*rect = ConvertFromScreen(*rect);
}

BRect BView::ConvertFromScreen(BRect rect) const
{
	const BPoint offset = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(-offset);
}

void BView::GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue)
{
	// The display is asked directly: pointer messages still queued are not consulted.
	BPoint where;
	uint32 held = 0;
	saffron::display::Display::Default().GetPointer(&where, &held);
	// The display gives a screen position; the caller gets it in this view's coordinates. Either
	// pointer may be NULL.
	if (location != nullptr)
		*location = ConvertFromScreen(where);
	if (buttons != nullptr)
		*buttons = held;
}

// #pragma mark - drawing state

void BView::SetHighColor(rgb_color color)
{
	// The drawing setters hand their call to the recording and then change the view's own state,
	// so the getters agree with the last call during a recording too.
	saffron::Record(_Recording(), saffron::PictureOp::kSetHighColor, color);
	fState->draw.highColor = color;
}

void BView::SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetHighColor(make_color(red, green, blue, alpha));
}

rgb_color BView::HighColor() const
{
	return fState->draw.highColor;
}

void BView::SetLowColor(rgb_color color)
{
	saffron::Record(_Recording(), saffron::PictureOp::kSetLowColor, color);
	fState->draw.lowColor = color;
}

void BView::SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetLowColor(make_color(red, green, blue, alpha));
}

rgb_color BView::LowColor() const
{
	return fState->draw.lowColor;
}

void BView::SetViewColor(rgb_color color)
{
	// This does not invalidate anything: a caller who wants the view painted again with the new
	// colour calls Invalidate().
	fState->viewColor = color;
}

void BView::SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetViewColor(make_color(red, green, blue, alpha));
}

rgb_color BView::ViewColor() const
{
	return fState->viewColor;
}

void BView::SetDrawingMode(drawing_mode mode)
{
	saffron::Record(_Recording(), saffron::PictureOp::kSetDrawingMode, mode);
	fState->draw.mode = mode;
}

drawing_mode BView::DrawingMode() const
{
	return fState->draw.mode;
}

void BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc)
{
	saffron::Record(_Recording(), saffron::PictureOp::kSetBlendingMode, srcAlpha, alphaFunc);
	fState->draw.sourceAlpha = srcAlpha;
	fState->draw.alphaFunction = alphaFunc;
}

void BView::GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const
{
	if (srcAlpha != nullptr)
		*srcAlpha = fState->draw.sourceAlpha;
	if (alphaFunc != nullptr)
		*alphaFunc = fState->draw.alphaFunction;
}

void BView::SetPenSize(float size)
{
	saffron::Record(_Recording(), saffron::PictureOp::kSetPenSize, size);
	// A negative size counts as 0.
	fState->penSize = std::max(size, 0.0f);
}

float BView::PenSize() const
{
	return fState->penSize;
}

void BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == nullptr)
		return;
	saffron::Record(_Recording(), saffron::PictureOp::kSetFont, *font, mask);
	saffron::ApplyFont(&fState->font, *font, mask);
}

void saffron::ApplyFont(BFont* target, const BFont& font, uint32 mask)
{
	// With every bit set the font is assigned whole; otherwise only what the mask names is taken
	// over and the rest of the target stays.
	if ((mask & B_FONT_ALL) == B_FONT_ALL) {
		*target = font;
		return;
	}
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		font.GetFamilyAndStyle(&family, &style);
		target->SetFamilyAndStyle(family, style);
	}
	if ((mask & B_FONT_SIZE) != 0)
		target->SetSize(font.Size());
	if ((mask & B_FONT_SHEAR) != 0)
		target->SetShear(font.Shear());
	if ((mask & B_FONT_ROTATION) != 0)
		target->SetRotation(font.Rotation());
	if ((mask & B_FONT_SPACING) != 0)
		target->SetSpacing(font.Spacing());
	if ((mask & B_FONT_FACE) != 0)
		target->SetFace(font.Face());
	if ((mask & B_FONT_FLAGS) != 0)
		target->SetFlags(font.Flags());
}

void BView::GetFont(BFont* font) const
{
	if (font != nullptr)
		*font = fState->font;
}

void BView::SetFontSize(float size)
{
	saffron::Record(_Recording(), saffron::PictureOp::kSetFontSize, size);
	fState->font.SetSize(size);
}

void BView::GetFontHeight(font_height* height) const
{
	fState->font.GetHeight(height);
}

float BView::StringWidth(const char* text) const
{
	return fState->font.StringWidth(text);
}

float BView::StringWidth(const char* text, int32 length) const
{
	return fState->font.StringWidth(text, length);
}

void BView::TruncateString(BString* inOut, uint32 mode, float width) const
{
	fState->font.TruncateString(inOut, mode, width);
}

void BView::MovePenTo(BPoint point)
{
	saffron::Record(_Recording(), saffron::PictureOp::kMovePenTo, point);
	fState->pen = point;
}

void BView::MovePenTo(float x, float y)
{
	MovePenTo(BPoint(x, y));
}

void BView::MovePenBy(float x, float y)
{
	// Goes through MovePenTo, so a recording holds the resulting position and not the distance.
	MovePenTo(fState->pen + BPoint(x, y));
}

BPoint BView::PenLocation() const
{
	return fState->pen;
}

// #pragma mark - view bitmap

void BView::SetViewBitmap(
	const BBitmap* bitmap, BRect srcRect, BRect dstRect, uint32 followFlags, uint32 options)
{
	// A missing or invalid bitmap takes away the one set before.
	if (bitmap == nullptr || !bitmap->IsValid()) {
		ClearViewBitmap();
		return;
	}
	auto copy = std::make_unique<ViewBitmap>();
	// The view holds a bitmap of its own, so the caller's may change or go away afterwards. If the
	// copy turns out invalid, the earlier view bitmap stays in place.
	copy->bitmap = std::make_unique<BBitmap>(bitmap);
	if (!copy->bitmap->IsValid())
		return;
	copy->source = srcRect;
	copy->destination = dstRect;
	copy->followFlags = followFlags;
	copy->options = options;
	copy->viewBounds = Bounds();
	fViewBitmap = std::move(copy);
	Invalidate();
}

void BView::SetViewBitmap(const BBitmap* bitmap, uint32 followFlags, uint32 options)
{
	if (bitmap == nullptr) {
		ClearViewBitmap();
		return;
	}
	const BRect bounds = bitmap->Bounds();
	// The bitmap is shown at its own size, with its corner at (0, 0) of the view.
	SetViewBitmap(bitmap, bounds, bounds.OffsetToCopy(0, 0), followFlags, options);
}

void BView::ClearViewBitmap()
{
	if (fViewBitmap == nullptr)
		return;
	fViewBitmap.reset();
	Invalidate();
}

// #pragma mark - updates

void BView::Invalidate(BRect rect)
{
	// Views leaving with their target redraw nothing; deleting them must not allocate.
	if (fTarget == nullptr || fTarget->IsDeletingViews())
		return;
	// Cut to the view before it is moved into the target's coordinates: with bounds from 0 to 99,
	// a rectangle from 90 to 120 marks only 90 to 99. One wholly outside marks nothing.
	const BRect visible = rect & Bounds();
	if (!visible.IsValid())
		return;
	fTarget->Invalidate(BRegion(visible.OffsetByCopy(_TargetOffset())));
}

void BView::Invalidate(const BRegion* region)
{
	if (fTarget == nullptr || fTarget->IsDeletingViews() || region == nullptr)
		return;
	// A copy is cut and moved, so the caller's region stays as it was. The offset is rounded
	// because the region is moved by whole pixels.
	BRegion area(*region);
	saffron::ClipOf(area).IntersectWith(saffron::render::IntRect::FromRect(Bounds()));
	const BPoint offset = _TargetOffset();
	area.OffsetBy(saffron::render::RoundToPixel(offset.x), saffron::render::RoundToPixel(offset.y));
	fTarget->Invalidate(area);
}

void BView::Invalidate()
{
	Invalidate(Bounds());
}

void BView::Sync() const
{
	if (fTarget != nullptr)
		fTarget->Flush();
}

void BView::Flush() const
{
	if (fTarget != nullptr)
		fTarget->Flush();
}

// #pragma mark - private

bool BView::_IsTopView() const
{
	// Having no parent is not enough, since that is also true of a view not added anywhere; the
	// target must name this view as its top.
	return fParent == nullptr && fTarget != nullptr && fTarget->TopView() == this;
}

bool BView::_IsShownInTarget() const
{
	if (fTarget == nullptr)
		return false;
	// No view on the way up may be hidden, and the way must end at the target's top view.
	for (const BView* view = this; view != nullptr; view = view->fParent) {
		if (view->fHidden)
			return false;
		if (view->fParent == nullptr && !view->_IsTopView())
			return false;
	}
	return true;
}

void BView::_Attach(saffron::DrawingTarget* target)
{
	// Goes from the parent down. SetNextHandler needs both handlers to belong to the same window,
	// so this view is added first, and its parent was added before it. A target without a window
	// gets no handlers.
	fTarget = target;
	// What was kept for another target, or none, counts for nothing here.
	*fClip = Clip();
	target->GeometryChanged();
	if (BWindow* window = target->Window()) {
		window->AddHandler(this);
		if (fParent != nullptr)
			SetNextHandler(fParent);
	}
	for (BView* child : fChildren)
		child->_Attach(target);
}

void BView::_Detach()
{
	if (fTarget == nullptr)
		return;
	// The children go first, the reverse of _Attach. The target pointer is cleared last because
	// the calls before it still need it.
	for (BView* child : fChildren)
		child->_Detach();
	fTarget->WillDetach(this);
	if (BWindow* window = fTarget->Window())
		window->RemoveHandler(this);
	fTarget->GeometryChanged();
	fTarget = nullptr;
}

void BView::_CallAttached()
{
	AttachedToWindow();
	// The hooks may add or remove children, so the size is read again each time round and no
	// iterator is held. AttachedToWindow runs from the parent down, AllAttached from the deepest
	// children up.
	for (size_t i = 0; i < fChildren.size(); i++)
		fChildren[i]->_CallAttached();
	AllAttached();
}

void BView::_CallDetached()
{
	DetachedFromWindow();
	for (size_t i = 0; i < fChildren.size(); i++)
		fChildren[i]->_CallDetached();
	AllDetached();
}

void BView::_SetFrame(BRect frame)
{
	assert((fTarget == nullptr || fTarget->IsLockedByCaller()) &&
		"BView geometry changes need the lock of the view's window or bitmap");
	const BRect old = fFrame;
	// Noted ahead of the early return, so the size asked for is kept even when the frame does not
	// change.
	fLayoutData->ownSize = BSize(frame.Width(), frame.Height());
	if (frame == old)
		return;
	// Both the old place and, further down, the new one are invalidated: the parent must repaint
	// what the view uncovers as well as what it now covers.
	if (!fHidden)
		_InvalidateFrameInParent(old);
	fFrame = frame;
	_GeometryChanged();
	const float dx = frame.Width() - old.Width();
	const float dy = frame.Height() - old.Height();
	if (dx != 0 || dy != 0) {
		// A layout places the children anew instead of their resizing modes.
		if (fLayoutData->layout != nullptr) {
			// The layout about to run is the one that was due, so it need not run again later.
			fLayoutData->needsLayout = false;
			DoLayout();
		} else {
			_LayOutChildren(dx, dy);
		}
	}
	if (!fHidden)
		_InvalidateFrameInParent(frame);
	if (fTarget == nullptr)
		return;
	// The hooks come last, when the frame and the children are in place, and only for an attached
	// view. A plain move calls FrameMoved alone, and a plain resize FrameResized alone.
	if (frame.LeftTop() != old.LeftTop())
		FrameMoved(frame.LeftTop());
	if (dx != 0 || dy != 0)
		FrameResized(frame.Width(), frame.Height());
}

void BView::_LayOutChildren(float dx, float dy)
{
	for (size_t i = 0; i < fChildren.size(); i++) {
		BView* child = fChildren[i];
		// Each child goes through its own _SetFrame, so a change of its size passes on to its
		// children. One that only moves leaves them as they are, since their frames are relative
		// to it.
		child->_SetFrame(saffron::FollowedFrame(child->fFrame, child->fResizingMode, dx, dy));
	}
}

void BView::_InvalidateFrameInParent(BRect frame)
{
	if (fTarget == nullptr || fTarget->IsDeletingViews())
		return;
	if (fParent == nullptr) {
		// A view without a parent has its frame in the target's coordinates already, so it needs
		// no offset.
		fTarget->Invalidate(BRegion(frame));
		return;
	}
	fParent->Invalidate(frame);
}

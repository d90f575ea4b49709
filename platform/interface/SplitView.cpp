// BSplitView: the split layout's view, its splitters drawn and dragged with the mouse.
#include "SplitView.h"

#include <algorithm>
#include <cmath>

#include <InterfaceDefs.h>

// Passes the calls on items, spacing and weights to the BSplitLayout created in the constructor,
// and adds painting, mouse tracking and the pointer shape. A press asks the layout to start a
// drag, each move feeds it a position and the release ends it, while the view invalidates the
// splitter frames that changed. Those frames and the dragged index live in the layout; the view
// itself holds the resize cursor and whether it is shown. SetLayout admits nothing but a split
// layout, which the unchecked cast in _Layout depends on.
BSplitView::BSplitView(orientation orientation, float spacing) :
	BView(nullptr, B_WILL_DRAW | B_FRAME_EVENTS, new BSplitLayout(orientation, spacing)),
	fResizeCursor(orientation == B_HORIZONTAL ? B_CURSOR_ID_RESIZE_EAST_WEST
											  : B_CURSOR_ID_RESIZE_NORTH_SOUTH),
	fResizeCursorShown(false)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

BSplitView::~BSplitView() = default;

void BSplitView::SetInsets(float left, float top, float right, float bottom)
{
	_Layout()->SetInsets(left, top, right, bottom);
}

void BSplitView::SetInsets(float horizontal, float vertical)
{
	_Layout()->SetInsets(horizontal, vertical);
}

void BSplitView::SetInsets(float insets)
{
	_Layout()->SetInsets(insets);
}

void BSplitView::GetInsets(float* left, float* top, float* right, float* bottom) const
{
	_Layout()->GetInsets(left, top, right, bottom);
}

float BSplitView::Spacing() const
{
	return _Layout()->Spacing();
}

void BSplitView::SetSpacing(float spacing)
{
	_Layout()->SetSpacing(spacing);
}

orientation BSplitView::Orientation() const
{
	return _Layout()->Orientation();
}

void BSplitView::SetOrientation(orientation orientation)
{
	_Layout()->SetOrientation(orientation);
	// The cursor shape was picked for the former orientation, so it is built anew.
	fResizeCursor = BCursor(orientation == B_HORIZONTAL ? B_CURSOR_ID_RESIZE_EAST_WEST
														: B_CURSOR_ID_RESIZE_NORTH_SOUTH);
	// _ShowResizeCursor returns early while the shown state stays the same, so a cursor already on
	// display has to be set again here.
	if (fResizeCursorShown)
		SetViewCursor(&fResizeCursor);
	Invalidate();
}

float BSplitView::SplitterSize() const
{
	return _Layout()->SplitterSize();
}

void BSplitView::SetSplitterSize(float size)
{
	_Layout()->SetSplitterSize(size);
	Invalidate();
}

int32 BSplitView::CountItems() const
{
	return _Layout()->CountItems();
}

float BSplitView::ItemWeight(int32 index) const
{
	return _Layout()->ItemWeight(index);
}

float BSplitView::ItemWeight(BLayoutItem* item) const
{
	return _Layout()->ItemWeight(item);
}

void BSplitView::SetItemWeight(int32 index, float weight, bool invalidateLayout)
{
	_Layout()->SetItemWeight(index, weight, invalidateLayout);
}

void BSplitView::SetItemWeight(BLayoutItem* item, float weight)
{
	_Layout()->SetItemWeight(item, weight);
}

bool BSplitView::IsCollapsible(int32 index) const
{
	return _Layout()->IsCollapsible(index);
}

void BSplitView::SetCollapsible(bool collapsible)
{
	_Layout()->SetCollapsible(collapsible);
}

void BSplitView::SetCollapsible(int32 index, bool collapsible)
{
	_Layout()->SetCollapsible(index, collapsible);
}

void BSplitView::SetCollapsible(int32 first, int32 last, bool collapsible)
{
	_Layout()->SetCollapsible(first, last, collapsible);
}

bool BSplitView::IsItemCollapsed(int32 index) const
{
	return _Layout()->IsItemCollapsed(index);
}

void BSplitView::SetItemCollapsed(int32 index, bool collapsed)
{
	_Layout()->SetItemCollapsed(index, collapsed);
}

void BSplitView::AddChild(BView* child, BView* sibling)
{
	BSplitLayout* layout = _Layout();
	// Without a sibling the index is -1, which the layout takes as the end.
	const int32 index = sibling != nullptr ? layout->IndexOfView(sibling) : -1;
	layout->AddView(index, child);
}

bool BSplitView::AddChild(BView* child, float weight)
{
	return _Layout()->AddView(child, weight) != nullptr;
}

bool BSplitView::AddChild(int32 index, BView* child, float weight)
{
	return _Layout()->AddView(index, child, weight) != nullptr;
}

bool BSplitView::AddChild(BLayoutItem* child)
{
	return _Layout()->AddItem(child);
}

bool BSplitView::AddChild(BLayoutItem* child, float weight)
{
	return _Layout()->AddItem(child, weight);
}

bool BSplitView::AddChild(int32 index, BLayoutItem* child, float weight)
{
	return _Layout()->AddItem(index, child, weight);
}

void BSplitView::Draw(BRect updateRect)
{
	BSplitLayout* layout = _Layout();
	const orientation direction = layout->Orientation();
	for (int32 i = 0; i < layout->_CountSplitters(); i++) {
		const BRect frame = layout->_SplitterFrame(i);
		// The four-argument call is the virtual one, so a subclass's drawing is used. With no drag
		// the dragged index is -1, which matches no splitter, and none is drawn pressed.
		if (frame.Intersects(updateRect))
			DrawSplitter(frame, updateRect, direction, i == layout->_DraggedSplitter());
	}
}

void BSplitView::MouseDown(BPoint where)
{
	BSplitLayout* layout = _Layout();
	if (!layout->_StartDragging(where))
		return;
	// Without the mask, moves and the release outside the view would not arrive and the drag could
	// stay open.
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
	_ShowResizeCursor(true);
	// The dragged index is set by _StartDragging, so this comes after it; the bar is repainted in
	// its darker pressed colour.
	Invalidate(layout->_SplitterFrame(layout->_DraggedSplitter()));
}

void BSplitView::MouseUp(BPoint where)
{
	BSplitLayout* layout = _Layout();
	const int32 dragged = layout->_DraggedSplitter();
	if (dragged < 0)
		return;
	// Invalidate only asks for a later redraw, by which time the drag has ended and the bar is
	// painted unpressed.
	Invalidate(layout->_SplitterFrame(dragged));
	layout->_StopDragging();
	// The splitter may have stopped at an item's limit while the pointer went on, so the shape is
	// decided afresh from where the button came up.
	_ShowResizeCursor(layout->_SplitterAt(where) >= 0);
}

void BSplitView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	BSplitLayout* layout = _Layout();
	if (layout->_DraggedSplitter() >= 0) {
		// This must be a copy: _InvalidateSplitters compares it with the layout's own vector, and
		// a reference to that vector would show no difference.
		const std::vector<BRect> before = layout->fSplitters;
		if (layout->_DragTo(where))
			_InvalidateSplitters(before);
		// The hover test is skipped during a drag, so the resize shape stays even when the pointer
		// leaves the bar.
		return;
	}
	_ShowResizeCursor(transit != B_EXITED_VIEW && layout->_SplitterAt(where) >= 0);
}

void BSplitView::SetLayout(BLayout* layout)
{
	// A null layout fails the cast too and is refused; deleting null does nothing.
	if (dynamic_cast<BSplitLayout*>(layout) == nullptr) {
		delete layout;
		return;
	}
	BView::SetLayout(layout);
}

// Works on whatever view it is given, so it puts that view's high colour and drawing mode back at
// the end.
void BSplitView::DrawSplitter(
	BView* view, BRect frame, const BRect& updateRect, orientation orientation, bool pressed)
{
	if (!frame.IsValid())
		return;
	const rgb_color base = ui_color(B_PANEL_BACKGROUND_COLOR);
	const rgb_color face = pressed ? tint_color(base, B_DARKEN_1_TINT) : base;
	const rgb_color light = tint_color(base, B_LIGHTEN_2_TINT);
	const rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	const rgb_color grip = tint_color(base, B_DARKEN_3_TINT);
	const rgb_color high = view->HighColor();
	const drawing_mode mode = view->DrawingMode();
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(face);
	view->FillRect(frame);
	// The bar's edges along it: light first, shadow last.
	view->SetHighColor(light);
	// In a horizontal split the items stand side by side, so the bar is upright and its long edges
	// are left and right.
	if (orientation == B_HORIZONTAL)
		view->StrokeLine(frame.LeftTop(), frame.LeftBottom());
	else
		view->StrokeLine(frame.LeftTop(), frame.RightTop());
	view->SetHighColor(shadow);
	if (orientation == B_HORIZONTAL)
		view->StrokeLine(frame.RightTop(), frame.RightBottom());
	else
		view->StrokeLine(frame.LeftBottom(), frame.RightBottom());
	// Three short ridges across the middle of the bar.
	const BPoint centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
	// The offsets are -3, 0 and 3: in an upright bar from 0 to 100 the ridges lie at 47, 50 and
	// 53.
	for (int32 k = -1; k <= 1; k++) {
		const float offset = 3.0f * k;
		view->SetHighColor(grip);
		if (orientation == B_HORIZONTAL) {
			const float y = std::floor(centre.y) + offset;
			view->StrokeLine(BPoint(frame.left + 1, y), BPoint(frame.right - 1, y));
		} else {
			const float x = std::floor(centre.x) + offset;
			view->StrokeLine(BPoint(x, frame.top + 1), BPoint(x, frame.bottom - 1));
		}
	}
	view->SetHighColor(high);
	view->SetDrawingMode(mode);
}

// A resize or a changed item moves splitters without the mouse, so the frames are copied before
// the base class lays out and compared afterwards.
void BSplitView::DoLayout()
{
	const std::vector<BRect> before = _Layout()->fSplitters;
	BView::DoLayout();
	_InvalidateSplitters(before);
}

void BSplitView::DrawSplitter(
	BRect frame, const BRect& updateRect, orientation orientation, bool pressed)
{
	DrawSplitter(this, frame, updateRect, orientation, pressed);
}

// The cast is unchecked; it holds because the constructor and SetLayout install nothing but a
// BSplitLayout.
BSplitLayout* BSplitView::_Layout() const
{
	return static_cast<BSplitLayout*>(GetLayout());
}

void BSplitView::_InvalidateSplitters(const std::vector<BRect>& before)
{
	const std::vector<BRect>& after = _Layout()->fSplitters;
	// Adding or removing items changes the number of splitters. Going from two to three, the third
	// has an invalid rectangle as its old frame, so just its new one is redrawn.
	const size_t count = std::max(before.size(), after.size());
	for (size_t i = 0; i < count; i++) {
		const BRect was = i < before.size() ? before[i] : BRect();
		const BRect now = i < after.size() ? after[i] : BRect();
		if (was == now)
			continue;
		if (was.IsValid())
			Invalidate(was);
		if (now.IsValid())
			Invalidate(now);
	}
}

void BSplitView::_ShowResizeCursor(bool show)
{
	if (show == fResizeCursorShown)
		return;
	fResizeCursorShown = show;
	SetViewCursor(show ? &fResizeCursor : nullptr);
}

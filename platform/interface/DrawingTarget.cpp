// The common part of windows and bitmaps as drawing targets: the top view and the update walk.
#include "DrawingTarget.h"

#include <View.h>

#include "ViewPrivate.h"

namespace saffron {

namespace {

// Deletes the views below `view`, each child before its parent, the last child first.
void DeleteChildren(BView* view)
{
	while (view->CountChildren() > 0) {
		BView* child = view->ChildAt(view->CountChildren() - 1);
		DeleteChildren(child);
		view->RemoveChild(child);
		delete child;
	}
}

} // namespace

DrawingTarget::DrawingTarget(BRect bounds) :
	fBounds(bounds),
	fTopView(std::make_unique<BView>(bounds, "top view", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)),
	fUpdating(false),
	fDeletingViews(false)
{
	fTopView->fTarget = this;
}

DrawingTarget::~DrawingTarget()
{
	// DeleteViews() has run by now; the top view goes with the target.
	if (fTopView != nullptr)
		fTopView->fTarget = nullptr;
}

void DrawingTarget::SetBounds(BRect bounds)
{
	fBounds = bounds;
	fTopView->_SetFrame(bounds);
}

void DrawingTarget::SetTopViewOrigin(BPoint origin)
{
	fTopView->fOrigin = origin;
}

void DrawingTarget::DeleteViews()
{
	if (fTopView == nullptr)
		return;
	fDeletingViews = true;
	DeleteChildren(fTopView.get());
	fDeletingViews = false;
}

BView* DrawingTarget::ViewAt(BPoint where) const
{
	BView* view = fTopView.get();
	BPoint local = where;
	for (;;) {
		BView* hit = nullptr;
		for (int32 i = view->CountChildren() - 1; i >= 0 && hit == nullptr; i--) {
			BView* child = view->ChildAt(i);
			if (!child->fHidden && child->Frame().Contains(local))
				hit = child;
		}
		if (hit == nullptr)
			return view == fTopView.get() ? nullptr : view;
		local = hit->ConvertFromParent(local);
		view = hit;
	}
}

void DrawingTarget::Update(const BRegion& region)
{
	BRegion area(region);
	BRegion bounds(fBounds);
	area.IntersectWith(&bounds);
	if (area.CountRects() == 0 || Pixels() == nullptr)
		return;
	fUpdateRegion = area;
	fUpdating = true;
	_UpdateView(fTopView.get(), area);
	fUpdating = false;
	fUpdateRegion.MakeEmpty();
}

void DrawingTarget::_UpdateView(BView* view, const BRegion& region)
{
	if (view->fHidden)
		return;
	const BRect frame = view->Bounds().OffsetByCopy(view->_TargetOffset());
	if (!region.Intersects(frame))
		return;

	const BRegion visible = view->_VisibleRegion();
	const bool draws = (view->Flags() & B_WILL_DRAW) != 0;
	BRect updateRect;
	if (visible.CountRects() > 0) {
		const BPoint offset = view->_TargetOffset();
		updateRect = visible.Frame().OffsetByCopy(-offset.x, -offset.y);
		const rgb_color color = view->ViewColor();
		if (!IsTransparent(color)) {
			view->_FillRegion(visible, color);
		}
		if (view->fViewBitmap != nullptr)
			view->_DrawViewBitmap(visible);
		if (draws)
			view->Draw(updateRect);
	}
	for (int32 i = 0; i < view->CountChildren(); i++)
		_UpdateView(view->ChildAt(i), region);
	if (draws && visible.CountRects() > 0)
		view->DrawAfterChildren(updateRect);
}

} // namespace saffron

// The common part of windows and bitmaps as drawing targets: the top view and the update walk.
#include "DrawingTarget.h"

#include <algorithm>
#include <atomic>

#include <View.h>

#include "ViewPrivate.h"

namespace saffron {

namespace {

// Views with more children than this find the ones an update meets through their index.
constexpr int32 kIndexedChildren = 16;

uint64 NextEpoch()
{
	static std::atomic<uint64> sCounter{0};
	return sCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}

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
	fGeometryEpoch(NextEpoch()),
	fUpdateEpoch(0),
	fUpdating(false),
	fDeletingViews(false)
{
	fTopView->fTarget = this;
}

void DrawingTarget::GeometryChanged()
{
	fGeometryEpoch = NextEpoch();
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
	GeometryChanged();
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
	fUpdateEpoch = NextEpoch();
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

	const render::ClipList& visible = view->_Clip();
	const bool draws = (view->Flags() & B_WILL_DRAW) != 0;
	BRect updateRect;
	const bool shows = !visible.IsEmpty();
	if (shows) {
		const BPoint offset = view->_TargetOffset();
		const render::IntRect pixels = visible.Bounds();
		updateRect = BRect(pixels.left, pixels.top, pixels.right, pixels.bottom)
						 .OffsetByCopy(-offset.x, -offset.y);
		const rgb_color color = view->ViewColor();
		if (!IsTransparent(color))
			view->_FillRegion(visible, color);
		if (view->fViewBitmap != nullptr)
			view->_DrawViewBitmap(visible);
		if (draws)
			view->Draw(updateRect);
	}
	if (view->CountChildren() <= kIndexedChildren) {
		for (int32 i = 0; i < view->CountChildren(); i++)
			_UpdateView(view->ChildAt(i), region);
	} else {
		// Draw hooks may add or remove children: the indices are checked again before each.
		std::vector<int32> meeting;
		_ChildrenMeeting(view, ClipOf(region).Bounds(), meeting);
		for (int32 index : meeting) {
			if (index < view->CountChildren())
				_UpdateView(view->ChildAt(index), region);
		}
	}
	if (draws && shows)
		view->DrawAfterChildren(updateRect);
}

void DrawingTarget::_ChildrenMeeting(
	BView* view, const render::IntRect& area, std::vector<int32>& _indices)
{
	BView::Clip& clip = *view->fClip;
	const BPoint offset = view->_TargetOffset();
	if (clip.childrenEpoch != fGeometryEpoch) {
		clip.children.clear();
		clip.children.reserve(view->fChildren.size());
		clip.tallestChild = 0;
		for (size_t i = 0; i < view->fChildren.size(); i++) {
			const render::IntRect frame =
				render::IntRect::FromRect(view->fChildren[i]->fFrame.OffsetByCopy(offset));
			if (!frame.IsValid())
				continue;
			// A pixel wider all round: the update's own test rounds the same frame on its way.
			const render::IntRect wider(
				frame.left - 1, frame.top - 1, frame.right + 1, frame.bottom + 1);
			clip.children.push_back({wider, int32(i)});
			clip.tallestChild = std::max(clip.tallestChild, wider.bottom - wider.top);
		}
		std::sort(clip.children.begin(), clip.children.end(),
			[](const BView::Clip::ChildSpan& a, const BView::Clip::ChildSpan& b) {
				return a.frame.top < b.frame.top;
			});
		clip.childrenEpoch = fGeometryEpoch;
	}
	if (!area.IsValid())
		return;
	// Every child that meets the area starts at most the tallest child's height above it.
	const int64 highest = int64(area.top) - clip.tallestChild;
	auto child = std::partition_point(clip.children.begin(), clip.children.end(),
		[highest](const BView::Clip::ChildSpan& span) { return span.frame.top < highest; });
	const size_t first = _indices.size();
	for (; child != clip.children.end() && child->frame.top <= area.bottom; ++child) {
		if (child->frame.Intersects(area))
			_indices.push_back(child->index);
	}
	std::sort(_indices.begin() + first, _indices.end());
}

} // namespace saffron

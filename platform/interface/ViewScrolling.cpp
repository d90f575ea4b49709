// Views: scrolling the contents, copying pixels within the view, and the mouse wheel.
#include "View.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include <AppDefs.h>
#include <Message.h>
#include <ScrollBar.h>

#include "DrawingTarget.h"
#include "ViewPrivate.h"
#include "render/Surface.h"

using saffron::render::IntRect;
using saffron::render::Surface;

namespace {

// Moves the pixels of `from` by dx, dy; rows are taken in the order that never reads a row
// already written.
void MoveRows(Surface& surface, const IntRect& from, int32 dx, int32 dy)
{
	const int32 bytesPerPixel = Surface::BytesPerPixel(surface.ColorSpace());
	const size_t length = static_cast<size_t>(from.PixelWidth()) * bytesPerPixel;
	// Moving down starts at the bottom: with rows 0 to 3 and dy 1, row 3 goes to 4 before row 2
	// overwrites it. Moving up starts at the top for the same reason. With dy 0 the overlap lies
	// within a row, which memmove allows.
	const int32 first = dy > 0 ? from.bottom : from.top;
	const int32 step = dy > 0 ? -1 : 1;
	for (int32 i = 0, y = first; i < from.PixelHeight(); i++, y += step) {
		memmove(surface.Row(y + dy) + (from.left + dx) * bytesPerPixel,
			surface.Row(y) + from.left * bytesPerPixel, length);
	}
}

} // namespace

void BView::ScrollTo(BPoint where)
{
	where.x = std::round(where.x);
	where.y = std::round(where.y);
	// Compared after rounding, so a scroll from 0 to 0.4 does nothing. A scroll bar that answers
	// SetValue by scrolling this view again also gets no further than here.
	if (where == fOrigin)
		return;
	assert((fTarget == nullptr || fTarget->IsLockedByCaller()) &&
		"BView::ScrollTo needs the lock of the view's window or bitmap");
	const bool shown = fTarget != nullptr && _IsShownInTarget() && fTarget->Pixels() != nullptr;
	BRect area;
	if (shown) {
		// Called to bring fClip->area up to date; the area must be read before the origin changes
		// and the geometry is marked as changed.
		_TargetOffset();
		area = fClip->area;
	}
	// The contents move the other way from the origin.
	const int32 dx = static_cast<int32>(fOrigin.x - where.x);
	// Going from 0 to 20 gives -20: the pixels move up by 20.
	const int32 dy = static_cast<int32>(fOrigin.y - where.y);
	fOrigin = where;
	_GeometryChanged();
	if (shown && area.IsValid())
		_MovePixels(area, area, dx, dy);
	// The bars are told last, when fOrigin already holds the new value.
	if (fHorizontalScrollBar != nullptr)
		fHorizontalScrollBar->SetValue(where.x);
	if (fVerticalScrollBar != nullptr)
		fVerticalScrollBar->SetValue(where.y);
}

void BView::ScrollTo(float x, float y)
{
	ScrollTo(BPoint(x, y));
}

void BView::ScrollBy(float dx, float dy)
{
	ScrollTo(BPoint(fOrigin.x + dx, fOrigin.y + dy));
}

void BView::CopyBits(BRect src, BRect dst)
{
	if (fTarget == nullptr || !_IsShownInTarget() || fTarget->Pixels() == nullptr)
		return;
	assert(fTarget->IsLockedByCaller() && "BView::CopyBits needs the lock of the view's window");
	// The edges are rounded before they are subtracted, so the pixels move by a whole number.
	const int32 dx =
		saffron::render::RoundToPixel(dst.left) - saffron::render::RoundToPixel(src.left);
	const int32 dy =
		saffron::render::RoundToPixel(dst.top) - saffron::render::RoundToPixel(src.top);
	const BPoint offset = _TargetOffset();
	const BRect area = fClip->area;
	const BRect source = src.OffsetByCopy(offset) & area;
	// The destination keeps the source's size.
	const BRect destination =
		src.OffsetByCopy(offset.x + dx, offset.y + dy) & dst.OffsetByCopy(offset) & area;
	if (!destination.IsValid())
		return;
	if (!source.IsValid()) {
		// Nothing of the source can be seen, so there are no pixels to copy and the destination is
		// drawn afresh. Invalidate takes view coordinates, hence the offset is taken off again.
		Invalidate(destination.OffsetByCopy(-offset));
		return;
	}
	_MovePixels(source, destination, dx, dy);
}

void BView::TargetedByScrollView(BScrollView* scrollView) {}

BScrollBar* BView::ScrollBar(orientation direction) const
{
	return direction == B_HORIZONTAL ? fHorizontalScrollBar : fVerticalScrollBar;
}

void BView::_MovePixels(const BRect& area, BRect destination, int32 dx, int32 dy)
{
	// The callers have checked that the target and its pixels exist.
	Surface& surface = *fTarget->Pixels();
	const IntRect source = IntRect::FromRect(area) & surface.Bounds();
	const IntRect target = IntRect::FromRect(destination) & surface.Bounds();
	const IntRect moved =
		IntRect(source.left + dx, source.top + dy, source.right + dx, source.bottom + dy) & target;
	// Starts as the whole destination and loses what the move fills. With rows 0 to 99 and dy -20,
	// rows 20 to 99 land on 0 to 79, and 80 to 99 are left to redraw.
	BRegion uncovered(BRect(target.left, target.top, target.right, target.bottom));
	// Invalid when the move is longer than the area; then nothing is copied and the whole
	// destination is redrawn.
	if (moved.IsValid()) {
		MoveRows(surface,
			IntRect(moved.left - dx, moved.top - dy, moved.right - dx, moved.bottom - dy), dx, dy);
		fTarget->DidDraw({moved.left, moved.top, moved.right, moved.bottom});
		uncovered.Exclude(BRect(moved.left, moved.top, moved.right, moved.bottom));
		// What waited to be redrawn moves with its pixels.
		fTarget->MovePending(BRect(source.left, source.top, source.right, source.bottom),
			BRect(moved.left, moved.top, moved.right, moved.bottom), dx, dy);
	}
	if (uncovered.CountRects() > 0)
		fTarget->Invalidate(uncovered);
}

void BView::_WheelChanged(BMessage* message)
{
	BScrollBar* bar = fVerticalScrollBar;
	float delta = 0;
	message->FindFloat("be:wheel_delta_y", &delta);
	float across = 0;
	message->FindFloat("be:wheel_delta_x", &across);
	// The horizontal bar is considered if there is no vertical one or if the wheel turned purely
	// across.
	if (bar == nullptr || (across != 0 && delta == 0)) {
		if (fHorizontalScrollBar != nullptr) {
			bar = fHorizontalScrollBar;
			// A vertical wheel over a view that scrolls only across moves it across.
			if (across != 0)
				delta = across;
		}
	}
	// With no bar to move, the message is left to the base class.
	if (bar == nullptr) {
		BHandler::MessageReceived(message);
		return;
	}
	bar->_Wheel(delta);
}

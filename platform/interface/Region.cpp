// Regions: sets of pixels kept as non-overlapping integer rectangles.
#include "Region.h"

#include <algorithm>
#include <cstdio>

namespace {

int32 RoundEdge(float value)
{
	// floor() of the sum without the library call, which drawing would pay on every call.
	const float shifted = value + 0.5f;
	const int32 truncated = static_cast<int32>(shifted);
	return static_cast<float>(truncated) > shifted ? truncated - 1 : truncated;
}

clipping_rect ToClipping(BRect rect)
{
	return clipping_rect{
		RoundEdge(rect.left), RoundEdge(rect.top), RoundEdge(rect.right), RoundEdge(rect.bottom)};
}

bool IsEmpty(const clipping_rect& rect)
{
	return rect.right < rect.left || rect.bottom < rect.top;
}

clipping_rect Intersection(const clipping_rect& a, const clipping_rect& b)
{
	return clipping_rect{std::max(a.left, b.left), std::max(a.top, b.top),
		std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Whether `inner`, which is not empty, lies wholly inside `outer`.
bool Holds(const clipping_rect& outer, const clipping_rect& inner)
{
	return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
		inner.bottom <= outer.bottom;
}

int64 Area(const clipping_rect& rect)
{
	return int64(rect.right - rect.left + 1) * int64(rect.bottom - rect.top + 1);
}

// Appends to `out` the parts of `rect` outside `hole`: at most four bands.
void Subtract(const clipping_rect& rect, const clipping_rect& hole, std::vector<clipping_rect>& out)
{
	const clipping_rect cut = Intersection(rect, hole);
	if (IsEmpty(cut)) {
		out.push_back(rect);
		return;
	}
	if (rect.top < cut.top)
		out.push_back({rect.left, rect.top, rect.right, cut.top - 1});
	if (cut.bottom < rect.bottom)
		out.push_back({rect.left, cut.bottom + 1, rect.right, rect.bottom});
	if (rect.left < cut.left)
		out.push_back({rect.left, cut.top, cut.left - 1, cut.bottom});
	if (cut.right < rect.right)
		out.push_back({cut.right + 1, cut.top, rect.right, cut.bottom});
}

int64 TotalArea(const std::vector<clipping_rect>& rects)
{
	int64 area = 0;
	for (const clipping_rect& rect : rects)
		area += Area(rect);
	return area;
}

} // namespace

BRegion::BRegion(BRect rect)
{
	Set(rect);
}

void BRegion::Set(BRect rect)
{
	Set(ToClipping(rect));
}

void BRegion::Set(clipping_rect rect)
{
	fRects.clear();
	if (!IsEmpty(rect))
		fRects.push_back(rect);
}

void BRegion::MakeEmpty()
{
	fRects.clear();
}

BRect BRegion::Frame() const
{
	if (fRects.empty())
		return BRect();
	const clipping_rect frame = FrameInt();
	return BRect(frame.left, frame.top, frame.right, frame.bottom);
}

clipping_rect BRegion::FrameInt() const
{
	if (fRects.empty())
		return clipping_rect{0, 0, -1, -1};
	clipping_rect frame = fRects.front();
	for (const clipping_rect& rect : fRects) {
		frame.left = std::min(frame.left, rect.left);
		frame.top = std::min(frame.top, rect.top);
		frame.right = std::max(frame.right, rect.right);
		frame.bottom = std::max(frame.bottom, rect.bottom);
	}
	return frame;
}

BRect BRegion::RectAt(int32 index) const
{
	if (index < 0 || index >= CountRects())
		return BRect();
	const clipping_rect& rect = fRects[index];
	return BRect(rect.left, rect.top, rect.right, rect.bottom);
}

clipping_rect BRegion::RectAtInt(int32 index) const
{
	if (index < 0 || index >= CountRects())
		return clipping_rect{0, 0, -1, -1};
	return fRects[index];
}

bool BRegion::Contains(BPoint point) const
{
	return Contains(RoundEdge(point.x), RoundEdge(point.y));
}

bool BRegion::Contains(int32 x, int32 y) const
{
	return std::any_of(fRects.begin(), fRects.end(), [x, y](const clipping_rect& rect) {
		return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
	});
}

bool BRegion::Intersects(BRect rect) const
{
	const clipping_rect probe = ToClipping(rect);
	return std::any_of(fRects.begin(), fRects.end(),
		[&probe](const clipping_rect& own) { return !IsEmpty(Intersection(own, probe)); });
}

void BRegion::Include(BRect rect)
{
	Include(ToClipping(rect));
}

void BRegion::Include(clipping_rect rect)
{
	if (IsEmpty(rect))
		return;
	// What was drawn since the last flush grows this way, one call's rectangle at a time, and
	// mostly by rectangles that lie inside one held already.
	if (fRects.empty()) {
		fRects.push_back(rect);
		return;
	}
	for (const clipping_rect& own : fRects) {
		if (Holds(own, rect))
			return;
	}
	// Keep the rectangles disjoint: only the parts of `rect` not yet covered are added.
	std::vector<clipping_rect> pieces{rect};
	std::vector<clipping_rect> rest;
	for (const clipping_rect& own : fRects) {
		rest.clear();
		for (const clipping_rect& piece : pieces)
			Subtract(piece, own, rest);
		pieces.swap(rest);
		if (pieces.empty())
			return;
	}
	fRects.insert(fRects.end(), pieces.begin(), pieces.end());
}

void BRegion::Include(const BRegion* region)
{
	if (region == nullptr || region == this)
		return;
	for (const clipping_rect& rect : region->fRects)
		Include(rect);
}

void BRegion::Exclude(BRect rect)
{
	Exclude(ToClipping(rect));
}

void BRegion::Exclude(clipping_rect rect)
{
	if (IsEmpty(rect))
		return;
	std::vector<clipping_rect> rest;
	for (const clipping_rect& own : fRects)
		Subtract(own, rect, rest);
	fRects = std::move(rest);
}

void BRegion::Exclude(const BRegion* region)
{
	if (region == nullptr)
		return;
	if (region == this) {
		MakeEmpty();
		return;
	}
	for (const clipping_rect& rect : region->fRects)
		Exclude(rect);
}

void BRegion::IntersectWith(const BRegion* region)
{
	if (region == nullptr) {
		MakeEmpty();
		return;
	}
	if (region == this)
		return;
	// Both sides are disjoint, so the pairwise intersections are too.
	std::vector<clipping_rect> result;
	for (const clipping_rect& own : fRects) {
		for (const clipping_rect& other : region->fRects) {
			const clipping_rect cut = Intersection(own, other);
			if (!IsEmpty(cut))
				result.push_back(cut);
		}
	}
	fRects = std::move(result);
}

void BRegion::OffsetBy(int32 dx, int32 dy)
{
	for (clipping_rect& rect : fRects) {
		rect.left += dx;
		rect.right += dx;
		rect.top += dy;
		rect.bottom += dy;
	}
}

bool BRegion::operator==(const BRegion& other) const
{
	// The same pixels, however they are cut into rectangles.
	const int64 area = TotalArea(fRects);
	if (area != TotalArea(other.fRects))
		return false;
	BRegion common(*this);
	common.IntersectWith(&other);
	return TotalArea(common.fRects) == area;
}

void BRegion::PrintToStream() const
{
	const clipping_rect frame = FrameInt();
	printf("BRegion(frame l:%d, t:%d, r:%d, b:%d; %d rects)\n", frame.left, frame.top, frame.right,
		frame.bottom, CountRects());
	for (const clipping_rect& rect : fRects)
		printf("  (l:%d, t:%d, r:%d, b:%d)\n", rect.left, rect.top, rect.right, rect.bottom);
}

// Pixel rectangles and clip lists.
#include "ClipList.h"

namespace saffron::render {

namespace {

// Appends the parts of `from` that lie outside `cut`: at most four rectangles, bands above and
// below the cut across the whole width, and the pieces left and right of it between them.
void Subtract(const IntRect& from, const IntRect& cut, std::vector<IntRect>& out)
{
	IntRect common = from & cut;
	if (!common.IsValid()) {
		out.push_back(from);
		return;
	}
	if (from.top < common.top)
		out.emplace_back(from.left, from.top, from.right, common.top - 1);
	if (common.bottom < from.bottom)
		out.emplace_back(from.left, common.bottom + 1, from.right, from.bottom);
	if (from.left < common.left)
		out.emplace_back(from.left, common.top, common.left - 1, common.bottom);
	if (common.right < from.right)
		out.emplace_back(common.right + 1, common.top, from.right, common.bottom);
}

} // namespace

ClipList::ClipList(const IntRect& rect)
{
	Set(rect);
}

void ClipList::Set(const IntRect& rect)
{
	fRects.clear();
	if (rect.IsValid())
		fRects.push_back(rect);
}

void ClipList::MakeEmpty()
{
	fRects.clear();
}

void ClipList::Include(const IntRect& rect)
{
	if (!rect.IsValid())
		return;
	// Drawing calls include one rectangle into an empty list, or one that is held already.
	if (fRects.empty()) {
		fRects.push_back(rect);
		return;
	}
	for (const IntRect& held : fRects) {
		if (held.Contains(rect))
			return;
	}
	// Only the parts of `rect` that no rectangle holds yet are added, so none overlap.
	std::vector<IntRect> pieces{rect};
	std::vector<IntRect> rest;
	for (const IntRect& held : fRects) {
		rest.clear();
		for (const IntRect& piece : pieces)
			Subtract(piece, held, rest);
		pieces.swap(rest);
		if (pieces.empty())
			return;
	}
	fRects.insert(fRects.end(), pieces.begin(), pieces.end());
}

void ClipList::Exclude(const IntRect& rect)
{
	if (!rect.IsValid())
		return;
	std::vector<IntRect> kept;
	kept.reserve(fRects.size());
	for (const IntRect& held : fRects)
		Subtract(held, rect, kept);
	fRects.swap(kept);
}

void ClipList::IntersectWith(const IntRect& rect)
{
	std::vector<IntRect> kept;
	for (const IntRect& held : fRects) {
		IntRect common = held & rect;
		if (common.IsValid())
			kept.push_back(common);
	}
	fRects.swap(kept);
}

void ClipList::IntersectWith(const ClipList& other)
{
	// Pieces of two sets of disjoint rectangles are themselves disjoint.
	std::vector<IntRect> kept;
	for (const IntRect& held : fRects) {
		for (const IntRect& theirs : other.fRects) {
			IntRect common = held & theirs;
			if (common.IsValid())
				kept.push_back(common);
		}
	}
	fRects.swap(kept);
}

void ClipList::OffsetBy(int32 dx, int32 dy)
{
	for (IntRect& held : fRects)
		held = held.OffsetByCopy(dx, dy);
}

bool ClipList::Contains(int32 x, int32 y) const
{
	for (const IntRect& held : fRects) {
		if (held.Contains(x, y))
			return true;
	}
	return false;
}

bool ClipList::Intersects(const IntRect& rect) const
{
	for (const IntRect& held : fRects) {
		if (held.Intersects(rect))
			return true;
	}
	return false;
}

IntRect ClipList::Bounds() const
{
	if (fRects.empty())
		return IntRect();
	IntRect bounds = fRects.front();
	for (const IntRect& held : fRects) {
		bounds.left = std::min(bounds.left, held.left);
		bounds.top = std::min(bounds.top, held.top);
		bounds.right = std::max(bounds.right, held.right);
		bounds.bottom = std::max(bounds.bottom, held.bottom);
	}
	return bounds;
}

int64 ClipList::CountPixels() const
{
	int64 count = 0;
	for (const IntRect& held : fRects)
		count += int64(held.PixelWidth()) * held.PixelHeight();
	return count;
}

} // namespace saffron::render

// Clip lists on pixman's banded regions.
#include "ClipList.h"

#include <algorithm>
#include <vector>

namespace saffron::render {

namespace {

// pixman's boxes leave out their right and bottom edges; ours keep them.
pixman_box32_t ToBox(const IntRect& rect)
{
	// Columns 2 to 5 become x1 2 and x2 6, so x2 - x1 is the width, 4.
	return pixman_box32_t{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

// The cast is only there for pixman's signature. The boxes returned lie inside `region` itself, so
// the pointer holds only until the region changes or goes away.
const pixman_box32_t* Boxes(const pixman_region32_t& region, int32& _count)
{
	int count = 0;
	const pixman_box32_t* boxes =
		pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region), &count);
	_count = count;
	return boxes;
}

// The first box of the first band that reaches row `y` or below.
const pixman_box32_t* FirstBoxFrom(const pixman_box32_t* first, const pixman_box32_t* last, int32 y)
{
	// Bands run top to bottom, so the bottoms never decrease.
	return std::partition_point(
		first, last, [y](const pixman_box32_t& box) { return box.y2 <= y; });
}

// Past the last box of the last band that starts at row `y` or above.
const pixman_box32_t* LastBoxTo(const pixman_box32_t* first, const pixman_box32_t* last, int32 y)
{
	// Tops never decrease either, so the two searches bracket a run of whole bands. With bands of
	// rows 0-9, 10-19 and 20-29, rows 12 to 15 give just the second: FirstBoxFrom passes y2 10,
	// and this stops at y1 20.
	return std::partition_point(
		first, last, [y](const pixman_box32_t& box) { return box.y1 <= y; });
}

} // namespace

ClipList::ClipList()
{
	pixman_region32_init(&fRegion);
}

ClipList::ClipList(const IntRect& rect)
{
	pixman_region32_init(&fRegion);
	Set(rect);
}

ClipList::ClipList(const IntRect* rects, size_t count)
{
	std::vector<pixman_box32_t> boxes;
	boxes.reserve(count);
	for (size_t i = 0; i < count; i++) {
		if (rects[i].IsValid())
			boxes.push_back(ToBox(rects[i]));
	}
	// A region must be initialised on every path, as the destructor finalises it: no valid
	// rectangle, or a failed build, gives the empty list.
	if (boxes.empty() ||
		!pixman_region32_init_rects(&fRegion, boxes.data(), static_cast<int>(boxes.size())))
		pixman_region32_init(&fRegion);
}

ClipList::ClipList(const ClipList& other)
{
	// The assignment copies into an existing region, so this one must be initialised first.
	pixman_region32_init(&fRegion);
	*this = other;
}

ClipList::ClipList(ClipList&& other) noexcept
{
	// The region's data moves with it; the other is left empty.
	fRegion = other.fRegion;
	// Initialised again without a fini, which would free the boxes this list now owns.
	pixman_region32_init(&other.fRegion);
}

ClipList& ClipList::operator=(const ClipList& other)
{
	if (this != &other && !pixman_region32_copy(&fRegion, &other.fRegion))
		MakeEmpty();
	return *this;
}

ClipList& ClipList::operator=(ClipList&& other) noexcept
{
	// On a self-move the fini would free the very boxes about to be taken.
	if (this != &other) {
		pixman_region32_fini(&fRegion);
		fRegion = other.fRegion;
		pixman_region32_init(&other.fRegion);
	}
	return *this;
}

ClipList::~ClipList()
{
	pixman_region32_fini(&fRegion);
}

void ClipList::Set(const IntRect& rect)
{
	// Initialising overwrites the region's data pointer, so the old boxes are released first.
	pixman_region32_fini(&fRegion);
	if (rect.IsValid()) {
		pixman_region32_init_rect(
			&fRegion, rect.left, rect.top, uint32(rect.PixelWidth()), uint32(rect.PixelHeight()));
	} else {
		pixman_region32_init(&fRegion);
	}
}

void ClipList::MakeEmpty()
{
	pixman_region32_fini(&fRegion);
	pixman_region32_init(&fRegion);
}

void ClipList::Include(const IntRect& rect)
{
	// An empty rectangle adds nothing, and a negative size would turn huge in the uint32 casts
	// below.
	if (!rect.IsValid())
		return;
	if (!pixman_region32_union_rect(&fRegion, &fRegion, rect.left, rect.top,
			uint32(rect.PixelWidth()), uint32(rect.PixelHeight())))
		MakeEmpty();
}

void ClipList::Include(const ClipList& other)
{
	if (!pixman_region32_union(&fRegion, &fRegion, const_cast<pixman_region32_t*>(&other.fRegion)))
		MakeEmpty();
}

void ClipList::Exclude(const IntRect& rect)
{
	if (!rect.IsValid() || IsEmpty())
		return;
	// The subtraction takes a region, so the rectangle is wrapped in a temporary list.
	ClipList hole(rect);
	Exclude(hole);
}

void ClipList::Exclude(const ClipList& other)
{
	if (!pixman_region32_subtract(
			&fRegion, &fRegion, const_cast<pixman_region32_t*>(&other.fRegion)))
		MakeEmpty();
}

void ClipList::IntersectWith(const IntRect& rect)
{
	// Unlike in Include and Exclude, an empty argument matters here: nothing is shared with it, so
	// the list is emptied.
	if (!rect.IsValid()) {
		MakeEmpty();
		return;
	}
	if (!pixman_region32_intersect_rect(&fRegion, &fRegion, rect.left, rect.top,
			uint32(rect.PixelWidth()), uint32(rect.PixelHeight())))
		MakeEmpty();
}

void ClipList::IntersectWith(const ClipList& other)
{
	if (this == &other)
		return;
	// Lists whose bounds do not meet share no pixel, which settles the result without walking any
	// band.
	const IntRect shared = Bounds() & other.Bounds();
	if (!shared.IsValid()) {
		MakeEmpty();
		return;
	}
	// pixman walks every band above the other's; a large list met by a few rows is first cut to
	// the bands of those rows, which are already in banded order.
	int32 count;
	const pixman_box32_t* boxes = Boxes(fRegion, count);
	const pixman_box32_t* first = FirstBoxFrom(boxes, boxes + count, shared.top);
	const pixman_box32_t* last = LastBoxTo(first, boxes + count, shared.bottom);
	// The cut copies boxes, so it is made only when it drops more than half of them: of 100 boxes,
	// 49 in the shared rows are cut out, 50 are not. The run may even be empty, when the shared
	// rows fall in a gap between bands.
	if (count > 8 && (last - first) < count / 2) {
		pixman_region32_t rows;
		// `first` points into fRegion's own storage, so the copy must be complete before fRegion
		// is finalised.
		if (!pixman_region32_init_rects(&rows, first, static_cast<int>(last - first))) {
			MakeEmpty();
			return;
		}
		pixman_region32_fini(&fRegion);
		// fRegion takes over the storage of `rows`, which therefore gets no fini of its own.
		fRegion = rows;
	}
	if (!pixman_region32_intersect(
			&fRegion, &fRegion, const_cast<pixman_region32_t*>(&other.fRegion)))
		MakeEmpty();
}

void ClipList::OffsetBy(int32 dx, int32 dy)
{
	if (dx != 0 || dy != 0)
		pixman_region32_translate(&fRegion, dx, dy);
}

bool ClipList::Contains(int32 x, int32 y) const
{
	return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&fRegion), x, y, nullptr);
}

bool ClipList::Intersects(const IntRect& rect) const
{
	if (!rect.IsValid())
		return false;
	pixman_box32_t box = ToBox(rect);
	// pixman answers out, in or partly in; both of the latter mean that some pixel is shared.
	return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(&fRegion), &box) !=
		PIXMAN_REGION_OUT;
}

bool ClipList::Contains(const IntRect& rect) const
{
	// An empty rectangle counts as not contained, though it has no pixel outside the list.
	if (!rect.IsValid())
		return false;
	pixman_box32_t box = ToBox(rect);
	return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(&fRegion), &box) ==
		PIXMAN_REGION_IN;
}

IntRect ClipList::Bounds() const
{
	if (IsEmpty())
		return IntRect();
	const pixman_box32_t& extents = fRegion.extents;
	return IntRect(extents.x1, extents.y1, extents.x2 - 1, extents.y2 - 1);
}

int64 ClipList::CountPixels() const
{
	// The boxes never overlap, so their areas simply add up. One of 65536 by 65536 already holds
	// 4294967296 pixels, too many for 32 bits.
	int64 count = 0;
	for (const IntRect& rect : Rects())
		count += int64(rect.PixelWidth()) * rect.PixelHeight();
	return count;
}

int32 ClipList::CountRects() const
{
	return pixman_region32_n_rects(const_cast<pixman_region32_t*>(&fRegion));
}

IntRect ClipList::RectAt(int32 index) const
{
	int32 count;
	const pixman_box32_t* boxes = Boxes(fRegion, count);
	return *Iterator(boxes + index);
}

ClipList::Range ClipList::Rects() const
{
	int32 count;
	const pixman_box32_t* boxes = Boxes(fRegion, count);
	// The range points into the region's storage, so the list must not change while a caller loops
	// over it.
	return Range(boxes, boxes + count);
}

ClipList::Range ClipList::RectsInRows(int32 top, int32 bottom) const
{
	int32 count;
	const pixman_box32_t* boxes = Boxes(fRegion, count);
	// Up to 4 boxes are returned whole, without a search, even those of bands outside the rows
	// asked for.
	if (count <= 4)
		return Range(boxes, boxes + count);
	const pixman_box32_t* first = FirstBoxFrom(boxes, boxes + count, top);
	return Range(first, LastBoxTo(first, boxes + count, bottom));
}

bool ClipList::operator==(const ClipList& other) const
{
	// Banded regions are canonical: the same pixels are the same boxes.
	return pixman_region32_equal(
		const_cast<pixman_region32_t*>(&fRegion), const_cast<pixman_region32_t*>(&other.fRegion));
}

} // namespace saffron::render

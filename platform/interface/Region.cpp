// Regions: the public face of the rasteriser's clip lists.
#include "Region.h"

#include <cstdio>
#include <new>

#include "render/ClipList.h"

using saffron::render::ClipList;
using saffron::render::IntRect;

namespace {

// Each region is a ClipList built in the object's own bytes, so the constructors make it with
// placement new, the destructor ends it by hand, and the other methods reach it through _Clip().
// Float rectangles become pixel rectangles through IntRect::FromRect, while integer ones are
// copied edge for edge. The limits here repeat the size and alignment of fStorage in the header
// and must change with them.
static_assert(
	sizeof(ClipList) <= 24 && alignof(ClipList) <= 8, "BRegion's storage must hold a clip list");

IntRect ToIntRect(const clipping_rect& rect)
{
	return IntRect(rect.left, rect.top, rect.right, rect.bottom);
}

clipping_rect ToClipping(const IntRect& rect)
{
	return clipping_rect{rect.left, rect.top, rect.right, rect.bottom};
}

BRect ToBRect(const IntRect& rect)
{
	// Whatever edges an invalid rectangle has, callers get the default (0, 0, -1, -1).
	if (!rect.IsValid())
		return BRect();
	return BRect(rect.left, rect.top, rect.right, rect.bottom);
}

} // namespace

const ClipList& saffron::ClipOf(const BRegion& region)
{
	return region._Clip();
}

ClipList& saffron::ClipOf(BRegion& region)
{
	return region._Clip();
}

BRegion::BRegion()
{
	new (fStorage) ClipList();
}

BRegion::BRegion(const BRegion& region)
{
	// Constructs instead of assigning, since the storage holds no list yet.
	new (fStorage) ClipList(region._Clip());
}

BRegion::BRegion(BRect rect)
{
	new (fStorage) ClipList(IntRect::FromRect(rect));
}

BRegion& BRegion::operator=(const BRegion& region)
{
	_Clip() = region._Clip();
	return *this;
}

BRegion::~BRegion()
{
	_Clip().~ClipList();
}

ClipList& BRegion::_Clip()
{
	// The array's type is unsigned char; launder gives a pointer to the ClipList that lives in
	// those bytes.
	return *std::launder(reinterpret_cast<ClipList*>(fStorage));
}

const ClipList& BRegion::_Clip() const
{
	return *std::launder(reinterpret_cast<const ClipList*>(fStorage));
}

void BRegion::Set(BRect rect)
{
	_Clip().Set(IntRect::FromRect(rect));
}

void BRegion::Set(clipping_rect rect)
{
	_Clip().Set(ToIntRect(rect));
}

void BRegion::MakeEmpty()
{
	_Clip().MakeEmpty();
}

BRect BRegion::Frame() const
{
	return ToBRect(_Clip().Bounds());
}

clipping_rect BRegion::FrameInt() const
{
	return ToClipping(_Clip().Bounds());
}

int32 BRegion::CountRects() const
{
	return _Clip().CountRects();
}

BRect BRegion::RectAt(int32 index) const
{
	// An index out of range gives an invalid rectangle instead of reaching the list.
	if (index < 0 || index >= CountRects())
		return BRect();
	return ToBRect(_Clip().RectAt(index));
}

clipping_rect BRegion::RectAtInt(int32 index) const
{
	if (index < 0 || index >= CountRects())
		return clipping_rect{0, 0, -1, -1};
	return ToClipping(_Clip().RectAt(index));
}

bool BRegion::Contains(BPoint point) const
{
	// NaN lies on no pixel and has no integer to round to, so it is answered first.
	if (std::isnan(point.x) || std::isnan(point.y))
		return false;
	return Contains(saffron::render::RoundToPixel(point.x), saffron::render::RoundToPixel(point.y));
}

bool BRegion::Contains(int32 x, int32 y) const
{
	return _Clip().Contains(x, y);
}

bool BRegion::Intersects(BRect rect) const
{
	return _Clip().Intersects(IntRect::FromRect(rect));
}

void BRegion::Include(BRect rect)
{
	_Clip().Include(IntRect::FromRect(rect));
}

void BRegion::Include(clipping_rect rect)
{
	_Clip().Include(ToIntRect(rect));
}

void BRegion::Include(const BRegion* region)
{
	// Adding a region to itself changes nothing, so the list is not handed itself while it is
	// being modified. Null adds nothing.
	if (region != nullptr && region != this)
		_Clip().Include(region->_Clip());
}

void BRegion::Exclude(BRect rect)
{
	_Clip().Exclude(IntRect::FromRect(rect));
}

void BRegion::Exclude(clipping_rect rect)
{
	_Clip().Exclude(ToIntRect(rect));
}

void BRegion::Exclude(const BRegion* region)
{
	if (region == nullptr)
		return;
	// A region less itself is empty, which is settled here without passing the list to itself.
	if (region == this) {
		MakeEmpty();
		return;
	}
	_Clip().Exclude(region->_Clip());
}

void BRegion::IntersectWith(const BRegion* region)
{
	// Null counts as an empty region, as in Include and Exclude; here that leaves nothing.
	if (region == nullptr) {
		MakeEmpty();
		return;
	}
	_Clip().IntersectWith(region->_Clip());
}

void BRegion::OffsetBy(int32 dx, int32 dy)
{
	_Clip().OffsetBy(dx, dy);
}

bool BRegion::operator==(const BRegion& other) const
{
	return _Clip() == other._Clip();
}

void BRegion::PrintToStream() const
{
	const clipping_rect frame = FrameInt();
	printf("BRegion(frame l:%d, t:%d, r:%d, b:%d; %d rects)\n", frame.left, frame.top, frame.right,
		frame.bottom, CountRects());
	for (const IntRect& rect : _Clip().Rects())
		printf("  (l:%d, t:%d, r:%d, b:%d)\n", rect.left, rect.top, rect.right, rect.bottom);
}

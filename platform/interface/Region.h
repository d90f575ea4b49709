// A set of pixels, held as non-overlapping rectangles with integer, inclusive edges.
#pragma once

#include <Rect.h>

struct clipping_rect {
	int32 left;
	int32 top;
	int32 right;
	int32 bottom;
};

class BRegion;

namespace saffron {
namespace render {
class ClipList;
} // namespace render

// The clip list a region is, for the kit's own drawing code.
const render::ClipList& ClipOf(const BRegion& region);
render::ClipList& ClipOf(BRegion& region);
} // namespace saffron

// Regions are banded rectangles (the rasteriser's clip lists): Contains and Intersects take
// O(log n) in the rectangles, and Include, Exclude and IntersectWith O(n) in both sides.
class _EXPORT BRegion {
public:
	BRegion();
	BRegion(const BRegion& region);
	explicit BRegion(BRect rect);
	BRegion& operator=(const BRegion& region);
	~BRegion();

	// Fractional edges are rounded to pixels as drawing rounds them, floor(x + 0.5), after
	// coordinates are held within the range drawing keeps (+-2^28): huge rectangles are defined.
	void Set(BRect rect);
	void Set(clipping_rect rect);
	void MakeEmpty();

	// The bounding rectangle; invalid when the region is empty.
	BRect Frame() const;
	clipping_rect FrameInt() const;
	int32 CountRects() const;
	BRect RectAt(int32 index) const;
	clipping_rect RectAtInt(int32 index) const;

	bool Contains(BPoint point) const;
	bool Contains(int32 x, int32 y) const;
	bool Intersects(BRect rect) const;

	void Include(BRect rect);
	void Include(clipping_rect rect);
	void Include(const BRegion* region);
	void Exclude(BRect rect);
	void Exclude(clipping_rect rect);
	void Exclude(const BRegion* region);
	void IntersectWith(const BRegion* region);
	void OffsetBy(int32 dx, int32 dy);

	bool operator==(const BRegion& other) const;

	void PrintToStream() const;

private:
	friend const saffron::render::ClipList& saffron::ClipOf(const BRegion& region);
	friend saffron::render::ClipList& saffron::ClipOf(BRegion& region);

	saffron::render::ClipList& _Clip();
	const saffron::render::ClipList& _Clip() const;

	// Holds the region's saffron::render::ClipList, made in place.
	alignas(8) unsigned char fStorage[24];
};

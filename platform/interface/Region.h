// A set of pixels, held as non-overlapping rectangles with integer, inclusive edges.
#pragma once

#include <vector>

#include <Rect.h>

struct clipping_rect {
	int32 left;
	int32 top;
	int32 right;
	int32 bottom;
};

class BRegion {
public:
	BRegion() = default;
	BRegion(const BRegion& region) = default;
	explicit BRegion(BRect rect);
	BRegion& operator=(const BRegion& region) = default;
	~BRegion() = default;

	// Fractional edges are rounded to pixels as drawing rounds them.
	void Set(BRect rect);
	void Set(clipping_rect rect);
	void MakeEmpty();

	// The bounding rectangle; invalid when the region is empty.
	BRect Frame() const;
	clipping_rect FrameInt() const;
	int32 CountRects() const { return static_cast<int32>(fRects.size()); }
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
	std::vector<clipping_rect> fRects;
};

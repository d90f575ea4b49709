// Clip lists: sets of pixels held as pixman's y-x banded rectangles, the kit's one region type.
#pragma once

#include <cstddef>
#include <iterator>

#include <pixman.h>

#include <SupportDefs.h>

#include "IntRect.h"

namespace saffron::render {

// A set of pixels kept as non-overlapping rectangles sorted in bands from top to bottom, each
// band's rectangles left to right, in the one canonical form pixman keeps: the same pixels are
// always the same rectangles. BRegion, views' clips and windows' update regions are all this
// type. Drawing through a clip list changes only the pixels it holds. A default clip list is
// empty: it lets nothing through. Operations that run out of memory leave the list empty.
class ClipList {
public:
	// Reads the rectangles of a list as IntRects.
	class Iterator {
	public:
		using iterator_category = std::random_access_iterator_tag;
		using value_type = IntRect;
		using difference_type = std::ptrdiff_t;
		using pointer = void;
		using reference = IntRect;

		Iterator() = default;
		explicit Iterator(const pixman_box32_t* box) :
			fBox(box)
		{
		}

		IntRect operator*() const
		{
			return IntRect(fBox->x1, fBox->y1, fBox->x2 - 1, fBox->y2 - 1);
		}
		Iterator& operator++()
		{
			++fBox;
			return *this;
		}
		bool operator==(const Iterator& other) const { return fBox == other.fBox; }
		bool operator!=(const Iterator& other) const { return fBox != other.fBox; }

	private:
		const pixman_box32_t* fBox = nullptr;
	};

	// A run of the list's rectangles, for range-for loops.
	class Range {
	public:
		Range(const pixman_box32_t* first, const pixman_box32_t* last) :
			fFirst(first),
			fLast(last)
		{
		}
		Iterator begin() const { return Iterator(fFirst); }
		Iterator end() const { return Iterator(fLast); }
		int32 size() const { return static_cast<int32>(fLast - fFirst); }
		bool empty() const { return fFirst == fLast; }

	private:
		const pixman_box32_t* fFirst;
		const pixman_box32_t* fLast;
	};

	ClipList();
	// The pixels of `rect`; empty when `rect` is.
	explicit ClipList(const IntRect& rect);
	// The union of `count` rectangles, which may overlap: O(n log n), where including them one
	// by one would be quadratic.
	ClipList(const IntRect* rects, size_t count);
	ClipList(const ClipList& other);
	ClipList(ClipList&& other) noexcept;
	ClipList& operator=(const ClipList& other);
	ClipList& operator=(ClipList&& other) noexcept;
	~ClipList();

	void Set(const IntRect& rect);
	void MakeEmpty();

	// Adds the pixels of `rect` (union).
	void Include(const IntRect& rect);
	void Include(const ClipList& other);
	// Removes the pixels of `rect` (difference).
	void Exclude(const IntRect& rect);
	void Exclude(const ClipList& other);
	// Keeps only the pixels that also lie in `rect`.
	void IntersectWith(const IntRect& rect);
	// Keeps only the pixels that also lie in `other`. Costs O(log n) plus the rectangles of the
	// rows the two share, so a small update region cuts a large clip cheaply.
	void IntersectWith(const ClipList& other);
	void OffsetBy(int32 dx, int32 dy);

	bool IsEmpty() const { return fRegion.data != nullptr && fRegion.data->numRects == 0; }
	// O(log n).
	bool Contains(int32 x, int32 y) const;
	// Whether any pixel of `rect` is held: O(log n) to the first band `rect` meets.
	bool Intersects(const IntRect& rect) const;
	// Whether every pixel of `rect`, which is not empty, is held.
	bool Contains(const IntRect& rect) const;
	// The smallest rectangle holding every pixel; empty when the list is. O(1).
	IntRect Bounds() const;
	// Number of pixels held.
	int64 CountPixels() const;

	int32 CountRects() const;
	// The rectangle at `index`, which must be below CountRects().
	IntRect RectAt(int32 index) const;
	Range Rects() const;
	// The rectangles of the bands that meet rows top to bottom, found in O(log n); they may
	// reach beyond those rows (callers cut them).
	Range RectsInRows(int32 top, int32 bottom) const;

	// The same pixels.
	bool operator==(const ClipList& other) const;
	bool operator!=(const ClipList& other) const { return !(*this == other); }

private:
	pixman_region32_t fRegion;
};

} // namespace saffron::render

// Pixel rectangles with inclusive edges, and the one rule that rounds kit coordinates to pixels.
#pragma once

#include <algorithm>
#include <cmath>

#include <Rect.h>
#include <SupportDefs.h>

namespace saffron::render {

// Pixel coordinates are kept within this bound, so that sizes and products of coordinates in
// the rasteriser never overflow; nothing real comes near it.
constexpr int32 kMaxCoordinate = 1 << 28;

// The pixel a kit coordinate falls on: floor(value + 0.5), limited to +-kMaxCoordinate.
// Not-a-number gives 0; callers reject such shapes before rounding.
inline int32 RoundToPixel(float value)
{
	double shifted = static_cast<double>(value) + 0.5;
	if (!(shifted > -kMaxCoordinate))
		return std::isnan(shifted) ? 0 : -kMaxCoordinate;
	if (shifted >= kMaxCoordinate)
		return kMaxCoordinate;
	// floor() without the library call: truncate, then step down for negative fractions.
	int32 truncated = static_cast<int32>(shifted);
	return truncated > shifted ? truncated - 1 : truncated;
}

// A rectangle of whole pixels. Edges are inclusive: (0, 0, 9, 9) is 10 x 10 pixels.
// It is empty when right < left or bottom < top.
struct IntRect {
	int32 left = 0;
	int32 top = 0;
	int32 right = -1;
	int32 bottom = -1;

	constexpr IntRect() = default;
	constexpr IntRect(int32 l, int32 t, int32 r, int32 b) :
		left(l),
		top(t),
		right(r),
		bottom(b)
	{
	}

	// The pixels a kit rectangle covers: each edge rounded with RoundToPixel. A rectangle with
	// an edge that is not a number gives an empty one.
	static IntRect FromRect(const BRect& rect)
	{
		if (std::isnan(rect.left) || std::isnan(rect.top) || std::isnan(rect.right) ||
			std::isnan(rect.bottom))
			return IntRect();
		return IntRect(RoundToPixel(rect.left), RoundToPixel(rect.top), RoundToPixel(rect.right),
			RoundToPixel(rect.bottom));
	}

	bool IsValid() const { return left <= right && top <= bottom; }
	// Number of pixel columns and rows; 0 when empty.
	int32 PixelWidth() const { return IsValid() ? right - left + 1 : 0; }
	int32 PixelHeight() const { return IsValid() ? bottom - top + 1 : 0; }

	bool Contains(int32 x, int32 y) const
	{
		return x >= left && x <= right && y >= top && y <= bottom;
	}
	// True when `other` is not empty and lies wholly inside.
	bool Contains(const IntRect& other) const
	{
		return other.IsValid() && other.left >= left && other.right <= right && other.top >= top &&
			other.bottom <= bottom;
	}
	bool Intersects(const IntRect& other) const { return (*this & other).IsValid(); }

	// The pixels both cover; empty when they do not meet.
	IntRect operator&(const IntRect& other) const
	{
		return IntRect(std::max(left, other.left), std::max(top, other.top),
			std::min(right, other.right), std::min(bottom, other.bottom));
	}

	// The smallest rectangle holding both, which must not be empty.
	IntRect operator|(const IntRect& other) const
	{
		return IntRect(std::min(left, other.left), std::min(top, other.top),
			std::max(right, other.right), std::max(bottom, other.bottom));
	}

	IntRect OffsetByCopy(int32 dx, int32 dy) const
	{
		return IntRect(left + dx, top + dy, right + dx, bottom + dy);
	}

	bool operator==(const IntRect& other) const
	{
		return left == other.left && top == other.top && right == other.right &&
			bottom == other.bottom;
	}
	bool operator!=(const IntRect& other) const { return !(*this == other); }
};

} // namespace saffron::render

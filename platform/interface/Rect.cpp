// Rectangles.
#include "Rect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Does arithmetic on four float edges. The in-place methods return the rectangle itself for
// chaining, and the Copy forms run them on a copy. Edges are never put back in order, so too large
// an inset leaves an invalid rectangle, which the tests between two rectangles answer with false.
void
BRect::PrintToStream() const
{
	printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom);
}

int32
BRect::IntegerWidth() const
{
	// Rounds up: a width of 9.2 gives 10.
	return static_cast<int32>(std::ceil(right - left));
}

int32
BRect::IntegerHeight() const
{
	return static_cast<int32>(std::ceil(bottom - top));
}

BRect&
BRect::InsetBy(float dx, float dy)
{
	left += dx;
	right -= dx;
	top += dy;
	bottom -= dy;
	return *this;
}

BRect&
BRect::OffsetBy(float dx, float dy)
{
	left += dx;
	right += dx;
	top += dy;
	bottom += dy;
	return *this;
}

BRect&
BRect::OffsetTo(float x, float y)
{
	// The far edges come first, while left and top still hold the old position that the size is
	// measured from.
	right = x + (right - left);
	bottom = y + (bottom - top);
	left = x;
	top = y;
	return *this;
}

BRect
BRect::InsetByCopy(float dx, float dy) const
{
	BRect copy = *this;
	return copy.InsetBy(dx, dy);
}

BRect
BRect::OffsetByCopy(float dx, float dy) const
{
	BRect copy = *this;
	return copy.OffsetBy(dx, dy);
}

BRect
BRect::OffsetToCopy(float x, float y) const
{
	BRect copy = *this;
	return copy.OffsetTo(x, y);
}

bool
BRect::Contains(BPoint point) const
{
	// An invalid rectangle needs no test of its own: no point can satisfy both left <= x and x <=
	// right when right < left.
	return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

bool
BRect::Contains(BRect rect) const
{
	return IsValid() && rect.IsValid() && rect.left >= left && rect.right <= right
		&& rect.top >= top && rect.bottom <= bottom;
}

bool
BRect::Intersects(BRect rect) const
{
	// Edges are inclusive, so rectangles that share just an edge intersect.
	return IsValid() && rect.IsValid() && !(rect.left > right || rect.right < left
		|| rect.top > bottom || rect.bottom < top);
}

BRect
BRect::operator&(BRect other) const
{
	return BRect(std::max(left, other.left), std::max(top, other.top),
		std::min(right, other.right), std::min(bottom, other.bottom));
}

BRect
BRect::operator|(BRect other) const
{
	return BRect(std::min(left, other.left), std::min(top, other.top),
		std::max(right, other.right), std::max(bottom, other.bottom));
}

bool
BRect::operator==(BRect other) const
{
	return left == other.left && top == other.top && right == other.right
		&& bottom == other.bottom;
}

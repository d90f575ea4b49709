// Rectangles with corners cut along quarter ellipses, in whole-pixel integer arithmetic.
#include "RoundShape.h"

#include <algorithm>
#include <cmath>

namespace saffron::render {

namespace {

typedef __int128 int128;

// The corner diameter in pixels for a radius, cut to the rectangle's size.
int32 CornerDiameter(float radius, int32 size)
{
	if (!(radius > 0))
		return 0;
	double diameter = std::floor(2.0 * double(radius) + 0.5);
	return diameter >= size ? size : int32(diameter);
}

} // namespace

RoundShape RoundShape::RoundRect(const BRect& rect, float xRadius, float yRadius)
{
	RoundShape shape;
	shape.bounds = IntRect::FromRect(rect);
	shape.diameterX = CornerDiameter(xRadius, shape.bounds.PixelWidth());
	shape.diameterY = CornerDiameter(yRadius, shape.bounds.PixelHeight());
	return shape;
}

RoundShape RoundShape::Ellipse(const BRect& rect)
{
	RoundShape shape;
	shape.bounds = IntRect::FromRect(rect);
	shape.diameterX = shape.bounds.PixelWidth();
	shape.diameterY = shape.bounds.PixelHeight();
	return shape;
}

RoundShape RoundShape::Rect(const BRect& rect)
{
	RoundShape shape;
	shape.bounds = IntRect::FromRect(rect);
	return shape;
}

bool RoundShape::Span(int32 y, int32& _left, int32& _right) const
{
	if (y < bounds.top || y > bounds.bottom)
		return false;
	int32 inset = 0;
	int32 fromEdge = std::min(y - bounds.top, bounds.bottom - y);
	if (diameterX > 1 && diameterY > 1 && fromEdge < diameterY / 2)
		inset = _Inset(fromEdge);
	_left = bounds.left + inset;
	_right = bounds.right - inset;
	return _left <= _right;
}

bool RoundShape::OutlineSpans(
	int32 y, int32& _left1, int32& _right1, int32& _left2, int32& _right2) const
{
	int32 left;
	int32 right;
	if (!Span(y, left, right))
		return false;
	// The pixels between these have all four neighbours inside the shape.
	int32 innerLeft = left + 1;
	int32 innerRight = right - 1;
	int32 aboveLeft;
	int32 aboveRight;
	int32 belowLeft;
	int32 belowRight;
	if (Span(y - 1, aboveLeft, aboveRight) && Span(y + 1, belowLeft, belowRight)) {
		innerLeft = std::max({innerLeft, aboveLeft, belowLeft});
		innerRight = std::min({innerRight, aboveRight, belowRight});
	} else {
		innerLeft = right + 1;
		innerRight = right;
	}
	_left1 = left;
	if (innerLeft > innerRight) {
		_right1 = right;
		_left2 = 0;
		_right2 = -1;
	} else {
		_right1 = innerLeft - 1;
		_left2 = innerRight + 1;
		_right2 = right;
	}
	return true;
}

int32 RoundShape::_Inset(int32 j) const
{
	int64 a = diameterX;
	int64 b = diameterY;
	int64 y = 2 * int64(j) - (b - 1);
	int128 limit = int128(a * a) * (b * b - y * y);
	auto inside = [&](int64 x) { return int128(x * x) * (b * b) <= limit; };
	int64 x = int64(std::sqrt(double(limit)) / double(b));
	while (inside(x + 1))
		x++;
	while (x >= 0 && !inside(x))
		x--;
	x = std::min(x, a - 1);
	// X runs in steps of two from -(A - 1) to A - 1.
	if (((a - 1 - x) & 1) != 0)
		x--;
	// Thin ellipses would lose their ends between pixel centres: the middle rows always
	// reach the sides and the middle columns the top and the bottom.
	if (y >= -1 && y <= 1)
		x = a - 1;
	x = std::max(x, (a - 1) & 1);
	return int32((a - 1 - x) / 2);
}

} // namespace saffron::render

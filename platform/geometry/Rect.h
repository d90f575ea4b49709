// A rectangle with inclusive edges: (0, 0, 9, 9) covers 10 x 10 pixels and is 9 wide.
#pragma once

#include <Point.h>

// Keeps four independent float edges and derives sizes, corners and tests from them on demand.
// InsetBy(), OffsetBy() and OffsetTo() change the rectangle and return it for chaining, while the
// Copy forms apply the same step to a temporary. Edges are stored as given and never swapped, so a
// rectangle may become invalid; IsValid() tells.
class _EXPORT BRect {
public:
	float left;
	float top;
	float right;
	float bottom;

	// The empty rectangle (0, 0, -1, -1).
	constexpr BRect() :
		left(0),
		top(0),
		right(-1),
		bottom(-1)
	{
	}
	constexpr BRect(float l, float t, float r, float b) :
		left(l),
		top(t),
		right(r),
		bottom(b)
	{
	}
	constexpr BRect(BPoint leftTop, BPoint rightBottom) :
		left(leftTop.x),
		top(leftTop.y),
		right(rightBottom.x),
		bottom(rightBottom.y)
	{
	}

	void Set(float l, float t, float r, float b)
	{
		left = l;
		top = t;
		right = r;
		bottom = b;
	}
	void PrintToStream() const;

	BPoint LeftTop() const { return BPoint(left, top); }
	BPoint RightBottom() const { return BPoint(right, bottom); }
	BPoint LeftBottom() const { return BPoint(left, bottom); }
	BPoint RightTop() const { return BPoint(right, top); }
	// Moves this corner alone: the opposite one stays, so the size changes, unlike with
	// OffsetTo().
	void SetLeftTop(BPoint p)
	{
		left = p.x;
		top = p.y;
	}
	void SetRightBottom(BPoint p)
	{
		right = p.x;
		bottom = p.y;
	}

	float Width() const { return right - left; }
	float Height() const { return bottom - top; }
	int32 IntegerWidth() const;
	int32 IntegerHeight() const;

	// False when right < left or bottom < top (or an edge is not a number).
	bool IsValid() const { return left <= right && top <= bottom; }

	// Positive deltas shrink and negative ones grow. Nothing stops the edges from crossing: (0, 0,
	// 9, 9) inset by 5 becomes (5, 5, 4, 4), which is invalid.
	BRect& InsetBy(float dx, float dy)
	{
		left += dx;
		right -= dx;
		top += dy;
		bottom -= dy;
		return *this;
	}
	BRect& InsetBy(BPoint delta) { return InsetBy(delta.x, delta.y); }
	BRect& OffsetBy(float dx, float dy)
	{
		left += dx;
		right += dx;
		top += dy;
		bottom += dy;
		return *this;
	}
	BRect& OffsetBy(BPoint delta) { return OffsetBy(delta.x, delta.y); }
	BRect& OffsetTo(float x, float y)
	{
		// The far edges come first because they need the old left and top. Moving left 2, right 11
		// to x = 5 gives right 14, then left 5.
		right = x + (right - left);
		bottom = y + (bottom - top);
		left = x;
		top = y;
		return *this;
	}
	BRect& OffsetTo(BPoint point) { return OffsetTo(point.x, point.y); }

	BRect InsetByCopy(float dx, float dy) const { return BRect(*this).InsetBy(dx, dy); }
	BRect InsetByCopy(BPoint delta) const { return InsetByCopy(delta.x, delta.y); }
	BRect OffsetByCopy(float dx, float dy) const { return BRect(*this).OffsetBy(dx, dy); }
	BRect OffsetByCopy(BPoint delta) const { return OffsetByCopy(delta.x, delta.y); }
	BRect OffsetToCopy(float x, float y) const { return BRect(*this).OffsetTo(x, y); }
	BRect OffsetToCopy(BPoint point) const { return OffsetToCopy(point.x, point.y); }

	bool Contains(BPoint point) const
	{
		return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
	}
	bool Contains(BRect rect) const
	{
		// An invalid rectangle neither contains another nor is contained.
		return IsValid() && rect.IsValid() && rect.left >= left && rect.right <= right &&
			rect.top >= top && rect.bottom <= bottom;
	}
	bool Intersects(BRect rect) const
	{
		// Edges are inclusive, so touching counts: (0, 0, 9, 9) and (9, 0, 19, 9) share column 9.
		return IsValid() && rect.IsValid() &&
			!(rect.left > right || rect.right < left || rect.top > bottom || rect.bottom < top);
	}

	// Intersection; an invalid rectangle when the two do not meet.
	BRect operator&(BRect other) const
	{
		return BRect(_Max(left, other.left), _Max(top, other.top), _Min(right, other.right),
			_Min(bottom, other.bottom));
	}
	// The smallest rectangle holding both.
	BRect operator|(BRect other) const
	{
		// Edges are merged without asking IsValid(): the default rectangle joined with (5, 5, 9,
		// 9) gives (0, 0, 9, 9).
		return BRect(_Min(left, other.left), _Min(top, other.top), _Max(right, other.right),
			_Max(bottom, other.bottom));
	}

	bool operator==(BRect other) const
	{
		// Exact float comparison; a rectangle with a NaN edge does not equal itself.
		return left == other.left && top == other.top && right == other.right &&
			bottom == other.bottom;
	}
	bool operator!=(BRect other) const { return !(*this == other); }

private:
	// std::min and std::max, without <algorithm> in every file that sees a rectangle.
	static constexpr float _Min(float a, float b) { return b < a ? b : a; }
	static constexpr float _Max(float a, float b) { return a < b ? b : a; }
};

// Rectangles with corners cut along quarter ellipses: the pixels of round rectangles and ellipses.
#pragma once

#include <Rect.h>

#include "ClipList.h"

namespace saffron::render {

// A rectangle whose corners are cut along an ellipse of diameterX x diameterY pixels: a plain
// rectangle when either is 1 or less, an ellipse when both are the rectangle's size. Rows are
// measured on pixel centres in doubled coordinates, so everything stays in integers: in an
// ellipse box A pixels wide and B high, column i has X = 2i - (A - 1) and row j has
// Y = 2j - (B - 1), and the pixel lies inside when X^2 B^2 + Y^2 A^2 <= A^2 B^2, except that
// the middle rows and columns always run from edge to edge.
struct RoundShape {
	IntRect bounds;
	int32 diameterX = 0;
	int32 diameterY = 0;

	// The rectangle's pixels with each corner cut along a quarter ellipse of the radii.
	static RoundShape RoundRect(const BRect& rect, float xRadius, float yRadius);
	// The ellipse inscribed in the rectangle's pixels: corners cut to the full size.
	static RoundShape Ellipse(const BRect& rect);
	// The rectangle's pixels, corners uncut.
	static RoundShape Rect(const BRect& rect);

	// The pixels of row y, false when the row has none.
	bool Span(int32 y, int32& _left, int32& _right) const;
	// The pixels of row y that have a horizontal or vertical neighbour outside the shape: up to
	// two runs, false when the row has none. A single run comes back in the first pair.
	bool OutlineSpans(int32 y, int32& _left1, int32& _right1, int32& _left2, int32& _right2) const;

private:
	// How far row j of the corner ellipse (counted from its outer edge) starts from the left
	// edge of the ellipse box.
	int32 _Inset(int32 j) const;
};

} // namespace saffron::render

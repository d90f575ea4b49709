// Points.
#include "Point.h"

#include <algorithm>
#include <cstdio>

#include "Rect.h"

// Defines the shared zero point and keeps points inside rectangles.
const BPoint B_ORIGIN(0, 0);

void BPoint::ConstrainTo(BRect rect)
{
	// The inner std::max keeps clamp's bounds in order; an inverted rectangle pins x to left.
	x = std::clamp(x, rect.left, std::max(rect.left, rect.right));
	y = std::clamp(y, rect.top, std::max(rect.top, rect.bottom));
}

void BPoint::PrintToStream() const
{
	printf("BPoint(x:%.0f, y:%.0f)\n", x, y);
}

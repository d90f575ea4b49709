// The pixels of a one-pixel line between two pixels, handed out as horizontal runs.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <SupportDefs.h>

#include "ClipList.h"

namespace saffron::render {

// Floor division for a positive divisor.
inline int64 FloorDivide(int64 value, int64 divisor)
{
	int64 quotient = value / divisor;
	return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Calls span(y, left, right) for the runs of the line from pixel (x0, y0) to pixel (x1, y1) that
// lie on the rows of `visible` (runs may reach past its sides), each pixel once. Both end points
// belong to the line, and a line and its reverse give the same pixels: along the longer axis
// there is one pixel per step, the other coordinate rounded half away from the start.
template <class Span>
void ForEachLineSpan(int64 x0, int64 y0, int64 x1, int64 y1, const IntRect& visible, Span&& span)
{
	// One order for both directions, so that a line and its reverse are the same pixels.
	if (y1 < y0 || (y1 == y0 && x1 < x0)) {
		std::swap(x0, x1);
		std::swap(y0, y1);
	}
	if (!visible.IsValid())
		return;
	int64 dx = x1 - x0;
	int64 dy = y1 - y0;
	int64 width = std::abs(dx);
	int64 step = dx < 0 ? -1 : 1;

	if (dy == 0) {
		if (y0 >= visible.top && y0 <= visible.bottom)
			span(int32(y0), int32(std::min(x0, x1)), int32(std::max(x0, x1)));
		return;
	}
	if (width < dy) {
		// Steep: one pixel per row.
		int64 first = std::max<int64>(y0, visible.top);
		int64 last = std::min<int64>(y1, visible.bottom);
		for (int64 y = first; y <= last; y++) {
			int64 x = x0 + step * FloorDivide(2 * width * (y - y0) + dy, 2 * dy);
			span(int32(y), int32(x), int32(x));
		}
		return;
	}
	// Flat: one pixel per column; runs of one row come out as one span.
	int64 firstX = std::max<int64>(std::min(x0, x1), visible.left);
	int64 lastX = std::min<int64>(std::max(x0, x1), visible.right);
	if (firstX > lastX)
		return;
	auto rowAt = [&](int64 x) {
		return y0 + FloorDivide(2 * dy * std::abs(x - x0) + width, 2 * width);
	};
	int64 runStart = firstX;
	int64 runRow = rowAt(firstX);
	for (int64 x = firstX + 1; x <= lastX + 1; x++) {
		int64 row = x <= lastX ? rowAt(x) : runRow + 1;
		if (row != runRow) {
			if (runRow >= visible.top && runRow <= visible.bottom)
				span(int32(runRow), int32(runStart), int32(x - 1));
			runStart = x;
			runRow = row;
		}
	}
}

} // namespace saffron::render

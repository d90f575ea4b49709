// What polygons and shapes share about their points: the rectangle that holds them all.
#pragma once

#include <algorithm>
#include <vector>

#include <Point.h>
#include <Rect.h>

namespace saffron {

// The smallest rectangle that holds every one of `points`; the default, invalid one for none.
inline BRect PointsFrame(const std::vector<BPoint>& points)
{
	if (points.empty())
		return BRect();
	BRect frame(points[0], points[0]);
	for (const BPoint& point : points) {
		frame.left = std::min(frame.left, point.x);
		frame.top = std::min(frame.top, point.y);
		frame.right = std::max(frame.right, point.x);
		frame.bottom = std::max(frame.bottom, point.y);
	}
	return frame;
}

} // namespace saffron

// A gradient along the line from a start point (offset 0) to an end point (offset 255).
#pragma once

#include <Gradient.h>

// Every point on a line perpendicular to start-end takes the colour where that line crosses it.
class _EXPORT BGradientLinear : public BGradient {
public:
	BGradientLinear();
	BGradientLinear(const BPoint& start, const BPoint& end);
	BGradientLinear(float x1, float y1, float x2, float y2);

	BPoint Start() const;
	void SetStart(const BPoint& start);
	void SetStart(float x, float y);
	BPoint End() const;
	void SetEnd(const BPoint& end);
	void SetEnd(float x, float y);
};

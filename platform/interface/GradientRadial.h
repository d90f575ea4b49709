// A gradient in circles around a centre (offset 0) out to a radius (offset 255).
#pragma once

#include <Gradient.h>

class _EXPORT BGradientRadial : public BGradient {
public:
	BGradientRadial();
	BGradientRadial(const BPoint& center, float radius);
	BGradientRadial(float cx, float cy, float radius);

	BPoint Center() const;
	void SetCenter(const BPoint& center);
	void SetCenter(float cx, float cy);
	float Radius() const;
	void SetRadius(float radius);
};

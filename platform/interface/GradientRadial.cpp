// BGradientRadial: a gradient's centre and radius.
#include "GradientRadial.h"

BGradientRadial::BGradientRadial() :
	BGradientRadial(BPoint(), 0)
{
}

BGradientRadial::BGradientRadial(const BPoint& center, float radius)
{
	fType = TYPE_RADIAL;
	// The centre lives in the base's fStart, which equality compares along with fRadius for this
	// type; fEnd is left untouched.
	fStart = center;
	fRadius = radius;
}

BGradientRadial::BGradientRadial(float cx, float cy, float radius) :
	BGradientRadial(BPoint(cx, cy), radius)
{
}

BPoint BGradientRadial::Center() const
{
	return fStart;
}

void BGradientRadial::SetCenter(const BPoint& center)
{
	fStart = center;
}

void BGradientRadial::SetCenter(float cx, float cy)
{
	fStart = BPoint(cx, cy);
}

float BGradientRadial::Radius() const
{
	return fRadius;
}

void BGradientRadial::SetRadius(float radius)
{
	// Centre and stops stay, so the same offsets spread over the new radius.
	fRadius = radius;
}

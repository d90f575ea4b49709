// BGradientLinear: a gradient's start and end points.
#include "GradientLinear.h"

BGradientLinear::BGradientLinear() :
	BGradientLinear(BPoint(), BPoint())
{
}

BGradientLinear::BGradientLinear(const BPoint& start, const BPoint& end)
{
	// Set in the body because the base constructor has already stored TYPE_NONE; equality relies
	// on this type to compare both points.
	fType = TYPE_LINEAR;
	fStart = start;
	fEnd = end;
}

BGradientLinear::BGradientLinear(float x1, float y1, float x2, float y2) :
	BGradientLinear(BPoint(x1, y1), BPoint(x2, y2))
{
}

BPoint BGradientLinear::Start() const
{
	return fStart;
}

void BGradientLinear::SetStart(const BPoint& start)
{
	// Moves only this end; the other end and the colour stops stay, so the same colours stretch
	// over the new line.
	fStart = start;
}

void BGradientLinear::SetStart(float x, float y)
{
	fStart = BPoint(x, y);
}

BPoint BGradientLinear::End() const
{
	return fEnd;
}

void BGradientLinear::SetEnd(const BPoint& end)
{
	fEnd = end;
}

void BGradientLinear::SetEnd(float x, float y)
{
	fEnd = BPoint(x, y);
}

// BPolygon: copies of points, their frame, and mapping between rectangles.
#include "Polygon.h"

#include "PointsPrivate.h"

// Keeps the points in a vector, in the order added, and works out the frame from them on each
// call, so adding or mapping points leaves no stored frame to refresh.
BPolygon::BPolygon() = default;

BPolygon::BPolygon(const BPoint* points, int32 count)
{
	AddPoints(points, count);
}

BPolygon::BPolygon(const BPolygon& other) = default;

BPolygon::BPolygon(const BPolygon* other)
{
	if (other != nullptr)
		fPoints = other->fPoints;
}

BPolygon::~BPolygon() = default;

BPolygon& BPolygon::operator=(const BPolygon& other) = default;

BRect BPolygon::Frame() const
{
	return saffron::PointsFrame(fPoints);
}

void BPolygon::AddPoints(const BPoint* points, int32 count)
{
	if (points == nullptr || count < 1)
		return;
	fPoints.insert(fPoints.end(), points, points + count);
}

int32 BPolygon::CountPoints() const
{
	return static_cast<int32>(fPoints.size());
}

void BPolygon::MapTo(BRect source, BRect destination)
{
	// Sizes are right - left, not pixel counts: mapping (0, 0, 10, 10) to (100, 100, 120, 120)
	// takes x = 5 to 100 + 5 * 20 / 10 = 110. Points outside the source are not clamped.
	const float width = source.Width();
	const float height = source.Height();
	for (BPoint& point : fPoints) {
		// A source without width or height maps its one line onto the destination's edge.
		point.x = destination.left +
			(width != 0 ? (point.x - source.left) * destination.Width() / width : 0);
		point.y = destination.top +
			(height != 0 ? (point.y - source.top) * destination.Height() / height : 0);
	}
}

void BPolygon::PrintToStream() const
{
	for (const BPoint& point : fPoints)
		point.PrintToStream();
}

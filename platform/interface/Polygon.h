// A list of points that StrokePolygon and FillPolygon draw as a polygon.
#pragma once

#include <vector>

#include <Point.h>
#include <Rect.h>

class BView;

class _EXPORT BPolygon {
public:
	BPolygon();
	// Copies `count` points.
	BPolygon(const BPoint* points, int32 count);
	BPolygon(const BPolygon& other);
	// A copy of `other`; empty when it is null.
	explicit BPolygon(const BPolygon* other);
	virtual ~BPolygon();

	BPolygon& operator=(const BPolygon& other);

	// The smallest rectangle holding every point; invalid when there is none.
	BRect Frame() const;
	// Appends copies of `count` points; null or a count below 1 adds nothing.
	void AddPoints(const BPoint* points, int32 count);
	int32 CountPoints() const;
	// Moves every point from where it lies in `source` to the same place in `destination`,
	// scaling each axis by the ratio of their sizes.
	void MapTo(BRect source, BRect destination);
	void PrintToStream() const;

private:
	friend class BView;

	std::vector<BPoint> fPoints;
};

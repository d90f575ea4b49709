// Outlines of lines, Bezier curves and arcs that StrokeShape and FillShape draw, and the
// iterator that walks them.
#pragma once

#include <vector>

#include <Point.h>
#include <Rect.h>

class BShape;

// Walks a shape's operations in order; each hook returns B_OK to go on, anything else stops
// Iterate with that status. Consecutive lines (and curves) come in one call.
class _EXPORT BShapeIterator {
public:
	BShapeIterator();
	virtual ~BShapeIterator();

	virtual status_t IterateMoveTo(BPoint* point);
	virtual status_t IterateLineTo(int32 lineCount, BPoint* linePoints);
	// Three points per curve: two control points and the end.
	virtual status_t IterateBezierTo(int32 bezierCount, BPoint* bezierPoints);
	virtual status_t IterateClose();
	virtual status_t IterateArcTo(
		float& rx, float& ry, float& angle, bool largeArc, bool counterClockwise, BPoint& point);

	status_t Iterate(BShape* shape);
};

// A path of contours. Each starts at a MoveTo (or at the current position); Close joins it back
// to its start, and what follows a Close starts a new contour there. Coordinates are the view's
// when the shape is drawn.
class _EXPORT BShape {
public:
	BShape();
	BShape(const BShape& other);
	virtual ~BShape();

	BShape& operator=(const BShape& other);
	bool operator==(const BShape& other) const;
	bool operator!=(const BShape& other) const;

	void Clear();
	// The smallest rectangle holding every point given, control points and arc ends included;
	// invalid for an empty shape.
	BRect Bounds() const;
	// Where the next segment starts: the last point given, or the start of a closed contour.
	BPoint CurrentPosition() const;

	// Appends `other`'s operations; B_BAD_VALUE for null.
	status_t AddShape(const BShape* other);
	status_t MoveTo(BPoint point);
	status_t LineTo(BPoint linePoint);
	// Two control points and the end.
	status_t BezierTo(BPoint controlPoints[3]);
	status_t BezierTo(const BPoint& control1, const BPoint& control2, const BPoint& endPoint);
	// An elliptical arc to `point` with radii rx, ry, the ellipse turned by `angle` degrees, the
	// larger or the smaller of the two arcs that fit, counter-clockwise or clockwise on the
	// screen. Radii too small to reach `point` grow until they do.
	status_t ArcTo(
		float rx, float ry, float angle, bool largeArc, bool counterClockwise, const BPoint& point);
	status_t Close();

private:
	friend class BShapeIterator;

	enum class OpKind { kMoveTo, kLineTo, kBezierTo, kArcTo, kClose };
	struct Op {
		OpKind kind;
		// Where its points start in fPoints: one for moves, lines and arcs, three for curves.
		size_t firstPoint;
		float rx = 0;
		float ry = 0;
		float angle = 0;
		bool largeArc = false;
		bool counterClockwise = false;

		bool operator==(const Op& other) const;
	};

	void _Add(OpKind kind, const BPoint* points, int32 count);

	std::vector<Op> fOps;
	std::vector<BPoint> fPoints;
	// The start of the contour being built, for CurrentPosition after a Close.
	BPoint fContourStart;
	bool fClosed = false;
};

// Outlines made of straight segments: polygons, and curves flattened into short segments.
#pragma once

#include <vector>

#include <SupportDefs.h>

namespace saffron::render {

struct PathPoint {
	double x = 0;
	double y = 0;

	bool operator==(const PathPoint& other) const = default;
};

// One run of connected segments; a closed contour joins its last point back to its first.
struct Contour {
	std::vector<PathPoint> points;
	bool closed = false;
};

// A list of contours in surface coordinates (pixel centres at whole numbers). Curves are
// flattened when they are added, by rules that use only exact arithmetic and square roots, so
// the same curve gives the same points on every machine; each flattened point lies within a
// fifth of a pixel of the curve.
class Path {
public:
	// Starts a new contour at `point`.
	void MoveTo(PathPoint point);
	// A segment from the current point; starts a contour at `point` when there is none.
	void LineTo(PathPoint point);
	// A cubic Bezier curve from the current point through the two control points to `end`.
	void BezierTo(PathPoint control1, PathPoint control2, PathPoint end);
	// An elliptical arc from the current point to `end`, as a path of scalable vector graphics
	// draws it: radii `xRadius`, `yRadius`, the ellipse's x axis turned by `rotation` degrees,
	// the larger or the smaller of the two arcs that fit, turning counter-clockwise on the
	// screen (y down) or clockwise. Radii too small to reach `end` grow until they do; a zero
	// radius makes a straight segment.
	void ArcTo(double xRadius, double yRadius, double rotation, bool largeArc,
		bool counterClockwise, PathPoint end);
	// Closes the current contour; the next segment starts a new one at the same point.
	void Close();

	// A closed contour through the points of the ellipse centred at (centerX, centerY).
	void AddEllipse(double centerX, double centerY, double xRadius, double yRadius);
	// An open contour along the ellipse from `startAngle` degrees (counter-clockwise on the
	// screen from the positive x axis) through `arcAngle` degrees, clockwise when negative.
	void AddArc(double centerX, double centerY, double xRadius, double yRadius, double startAngle,
		double arcAngle);
	// A closed contour around the rectangle with its corners cut along quarter ellipses.
	void AddRoundRect(
		double left, double top, double right, double bottom, double xRadius, double yRadius);

	// The current point, which a new contour starts from.
	bool HasCurrentPoint() const { return !fContours.empty(); }
	PathPoint CurrentPoint() const;
	const std::vector<Contour>& Contours() const { return fContours; }
	bool IsEmpty() const { return fContours.empty(); }

private:
	// `count` points along the ellipse, `stepAngle` degrees apart, the first one step after
	// `startAngle`.
	void _AddEllipsePoints(double centerX, double centerY, double xRadius, double yRadius,
		double startAngle, double stepAngle, int32 count);
	void _ArcSegments(double centerX, double centerY, double xRadius, double yRadius, double cosine,
		double sine, double fromX, double fromY, double toX, double toY, int32 depth);

	std::vector<Contour> fContours;
	// Whether the last contour was closed, so that the next segment starts a new one.
	bool fStartNew = false;
};

// How many steps make a full ellipse of the larger radius look smooth when aliased: a multiple
// of four, so that the ends of both axes are points.
int32 EllipseSteps(double radius);

} // namespace saffron::render

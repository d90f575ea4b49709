// Building outlines: segments, flattened Bezier curves, ellipses and arcs.
#include "Path.h"

#include <algorithm>
#include <cmath>

#include "Trig.h"

namespace saffron::render {

namespace {

// How far a flattened point may lie from the curve, in pixels.
constexpr double kTolerance = 0.2;
constexpr int32 kMaxCurveSteps = 1024;

bool IsFinite(PathPoint point)
{
	return std::isfinite(point.x) && std::isfinite(point.y);
}

double Length(double x, double y)
{
	return std::sqrt(x * x + y * y);
}

} // namespace

int32 EllipseSteps(double radius)
{
	if (!(radius > 0))
		return 4;
	double quarter = std::ceil(1.5 * std::sqrt(std::min(radius, 1e6)));
	return 4 * std::clamp(int32(quarter), 2, 256);
}

void Path::MoveTo(PathPoint point)
{
	if (!IsFinite(point))
		return;
	if (!fContours.empty() && !fStartNew && fContours.back().points.size() == 1)
		fContours.back().points[0] = point;
	else
		fContours.push_back(Contour{{point}, false});
	fStartNew = false;
}

void Path::LineTo(PathPoint point)
{
	if (!IsFinite(point))
		return;
	if (fContours.empty()) {
		MoveTo(point);
		return;
	}
	if (fStartNew)
		MoveTo(CurrentPoint());
	fContours.back().points.push_back(point);
}

PathPoint Path::CurrentPoint() const
{
	if (fContours.empty())
		return PathPoint();
	const Contour& contour = fContours.back();
	return contour.closed ? contour.points.front() : contour.points.back();
}

void Path::Close()
{
	if (fContours.empty() || fStartNew)
		return;
	fContours.back().closed = true;
	fStartNew = true;
}

void Path::BezierTo(PathPoint control1, PathPoint control2, PathPoint end)
{
	if (!IsFinite(control1) || !IsFinite(control2) || !IsFinite(end))
		return;
	PathPoint start = CurrentPoint();
	if (fContours.empty())
		MoveTo(start);
	// The number of steps follows the curve's second differences, which bound how far a chord
	// strays from it.
	double bend = std::max(
		Length(start.x - 2 * control1.x + control2.x, start.y - 2 * control1.y + control2.y),
		Length(control1.x - 2 * control2.x + end.x, control1.y - 2 * control2.y + end.y));
	double steps = std::ceil(std::sqrt(0.75 * bend / kTolerance));
	int32 count = std::clamp(int32(std::min(steps, double(kMaxCurveSteps))), 1, kMaxCurveSteps);
	for (int32 i = 1; i < count; i++) {
		double t = double(i) / count;
		double u = 1 - t;
		double a = u * u * u;
		double b = 3 * u * u * t;
		double c = 3 * u * t * t;
		double d = t * t * t;
		LineTo({a * start.x + b * control1.x + c * control2.x + d * end.x,
			a * start.y + b * control1.y + c * control2.y + d * end.y});
	}
	LineTo(end);
}

void Path::ArcTo(double xRadius, double yRadius, double rotation, bool largeArc,
	bool counterClockwise, PathPoint end)
{
	if (!IsFinite(end) || !std::isfinite(xRadius) || !std::isfinite(yRadius))
		return;
	PathPoint start = CurrentPoint();
	if (fContours.empty())
		MoveTo(start);
	xRadius = std::fabs(xRadius);
	yRadius = std::fabs(yRadius);
	if (start == end)
		return;
	if (xRadius == 0 || yRadius == 0) {
		LineTo(end);
		return;
	}
	double sine;
	double cosine;
	SinCosDegrees(rotation, sine, cosine);
	// The end points in the ellipse's own frame, measured from their midpoint.
	double halfX = (start.x - end.x) / 2;
	double halfY = (start.y - end.y) / 2;
	double x1 = cosine * halfX + sine * halfY;
	double y1 = -sine * halfX + cosine * halfY;
	double scale = (x1 * x1) / (xRadius * xRadius) + (y1 * y1) / (yRadius * yRadius);
	if (scale > 1) {
		double grow = std::sqrt(scale);
		xRadius *= grow;
		yRadius *= grow;
	}
	double rx2 = xRadius * xRadius;
	double ry2 = yRadius * yRadius;
	double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
	double factor = std::sqrt(std::max(0.0, (rx2 * ry2 - denominator) / denominator));
	// On the screen, with y down, turning from the x axis toward the y axis is clockwise.
	bool clockwise = !counterClockwise;
	if (largeArc == clockwise)
		factor = -factor;
	double centerX1 = factor * xRadius * y1 / yRadius;
	double centerY1 = -factor * yRadius * x1 / xRadius;
	double centerX = cosine * centerX1 - sine * centerY1 + (start.x + end.x) / 2;
	double centerY = sine * centerX1 + cosine * centerY1 + (start.y + end.y) / 2;
	// Unit vectors from the centre to both ends, in the frame where the ellipse is a circle.
	double fromX = (x1 - centerX1) / xRadius;
	double fromY = (y1 - centerY1) / yRadius;
	double toX = (-x1 - centerX1) / xRadius;
	double toY = (-y1 - centerY1) / yRadius;
	double fromLength = Length(fromX, fromY);
	double toLength = Length(toX, toY);
	fromX /= fromLength;
	fromY /= fromLength;
	toX /= toLength;
	toY /= toLength;
	// Split the arc where it passes half a turn, then halve each part until it is flat enough.
	double cross = fromX * toY - fromY * toX;
	double turn = clockwise ? cross : -cross;
	bool beyondHalf = turn < 0 || (turn == 0 && fromX * toX + fromY * toY < 0);
	// Each halving of a part of at most half a turn divides how far its chord strays from it by
	// about four (half a turn strays by the radius, a quarter by 0.29 of it).
	int32 depth = 0;
	for (double stray = std::max(xRadius, yRadius); stray > kTolerance && depth < 16; depth++)
		stray /= depth == 0 ? 3.4 : 4;
	if (beyondHalf) {
		double middleX;
		double middleY;
		if (turn == 0) {
			// Exactly half a turn: the middle lies a quarter turn on from the start.
			middleX = clockwise ? -fromY : fromY;
			middleY = clockwise ? fromX : -fromX;
		} else {
			// The middle of the longer arc lies opposite the middle of the shorter one.
			middleX = -(fromX + toX);
			middleY = -(fromY + toY);
			double length = Length(middleX, middleY);
			middleX /= length;
			middleY /= length;
		}
		_ArcSegments(centerX, centerY, xRadius, yRadius, cosine, sine, fromX, fromY, middleX,
			middleY, depth);
		_ArcSegments(
			centerX, centerY, xRadius, yRadius, cosine, sine, middleX, middleY, toX, toY, depth);
	} else {
		_ArcSegments(
			centerX, centerY, xRadius, yRadius, cosine, sine, fromX, fromY, toX, toY, depth);
	}
	// The last point is the given end, not a recomputed one.
	fContours.back().points.back() = end;
}

void Path::_ArcSegments(double centerX, double centerY, double xRadius, double yRadius,
	double cosine, double sine, double fromX, double fromY, double toX, double toY, int32 depth)
{
	// Both ends are unit vectors less than half a turn apart, so their sum points at the middle.
	if (depth > 0) {
		double middleX = fromX + toX;
		double middleY = fromY + toY;
		double length = Length(middleX, middleY);
		if (length > 0) {
			middleX /= length;
			middleY /= length;
			_ArcSegments(centerX, centerY, xRadius, yRadius, cosine, sine, fromX, fromY, middleX,
				middleY, depth - 1);
			_ArcSegments(centerX, centerY, xRadius, yRadius, cosine, sine, middleX, middleY, toX,
				toY, depth - 1);
			return;
		}
	}
	double x = xRadius * toX;
	double y = yRadius * toY;
	LineTo({centerX + cosine * x - sine * y, centerY + sine * x + cosine * y});
}

void Path::_AddEllipsePoints(double centerX, double centerY, double xRadius, double yRadius,
	double startAngle, double stepAngle, int32 count)
{
	for (int32 i = 1; i <= count; i++) {
		double sine;
		double cosine;
		SinCosDegrees(startAngle + stepAngle * i, sine, cosine);
		// Angles grow counter-clockwise on the screen, where y grows downward.
		LineTo({centerX + xRadius * cosine, centerY - yRadius * sine});
	}
}

void Path::AddEllipse(double centerX, double centerY, double xRadius, double yRadius)
{
	int32 steps = EllipseSteps(std::max(xRadius, yRadius));
	MoveTo({centerX + xRadius, centerY});
	_AddEllipsePoints(centerX, centerY, xRadius, yRadius, 0, 360.0 / steps, steps - 1);
	Close();
}

void Path::AddArc(double centerX, double centerY, double xRadius, double yRadius, double startAngle,
	double arcAngle)
{
	if (!std::isfinite(startAngle) || !std::isfinite(arcAngle))
		return;
	arcAngle = std::clamp(arcAngle, -360.0, 360.0);
	double sine;
	double cosine;
	SinCosDegrees(startAngle, sine, cosine);
	MoveTo({centerX + xRadius * cosine, centerY - yRadius * sine});
	int32 steps = EllipseSteps(std::max(xRadius, yRadius));
	int32 count = std::max(1, int32(std::ceil(steps * std::fabs(arcAngle) / 360.0)));
	_AddEllipsePoints(centerX, centerY, xRadius, yRadius, startAngle, arcAngle / count, count);
}

void Path::AddRoundRect(
	double left, double top, double right, double bottom, double xRadius, double yRadius)
{
	xRadius = std::clamp(xRadius, 0.0, (right - left) / 2);
	yRadius = std::clamp(yRadius, 0.0, (bottom - top) / 2);
	if (xRadius == 0 || yRadius == 0) {
		MoveTo({left, top});
		LineTo({right, top});
		LineTo({right, bottom});
		LineTo({left, bottom});
		Close();
		return;
	}
	int32 steps = std::max(1, EllipseSteps(std::max(xRadius, yRadius)) / 4);
	MoveTo({right - xRadius, top});
	_AddEllipsePoints(right - xRadius, top + yRadius, xRadius, yRadius, 90, -90.0 / steps, steps);
	LineTo({right, bottom - yRadius});
	_AddEllipsePoints(right - xRadius, bottom - yRadius, xRadius, yRadius, 0, -90.0 / steps, steps);
	LineTo({left + xRadius, bottom});
	_AddEllipsePoints(
		left + xRadius, bottom - yRadius, xRadius, yRadius, 270, -90.0 / steps, steps);
	LineTo({left, top + yRadius});
	_AddEllipsePoints(left + xRadius, top + yRadius, xRadius, yRadius, 180, -90.0 / steps, steps);
	Close();
}

} // namespace saffron::render

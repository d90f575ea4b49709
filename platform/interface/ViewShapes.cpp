// Views: arcs, triangles, polygons, Bezier curves, shapes, wide strokes and gradient fills.
#include "View.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <Gradient.h>
#include <GradientLinear.h>
#include <GradientRadial.h>
#include <Polygon.h>
#include <Shape.h>

#include "PictureCodingPrivate.h"
#include "ViewPrivate.h"
#include "render/ColorRamp.h"
#include "render/Path.h"
#include "render/PolygonFill.h"
#include "render/RoundShape.h"
#include "render/SpanPainter.h"
#include "render/SpanSet.h"
#include "render/Stroker.h"

using saffron::render::IntRect;
using saffron::render::Path;
using saffron::render::PathPoint;
using saffron::render::RoundShape;
using saffron::render::Sector;
using saffron::render::SpanSet;

namespace {

// Draws arcs, polygons, curves, shapes, wide strokes and gradient fills. A drawing call first
// offers itself to Record and ends there if it was recorded. Otherwise it gives _PaintSpans a
// callback that turns the geometry, moved by the view's offset, into spans in target coordinates,
// either through a Path or as a RoundShape. Strokes through a path take their width, caps and
// joins from fState, and path fills take the fill rule. Overloads that merely forward do not
// record, so one call is recorded once.
PathPoint At(BPoint point, BPoint offset)
{
	// Widened before adding, since a float sum can lose small parts: 16777216 plus 1 stays
	// 16777216 in float.
	return {double(point.x) + offset.x, double(point.y) + offset.y};
}

// A shape's operations as a path in target coordinates.
class PathBuilder : public BShapeIterator {
public:
	PathBuilder(Path& path, BPoint offset) :
		fPath(path),
		fOffset(offset)
	{
	}

	status_t IterateMoveTo(BPoint* point) override
	{
		fPath.MoveTo(At(*point, fOffset));
		return B_OK;
	}

	status_t IterateLineTo(int32 lineCount, BPoint* linePoints) override
	{
		for (int32 i = 0; i < lineCount; i++)
			fPath.LineTo(At(linePoints[i], fOffset));
		return B_OK;
	}

	status_t IterateBezierTo(int32 bezierCount, BPoint* bezierPoints) override
	{
		for (int32 i = 0; i < bezierCount; i++) {
			// A curve takes three points and begins where the path stands, so curve 1 reads points
			// 3, 4 and 5.
			const BPoint* curve = bezierPoints + 3 * i;
			fPath.BezierTo(At(curve[0], fOffset), At(curve[1], fOffset), At(curve[2], fOffset));
		}
		return B_OK;
	}

	status_t IterateClose() override
	{
		fPath.Close();
		return B_OK;
	}

	status_t IterateArcTo(float& rx, float& ry, float& angle, bool largeArc, bool counterClockwise,
		BPoint& point) override
	{
		// The end point alone is moved; radii and angle do not depend on where the view lies.
		fPath.ArcTo(rx, ry, angle, largeArc, counterClockwise, At(point, fOffset));
		return B_OK;
	}

private:
	// Not owned. Builder and path are both locals of one callback, with the path made first.
	Path& fPath;
	BPoint fOffset;
};

Path PolygonPath(const BPoint* points, int32 count, BPoint offset, bool closed)
{
	Path path;
	// There is no MoveTo, so this relies on Path beginning the figure at the first LineTo. A count
	// of 0 gives an empty path.
	for (int32 i = 0; i < count; i++)
		path.LineTo(At(points[i], offset));
	if (closed)
		path.Close();
	return path;
}

Path BezierPath(const BPoint* points, BPoint offset)
{
	Path path;
	// Point 0 is the start, 1 and 2 are the control points and 3 is the end; the caller's array
	// must hold four.
	path.MoveTo(At(points[0], offset));
	path.BezierTo(At(points[1], offset), At(points[2], offset), At(points[3], offset));
	return path;
}

// The pixel box of an ellipse given by its centre and radii.
BRect EllipseBox(BPoint center, float xRadius, float yRadius)
{
	// Centre (50, 50) with radii 20 and 10 gives (30, 40, 70, 60).
	return BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius);
}

saffron::render::LineCap ToCap(cap_mode mode)
{
	switch (mode) {
	case B_ROUND_CAP:
		return saffron::render::LineCap::kRound;
	case B_SQUARE_CAP:
		return saffron::render::LineCap::kSquare;
	// A value outside the known modes also ends up as a butt cap, the default of a new State.
	default:
		return saffron::render::LineCap::kButt;
	}
}

saffron::render::LineJoin ToJoin(join_mode mode)
{
	switch (mode) {
	case B_ROUND_JOIN:
		return saffron::render::LineJoin::kRound;
	case B_BEVEL_JOIN:
		return saffron::render::LineJoin::kBevel;
	case B_BUTT_JOIN:
		return saffron::render::LineJoin::kButt;
	case B_SQUARE_JOIN:
		return saffron::render::LineJoin::kSquare;
	// Mitre serves both B_MITER_JOIN and unknown values, matching the default of a new State.
	default:
		return saffron::render::LineJoin::kMiter;
	}
}

} // namespace

void saffron::PaintGradient(
	render::SpanPainter& painter, render::SpanSet& spans, const BGradient& gradient, BPoint offset)
{
	std::vector<render::ColorStop> stops;
	// The stops keep the gradient's order; an empty gradient gives an empty list.
	for (int32 i = 0; i < gradient.CountColorStops(); i++) {
		const BGradient::ColorStop* stop = gradient.ColorStopAt(i);
		stops.push_back({stop->color, stop->offset});
	}
	render::GradientShape shape;
	// The type decides the cast, so an object's GetType must agree with its class.
	if (gradient.GetType() == BGradient::TYPE_LINEAR) {
		const BGradientLinear& linear = static_cast<const BGradientLinear&>(gradient);
		shape.kind = render::GradientShape::Kind::kLinear;
		// The spans are in target coordinates and the gradient in the view's, so its points are
		// moved by the same offset as the shape.
		shape.startX = double(linear.Start().x) + offset.x;
		shape.startY = double(linear.Start().y) + offset.y;
		shape.endX = double(linear.End().x) + offset.x;
		shape.endY = double(linear.End().y) + offset.y;
	} else if (gradient.GetType() == BGradient::TYPE_RADIAL) {
		const BGradientRadial& radial = static_cast<const BGradientRadial&>(gradient);
		shape.kind = render::GradientShape::Kind::kRadial;
		shape.startX = double(radial.Center().x) + offset.x;
		shape.startY = double(radial.Center().y) + offset.y;
		// A length, so the offset does not apply.
		shape.radius = radial.Radius();
	}
	// Kinds this kit does not place keep the default shape, which puts every pixel at offset 0.
	painter.Paint(spans, shape, render::ColorRamp(std::move(stops)));
}

// Pen style.

bool BView::_HasWidePen() const
{
	// StrokeArc chooses by this between stroking a path and the one-pixel outline.
	return saffron::render::PenWidth(fState->penSize) > 1;
}

void BView::SetLineMode(cap_mode lineCap, join_mode lineJoin, float miterLimit)
{
	fState->lineCap = lineCap;
	fState->lineJoin = lineJoin;
	// A limit below 1 would bevel every corner; the platform keeps it at least 1.
	fState->miterLimit =
		std::isnan(miterLimit) ? B_DEFAULT_MITER_LIMIT : std::max(miterLimit, 1.0f);
	// Records the limit as stored, not as given: 0.2 is recorded as 1. The result is ignored
	// because the view's state changes during recording too, and LineMiterLimit must report it.
	saffron::Record(
		_Recording(), saffron::PictureOp::kSetLineMode, lineCap, lineJoin, fState->miterLimit);
}

join_mode BView::LineJoinMode() const
{
	return fState->lineJoin;
}

cap_mode BView::LineCapMode() const
{
	return fState->lineCap;
}

float BView::LineMiterLimit() const
{
	return fState->miterLimit;
}

void BView::SetFillRule(int32 rule)
{
	saffron::Record(_Recording(), saffron::PictureOp::kSetFillRule, rule);
	// Another value leaves the rule as it was, so fState holds one of these two.
	if (rule == B_EVEN_ODD || rule == B_NONZERO)
		fState->fillRule = rule;
}

int32 BView::FillRule() const
{
	return fState->fillRule;
}

void BView::_StrokePath(const pattern& p, const std::function<void(Path&, BPoint)>& build)
{
	// Read from fState up front, so the style is fixed before any span is made.
	saffron::render::PenStyle style;
	style.width = saffron::render::PenWidth(fState->penSize);
	style.cap = ToCap(fState->lineCap);
	style.join = ToJoin(fState->lineJoin);
	style.miterLimit = fState->miterLimit;
	// Like the other callbacks here, this one captures locals by reference, so _PaintSpans must
	// run it before returning and may not keep it.
	_PaintSpans(p, nullptr, [&](SpanSet& spans, BPoint offset) {
		Path path;
		// May leave the path empty, as the wide outlines do for an invalid box.
		build(path, offset);
		saffron::render::StrokePath(path, style, spans);
	});
}

void BView::_FillPath(
	const pattern& p, const BGradient* gradient, const std::function<void(Path&, BPoint)>& build)
{
	// Only path fills look at the rule; arcs, ellipses and rectangles are added as round shapes
	// without it.
	const saffron::render::FillRule rule = fState->fillRule == B_EVEN_ODD
		? saffron::render::FillRule::kEvenOdd
		: saffron::render::FillRule::kNonZero;
	_PaintSpans(p, gradient, [&](SpanSet& spans, BPoint offset) {
		Path path;
		build(path, offset);
		saffron::render::FillPathWithOutline(path, rule, spans);
	});
}

void BView::_StrokeWideLine(BPoint start, BPoint end, const pattern& p)
{
	// A path of one open segment, so the line gets its caps from the pen style.
	_StrokePath(p, [&](Path& path, BPoint offset) {
		path.MoveTo(At(start, offset));
		path.LineTo(At(end, offset));
	});
}

void BView::_StrokeWideRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
	_StrokePath(p, [&](Path& path, BPoint offset) {
		// Along the centres of the one-pixel outline's pixels.
		const IntRect box = IntRect::FromRect(rect.OffsetByCopy(offset));
		// An invalid box adds nothing to the path, so nothing is stroked.
		if (!box.IsValid())
			return;
		// Negative radii count as 0, which leaves square corners.
		path.AddRoundRect(box.left, box.top, box.right, box.bottom, std::max(0.0f, xRadius),
			std::max(0.0f, yRadius));
	});
}

void BView::_StrokeWideEllipse(BRect rect, const pattern& p)
{
	_StrokePath(p, [&](Path& path, BPoint offset) {
		const IntRect box = IntRect::FromRect(rect.OffsetByCopy(offset));
		if (!box.IsValid())
			return;
		// Halved in double to keep half pixels: a box from 10 to 19 has its centre at 14.5 and a
		// radius of 4.5, so the curve runs through the centres of the outermost pixels, 10 and 19.
		path.AddEllipse((double(box.left) + box.right) / 2, (double(box.top) + box.bottom) / 2,
			(double(box.right) - box.left) / 2, (double(box.bottom) - box.top) / 2);
	});
}

// Arcs.

void BView::StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
	if (saffron::Record(
			_Recording(), saffron::PictureOp::kStrokeArc, rect, startAngle, arcAngle, p))
		return;
	// Recording came first, so a picture holds the arc itself and the pen width is looked at when
	// it is drawn.
	if (_HasWidePen()) {
		_StrokePath(p, [&](Path& path, BPoint offset) {
			const IntRect box = IntRect::FromRect(rect.OffsetByCopy(offset));
			if (!box.IsValid())
				return;
			// The same centre and radii as in _StrokeWideEllipse, so a wide arc lies exactly on
			// the wide ellipse of its rectangle.
			path.AddArc((double(box.left) + box.right) / 2, (double(box.top) + box.bottom) / 2,
				(double(box.right) - box.left) / 2, (double(box.bottom) - box.top) / 2, startAngle,
				arcAngle);
		});
		return;
	}
	_PaintSpans(p, nullptr, [&](SpanSet& spans, BPoint offset) {
		const RoundShape shape = RoundShape::Ellipse(rect.OffsetByCopy(offset));
		// Built from the shape's own bounds, so that sector and ellipse share one centre.
		const Sector sector(shape.bounds, startAngle, arcAngle);
		// True asks for the outline; the fills below pass false.
		spans.AddRoundShape(shape, true, &sector);
	});
}

void BView::StrokeArc(
	BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, const pattern& p)
{
	// Forwards before recording, so a picture holds the rectangle form.
	StrokeArc(EllipseBox(center, xRadius, yRadius), startAngle, arcAngle, p);
}

void BView::FillArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
	_FillArc(rect, startAngle, arcAngle, p, nullptr);
}

void BView::FillArc(
	BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, const pattern& p)
{
	FillArc(EllipseBox(center, xRadius, yRadius), startAngle, arcAngle, p);
}

void BView::FillArc(BRect rect, float startAngle, float arcAngle, const BGradient& gradient)
{
	// A gradient fill has no pattern of its own, so the solid one is passed and no pixel of the
	// shape is left out.
	_FillArc(rect, startAngle, arcAngle, B_SOLID_HIGH, &gradient);
}

void BView::_FillArc(
	BRect rect, float startAngle, float arcAngle, const pattern& p, const BGradient* gradient)
{
	// A null gradient means a pattern fill. The two are recorded as different operations because
	// they carry different data.
	if (gradient != nullptr ? saffron::Record(_Recording(), saffron::PictureOp::kFillArcGradient,
								  rect, startAngle, arcAngle, *gradient)
							: saffron::Record(_Recording(), saffron::PictureOp::kFillArc, rect,
								  startAngle, arcAngle, p))
		return;
	_PaintSpans(p, gradient, [&](SpanSet& spans, BPoint offset) {
		const RoundShape shape = RoundShape::Ellipse(rect.OffsetByCopy(offset));
		const Sector sector(shape.bounds, startAngle, arcAngle);
		spans.AddRoundShape(shape, false, &sector);
	});
}

// Triangles and polygons.

void BView::StrokeTriangle(BPoint p1, BPoint p2, BPoint p3, const pattern& p)
{
	const BPoint points[3] = {p1, p2, p3};
	// Closed, so the third side is drawn as well. A picture records this as a polygon of three
	// points.
	StrokePolygon(points, 3, true, p);
}

void BView::StrokeTriangle(BPoint p1, BPoint p2, BPoint p3, BRect bounds, const pattern& p)
{
	// The bounds play no part, since the three points say where to draw.
	StrokeTriangle(p1, p2, p3, p);
}

void BView::FillTriangle(BPoint p1, BPoint p2, BPoint p3, const pattern& p)
{
	const BPoint points[3] = {p1, p2, p3};
	FillPolygon(points, 3, p);
}

void BView::FillTriangle(BPoint p1, BPoint p2, BPoint p3, BRect bounds, const pattern& p)
{
	FillTriangle(p1, p2, p3, p);
}

void BView::FillTriangle(BPoint p1, BPoint p2, BPoint p3, const BGradient& gradient)
{
	// Has an operation of its own, unlike the pattern version, which is recorded as a polygon.
	if (saffron::Record(
			_Recording(), saffron::PictureOp::kFillTriangleGradient, p1, p2, p3, gradient))
		return;
	const BPoint points[3] = {p1, p2, p3};
	_FillPath(B_SOLID_HIGH, &gradient,
		[&](Path& path, BPoint offset) { path = PolygonPath(points, 3, offset, true); });
}

void BView::StrokePolygon(const BPolygon* polygon, bool closed, const pattern& p)
{
	// An empty polygon passes this test and is stopped by the count in the array version.
	if (polygon != nullptr)
		StrokePolygon(polygon->fPoints.data(), polygon->CountPoints(), closed, p);
}

void BView::StrokePolygon(const BPoint* pointArray, int32 numPoints, bool closed, const pattern& p)
{
	// One point is enough to go on; what a stroke of it looks like is up to StrokePath.
	if (pointArray == nullptr || numPoints < 1)
		return;
	// PointList joins pointer and count, so the points are recorded together with their number.
	if (saffron::Record(_Recording(), saffron::PictureOp::kStrokePolygon,
			saffron::PointList{pointArray, numPoints}, closed, p))
		return;
	_StrokePath(p, [&](Path& path, BPoint offset) {
		path = PolygonPath(pointArray, numPoints, offset, closed);
	});
}

void BView::StrokePolygon(
	const BPoint* pointArray, int32 numPoints, BRect bounds, bool closed, const pattern& p)
{
	StrokePolygon(pointArray, numPoints, closed, p);
}

void BView::FillPolygon(const BPolygon* polygon, const pattern& p)
{
	if (polygon != nullptr)
		FillPolygon(polygon->fPoints.data(), polygon->CountPoints(), p);
}

void BView::FillPolygon(const BPoint* pointArray, int32 numPoints, const pattern& p)
{
	if (pointArray == nullptr || numPoints < 1)
		return;
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillPolygon,
			saffron::PointList{pointArray, numPoints}, p))
		return;
	_FillPath(p, nullptr, [&](Path& path, BPoint offset) {
		// A fill has no open form, hence the fixed true where StrokePolygon passes its argument.
		path = PolygonPath(pointArray, numPoints, offset, true);
	});
}

void BView::FillPolygon(const BPoint* pointArray, int32 numPoints, BRect bounds, const pattern& p)
{
	FillPolygon(pointArray, numPoints, p);
}

void BView::FillPolygon(const BPolygon* polygon, const BGradient& gradient)
{
	// The count is checked here because this version does not go through the array one.
	if (polygon == nullptr || polygon->CountPoints() < 1)
		return;
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillPolygonGradient,
			saffron::PointList{polygon->fPoints.data(), polygon->CountPoints()}, gradient))
		return;
	_FillPath(B_SOLID_HIGH, &gradient, [&](Path& path, BPoint offset) {
		path = PolygonPath(polygon->fPoints.data(), polygon->CountPoints(), offset, true);
	});
}

// Curves and shapes.

void BView::StrokeBezier(BPoint* controlPoints, const pattern& p)
{
	// Null is the one thing that can be checked; the caller must supply four points, as both
	// PointList and BezierPath read that many.
	if (controlPoints == nullptr)
		return;
	if (saffron::Record(_Recording(), saffron::PictureOp::kStrokeBezier,
			saffron::PointList{controlPoints, 4}, p))
		return;
	_StrokePath(p, [&](Path& path, BPoint offset) { path = BezierPath(controlPoints, offset); });
}

void BView::FillBezier(BPoint* controlPoints, const pattern& p)
{
	if (controlPoints == nullptr)
		return;
	if (saffron::Record(
			_Recording(), saffron::PictureOp::kFillBezier, saffron::PointList{controlPoints, 4}, p))
		return;
	// The fill rule matters here, as a curve can cross itself.
	_FillPath(
		p, nullptr, [&](Path& path, BPoint offset) { path = BezierPath(controlPoints, offset); });
}

void BView::FillBezier(BPoint* controlPoints, const BGradient& gradient)
{
	if (controlPoints == nullptr)
		return;
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillBezierGradient,
			saffron::PointList{controlPoints, 4}, gradient))
		return;
	_FillPath(B_SOLID_HIGH, &gradient,
		[&](Path& path, BPoint offset) { path = BezierPath(controlPoints, offset); });
}

void BView::StrokeShape(BShape* shape, const pattern& p)
{
	if (shape == nullptr)
		return;
	if (saffron::Record(_Recording(), saffron::PictureOp::kStrokeShape, *shape, p))
		return;
	_StrokePath(p, [&](Path& path, BPoint offset) {
		// The shape is walked afresh with the offset handed to the callback, so a BShape itself
		// stays in view coordinates.
		PathBuilder builder(path, offset);
		builder.Iterate(shape);
	});
}

void BView::FillShape(BShape* shape, const pattern& p)
{
	_FillShape(shape, p, nullptr);
}

void BView::FillShape(BShape* shape, const BGradient& gradient)
{
	_FillShape(shape, B_SOLID_HIGH, &gradient);
}

void BView::_FillShape(BShape* shape, const pattern& p, const BGradient* gradient)
{
	// Must come before the recording, which dereferences the shape.
	if (shape == nullptr)
		return;
	// One operation for gradients and one for patterns, chosen as in _FillArc.
	if (gradient != nullptr
			? saffron::Record(
				  _Recording(), saffron::PictureOp::kFillShapeGradient, *shape, *gradient)
			: saffron::Record(_Recording(), saffron::PictureOp::kFillShape, *shape, p))
		return;
	_FillPath(p, gradient, [&](Path& path, BPoint offset) {
		PathBuilder builder(path, offset);
		builder.Iterate(shape);
	});
}

// Gradient fills of the basic shapes.

void BView::FillRect(BRect rect, const BGradient& gradient)
{
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillRectGradient, rect, gradient))
		return;
	_PaintSpans(B_SOLID_HIGH, &gradient, [&](SpanSet& spans, BPoint offset) {
		// A plain rectangle goes the way of the round shapes too, so it needs no path and no fill
		// rule.
		spans.AddRoundShape(RoundShape::Rect(rect.OffsetByCopy(offset)), false);
	});
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, const BGradient& gradient)
{
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillRoundRectGradient, rect, xRadius,
			yRadius, gradient))
		return;
	_PaintSpans(B_SOLID_HIGH, &gradient, [&](SpanSet& spans, BPoint offset) {
		// The radii are passed as they come; unlike _StrokeWideRoundRect, nothing is clamped here.
		spans.AddRoundShape(
			RoundShape::RoundRect(rect.OffsetByCopy(offset), xRadius, yRadius), false);
	});
}

void BView::FillEllipse(BRect rect, const BGradient& gradient)
{
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillEllipseGradient, rect, gradient))
		return;
	_PaintSpans(B_SOLID_HIGH, &gradient, [&](SpanSet& spans, BPoint offset) {
		spans.AddRoundShape(RoundShape::Ellipse(rect.OffsetByCopy(offset)), false);
	});
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, const BGradient& gradient)
{
	// Becomes the rectangle form, which does the recording.
	FillEllipse(EllipseBox(center, xRadius, yRadius), gradient);
}

void BView::FillRegion(BRegion* region, const BGradient& gradient)
{
	if (region == nullptr)
		return;
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillRegionGradient, *region, gradient))
		return;
	_PaintSpans(B_SOLID_HIGH, &gradient, [&](SpanSet& spans, BPoint offset) {
		// Region rectangles hold whole pixels, so the offset is rounded once and added to each of
		// them, which keeps neighbours from drifting apart.
		const int32 dx = saffron::render::RoundToPixel(offset.x);
		const int32 dy = saffron::render::RoundToPixel(offset.y);
		// Only the rows the spans can hold: a region may reach far past the view.
		const IntRect& window = spans.Window();
		for (int32 i = 0; i < region->CountRects(); i++) {
			const clipping_rect rect = region->RectAtInt(i);
			// With rows 0 to 100000, dy 10 and a window from 0 to 479, the loop runs from 10 to
			// 479 instead of through 100001 rows.
			const int32 top = std::max(rect.top + dy, window.top);
			const int32 bottom = std::min(rect.bottom + dy, window.bottom);
			// Both ends are included. A rectangle wholly above or below the window has top greater
			// than bottom and adds nothing.
			for (int32 y = top; y <= bottom; y++)
				spans.Add(y, rect.left + dx, rect.right + dx);
		}
	});
}

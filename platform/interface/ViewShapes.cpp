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

PathPoint At(BPoint point, BPoint offset)
{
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
		fPath.ArcTo(rx, ry, angle, largeArc, counterClockwise, At(point, fOffset));
		return B_OK;
	}

private:
	Path& fPath;
	BPoint fOffset;
};

Path PolygonPath(const BPoint* points, int32 count, BPoint offset, bool closed)
{
	Path path;
	for (int32 i = 0; i < count; i++)
		path.LineTo(At(points[i], offset));
	if (closed)
		path.Close();
	return path;
}

Path BezierPath(const BPoint* points, BPoint offset)
{
	Path path;
	path.MoveTo(At(points[0], offset));
	path.BezierTo(At(points[1], offset), At(points[2], offset), At(points[3], offset));
	return path;
}

// The pixel box of an ellipse given by its centre and radii.
BRect EllipseBox(BPoint center, float xRadius, float yRadius)
{
	return BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius);
}

saffron::render::LineCap ToCap(cap_mode mode)
{
	switch (mode) {
	case B_ROUND_CAP:
		return saffron::render::LineCap::kRound;
	case B_SQUARE_CAP:
		return saffron::render::LineCap::kSquare;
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
	default:
		return saffron::render::LineJoin::kMiter;
	}
}

// A copy of a shape moved by an offset, for replaying pictures.
class ShapeMover : public BShapeIterator {
public:
	ShapeMover(BShape& into, BPoint offset) :
		fInto(into),
		fOffset(offset)
	{
	}

	status_t IterateMoveTo(BPoint* point) override { return fInto.MoveTo(*point + fOffset); }

	status_t IterateLineTo(int32 lineCount, BPoint* linePoints) override
	{
		for (int32 i = 0; i < lineCount; i++)
			fInto.LineTo(linePoints[i] + fOffset);
		return B_OK;
	}

	status_t IterateBezierTo(int32 bezierCount, BPoint* bezierPoints) override
	{
		for (int32 i = 0; i < bezierCount; i++) {
			const BPoint* curve = bezierPoints + 3 * i;
			fInto.BezierTo(curve[0] + fOffset, curve[1] + fOffset, curve[2] + fOffset);
		}
		return B_OK;
	}

	status_t IterateClose() override { return fInto.Close(); }

	status_t IterateArcTo(float& rx, float& ry, float& angle, bool largeArc, bool counterClockwise,
		BPoint& point) override
	{
		return fInto.ArcTo(rx, ry, angle, largeArc, counterClockwise, point + fOffset);
	}

private:
	BShape& fInto;
	BPoint fOffset;
};

BShape MovedShape(const BShape& shape, BPoint offset)
{
	BShape copy(shape);
	BShape moved;
	ShapeMover mover(moved, offset);
	mover.Iterate(&copy);
	return moved;
}

std::vector<BPoint> MovedPoints(const BPoint* points, int32 count, BPoint offset)
{
	std::vector<BPoint> moved(points, points + count);
	for (BPoint& point : moved)
		point += offset;
	return moved;
}

// A copy of a gradient of any kind, its geometry moved by `offset`.
std::shared_ptr<BGradient> MovedGradient(const BGradient& gradient, BPoint offset)
{
	std::shared_ptr<BGradient> copy;
	if (gradient.GetType() == BGradient::TYPE_LINEAR) {
		const BGradientLinear& linear = static_cast<const BGradientLinear&>(gradient);
		copy = std::make_shared<BGradientLinear>(linear.Start() + offset, linear.End() + offset);
	} else if (gradient.GetType() == BGradient::TYPE_RADIAL) {
		const BGradientRadial& radial = static_cast<const BGradientRadial&>(gradient);
		copy = std::make_shared<BGradientRadial>(radial.Center() + offset, radial.Radius());
	} else {
		copy = std::make_shared<BGradient>();
	}
	copy->SetColorStops(gradient);
	return copy;
}

} // namespace

void saffron::PaintGradient(
	render::SpanPainter& painter, render::SpanSet& spans, const BGradient& gradient, BPoint offset)
{
	std::vector<render::ColorStop> stops;
	for (int32 i = 0; i < gradient.CountColorStops(); i++) {
		const BGradient::ColorStop* stop = gradient.ColorStopAt(i);
		stops.push_back({stop->color, stop->offset});
	}
	render::GradientShape shape;
	if (gradient.GetType() == BGradient::TYPE_LINEAR) {
		const BGradientLinear& linear = static_cast<const BGradientLinear&>(gradient);
		shape.kind = render::GradientShape::Kind::kLinear;
		shape.startX = double(linear.Start().x) + offset.x;
		shape.startY = double(linear.Start().y) + offset.y;
		shape.endX = double(linear.End().x) + offset.x;
		shape.endY = double(linear.End().y) + offset.y;
	} else if (gradient.GetType() == BGradient::TYPE_RADIAL) {
		const BGradientRadial& radial = static_cast<const BGradientRadial&>(gradient);
		shape.kind = render::GradientShape::Kind::kRadial;
		shape.startX = double(radial.Center().x) + offset.x;
		shape.startY = double(radial.Center().y) + offset.y;
		shape.radius = radial.Radius();
	}
	// Kinds this kit does not place keep the default shape, which puts every pixel at offset 0.
	painter.Paint(spans, shape, render::ColorRamp(std::move(stops)));
}

// Pen style.

bool BView::_HasWidePen() const
{
	return saffron::render::PenWidth(fState->penSize) > 1;
}

void BView::SetLineMode(cap_mode lineCap, join_mode lineJoin, float miterLimit)
{
	_Record([=](BView* view, BPoint) { view->SetLineMode(lineCap, lineJoin, miterLimit); });
	fState->lineCap = lineCap;
	fState->lineJoin = lineJoin;
	// A limit below 1 would bevel every corner; the platform keeps it at least 1.
	fState->miterLimit =
		std::isnan(miterLimit) ? B_DEFAULT_MITER_LIMIT : std::max(miterLimit, 1.0f);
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
	_Record([=](BView* view, BPoint) { view->SetFillRule(rule); });
	if (rule == B_EVEN_ODD || rule == B_NONZERO)
		fState->fillRule = rule;
}

int32 BView::FillRule() const
{
	return fState->fillRule;
}

void BView::_StrokePath(const pattern& p, const std::function<void(Path&, BPoint)>& build)
{
	saffron::render::PenStyle style;
	style.width = saffron::render::PenWidth(fState->penSize);
	style.cap = ToCap(fState->lineCap);
	style.join = ToJoin(fState->lineJoin);
	style.miterLimit = fState->miterLimit;
	_PaintSpans(p, nullptr, [&](SpanSet& spans, BPoint offset) {
		Path path;
		build(path, offset);
		saffron::render::StrokePath(path, style, spans);
	});
}

void BView::_FillPath(
	const pattern& p, const BGradient* gradient, const std::function<void(Path&, BPoint)>& build)
{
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
		if (!box.IsValid())
			return;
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
		path.AddEllipse((double(box.left) + box.right) / 2, (double(box.top) + box.bottom) / 2,
			(double(box.right) - box.left) / 2, (double(box.bottom) - box.top) / 2);
	});
}

// Arcs.

void BView::StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
	if (_Record([=](BView* view, BPoint o) {
			view->StrokeArc(rect.OffsetByCopy(o), startAngle, arcAngle, p);
		}))
		return;
	if (_HasWidePen()) {
		_StrokePath(p, [&](Path& path, BPoint offset) {
			const IntRect box = IntRect::FromRect(rect.OffsetByCopy(offset));
			if (!box.IsValid())
				return;
			path.AddArc((double(box.left) + box.right) / 2, (double(box.top) + box.bottom) / 2,
				(double(box.right) - box.left) / 2, (double(box.bottom) - box.top) / 2, startAngle,
				arcAngle);
		});
		return;
	}
	_PaintSpans(p, nullptr, [&](SpanSet& spans, BPoint offset) {
		const RoundShape shape = RoundShape::Ellipse(rect.OffsetByCopy(offset));
		const Sector sector(shape.bounds, startAngle, arcAngle);
		spans.AddRoundShape(shape, true, &sector);
	});
}

void BView::StrokeArc(
	BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, const pattern& p)
{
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
	_FillArc(rect, startAngle, arcAngle, B_SOLID_HIGH, &gradient);
}

void BView::_FillArc(
	BRect rect, float startAngle, float arcAngle, const pattern& p, const BGradient* gradient)
{
	if (_Record([=, copy = gradient != nullptr ? MovedGradient(*gradient, BPoint()) : nullptr](
					BView* view, BPoint o) {
			view->_FillArc(rect.OffsetByCopy(o), startAngle, arcAngle, p,
				copy != nullptr ? MovedGradient(*copy, o).get() : nullptr);
		}))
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
	StrokePolygon(points, 3, true, p);
}

void BView::StrokeTriangle(BPoint p1, BPoint p2, BPoint p3, BRect bounds, const pattern& p)
{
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
	if (_Record([=, copy = MovedGradient(gradient, BPoint())](BView* view, BPoint o) {
			view->FillTriangle(p1 + o, p2 + o, p3 + o, *MovedGradient(*copy, o));
		}))
		return;
	const BPoint points[3] = {p1, p2, p3};
	_FillPath(B_SOLID_HIGH, &gradient,
		[&](Path& path, BPoint offset) { path = PolygonPath(points, 3, offset, true); });
}

void BView::StrokePolygon(const BPolygon* polygon, bool closed, const pattern& p)
{
	if (polygon != nullptr)
		StrokePolygon(polygon->fPoints.data(), polygon->CountPoints(), closed, p);
}

void BView::StrokePolygon(const BPoint* pointArray, int32 numPoints, bool closed, const pattern& p)
{
	if (pointArray == nullptr || numPoints < 1)
		return;
	if (_Record([=, points = MovedPoints(pointArray, numPoints, BPoint())](BView* view, BPoint o) {
			const std::vector<BPoint> moved = MovedPoints(points.data(), numPoints, o);
			view->StrokePolygon(moved.data(), numPoints, closed, p);
		}))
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
	if (_Record([=, points = MovedPoints(pointArray, numPoints, BPoint())](BView* view, BPoint o) {
			const std::vector<BPoint> moved = MovedPoints(points.data(), numPoints, o);
			view->FillPolygon(moved.data(), numPoints, p);
		}))
		return;
	_FillPath(p, nullptr, [&](Path& path, BPoint offset) {
		path = PolygonPath(pointArray, numPoints, offset, true);
	});
}

void BView::FillPolygon(const BPoint* pointArray, int32 numPoints, BRect bounds, const pattern& p)
{
	FillPolygon(pointArray, numPoints, p);
}

void BView::FillPolygon(const BPolygon* polygon, const BGradient& gradient)
{
	if (polygon == nullptr || polygon->CountPoints() < 1)
		return;
	if (_Record([points = polygon->fPoints, copy = MovedGradient(gradient, BPoint())](
					BView* view, BPoint o) {
			const std::vector<BPoint> moved =
				MovedPoints(points.data(), static_cast<int32>(points.size()), o);
			BPolygon polygon(moved.data(), static_cast<int32>(moved.size()));
			view->FillPolygon(&polygon, *MovedGradient(*copy, o));
		}))
		return;
	_FillPath(B_SOLID_HIGH, &gradient, [&](Path& path, BPoint offset) {
		path = PolygonPath(polygon->fPoints.data(), polygon->CountPoints(), offset, true);
	});
}

// Curves and shapes.

void BView::StrokeBezier(BPoint* controlPoints, const pattern& p)
{
	if (controlPoints == nullptr)
		return;
	if (_Record([=, points = MovedPoints(controlPoints, 4, BPoint())](BView* view, BPoint o) {
			std::vector<BPoint> moved = MovedPoints(points.data(), 4, o);
			view->StrokeBezier(moved.data(), p);
		}))
		return;
	_StrokePath(p, [&](Path& path, BPoint offset) { path = BezierPath(controlPoints, offset); });
}

void BView::FillBezier(BPoint* controlPoints, const pattern& p)
{
	if (controlPoints == nullptr)
		return;
	if (_Record([=, points = MovedPoints(controlPoints, 4, BPoint())](BView* view, BPoint o) {
			std::vector<BPoint> moved = MovedPoints(points.data(), 4, o);
			view->FillBezier(moved.data(), p);
		}))
		return;
	_FillPath(
		p, nullptr, [&](Path& path, BPoint offset) { path = BezierPath(controlPoints, offset); });
}

void BView::FillBezier(BPoint* controlPoints, const BGradient& gradient)
{
	if (controlPoints == nullptr)
		return;
	if (_Record([points = MovedPoints(controlPoints, 4, BPoint()),
					copy = MovedGradient(gradient, BPoint())](BView* view, BPoint o) {
			std::vector<BPoint> moved = MovedPoints(points.data(), 4, o);
			view->FillBezier(moved.data(), *MovedGradient(*copy, o));
		}))
		return;
	_FillPath(B_SOLID_HIGH, &gradient,
		[&](Path& path, BPoint offset) { path = BezierPath(controlPoints, offset); });
}

void BView::StrokeShape(BShape* shape, const pattern& p)
{
	if (shape == nullptr)
		return;
	if (_Record([copy = BShape(*shape), p](BView* view, BPoint o) {
			BShape moved = MovedShape(copy, o);
			view->StrokeShape(&moved, p);
		}))
		return;
	_StrokePath(p, [&](Path& path, BPoint offset) {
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
	if (shape == nullptr)
		return;
	if (_Record([copy = BShape(*shape), p,
					gradient = gradient != nullptr ? MovedGradient(*gradient, BPoint()) : nullptr](
					BView* view, BPoint o) {
			BShape moved = MovedShape(copy, o);
			view->_FillShape(
				&moved, p, gradient != nullptr ? MovedGradient(*gradient, o).get() : nullptr);
		}))
		return;
	_FillPath(p, gradient, [&](Path& path, BPoint offset) {
		PathBuilder builder(path, offset);
		builder.Iterate(shape);
	});
}

// Gradient fills of the basic shapes.

void BView::FillRect(BRect rect, const BGradient& gradient)
{
	if (_Record([=, copy = MovedGradient(gradient, BPoint())](BView* view, BPoint o) {
			view->FillRect(rect.OffsetByCopy(o), *MovedGradient(*copy, o));
		}))
		return;
	_PaintSpans(B_SOLID_HIGH, &gradient, [&](SpanSet& spans, BPoint offset) {
		spans.AddRoundShape(RoundShape::Rect(rect.OffsetByCopy(offset)), false);
	});
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, const BGradient& gradient)
{
	if (_Record([=, copy = MovedGradient(gradient, BPoint())](BView* view, BPoint o) {
			view->FillRoundRect(rect.OffsetByCopy(o), xRadius, yRadius, *MovedGradient(*copy, o));
		}))
		return;
	_PaintSpans(B_SOLID_HIGH, &gradient, [&](SpanSet& spans, BPoint offset) {
		spans.AddRoundShape(
			RoundShape::RoundRect(rect.OffsetByCopy(offset), xRadius, yRadius), false);
	});
}

void BView::FillEllipse(BRect rect, const BGradient& gradient)
{
	if (_Record([=, copy = MovedGradient(gradient, BPoint())](BView* view, BPoint o) {
			view->FillEllipse(rect.OffsetByCopy(o), *MovedGradient(*copy, o));
		}))
		return;
	_PaintSpans(B_SOLID_HIGH, &gradient, [&](SpanSet& spans, BPoint offset) {
		spans.AddRoundShape(RoundShape::Ellipse(rect.OffsetByCopy(offset)), false);
	});
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, const BGradient& gradient)
{
	FillEllipse(EllipseBox(center, xRadius, yRadius), gradient);
}

void BView::FillRegion(BRegion* region, const BGradient& gradient)
{
	if (region == nullptr)
		return;
	if (_Record([copy = BRegion(*region), gradient = MovedGradient(gradient, BPoint())](
					BView* view, BPoint o) {
			BRegion moved(copy);
			moved.OffsetBy(saffron::render::RoundToPixel(o.x), saffron::render::RoundToPixel(o.y));
			view->FillRegion(&moved, *MovedGradient(*gradient, o));
		}))
		return;
	_PaintSpans(B_SOLID_HIGH, &gradient, [&](SpanSet& spans, BPoint offset) {
		const int32 dx = saffron::render::RoundToPixel(offset.x);
		const int32 dy = saffron::render::RoundToPixel(offset.y);
		for (int32 i = 0; i < region->CountRects(); i++) {
			const clipping_rect rect = region->RectAtInt(i);
			for (int32 y = rect.top; y <= rect.bottom; y++)
				spans.Add(y + dy, rect.left + dx, rect.right + dx);
		}
	});
}

// BShape: a recorded list of path operations, and BShapeIterator, which plays them back.
#include "Shape.h"

#include "PointsPrivate.h"

// Keeps a path as a list of operations beside a list of their points, and plays it back through
// virtual hooks. Moves, lines, curves and arcs are recorded by _Add, while Close records an
// operation without points. Each operation holds the index of its first point, which lets Iterate
// pass a hook a pointer straight into the shape's points. The contour start and the closed flag
// serve CurrentPosition and take no part in comparison.
BShapeIterator::BShapeIterator() = default;

BShapeIterator::~BShapeIterator() = default;

status_t BShapeIterator::IterateMoveTo(BPoint* point)
{
	return B_OK;
}

status_t BShapeIterator::IterateLineTo(int32 lineCount, BPoint* linePoints)
{
	return B_OK;
}

status_t BShapeIterator::IterateBezierTo(int32 bezierCount, BPoint* bezierPoints)
{
	return B_OK;
}

status_t BShapeIterator::IterateClose()
{
	return B_OK;
}

status_t BShapeIterator::IterateArcTo(
	float& rx, float& ry, float& angle, bool largeArc, bool counterClockwise, BPoint& point)
{
	return B_OK;
}

status_t BShapeIterator::Iterate(BShape* shape)
{
	if (shape == nullptr)
		return B_BAD_VALUE;
	const std::vector<BShape::Op>& ops = shape->fOps;
	for (size_t i = 0; i < ops.size();) {
		const BShape::Op& op = ops[i];
		// The hooks get the shape's own points, so writing through the pointer changes the shape.
		// A hook must not add to the shape, since growing the vectors can move what op and points
		// refer to.
		BPoint* points = shape->fPoints.data() + op.firstPoint;
		status_t status = B_OK;
		size_t run = 1;
		switch (op.kind) {
		case BShape::OpKind::kMoveTo:
			status = IterateMoveTo(points);
			break;
		case BShape::OpKind::kLineTo:
		case BShape::OpKind::kBezierTo:
			// Points of consecutive operations of one kind follow each other.
			while (i + run < ops.size() && ops[i + run].kind == op.kind)
				run++;
			// The count is in segments, not points: two curves in a row arrive as one call with 2
			// and six points.
			status = op.kind == BShape::OpKind::kLineTo ? IterateLineTo(int32(run), points)
														: IterateBezierTo(int32(run), points);
			break;
		case BShape::OpKind::kArcTo: {
			// Copies, because the hook takes them by non-const reference; what it writes there is
			// dropped, unlike a change to the end point.
			float rx = op.rx;
			float ry = op.ry;
			float angle = op.angle;
			status = IterateArcTo(rx, ry, angle, op.largeArc, op.counterClockwise, *points);
			break;
		}
		case BShape::OpKind::kClose:
			status = IterateClose();
			break;
		}
		if (status != B_OK)
			return status;
		i += run;
	}
	return B_OK;
}

bool BShape::Op::operator==(const Op& other) const
{
	return kind == other.kind && firstPoint == other.firstPoint && rx == other.rx &&
		ry == other.ry && angle == other.angle && largeArc == other.largeArc &&
		counterClockwise == other.counterClockwise;
}

BShape::BShape() = default;

BShape::BShape(const BShape& other) = default;

BShape::~BShape() = default;

BShape& BShape::operator=(const BShape& other) = default;

bool BShape::operator==(const BShape& other) const
{
	return fOps == other.fOps && fPoints == other.fPoints;
}

bool BShape::operator!=(const BShape& other) const
{
	return !(*this == other);
}

void BShape::Clear()
{
	fOps.clear();
	fPoints.clear();
	fContourStart = BPoint();
	fClosed = false;
}

BRect BShape::Bounds() const
{
	return saffron::PointsFrame(fPoints);
}

BPoint BShape::CurrentPosition() const
{
	// After a Close, fPoints still ends with the contour's last point, so the stored start has to
	// answer instead.
	if (fClosed || fPoints.empty())
		return fContourStart;
	return fPoints.back();
}

status_t BShape::AddShape(const BShape* other)
{
	if (other == nullptr)
		return B_BAD_VALUE;
	// Copy first: `other` may be this shape.
	const std::vector<Op> ops = other->fOps;
	const std::vector<BPoint> points = other->fPoints;
	const size_t base = fPoints.size();
	for (Op op : ops) {
		// Indexes counted from the other shape's first point: with 4 points already here, its
		// index 2 becomes 6.
		op.firstPoint += base;
		fOps.push_back(op);
	}
	fPoints.insert(fPoints.end(), points.begin(), points.end());
	fContourStart = other->fContourStart;
	fClosed = other->fClosed;
	return B_OK;
}

void BShape::_Add(OpKind kind, const BPoint* points, int32 count)
{
	// Read the size before inserting, while it is still the index of the first new point.
	Op op{kind, fPoints.size()};
	fOps.push_back(op);
	fPoints.insert(fPoints.end(), points, points + count);
	if (kind == OpKind::kMoveTo)
		fContourStart = points[0];
	fClosed = false;
}

status_t BShape::MoveTo(BPoint point)
{
	_Add(OpKind::kMoveTo, &point, 1);
	return B_OK;
}

status_t BShape::LineTo(BPoint linePoint)
{
	_Add(OpKind::kLineTo, &linePoint, 1);
	return B_OK;
}

status_t BShape::BezierTo(BPoint controlPoints[3])
{
	if (controlPoints == nullptr)
		return B_BAD_VALUE;
	_Add(OpKind::kBezierTo, controlPoints, 3);
	return B_OK;
}

status_t BShape::BezierTo(const BPoint& control1, const BPoint& control2, const BPoint& endPoint)
{
	const BPoint points[3] = {control1, control2, endPoint};
	_Add(OpKind::kBezierTo, points, 3);
	return B_OK;
}

status_t BShape::ArcTo(
	float rx, float ry, float angle, bool largeArc, bool counterClockwise, const BPoint& point)
{
	_Add(OpKind::kArcTo, &point, 1);
	Op& op = fOps.back();
	op.rx = rx;
	op.ry = ry;
	op.angle = angle;
	op.largeArc = largeArc;
	op.counterClockwise = counterClockwise;
	return B_OK;
}

status_t BShape::Close()
{
	// Closing twice in a row records one operation; the next _Add clears the flag.
	if (fClosed)
		return B_OK;
	fOps.push_back(Op{OpKind::kClose, fPoints.size()});
	fClosed = true;
	return B_OK;
}

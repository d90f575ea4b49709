// Wide strokes as a union of convex pieces: bands along segments, caps and joins.
#include "Stroker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ClipList.h"
#include "PolygonFill.h"

namespace saffron::render {

namespace {

struct Vector {
	double x;
	double y;
};

// The unit vector from `a` to `b`; false when they are the same point.
bool Direction(const PathPoint& a, const PathPoint& b, Vector& _direction)
{
	double dx = b.x - a.x;
	double dy = b.y - a.y;
	double length = std::sqrt(dx * dx + dy * dy);
	if (!(length > 0))
		return false;
	_direction = {dx / length, dy / length};
	return true;
}

PathPoint Offset(const PathPoint& point, const Vector& by, double scale)
{
	return {point.x + by.x * scale, point.y + by.y * scale};
}

class Pieces {
public:
	explicit Pieces(const PenStyle& style) :
		fStyle(style),
		fHalf(style.width / 2.0)
	{
	}

	// The band along the segment from a to b, `direction` its unit vector.
	void Band(const PathPoint& a, const PathPoint& b, const Vector& direction)
	{
		Vector normal{-direction.y, direction.x};
		Quad(Offset(a, normal, fHalf), Offset(b, normal, fHalf), Offset(b, normal, -fHalf),
			Offset(a, normal, -fHalf));
	}

	// The end at `point` of a segment leaving it along `outward`.
	void Cap(const PathPoint& point, const Vector& outward, LineCap cap)
	{
		if (cap == LineCap::kRound) {
			Disc(point);
			return;
		}
		double reach = cap == LineCap::kSquare ? fHalf : 0.5;
		PathPoint end = Offset(point, outward, reach);
		Band(point, end, outward);
	}

	// The corner at `point` between a segment arriving along `in` and one leaving along `out`.
	void Join(const PathPoint& point, const Vector& in, const Vector& out)
	{
		double cross = in.x * out.y - in.y * out.x;
		double dot = in.x * out.x + in.y * out.y;
		if (cross == 0 && dot > 0)
			return;
		switch (fStyle.join) {
		case LineJoin::kRound:
			Disc(point);
			return;
		case LineJoin::kButt:
			return;
		case LineJoin::kSquare:
			Cap(point, in, LineCap::kSquare);
			Cap(point, {-out.x, -out.y}, LineCap::kSquare);
			return;
		case LineJoin::kMiter:
		case LineJoin::kBevel:
			break;
		}
		// The outer side of the turn is away from where it turns.
		double side = cross > 0 ? -fHalf : fHalf;
		PathPoint from = Offset(point, {-in.y, in.x}, side);
		PathPoint to = Offset(point, {-out.y, out.x}, side);
		if (fStyle.join == LineJoin::kMiter && 1 + dot > 0) {
			// The outer edges meet at the point plus the sum of both offsets over 1 + cos.
			Vector miter{(-in.y - out.y) * side / (1 + dot), (in.x + out.x) * side / (1 + dot)};
			double length = std::sqrt(miter.x * miter.x + miter.y * miter.y);
			if (length <= fStyle.miterLimit * fHalf) {
				Quad(point, from, Offset(point, miter, 1), to);
				return;
			}
		}
		Triangle(point, from, to);
	}

	void Disc(const PathPoint& center) { fDiscs.push_back(center); }

	// A square of the pen's width around `center`.
	void Square(const PathPoint& center)
	{
		Quad({center.x - fHalf, center.y - fHalf}, {center.x + fHalf, center.y - fHalf},
			{center.x + fHalf, center.y + fHalf}, {center.x - fHalf, center.y + fHalf});
	}

	void Quad(const PathPoint& a, const PathPoint& b, const PathPoint& c, const PathPoint& d)
	{
		fPath.MoveTo(a);
		fPath.LineTo(b);
		fPath.LineTo(c);
		fPath.LineTo(d);
		fPath.Close();
	}

	void Triangle(const PathPoint& a, const PathPoint& b, const PathPoint& c)
	{
		fPath.MoveTo(a);
		fPath.LineTo(b);
		fPath.LineTo(c);
		fPath.Close();
	}

	void Fill(SpanSet& into) const
	{
		FillPath(fPath, FillRule::kUnion, into);
		for (const PathPoint& center : fDiscs)
			_FillDisc(center, into);
	}

private:
	// The pixels whose centres lie strictly within half the width of `center`: the same disc
	// under every mirroring and quarter turn, and never wider than the band it ends.
	void _FillDisc(const PathPoint& center, SpanSet& into) const
	{
		double radius2 = fHalf * fHalf;
		// Only the rows the set keeps; a huge pen must not walk rows nobody sees.
		const IntRect& window = into.Window();
		double top = std::max(std::floor(center.y - fHalf) + 1, double(window.top));
		double bottom = std::min(std::ceil(center.y + fHalf) - 1, double(window.bottom));
		if (!(top <= bottom))
			return;
		int32 first = int32(top);
		int32 last = int32(bottom);
		for (int32 y = first; y <= last; y++) {
			double dy = y - center.y;
			double reach2 = radius2 - dy * dy;
			if (!(reach2 > 0))
				continue;
			double reach = std::sqrt(reach2);
			const double lowest = window.left - 1.0;
			const double highest = window.right + 1.0;
			int32 left = int32(std::clamp(std::floor(center.x - reach) + 1, lowest, highest));
			int32 right = int32(std::clamp(std::ceil(center.x + reach) - 1, lowest, highest));
			// A centre exactly on the circle stays out, also where the root is not exact.
			while (left <= right && (left - center.x) * (left - center.x) + dy * dy >= radius2)
				left++;
			while (left <= right && (right - center.x) * (right - center.x) + dy * dy >= radius2)
				right--;
			into.Add(y, left, right);
		}
	}

	const PenStyle& fStyle;
	double fHalf;
	Path fPath;
	std::vector<PathPoint> fDiscs;
};

void StrokeContour(const Contour& contour, const PenStyle& style, Pieces& pieces)
{
	// Repeated points make no segment.
	std::vector<PathPoint> points;
	for (const PathPoint& point : contour.points) {
		if (points.empty() || !(point == points.back()))
			points.push_back(point);
	}
	bool closed = contour.closed && points.size() > 2;
	if (closed && points.back() == points.front())
		points.pop_back();
	if (points.size() == 1) {
		if (style.cap == LineCap::kRound)
			pieces.Disc(points[0]);
		else
			pieces.Square(points[0]);
		return;
	}
	size_t count = points.size();
	size_t segments = closed ? count : count - 1;
	std::vector<Vector> directions(segments);
	for (size_t i = 0; i < segments; i++) {
		Direction(points[i], points[(i + 1) % count], directions[i]);
		pieces.Band(points[i], points[(i + 1) % count], directions[i]);
	}
	for (size_t i = 1; i < segments; i++)
		pieces.Join(points[i], directions[i - 1], directions[i]);
	if (closed) {
		pieces.Join(points[0], directions[segments - 1], directions[0]);
		return;
	}
	pieces.Cap(points[0], {-directions[0].x, -directions[0].y}, style.cap);
	pieces.Cap(points[count - 1], directions[segments - 1], style.cap);
}

} // namespace

int32 PenWidth(float penSize)
{
	return std::max<int32>(1, RoundToPixel(penSize));
}

void StrokePath(const Path& path, const PenStyle& style, SpanSet& into)
{
	if (style.width <= 1) {
		AddOutline(path, false, into);
		return;
	}
	Pieces pieces(style);
	for (const Contour& contour : path.Contours()) {
		if (!contour.points.empty())
			StrokeContour(contour, style, pieces);
	}
	pieces.Fill(into);
}

} // namespace saffron::render

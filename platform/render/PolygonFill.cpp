// Scanline filling of contours by pixel centres, with an active edge list.
#include "PolygonFill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace saffron::render {

namespace {

// One non-horizontal edge, stored from its upper to its lower end whatever its direction, so
// that the same edge walked either way crosses each row at the same bits.
struct Edge {
	double topX;
	double topY;
	double bottomX;
	double bottomY;
	// +1 when the contour runs down along it, -1 up.
	int32 winding;
	// The first and last pixel rows whose centres it crosses: top <= y < bottom.
	int32 firstRow;
	int32 lastRow;

	double CrossingAt(double y) const
	{
		return topX + (y - topY) * (bottomX - topX) / (bottomY - topY);
	}
};

double SignedArea(const Contour& contour)
{
	double area = 0;
	const std::vector<PathPoint>& points = contour.points;
	for (size_t i = 0; i < points.size(); i++) {
		const PathPoint& a = points[i];
		const PathPoint& b = points[(i + 1) % points.size()];
		area += a.x * b.y - b.x * a.y;
	}
	return area;
}

// The first whole number >= value, as a row or column, kept inside the coordinate bound.
int32 CeilToPixel(double value)
{
	double limit = kMaxCoordinate;
	return int32(std::clamp(std::ceil(value), -limit, limit));
}

void CollectEdges(const Path& path, FillRule rule, std::vector<Edge>& edges)
{
	for (const Contour& contour : path.Contours()) {
		const std::vector<PathPoint>& points = contour.points;
		if (points.size() < 3)
			continue;
		int32 flip = rule == FillRule::kUnion && SignedArea(contour) < 0 ? -1 : 1;
		for (size_t i = 0; i < points.size(); i++) {
			const PathPoint& a = points[i];
			const PathPoint& b = points[(i + 1) % points.size()];
			if (a.y == b.y)
				continue;
			Edge edge;
			bool down = a.y < b.y;
			const PathPoint& top = down ? a : b;
			const PathPoint& bottom = down ? b : a;
			edge.topX = top.x;
			edge.topY = top.y;
			edge.bottomX = bottom.x;
			edge.bottomY = bottom.y;
			edge.winding = (down ? 1 : -1) * flip;
			edge.firstRow = CeilToPixel(top.y);
			edge.lastRow = CeilToPixel(bottom.y) - 1;
			if (edge.firstRow <= edge.lastRow)
				edges.push_back(edge);
		}
	}
}

} // namespace

void FillPath(const Path& path, FillRule rule, SpanSet& into)
{
	const IntRect& window = into.Window();
	if (!window.IsValid())
		return;
	std::vector<Edge> edges;
	CollectEdges(path, rule, edges);
	std::sort(edges.begin(), edges.end(),
		[](const Edge& a, const Edge& b) { return a.firstRow < b.firstRow; });

	struct Crossing {
		int32 column;
		int32 winding;
	};
	std::vector<const Edge*> active;
	std::vector<Crossing> crossings;
	size_t next = 0;
	int32 first = edges.empty() ? 0 : std::max(edges.front().firstRow, window.top);
	for (int32 y = first; y <= window.bottom; y++) {
		while (next < edges.size() && edges[next].firstRow <= y) {
			if (edges[next].lastRow >= y)
				active.push_back(&edges[next]);
			next++;
		}
		active.erase(std::remove_if(active.begin(), active.end(),
						 [y](const Edge* edge) { return edge->lastRow < y; }),
			active.end());
		if (active.empty()) {
			if (next == edges.size())
				break;
			continue;
		}
		crossings.clear();
		for (const Edge* edge : active)
			crossings.push_back({CeilToPixel(edge->CrossingAt(y)), edge->winding});
		// Crossings in the same column enclose no pixel between them, so their order does not
		// matter.
		std::sort(crossings.begin(), crossings.end(),
			[](const Crossing& a, const Crossing& b) { return a.column < b.column; });
		int32 winding = 0;
		for (size_t i = 0; i + 1 < crossings.size(); i++) {
			winding += crossings[i].winding;
			bool inside = rule == FillRule::kEvenOdd ? (winding & 1) != 0 : winding != 0;
			if (inside && crossings[i].column < crossings[i + 1].column)
				into.Add(y, crossings[i].column, crossings[i + 1].column - 1);
		}
	}
}

void AddOutline(const Path& path, bool closeAll, SpanSet& into)
{
	for (const Contour& contour : path.Contours()) {
		const std::vector<PathPoint>& points = contour.points;
		if (points.size() == 1)
			into.AddLine(points[0].x, points[0].y, points[0].x, points[0].y);
		for (size_t i = 0; i + 1 < points.size(); i++)
			into.AddLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
		if ((contour.closed || closeAll) && points.size() > 2)
			into.AddLine(points.back().x, points.back().y, points.front().x, points.front().y);
	}
}

void FillPathWithOutline(const Path& path, FillRule rule, SpanSet& into)
{
	FillPath(path, rule, into);
	AddOutline(path, true, into);
}

} // namespace saffron::render

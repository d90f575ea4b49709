// Outlines and their filling: exact angles, arcs through their end points, shared edges.
#include <cmath>

#include <gtest/gtest.h>

#include <render/Path.h>
#include <render/PolygonFill.h>
#include <render/SpanSet.h>
#include <render/Trig.h>

using namespace saffron::render;

namespace {

// The pixels of a span set, as rows of '#' and '.', inside `box`.
std::string Picture(SpanSet& spans, const IntRect& box)
{
	std::string picture;
	for (int32 y = box.top; y <= box.bottom; y++)
		picture += std::string(size_t(box.PixelWidth()), '.') + "\n";
	spans.ForEach([&](int32 y, int32 left, int32 right) {
		for (int32 x = left; x <= right; x++)
			picture[size_t((y - box.top) * (box.PixelWidth() + 1) + (x - box.left))] = '#';
	});
	return picture;
}

} // namespace

TEST(SinCosDegrees, IsExactAtQuarterTurnsAndCloseElsewhere)
{
	struct Case {
		double degrees;
		double sine;
		double cosine;
	};
	const Case exact[] = {
		{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {360, 0, 1}, {-90, -1, 0}, {450, 1, 0}};
	for (const Case& test : exact) {
		double sine;
		double cosine;
		SinCosDegrees(test.degrees, sine, cosine);
		EXPECT_EQ(sine, test.sine) << test.degrees;
		EXPECT_EQ(cosine, test.cosine) << test.degrees;
	}
	for (double degrees = -720; degrees <= 720; degrees += 7.25) {
		double sine;
		double cosine;
		SinCosDegrees(degrees, sine, cosine);
		const double radians = degrees * M_PI / 180;
		EXPECT_NEAR(sine, std::sin(radians), 1e-10) << degrees;
		EXPECT_NEAR(cosine, std::cos(radians), 1e-10) << degrees;
	}
}

TEST(PathArcTo, RunsAlongTheCircleToItsEndOnTheSideAsked)
{
	struct Case {
		bool counterClockwise;
		bool largeArc;
		// Which way from the chord the arc bulges: -1 up, +1 down.
		int side;
	};
	// From (0, 10) to (20, 10) with radius 10 both arcs are half circles, so the direction
	// alone decides the side.
	const Case cases[] = {{false, false, -1}, {true, false, 1}, {false, true, -1}, {true, true, 1}};
	for (const Case& test : cases) {
		Path path;
		path.MoveTo({0, 10});
		path.ArcTo(10, 10, 0, test.largeArc, test.counterClockwise, {20, 10});
		const std::vector<PathPoint>& points = path.Contours().back().points;
		ASSERT_GT(points.size(), 8u);
		EXPECT_EQ(points.back(), (PathPoint{20, 10}));
		for (const PathPoint& point : points) {
			EXPECT_NEAR(std::hypot(point.x - 10, point.y - 10), 10, 1e-9);
			EXPECT_TRUE((point.y - 10) * test.side >= -1e-9) << point.x << ", " << point.y;
		}
	}
}

TEST(PathArcTo, TakesTheLargerArcWhenAsked)
{
	// Clockwise from (10, 0) to (20, 10) with radius 10: the small arc is a quarter of the
	// circle round (10, 10); the large one is three quarters of the circle round (20, 0), over
	// its top.
	for (bool large : {false, true}) {
		Path path;
		path.MoveTo({10, 0});
		path.ArcTo(10, 10, 0, large, false, {20, 10});
		double highest = 0;
		for (const PathPoint& point : path.Contours().back().points)
			highest = std::min(highest, point.y);
		if (large)
			EXPECT_NEAR(highest, -10, 0.05);
		else
			EXPECT_GE(highest, -1e-9);
	}
}

TEST(PathArcTo, RadiiTooSmallGrowToReachTheEnd)
{
	Path path;
	path.MoveTo({0, 0});
	path.ArcTo(1, 1, 0, false, false, {30, 0});
	const std::vector<PathPoint>& points = path.Contours().back().points;
	EXPECT_EQ(points.back(), (PathPoint{30, 0}));
	for (const PathPoint& point : points)
		EXPECT_NEAR(std::hypot(point.x - 15, point.y), 15, 1e-9);
}

TEST(FillPath, ShapesSharingAnEdgeShareNoPixelAndLeaveNoneOut)
{
	const IntRect window(0, 0, 19, 19);
	// A square split along a slanted line through fractional points.
	Path left;
	left.MoveTo({2.3, 1.7});
	left.LineTo({11.6, 1.7});
	left.LineTo({6.2, 17.4});
	left.LineTo({2.3, 17.4});
	Path right;
	right.MoveTo({11.6, 1.7});
	right.LineTo({17.8, 1.7});
	right.LineTo({17.8, 17.4});
	right.LineTo({6.2, 17.4});
	Path whole;
	whole.MoveTo({2.3, 1.7});
	whole.LineTo({17.8, 1.7});
	whole.LineTo({17.8, 17.4});
	whole.LineTo({2.3, 17.4});

	SpanSet leftSpans(window);
	FillPath(left, FillRule::kNonZero, leftSpans);
	SpanSet rightSpans(window);
	FillPath(right, FillRule::kNonZero, rightSpans);
	SpanSet wholeSpans(window);
	FillPath(whole, FillRule::kNonZero, wholeSpans);
	const std::string a = Picture(leftSpans, window);
	const std::string b = Picture(rightSpans, window);
	const std::string all = Picture(wholeSpans, window);
	for (size_t i = 0; i < all.size(); i++) {
		if (all[i] == '\n')
			continue;
		EXPECT_FALSE(a[i] == '#' && b[i] == '#') << "pixel " << i << " in both";
		EXPECT_EQ(a[i] == '#' || b[i] == '#', all[i] == '#') << "pixel " << i;
	}
	// The whole: columns 3 to 17, rows 2 to 17 (centres inside 2.3..17.8, 1.7..17.4).
	EXPECT_EQ(std::count(all.begin(), all.end(), '#'), 15 * 16);
}

TEST(FillPath, FillsOnlyInsideTheWindow)
{
	Path path;
	path.MoveTo({-100, -100});
	path.LineTo({100, -100});
	path.LineTo({100, 100});
	path.LineTo({-100, 100});
	SpanSet spans(IntRect(3, 4, 6, 8));
	FillPath(path, FillRule::kEvenOdd, spans);
	EXPECT_EQ(spans.Bounds(), IntRect(3, 4, 6, 8));
}

// BRegion: pixel sets built from inclusive rectangles.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <Region.h>

namespace {

// Checks region arithmetic first on small cases worked out by hand, then on random operations
// mirrored in a grid of booleans. Two helpers look at a region's stored rectangles: one sums their
// areas, the other looks for overlaps. The sum equals the number of pixels only while the
// rectangles are disjoint, so the tests that combine rectangles often check both. Contains(),
// Frame() and Intersects() are compared with the same expected pixels.
int64 PixelCount(const BRegion& region)
{
	int64 count = 0;
	for (int32 i = 0; i < region.CountRects(); i++) {
		const clipping_rect rect = region.RectAtInt(i);
		// Both edges belong to the rectangle, hence the + 1: 0 to 9 is 10 pixels. The width is
		// widened first so that the product is computed in 64 bits.
		count += int64(rect.right - rect.left + 1) * (rect.bottom - rect.top + 1);
	}
	return count;
}

// True when no pixel lies in two of the region's rectangles.
bool IsDisjoint(const BRegion& region)
{
	for (int32 i = 0; i < region.CountRects(); i++) {
		for (int32 j = i + 1; j < region.CountRects(); j++) {
			const clipping_rect a = region.RectAtInt(i);
			const clipping_rect b = region.RectAtInt(j);
			// Inclusive ranges meet when the larger start is not past the smaller end. Neighbours
			// 0 to 4 and 5 to 9 do not meet, as 5 > 4.
			if (std::max(a.left, b.left) <= std::min(a.right, b.right) &&
				std::max(a.top, b.top) <= std::min(a.bottom, b.bottom))
				return false;
		}
	}
	return true;
}

} // namespace

TEST(RegionTest, RectangleEdgesAreInclusive)
{
	BRegion region(BRect(0, 0, 9, 9));
	EXPECT_EQ(PixelCount(region), 100);
	EXPECT_TRUE(region.Contains(9, 9));
	EXPECT_FALSE(region.Contains(10, 9));
	EXPECT_EQ(region.Frame(), BRect(0, 0, 9, 9));
}

TEST(RegionTest, FractionalEdgesRoundToTheNearestPixel)
{
	struct Case {
		BRect rect;
		clipping_rect expected;
	};
	// The expected edges follow floor(x + 0.5), so halves go up, also below zero: 0.5 gives 1,
	// -0.5 gives 0 and -0.6 gives -1.
	const Case cases[] = {
		{BRect(0.4f, 0.5f, 9.49f, 9.5f), {0, 1, 9, 10}},
		{BRect(-0.5f, -0.6f, 2.2f, 2.7f), {0, -1, 2, 3}},
		{BRect(1.5f, 1.5f, 1.5f, 1.5f), {2, 2, 2, 2}},
	};
	for (const Case& c : cases) {
		BRegion region(c.rect);
		ASSERT_EQ(region.CountRects(), 1);
		const clipping_rect got = region.RectAtInt(0);
		EXPECT_EQ(got.left, c.expected.left);
		EXPECT_EQ(got.top, c.expected.top);
		EXPECT_EQ(got.right, c.expected.right);
		EXPECT_EQ(got.bottom, c.expected.bottom);
	}
}

TEST(RegionTest, EmptyAndInvertedRectanglesGiveEmptyRegions)
{
	BRegion region{BRect()};
	EXPECT_EQ(region.CountRects(), 0);
	EXPECT_FALSE(region.Frame().IsValid());
	region.Set(BRect(5, 5, 4, 9));
	EXPECT_EQ(region.CountRects(), 0);
	region.Include(BRect(3, 3, 2, 2));
	EXPECT_EQ(region.CountRects(), 0);
	EXPECT_FALSE(region.Intersects(BRect(0, 0, 100, 100)));
}

TEST(RegionTest, IncludeOfOverlappingRectanglesCountsEachPixelOnce)
{
	BRegion region(BRect(0, 0, 9, 9));
	region.Include(BRect(5, 5, 14, 14));
	region.Include(BRect(2, 2, 3, 3));
	// The second square shares the 5 x 5 pixels from 5 to 9 with the first; the third lies wholly
	// inside the first and adds nothing.
	EXPECT_EQ(PixelCount(region), 100 + 100 - 25);
	EXPECT_TRUE(IsDisjoint(region));
	EXPECT_EQ(region.Frame(), BRect(0, 0, 14, 14));
	// Inside the frame but in none of the rectangles: the frame only bounds the region.
	EXPECT_FALSE(region.Contains(12, 2));
}

TEST(RegionTest, ExcludeCutsAHole)
{
	BRegion region(BRect(0, 0, 9, 9));
	region.Exclude(BRect(3, 3, 6, 6));
	EXPECT_EQ(PixelCount(region), 100 - 16);
	EXPECT_TRUE(IsDisjoint(region));
	EXPECT_FALSE(region.Contains(3, 3));
	EXPECT_FALSE(region.Contains(6, 6));
	EXPECT_TRUE(region.Contains(2, 3));
	EXPECT_TRUE(region.Contains(7, 6));
	EXPECT_EQ(region.Frame(), BRect(0, 0, 9, 9));
}

TEST(RegionTest, IntersectWithKeepsTheCommonPixels)
{
	BRegion a(BRect(0, 0, 9, 9));
	a.Include(BRect(20, 0, 29, 9));
	BRegion b(BRect(5, 5, 24, 14));
	a.IntersectWith(&b);
	// Each square keeps 5 x 5 pixels: columns 5 to 9 of the first and 20 to 24 of the second, both
	// in rows 5 to 9.
	EXPECT_EQ(PixelCount(a), 25 + 25);
	EXPECT_TRUE(a.Contains(5, 5));
	EXPECT_TRUE(a.Contains(24, 9));
	EXPECT_FALSE(a.Contains(15, 7));

	// A null region acts as an empty one here, so nothing is left.
	a.IntersectWith(nullptr);
	EXPECT_EQ(a.CountRects(), 0);
}

TEST(RegionTest, OperationsWithItselfAreSound)
{
	BRegion region(BRect(0, 0, 9, 9));
	// Source and target are one object, so an operation must not lose the rectangles it is still
	// reading.
	region.Include(&region);
	EXPECT_EQ(PixelCount(region), 100);
	region.IntersectWith(&region);
	EXPECT_EQ(PixelCount(region), 100);
	region.Exclude(&region);
	EXPECT_EQ(region.CountRects(), 0);
}

TEST(RegionTest, EqualityComparesPixelsNotRectangles)
{
	BRegion whole(BRect(0, 0, 9, 9));
	BRegion pieces(BRect(0, 0, 9, 4));
	pieces.Include(BRect(0, 5, 4, 9));
	pieces.Include(BRect(5, 5, 9, 9));
	EXPECT_TRUE(whole == pieces);
	pieces.Exclude(BRect(9, 9, 9, 9));
	EXPECT_FALSE(whole == pieces);
}

TEST(RegionTest, OffsetByMovesEveryRectangle)
{
	BRegion region(BRect(0, 0, 9, 9));
	region.Include(BRect(20, 20, 21, 21));
	region.OffsetBy(5, -3);
	EXPECT_TRUE(region.Contains(5, -3));
	EXPECT_TRUE(region.Contains(26, 18));
	EXPECT_FALSE(region.Contains(0, 0));
	EXPECT_EQ(region.Frame(), BRect(5, -3, 26, 18));
}

TEST(RegionTest, OutOfRangeIndexGivesAnInvalidRectangle)
{
	BRegion region(BRect(0, 0, 1, 1));
	EXPECT_FALSE(region.RectAt(1).IsValid());
	EXPECT_FALSE(region.RectAt(-1).IsValid());
}

TEST(RegionTest, HugeAndNonNumberCoordinatesStayDefined)
{
	// Edges beyond the range drawing keeps are held at its limit, +-2^28.
	const int32 limit = 1 << 28;
	BRegion wide(BRect(0, 0, 3e9f, 10));
	ASSERT_EQ(wide.CountRects(), 1);
	EXPECT_EQ(wide.RectAtInt(0).right, limit);
	EXPECT_TRUE(wide.Contains(100000, 5));
	BRegion tall(BRect(-1e30f, -3e9f, 5, 5));
	EXPECT_EQ(tall.FrameInt().left, -limit);
	EXPECT_EQ(tall.FrameInt().top, -limit);
	EXPECT_EQ(BRegion(BRect(0, 0, NAN, 5)).CountRects(), 0);
	EXPECT_FALSE(wide.Contains(BPoint(NAN, 5)));
	// The excluded edges are held at the same limit as the region's right edge, so they still
	// cover it to its last pixel.
	wide.Exclude(BRect(-1e20f, -1e20f, 1e20f, 1e20f));
	EXPECT_EQ(wide.CountRects(), 0);
}

// Random rectangles included, excluded and intersected on a 48 x 48 area, against a plain grid
// of booleans doing the same.
TEST(RegionTest, OperationsMatchAPixelGridOnRandomRectangles)
{
	constexpr int32 kSize = 48;
	std::mt19937 random(1234);
	// Gives -4 to 51, so rectangles may start outside the grid on either side.
	auto coordinate = [&]() { return int32(random() % (kSize + 8)) - 4; };
	auto randomRect = [&]() {
		const int32 left = coordinate();
		const int32 top = coordinate();
		// Adding 0 to 19 makes sides of 1 to 20 pixels, never an inverted rectangle.
		return BRect(left, top, left + int32(random() % 20), top + int32(random() % 20));
	};
	for (int32 round = 0; round < 40; round++) {
		BRegion region;
		std::vector<char> grid(kSize * kSize, 0);
		auto inRect = [](const BRect& rect, int32 x, int32 y) {
			return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
		};
		for (int32 step = 0; step < 30; step++) {
			const BRect rect = randomRect();
			const uint32 op = random() % 4;
			// The union of two rectangles, so the region operations also meet operands that are
			// not a single rectangle.
			BRegion other(rect);
			other.Include(randomRect());
			for (int32 y = 0; y < kSize; y++) {
				for (int32 x = 0; x < kSize; x++) {
					char& pixel = grid[y * kSize + x];
					const bool inOther = other.Contains(x, y);
					if (op == 0)
						pixel = pixel || inRect(rect, x, y);
					else if (op == 1)
						pixel = pixel && !inRect(rect, x, y);
					else if (op == 2)
						pixel = pixel && inOther;
					else
						pixel = pixel || inOther;
				}
			}
			if (op == 0)
				region.Include(rect);
			else if (op == 1)
				region.Exclude(rect);
			else if (op == 2)
				region.IntersectWith(&other);
			else
				region.Include(&other);
			// Nothing outside the grid is ever included.
			BRegion area(BRect(0, 0, kSize - 1, kSize - 1));
			// The grid has no cells outside this area, so without the clipping the pixel counts
			// would differ.
			region.IntersectWith(&area);

			ASSERT_TRUE(IsDisjoint(region));
			int64 count = 0;
			for (int32 y = 0; y < kSize; y++) {
				for (int32 x = 0; x < kSize; x++) {
					ASSERT_EQ(region.Contains(x, y), bool(grid[y * kSize + x]))
						<< "round " << round << " step " << step << " at " << x << ", " << y;
					count += grid[y * kSize + x] ? 1 : 0;
				}
			}
			// Contains() above looks only inside the grid and cannot tell whether a pixel is
			// stored twice; the total can.
			ASSERT_EQ(PixelCount(region), count);
			for (int32 i = 0; i < 5; i++) {
				const BRect probe = randomRect();
				// Stays false for a probe that lies wholly outside the grid, where the clipped
				// region has no pixels either.
				bool meets = false;
				for (int32 y = 0; y < kSize; y++) {
					for (int32 x = 0; x < kSize; x++)
						meets = meets || (grid[y * kSize + x] && inRect(probe, x, y));
				}
				ASSERT_EQ(region.Intersects(probe), meets);
			}
		}
	}
}

// BRegion: pixel sets built from inclusive rectangles.
#include <gtest/gtest.h>

#include <Region.h>

namespace {

int64 PixelCount(const BRegion& region)
{
	int64 count = 0;
	for (int32 i = 0; i < region.CountRects(); i++) {
		const clipping_rect rect = region.RectAtInt(i);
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
	EXPECT_EQ(PixelCount(region), 100 + 100 - 25);
	EXPECT_TRUE(IsDisjoint(region));
	EXPECT_EQ(region.Frame(), BRect(0, 0, 14, 14));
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
	EXPECT_EQ(PixelCount(a), 25 + 25);
	EXPECT_TRUE(a.Contains(5, 5));
	EXPECT_TRUE(a.Contains(24, 9));
	EXPECT_FALSE(a.Contains(15, 7));

	a.IntersectWith(nullptr);
	EXPECT_EQ(a.CountRects(), 0);
}

TEST(RegionTest, OperationsWithItselfAreSound)
{
	BRegion region(BRect(0, 0, 9, 9));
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

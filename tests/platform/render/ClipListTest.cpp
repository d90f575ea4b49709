// Clip lists: union, difference and intersection keep their rectangles apart.
#include <gtest/gtest.h>

#include <render/ClipList.h>

using namespace saffron::render;

namespace {

// Pixels of a 12 x 12 area that the list holds, as a bit per pixel; with a check that no pixel
// is held by two rectangles.
std::vector<bool> Pixels(const ClipList& list)
{
	// One flag per pixel in row-major order, so pixel (x, y) sits at y * 12 + x. Lists passed in
	// must stay within 0 to 11 on both axes, as nothing here checks the index.
	std::vector<bool> pixels(144, false);
	for (const IntRect& rect : list.Rects()) {
		for (int32 y = rect.top; y <= rect.bottom; y++) {
			for (int32 x = rect.left; x <= rect.right; x++) {
				EXPECT_FALSE(pixels[y * 12 + x]) << "pixel " << x << ", " << y << " twice";
				pixels[y * 12 + x] = true;
			}
		}
	}
	return pixels;
}

} // namespace

TEST(ClipListTest, IntRectsHaveInclusiveEdges)
{
	IntRect rect(0, 0, 9, 9);
	EXPECT_EQ(rect.PixelWidth(), 10);
	EXPECT_EQ(rect.PixelHeight(), 10);
	EXPECT_TRUE(rect.Contains(9, 9));
	EXPECT_FALSE(rect.Contains(10, 9));
	EXPECT_FALSE(IntRect().IsValid());
	EXPECT_EQ(IntRect().PixelWidth(), 0);
	// With inclusive edges these two touch but share no column: the common part would start at 5
	// and end at 4.
	EXPECT_FALSE((IntRect(0, 0, 4, 4) & IntRect(5, 0, 9, 4)).IsValid());
	// Halves round up, also below zero: 0.5 becomes 1, -0.5 becomes 0, 9.49 becomes 9 and 9.5
	// becomes 10.
	EXPECT_EQ(IntRect::FromRect(BRect(0.5f, -0.5f, 9.49f, 9.5f)), IntRect(1, 0, 9, 10));
}

TEST(ClipListTest, IncludeAddsOnlyWhatIsNotHeldYet)
{
	ClipList list(IntRect(0, 0, 5, 5));
	list.Include(IntRect(3, 3, 8, 8));
	list.Include(IntRect(1, 1, 2, 2));
	list.Include(IntRect());
	std::vector<bool> pixels = Pixels(list);
	// Two 6 x 6 squares share columns and rows 3 to 5, which count once. The third rectangle lies
	// inside the first and the invalid one adds nothing.
	EXPECT_EQ(list.CountPixels(), 36 + 36 - 9);
	for (int32 y = 0; y < 12; y++) {
		for (int32 x = 0; x < 12; x++) {
			bool expected =
				IntRect(0, 0, 5, 5).Contains(x, y) || IntRect(3, 3, 8, 8).Contains(x, y);
			EXPECT_EQ(pixels[y * 12 + x], expected);
			EXPECT_EQ(list.Contains(x, y), expected);
		}
	}
	EXPECT_EQ(list.Bounds(), IntRect(0, 0, 8, 8));
}

TEST(ClipListTest, ExcludeCutsAHole)
{
	ClipList list(IntRect(0, 0, 9, 9));
	list.Exclude(IntRect(3, 4, 5, 6));
	// Called only for its check that no two rectangles overlap; the pixels themselves are not
	// needed.
	Pixels(list);
	EXPECT_EQ(list.CountPixels(), 100 - 9);
	EXPECT_FALSE(list.Contains(4, 5));
	EXPECT_TRUE(list.Contains(2, 5));
	EXPECT_TRUE(list.Contains(6, 6));
	list.Exclude(IntRect(-5, -5, 20, 20));
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_FALSE(list.Bounds().IsValid());
}

TEST(ClipListTest, IntersectionKeepsCommonPixels)
{
	ClipList list(IntRect(0, 0, 5, 5));
	list.Include(IntRect(6, 6, 10, 10));
	ClipList other(IntRect(4, 0, 7, 11));
	list.IntersectWith(other);
	Pixels(list);
	// The first square leaves columns 4 to 5 of rows 0 to 5, the second columns 6 to 7 of rows 6
	// to 10.
	EXPECT_EQ(list.CountPixels(), 2 * 6 + 2 * 5);
	EXPECT_TRUE(list.Intersects(IntRect(5, 5, 5, 5)));
	EXPECT_FALSE(list.Intersects(IntRect(0, 0, 3, 11)));

	// Only column 4, rows 0 to 5, survives; the offset then moves it to column 6, rows 1 to 6.
	list.IntersectWith(IntRect(0, 0, 4, 11));
	EXPECT_EQ(list.CountPixels(), 6);
	list.OffsetBy(2, 1);
	EXPECT_EQ(list.Bounds(), IntRect(6, 1, 6, 6));
}

TEST(ClipListTest, DefaultAndInvalidListsAreEmpty)
{
	EXPECT_TRUE(ClipList().IsEmpty());
	EXPECT_TRUE(ClipList(IntRect(3, 3, 2, 2)).IsEmpty());
	EXPECT_FALSE(ClipList().Contains(0, 0));
}

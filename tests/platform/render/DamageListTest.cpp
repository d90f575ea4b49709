// Damage lists: whatever is included stays covered, held rectangles absorb what they contain,
// and the list never grows past its cap.
#include <gtest/gtest.h>

#include <render/DamageList.h>

using namespace saffron::render;

namespace {

bool Covers(const DamageList& list, const IntRect& rect)
{
	for (int32 y = rect.top; y <= rect.bottom; y++) {
		for (int32 x = rect.left; x <= rect.right; x++) {
			bool held = false;
			for (const IntRect& own : list.Rects())
				held = held || own.Contains(x, y);
			if (!held)
				return false;
		}
	}
	return true;
}

} // namespace

TEST(DamageListTest, RectanglesInsideOnesHeldAddNothing)
{
	DamageList list;
	list.Include(IntRect(0, 0, 9, 9));
	list.Include(IntRect(2, 2, 5, 5));
	list.Include(IntRect());
	ASSERT_EQ(list.Rects().size(), 1u);
	EXPECT_EQ(list.Rects()[0], IntRect(0, 0, 9, 9));
}

TEST(DamageListTest, ARectangleReplacesTheOnesItContains)
{
	DamageList list;
	list.Include(IntRect(0, 0, 1, 1));
	list.Include(IntRect(20, 0, 21, 1));
	list.Include(IntRect(0, 0, 4, 4));
	ASSERT_EQ(list.Rects().size(), 2u);
	EXPECT_TRUE(Covers(list, IntRect(20, 0, 21, 1)));
	EXPECT_TRUE(Covers(list, IntRect(0, 0, 4, 4)));
}

// A calendar's worth of separate boxes: the list stays at its cap, covers every box, and
// merges neighbours rather than spanning the whole area with one rectangle.
TEST(DamageListTest, PastItsCapBoxesMergeWithTheirNearestNeighbour)
{
	DamageList list;
	std::vector<IntRect> boxes;
	for (int32 row = 0; row < 6; row++) {
		for (int32 column = 0; column < 7; column++)
			boxes.push_back(IntRect(column * 10, row * 10, column * 10 + 7, row * 10 + 7));
	}
	for (const IntRect& box : boxes)
		list.Include(box);
	EXPECT_EQ(list.Rects().size(), DamageList::kMaxRects);
	for (const IntRect& box : boxes)
		EXPECT_TRUE(Covers(list, box)) << box.left << ", " << box.top;
	const IntRect area(0, 0, 67, 57);
	for (const IntRect& rect : list.Rects())
		EXPECT_LT(
			rect.PixelWidth() * rect.PixelHeight(), area.PixelWidth() * area.PixelHeight() / 4);

	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
}

// The sizes a view offers layouts: explicit sizes over computed ones, and the defaults a view
// without a layout derives from GetPreferredSize.
#include <gtest/gtest.h>

#include <Alignment.h>
#include <LayoutUtils.h>
#include <Size.h>
#include <View.h>

namespace {

// Reports a fixed preferred size, as a control does.
class SizedView : public BView {
public:
	SizedView(float width, float height) :
		BView("sized", B_WILL_DRAW),
		fWidth(width),
		fHeight(height)
	{
	}

	// Writes through both pointers unconditionally, so a caller must pass two valid ones. The
	// tests below see these numbers come back out of MinSize() and PreferredSize().
	void GetPreferredSize(float* width, float* height) override
	{
		*width = fWidth;
		*height = fHeight;
	}

private:
	float fWidth;
	float fHeight;
};

} // namespace

TEST(SizeTest, DefaultIsUnsetAndIntegerPartsRoundDown)
{
	BSize size;
	EXPECT_FALSE(size.IsWidthSet());
	EXPECT_FALSE(size.IsHeightSet());
	size.SetWidth(12.75f);
	EXPECT_TRUE(size.IsWidthSet());
	// Only the integer reading drops the fraction; the stored width stays 12.75, as the next
	// comparison shows.
	EXPECT_EQ(size.IntegerWidth(), 12);
	EXPECT_EQ(size, BSize(12.75f, B_SIZE_UNSET));
	// Unset is a state of its own: a height that was never given does not equal a height of 0.
	EXPECT_NE(size, BSize(12.75f, 0));
}

TEST(AlignmentTest, RelativePositionsOfEachPart)
{
	// Each fraction is the share of the spare room that goes before the item: 0 puts it at the
	// left or top, 1 at the right or bottom.
	struct Case {
		BAlignment alignment;
		float horizontal;
		float vertical;
	};
	const Case cases[] = {
		{BAlignment(B_ALIGN_LEFT, B_ALIGN_TOP), 0, 0},
		{BAlignment(B_ALIGN_RIGHT, B_ALIGN_BOTTOM), 1, 1},
		{BAlignment(B_ALIGN_CENTER, B_ALIGN_MIDDLE), 0.5f, 0.5f},
		{BAlignment(B_ALIGN_USE_FULL_WIDTH, B_ALIGN_USE_FULL_HEIGHT), 0.5f, 0.5f},
		{BAlignment(), 0.5f, 0.5f},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(c.alignment.RelativeHorizontal(), c.horizontal);
		EXPECT_EQ(c.alignment.RelativeVertical(), c.vertical);
	}
	// Full width, centred and unset all give 0.5, so the fraction cannot tell them apart;
	// IsHorizontalSet() has to be asked.
	EXPECT_FALSE(BAlignment().IsHorizontalSet());
	EXPECT_TRUE(BAlignment(B_ALIGN_LEFT, B_ALIGN_VERTICAL_UNSET).IsHorizontalSet());
}

TEST(ViewSizesTest, FramelessViewSupportsLayoutAndStartsEmpty)
{
	BView view("plain", B_WILL_DRAW);
	// The constructor without a frame adds B_SUPPORTS_LAYOUT to the flags it is passed.
	EXPECT_EQ(view.Flags(), uint32(B_WILL_DRAW | B_SUPPORTS_LAYOUT));
	EXPECT_STREQ(view.Name(), "plain");
	EXPECT_EQ(view.MinSize(), BSize(0, 0));
	EXPECT_EQ(view.PreferredSize(), BSize(0, 0));
	EXPECT_EQ(view.MaxSize(), BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED));
	EXPECT_EQ(view.LayoutAlignment(), BAlignment(B_ALIGN_CENTER, B_ALIGN_MIDDLE));
}

TEST(ViewSizesTest, MinAndPreferredFollowGetPreferredSize)
{
	SizedView view(80, 20);
	EXPECT_EQ(view.MinSize(), BSize(80, 20));
	EXPECT_EQ(view.PreferredSize(), BSize(80, 20));
	// The preferred size does not cap the view: without an explicit maximum it may grow without
	// limit.
	EXPECT_EQ(view.MaxSize(), BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED));
}

TEST(ViewSizesTest, ExplicitSizesOverrideOnlyTheDimensionsTheySet)
{
	SizedView view(80, 20);
	view.SetExplicitMinSize(BSize(B_SIZE_UNSET, 30));
	view.SetExplicitMaxSize(BSize(200, B_SIZE_UNSET));
	view.SetExplicitPreferredSize(BSize(100, B_SIZE_UNSET));
	view.SetExplicitAlignment(BAlignment(B_ALIGN_LEFT, B_ALIGN_VERTICAL_UNSET));
	EXPECT_EQ(view.MinSize(), BSize(80, 30));
	EXPECT_EQ(view.MaxSize(), BSize(200, B_SIZE_UNLIMITED));
	EXPECT_EQ(view.PreferredSize(), BSize(100, 20));
	EXPECT_EQ(view.LayoutAlignment(), BAlignment(B_ALIGN_LEFT, B_ALIGN_MIDDLE));
	// The explicit getter returns the unset width as it was given, while MinSize() fills it in
	// with the computed 80.
	EXPECT_EQ(view.ExplicitMinSize(), BSize(B_SIZE_UNSET, 30));

	// One call replaces the minimum, maximum and preferred size together, including the dimensions
	// left unset above.
	view.SetExplicitSize(BSize(50, 10));
	EXPECT_EQ(view.MinSize(), BSize(50, 10));
	EXPECT_EQ(view.MaxSize(), BSize(50, 10));
	EXPECT_EQ(view.PreferredSize(), BSize(50, 10));
}

TEST(ViewSizesTest, FrameViewPrefersTheSizeItWasGiven)
{
	BView view(BRect(0, 0, 99, 49), "framed", B_FOLLOW_NONE, 0);
	EXPECT_EQ(view.PreferredSize(), BSize(99, 49));
	// The sizes follow the current frame, not the one given at construction.
	view.ResizeTo(59, 29);
	EXPECT_EQ(view.MinSize(), BSize(59, 29));
}

TEST(LayoutUtilsTest, AlignInFrameTable)
{
	struct Case {
		BRect frame;
		BSize max;
		BAlignment alignment;
		BRect expected;
	};
	// Sizes are one less than the pixels they span. In the centred case the spare room is 99 - 19
	// = 80 by 49 - 9 = 40; half of it added to the origin 10, 10 gives 50, 30. Full width and
	// height ignore the maximum, and an unlimited maximum leaves nothing to align.
	const Case cases[] = {
		{BRect(0, 0, 99, 49), BSize(19, 9), BAlignment(B_ALIGN_LEFT, B_ALIGN_TOP),
			BRect(0, 0, 19, 9)},
		{BRect(0, 0, 99, 49), BSize(19, 9), BAlignment(B_ALIGN_RIGHT, B_ALIGN_BOTTOM),
			BRect(80, 40, 99, 49)},
		{BRect(10, 10, 109, 59), BSize(19, 9), BAlignment(B_ALIGN_CENTER, B_ALIGN_MIDDLE),
			BRect(50, 30, 69, 39)},
		{BRect(0, 0, 99, 49), BSize(19, 9),
			BAlignment(B_ALIGN_USE_FULL_WIDTH, B_ALIGN_USE_FULL_HEIGHT), BRect(0, 0, 99, 49)},
		{BRect(0, 0, 99, 49), BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED),
			BAlignment(B_ALIGN_LEFT, B_ALIGN_TOP), BRect(0, 0, 99, 49)},
	};
	for (const Case& c : cases)
		EXPECT_EQ(BLayoutUtils::AlignInFrame(c.frame, c.max, c.alignment), c.expected);
}

TEST(LayoutUtilsTest, SumsSaturateAtUnlimited)
{
	EXPECT_EQ(BLayoutUtils::AddDistances(B_SIZE_UNLIMITED, 10), B_SIZE_UNLIMITED);
	// Two sizes of 9 cover 10 pixels each; 20 pixels together make a size of 19, so the sum is 9 +
	// 9 + 1.
	EXPECT_EQ(BLayoutUtils::AddSizesFloat(9, 9), 19);
	EXPECT_EQ(BLayoutUtils::AddSizesFloat(B_SIZE_UNLIMITED, 9), B_SIZE_UNLIMITED);
	float min = 10, max = 5, preferred = 2;
	// The minimum wins a conflict: the arguments are changed in place, with 5 and 2 both raised to
	// 10.
	BLayoutUtils::FixSizeConstraints(min, max, preferred);
	EXPECT_EQ(max, 10);
	EXPECT_EQ(preferred, 10);
}

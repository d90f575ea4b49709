// Separators: the etched line through the middle, the label set into it where the alignment
// says, and their sizes.
#include <gtest/gtest.h>

#include <SeparatorView.h>

#include "ControlsFixture.h"

namespace {

// The etched line is two rows: this darker one above, the light one below.
constexpr Rgb kShadow{152, 152, 152};
constexpr Rgb kLight{255, 255, 255};

class SeparatorViewTest : public ControlsTest {};

TEST_F(SeparatorViewTest, AnEtchedLineRunsThroughTheMiddleAndStopsAroundTheLabel)
{
	BSeparatorView* plain = new BSeparatorView(B_HORIZONTAL);
	BSeparatorView* labelled = new BSeparatorView("sep", "Options", B_HORIZONTAL, B_FANCY_BORDER,
		BAlignment(B_ALIGN_LEFT, B_ALIGN_VERTICAL_CENTER));
	{
		BAutolock lock(fWindow);
		for (BSeparatorView* view : {plain, labelled}) {
			fPanel->AddChild(view);
			// A view's size is one less than its pixel count, so this makes both 200 by 20 pixels.
			view->ResizeTo(199, 19);
		}
		plain->MoveTo(10, 10);
		labelled->MoveTo(10, 40);
	}
	Show();
	const BPoint a = OnScreen(plain, BPoint(0, 0));
	const ScreenShot shot(BRect(a.x, a.y, a.x + 199, a.y + 49));
	// Twenty rows: the line's two rows are the tenth and the eleventh.
	for (int32 x = 0; x < 200; x += 50) {
		EXPECT_EQ(shot.At(int32(a.x) + x, int32(a.y) + 9), kShadow) << x;
		EXPECT_EQ(shot.At(int32(a.x) + x, int32(a.y) + 10), kLight) << x;
		EXPECT_EQ(shot.At(int32(a.x) + x, int32(a.y) + 8), (Rgb{216, 216, 216})) << x;
	}
	// The labelled one: the label at the left, after a gap, then the line.
	const BPoint b = OnScreen(labelled, BPoint(0, 0));
	const ScreenShot labelShot(BRect(b.x, b.y, b.x + 199, b.y + 19));
	const BRect ink = labelShot.Ink();
	ASSERT_TRUE(ink.IsValid());
	// The label's first pixels come about 4 in from the left edge.
	EXPECT_NEAR(ink.left - b.x, 4, 1);
	// No line is drawn to the left of the label, and none right after it either: the line resumes
	// only after a gap, then runs to the last column.
	EXPECT_EQ(labelShot.At(int32(b.x) + 1, int32(b.y) + 9), (Rgb{216, 216, 216}));
	EXPECT_EQ(labelShot.At(int32(b.x) + 199, int32(b.y) + 9), kShadow);
	EXPECT_EQ(labelShot.At(int32(ink.right) + 2, int32(b.y) + 9), (Rgb{216, 216, 216}));
}

TEST_F(SeparatorViewTest, ASeparatorGrowsAlongItsLineOnly)
{
	// These views are never added to a window; their sizes and settings can be asked for without
	// one.
	BSeparatorView across(B_HORIZONTAL);
	BSeparatorView down(B_VERTICAL, B_PLAIN_BORDER);
	EXPECT_EQ(across.MaxSize().width, B_SIZE_UNLIMITED);
	// Equal minimum and maximum heights fix the thickness, while the length is unlimited. For the
	// vertical one the two directions swap.
	EXPECT_EQ(across.MaxSize().height, across.MinSize().height);
	EXPECT_EQ(down.MaxSize().height, B_SIZE_UNLIMITED);
	EXPECT_EQ(down.MaxSize().width, down.MinSize().width);
	EXPECT_EQ(down.BorderStyle(), B_PLAIN_BORDER);
	EXPECT_EQ(down.Orientation(), B_VERTICAL);

	BSeparatorView labelled("sep", "A long label", B_HORIZONTAL);
	EXPECT_GT(labelled.MinSize().width, labelled.StringWidth("A long label"));
	// A label makes the separator thicker than a bare line, as well as wider.
	EXPECT_GT(labelled.MinSize().height, across.MinSize().height);
	EXPECT_STREQ(labelled.Label(), "A long label");
	// Null takes the label away, and the minimum size falls back to that of a separator made
	// without one.
	labelled.SetLabel(nullptr);
	EXPECT_EQ(labelled.Label(), nullptr);
	EXPECT_EQ(labelled.MinSize(), across.MinSize());
}

} // namespace

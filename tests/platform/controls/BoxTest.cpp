// Boxes: their borders, their labels (a string or a view) and the frame left for their children.
#include <cmath>

#include <gtest/gtest.h>

#include <Box.h>
#include <StringView.h>

#include "ControlsFixture.h"

namespace {

constexpr Rgb kPanelRgb{216, 216, 216};
constexpr Rgb kLight{255, 255, 255};
constexpr Rgb kShadow{152, 152, 152};

class BoxTest : public ControlsTest {
protected:
	BBox* AddBox(border_style border)
	{
		BBox* box = new BBox(
			BRect(20, 20, 139, 99), "box", B_FOLLOW_NONE, B_WILL_DRAW | B_FRAME_EVENTS, border);
		fPanel->AddChild(box);
		return box;
	}
};

// The border of each style, read on the left edge halfway down the box and one pixel inside.
struct BorderCase {
	const char* name;
	border_style border;
	Rgb edge;
	Rgb inside;
	float inset;
};

class BoxBorderTest : public BoxTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BoxBorderTest, BorderOfEachStyleAndTheFrameItLeaves)
{
	const BorderCase& test = GetParam();
	BBox* box = AddBox(test.border);
	Show();
	const BPoint left = OnScreen(box, BPoint(0, 40));
	const BPoint right = OnScreen(box, BPoint(119, 40));
	ScreenShot shot(OnScreen(box, box->Bounds()));
	EXPECT_EQ(shot.At(int32(left.x), int32(left.y)), test.edge);
	EXPECT_EQ(shot.At(int32(left.x) + 1, int32(left.y)), test.inside);
	// The bottom right is always where the light falls last: light or nothing.
	EXPECT_EQ(shot.At(int32(right.x), int32(right.y)),
		test.border == B_NO_BORDER          ? kPanelRgb
			: test.border == B_FANCY_BORDER ? kLight
											: kShadow);
	BAutolock lock(fWindow);
	EXPECT_EQ(box->Border(), test.border);
	EXPECT_EQ(box->InnerFrame(), box->Bounds().InsetByCopy(test.inset, test.inset));
}

INSTANTIATE_TEST_SUITE_P(Styles, BoxBorderTest,
	::testing::Values(BorderCase{"Fancy", B_FANCY_BORDER, kShadow, kLight, 2},
		BorderCase{"Plain", B_PLAIN_BORDER, kLight, kPanelRgb, 1},
		BorderCase{"None", B_NO_BORDER, kPanelRgb, kPanelRgb, 0}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxTest, StringLabelSitsInTheTopEdgeWhichStopsAroundIt)
{
	BBox* box = AddBox(B_FANCY_BORDER);
	box->SetLabel("Calendar");
	EXPECT_STREQ(box->Label(), "Calendar");
	Show();
	BAutolock lock(fWindow);
	const BRect inner = box->InnerFrame();
	font_height height;
	be_bold_font->GetHeight(&height);
	const float labelHeight = std::ceil(height.ascent + height.descent);
	EXPECT_EQ(inner.top, labelHeight);
	const float edge = std::floor(labelHeight / 2);
	lock.Unlock();

	ScreenShot shot(OnScreen(box, box->Bounds()));
	const BPoint origin = OnScreen(box, BPoint(0, 0));
	// The top edge runs through the middle of the label's height, left of the label...
	EXPECT_EQ(shot.At(int32(origin.x) + 4, int32(origin.y + edge)), kShadow);
	// ...and right of it, but not behind it, where the text is.
	EXPECT_EQ(shot.At(int32(origin.x) + 110, int32(origin.y + edge)), kShadow);
	const BRect ink = ScreenShot(OnScreen(box, BRect(0, 0, 119, labelHeight))).Ink();
	ASSERT_TRUE(ink.IsValid());
	EXPECT_GE(ink.left, origin.x + 10);
	EXPECT_LE(ink.left, origin.x + 12);
	for (int32 x = 9; x < 60; x++)
		EXPECT_NE(shot.At(int32(origin.x) + x, int32(origin.y + edge)), kShadow) << x;
}

TEST_F(BoxTest, ViewLabelBecomesAChildAtTheLabelsPlace)
{
	BBox* box = AddBox(B_FANCY_BORDER);
	BStringView* label = new BStringView(BRect(0, 0, 59, 15), "label", "Options");
	EXPECT_EQ(box->SetLabel(label), B_OK);
	EXPECT_EQ(box->LabelView(), label);
	EXPECT_EQ(box->Label(), nullptr);
	EXPECT_EQ(label->Parent(), box);
	EXPECT_EQ(label->Frame().LeftTop(), BPoint(10, 0));
	EXPECT_EQ(box->InnerFrame().top, 16);

	// A view that already has a parent is refused.
	BView* adopted = new BView(BRect(0, 0, 9, 9), "adopted", B_FOLLOW_NONE, 0);
	fPanel->AddChild(adopted);
	EXPECT_EQ(box->SetLabel(adopted), B_BAD_VALUE);
	EXPECT_EQ(box->LabelView(), label);

	// A string label in its place deletes the view.
	box->SetLabel("Plain text");
	EXPECT_EQ(box->LabelView(), nullptr);
	EXPECT_EQ(box->CountChildren(), 0);
	box->SetLabel(static_cast<const char*>(nullptr));
	EXPECT_EQ(box->Label(), nullptr);
	EXPECT_EQ(box->InnerFrame().top, 2);
}

} // namespace

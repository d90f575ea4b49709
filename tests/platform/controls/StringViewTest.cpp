// The string view: where each alignment puts the text, its colours, its preferred size.
#include <cmath>

#include <gtest/gtest.h>

#include <StringView.h>

#include "ControlsFixture.h"

namespace {

// The tests find the text by its ink, the rectangle around the pixels drawn, and compare that with
// the view's frame or with the font's own measures. Both are in screen coordinates.
class StringViewTest : public ControlsTest {
protected:
	BStringView* AddStringView(float top, const char* text, alignment align)
	{
		// The view is 200 pixels wide and 16 high, so views placed 20 apart do not overlap.
		BStringView* view = new BStringView(BRect(20, top, 219, top + 15), "string", text);
		view->SetAlignment(align);
		fPanel->AddChild(view);
		return view;
	}

	// Takes a new screenshot at each call, so a change must have been drawn before it. The result
	// is invalid when the view shows no text.
	BRect InkOf(BStringView* view) { return ScreenShot(OnScreen(view, view->Bounds())).Ink(); }
};

TEST_F(StringViewTest, AlignmentsPlaceTheTextAtTheLeftTheRightAndTheMiddle)
{
	BStringView* left = AddStringView(20, "Mmm", B_ALIGN_LEFT);
	BStringView* right = AddStringView(40, "Mmm", B_ALIGN_RIGHT);
	BStringView* centre = AddStringView(60, "Mmm", B_ALIGN_CENTER);
	EXPECT_EQ(right->Alignment(), B_ALIGN_RIGHT);
	Show();

	const BRect frame = OnScreen(left, left->Bounds());
	const float width = be_plain_font->StringWidth("Mmm");
	const BRect leftInk = InkOf(left);
	const BRect rightInk = InkOf(right);
	const BRect centreInk = InkOf(centre);
	ASSERT_TRUE(leftInk.IsValid() && rightInk.IsValid() && centreInk.IsValid());

	EXPECT_GE(leftInk.left, frame.left);
	EXPECT_LE(leftInk.left, frame.left + 2);
	EXPECT_LE(rightInk.right, frame.right);
	EXPECT_GE(rightInk.right, frame.right - 2);
	// The middle may be off by a pixel and a half, as the text's start is rounded and the side
	// bearings need not be equal.
	EXPECT_NEAR((centreInk.left + centreInk.right) / 2, (frame.left + frame.right) / 2, 1.5);
	// The ink lies within the advances, short of the side bearings.
	EXPECT_LE(leftInk.Width(), width);
	EXPECT_GT(leftInk.Width(), width - 5);
	EXPECT_NEAR(rightInk.Width(), leftInk.Width(), 1);
	EXPECT_NEAR(centreInk.Width(), leftInk.Width(), 1);
}

TEST_F(StringViewTest, BaselineStandsTheFontsDescentAboveTheBottom)
{
	BStringView* view = AddStringView(20, "Mmm", B_ALIGN_LEFT);
	Show();

	font_height height;
	be_plain_font->GetHeight(&height);
	const float baseline = OnScreen(view, view->Bounds()).bottom - height.descent;
	// "Mmm" has no descender: its lowest row of ink is the one just above the baseline.
	EXPECT_NEAR(InkOf(view).bottom, baseline - 1, 1);
}

TEST_F(StringViewTest, TextIsDrawnInTheHighColourOverTheParentsColour)
{
	BStringView* view = AddStringView(20, "Colour", B_ALIGN_LEFT);
	view->SetHighColor(200, 0, 0);
	Show();
	{
		BAutolock lock(fWindow);
		// Attaching gave the view its parent's background, although the test set just the text
		// colour.
		EXPECT_EQ(ToRgb(view->ViewColor()), ToRgb(kPanel));
	}

	const BRect area = OnScreen(view, view->Bounds());
	const ScreenShot shot(area);
	// Green falls from the panel's grey towards the text's 0 as a pixel is covered more, so the
	// pixel with the least green is the one nearest the pure text colour.
	const Rgb ink = shot.LeastGreen();
	EXPECT_LT(ink.green, 100);
	EXPECT_GT(ink.red, 195);
	// Glyph edges mix red with the panel's grey, never with a lighter colour.
	for (int32 y = int32(area.top); y <= int32(area.bottom); y++) {
		for (int32 x = int32(area.left); x <= int32(area.right); x++) {
			const Rgb pixel = shot.At(x, y);
			ASSERT_LE(pixel.green, kPanel.green) << x << ", " << y;
			// The text has no green or blue and the panel has equal amounts of both, so a plain
			// mix keeps the two equal. Coloured fringes at the glyph edges would part them.
			ASSERT_NEAR(pixel.green, pixel.blue, 1) << x << ", " << y;
		}
	}
}

TEST_F(StringViewTest, SetTextRedraws)
{
	BStringView* view = AddStringView(20, "i", B_ALIGN_LEFT);
	Show();
	const float before = InkOf(view).Width();
	{
		// The lock is let go before the wait, because the window's thread needs it to redraw.
		BAutolock lock(fWindow);
		view->SetText("MMMMMM");
	}
	saffron::Desktop::WaitIdle();
	EXPECT_GT(InkOf(view).Width(), before + 20);
	BAutolock lock(fWindow);
	EXPECT_STREQ(view->Text(), "MMMMMM");
}

TEST_F(StringViewTest, TextIsNullWhenNoneWasGiven)
{
	BStringView* view = AddStringView(20, nullptr, B_ALIGN_LEFT);
	// Null and the empty string are kept apart: a null text reads back as null, "" reads back as
	// "", and setting null again brings null back.
	EXPECT_EQ(view->Text(), nullptr);
	view->SetText("");
	EXPECT_STREQ(view->Text(), "");
	view->SetText(nullptr);
	EXPECT_EQ(view->Text(), nullptr);
	Show();
	EXPECT_FALSE(InkOf(view).IsValid());
}

TEST_F(StringViewTest, PreferredSizeIsTheTextsWidthAndTheFontsHeight)
{
	BStringView* view = AddStringView(20, "Preferred", B_ALIGN_LEFT);
	float width = 0;
	float height = 0;
	view->GetPreferredSize(&width, &height);
	font_height fontHeight;
	be_plain_font->GetHeight(&fontHeight);
	// Rounded up to a whole pixel, so a width of 51.2 asks for 52.
	EXPECT_EQ(width, std::ceil(be_plain_font->StringWidth("Preferred")));
	EXPECT_EQ(height, std::ceil(fontHeight.ascent + fontHeight.descent + fontHeight.leading));

	view->ResizeToPreferred();
	// The preferred size is meant as Width() and Height(), the distance between the edges, which
	// is one less than the count of pixels.
	EXPECT_EQ(view->Bounds().Width(), width);
	EXPECT_EQ(view->Bounds().Height(), height);
}

} // namespace

namespace {

TEST_F(StringViewTest, TextWiderThanTheViewIsDrawnCutAtItsEndWithAnEllipsis)
{
	const char* text = "Wednesday, the twenty-third of December";
	BStringView* cut = new BStringView(BRect(20, 20, 99, 35), "cut", text);
	fPanel->AddChild(cut);
	BString expected(text);
	// The same cut made by the font itself, at 80 because columns 20 to 99 are 80 pixels.
	be_plain_font->TruncateString(&expected, B_TRUNCATE_END, 80);
	// Were the text to fit uncut, the two views would match without showing anything about
	// truncation.
	ASSERT_NE(expected, text);
	BStringView* precut = new BStringView(BRect(20, 40, 99, 55), "precut", expected.String());
	fPanel->AddChild(precut);
	Show();

	ScreenShot shot(OnScreen(fPanel, BRect(20, 20, 99, 55)));
	const BPoint origin = OnScreen(fPanel, BPoint(20, 20));
	// Compares the 16 rows of the first view with those of the second, 20 pixels lower in the same
	// shot. The 4 rows between the views are left out.
	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 0; x < 80; x++) {
			ASSERT_EQ(shot.At(int32(origin.x) + x, int32(origin.y) + y),
				shot.At(int32(origin.x) + x, int32(origin.y) + y + 20))
				<< "at " << x << ", " << y;
		}
	}
}

} // namespace

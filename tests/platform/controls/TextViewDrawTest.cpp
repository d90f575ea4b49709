// The text view in a window: lines drawn in the text rectangle, blended toward the view colour.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include <TextView.h>

#include "ControlsFixture.h"

namespace {

constexpr rgb_color kYellow = {244, 204, 66, 255};

class TextViewDrawTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		fText = new BTextView(
			BRect(20, 20, 239, 139), "text", BRect(10, 10, 200, 100), B_FOLLOW_NONE, B_WILL_DRAW);
		fPanel->AddChild(fText);
		fText->SetViewColor(kYellow);
	}

	BTextView* fText = nullptr;
};

TEST_F(TextViewDrawTest, EachLineIsDrawnInItsOwnBandOfTheTextRectangle)
{
	fText->SetText("Hello\nWorld");
	const float lineHeight = fText->LineHeight(0);
	Show();

	const BRect textRect = OnScreen(fText, fText->TextRect());
	const ScreenShot firstLine(
		BRect(textRect.left - 5, textRect.top, textRect.right, textRect.top + lineHeight - 1));
	const ScreenShot secondLine(BRect(textRect.left - 5, textRect.top + lineHeight, textRect.right,
		textRect.top + 2 * lineHeight - 1));
	const ScreenShot below(BRect(textRect.left - 5, textRect.top + 2 * lineHeight, textRect.right,
		textRect.top + 4 * lineHeight));

	const BRect hello = firstLine.Ink();
	const BRect world = secondLine.Ink();
	ASSERT_TRUE(hello.IsValid());
	ASSERT_TRUE(world.IsValid());
	EXPECT_FALSE(below.Ink().IsValid());
	// Both start at the rectangle's left edge, give or take the first glyph's bearing.
	EXPECT_NEAR(hello.left, textRect.left, 2);
	EXPECT_NEAR(world.left, textRect.left, 2);
	EXPECT_NEAR(hello.Width(), std::round(be_plain_font->StringWidth("Hello")), 3);
}

TEST_F(TextViewDrawTest, TextBlendsTowardTheViewColour)
{
	fText->SetText("Blending text");
	Show();

	const BRect area = OnScreen(fText, fText->Bounds());
	const ScreenShot shot(area);
	ASSERT_TRUE(shot.Ink().IsValid());
	// In copy mode the glyph edges mix black with the low colour; with the view colour as low
	// colour every pixel is a darker shade of yellow, never a grey from a white low colour.
	for (int32 y = int32(area.top); y <= int32(area.bottom); y++) {
		for (int32 x = int32(area.left); x <= int32(area.right); x++) {
			const Rgb pixel = shot.At(x, y);
			const float shade = pixel.red / 244.0f;
			ASSERT_NEAR(pixel.green, shade * 204, 3) << x << ", " << y << ": " << pixel;
			ASSERT_NEAR(pixel.blue, shade * 66, 3) << x << ", " << y << ": " << pixel;
		}
	}
}

TEST_F(TextViewDrawTest, TextTakesTheColourGiven)
{
	const rgb_color red = {200, 0, 0, 255};
	fText->SetFontAndColor(be_plain_font, B_FONT_ALL, &red);
	fText->SetViewColor(255, 255, 255);
	fText->SetText("Red text");
	Show();

	const ScreenShot shot(OnScreen(fText, fText->Bounds()));
	// The strongest ink is mostly red over white: red stays high as green and blue fall.
	const Rgb ink = shot.LeastGreen();
	EXPECT_LT(ink.green, 100);
	EXPECT_NEAR(ink.blue, ink.green, 1);
	EXPECT_GT(ink.red, 195);
	EXPECT_FALSE(shot.Ink().IsValid()) << "nothing is drawn in black";
}

TEST_F(TextViewDrawTest, WrappedLinesKeepTheirCountOnceAttached)
{
	fText->SetText("word word word word word word word word word word word word");
	const int32 unattached = fText->CountLines();
	Show();
	BAutolock lock(fWindow);
	EXPECT_GT(unattached, 1);
	EXPECT_EQ(fText->CountLines(), unattached);
}

} // namespace

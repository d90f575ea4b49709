// The help bubble's picture on the screen: the desktop through the body, the edges, the text.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <display/Desktop.h>

#include "BubbleTesting.h"

using namespace bubble_testing;
using saffron::Desktop;
using saffron::test::ScreenArea;
using saffron::test::ScreenPixel;

namespace {

constexpr int kTolerance = 2;

// The brightest channel: 0 for black.
int Brightest(const Rgb& color)
{
	return std::max({color.red, color.green, color.blue});
}

// Pixels of `area` in columns 0 to `width` - 1, row by row.
std::vector<Rgb> LeftPart(const ScreenArea& area, int32 width, int32 height)
{
	std::vector<Rgb> pixels;
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++)
			pixels.push_back(area.At(x, y));
	}
	return pixels;
}

} // namespace

TEST_F(BubbleTest, TheDesktopShowsThroughTheBodyInsideADarkOutline)
{
	MBubble* bubble = MakeBubble("Help bubble");
	bubble->Show();
	const BRect frame = WindowFrame();
	const int32 w = frame.IntegerWidth();
	const ScreenArea picture = Picture();
	ASSERT_EQ(picture.Status(), B_OK);

	// Inside, right of the text: white at 180 over the shadow over the desktop, neither one.
	const Rgb body = picture.At(w - 3, 7);
	EXPECT_TRUE(body.IsNear(BodyOver(kDesktopColor), kTolerance)) << body;
	EXPECT_NE(body, kDesktopColor);
	EXPECT_NE(body, kWhite);
	EXPECT_GT(body.blue, body.red);

	// The outline's top row and left column, over the body where the shadow does not reach.
	for (const Rgb& outline : {picture.At(w / 2, 0), picture.At(0, 7)}) {
		EXPECT_TRUE(outline.IsNear(OutlineOver(kDesktopColor), kTolerance)) << outline;
		EXPECT_LT(Brightest(outline), 100);
	}
	// The light inner edge one pixel in.
	const Rgb edge = picture.At(w / 2, 1);
	EXPECT_TRUE(edge.IsNear(InnerEdgeOver(kDesktopColor), kTolerance)) << edge;
	// The soft shadow alone, one pixel past the body on the right and below.
	for (const Rgb& shadow : {picture.At(w - 1, 7), picture.At(w / 2, 15)}) {
		EXPECT_TRUE(shadow.IsNear(ShadowOver(kDesktopColor), kTolerance)) << shadow;
		EXPECT_NE(shadow, kDesktopColor);
	}
	// The last column and row of the window are the screen's own.
	EXPECT_EQ(picture.At(w, 7), kDesktopColor);
	EXPECT_EQ(picture.At(w / 2, 16), kDesktopColor);
}

TEST_F(BubbleTest, TheTextIsDrawnInBlack)
{
	MBubble* bubble = MakeBubble("HIll");
	bubble->Show();
	const ScreenArea picture = Picture();
	int darkest = 255;
	for (int32 y = 2; y <= 13; y++) {
		for (int32 x = 5; x < 5 + 20; x++)
			darkest = std::min(darkest, Brightest(picture.At(x, y)));
	}
	EXPECT_LE(darkest, 10);
}

TEST_F(BubbleTest, OnlyTheFirstLineIsDrawn)
{
	MBubble* bubble = MakeBubble("Help");
	bubble->Show();
	const std::vector<Rgb> firstLineAlone = Picture().Pixels();
	bubble->Hide();

	bubble->SetText("Help\nSecond line, longer than the first");
	bubble->Show();
	EXPECT_EQ(Picture().Pixels(), firstLineAlone);
}

TEST_F(BubbleTest, ATabIsDrawnAsThreeSpaces)
{
	MBubble* bubble = MakeBubble("");
	struct Shown {
		std::vector<Rgb> pixels;
		int32 width;
	};
	// The left part of each picture, where bubbles of different widths draw alike.
	const auto show = [&](const char* text) {
		bubble->SetText(text);
		bubble->Show();
		const BRect frame = WindowFrame();
		const ScreenArea picture(frame);
		bubble->Hide();
		return Shown{LeftPart(picture, 14, 17), frame.IntegerWidth()};
	};
	const Shown tab = show("a\tb");
	const Shown spaces = show("a   b");
	const Shown none = show("ab");
	// Wide enough that the left part holds both letters and no right-hand corner.
	ASSERT_GT(std::min(tab.width, spaces.width), 14 + 6);
	EXPECT_EQ(tab.pixels, spaces.pixels);
	EXPECT_NE(tab.pixels, none.pixels);
}

TEST_F(BubbleTest, NearTheScreenEdgeTheVisiblePartIsDrawn)
{
	MBubble* bubble = MakeBubble("Help bubble");
	// The bubble's corner lands at (1022, -8): two columns and nine rows are on the screen.
	Desktop::MovePointer(BPoint(1020, 4));
	bubble->Show();
	EXPECT_TRUE(IsShowing());
	EXPECT_FALSE(fWindow->IsLocked());
	EXPECT_EQ(WindowFrame().LeftTop(), BPoint(1022, -8));
	// Window rows 8 to 11 of the outline's left column and of the inner edge beside it.
	for (float y = 0; y <= 3; y++) {
		const Rgb outline = ScreenPixel(1022, y);
		EXPECT_TRUE(outline.IsNear(OutlineOver(kDesktopColor), kTolerance)) << outline;
		const Rgb edge = ScreenPixel(1023, y);
		EXPECT_TRUE(edge.IsNear(InnerEdgeOver(kDesktopColor), kTolerance)) << edge;
	}
	bubble->Hide();
	EXPECT_FALSE(IsShowing());
	EXPECT_EQ(ScreenPixel(1022, 0), kDesktopColor);

	// Wholly off the screen it still shows and hides.
	Desktop::MovePointer(BPoint(1023, 767));
	bubble->Show();
	EXPECT_TRUE(IsShowing());
	EXPECT_FALSE(fWindow->IsLocked());
	EXPECT_EQ(WindowFrame().LeftTop(), BPoint(1025, 755));
	bubble->Hide();
	EXPECT_FALSE(IsShowing());
}

TEST_F(BubbleTest, OverAWindowTheWindowShowsThrough)
{
	constexpr Rgb kRed = {200, 30, 30};
	BWindow* window = new BWindow(
		BRect(400, 250, 699, 449), "below", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	BView* view = new BView(window->Bounds(), "red", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	view->SetViewColor(kRed.red, kRed.green, kRed.blue);
	window->AddChild(view);
	window->Show();
	Desktop::WaitIdle();

	MBubble* bubble = MakeBubble("Help bubble");
	bubble->Show();
	const int32 w = WindowFrame().IntegerWidth();
	const Rgb body = Picture().At(w - 3, 7);
	EXPECT_TRUE(body.IsNear(BodyOver(kRed), kTolerance)) << body;
	EXPECT_GT(body.red, body.blue);

	ASSERT_TRUE(window->Lock());
	window->Quit();
}

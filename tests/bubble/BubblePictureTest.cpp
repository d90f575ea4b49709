// The help bubble's picture on the screen: the desktop through the body, the edges, the text.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <display/Desktop.h>

#include "BubbleTesting.h"

using namespace bubble_testing;
using saffron::Desktop;
using saffron::test::SameColor;
using saffron::test::SameImage;

namespace {

// The brightest channel: 0 for black.
int Brightest(rgb_color color)
{
	return std::max({color.red, color.green, color.blue});
}

} // namespace

TEST_F(BubbleTest, TheDesktopShowsThroughTheBodyInsideADarkOutline)
{
	MBubble* bubble = MakeBubble("Help bubble");
	bubble->Show();
	const BRect frame = WindowFrame();
	const int32 w = frame.IntegerWidth();
	const Image picture = Picture();

	// Inside, right of the text: white at 180 over the shadow over the desktop, neither one.
	const rgb_color body = picture.At(w - 3, 7);
	EXPECT_TRUE(Near(body, BodyOver(kDesktopColor)));
	EXPECT_FALSE(SameColor(body, kDesktopColor));
	EXPECT_FALSE(SameColor(body, kWhite));
	EXPECT_GT(body.blue, body.red);

	// The outline's top row and left column, over the body where the shadow does not reach.
	for (const rgb_color outline : {picture.At(w / 2, 0), picture.At(0, 7)}) {
		EXPECT_TRUE(Near(outline, OutlineOver(kDesktopColor)));
		EXPECT_LT(Brightest(outline), 100);
	}
	// The light inner edge one pixel in.
	EXPECT_TRUE(Near(picture.At(w / 2, 1), InnerEdgeOver(kDesktopColor)));
	// The soft shadow alone, one pixel past the body on the right and below.
	for (const rgb_color shadow : {picture.At(w - 1, 7), picture.At(w / 2, 15)}) {
		EXPECT_TRUE(Near(shadow, ShadowOver(kDesktopColor)));
		EXPECT_FALSE(SameColor(shadow, kDesktopColor));
	}
	// The last column and row of the window are the screen's own.
	EXPECT_TRUE(SameColor(picture.At(w, 7), kDesktopColor));
	EXPECT_TRUE(SameColor(picture.At(w / 2, 16), kDesktopColor));
}

TEST_F(BubbleTest, TheTextIsDrawnInBlack)
{
	MBubble* bubble = MakeBubble("HIll");
	bubble->Show();
	const Image picture = Picture();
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
	const Image firstLineAlone = Picture();
	bubble->Hide();

	bubble->SetText("Help\nSecond line, longer than the first");
	bubble->Show();
	EXPECT_TRUE(SameImage(Picture(), firstLineAlone));
}

TEST_F(BubbleTest, ATabIsDrawnAsThreeSpaces)
{
	MBubble* bubble = MakeBubble("");
	struct Shown {
		Image leftPart;
		int32 width;
	};
	// The left part of each picture, where bubbles of different widths draw alike.
	const auto show = [&](const char* text) {
		bubble->SetText(text);
		bubble->Show();
		BRect leftPart = WindowFrame();
		const int32 width = leftPart.IntegerWidth();
		leftPart.right = leftPart.left + 13;
		Desktop::WaitIdle();
		Shown shown{ReadScreen(leftPart), width};
		bubble->Hide();
		return shown;
	};
	const Shown tab = show("a\tb");
	const Shown spaces = show("a   b");
	const Shown none = show("ab");
	// Wide enough that the left part holds both letters and no right-hand corner.
	ASSERT_GT(std::min(tab.width, spaces.width), 14 + 6);
	EXPECT_TRUE(SameImage(tab.leftPart, spaces.leftPart));
	EXPECT_FALSE(SameImage(tab.leftPart, none.leftPart));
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
		EXPECT_TRUE(Near(ScreenPixel(1022, y), OutlineOver(kDesktopColor)));
		EXPECT_TRUE(Near(ScreenPixel(1023, y), InnerEdgeOver(kDesktopColor)));
	}
	bubble->Hide();
	EXPECT_FALSE(IsShowing());
	EXPECT_TRUE(SameColor(ScreenPixel(1022, 0), kDesktopColor));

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
	constexpr rgb_color kRed = {200, 30, 30, 255};
	BWindow* window = new BWindow(
		BRect(400, 250, 699, 449), "below", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	BView* view = new BView(window->Bounds(), "red", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	view->SetViewColor(kRed);
	window->AddChild(view);
	window->Show();
	Desktop::WaitIdle();

	MBubble* bubble = MakeBubble("Help bubble");
	bubble->Show();
	const int32 w = WindowFrame().IntegerWidth();
	const rgb_color body = Picture().At(w - 3, 7);
	EXPECT_TRUE(Near(body, BodyOver(kRed)));
	EXPECT_GT(body.red, body.blue);

	ASSERT_TRUE(window->Lock());
	window->Quit();
}

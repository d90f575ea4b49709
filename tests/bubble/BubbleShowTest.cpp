// The help bubble's window and text: set-up, when Show shows, where it puts the bubble, Hide.
#include <cmath>

#include <gtest/gtest.h>

#include <View.h>
#include <display/Desktop.h>

#include "BubbleTesting.h"

using namespace bubble_testing;
using saffron::Desktop;

// Checks the bubble against what the fixture reads back: MakeBubble builds it and finds its
// window, Show and Hide act on it, and IsShowing, WindowFrame and Picture tell the result.
// Expected places follow from the pointer: the left edge lies 2 right of it, the top 12 above it,
// and the height is 16. Place and width are settled when a hidden bubble is shown, so a new text
// or pointer position counts only after a Hide. Direct reads of fWindow are made under its lock,
// which the fixture's helpers take themselves.
TEST_F(BubbleTest, IsABubbleMessageWithAHiddenBorderlessWindowThatAvoidsTheFocus)
{
	MBubble* bubble = MakeBubble("Help");
	EXPECT_EQ(bubble->what, 1114989164u);
	// The characters packed high byte first make 0x4275626C, which is the decimal value above.
	EXPECT_EQ(bubble->what, uint32('Bubl'));
	EXPECT_EQ(bubble->CountNames(B_ANY_TYPE), 0);

	ASSERT_TRUE(fWindow->Lock());
	EXPECT_TRUE(fWindow->IsHidden());
	EXPECT_GE(fWindow->Thread(), 0);
	EXPECT_EQ(fWindow->Frame(), BRect(10, 10, 100, 26));
	EXPECT_EQ(fWindow->Look(), 19);
	EXPECT_EQ(fWindow->Feel(), 0);
	EXPECT_EQ(fWindow->Flags(), 0x2003u);
	EXPECT_EQ(fWindow->Workspaces(), 0xFFFFFFFFu);
	ASSERT_EQ(fWindow->CountChildren(), 1);
	BView* display = fWindow->ChildAt(0);
	EXPECT_EQ(display->Frame(), BRect(0, 0, 90, 16));
	EXPECT_EQ(display->Name(), nullptr);
	EXPECT_EQ(display->ResizingMode(), 4660u);
	EXPECT_EQ(display->Flags(), 0u);
	EXPECT_EQ(display->DrawingMode(), B_OP_ALPHA);
	EXPECT_EQ(display->HighColor().red, 100);
	EXPECT_EQ(display->LowColor().green, 100);
	fWindow->Unlock();
}

TEST_F(BubbleTest, ShowWithoutTextLeavesTheBubbleHidden)
{
	// The cast gives both elements one type; the list could not deduce it from a bare nullptr
	// beside a string literal.
	for (const char* text : {static_cast<const char*>(nullptr), ""}) {
		MBubble* bubble = MakeBubble(text);
		bubble->Show();
		EXPECT_FALSE(IsShowing());
		// The frame is still the constructor's, so Show left without placing the window.
		EXPECT_EQ(WindowFrame(), BRect(10, 10, 100, 26));
	}
	// Emptied by SetText as well.
	MBubble* bubble = MakeBubble("Help");
	bubble->SetText("");
	bubble->Show();
	EXPECT_FALSE(IsShowing());
}

TEST_F(BubbleTest, ShowPutsTheBubbleBesideThePointerAsWideAsItsFirstLine)
{
	const char* text = "Help bubble";
	const float measured = MeasuredLineWidth(text);
	// A fractional width shows the cut towards zero.
	ASSERT_NE(measured, std::trunc(measured));
	// A measured 61.4, for example, gives 61 + 10 = 71 and a right edge at 573.
	const float width = std::trunc(measured) + 10;

	MBubble* bubble = MakeBubble(text);
	bubble->Show();
	EXPECT_TRUE(IsShowing());
	EXPECT_EQ(WindowFrame(), BRect(502, 288, 502 + width, 304));
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(fWindow->ChildAt(0)->Frame(), BRect(0, 0, width, 16));
	fWindow->Unlock();
}

TEST_F(BubbleTest, ASecondShowNeitherMovesNorRedrawsTheBubble)
{
	MBubble* bubble = MakeBubble("Help");
	bubble->Show();
	const BRect frame = WindowFrame();
	const Image picture = Picture();

	bubble->SetText("A much longer help text");
	Desktop::MovePointer(BPoint(200, 100));
	bubble->Show();
	EXPECT_EQ(WindowFrame(), frame);
	EXPECT_TRUE(saffron::test::SameImage(Picture(), picture));
}

TEST_F(BubbleTest, HideThenShowFollowsThePointerAndTheNewText)
{
	MBubble* bubble = MakeBubble("Help");
	bubble->Show();
	bubble->Hide();
	EXPECT_FALSE(IsShowing());
	// Hiding a hidden bubble changes nothing.
	bubble->Hide();
	EXPECT_FALSE(IsShowing());

	bubble->SetText("A much longer help text");
	Desktop::MovePointer(BPoint(200, 100));
	bubble->Show();
	EXPECT_TRUE(IsShowing());
	EXPECT_EQ(WindowFrame(), BRect(202, 88, 202 + BubbleWidth("A much longer help text"), 104));
}

TEST_F(BubbleTest, TheFirstLineAloneSetsTheWidth)
{
	MBubble* bubble = MakeBubble("Help\nand a much longer second line");
	bubble->Show();
	EXPECT_EQ(WindowFrame().Width(), BubbleWidth("Help"));
}

TEST_F(BubbleTest, TextReadsTheTextAndEmptyAsTheEmptyString)
{
	MBubble* bubble = MakeBubble(nullptr);
	EXPECT_STREQ(bubble->Text(), "");
	bubble->SetText("Help");
	EXPECT_STREQ(bubble->Text(), "Help");
	bubble->SetText(nullptr);
	EXPECT_STREQ(bubble->Text(), "");

	// Each MakeBubble destroys the bubble before it, so the pointer is used at once and not kept.
	EXPECT_STREQ(MakeBubble("")->Text(), "");
	EXPECT_STREQ(MakeBubble("Help\tme\nnow")->Text(), "Help\tme\nnow");
}

TEST_F(BubbleTest, SetTextOnAShowingBubbleKeepsItsPicture)
{
	MBubble* bubble = MakeBubble("Help");
	bubble->Show();
	const Image picture = Picture();
	bubble->SetText("Other");
	EXPECT_STREQ(bubble->Text(), "Other");
	EXPECT_TRUE(IsShowing());
	EXPECT_TRUE(saffron::test::SameImage(Picture(), picture));
}

TEST_F(BubbleTest, DestroyingTheBubbleTakesItsWindowOffTheScreen)
{
	MBubble* bubble = MakeBubble("Help");
	bubble->Show();
	// Taken now because fWindow dangles once the bubble is gone; the lookup below goes by id for
	// the same reason.
	const BRect frame = WindowFrame();
	// Proves the bubble was drawn; without this the zero count at the end could pass on an empty
	// screen.
	ASSERT_GT(Picture().CountOther(kDesktopColor), 0);

	fBubble.reset();
	EXPECT_EQ(saffron::LooperRoster::Default().LooperFor(fWindowId), nullptr);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(ReadScreen(frame).CountOther(kDesktopColor), 0);
}

// Status bars: the value and its limits, the texts, the messages they answer, and the filled bar.
#include <cmath>

#include <gtest/gtest.h>

#include <StatusBar.h>

#include "ControlsFixture.h"

namespace {

constexpr Rgb kBlue{50, 150, 255};
constexpr Rgb kWhite{255, 255, 255};

// The tests share one bar, 204 pixels wide and starting at 0 of 100, which is a child of the
// panel. Tests that read pixels show the window, change the bar under the lock, let go of it and
// wait for the desktop to be idle before taking a screenshot.
class StatusBarTest : public ControlsTest {
protected:
	void SetUp() override
	{
		// Runs first because the bar is added to the base's panel.
		ControlsTest::SetUp();
		fBar = new BStatusBar(BRect(20, 20, 223, 59), "status", "Copying:", "files");
		fPanel->AddChild(fBar);
	}

	// The colour inside the bar's frame at `share` of its width, on its middle row.
	Rgb BarAt(float share)
	{
		// Declared outside the block so that the lock is released before the screenshot is taken.
		BRect bar;
		{
			BAutolock lock(fWindow);
			font_height height;
			fBar->GetFontHeight(&height);
			// The bar starts 2 pixels below a line of text. Its inside leaves out 2 pixels at each
			// edge: at a height of 16 it spans rows top + 2 to top + 13, and columns 2 to 201 of
			// the 204.
			const float top = std::ceil(height.ascent + height.descent) + 2;
			bar = fBar->ConvertToScreen(BRect(2, top + 2, 201, top + fBar->BarHeight() - 3));
		}
		ScreenShot shot(bar);
		// Width() is 201 - 2 = 199, so a share of 0.1 gives 19.9 and reads the pixel 19 to the
		// right of the left edge.
		return shot.At(int32(bar.left + share * bar.Width()), int32((bar.top + bar.bottom) / 2));
	}

	BStatusBar* fBar = nullptr;
};

TEST_F(StatusBarTest, UpdateAddsAndTheValueStaysWithinTheLimits)
{
	BAutolock lock(fWindow);
	EXPECT_EQ(fBar->MaxValue(), 100);
	fBar->Update(30, "one.txt", "3 of 10");
	// The value grows from 30 to 50, and the texts left out here keep what the first call set.
	fBar->Update(20);
	EXPECT_EQ(fBar->CurrentValue(), 50);
	EXPECT_STREQ(fBar->Text(), "one.txt");
	EXPECT_STREQ(fBar->TrailingText(), "3 of 10");
	fBar->Update(500);
	EXPECT_EQ(fBar->CurrentValue(), 100);
	// SetTo takes an absolute value where Update takes a step, and a negative one ends at 0.
	fBar->SetTo(-5);
	EXPECT_EQ(fBar->CurrentValue(), 0);
	fBar->SetTo(40);
	// Lowering the maximum pulls the value of 40 down with it to 20.
	fBar->SetMaxValue(20);
	EXPECT_EQ(fBar->CurrentValue(), 20);
	// A maximum of 0 is ignored and the old one stays.
	fBar->SetMaxValue(0);
	EXPECT_EQ(fBar->MaxValue(), 20);
}

TEST_F(StatusBarTest, ResetEmptiesItAndSetsTheLabels)
{
	BAutolock lock(fWindow);
	fBar->SetMaxValue(400);
	fBar->Update(120, "a", "b");
	// Reset also puts the maximum back to 100, and a null label reads back as an empty string, not
	// as null.
	fBar->Reset("Moving:", nullptr);
	EXPECT_EQ(fBar->CurrentValue(), 0);
	EXPECT_EQ(fBar->MaxValue(), 100);
	EXPECT_STREQ(fBar->Text(), "");
	EXPECT_STREQ(fBar->TrailingText(), "");
	EXPECT_STREQ(fBar->Label(), "Moving:");
	EXPECT_STREQ(fBar->TrailingLabel(), "");
}

TEST_F(StatusBarTest, MessagesUpdateAndResetIt)
{
	Show();
	BMessage update(B_UPDATE_STATUS_BAR);
	update.AddFloat("delta", 25);
	update.AddString("text", "two.txt");
	update.AddString("trailing_text", "2 of 8");
	// Posting copies the message, so the same one can be sent twice. The two deltas of 25 add up
	// to 50.
	fWindow->PostMessage(&update, fBar);
	fWindow->PostMessage(&update, fBar);
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fBar->CurrentValue(), 50);
		EXPECT_STREQ(fBar->Text(), "two.txt");
		EXPECT_STREQ(fBar->TrailingText(), "2 of 8");
	}
	BMessage reset(B_RESET_STATUS_BAR);
	reset.AddString("label", "Done");
	reset.AddString("trailing_label", "!");
	fWindow->PostMessage(&reset, fBar);
	saffron::Desktop::WaitIdle();
	BAutolock lock(fWindow);
	EXPECT_EQ(fBar->CurrentValue(), 0);
	EXPECT_STREQ(fBar->Label(), "Done");
	EXPECT_STREQ(fBar->TrailingLabel(), "!");
}

TEST_F(StatusBarTest, BarIsFilledInItsColourToTheShareReached)
{
	Show();
	{
		BAutolock lock(fWindow);
		fBar->Update(50);
	}
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(BarAt(0.1f), kBlue);
	EXPECT_EQ(BarAt(0.45f), kBlue);
	EXPECT_EQ(BarAt(0.55f), kWhite);
	EXPECT_EQ(BarAt(0.95f), kWhite);
	{
		BAutolock lock(fWindow);
		fBar->SetBarColor(rgb_color{200, 40, 40, 255});
		// Adds to the 50 already there and makes 90, so 0.85 of the width is filled and 0.95 is
		// not. The new colour must also replace the blue of the part filled before.
		fBar->Update(40);
	}
	saffron::Desktop::WaitIdle();
	// The extra parentheses keep the macro from splitting its arguments at the commas in the
	// braces.
	EXPECT_EQ(BarAt(0.85f), (Rgb{200, 40, 40}));
	EXPECT_EQ(BarAt(0.95f), kWhite);
}

TEST_F(StatusBarTest, BarHeightSetsHowTallTheBarIs)
{
	BAutolock lock(fWindow);
	EXPECT_EQ(fBar->BarHeight(), 16);
	float height16 = 0;
	fBar->GetPreferredSize(nullptr, &height16);
	fBar->SetBarHeight(10);
	float height10 = 0;
	fBar->GetPreferredSize(nullptr, &height10);
	EXPECT_EQ(fBar->BarHeight(), 10);
	// The text above the bar counts in both heights and cancels out, so the result does not depend
	// on the font.
	EXPECT_EQ(height16 - height10, 6);
}

TEST_F(StatusBarTest, LabelsAndTextsStandAboveTheBar)
{
	Show();
	{
		BAutolock lock(fWindow);
		fBar->Update(10, "one.txt", "1 of 9");
	}
	saffron::Desktop::WaitIdle();
	font_height height;
	be_plain_font->GetHeight(&height);
	const float textBottom = std::ceil(height.ascent + height.descent) - 1;
	ScreenShot left(OnScreen(fBar, BRect(0, 0, 99, textBottom)));
	ScreenShot right(OnScreen(fBar, BRect(100, 0, 203, textBottom)));
	const BRect leftInk = left.Ink();
	const BRect rightInk = right.Ink();
	// Nothing drawn gives an invalid rectangle, whose edges would make the comparisons below
	// meaningless.
	ASSERT_TRUE(leftInk.IsValid());
	ASSERT_TRUE(rightInk.IsValid());
	const BPoint origin = OnScreen(fBar, BPoint(0, 0));
	EXPECT_LE(leftInk.left, origin.x + 1);
	EXPECT_GE(rightInk.right, origin.x + 200);
}

} // namespace

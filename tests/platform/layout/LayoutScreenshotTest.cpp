// A window built with BLayoutBuilder, as applications build them: where its controls land, how
// they follow a resize, and the picture of it the layout page shows.
#include <gtest/gtest.h>

#include <Button.h>
#include <CheckBox.h>
#include <ControlLook.h>
#include <LayoutBuilder.h>
#include <MenuBar.h>
#include <Slider.h>
#include <StringView.h>
#include <TextControl.h>
#include <Window.h>
#include <display/Desktop.h>

#include "common/ScreenPicture.h"

namespace {

class BuiltWindow : public BWindow {
public:
	BuiltWindow() :
		BWindow(BRect(40, 40, 49, 49), "Tip split", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
			B_AUTO_UPDATE_SIZE_LIMITS)
	{
		menuBar = new BMenuBar("menu");
		// clang-format off
		BLayoutBuilder::Menu<>(menuBar)
			.AddMenu("File")
				.AddItem("Reset", 'rset', 'R')
				.AddSeparator()
				.AddItem("Quit", B_QUIT_REQUESTED, 'Q')
			.End()
			.AddMenu("Help")
				.AddItem("About", B_ABOUT_REQUESTED)
			.End();
		// clang-format on
		bill = new BTextControl("bill", "Bill:", "80.00", nullptr);
		people = new BTextControl("people", "People:", "3", nullptr);
		tip = new BSlider("tip", "Tip: 15%", nullptr, 0, 30, B_HORIZONTAL);
		tip->SetValue(15);
		round = new BCheckBox("round", "Round up", nullptr);
		total = new BStringView("total", "Total: 92.00");
		reset = new BButton("reset", "Reset", nullptr);
		split = new BButton("split", "Split", nullptr);

		// clang-format off
		BLayoutBuilder::Group<>(this, B_VERTICAL, 0)
			.Add(menuBar)
			.AddGroup(B_VERTICAL)
				.SetInsets(B_USE_WINDOW_SPACING)
				.AddGrid()
					.Add(bill, 0, 0)
					.Add(people, 1, 0)
					.Add(tip, 0, 1, 2, 1)
					.Add(round, 0, 2)
					.Add(total, 1, 2)
				.End()
				.AddGroup(B_HORIZONTAL)
					.AddGlue()
					.Add(reset)
					.Add(split)
				.End()
			.End();
		// clang-format on
	}

	BMenuBar* menuBar;
	BTextControl* bill;
	BTextControl* people;
	BSlider* tip;
	BCheckBox* round;
	BStringView* total;
	BButton* reset;
	BButton* split;
};

class LayoutScreenshotTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BuiltWindow();
		fWindow->Show();
		saffron::Desktop::WaitIdle();
		ASSERT_TRUE(fWindow->Lock());
	}

	void TearDown() override { fWindow->Quit(); }

	BuiltWindow* fWindow = nullptr;
};

bool Overlap(BRect a, BRect b)
{
	return a.Intersects(b);
}

} // namespace

TEST_F(LayoutScreenshotTest, ControlsLandInTheirCellsWithoutOverlapping)
{
	const BRect bounds = fWindow->Bounds();
	const float spacing = BControlLook::ComposeSpacing(B_USE_WINDOW_SPACING);
	// The window grew from 10 x 10 to hold everything.
	EXPECT_GT(bounds.Width(), 150);
	// The menu bar runs across the top.
	EXPECT_EQ(fWindow->menuBar->Frame().LeftTop(), BPoint(0, 0));
	EXPECT_EQ(fWindow->menuBar->Frame().right, bounds.right);
	// The grid's columns line up, inside the window's insets.
	EXPECT_EQ(fWindow->bill->Frame().left, spacing);
	EXPECT_EQ(fWindow->round->Frame().left, spacing);
	EXPECT_EQ(fWindow->people->Frame().left, fWindow->total->Frame().left);
	EXPECT_EQ(fWindow->tip->Frame().left, spacing);
	EXPECT_EQ(fWindow->tip->Frame().right, bounds.right - spacing);
	// The glue pushes the buttons to the right edge.
	EXPECT_EQ(fWindow->split->Frame().right, bounds.right - spacing);
	EXPECT_LT(fWindow->reset->Frame().right, fWindow->split->Frame().left);
	EXPECT_EQ(fWindow->split->Frame().bottom, bounds.bottom - spacing);

	BView* views[] = {fWindow->menuBar, fWindow->bill, fWindow->people, fWindow->tip,
		fWindow->round, fWindow->total, fWindow->reset, fWindow->split};
	for (BView* a : views) {
		EXPECT_TRUE(bounds.Contains(a->Frame())) << a->Name();
		for (BView* b : views) {
			if (a != b) {
				EXPECT_FALSE(Overlap(a->Frame(), b->Frame())) << a->Name() << " " << b->Name();
			}
		}
	}

	// The picture a reader looks at: layout.png in the build tree.
	fWindow->Unlock();
	EXPECT_EQ(saffron::test::SaveScreenPicture(fWindow->Frame(), "layout.png"), B_OK);
	ASSERT_TRUE(fWindow->Lock());
}

TEST_F(LayoutScreenshotTest, AWiderWindowWidensTheFieldsAndKeepsTheButtonsRight)
{
	const BRect bill = fWindow->bill->Frame();
	const float buttonWidth = fWindow->split->Frame().Width();
	fWindow->ResizeBy(100, 0);
	const BRect bounds = fWindow->Bounds();
	const float spacing = BControlLook::ComposeSpacing(B_USE_WINDOW_SPACING);
	EXPECT_GT(fWindow->bill->Frame().Width(), bill.Width());
	EXPECT_EQ(fWindow->tip->Frame().right, bounds.right - spacing);
	EXPECT_EQ(fWindow->split->Frame().right, bounds.right - spacing);
	EXPECT_GE(fWindow->split->Frame().Width(), buttonWidth);
	// Narrower than the minimum is refused by the size limits.
	float minWidth;
	fWindow->GetSizeLimits(&minWidth, nullptr, nullptr, nullptr);
	fWindow->ResizeTo(10, bounds.Height());
	EXPECT_EQ(fWindow->Bounds().Width(), minWidth);
}

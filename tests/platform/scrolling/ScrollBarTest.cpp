// Scroll bars and scroll views: values from the arrows, the track, the thumb and the wheel; the
// target following; a list kept scrolled to its selection.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <ListItem.h>
#include <ListView.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// A view with a tall data area, scrolled by a vertical bar in a scroll view.
class ScrollBarTest : public ::testing::Test {
protected:
	// The scroll view takes the target as its child, so only the scroll view is added to the
	// window. The bar is the one the scroll view made for its vertical flag, and it goes away with
	// the window too.
	void SetUp() override
	{
		fWindow = new BWindow(
			BRect(100, 100, 399, 299), "bars", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fTarget = new BView(BRect(10, 10, 109, 109), "target", B_FOLLOW_NONE, B_WILL_DRAW);
		fScrollView = new BScrollView("scroll", fTarget, B_FOLLOW_NONE, 0, false, true);
		fWindow->AddChild(fScrollView);
		fBar = fScrollView->ScrollBar(B_VERTICAL);
		// The target shows 100 rows, so a range of 300 stands for 400 rows of data, and 100 / 400
		// gives the proportion 0.25. The steps of 10 and 90 are what the expected values in the
		// tests are built from.
		fBar->SetRange(0, 300);
		fBar->SetProportion(0.25f);
		fBar->SetSteps(10, 90);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	// Quit() needs the window locked and deletes it along with its attached views, so no unlock or
	// delete follows.
	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	BPoint OnBar(BPoint point)
	{
		BAutolock lock(fWindow);
		return fBar->ConvertToScreen(point);
	}

	// Call this without the window lock: it waits for pending input first, and the window's thread
	// needs that lock to handle it. Each reading also checks that the target's top row equals the
	// bar's value, so fTarget must still exist.
	float Value()
	{
		saffron::Desktop::WaitIdle();
		BAutolock lock(fWindow);
		EXPECT_EQ(fTarget->Bounds().top, fBar->Value());
		return fBar->Value();
	}

	void Click(BPoint where)
	{
		saffron::Desktop::Click(where, B_PRIMARY_MOUSE_BUTTON);
		saffron::Desktop::WaitIdle();
	}

	// Takes a point in window coordinates, unlike Click(), which takes screen ones. A positive
	// deltaY scrolls down.
	void Wheel(BPoint windowPoint, float deltaY)
	{
		BMessage wheel(B_MOUSE_WHEEL_CHANGED);
		wheel.AddPoint("where", windowPoint);
		wheel.AddFloat("be:wheel_delta_x", 0);
		wheel.AddFloat("be:wheel_delta_y", deltaY);
		fWindow->PostMessage(&wheel);
		saffron::Desktop::WaitIdle();
	}

	BWindow* fWindow = nullptr;
	BView* fTarget = nullptr;
	BScrollView* fScrollView = nullptr;
	BScrollBar* fBar = nullptr;
};

// The scroll view grows around the target's original frame by a two-pixel border, with the bar
// added on the right. A plain border is one pixel wide, so the target gains a pixel on each side,
// going from 2..101 to 1..102, and it cannot be highlighted.
TEST_F(ScrollBarTest, ScrollViewWrapsTheTargetWithItsBorderAndBar)
{
	BAutolock lock(fWindow);
	EXPECT_EQ(fScrollView->Frame(), BRect(8, 8, 111 + B_V_SCROLL_BAR_WIDTH, 111));
	EXPECT_EQ(fTarget->Frame(), BRect(2, 2, 101, 101));
	EXPECT_EQ(fBar->Frame().left, 102);
	EXPECT_EQ(fBar->Frame().Width(), B_V_SCROLL_BAR_WIDTH);
	EXPECT_EQ(fBar->Frame().right, fScrollView->Bounds().right - 1);
	EXPECT_EQ(fTarget->ScrollBar(B_VERTICAL), fBar);
	EXPECT_EQ(fTarget->ScrollBar(B_HORIZONTAL), nullptr);
	EXPECT_EQ(fBar->Target(), fTarget);
	EXPECT_EQ(fBar->Orientation(), B_VERTICAL);
	EXPECT_EQ(fScrollView->SetBorderHighlighted(true), B_OK);
	EXPECT_TRUE(fScrollView->IsBorderHighlighted());
	fScrollView->SetBorder(B_PLAIN_BORDER);
	EXPECT_EQ(fScrollView->SetBorderHighlighted(true), B_ERROR);
	EXPECT_EQ(fTarget->Frame(), BRect(1, 1, 102, 102));
}

TEST_F(ScrollBarTest, ATargetDeletedBeforeItsBarLeavesTheBarScrollingNothing)
{
	BRect bounds;
	{
		BAutolock lock(fWindow);
		// The view leaves the window before it is deleted. The bar has to drop its pointer by
		// then, because the click below makes it change its value.
		ASSERT_TRUE(fTarget->RemoveSelf());
		delete fTarget;
		fTarget = nullptr;
		EXPECT_EQ(fBar->Target(), nullptr);
		bounds = fBar->Bounds();
	}
	// The arrows still move the bar, which has nothing to scroll; the window then closes with it.
	Click(OnBar(BPoint(7, bounds.bottom - 5)));
	BAutolock lock(fWindow);
	// Read straight from the bar, since Value() would go through the deleted target.
	EXPECT_EQ(fBar->Value(), 10);
}

TEST_F(ScrollBarTest, ArrowsStepTheTrackPagesAndTheValueStaysInRange)
{
	BRect bounds;
	{
		BAutolock lock(fWindow);
		bounds = fBar->Bounds();
	}
	const BPoint up = OnBar(BPoint(7, 5));
	// Five pixels in from either end of the bar lands on an arrow button.
	const BPoint down = OnBar(BPoint(7, bounds.bottom - 5));
	Click(down);
	EXPECT_EQ(Value(), 10);
	Click(down);
	EXPECT_EQ(Value(), 20);
	Click(up);
	EXPECT_EQ(Value(), 10);
	// Below the thumb, which sits near the top: a page down.
	Click(OnBar(BPoint(7, bounds.bottom - 25)));
	// A page is the large step: 10 + 90 = 100.
	EXPECT_EQ(Value(), 100);
	Click(OnBar(BPoint(7, 20)));
	// At 100 the thumb has moved down, so the same track near the top is now above it and pages
	// back: 100 - 90 = 10.
	EXPECT_EQ(Value(), 10);
	{
		BAutolock lock(fWindow);
		// Only 5 short of the end, so the next small step would reach 305 and is cut to 300.
		fBar->SetValue(295);
	}
	Click(down);
	EXPECT_EQ(Value(), 300);
	Click(down);
	EXPECT_EQ(Value(), 300);
	Click(up);
	EXPECT_EQ(Value(), 290);
	{
		BAutolock lock(fWindow);
		fBar->SetValue(-20);
	}
	EXPECT_EQ(Value(), 0);
}

TEST_F(ScrollBarTest, DraggingTheThumbMovesTheValueInProportion)
{
	BRect bounds;
	{
		BAutolock lock(fWindow);
		bounds = fBar->Bounds();
	}
	// The thumb starts just below the top arrow.
	const BPoint grip = OnBar(BPoint(7, bounds.Width() + 8));
	saffron::Desktop::Press(grip, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	// Pressing alone leaves the value at 0, which shows that the grip is on the thumb and not on
	// the track, where it would page.
	EXPECT_EQ(Value(), 0);
	// The value follows the pointer in proportion, up to the range's end.
	saffron::Desktop::MovePointer(BPoint(grip.x, grip.y + 10));
	// The value for ten pixels depends on the track's length, so it is measured here and the later
	// positions are compared with it, within 1 for rounding.
	const float ten = Value();
	EXPECT_GT(ten, 0);
	saffron::Desktop::MovePointer(BPoint(grip.x, grip.y + 20));
	EXPECT_NEAR(Value(), 2 * ten, 1);
	saffron::Desktop::MovePointer(BPoint(grip.x, grip.y + 5));
	// Moving back to five pixels halves the value: it follows the distance from the grip, not the
	// sum of the moves.
	EXPECT_NEAR(Value(), ten / 2, 1);
	saffron::Desktop::MovePointer(BPoint(grip.x, grip.y + 500));
	EXPECT_EQ(Value(), 300);
	saffron::Desktop::Release(BPoint(grip.x, grip.y + 500), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	// Released: moving no longer drags.
	saffron::Desktop::MovePointer(grip);
	// Were the drag still on, returning to the grip would have brought the value back to 0.
	EXPECT_EQ(Value(), 300);
}

TEST_F(ScrollBarTest, WheelOverTheTargetOrTheBarScrollsThreeSmallSteps)
{
	BPoint overTarget;
	BPoint overBar;
	{
		BAutolock lock(fWindow);
		// The two views have different origins, so both points go through screen coordinates to
		// reach the window's.
		overTarget = fWindow->ConvertFromScreen(fTarget->ConvertToScreen(BPoint(50, 50)));
		overBar = fWindow->ConvertFromScreen(fBar->ConvertToScreen(BPoint(7, 40)));
	}
	Wheel(overTarget, 1);
	// One wheel unit is three small steps, 3 * 10 = 30; the two units over the bar then add 60,
	// and one unit back takes off 30.
	EXPECT_EQ(Value(), 30);
	Wheel(overBar, 2);
	EXPECT_EQ(Value(), 90);
	Wheel(overTarget, -1);
	EXPECT_EQ(Value(), 60);
	// Over the window's empty part nothing scrolls.
	Wheel(BPoint(250, 150), 1);
	EXPECT_EQ(Value(), 60);
}

TEST_F(ScrollBarTest, EmptyRangeDisablesTheBar)
{
	{
		BAutolock lock(fWindow);
		// Starts from a scrolled position, so that emptying the range has to bring both the bar
		// and the target back to 0.
		fBar->SetValue(50);
		fBar->SetRange(0, 0);
		EXPECT_EQ(fBar->Value(), 0);
		EXPECT_EQ(fTarget->Bounds().top, 0);
	}
	BRect bounds;
	{
		BAutolock lock(fWindow);
		bounds = fBar->Bounds();
	}
	Click(OnBar(BPoint(7, bounds.bottom - 5)));
	EXPECT_EQ(Value(), 0);
	float min = -1;
	float max = -1;
	// Locked only after Value() has done its waiting.
	BAutolock lock(fWindow);
	fBar->GetRange(&min, &max);
	EXPECT_EQ(min, 0);
	EXPECT_EQ(max, 0);
	// A maximum below the minimum is raised to it, giving 10 to 10.
	fBar->SetRange(10, 5);
	fBar->GetRange(&min, &max);
	EXPECT_EQ(max, 10);
}

// The opposite direction to the other tests: scrolling the view updates the bar at once, within
// the same lock, and leaves its steps and proportion alone.
TEST_F(ScrollBarTest, ScrollingTheTargetMovesTheBar)
{
	BAutolock lock(fWindow);
	fTarget->ScrollTo(0, 120);
	EXPECT_EQ(fBar->Value(), 120);
	float small = 0;
	float large = 0;
	fBar->GetSteps(&small, &large);
	EXPECT_EQ(small, 10);
	EXPECT_EQ(large, 90);
	EXPECT_EQ(fBar->Proportion(), 0.25f);
}

// A list of 40 items in a scroll view that shows about eight of them.
class ScrolledListTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(
			BRect(100, 100, 399, 299), "list", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fList = new BListView(BRect(10, 10, 150, 150), "list");
		for (int32 i = 0; i < 40; i++) {
			BString label;
			label << "Item " << i;
			// The list does not own its items. fItems keeps them until the fixture is destroyed,
			// which is after TearDown() has deleted the list.
			fItems.push_back(std::make_unique<BStringItem>(label.String()));
			fList->AddItem(fItems.back().get());
		}
		fScrollView = new BScrollView("scroll", fList, B_FOLLOW_NONE, 0, false, true);
		fWindow->AddChild(fScrollView);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
		BAutolock lock(fWindow);
		// Keys go to the focused view, and the list can take the focus only once it is in the
		// window.
		fList->MakeFocus(true);
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	void Key(const char* bytes)
	{
		saffron::Desktop::Key(bytes);
		saffron::Desktop::WaitIdle();
	}

	BWindow* fWindow = nullptr;
	BListView* fList = nullptr;
	BScrollView* fScrollView = nullptr;
	std::vector<std::unique_ptr<BStringItem>> fItems;
};

TEST_F(ScrolledListTest, RangeIsTheItemsHeightBeyondTheView)
{
	BAutolock lock(fWindow);
	BScrollBar* bar = fScrollView->ScrollBar(B_VERTICAL);
	float min = -1;
	float max = -1;
	bar->GetRange(&min, &max);
	// Frame edges are inclusive, so heights in rows are one more than the difference of the
	// coordinates, here and for the bounds below.
	const float data = fList->ItemFrame(39).bottom + 1;
	EXPECT_EQ(min, 0);
	EXPECT_EQ(max, data - (fList->Bounds().Height() + 1));
	EXPECT_NEAR(bar->Proportion(), (fList->Bounds().Height() + 1) / data, 1e-5);
	EXPECT_TRUE(fScrollView->IsBorderHighlighted());
	// Fewer items: a smaller range.
	for (int32 i = 39; i >= 5; i--)
		fList->RemoveItem(i);
	// Items 0 to 4 remain and fit in the view, so nothing is left to scroll.
	bar->GetRange(&min, &max);
	EXPECT_EQ(max, 0);
}

TEST_F(ScrolledListTest, DownArrowKeepsTheSelectionInView)
{
	// With nothing selected, the first press selects item 0, so twenty presses reach item 19.
	for (int32 i = 0; i < 20; i++)
		Key("\x1f");
	BAutolock lock(fWindow);
	EXPECT_EQ(fList->CurrentSelection(), 19);
	const BRect item = fList->ItemFrame(19);
	const BRect bounds = fList->Bounds();
	EXPECT_GT(bounds.top, 0);
	// The list scrolls just far enough to show the item, which ends up on the bottom edge.
	EXPECT_EQ(item.bottom, bounds.bottom);
	EXPECT_EQ(fScrollView->ScrollBar(B_VERTICAL)->Value(), bounds.top);
	// The item under the view's top row is the one IndexOf finds there.
	EXPECT_EQ(fList->IndexOf(BPoint(5, item.top + 1)), 19);
}

TEST_F(ScrolledListTest, HomeEndAndPageKeysScroll)
{
	Key("\x04");
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fList->CurrentSelection(), 39);
		EXPECT_EQ(fList->Bounds().bottom, fList->ItemFrame(39).bottom);
	}
	Key("\x0b");
	float afterPageUp = 0;
	{
		BAutolock lock(fWindow);
		afterPageUp = fList->Bounds().top;
		// A page is the full visible height, Height() + 1. The view is 141 rows high, so Height()
		// is 140: the top goes from bottom - 140 to bottom - 281, which is bottom - 2 * 140 - 1.
		EXPECT_EQ(afterPageUp, fList->ItemFrame(39).bottom - 2 * fList->Bounds().Height() - 1);
	}
	Key("\x01");
	BAutolock lock(fWindow);
	EXPECT_EQ(fList->CurrentSelection(), 0);
	EXPECT_EQ(fList->Bounds().top, 0);
}

TEST_F(ScrolledListTest, ClickAfterScrollingSelectsTheItemUnderThePointer)
{
	BPoint where;
	{
		BAutolock lock(fWindow);
		// With item 12 at the top, item 13 is the second one visible; a click that ignored the
		// scrolling would select an item near the list's start.
		fList->ScrollTo(0, fList->ItemFrame(12).top);
		const BRect item = fList->ItemFrame(13);
		where = fList->ConvertToScreen(BPoint(20, (item.top + item.bottom) / 2));
	}
	saffron::Desktop::Click(where, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	BAutolock lock(fWindow);
	EXPECT_EQ(fList->CurrentSelection(), 13);
}

} // namespace

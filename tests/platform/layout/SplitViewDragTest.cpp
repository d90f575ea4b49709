// Dragging a split view's splitter with the headless desktop's mouse: the parts follow the
// pointer within their limits, a collapsible part collapses below half its minimum and comes
// back, the pointer is held outside the window, and the pointer's look over a splitter.
#include <gtest/gtest.h>

#include <Application.h>
#include <Cursor.h>
#include <LayoutBuilder.h>
#include <SplitView.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

constexpr float U = B_SIZE_UNLIMITED;
// The window's content starts here on the screen.
constexpr float kLeft = 100;
constexpr float kTop = 100;
// Where the pointer goes down and up, in the window's height.
constexpr float kY = kTop + 50;

BView* Part(const char* name)
{
	BView* view = new BView(name, B_WILL_DRAW);
	view->SetExplicitMinSize(BSize(39, 9));
	view->SetExplicitMaxSize(BSize(U, U));
	view->SetExplicitPreferredSize(BSize(49, 9));
	return view;
}

class SplitViewDragTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(BRect(kLeft, kTop, kLeft + 299, kTop + 99), "split",
			B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fLeft = Part("left");
		fRight = Part("right");
		// 300 pixels less a 6-pixel splitter: 147 each, the splitter at 147 to 152.
		BLayoutBuilder::Group<>(fWindow, B_HORIZONTAL, 0)
			.AddSplit(B_HORIZONTAL, 0)
			.GetSplitView(&fSplit)
			.Add(fLeft)
			.Add(fRight)
			.End();
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	// Presses on the splitter at x (window coordinates), moves to each x in turn and releases
	// at the last.
	void Drag(float from, std::initializer_list<float> to)
	{
		ASSERT_EQ(saffron::Desktop::MovePointer(BPoint(kLeft + from, kY)), B_OK);
		ASSERT_EQ(saffron::Desktop::Press(BPoint(kLeft + from, kY), B_PRIMARY_MOUSE_BUTTON), B_OK);
		float last = from;
		for (float x : to) {
			ASSERT_EQ(saffron::Desktop::MovePointer(BPoint(kLeft + x, kY)), B_OK);
			last = x;
		}
		ASSERT_EQ(
			saffron::Desktop::Release(BPoint(kLeft + last, kY), B_PRIMARY_MOUSE_BUTTON), B_OK);
		saffron::Desktop::WaitIdle();
	}

	BRect FrameOf(BView* view)
	{
		EXPECT_TRUE(fWindow->Lock());
		const BRect frame = view->Frame();
		fWindow->Unlock();
		return frame;
	}

	bool Collapsed(int32 index)
	{
		EXPECT_TRUE(fWindow->Lock());
		const bool collapsed = fSplit->IsItemCollapsed(index);
		fWindow->Unlock();
		return collapsed;
	}

	BApplication fApplication{"application/x-vnd.saffron-split-test"};
	BWindow* fWindow = nullptr;
	BSplitView* fSplit = nullptr;
	BView* fLeft = nullptr;
	BView* fRight = nullptr;
};

} // namespace

TEST_F(SplitViewDragTest, ThePartsFollowTheSplitter)
{
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 146, 99));
	EXPECT_EQ(FrameOf(fRight), BRect(153, 0, 299, 99));
	Drag(150, {170, 200});
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 196, 99));
	EXPECT_EQ(FrameOf(fRight), BRect(203, 0, 299, 99));
	Drag(199, {120});
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 117, 99));
	EXPECT_EQ(FrameOf(fRight), BRect(124, 0, 299, 99));
}

TEST_F(SplitViewDragTest, APressBesideTheSplitterMovesNothing)
{
	Drag(100, {200});
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 146, 99));
	EXPECT_EQ(FrameOf(fRight), BRect(153, 0, 299, 99));
}

TEST_F(SplitViewDragTest, PartsStayWithinTheirLimits)
{
	ASSERT_TRUE(fWindow->Lock());
	fSplit->SetCollapsible(false);
	fLeft->SetExplicitMaxSize(BSize(199, U));
	fWindow->Unlock();
	saffron::Desktop::WaitIdle();
	// The left part stops at its maximum of 200 pixels.
	Drag(150, {280});
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 199, 99));
	EXPECT_EQ(FrameOf(fRight), BRect(206, 0, 299, 99));
	// And at its minimum of 40, not collapsing.
	Drag(203, {5});
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 39, 99));
	EXPECT_EQ(FrameOf(fRight), BRect(46, 0, 299, 99));
	EXPECT_FALSE(Collapsed(0));
}

TEST_F(SplitViewDragTest, BelowHalfItsMinimumAPartCollapsesAndComesBack)
{
	// 25 pixels is more than half the minimum: the part stops at 40.
	Drag(150, {25});
	EXPECT_FALSE(Collapsed(0));
	EXPECT_EQ(FrameOf(fLeft).Width(), 39);
	// Under 20 it collapses and the other part takes the room.
	Drag(43, {10});
	EXPECT_TRUE(Collapsed(0));
	EXPECT_TRUE(FrameOf(fLeft).IsValid());
	EXPECT_EQ(FrameOf(fRight), BRect(6, 0, 299, 99));
	// Dragged out again past half the minimum, it is back at its minimum.
	Drag(2, {30});
	EXPECT_FALSE(Collapsed(0));
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 39, 99));
	EXPECT_EQ(FrameOf(fRight), BRect(46, 0, 299, 99));
}

TEST_F(SplitViewDragTest, ThePointerIsHeldOutsideTheWindow)
{
	// Past the right edge the right part collapses; the release out there ends the drag.
	Drag(150, {360, 420});
	EXPECT_TRUE(Collapsed(1));
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 293, 99));
	// A later move without a button changes nothing.
	ASSERT_EQ(saffron::Desktop::MovePointer(BPoint(kLeft + 100, kY)), B_OK);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 293, 99));
}

TEST_F(SplitViewDragTest, OverASplitterThePointerShowsTheResizeShape)
{
	ASSERT_EQ(saffron::Desktop::MovePointer(BPoint(kLeft + 150, kY)), B_OK);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::ShownCursor(), B_CURSOR_ID_RESIZE_EAST_WEST);
	ASSERT_EQ(saffron::Desktop::MovePointer(BPoint(kLeft + 60, kY)), B_OK);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::ShownCursor(), B_CURSOR_ID_SYSTEM_DEFAULT);
	// A vertical split view shows the north-south shape.
	ASSERT_TRUE(fWindow->Lock());
	fSplit->SetOrientation(B_VERTICAL);
	fWindow->Unlock();
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	const BRect top = fLeft->Frame();
	fWindow->Unlock();
	ASSERT_EQ(saffron::Desktop::MovePointer(BPoint(kLeft + 150, kTop + top.bottom + 3)), B_OK);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::ShownCursor(), B_CURSOR_ID_RESIZE_NORTH_SOUTH);
}

TEST_F(SplitViewDragTest, AVerticalSplitViewFollowsThePointerDown)
{
	ASSERT_TRUE(fWindow->Lock());
	fSplit->SetOrientation(B_VERTICAL);
	fWindow->ResizeTo(299, 199);
	fWindow->Unlock();
	saffron::Desktop::WaitIdle();
	// 200 pixels less the splitter: 97 each, the splitter at 97 to 102.
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 299, 96));
	EXPECT_EQ(FrameOf(fRight), BRect(0, 103, 299, 199));
	const BPoint from(kLeft + 150, kTop + 100);
	ASSERT_EQ(saffron::Desktop::MovePointer(from), B_OK);
	ASSERT_EQ(saffron::Desktop::Press(from, B_PRIMARY_MOUSE_BUTTON), B_OK);
	ASSERT_EQ(saffron::Desktop::MovePointer(from + BPoint(0, 30)), B_OK);
	ASSERT_EQ(saffron::Desktop::Release(from + BPoint(0, 30), B_PRIMARY_MOUSE_BUTTON), B_OK);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(FrameOf(fLeft), BRect(0, 0, 299, 126));
	EXPECT_EQ(FrameOf(fRight), BRect(0, 133, 299, 199));
}

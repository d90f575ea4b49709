// Windows with layouts: size limits that follow the layout, and layouts run again when the
// window is resized or a view is added, removed or hidden.
#include <gtest/gtest.h>

#include <Button.h>
#include <GroupLayout.h>
#include <LayoutBuilder.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// Puts views of known sizes into a window through layout builders and checks the window's size
// limits, its bounds and the frames the views end up with. The fixture starts the window at ten by
// ten pixels, so growth to a layout's minimum shows. Tests change views with the window locked,
// release it, and let FrameOf wait for the desktop to settle before it reads a frame. Sizes follow
// the BRect rule that a width of 49 spans 50 pixels.
constexpr float U = B_SIZE_UNLIMITED;

// The preferred size equals the minimum, so a frame larger than the minimum shows that the layout
// handed out spare space.
BView* Sized(BSize min, BSize max)
{
	BView* view = new BView("item", B_WILL_DRAW);
	view->SetExplicitMinSize(min);
	view->SetExplicitMaxSize(max);
	view->SetExplicitPreferredSize(min);
	return view;
}

class WindowLayoutTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(BRect(100, 100, 109, 109), "layout", B_NO_BORDER_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_AUTO_UPDATE_SIZE_LIMITS);
	}

	void TearDown() override
	{
		// Quit needs the window locked and deletes it, so no Unlock may follow.
		if (fWindow->Lock())
			fWindow->Quit();
	}

	BRect FrameOf(BView* view)
	{
		// Wait before locking, so that the window's thread can finish pending layout work; callers
		// release their own lock first.
		saffron::Desktop::WaitIdle();
		EXPECT_TRUE(fWindow->Lock());
		const BRect frame = view->Frame();
		fWindow->Unlock();
		return frame;
	}

	BWindow* fWindow = nullptr;
};

} // namespace

TEST_F(WindowLayoutTest, SizeLimitsFollowTheLayoutAndTheWindowGrowsToTheMinimum)
{
	BView* left = Sized(BSize(49, 19), BSize(49, 19));
	BView* right = Sized(BSize(29, 19), BSize(U, 39));
	BLayoutBuilder::Group<>(fWindow, B_HORIZONTAL, 10).SetInsets(5).Add(left).Add(right);
	fWindow->Show();
	saffron::Desktop::WaitIdle();

	ASSERT_TRUE(fWindow->Lock());
	float minWidth, maxWidth, minHeight, maxHeight;
	fWindow->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
	// 5 + 50 + 10 + 30 + 5 pixels wide, 5 + 20 + 5 high; the height may grow to 5 + 40 + 5.
	EXPECT_EQ(minWidth, 99);
	EXPECT_EQ(minHeight, 29);
	EXPECT_EQ(maxHeight, 49);
	EXPECT_GE(maxWidth, 32768);
	EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, 99, 29));
	// The view belongs to the window but reports no parent, as a top-level view does.
	EXPECT_EQ(left->Parent(), nullptr);
	EXPECT_EQ(left->Window(), fWindow);
	fWindow->Unlock();
	EXPECT_EQ(FrameOf(left), BRect(5, 5, 54, 24));
	// The left view ends at 54, the spacing takes 55 to 64, so this one starts at 65.
	EXPECT_EQ(FrameOf(right), BRect(65, 5, 94, 24));
}

TEST_F(WindowLayoutTest, ResizingTheWindowLaysItOutAgain)
{
	BView* left = Sized(BSize(49, 19), BSize(49, U));
	BView* right = Sized(BSize(29, 19), BSize(U, U));
	BLayoutBuilder::Group<>(fWindow, B_HORIZONTAL, 0).Add(left).Add(right);
	fWindow->Show();
	ASSERT_TRUE(fWindow->Lock());
	fWindow->ResizeTo(199, 99);
	fWindow->Unlock();
	EXPECT_EQ(FrameOf(left), BRect(0, 0, 49, 99));
	// The left view is fixed at 50 of the 200 pixels; the right one takes the other 150.
	EXPECT_EQ(FrameOf(right), BRect(50, 0, 199, 99));
}

TEST_F(WindowLayoutTest, AddedHiddenAndRemovedViewsChangeTheLayout)
{
	BView* first = Sized(BSize(19, 19), BSize(U, U));
	BLayoutBuilder::Group<>(fWindow, B_VERTICAL, 0).Add(first);
	fWindow->Show();
	ASSERT_TRUE(fWindow->Lock());
	fWindow->ResizeTo(99, 99);
	BView* second = Sized(BSize(19, 19), BSize(U, U));
	// A view added to the window joins its layout.
	fWindow->AddChild(second);
	fWindow->Unlock();
	EXPECT_EQ(FrameOf(first), BRect(0, 0, 99, 49));
	EXPECT_EQ(FrameOf(second), BRect(0, 50, 99, 99));

	ASSERT_TRUE(fWindow->Lock());
	second->Hide();
	fWindow->Unlock();
	EXPECT_EQ(FrameOf(first), BRect(0, 0, 99, 99));

	ASSERT_TRUE(fWindow->Lock());
	second->Show();
	fWindow->SetSizeLimits(0, 1000, 0, 1000);
	// Growing the minimum from inside: the window follows at once.
	second->SetExplicitMinSize(BSize(19, 149));
	fWindow->Unlock();
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	// 20 pixels for the first view and 150 for the second make 170, which is a height of 169.
	EXPECT_EQ(fWindow->Bounds().Height(), 19 + 1 + 149);
	// RemoveChild gives the view back to the caller, who then has to delete it.
	EXPECT_TRUE(fWindow->RemoveChild(second));
	delete second;
	fWindow->Unlock();
	// The window keeps its height after the removal, and the remaining view fills it.
	EXPECT_EQ(FrameOf(first).Height(), 169);
}

TEST_F(WindowLayoutTest, ResizeToPreferredTakesTheLayoutsPreferredSize)
{
	BView* view = Sized(BSize(19, 19), BSize(U, U));
	view->SetExplicitPreferredSize(BSize(79, 39));
	BLayoutBuilder::Group<>(fWindow, B_VERTICAL, 0).SetInsets(10).Add(view);
	ASSERT_TRUE(fWindow->Lock());
	fWindow->ResizeToPreferred();
	// 80 + 2 * 10 pixels wide and 40 + 2 * 10 high.
	EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, 99, 59));
	fWindow->Unlock();
	fWindow->Show();
	EXPECT_EQ(FrameOf(view), BRect(10, 10, 89, 49));
}

TEST_F(WindowLayoutTest, ControlsWithoutOwnSizesUseTheirPreferredSize)
{
	auto* button = new BButton(BRect(0, 0, 10, 10), "ok", "OK", nullptr);
	float width, height;
	button->GetPreferredSize(&width, &height);
	BLayoutBuilder::Group<>(fWindow, B_VERTICAL, 0).Add(button);
	fWindow->Show();
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_GE(fWindow->Bounds().Width(), width);
	EXPECT_GE(fWindow->Bounds().Height(), height);
	EXPECT_GE(button->Frame().Width(), width);
	fWindow->Unlock();
}

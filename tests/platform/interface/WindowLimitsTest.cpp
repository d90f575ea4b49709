// Window size and zoom limits, zooming and minimizing on the headless desktop.
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Bitmap.h>
#include <Message.h>
#include <Window.h>
#include <display/Desktop.h>

#include "BitmapCanvas.h"

namespace {

// Checks how a window's frame answers size limits, zoom limits and zooming, and what minimizing
// does to the screen. The fixture's window is not shown at first, so the geometry tests work on it
// directly under the lock its constructor took. Tests that need the window's thread or the screen
// call Show() and then wait for idle. Sizes here are right minus left and bottom minus top, so the
// starting frame (100, 100)-(399, 299) is 299 x 199.
constexpr Rgb kDesktop = {51, 102, 152};
// What a shown window without views has on the screen.
constexpr Rgb kWindowGrey = {216, 216, 216};

// Records the frames its Zoom hook is asked for, then zooms as a window does.
class ZoomWindow : public BWindow {
public:
	explicit ZoomWindow(BRect frame) :
		BWindow(frame, "limits", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0)
	{
	}

	using BWindow::Zoom;

	// Overriding this form would hide BWindow's Zoom() without arguments, which the tests call;
	// the using line above keeps it reachable. The logged frame is the origin plus the size asked
	// for.
	void Zoom(BPoint origin, float width, float height) override
	{
		zooms.push_back(BRect(origin.x, origin.y, origin.x + width, origin.y + height));
		BWindow::Zoom(origin, width, height);
	}

	std::vector<BRect> zooms;
};

class WindowLimitsTest : public ::testing::Test {
protected:
	void SetUp() override { fWindow = new ZoomWindow(BRect(100, 100, 399, 299)); }

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	// Takes screen coordinates, unlike the window's own. It waits first, so pending updates are on
	// the screen, then reads a bitmap of a single pixel.
	Rgb ScreenAt(int32 x, int32 y)
	{
		saffron::Desktop::WaitIdle();
		BBitmap pixel(BRect(0, 0, 0, 0), B_RGB32);
		EXPECT_EQ(saffron::Desktop::ReadScreen(&pixel, BRect(x, y, x, y)), B_OK);
		return PixelAt(pixel, 0, 0);
	}

	ZoomWindow* fWindow = nullptr;
};

} // namespace

TEST_F(WindowLimitsTest, ResizeKeepsWithinTheSizeLimits)
{
	fWindow->SetSizeLimits(100, 400, 50, 250);
	struct Case {
		float width;
		float height;
		BRect frame;
	};
	// Width is held to 100 to 400 and height to 50 to 250, each by itself: -5 x 120 becomes 100 x
	// 120.
	const Case cases[] = {
		{200, 100, BRect(100, 100, 300, 200)},
		{10, 10, BRect(100, 100, 200, 150)},
		{1000, 1000, BRect(100, 100, 500, 350)},
		{-5, 120, BRect(100, 100, 200, 220)},
	};
	for (const Case& test : cases) {
		fWindow->ResizeTo(test.width, test.height);
		EXPECT_EQ(fWindow->Frame(), test.frame) << test.width << " x " << test.height;
	}
	// From 100 x 120 this asks for 1100 x -880, which the limits turn into 400 x 50.
	fWindow->ResizeBy(1000, -1000);
	EXPECT_EQ(fWindow->Frame(), BRect(100, 100, 500, 150));
}

TEST_F(WindowLimitsTest, NewLimitsResizeAWindowOutsideThem)
{
	fWindow->SetSizeLimits(10, 200, 10, 100);
	EXPECT_EQ(fWindow->Frame(), BRect(100, 100, 300, 200));
	// The width limits are the wrong way round, 250 and 150. The window, now 200 x 100, has to
	// grow to 250 x 300.
	fWindow->SetSizeLimits(250, 150, 300, 400);
	float minWidth;
	float maxWidth;
	float minHeight;
	float maxHeight;
	fWindow->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
	// A maximum below the minimum is raised to it.
	EXPECT_EQ(minWidth, 250);
	EXPECT_EQ(maxWidth, 250);
	EXPECT_EQ(minHeight, 300);
	EXPECT_EQ(maxHeight, 400);
	EXPECT_EQ(fWindow->Frame(), BRect(100, 100, 350, 400));
	// Limits the caller does not want may be passed as null.
	fWindow->GetSizeLimits(nullptr, nullptr, nullptr, &maxHeight);
	EXPECT_EQ(maxHeight, 400);
}

TEST_F(WindowLimitsTest, ZoomGrowsToTheZoomLimitsAndBack)
{
	fWindow->SetZoomLimits(500, 400);
	fWindow->Zoom();
	EXPECT_EQ(fWindow->Frame(), BRect(100, 100, 600, 500));
	// A second zoom goes back to the frame before the first, and also passes through the hook.
	fWindow->Zoom();
	EXPECT_EQ(fWindow->Frame(), BRect(100, 100, 399, 299));
	ASSERT_EQ(fWindow->zooms.size(), 2u);
	EXPECT_EQ(fWindow->zooms[0], BRect(100, 100, 600, 500));
	EXPECT_EQ(fWindow->zooms[1], BRect(100, 100, 399, 299));
}

TEST_F(WindowLimitsTest, ZoomFillsTheScreenWithinTheSizeLimits)
{
	fWindow->Zoom();
	// The headless screen is 1024 x 768; the window moves onto it as far as it must.
	EXPECT_EQ(fWindow->Frame(), BRect(0, 0, 1023, 767));
	fWindow->Zoom();
	// Width may now reach 700. From left 100 that ends at 800, still on the screen, so the left
	// edge stays; the full height of 767 fits only from top 0.
	fWindow->SetSizeLimits(0, 700, 0, 32768);
	fWindow->Zoom();
	EXPECT_EQ(fWindow->Frame(), BRect(100, 0, 800, 767));
}

TEST_F(WindowLimitsTest, ZoomMessageZoomsTheWindow)
{
	fWindow->SetZoomLimits(320, 240);
	fWindow->Show();
	fWindow->PostMessage(B_ZOOM);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(fWindow->Frame(), BRect(100, 100, 420, 340));
	fWindow->Unlock();
}

TEST_F(WindowLimitsTest, MinimizedWindowLeavesTheScreenUntilRestored)
{
	fWindow->Show();
	EXPECT_EQ(ScreenAt(150, 150), kWindowGrey);
	ASSERT_TRUE(fWindow->Lock());
	fWindow->Minimize(true);
	EXPECT_TRUE(fWindow->IsMinimized());
	// Minimized and hidden are separate states, though neither leaves the window on the screen.
	EXPECT_FALSE(fWindow->IsHidden());
	fWindow->Unlock();
	EXPECT_EQ(ScreenAt(150, 150), kDesktop);

	// The same message code restores the window when its "minimize" field is false.
	BMessage restore(B_MINIMIZE);
	restore.AddBool("minimize", false);
	fWindow->PostMessage(&restore);
	EXPECT_EQ(ScreenAt(150, 150), kWindowGrey);
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_FALSE(fWindow->IsMinimized());
	fWindow->Unlock();
}

TEST_F(WindowLimitsTest, HiddenAndUnminimizableWindowsStayAsTheyAre)
{
	ASSERT_TRUE(fWindow->Lock());
	// The window has not been shown yet, so it is still hidden and the call changes nothing.
	fWindow->Minimize(true);
	EXPECT_FALSE(fWindow->IsMinimized());
	fWindow->Unlock();

	BWindow* fixed = new BWindow(BRect(500, 100, 599, 199), "fixed", B_NO_BORDER_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_NOT_MINIMIZABLE);
	fixed->Show();
	ASSERT_TRUE(fixed->Lock());
	fixed->Minimize(true);
	EXPECT_FALSE(fixed->IsMinimized());
	// Quit() ends the window together with its lock, so no Unlock() follows.
	fixed->Quit();
	EXPECT_EQ(ScreenAt(550, 150), kDesktop);
}

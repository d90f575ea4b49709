// The picture of two bubbles, over the desktop and over a window, on a small screen of its own.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <Screen.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

#include "BubbleTesting.h"

using namespace bubble_testing;
using saffron::Desktop;

namespace {

// A window's content with something to see through a bubble: stripes and a line of text.
class StripedView : public BView {
public:
	explicit StripedView(BRect frame) :
		BView(frame, "striped", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
	{
		SetViewColor(236, 236, 236);
	}

	void Draw(BRect) override
	{
		const BRect bounds = Bounds();
		SetHighColor(200, 60, 50);
		for (float x = 0; x <= bounds.right; x += 16)
			FillRect(BRect(x, 0, x + 7, 24));
		SetHighColor(0, 0, 0);
		SetLowColor(ViewColor());
		DrawString("A window below", BPoint(10, 50));
	}
};

} // namespace

TEST_F(BubbleTest, ScreenshotShowsTranslucentBubblesOverTheDesktopAndOverAWindow)
{
	const BRect screen = BScreen().Frame();
	const BRect windowFrame(std::floor(screen.right / 2), 20, screen.right - 20, 90);
	BWindow* window =
		new BWindow(windowFrame, "below", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	window->AddChild(new StripedView(window->Bounds()));
	window->Show();
	Desktop::WaitIdle();

	MBubble overDesktop(nullptr, "Over the desktop");
	Desktop::MovePointer(BPoint(20, screen.bottom / 2 + 20));
	overDesktop.Show();
	MBubble overWindow(nullptr, "Over a window");
	Desktop::MovePointer(windowFrame.LeftTop() + BPoint(10, 26));
	overWindow.Show();
	Desktop::WaitIdle();

	const std::string path = std::string(SAFFRON_BINARY_DIR) + "/bubble.png";
	EXPECT_EQ(Desktop::SaveScreenshot(path.c_str()), B_OK);
	overDesktop.Hide();
	overWindow.Hide();
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

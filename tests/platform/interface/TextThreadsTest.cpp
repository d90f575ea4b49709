// Text drawn from several threads at once, each into its own window, gives the pixels it gives
// drawn one window at a time.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

constexpr int32 kWindows = 4;

BRect FrameOf(int32 index)
{
	const float left = 20 + 230 * float(index);
	return BRect(left, 300, left + 219, 379);
}

// Lines of text in sizes and colours of the window's own, over a fill, drawn with the window
// locked by the calling thread.
void DrawText(BWindow* window, int32 index, int32 round)
{
	ASSERT_TRUE(window->Lock());
	BView* view = window->ChildAt(0);
	view->SetHighColor(240, 240, 230);
	view->FillRect(view->Bounds());
	for (int32 line = 0; line < 4; line++) {
		view->SetHighColor(uint8(40 * index), 20, uint8(200 - 30 * line));
		view->SetLowColor(240, 240, 230);
		view->SetFontSize(10 + float(index) + 3 * float(line));
		const std::string text = "Window " + std::to_string(index) + " line " +
			std::to_string(line) + " \xc3\xb8 " + std::to_string(round % 3);
		view->DrawString(text.c_str(), BPoint(4, 16 + 18 * float(line)));
	}
	window->Unlock();
}

std::string Screen(int32 index)
{
	saffron::Desktop::WaitIdle();
	const BRect frame = FrameOf(index);
	BBitmap bitmap(frame.OffsetToCopy(0, 0), B_RGB32);
	EXPECT_EQ(saffron::Desktop::ReadScreen(&bitmap, frame), B_OK);
	return std::string(static_cast<const char*>(bitmap.Bits()), size_t(bitmap.BitsLength()));
}

} // namespace

TEST(TextThreadsTest, WindowsDrawingTextAtOnceGetTheSamePixelsAsOneAtATime)
{
	std::vector<BWindow*> windows;
	for (int32 i = 0; i < kWindows; i++) {
		BWindow* window =
			new BWindow(FrameOf(i), "text", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		window->AddChild(new BView(window->Bounds(), "text", B_FOLLOW_ALL_SIDES, B_WILL_DRAW));
		window->Show();
		windows.push_back(window);
	}
	saffron::Desktop::WaitIdle();

	constexpr int32 kRounds = 30;
	std::vector<std::string> expected;
	for (int32 i = 0; i < kWindows; i++) {
		DrawText(windows[i], i, kRounds - 1);
		expected.push_back(Screen(i));
	}

	std::vector<std::thread> threads;
	for (int32 i = 0; i < kWindows; i++) {
		threads.emplace_back([&windows, i] {
			for (int32 round = 0; round < kRounds; round++)
				DrawText(windows[i], i, round);
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (int32 i = 0; i < kWindows; i++)
		EXPECT_TRUE(Screen(i) == expected[i]) << "window " << i;

	for (BWindow* window : windows) {
		if (window->Lock())
			window->Quit();
	}
}

// A shown window on the headless desktop that records the messages it receives, and screen reads.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include <Autolock.h>
#include <Bitmap.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

struct Rgb {
	uint8 red;
	uint8 green;
	uint8 blue;

	bool operator==(const Rgb& other) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& color)
{
	return out << "(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue)
			   << ")";
}

inline Rgb ToRgb(rgb_color color)
{
	return Rgb{color.red, color.green, color.blue};
}

// Keeps a copy of every message that reaches its MessageReceived.
class RecordingWindow : public BWindow {
public:
	explicit RecordingWindow(BRect frame) :
		BWindow(frame, "controls", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		{
			std::scoped_lock lock(fMutex);
			fReceived.push_back(*message);
		}
		fArrived.notify_all();
	}

	// Waits until `count` messages with `what` have arrived (or, as a failure, five seconds).
	bool WaitForReceived(uint32 what, int32 count)
	{
		std::unique_lock lock(fMutex);
		return fArrived.wait_for(lock, std::chrono::seconds(5), [&] {
			return std::count_if(fReceived.begin(), fReceived.end(),
					   [what](const BMessage& message) { return message.what == what; }) >= count;
		});
	}

	std::vector<BMessage> Received() const
	{
		std::scoped_lock lock(fMutex);
		return fReceived;
	}

	// How many messages with `what` arrived.
	int32 CountReceived(uint32 what) const
	{
		std::scoped_lock lock(fMutex);
		int32 count = 0;
		for (const BMessage& message : fReceived)
			count += message.what == what ? 1 : 0;
		return count;
	}

private:
	mutable std::mutex fMutex;
	std::condition_variable fArrived;
	std::vector<BMessage> fReceived;
};

// The pixels of a screen area, read once.
class ScreenShot {
public:
	explicit ScreenShot(BRect area) :
		fArea(area),
		fBitmap(BRect(0, 0, area.Width(), area.Height()), B_RGB32)
	{
		EXPECT_EQ(saffron::Desktop::ReadScreen(&fBitmap, area), B_OK);
	}

	// In screen coordinates.
	Rgb At(int32 x, int32 y) const
	{
		const int32 column = x - static_cast<int32>(fArea.left);
		const int32 row = y - static_cast<int32>(fArea.top);
		const uint8* bytes =
			static_cast<const uint8*>(fBitmap.Bits()) + row * fBitmap.BytesPerRow() + column * 4;
		return Rgb{bytes[2], bytes[1], bytes[0]};
	}

	int32 Count(Rgb color) const
	{
		int32 count = 0;
		for (int32 y = int32(fArea.top); y <= int32(fArea.bottom); y++) {
			for (int32 x = int32(fArea.left); x <= int32(fArea.right); x++)
				count += At(x, y) == color ? 1 : 0;
		}
		return count;
	}

	// The pixel with the least green: the strongest ink of a text in a colour without green.
	Rgb LeastGreen() const
	{
		Rgb least = At(int32(fArea.left), int32(fArea.top));
		for (int32 y = int32(fArea.top); y <= int32(fArea.bottom); y++) {
			for (int32 x = int32(fArea.left); x <= int32(fArea.right); x++) {
				if (At(x, y).green < least.green)
					least = At(x, y);
			}
		}
		return least;
	}

	// The smallest rectangle holding every pixel darker than `threshold` in every channel, in
	// screen coordinates; invalid when there is none.
	BRect Ink(uint8 threshold = 128) const
	{
		BRect ink(0, 0, -1, -1);
		bool found = false;
		for (int32 y = int32(fArea.top); y <= int32(fArea.bottom); y++) {
			for (int32 x = int32(fArea.left); x <= int32(fArea.right); x++) {
				const Rgb pixel = At(x, y);
				if (pixel.red >= threshold || pixel.green >= threshold || pixel.blue >= threshold)
					continue;
				if (!found) {
					ink = BRect(x, y, x, y);
					found = true;
				}
				ink.left = std::min(ink.left, float(x));
				ink.right = std::max(ink.right, float(x));
				ink.top = std::min(ink.top, float(y));
				ink.bottom = std::max(ink.bottom, float(y));
			}
		}
		return ink;
	}

private:
	BRect fArea;
	BBitmap fBitmap;
};

// A window at (100, 100) with a light grey panel over its whole content, to which tests add
// their views before Show().
class ControlsTest : public ::testing::Test {
protected:
	static constexpr rgb_color kPanel = {216, 216, 216, 255};

	void SetUp() override
	{
		fWindow = new RecordingWindow(BRect(100, 100, 419, 339));
		fPanel = new BView(fWindow->Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		fPanel->SetViewColor(kPanel);
		fWindow->AddChild(fPanel);
	}

	void TearDown() override
	{
		if (fWindow != nullptr)
			QuitWindow();
	}

	// Ends the window, which deletes its views.
	void QuitWindow()
	{
		if (fWindow->IsLocked() || fWindow->Lock())
			fWindow->Quit();
		fWindow = nullptr;
		fPanel = nullptr;
	}

	// Shows the window (giving back the lock it was made with) and waits until it is drawn.
	void Show()
	{
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	// A point of `view`, in screen coordinates.
	BPoint OnScreen(BView* view, BPoint point)
	{
		BAutolock lock(fWindow);
		return view->ConvertToScreen(point);
	}

	BRect OnScreen(BView* view, BRect rect)
	{
		BAutolock lock(fWindow);
		return view->ConvertToScreen(rect);
	}

	BPoint Middle(BView* view)
	{
		BAutolock lock(fWindow);
		const BRect bounds = view->Bounds();
		return view->ConvertToScreen(
			BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
	}

	void Click(BPoint where)
	{
		saffron::Desktop::Click(where, B_PRIMARY_MOUSE_BUTTON);
		saffron::Desktop::WaitIdle();
	}

	void Key(const char* bytes)
	{
		saffron::Desktop::Key(bytes);
		saffron::Desktop::WaitIdle();
	}

	RecordingWindow* fWindow = nullptr;
	BView* fPanel = nullptr;
};

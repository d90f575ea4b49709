// Test helpers: an application per suite, windows shown on the headless desktop, screen reads
// as images of colours, and the system palette's nearest colour.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <Application.h>
#include <Bitmap.h>
#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

// Colours in failure messages; beside rgb_color, where lookup finds it.
inline std::ostream& operator<<(std::ostream& out, rgb_color color)
{
	return out << "(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue)
			   << ")";
}

// Rectangles in test names and failure messages.
inline void PrintTo(const BRect& rect, std::ostream* out)
{
	*out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
		 << ")";
}

namespace saffron::test {

inline bool SameColor(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The system palette's entry for `color`: what an 8-bit colour-mapped bitmap keeps of it, and so
// what reaches the screen from one. The transparent colour has an entry of its own.
inline rgb_color Nearest(rgb_color color)
{
	if (SameColor(color, B_TRANSPARENT_32_BIT))
		return B_TRANSPARENT_32_BIT;
	const color_map* palette = system_colors();
	const int32 index = ((color.red >> 3) << 10) | ((color.green >> 3) << 5) | (color.blue >> 3);
	return palette->color_list[palette->index_map[index]];
}

// Pixels as colours, row by row; alpha is not kept.
class Image {
public:
	Image(int32 width, int32 height) :
		fWidth(width),
		fHeight(height),
		fPixels(size_t(width) * size_t(height))
	{
	}

	// The pixels of a B_RGB32 or B_CMAP8 bitmap, the latter through the system palette.
	static Image Of(const BBitmap& bitmap)
	{
		const BRect bounds = bitmap.Bounds();
		Image image(bounds.IntegerWidth() + 1, bounds.IntegerHeight() + 1);
		const auto* bits = static_cast<const uint8*>(bitmap.Bits());
		const color_map* palette = system_colors();
		for (int32 y = 0; y < image.fHeight; y++) {
			const uint8* row = bits + size_t(y) * bitmap.BytesPerRow();
			for (int32 x = 0; x < image.fWidth; x++) {
				if (bitmap.ColorSpace() == B_CMAP8) {
					image.Set(x, y, palette->color_list[row[x]]);
				} else {
					const uint8* pixel = row + 4 * x;
					image.Set(x, y, make_color(pixel[2], pixel[1], pixel[0]));
				}
			}
		}
		return image;
	}

	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	rgb_color At(int32 x, int32 y) const { return fPixels[size_t(y) * fWidth + x]; }
	void Set(int32 x, int32 y, rgb_color color) { fPixels[size_t(y) * fWidth + x] = color; }

	// The number of pixels of `color`, and of other colours.
	int32 Count(rgb_color color) const
	{
		int32 count = 0;
		for (rgb_color pixel : fPixels)
			count += SameColor(pixel, color) ? 1 : 0;
		return count;
	}
	int32 CountOther(rgb_color color) const { return fWidth * fHeight - Count(color); }

private:
	int32 fWidth;
	int32 fHeight;
	std::vector<rgb_color> fPixels;
};

// Equal when both are the same size with the same colours; names the first difference.
inline ::testing::AssertionResult SameImage(const Image& actual, const Image& expected)
{
	if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
		return ::testing::AssertionFailure()
			<< "size " << actual.Width() << " x " << actual.Height() << ", expected "
			<< expected.Width() << " x " << expected.Height();
	}
	int32 differing = 0;
	int32 firstX = -1;
	int32 firstY = -1;
	for (int32 y = 0; y < actual.Height(); y++) {
		for (int32 x = 0; x < actual.Width(); x++) {
			if (!SameColor(actual.At(x, y), expected.At(x, y)) && differing++ == 0) {
				firstX = x;
				firstY = y;
			}
		}
	}
	if (differing == 0)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure()
		<< differing << " pixels differ, the first at (" << firstX << ", " << firstY
		<< "): " << actual.At(firstX, firstY) << " instead of " << expected.At(firstX, firstY);
}

// The screen's pixels inside `area` (screen coordinates, inclusive edges).
inline Image ReadScreen(BRect area)
{
	BBitmap bitmap(BRect(0, 0, area.Width(), area.Height()), B_RGB32);
	EXPECT_EQ(saffron::Desktop::ReadScreen(&bitmap, area), B_OK);
	return Image::Of(bitmap);
}

// What `view` shows on the screen, read once the desktop is idle.
inline Image ReadView(BView* view)
{
	saffron::Desktop::WaitIdle();
	BWindow* window = view->Window();
	window->Lock();
	const BRect area = view->ConvertToScreen(view->Bounds());
	window->Unlock();
	return ReadScreen(area);
}

// Quits a window from the test's thread, which deletes it.
struct WindowQuitter {
	void operator()(BWindow* window) const
	{
		if (window->Lock())
			window->Quit();
	}
};
using WindowPtr = std::unique_ptr<BWindow, WindowQuitter>;

// Makes a borderless window with content `frame` on the screen, lets `build` add its views,
// shows it and waits until it is drawn.
inline WindowPtr ShowWindow(BRect frame, const std::function<void(BWindow*)>& build)
{
	WindowPtr window(new BWindow(frame, "test", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0));
	build(window.get());
	window->Show();
	saffron::Desktop::WaitIdle();
	return window;
}

// Runs `change` with `window` locked, then waits until the desktop is idle.
inline void WithLock(BWindow* window, const std::function<void()>& change)
{
	window->Lock();
	change();
	window->Unlock();
	saffron::Desktop::WaitIdle();
}

// A suite whose tests share one application, as every program on the desktop has.
class DesktopTest : public ::testing::Test {
public:
	static void SetUpTestSuite()
	{
		sApplication = new BApplication("application/x-vnd.saffron-test");
	}

	static void TearDownTestSuite()
	{
		delete sApplication;
		sApplication = nullptr;
	}

private:
	static inline BApplication* sApplication = nullptr;
};

} // namespace saffron::test

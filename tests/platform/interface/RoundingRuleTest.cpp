// One rounding rule from kit rectangles to pixels: what Invalidate redraws is what FillRect paints.
#include <vector>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

#include "BitmapCanvas.h"

namespace {

const BRect kWindowFrame(100, 100, 159, 139);
// At the window's corner, so that no offset is added to the edges before they are rounded.
const BRect kViewFrame(0, 0, 39, 19);

// Inclusive pixel edges in the view's coordinates; right < left when nothing is touched.
struct Pixels {
	int32 left;
	int32 top;
	int32 right;
	int32 bottom;
};

struct Case {
	BRect rect;
	Pixels expected;
};

// Edges just below and at the half pixel, which floor(x + 0.5) rounds down and up.
const Case kCases[] = {
	{BRect(0.49999997f, 0.5f, 5.5f, 6.49999952f), {0, 1, 6, 6}},
	{BRect(1.5f, 2.49999976f, 1.5f, 2.5f), {2, 2, 2, 3}},
	{BRect(3.4f, 3.6f, 9.45f, 4.55f), {3, 4, 9, 5}},
	{BRect(-0.7f, -2.5f, 0.49999997f, 0.5f), {0, 0, 0, 1}},
	{BRect(7.5f, 1, 7.49999952f, 3), {0, 0, -1, -1}},
};

// The view's pixels that are black on the screen, as a bit per pixel of its frame.
std::vector<bool> BlackPixels()
{
	BBitmap screen(kWindowFrame.OffsetToCopy(0, 0), B_RGB32);
	EXPECT_EQ(saffron::Desktop::ReadScreen(&screen, kWindowFrame), B_OK);
	const int32 width = kViewFrame.IntegerWidth() + 1;
	const int32 height = kViewFrame.IntegerHeight() + 1;
	std::vector<bool> black(size_t(width * height));
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			black[size_t(y * width + x)] =
				PixelAt(screen, x + int32(kViewFrame.left), y + int32(kViewFrame.top)) == kBlack;
		}
	}
	return black;
}

// Paints the whole view white through an update, and waits for it.
void Clear(BWindow* window, BView* view)
{
	ASSERT_TRUE(window->Lock());
	view->SetViewColor(255, 255, 255);
	view->Invalidate();
	window->Unlock();
	saffron::Desktop::WaitIdle();
}

} // namespace

TEST(RoundingRuleTest, InvalidateAndFillRectTouchTheSamePixels)
{
	BWindow* window =
		new BWindow(kWindowFrame, "rounding", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	BView* view = new BView(kViewFrame, "view", B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(view);
	window->Show();
	saffron::Desktop::WaitIdle();

	const int32 width = kViewFrame.IntegerWidth() + 1;
	for (const Case& test : kCases) {
		Clear(window, view);
		// The update paints what was invalidated in the view colour.
		ASSERT_TRUE(window->Lock());
		view->SetViewColor(0, 0, 0);
		view->Invalidate(test.rect);
		window->Unlock();
		saffron::Desktop::WaitIdle();
		const std::vector<bool> invalidated = BlackPixels();

		Clear(window, view);
		ASSERT_TRUE(window->Lock());
		view->SetHighColor(0, 0, 0);
		view->FillRect(test.rect);
		window->Unlock();
		saffron::Desktop::WaitIdle();
		const std::vector<bool> filled = BlackPixels();

		for (size_t i = 0; i < filled.size(); i++) {
			const int32 x = int32(i) % width;
			const int32 y = int32(i) / width;
			const bool expected = x >= test.expected.left && x <= test.expected.right &&
				y >= test.expected.top && y <= test.expected.bottom;
			EXPECT_EQ(filled[i], expected) << "FillRect at " << x << ", " << y << " of "
										   << test.rect.left << ", " << test.rect.top;
			EXPECT_EQ(invalidated[i], expected) << "Invalidate at " << x << ", " << y << " of "
												<< test.rect.left << ", " << test.rect.top;
		}
	}
	if (window->Lock())
		window->Quit();
}

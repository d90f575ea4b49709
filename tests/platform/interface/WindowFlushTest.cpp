// What a window shows after drawing outside an update: every pixel the drawing changed.
#include <gtest/gtest.h>

#include <Bitmap.h>
#include <Region.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

#include "BitmapCanvas.h"

namespace {

constexpr float kLeft = 40;
constexpr float kTop = 50;
// A view at a fractional place, so that every shape it draws rounds after the view's offset.
const BRect kViewFrame(10.5f, 5.25f, 90.5f, 70.25f);

// Shapes at fractional places over an opaque fill of the whole view, which the window's first
// update painted white.
void DrawScene(BView* view)
{
	view->SetHighColor(30, 120, 60);
	view->FillRect(view->Bounds());
	view->SetHighColor(200, 20, 20);
	view->FillRect(BRect(3.5f, 2.49f, 20.51f, 9.5f));
	view->StrokeLine(BPoint(0.5f, 60.5f), BPoint(79.4f, 0.6f));
	view->FillEllipse(BRect(30.3f, 30.7f, 50.6f, 44.4f));
	view->StrokeRoundRect(BRect(55.5f, 40.5f, 79.5f, 64.5f), 6, 4);
	BRegion region;
	region.Include(BRect(5, 40, 15, 50));
	region.Include(BRect(12, 45, 25, 60));
	view->FillRegion(&region);
	view->SetHighColor(0, 0, 0);
	view->SetLowColor(30, 120, 60);
	view->DrawString("Lørdag", BPoint(22.7f, 25.5f));
}

} // namespace

TEST(WindowFlushTest, DrawingAtFractionalPlacesReachesTheScreenWhole)
{
	BWindow* window = new BWindow(BRect(kLeft, kTop, kLeft + 119, kTop + 89), "flush",
		B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	BView* view = new BView(kViewFrame, "shapes", B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(view);
	window->Show();
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(window->Lock());
	DrawScene(view);
	window->Unlock();
	saffron::Desktop::WaitIdle();

	// The same drawing into a bitmap of the window's size gives what the window must show.
	BBitmap expected(BRect(0, 0, 119, 89), B_RGB32, true);
	ASSERT_TRUE(expected.Lock());
	BView* twin = new BView(kViewFrame, "twin", B_FOLLOW_NONE, B_WILL_DRAW);
	expected.AddChild(twin);
	DrawScene(twin);
	expected.Unlock();

	BBitmap screen(BRect(0, 0, 119, 89), B_RGB32);
	ASSERT_EQ(
		saffron::Desktop::ReadScreen(&screen, BRect(kLeft, kTop, kLeft + 119, kTop + 89)), B_OK);
	int32 compared = 0;
	for (int32 y = 6; y <= 69; y++) {
		for (int32 x = 11; x <= 90; x++) {
			EXPECT_EQ(PixelAt(screen, x, y), PixelAt(expected, x, y)) << "at " << x << ", " << y;
			compared++;
		}
	}
	EXPECT_EQ(compared, 80 * 64);
	if (window->Lock())
		window->Quit();
}

// Windows on the headless desktop: what updates and direct drawing put on the screen.
#include <memory>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

#include "BitmapCanvas.h"

namespace {

// Reads single pixels back from the headless screen to check what a window's updates, and drawing
// outside them, leave there. The fixture makes a borderless window of 100 x 80 pixels but does not
// show it, so tests can first add the views they need. After ShowAndWait() a test changes things
// under the window's lock and must unlock for the result to appear. ScreenAt() then waits for idle
// before it reads, so no test has to wait by itself after a change.
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kWindowGrey = {216, 216, 216};

// Paints a blue square at (10, 10)-(14, 14) whenever it is drawn.
class SquareView : public BView {
public:
	// The flags are left to the caller, so that the same view can be tested with and without
	// B_WILL_DRAW.
	SquareView(BRect frame, uint32 flags) :
		BView(frame, "square", B_FOLLOW_NONE, flags)
	{
	}

	// Paints the whole square whatever part is being updated; clipping keeps it to the area that
	// needs it.
	void Draw(BRect) override
	{
		SetHighColor(0, 0, 255);
		FillRect(BRect(10, 10, 14, 14));
	}
};

// Paints itself green at once when pressed, as the calendar redraws on a click.
class PressView : public BView {
public:
	explicit PressView(BRect frame) :
		BView(frame, "press", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	// Runs in the window's thread while the press is handled, so the lock is already held. It
	// draws straight away, without Invalidate().
	void MouseDown(BPoint) override
	{
		SetHighColor(0, 255, 0);
		FillRect(Bounds());
	}
};

class WindowScreenTest : public ::testing::Test {
protected:
	// The window's place on the screen. Without a border, the frame's corner is also the content's
	// corner.
	static constexpr float kLeft = 50;
	static constexpr float kTop = 60;

	void SetUp() override
	{
		fWindow = new BWindow(BRect(kLeft, kTop, kLeft + 99, kTop + 79), "screen",
			B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	void ShowAndWait()
	{
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	// The screen pixel at (x, y) in the window's coordinates.
	Rgb ScreenAt(int32 x, int32 y)
	{
		saffron::Desktop::WaitIdle();
		BBitmap pixel(BRect(0, 0, 0, 0), B_RGB32);
		// Equal edges still name one pixel, as both belong to the rectangle: (5, 5) in the window
		// is (55, 65) to (55, 65) on the screen.
		const BRect area(kLeft + x, kTop + y, kLeft + x, kTop + y);
		EXPECT_EQ(saffron::Desktop::ReadScreen(&pixel, area), B_OK);
		return PixelAt(pixel, 0, 0);
	}

	BWindow* fWindow = nullptr;
};

} // namespace

TEST_F(WindowScreenTest, ANewWindowShowsTheTopViewGrey)
{
	ShowAndWait();
	EXPECT_EQ(ScreenAt(0, 0), kWindowGrey);
	EXPECT_EQ(ScreenAt(99, 79), kWindowGrey);
}

TEST_F(WindowScreenTest, UpdateFillsTheViewColourThenCallsDraw)
{
	SquareView* view = new SquareView(BRect(0, 0, 49, 49), B_WILL_DRAW);
	view->SetViewColor(255, 0, 0);
	fWindow->AddChild(view);
	ShowAndWait();
	EXPECT_EQ(ScreenAt(0, 0), kRed);
	EXPECT_EQ(ScreenAt(49, 49), kRed);
	// Blue over red shows the order: had the fill come after Draw(), the square would be gone. The
	// square ends at 14, so (15, 15) is red again.
	EXPECT_EQ(ScreenAt(10, 10), kBlue);
	EXPECT_EQ(ScreenAt(14, 14), kBlue);
	EXPECT_EQ(ScreenAt(15, 15), kRed);
	EXPECT_EQ(ScreenAt(50, 50), kWindowGrey);
}

TEST_F(WindowScreenTest, ViewsWithoutWillDrawGetOnlyTheirViewColour)
{
	SquareView* view = new SquareView(BRect(0, 0, 49, 49), 0);
	view->SetViewColor(255, 0, 0);
	fWindow->AddChild(view);
	ShowAndWait();
	// (12, 12) lies within the square that Draw() would have painted blue.
	EXPECT_EQ(ScreenAt(12, 12), kRed);
}

TEST_F(WindowScreenTest, TransparentViewColourLeavesThePixelsAsTheyWere)
{
	BView* view = new BView(BRect(0, 0, 49, 49), "clear", B_FOLLOW_NONE, 0);
	view->SetViewColor(0, 255, 0);
	fWindow->AddChild(view);
	ShowAndWait();
	ASSERT_EQ(ScreenAt(5, 5), kGreen);
	ASSERT_TRUE(fWindow->Lock());
	// With this colour the update fills nothing, so the green of the first update has to survive
	// the Invalidate().
	view->SetViewColor(B_TRANSPARENT_32_BIT);
	view->Invalidate();
	fWindow->Unlock();
	EXPECT_EQ(ScreenAt(5, 5), kGreen);
}

TEST_F(WindowScreenTest, ViewBitmapIsTiledUnderDrawAndKeptAsACopy)
{
	// Two pixels, red then green, tiled across and down.
	BBitmap* picture = new BBitmap(BRect(0, 0, 1, 0), B_RGB32);
	uint8* bytes = static_cast<uint8*>(picture->Bits());
	const uint8 pixels[8] = {0, 0, 255, 255, 0, 255, 0, 255};
	std::copy(pixels, pixels + 8, bytes);

	SquareView* view = new SquareView(BRect(0, 0, 49, 49), B_WILL_DRAW);
	view->SetViewColor(0, 0, 0);
	fWindow->AddChild(view);
	view->SetViewBitmap(picture, B_FOLLOW_TOP | B_FOLLOW_LEFT, B_TILE_BITMAP);
	// Gone before the window is first shown, so whatever the update paints must come from the
	// view's own copy.
	delete picture;
	ShowAndWait();
	EXPECT_EQ(ScreenAt(0, 0), kRed);
	EXPECT_EQ(ScreenAt(1, 0), kGreen);
	EXPECT_EQ(ScreenAt(2, 0), kRed);
	// The tile is two pixels wide and one high, so the column alone decides: 31 is odd and green,
	// 48 below is even and red.
	EXPECT_EQ(ScreenAt(31, 20), kGreen);
	EXPECT_EQ(ScreenAt(48, 49), kRed);
	// Draw comes after the picture.
	EXPECT_EQ(ScreenAt(11, 11), kBlue);
}

// The picture moves with the view's edges as its follow flags say, like a child's frame.
TEST_F(WindowScreenTest, ViewBitmapFollowsTheEdgesItsFlagsName)
{
	struct Case {
		uint32 follow;
		// A pixel of the picture after the view grew by 40 x 40.
		BPoint reached;
		// Set where the picture moves off the view's top left corner, which must then show the
		// black view colour.
		bool leavesCorner;
	};
	const Case cases[] = {
		{B_FOLLOW_TOP | B_FOLLOW_LEFT, BPoint(0, 0), false},
		{B_FOLLOW_BOTTOM | B_FOLLOW_RIGHT, BPoint(40, 40), true},
		{B_FOLLOW_V_CENTER | B_FOLLOW_H_CENTER, BPoint(20, 20), true},
		// Stretched across: its right edge moves with the view's.
		{B_FOLLOW_TOP | B_FOLLOW_LEFT_RIGHT, BPoint(43, 0), false},
	};
	BBitmap picture(BRect(0, 0, 3, 3), B_RGB32);
	uint32* pixels = static_cast<uint32*>(picture.Bits());
	// 4 x 4 pixels make 16.
	std::fill(pixels, pixels + 16, 0xffff0000);
	ShowAndWait();
	for (const Case& test : cases) {
		SCOPED_TRACE(test.follow);
		ASSERT_TRUE(fWindow->Lock());
		// Undoes the growth of the round before, so that each new view starts at 100 x 80 and the
		// picture's edges have the same 40 x 40 to follow.
		fWindow->ResizeTo(99, 79);
		BView* view = new BView(BRect(0, 0, 99, 79), "picture", B_FOLLOW_ALL_SIDES, 0);
		view->SetViewColor(0, 0, 0);
		view->SetViewBitmap(&picture, picture.Bounds(), BRect(0, 0, 3, 3), test.follow, 0);
		fWindow->AddChild(view);
		fWindow->ResizeTo(139, 119);
		fWindow->Unlock();
		// The 40 x 40 growth moves a picture tied to bottom and right by 40 each way, and a
		// centred one by half of that, 20. Stretched across, its right edge goes from 3 to 43.
		EXPECT_EQ(ScreenAt(int32(test.reached.x), int32(test.reached.y)), kRed);
		// Four pixels further each way is past the 4 x 4 picture, or past the stretched one's
		// edges.
		EXPECT_EQ(ScreenAt(int32(test.reached.x) + 4, int32(test.reached.y) + 4), kBlack);
		if (test.leavesCorner) {
			EXPECT_EQ(ScreenAt(0, 3), kBlack);
		}
		ASSERT_TRUE(fWindow->Lock());
		// Once removed, the view belongs to the test again, which must delete it before the next
		// round adds another.
		view->RemoveSelf();
		delete view;
		fWindow->Unlock();
	}
}

TEST_F(WindowScreenTest, DrawingOutsideAnUpdateReachesTheScreenOnUnlock)
{
	BView* view = new BView(BRect(0, 0, 49, 49), "direct", B_FOLLOW_NONE, B_WILL_DRAW);
	fWindow->AddChild(view);
	ShowAndWait();
	ASSERT_TRUE(fWindow->Lock());
	view->SetHighColor(0, 0, 255);
	view->FillRect(BRect(20, 20, 29, 29));
	// Giving up the lock is what sends the drawing to the screen; the test calls neither Flush()
	// nor Invalidate().
	fWindow->Unlock();
	EXPECT_EQ(ScreenAt(20, 20), kBlue);
	EXPECT_EQ(ScreenAt(29, 29), kBlue);
	// White is the colour a view has when none was set.
	EXPECT_EQ(ScreenAt(30, 30), kWhite);
}

TEST_F(WindowScreenTest, ResizedWindowIsRedrawnWhole)
{
	BView* view = new BView(BRect(0, 0, 99, 79), "all", B_FOLLOW_ALL_SIDES, 0);
	view->SetViewColor(0, 0, 255);
	fWindow->AddChild(view);
	ShowAndWait();
	ASSERT_TRUE(fWindow->Lock());
	fWindow->ResizeTo(149, 99);
	fWindow->Unlock();
	EXPECT_EQ(ScreenAt(149, 99), kBlue);
	// Both places lie right of the old edge at 99, so they had no pixels of the window before.
	EXPECT_EQ(ScreenAt(120, 10), kBlue);
}

TEST_F(WindowScreenTest, HiddenWindowLeavesTheScreen)
{
	ShowAndWait();
	ASSERT_EQ(ScreenAt(5, 5), kWindowGrey);
	ASSERT_TRUE(fWindow->Lock());
	fWindow->Hide();
	fWindow->Unlock();
	EXPECT_NE(ScreenAt(5, 5), kWindowGrey);
}

TEST_F(WindowScreenTest, DrawingInAHookReachesTheScreenAfterTheMessage)
{
	fWindow->AddChild(new PressView(BRect(0, 0, 29, 29)));
	ShowAndWait();
	ASSERT_EQ(ScreenAt(15, 15), kWhite);
	// The click is given on the screen, so the window's place is added to (15, 15).
	saffron::Desktop::Click(BPoint(kLeft + 15, kTop + 15), B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(ScreenAt(15, 15), kGreen);
	EXPECT_EQ(ScreenAt(29, 29), kGreen);
	EXPECT_EQ(ScreenAt(30, 30), kWindowGrey);
}

// Cursors: what the pointer shows over views that set a cursor, over those inside them and
// elsewhere, the application's cursor, hiding and obscuring, and cursors as values.
#include <cstring>

#include <gtest/gtest.h>

#include <Application.h>
#include <Bitmap.h>
#include <Cursor.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// A window at (100, 100) with a left view (0 .. 99) holding a child (10 .. 29) and a right view
// (100 .. 199), the left one showing the I-beam.
class CursorTest : public testing::Test {
protected:
	CursorTest() :
		fApplication("application/x-vnd.saffron-cursor-test")
	{
		fWindow = new BWindow(
			BRect(100, 100, 299, 199), "cursors", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fLeft = new BView(BRect(0, 0, 99, 99), "left", B_FOLLOW_NONE, B_WILL_DRAW);
		fInner = new BView(BRect(10, 10, 29, 29), "inner", B_FOLLOW_NONE, B_WILL_DRAW);
		fRight = new BView(BRect(100, 0, 199, 99), "right", B_FOLLOW_NONE, B_WILL_DRAW);
		fWindow->AddChild(fLeft);
		fLeft->AddChild(fInner);
		fWindow->AddChild(fRight);
		fLeft->SetViewCursor(B_CURSOR_I_BEAM);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	~CursorTest() override
	{
		fApplication.ShowCursor();
		fApplication.SetCursor(B_CURSOR_SYSTEM_DEFAULT);
		fWindow->Lock();
		fWindow->Quit();
		saffron::Desktop::MovePointer(BPoint(0, 0));
		saffron::Desktop::WaitIdle();
	}

	// What the pointer shows at `where` (screen coordinates).
	static int32 ShownAt(BPoint where)
	{
		EXPECT_EQ(saffron::Desktop::MovePointer(where), B_OK);
		saffron::Desktop::WaitIdle();
		return saffron::Desktop::ShownCursor();
	}

	BApplication fApplication;
	BWindow* fWindow;
	BView* fLeft;
	BView* fInner;
	BView* fRight;
};

TEST_F(CursorTest, AViewsCursorShowsOverItAndTheViewsInsideIt)
{
	EXPECT_EQ(ShownAt(BPoint(150, 150)), B_CURSOR_ID_I_BEAM);
	EXPECT_EQ(ShownAt(BPoint(115, 115)), B_CURSOR_ID_I_BEAM); // the inner view sets none
	EXPECT_EQ(ShownAt(BPoint(250, 150)), B_CURSOR_ID_SYSTEM_DEFAULT);
	EXPECT_EQ(ShownAt(BPoint(50, 50)), B_CURSOR_ID_SYSTEM_DEFAULT); // no window there

	const BCursor move(B_CURSOR_ID_MOVE);
	ASSERT_TRUE(fWindow->Lock());
	fInner->SetViewCursor(&move);
	fWindow->Unlock();
	EXPECT_EQ(ShownAt(BPoint(115, 115)), B_CURSOR_ID_MOVE);
	EXPECT_EQ(ShownAt(BPoint(140, 115)), B_CURSOR_ID_I_BEAM);

	// Changed under the pointer, the look changes without a move.
	ASSERT_TRUE(fWindow->Lock());
	fLeft->SetViewCursor(nullptr);
	fWindow->Unlock();
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::ShownCursor(), B_CURSOR_ID_SYSTEM_DEFAULT);
}

TEST_F(CursorTest, TheApplicationsCursorShowsWhereNoViewSetsOne)
{
	fApplication.SetCursor(B_HAND_CURSOR);
	EXPECT_EQ(ShownAt(BPoint(250, 150)), 0); // made of pixels
	EXPECT_EQ(ShownAt(BPoint(150, 150)), B_CURSOR_ID_I_BEAM);
	const BCursor help(B_CURSOR_ID_HELP);
	fApplication.SetCursor(&help);
	EXPECT_EQ(ShownAt(BPoint(251, 150)), B_CURSOR_ID_HELP);
	// Changed while the pointer stays over the window.
	fApplication.SetCursor(B_CURSOR_SYSTEM_DEFAULT);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::ShownCursor(), B_CURSOR_ID_SYSTEM_DEFAULT);
}

TEST_F(CursorTest, HiddenUntilShownObscuredUntilMoved)
{
	EXPECT_EQ(ShownAt(BPoint(150, 150)), B_CURSOR_ID_I_BEAM);
	fApplication.HideCursor();
	EXPECT_TRUE(fApplication.IsCursorHidden());
	EXPECT_EQ(ShownAt(BPoint(160, 150)), -1);
	fApplication.ShowCursor();
	EXPECT_FALSE(fApplication.IsCursorHidden());
	EXPECT_EQ(saffron::Desktop::ShownCursor(), B_CURSOR_ID_I_BEAM);

	fApplication.ObscureCursor();
	EXPECT_EQ(saffron::Desktop::ShownCursor(), -1);
	EXPECT_FALSE(fApplication.IsCursorHidden());
	EXPECT_EQ(ShownAt(BPoint(170, 150)), B_CURSOR_ID_I_BEAM);
}

TEST(Cursor, CursorsCompareByWhatTheyShow)
{
	EXPECT_EQ(BCursor(B_HAND_CURSOR), BCursor(B_HAND_CURSOR));
	EXPECT_NE(BCursor(B_HAND_CURSOR), BCursor(B_I_BEAM_CURSOR));
	EXPECT_EQ(BCursor(B_CURSOR_ID_I_BEAM), *B_CURSOR_I_BEAM);
	EXPECT_NE(BCursor(B_CURSOR_ID_I_BEAM), BCursor(B_I_BEAM_CURSOR)); // a picture, not the shape
	const BCursor grab(B_CURSOR_ID_GRAB);
	const BCursor copy(grab);
	EXPECT_EQ(copy, BCursor(B_CURSOR_ID_GRAB));

	// Data in another form, and bitmaps in other colour spaces, give the system's default.
	const unsigned char wrongSize[68] = {32, 1};
	EXPECT_EQ(BCursor(wrongSize), *B_CURSOR_SYSTEM_DEFAULT);
	EXPECT_EQ(BCursor(static_cast<const void*>(nullptr)), *B_CURSOR_SYSTEM_DEFAULT);
	BBitmap gray(BRect(0, 0, 7, 7), B_GRAY8);
	EXPECT_EQ(BCursor(&gray, BPoint(0, 0)), *B_CURSOR_SYSTEM_DEFAULT);

	BBitmap picture(BRect(0, 0, 7, 7), B_RGBA32);
	memset(picture.Bits(), 0x80, size_t(picture.BitsLength()));
	const BCursor fromBitmap(&picture, BPoint(3, 3));
	EXPECT_EQ(fromBitmap, BCursor(&picture, BPoint(3, 3)));
	EXPECT_NE(fromBitmap, BCursor(&picture, BPoint(2, 3)));
	EXPECT_NE(fromBitmap, *B_CURSOR_SYSTEM_DEFAULT);
}

} // namespace

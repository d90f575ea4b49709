// Every primitive drawn in a window on the headless desktop, read back from the screen.
#include <string>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <Region.h>
#include <Screen.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>
#include <render/PngFile.h>
#include <render/Surface.h>

#include "BitmapCanvas.h"

namespace {

// Paints one fixed scene in a borderless window, reads the window's area of the screen back into a
// bitmap, and checks chosen pixels against the colours drawn there. SetUp shows the window and
// waits for the desktop to go idle before it reads. The bitmap is as large as the view, 240 by 150
// pixels, so a point in Draw and the point given to At name the same pixel.
constexpr BRect kFrame(40, 40, 279, 189);

// Lines, rectangles, round rectangles, ellipses, a region, text in three fonts and modes, and a
// bitmap, each at a place the test knows.
class SceneView : public BView {
public:
	SceneView() :
		BView(kFrame.OffsetToCopy(0, 0), "scene", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
	{
		SetViewColor(255, 255, 255);
	}

	void Draw(BRect) override
	{
		SetHighColor(0, 0, 0);
		StrokeRect(BRect(4, 4, 235, 145));
		MovePenTo(10, 10);
		StrokeLine(BPoint(60, 10));
		// Starts where the line before left the pen, at (60, 10).
		StrokeLine(BPoint(60, 40));
		StrokeLine(BPoint(10, 60), BPoint(60, 110));

		SetHighColor(200, 40, 40);
		FillRoundRect(BRect(70, 10, 129, 49), 8, 8);
		SetHighColor(0, 0, 0);
		// The vertical radius of 30 is more than half the height of 40.
		StrokeRoundRect(BRect(70, 60, 129, 99), 30, 30);

		SetHighColor(40, 80, 200);
		FillEllipse(BRect(140, 10, 189, 49));
		StrokeEllipse(BPoint(165, 80), 24, 18);

		// Two squares that touch only at a corner, so the region's bounding box has empty
		// quarters.
		BRegion region(BRect(200, 10, 209, 19));
		region.Include(BRect(210, 20, 219, 29));
		SetHighColor(40, 160, 40);
		FillRegion(&region);

		SetHighColor(255, 210, 0);
		FillRect(BRect(200, 40, 229, 59));
		SetHighColor(0, 0, 0, 128);
		SetDrawingMode(B_OP_ALPHA);
		FillRect(BRect(215, 50, 234, 69));
		// Back to plain copying, or the text and the bitmap would be drawn in alpha mode too.
		SetDrawingMode(B_OP_COPY);

		SetHighColor(0, 0, 0);
		SetLowColor(255, 255, 255);
		SetFont(be_plain_font);
		DrawString("Lørdag, Søndag", BPoint(10, 125));
		SetFont(be_bold_font);
		// Continues at the pen, which the plain string left at its end.
		DrawString(" Bold", BPoint(PenLocation()));
		SetFont(be_fixed_font);
		DrawString("Mono 0123", BPoint(10, 139));

		BBitmap checker(BRect(0, 0, 7, 7), B_CMAP8, true);
		// Drawing into a bitmap goes through a child view while the bitmap is locked; the bitmap
		// owns that view.
		if (checker.Lock()) {
			BView* painter = new BView(checker.Bounds(), "checker", B_FOLLOW_NONE, 0);
			checker.AddChild(painter);
			painter->SetHighColor(0, 0, 0);
			painter->SetLowColor(255, 255, 255);
			painter->FillRect(checker.Bounds(), B_MIXED_COLORS);
			checker.Unlock();
		}
		// Enlarged four times: each checker pixel becomes a 4 x 4 block, so the colour changes
		// between x = 140 and x = 144.
		DrawBitmap(&checker, checker.Bounds(), BRect(140, 110, 171, 141));
	}
};

class DrawingSceneTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(kFrame, "scene", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fWindow->AddChild(new SceneView);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
		fScreen = std::make_unique<BBitmap>(kFrame.OffsetToCopy(0, 0), B_RGB32);
		BRect area = kFrame;
		// A failure here skips the test body, but TearDown still runs.
		ASSERT_EQ(BScreen(fWindow).ReadBitmap(fScreen.get(), false, &area), B_OK);
	}

	void TearDown() override
	{
		// Quit needs the lock and deletes the window with its view.
		if (fWindow->Lock())
			fWindow->Quit();
	}

	Rgb At(int32 x, int32 y) const { return PixelAt(*fScreen, x, y); }

	BWindow* fWindow = nullptr;
	std::unique_ptr<BBitmap> fScreen;
};

} // namespace

TEST_F(DrawingSceneTest, ScreenShowsThePrimitivesWhereTheyWereDrawn)
{
	EXPECT_EQ(At(4, 4), kBlack);
	EXPECT_EQ(At(235, 145), kBlack);
	EXPECT_EQ(At(5, 5), kWhite);
	// The pen's path: (10, 10) to (60, 10) to (60, 40).
	EXPECT_EQ(At(10, 10), kBlack);
	EXPECT_EQ(At(60, 25), kBlack);
	EXPECT_EQ(At(35, 85), kBlack);
	EXPECT_EQ(At(100, 30), (Rgb{200, 40, 40}));
	EXPECT_EQ(At(70, 10), kWhite);
	EXPECT_EQ(At(100, 60), kBlack);
	EXPECT_EQ(At(165, 30), (Rgb{40, 80, 200}));
	EXPECT_EQ(At(140, 10), kWhite);
	EXPECT_EQ(At(165, 62), (Rgb{40, 80, 200}));
	EXPECT_EQ(At(205, 15), (Rgb{40, 160, 40}));
	// Inside the region's bounds but in neither square.
	EXPECT_EQ(At(205, 25), kWhite);
	EXPECT_EQ(At(205, 45), (Rgb{255, 210, 0}));
	// Where the half-transparent black overlaps the yellow: 127/255 of (255, 210, 0) remains.
	EXPECT_EQ(At(220, 55), (Rgb{127, 105, 0}));
	EXPECT_EQ(At(140, 110), kBlack);
	EXPECT_EQ(At(144, 110), kWhite);

	// Glyph shapes depend on the font, so only non-white pixels are counted, in a band that no
	// other primitive touches.
	int32 inked = 0;
	for (int32 y = 112; y < 128; y++) {
		for (int32 x = 10; x < 120; x++)
			inked += At(x, y) != kWhite ? 1 : 0;
	}
	EXPECT_GT(inked, 100);

	// The picture a reader looks at: tests/.../drawing.png in the build tree.
	saffron::render::Surface pixels(fScreen->Bits(), fScreen->Bounds().IntegerWidth() + 1,
		fScreen->Bounds().IntegerHeight() + 1, fScreen->BytesPerRow(), B_RGB32);
	const std::string path = std::string(SAFFRON_BINARY_DIR) + "/drawing.png";
	EXPECT_EQ(saffron::render::PngFile::Write(
				  pixels, path.c_str(), saffron::render::PngFile::Channels::kRgb),
		B_OK);
}

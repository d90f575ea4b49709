// The drawing calls beyond rectangles and ellipses in one window, read back from the screen.
#include <string>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <GradientLinear.h>
#include <GradientRadial.h>
#include <Polygon.h>
#include <Screen.h>
#include <Shape.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>
#include <render/PngFile.h>
#include <render/Surface.h>

#include "BitmapCanvas.h"

namespace {

constexpr BRect kFrame(300, 40, 619, 219);
constexpr Rgb kRed = {200, 40, 40};
constexpr Rgb kBlue = {40, 80, 200};
constexpr Rgb kGreen = {40, 160, 40};

// Arcs, triangles, polygons, curves, a shape, wide strokes with each cap and join, and gradients.
class ShapesView : public BView {
public:
	ShapesView() :
		BView(kFrame.OffsetToCopy(0, 0), "shapes", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
	{
		SetViewColor(255, 255, 255);
	}

	void Draw(BRect) override
	{
		// Top row: a pie slice, an arc, a triangle, a star by both fill rules.
		SetHighColor(kRed.red, kRed.green, kRed.blue);
		FillArc(BRect(10, 10, 59, 59), 30, 270);
		SetHighColor(0, 0, 0);
		StrokeArc(BRect(70, 10, 119, 59), 0, 180);
		SetHighColor(kBlue.red, kBlue.green, kBlue.blue);
		FillTriangle(BPoint(130, 59), BPoint(155, 10), BPoint(180, 59));
		SetHighColor(0, 0, 0);
		StrokeTriangle(BPoint(130, 59), BPoint(155, 10), BPoint(180, 59));
		const BPoint star[5] = {
			BPoint(215, 10), BPoint(230, 59), BPoint(190, 28), BPoint(240, 28), BPoint(200, 59)};
		BPolygon starPolygon(star, 5);
		SetHighColor(kGreen.red, kGreen.green, kGreen.blue);
		FillPolygon(&starPolygon);
		starPolygon.MapTo(BRect(190, 10, 240, 59), BRect(255, 10, 305, 59));
		SetFillRule(B_EVEN_ODD);
		FillPolygon(&starPolygon);
		SetFillRule(B_NONZERO);

		// Middle row: a curve, a shape with a curve and an arc, wide lines with each cap.
		BPoint curve[4] = {BPoint(10, 110), BPoint(25, 60), BPoint(45, 130), BPoint(60, 75)};
		SetHighColor(0, 0, 0);
		StrokeBezier(curve);
		BShape shape;
		shape.MoveTo(BPoint(75, 110));
		shape.LineTo(BPoint(75, 80));
		shape.BezierTo(BPoint(85, 65), BPoint(105, 65), BPoint(115, 80));
		shape.ArcTo(15, 15, 0, false, false, BPoint(115, 110));
		shape.Close();
		SetHighColor(kBlue.red, kBlue.green, kBlue.blue);
		FillShape(&shape);
		SetHighColor(0, 0, 0);
		StrokeShape(&shape);
		SetPenSize(7);
		const cap_mode caps[3] = {B_BUTT_CAP, B_ROUND_CAP, B_SQUARE_CAP};
		for (int32 i = 0; i < 3; i++) {
			SetLineMode(caps[i], B_MITER_JOIN);
			StrokeLine(BPoint(140, 80 + 13 * i), BPoint(190, 80 + 13 * i));
		}
		// Each join on a wide open polygon.
		const join_mode joins[3] = {B_MITER_JOIN, B_ROUND_JOIN, B_BEVEL_JOIN};
		for (int32 i = 0; i < 3; i++) {
			SetLineMode(B_BUTT_CAP, joins[i]);
			const BPoint corner[3] = {
				BPoint(210 + 35 * i, 110), BPoint(222 + 35 * i, 75), BPoint(234 + 35 * i, 110)};
			StrokePolygon(corner, 3, false);
		}
		SetPenSize(3);
		SetLineMode(B_BUTT_CAP, B_MITER_JOIN);
		SetHighColor(kRed.red, kRed.green, kRed.blue);
		StrokeRect(BRect(10, 125, 59, 170));
		StrokeEllipse(BRect(70, 125, 119, 170));
		SetPenSize(1);

		// Bottom row: gradients.
		BGradientLinear linear(BPoint(130, 0), BPoint(190, 0));
		linear.AddColor({255, 210, 0, 255}, 0);
		linear.AddColor({200, 40, 40, 255}, 255);
		FillRect(BRect(130, 125, 190, 170), linear);
		BGradientRadial radial(BPoint(230, 147), 30);
		radial.AddColor({255, 255, 255, 255}, 0);
		radial.AddColor({40, 80, 200, 255}, 255);
		FillEllipse(BRect(200, 125, 260, 170), radial);
		FillArc(BRect(270, 125, 315, 170), 90, -270, linear);
	}
};

class ShapesSceneTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(kFrame, "shapes", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fWindow->AddChild(new ShapesView);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
		fScreen = std::make_unique<BBitmap>(kFrame.OffsetToCopy(0, 0), B_RGB32);
		BRect area = kFrame;
		ASSERT_EQ(BScreen(fWindow).ReadBitmap(fScreen.get(), false, &area), B_OK);
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	Rgb At(int32 x, int32 y) const { return PixelAt(*fScreen, x, y); }

	BWindow* fWindow = nullptr;
	std::unique_ptr<BBitmap> fScreen;
};

} // namespace

TEST_F(ShapesSceneTest, ScreenShowsTheShapesWhereTheyWereDrawn)
{
	// The pie slice from 30 to 300 degrees leaves out the wedge toward the lower right.
	EXPECT_EQ(At(20, 35), kRed);
	EXPECT_EQ(At(50, 45), kWhite);
	// The upper half of a circle: the top is drawn, the bottom not.
	EXPECT_EQ(At(95, 10), kBlack);
	EXPECT_EQ(At(95, 59), kWhite);
	EXPECT_EQ(At(155, 45), kBlue);
	EXPECT_EQ(At(155, 10), kBlack);
	// The star's middle is filled by the non-zero rule and left out by the even-odd rule.
	EXPECT_EQ(At(215, 35), kGreen);
	EXPECT_EQ(At(280, 35), kWhite);
	EXPECT_EQ(At(280, 22), kGreen);
	// A round cap reaches past the end, a butt cap does not.
	EXPECT_EQ(At(192, 93), kBlack);
	EXPECT_EQ(At(192, 80), kWhite);
	EXPECT_EQ(At(193, 106), kBlack);
	EXPECT_EQ(At(130, 147), (Rgb{255, 210, 0}));
	EXPECT_EQ(At(190, 147), kRed);
	EXPECT_EQ(At(230, 147), kWhite);

	saffron::render::Surface pixels(fScreen->Bits(), fScreen->Bounds().IntegerWidth() + 1,
		fScreen->Bounds().IntegerHeight() + 1, fScreen->BytesPerRow(), B_RGB32);
	const std::string path = std::string(SAFFRON_BINARY_DIR) + "/shapes.png";
	EXPECT_EQ(saffron::render::PngFile::Write(
				  pixels, path.c_str(), saffron::render::PngFile::Channels::kRgb),
		B_OK);
}

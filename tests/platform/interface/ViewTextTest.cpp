// Text through views: fonts, measuring, the pen, and how coverage meets the pixels.
#include "BitmapCanvas.h"

#include <Font.h>

namespace {

// Gives text a wider canvas of 60 by 20 pixels. The bitmap is locked in SetUp and stays locked
// until TearDown, so the tests draw and read pixels without locking it themselves.
class ViewTextTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fBitmap = std::make_unique<BBitmap>(BRect(0, 0, 59, 19), B_RGB32, true);
		ASSERT_TRUE(fBitmap->Lock());
		fView = new BView(fBitmap->Bounds(), "text", B_FOLLOW_NONE, B_WILL_DRAW);
		fBitmap->AddChild(fView);
		Fill(kWhite);
	}

	void TearDown() override { fBitmap->Unlock(); }

	void Fill(Rgb color)
	{
		// The view's high colour stays at the fill colour, so a test must set its ink colour after
		// calling Fill. The fill also goes through the current drawing mode.
		fView->SetHighColor(color.red, color.green, color.blue);
		fView->FillRect(fView->Bounds());
	}

	// The pixels inside `area` that are neither `background` nor `ink`: the blended edges.
	std::vector<Rgb> Pixels(BRect area) const
	{
		// Collects each pixel of the area, row by row with both edges included; the callers do the
		// filtering by colour.
		std::vector<Rgb> pixels;
		for (int32 y = int32(area.top); y <= int32(area.bottom); y++) {
			for (int32 x = int32(area.left); x <= int32(area.right); x++)
				pixels.push_back(PixelAt(*fBitmap, x, y));
		}
		return pixels;
	}

	std::unique_ptr<BBitmap> fBitmap;
	BView* fView = nullptr;
};

} // namespace

TEST(FontTest, StandardFontsAreDejaVuAtTenPixels)
{
	font_family family;
	font_style style;
	be_plain_font->GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans");
	EXPECT_EQ(be_plain_font->Size(), 10);
	be_bold_font->GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans");
	EXPECT_STREQ(style, "Bold");
	be_fixed_font->GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans Mono");

	// A default-constructed font starts as a copy of the plain one, which is why later tests can
	// take its size to be 10.
	BFont font;
	EXPECT_TRUE(font == *be_plain_font);
}

TEST(FontTest, HeightAndWidthScaleWithTheSize)
{
	BFont font;
	font_height small;
	font.GetHeight(&small);
	EXPECT_GT(small.ascent, 5);
	EXPECT_LT(small.ascent, 11);
	EXPECT_GT(small.descent, 1);

	const float width = font.StringWidth("Calender");
	// This doubles the default size of 10. The tight tolerances below hold only if heights and
	// widths are not rounded to whole pixels.
	font.SetSize(20);
	font_height big;
	font.GetHeight(&big);
	EXPECT_NEAR(big.ascent, 2 * small.ascent, 0.01);
	EXPECT_NEAR(font.StringWidth("Calender"), 2 * width, 0.01);
	EXPECT_EQ(font.StringWidth(nullptr), 0);
	EXPECT_EQ(font.StringWidth(""), 0);
	// The length limits how much is measured: the first three bytes of the word are "Cal".
	EXPECT_NEAR(font.StringWidth("Calender", 3), font.StringWidth("Cal"), 0.001);
}

TEST(FontTest, EdgesAreFractionsOfTheSize)
{
	edge_info edges[2];
	BFont font;
	font.GetEdges("Hi", 2, edges);
	// The size goes from 10 to 40, yet the edge values must stay the same, because they are
	// relative to the size and not in pixels.
	font.SetSize(40);
	edge_info bigger[2];
	font.GetEdges("Hi", 2, bigger);
	EXPECT_FLOAT_EQ(edges[0].left, bigger[0].left);
	EXPECT_GT(edges[0].left, 0);
	EXPECT_LT(edges[0].left, 0.5);
}

TEST(FontTest, SetFaceBoldSwitchesToTheBoldFace)
{
	BFont font;
	font.SetFace(B_BOLD_FACE);
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(style, "Bold");
	// Matching face ids show that a real bold face was chosen, not merely the same style name.
	EXPECT_EQ(font.FaceId(), be_bold_font->FaceId());
}

TEST_F(ViewTextTest, StringWidthIsThePenAdvanceOfDrawString)
{
	// The list includes letters that take two bytes in UTF-8, spaces, and an empty string that
	// must leave the pen where it is.
	const char* texts[] = {"Mandag", "Lørdag", "Søndag", "W i l", ""};
	for (const char* text : texts) {
		// The fractional start would expose a pen that is rounded to whole pixels before or after
		// drawing.
		fView->MovePenTo(2.25f, 14);
		fView->DrawString(text);
		EXPECT_FLOAT_EQ(fView->PenLocation().x, 2.25f + fView->StringWidth(text)) << text;
		EXPECT_EQ(fView->PenLocation().y, 14);
	}
	// Giving a point replaces the pen position left by the loop, so the advance is counted from
	// 30.
	fView->DrawString("Tir", BPoint(30, 10));
	EXPECT_FLOAT_EQ(fView->PenLocation().x, 30 + fView->StringWidth("Tir"));
}

TEST_F(ViewTextTest, TextSitsOnTheBaselineAtThePen)
{
	fView->SetHighColor(0, 0, 0);
	fView->SetLowColor(255, 255, 255);
	fView->DrawString("H", BPoint(5, 12));
	font_height height;
	fView->GetFontHeight(&height);
	// Ink only between the ascent line and the baseline for a capital H, and only right of the
	// pen.
	bool inkAbove = false;
	bool inkBelow = false;
	bool inkLeft = false;
	bool ink = false;
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 60; x++) {
			if (PixelAt(*fBitmap, x, y) == kWhite)
				continue;
			ink = true;
			// Cutting the ascent to an integer and taking one more row allows for an ascent line
			// that falls within a pixel.
			inkAbove |= y < 12 - int32(height.ascent) - 1;
			// Row 12 itself is the baseline and may hold ink, so only the rows beneath it count as
			// below.
			inkBelow |= y > 12;
			inkLeft |= x < 5;
		}
	}
	EXPECT_TRUE(ink);
	EXPECT_FALSE(inkAbove);
	EXPECT_FALSE(inkBelow);
	EXPECT_FALSE(inkLeft);
}

TEST_F(ViewTextTest, CopyModeBlendsTheHighColourTowardTheLowColour)
{
	// The pixels are red, but the low colour says the background is white: edges mix black
	// with white, never with red.
	Fill(Rgb{255, 0, 0});
	// The ink is set after Fill, which left the high colour red.
	fView->SetHighColor(0, 0, 0);
	fView->SetLowColor(255, 255, 255);
	fView->SetDrawingMode(B_OP_COPY);
	fView->DrawString("Søndag", BPoint(2, 14));
	int32 greys = 0;
	for (const Rgb& pixel : Pixels(BRect(2, 2, 50, 17))) {
		// Pixels that are still pure red were not touched by the text.
		if (pixel == Rgb{255, 0, 0})
			continue;
		EXPECT_TRUE(pixel.red == pixel.green && pixel.green == pixel.blue) << pixel;
		// Counting the pixels between black and white makes sure that blended edges exist, so the
		// check above isn't met by solid black alone.
		greys += pixel != kBlack ? 1 : 0;
	}
	EXPECT_GT(greys, 0);
}

TEST_F(ViewTextTest, OverModeBlendsOverTheActualPixels)
{
	// The canvas is filled before the mode changes, so the background is painted in the default
	// mode.
	Fill(Rgb{255, 0, 0});
	fView->SetHighColor(0, 0, 0);
	fView->SetLowColor(255, 255, 255);
	fView->SetDrawingMode(B_OP_OVER);
	fView->DrawString("Søndag", BPoint(2, 14));
	int32 darkReds = 0;
	for (const Rgb& pixel : Pixels(BRect(2, 2, 50, 17))) {
		// Black over red only lowers the red channel. Any green or blue would mean the white low
		// colour had been mixed in.
		EXPECT_EQ(pixel.green, 0);
		EXPECT_EQ(pixel.blue, 0);
		darkReds += pixel.red > 0 && pixel.red < 255 ? 1 : 0;
	}
	EXPECT_GT(darkReds, 0);
}

TEST_F(ViewTextTest, DanishLettersDrawTheirOwnGlyphs)
{
	// "ø" has ink where "o" has none: the stroke through it.
	auto inkOf = [this](const char* text) {
		// Repainting the canvas for each text means the two snapshots can differ only through
		// their glyphs.
		Fill(kWhite);
		fView->SetHighColor(0, 0, 0);
		fView->DrawString(text, BPoint(2, 14));
		return Pixels(BRect(0, 0, 59, 19));
	};
	const std::vector<Rgb> withSlash = inkOf("Lørdag");
	const std::vector<Rgb> plain = inkOf("Lordag");
	EXPECT_NE(withSlash, plain);
	// The width of the whole equals the sum of its parts, so "ø" is measured as one letter and its
	// neighbours add no spacing adjustment.
	EXPECT_FLOAT_EQ(fView->StringWidth("Lørdag"),
		fView->StringWidth("L") + fView->StringWidth("ø") + fView->StringWidth("rdag"));
}

TEST_F(ViewTextTest, TextIsClippedToTheView)
{
	BView* narrow = new BView(BRect(0, 0, 9, 19), "narrow", B_FOLLOW_NONE, 0);
	fView->AddChild(narrow);
	// The text starts at column 2 of a view that ends at column 9, so most of the word falls
	// outside; columns from 10 on belong to the parent and must stay white.
	narrow->DrawString("Wednesday", BPoint(2, 14));
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 10; x < 60; x++)
			EXPECT_EQ(PixelAt(*fBitmap, x, y), kWhite);
	}
}

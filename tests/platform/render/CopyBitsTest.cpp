// Bitmap copies: colour-space conversion, scaling, the drawing mode, clipping, self-copies.
#include <gtest/gtest.h>

#include <render/Palette.h>
#include <render/Rasterizer.h>

#include "RenderTesting.h"

using namespace saffron::render;
using namespace saffron::render::testing;

namespace {

// Copies through a clip of the whole target, so that only the surfaces and the two rectangles
// limit what is drawn. Tests that need a narrower clip or a surface copied onto itself build their
// own Rasterizer.
void Copy(const Surface& source, Surface& target, const BRect& from, const BRect& to,
	const DrawState& state = DrawState())
{
	ClipList clip(target.Bounds());
	Rasterizer(target, clip, state).CopyBits(source, from, to);
}

const color_space kSpaces[] = {B_RGB32, B_RGBA32, B_CMAP8, B_GRAY8};

} // namespace

TEST(CopyBitsTest, ConvertsBetweenEveryPairOfSpaces)
{
	// Colours every space keeps exactly: black, white, and a grey of the palette.
	const rgb_color colors[] = {kBlack, kWhite, make_color(102, 102, 102)};
	// Four spaces on each side give sixteen pairs, copies within one space included.
	for (color_space from : kSpaces) {
		for (color_space to : kSpaces) {
			Surface source(3, 1, from);
			for (int32 x = 0; x < 3; x++)
				source.SetColor(x, 0, colors[x]);
			Surface target(3, 1, to);
			Copy(source, target, BRect(0, 0, 2, 0), BRect(0, 0, 2, 0));
			for (int32 x = 0; x < 3; x++) {
				EXPECT_TRUE(IsColor(target.ColorAt(x, 0), colors[x]))
					<< "from " << from << " to " << to << " at " << x;
			}
		}
	}
}

TEST(CopyBitsTest, ColoursMapIntoThePaletteAndOutOfIt)
{
	Surface source(2, 1, B_RGB32);
	source.SetColor(0, 0, make_color(250, 5, 5));
	source.SetColor(1, 0, make_color(200, 200, 200));
	Surface mapped(2, 1, B_CMAP8);
	Copy(source, mapped, BRect(0, 0, 1, 0), BRect(0, 0, 1, 0));
	const Palette& palette = Palette::System();
	// The expected indices come from the palette's own lookup, so the copy must choose the same
	// entry as IndexFor() does.
	EXPECT_EQ(mapped.Bits()[0], palette.IndexFor(make_color(250, 5, 5)));
	EXPECT_EQ(mapped.Bits()[1], palette.IndexFor(make_color(200, 200, 200)));

	Surface back(2, 1, B_RGBA32);
	Copy(mapped, back, BRect(0, 0, 1, 0), BRect(0, 0, 1, 0));
	// The way back cannot restore what the palette lost: 250, 5, 5 returns as 255, 0, 0 and the
	// grey 200 as 198.
	EXPECT_TRUE(IsColor(back.ColorAt(0, 0), make_color(255, 0, 0)));
	EXPECT_TRUE(IsColor(back.ColorAt(1, 0), make_color(198, 198, 198)));
}

TEST(CopyBitsTest, CopyModeCarriesTheTransparentIndexAcross)
{
	Surface source(1, 1, B_CMAP8);
	// The index is written straight into the bits, so the test starts from the stored value and
	// does not depend on how SetColor() maps a colour.
	source.Bits()[0] = B_TRANSPARENT_MAGIC_CMAP8;
	Surface target = FilledSurface(1, 1, B_RGBA32, kWhite);
	Copy(source, target, BRect(0, 0, 0, 0), BRect(0, 0, 0, 0));
	// The target began white, so this also shows that copy mode writes the transparent value as an
	// ordinary pixel, where B_OP_OVER would skip it.
	EXPECT_TRUE(IsColor(target.ColorAt(0, 0), B_TRANSPARENT_32_BIT));
	Surface again(1, 1, B_CMAP8);
	Copy(target, again, BRect(0, 0, 0, 0), BRect(0, 0, 0, 0));
	EXPECT_EQ(again.Bits()[0], B_TRANSPARENT_MAGIC_CMAP8);
}

TEST(CopyBitsTest, OverSkipsTransparentPixelsOfEverySourceSpace)
{
	DrawState over;
	over.mode = B_OP_OVER;
	for (color_space space : {B_RGB32, B_RGBA32, B_CMAP8}) {
		Surface source(2, 1, space);
		source.SetColor(0, 0, B_TRANSPARENT_32_BIT);
		source.SetColor(1, 0, kBlack);
		// Blue differs from both source pixels, so a skipped pixel and a drawn one can be told
		// apart.
		Surface target = FilledSurface(2, 1, B_RGB32, make_color(0, 0, 255));
		Copy(source, target, BRect(0, 0, 1, 0), BRect(0, 0, 1, 0), over);
		EXPECT_TRUE(IsColor(target.ColorAt(0, 0), make_color(0, 0, 255))) << "space " << space;
		EXPECT_TRUE(IsColor(target.ColorAt(1, 0), kBlack)) << "space " << space;
	}
}

TEST(CopyBitsTest, AlphaBlendsByEachSourcePixelsAlpha)
{
	Surface source(3, 1, B_RGBA32);
	source.SetColor(0, 0, make_color(255, 255, 255, 0));
	source.SetColor(1, 0, make_color(255, 255, 255, 128));
	source.SetColor(2, 0, make_color(255, 255, 255, 255));
	Surface target = FilledSurface(3, 1, B_RGB32, kBlack);
	DrawState alpha;
	alpha.mode = B_OP_ALPHA;
	Copy(source, target, BRect(0, 0, 2, 0), BRect(0, 0, 2, 0), alpha);
	EXPECT_TRUE(IsColor(target.ColorAt(0, 0), kBlack));
	// White at 128 of 255 over black: 255 * 128 / 255 = 128 in each channel.
	EXPECT_TRUE(IsColor(target.ColorAt(1, 0), make_color(128, 128, 128)));
	EXPECT_TRUE(IsColor(target.ColorAt(2, 0), kWhite));

	// Constant alpha: the high colour's, for every pixel; spaces without alpha are opaque.
	Surface opaque = FilledSurface(1, 1, B_RGB32, kWhite);
	target = FilledSurface(1, 1, B_RGB32, kBlack);
	alpha.sourceAlpha = B_CONSTANT_ALPHA;
	// 51 is a fifth of 255, so white over black comes out as 51. The B_RGB32 source has no alpha
	// of its own that could give this result.
	alpha.highColor.alpha = 51;
	Copy(opaque, target, BRect(0, 0, 0, 0), BRect(0, 0, 0, 0), alpha);
	EXPECT_TRUE(IsColor(target.ColorAt(0, 0), make_color(51, 51, 51)));
}

TEST(CopyBitsTest, ScalesToTheNearestPixel)
{
	Surface source(2, 2, B_RGB32);
	source.SetColor(0, 0, make_color(255, 0, 0));
	source.SetColor(1, 0, make_color(0, 255, 0));
	source.SetColor(0, 1, make_color(0, 0, 255));
	source.SetColor(1, 1, kWhite);
	Surface target(6, 4, B_RGB32);
	Copy(source, target, BRect(0, 0, 1, 1), BRect(0, 0, 5, 3));
	for (int32 y = 0; y < 4; y++) {
		for (int32 x = 0; x < 6; x++) {
			// The target is three times as wide and twice as high, so each source pixel fills a
			// block of 3 x 2. Target (4, 1), for example, reads source (1, 0).
			EXPECT_TRUE(IsColor(target.ColorAt(x, y), source.ColorAt(x / 3, y / 2)))
				<< "at " << x << ", " << y;
		}
	}
	// Shrinking takes the pixel under each destination pixel's centre.
	Surface wide(4, 1, B_GRAY8);
	for (int32 x = 0; x < 4; x++)
		wide.SetColor(x, 0, make_color(uint8(x * 10), uint8(x * 10), uint8(x * 10)));
	Surface narrow(2, 1, B_GRAY8);
	Copy(wide, narrow, BRect(0, 0, 3, 0), BRect(0, 0, 1, 0));
	// Each target pixel spans two source pixels. The centre of pixel 0 falls at 0.5 * 2 = 1 and
	// that of pixel 1 at 1.5 * 2 = 3, so source pixels 1 and 3 are taken, holding 10 and 30.
	EXPECT_EQ(narrow.Bits()[0], 10);
	EXPECT_EQ(narrow.Bits()[1], 30);
}

TEST(CopyBitsTest, OffsetsAndClipsAndLeavesTheRestAlone)
{
	Surface source = FilledSurface(4, 4, B_RGB32, kBlack);
	source.SetColor(1, 1, make_color(255, 0, 0));
	Surface target = FilledSurface(10, 10, B_RGB32, kWhite);
	// The clip ends at row 4 while the surface goes on to row 9, so the two limits can be seen
	// apart.
	ClipList clip(IntRect(0, 0, 9, 4));
	DrawState state;
	// Source (1, 1)-(3, 3) onto (8, 3)-(10, 5): partly outside the surface and the clip.
	Rasterizer(target, clip, state).CopyBits(source, BRect(1, 1, 3, 3), BRect(8, 3, 10, 5));
	// The red pixel at source (1, 1) must land on the first target pixel; cutting off the right
	// and bottom must not shift which source pixel is read.
	EXPECT_TRUE(IsColor(target.ColorAt(8, 3), make_color(255, 0, 0)));
	EXPECT_TRUE(IsColor(target.ColorAt(9, 4), kBlack));
	EXPECT_TRUE(IsColor(target.ColorAt(8, 5), kWhite));
	// Of the 3 x 3 target pixels the surface cuts column 10 and the clip cuts row 5, which leaves
	// columns 8 to 9 of rows 3 to 4.
	EXPECT_EQ(CountOtherThan(target, kWhite), 4);
}

TEST(CopyBitsTest, SourcePixelsOutsideTheSourceDrawNothing)
{
	Surface source = FilledSurface(2, 2, B_RGB32, kBlack);
	Surface target = FilledSurface(6, 6, B_RGB32, kWhite);
	// Both rectangles are 6 x 6, so target (x, y) reads source (x - 2, y - 2). Only targets 2 to 3
	// on each axis reach the 2 x 2 source; the others stay white.
	Copy(source, target, BRect(-2, -2, 3, 3), BRect(0, 0, 5, 5));
	EXPECT_EQ(CountOtherThan(target, kWhite), 4);
	EXPECT_TRUE(IsColor(target.ColorAt(2, 2), kBlack));
	EXPECT_TRUE(IsColor(target.ColorAt(3, 3), kBlack));

	// Scaled as well: the source rect (-2..3) is 6 wide onto 3, so every other pixel.
	target = FilledSurface(6, 6, B_RGB32, kWhite);
	Copy(source, target, BRect(-2, -2, 3, 3), BRect(0, 0, 2, 2));
	// The centres of the three target pixels read source positions -1, 1 and 3 on each axis. Only
	// the middle one lies inside the source, so a single pixel is drawn.
	EXPECT_EQ(CountOtherThan(target, kWhite), 1);
	EXPECT_TRUE(IsColor(target.ColorAt(1, 1), kBlack));
}

TEST(CopyBitsTest, EmptyRectsAndInvalidSourcesDrawNothing)
{
	Surface source = FilledSurface(2, 2, B_RGB32, kBlack);
	Surface target = FilledSurface(4, 4, B_RGB32, kWhite);
	// Four ways to draw nothing, each on the same target so that one count at the end covers them:
	// an inverted source rectangle, an inverted target rectangle, a surface without pixels, and a
	// colour space that the copy does not read.
	Copy(source, target, BRect(1, 1, 0, 0), BRect(0, 0, 3, 3));
	Copy(source, target, BRect(0, 0, 1, 1), BRect(3, 3, 2, 2));
	Copy(Surface(), target, BRect(0, 0, 1, 1), BRect(0, 0, 1, 1));
	Copy(Surface(2, 2, B_RGB16), target, BRect(0, 0, 1, 1), BRect(0, 0, 1, 1));
	EXPECT_EQ(CountOtherThan(target, kWhite), 0);
}

TEST(CopyBitsTest, CopyingASurfaceOntoItselfReadsTheOriginalPixels)
{
	Surface surface(5, 1, B_GRAY8);
	for (int32 x = 0; x < 5; x++)
		surface.Bits()[x] = uint8(x + 1);
	ClipList clip(surface.Bounds());
	DrawState state;
	// Source and target overlap, moved right by one pixel. Copying in place from left to right
	// would read pixels already overwritten and spread the first value over the whole row: 1, 1,
	// 1, 1, 1. Pixel 0 lies outside the target rectangle and keeps its 1.
	Rasterizer(surface, clip, state).CopyBits(surface, BRect(0, 0, 3, 0), BRect(1, 0, 4, 0));
	const uint8 expected[] = {1, 1, 2, 3, 4};
	for (int32 x = 0; x < 5; x++)
		EXPECT_EQ(surface.Bits()[x], expected[x]) << "at " << x;
}

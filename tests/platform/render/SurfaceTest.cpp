// Surfaces: pixel layout per colour space, validity, wrapping memory.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <render/Palette.h>
#include <render/Surface.h>

#include "RenderTesting.h"

using namespace saffron::render;
using namespace saffron::render::testing;

TEST(SurfaceTest, ThirtyTwoBitPixelsLieAsBlueGreenRedAlpha)
{
	Surface surface(2, 1, B_RGBA32);
	surface.SetColor(1, 0, make_color(1, 2, 3, 4));
	// A pixel takes four bytes, so this skips pixel 0 and points at the one just written.
	const uint8* bytes = surface.Bits() + 4;
	// The four parts have different values, so any swapped pair of bytes shows up.
	EXPECT_EQ(bytes[0], 3);
	EXPECT_EQ(bytes[1], 2);
	EXPECT_EQ(bytes[2], 1);
	EXPECT_EQ(bytes[3], 4);
	EXPECT_TRUE(IsColor(surface.ColorAt(1, 0), make_color(1, 2, 3, 4)));
}

TEST(SurfaceTest, Rgb32WritesFullAlphaAndReadsOpaque)
{
	Surface surface(1, 1, B_RGB32);
	// Nothing has been written yet, and still the pixel reads as opaque: in B_RGB32 the stored
	// alpha is not what a reader gets.
	EXPECT_TRUE(IsColor(surface.ColorAt(0, 0), make_color(0, 0, 0, 255)));
	// The alpha of 0 passed in is dropped and 255 is stored in its place.
	surface.SetColor(0, 0, make_color(9, 8, 7, 0));
	EXPECT_EQ(surface.Bits()[3], 255);
	EXPECT_TRUE(IsColor(surface.ColorAt(0, 0), make_color(9, 8, 7, 255)));
}

TEST(SurfaceTest, Cmap8StoresIndicesAndReadsPaletteColours)
{
	Surface surface(3, 1, B_CMAP8);
	surface.SetColor(0, 0, make_color(255, 0, 0));
	// Transparency has an index of its own and must come back as the same transparent colour, not
	// as the nearest palette entry.
	surface.SetColor(1, 0, B_TRANSPARENT_32_BIT);
	// Writing the byte directly tests reading apart from the colour matching in SetColor.
	surface.Bits()[2] = 7;
	const Palette& palette = Palette::System();
	EXPECT_EQ(surface.Bits()[0], 5 * 36);
	EXPECT_EQ(surface.Bits()[1], B_TRANSPARENT_MAGIC_CMAP8);
	EXPECT_TRUE(IsColor(surface.ColorAt(0, 0), make_color(255, 0, 0)));
	EXPECT_TRUE(IsColor(surface.ColorAt(1, 0), B_TRANSPARENT_32_BIT));
	EXPECT_TRUE(IsColor(surface.ColorAt(2, 0), palette.ColorAt(7)));
}

TEST(SurfaceTest, Gray8StoresOneGreyByte)
{
	Surface surface(1, 1, B_GRAY8);
	// Only green counts here: (150 * 255 + 128) / 256 is 149.9, cut to 149 by integer division.
	surface.SetColor(0, 0, make_color(0, 255, 0));
	// (77 R + 150 G + 29 B + 128) / 256
	EXPECT_EQ(surface.Bits()[0], 149);
	EXPECT_TRUE(IsColor(surface.ColorAt(0, 0), make_color(149, 149, 149)));
}

TEST(SurfaceTest, RowsArePaddedToFourBytes)
{
	struct Case {
		color_space space;
		int32 width;
		int32 bytesPerRow;
	};
	// Ten one-byte pixels are padded from 10 to 12 bytes and a single one from 1 to 4. Four-byte
	// pixels fill whole words already: 3 * 4 = 12 and 7 * 4 = 28.
	const Case cases[] = {
		{B_CMAP8, 10, 12}, {B_GRAY8, 4, 4}, {B_GRAY8, 1, 4}, {B_RGB32, 3, 12}, {B_RGBA32, 7, 28}};
	for (const Case& test : cases) {
		Surface surface(test.width, 2, test.space);
		EXPECT_EQ(surface.BytesPerRow(), test.bytesPerRow);
		// The length includes the padding of both rows.
		EXPECT_EQ(surface.BitsLength(), size_t(2 * test.bytesPerRow));
	}
}

TEST(SurfaceTest, NewSurfacesAreZeroed)
{
	Surface surface(5, 3, B_RGBA32);
	for (size_t i = 0; i < surface.BitsLength(); i++)
		ASSERT_EQ(surface.Bits()[i], 0);
}

TEST(SurfaceTest, UnsupportedSpacesAndSizesMakeInvalidSurfacesThatIgnoreEverything)
{
	// Three colour spaces that cannot be drawn on, then a zero, a negative and a too large
	// dimension, and last a default-made surface.
	Surface surfaces[] = {Surface(4, 4, B_RGB16), Surface(4, 4, B_NO_COLOR_SPACE),
		Surface(4, 4, color_space(12345)), Surface(0, 4, B_RGB32), Surface(4, -1, B_RGB32),
		Surface(Surface::kMaxDimension + 1, 1, B_RGB32), Surface()};
	for (Surface& surface : surfaces) {
		EXPECT_FALSE(surface.IsValid());
		EXPECT_EQ(surface.Bits(), nullptr);
		EXPECT_FALSE(surface.Bounds().IsValid());
		// Bits() is null here, so SetColor and ColorAt have to check before they touch memory.
		surface.SetColor(0, 0, kWhite);
		EXPECT_TRUE(IsColor(surface.ColorAt(0, 0), make_color(0, 0, 0, 0)));
	}
}

TEST(SurfaceTest, OutsideReadsAreClearAndWritesIgnored)
{
	Surface surface = FilledSurface(2, 2, B_RGB32, kWhite);
	// Valid coordinates are 0 and 1, so each of these writes misses the surface by one.
	surface.SetColor(-1, 0, kBlack);
	surface.SetColor(2, 1, kBlack);
	surface.SetColor(0, 2, kBlack);
	EXPECT_EQ(CountOtherThan(surface, kWhite), 0);
	// Alpha is 0 here, although pixels inside a B_RGB32 surface read as opaque.
	EXPECT_TRUE(IsColor(surface.ColorAt(2, 0), make_color(0, 0, 0, 0)));
	EXPECT_TRUE(IsColor(surface.ColorAt(0, -1), make_color(0, 0, 0, 0)));
}

TEST(SurfaceTest, WrapsMemoryItDoesNotOwn)
{
	// Three rows of four words, while the surface is three pixels wide with 16 bytes per row: the
	// last word of each row is padding.
	std::vector<uint32> memory(4 * 3, 0xff0000ff);
	{
		// The inner block destroys the surface before the memory is read again, which shows that
		// the destructor leaves wrapped memory alone.
		Surface surface(memory.data(), 3, 3, 16, B_RGB32);
		ASSERT_TRUE(surface.IsValid());
		EXPECT_TRUE(IsColor(surface.ColorAt(2, 2), make_color(0, 0, 255)));
		surface.SetColor(1, 1, make_color(0, 255, 0));
	}
	// Row 1 starts at word 4, so pixel (1, 1) is word 5. Word 3 is the padding of row 0 and must
	// keep its value.
	EXPECT_EQ(memory[4 + 1], 0xff00ff00u);
	EXPECT_EQ(memory[3], 0xff0000ffu);

	// Five pixels need 20 bytes, more than the 16 given for a row, so the surface is refused.
	EXPECT_FALSE(Surface(memory.data(), 5, 3, 16, B_RGB32).IsValid());
	EXPECT_FALSE(Surface(nullptr, 3, 3, 16, B_RGB32).IsValid());
}

TEST(SurfaceTest, MovingHandsThePixelsOver)
{
	Surface first(2, 2, B_GRAY8);
	first.SetColor(1, 1, kWhite);
	Surface second = std::move(first);
	// The source must give up its pixels, or two surfaces would hold the same memory.
	EXPECT_FALSE(first.IsValid());
	ASSERT_TRUE(second.IsValid());
	EXPECT_TRUE(IsColor(second.ColorAt(1, 1), kWhite));
}

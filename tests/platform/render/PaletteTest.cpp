// The system palette: its layout, its nearest-colour table and system_colors().
#include <gtest/gtest.h>

#include <GraphicsDefs.h>
#include <render/Palette.h>

#include "RenderTesting.h"

using namespace saffron::render;
using namespace saffron::render::testing;

// These tests pin down the 256 entries of the system palette and the lookups from colour to index.
// Entries 0 to 215 form a cube numbered 36 * red + 6 * green + blue with levels 51 apart, 216 to
// 254 are a ramp of greys, and 255 is the transparent colour. The lookups are checked against that
// layout, and the color_map from system_colors() must agree with the same palette.
TEST(PaletteTest, HoldsAColourCubeGreysAndTheTransparentIndex)
{
	const Palette& palette = Palette::System();
	EXPECT_TRUE(IsColor(palette.ColorAt(0), kBlack));
	EXPECT_TRUE(IsColor(palette.ColorAt(215), kWhite));
	EXPECT_TRUE(IsColor(palette.ColorAt(36 * 1 + 6 * 2 + 3), make_color(51, 102, 153)));
	EXPECT_TRUE(IsColor(palette.ColorAt(216), make_color(6, 6, 6)));
	EXPECT_TRUE(IsColor(palette.ColorAt(254), make_color(249, 249, 249)));
	EXPECT_TRUE(IsColor(palette.ColorAt(255), B_TRANSPARENT_32_BIT));
	for (int32 index = 217; index <= 254; index++)
		EXPECT_GT(palette.ColorAt(uint8(index)).red, palette.ColorAt(uint8(index - 1)).red);
}

TEST(PaletteTest, EveryEntryMapsBackToAnEntryOfItsColour)
{
	const Palette& palette = Palette::System();
	for (int32 index = 0; index < 256; index++) {
		rgb_color color = palette.ColorAt(uint8(index));
		// Colours are compared, not indices, because some greys are stored twice: 204 is both cube
		// entry 172 and ramp entry 247, so 247 maps back to 172.
		EXPECT_TRUE(IsColor(palette.ColorAt(palette.IndexFor(color)), color)) << "index " << index;
	}
}

TEST(PaletteTest, NearestIndexNeverPicksTheTransparentIndex)
{
	const Palette& palette = Palette::System();
	// The 32768 cells are all combinations of 5 bits per channel, red on top. Each part is shifted
	// up to the high bits of its byte, so the largest level is 248.
	for (int32 cell = 0; cell < 32768; cell++) {
		uint8 index = palette.IndexFor15(
			uint8((cell >> 10) << 3), uint8(((cell >> 5) & 31) << 3), uint8((cell & 31) << 3));
		ASSERT_NE(index, Palette::kTransparentIndex) << "cell " << cell;
	}
	// Its own colour is the only way to it; alpha plays no part.
	EXPECT_EQ(palette.IndexFor(make_color(0x77, 0x74, 0x77, 255)), Palette::kTransparentIndex);
	// One step away in blue is enough to get an ordinary entry.
	EXPECT_NE(palette.IndexFor(make_color(0x77, 0x74, 0x78)), Palette::kTransparentIndex);
}

TEST(PaletteTest, GreysTakeTheNearestGreyOfTheRamp)
{
	struct Case {
		uint8 level;
		uint8 index;
		uint8 stored;
	};
	// The ramp's step is 255 / 40; cube greys count as well, and win a tie (204 is in both).
	const Case cases[] = {{200, 246, 198}, {219, 249, 217}, {230, 251, 230}, {127, 235, 128},
		{204, 4 * 36 + 4 * 6 + 4, 204}, {3, 0, 0}};
	// Ramp entry 215 + n holds n * 6.375, rounded. Level 200 goes to n = 31, which stores 198,
	// since cube grey 204 is farther off. Level 3 is as far from 0 as from 6, and the cube's black
	// wins.
	const Palette& palette = Palette::System();
	for (const Case& test : cases) {
		uint8 index = palette.IndexFor(make_color(test.level, test.level, test.level));
		EXPECT_EQ(index, test.index) << "level " << int(test.level);
		EXPECT_EQ(palette.ColorAt(index).red, test.stored) << "level " << int(test.level);
	}
}

TEST(PaletteTest, ColoursTakeTheNearestCubeColourByTheTable)
{
	const Palette& palette = Palette::System();
	EXPECT_EQ(palette.IndexFor(make_color(250, 2, 3)), 5 * 36);
	// Each channel goes to its nearest cube level: 49 to 51, 182 to 204 (22 away, against 29 for
	// 153), and 219 to 204, giving digits 1, 4 and 4.
	EXPECT_EQ(palette.IndexFor(make_color(49, 182, 219)), 1 * 36 + 4 * 6 + 4);
	EXPECT_EQ(palette.IndexFor(make_color(218, 59, 14)), 4 * 36 + 1 * 6 + 0);
	EXPECT_EQ(palette.IndexFor(make_color(218, 59, 14, 0)), 4 * 36 + 1 * 6 + 0);
}

TEST(PaletteTest, SystemColorsDescribesThePalette)
{
	const color_map* map = system_colors();
	ASSERT_NE(map, nullptr);
	// Repeated calls must return the same map.
	EXPECT_EQ(map, system_colors());
	const Palette& palette = Palette::System();
	for (int32 index = 0; index < 256; index++)
		EXPECT_TRUE(IsColor(map->color_list[index], palette.ColorAt(uint8(index))));
	// The index map is addressed with 5 bits per channel, so the all-ones cell is white.
	EXPECT_EQ(map->index_map[(31 << 10) | (31 << 5) | 31], 215);
	// Inversion swaps black and white but leaves the transparent index as it is.
	EXPECT_EQ(map->inversion_map[0], 215);
	EXPECT_EQ(map->inversion_map[215], 0);
	EXPECT_EQ(map->inversion_map[255], 255);
}

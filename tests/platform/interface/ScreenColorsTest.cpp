// The screen's palette: colours of indices, indices of colours, inverted indices.
#include <gtest/gtest.h>

#include <Screen.h>

TEST(ScreenColors, IndicesAndColoursGoBothWays)
{
	BScreen screen;
	struct Case {
		rgb_color color;
		uint8 index;
	};
	// The colour cube's corners and the transparent index.
	const Case cases[] = {{{0, 0, 0, 255}, 0}, {{255, 255, 255, 255}, 215}, {{255, 0, 0, 255}, 180},
		{{0, 0, 255, 255}, 5}, {{0, 255, 0, 255}, 30}, {B_TRANSPARENT_32_BIT, 255}};
	for (const Case& test : cases) {
		EXPECT_EQ(screen.IndexForColor(test.color), test.index);
		EXPECT_EQ(
			screen.IndexForColor(test.color.red, test.color.green, test.color.blue), test.index);
	}
	for (int32 index = 0; index < 256; index++) {
		const rgb_color color = screen.ColorForIndex(uint8(index));
		// Greys of the ramp that the cube also has may come back as the cube's entry.
		const rgb_color back = screen.ColorForIndex(screen.IndexForColor(color));
		EXPECT_TRUE(back.red == color.red && back.green == color.green && back.blue == color.blue)
			<< index;
		EXPECT_EQ(screen.ColorMap()->color_list[index].red, color.red);
	}
	// A colour between entries maps to the nearest: (250, 5, 5) is nearly red.
	EXPECT_EQ(screen.IndexForColor(250, 5, 5), 180);
}

TEST(ScreenColors, InvertIndexGivesTheInvertedColour)
{
	BScreen screen;
	EXPECT_EQ(screen.InvertIndex(0), 215);
	EXPECT_EQ(screen.InvertIndex(215), 0);
	EXPECT_EQ(screen.InvertIndex(180), screen.IndexForColor(0, 255, 255));
	EXPECT_EQ(screen.InvertIndex(255), 255);
	for (int32 index = 0; index < 216; index++)
		EXPECT_EQ(screen.InvertIndex(screen.InvertIndex(uint8(index))), index) << index;
}

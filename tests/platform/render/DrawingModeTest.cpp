// Each drawing mode on a known pixel, for shape fills and for surfaces of every colour space.
#include <gtest/gtest.h>

#include <render/Palette.h>
#include <render/Rasterizer.h>

#include "RenderTesting.h"

using namespace saffron::render;
using namespace saffron::render::testing;

namespace {

// One row of the mode table: a pixel of `destination` is filled with `fill` in `mode` and must end
// as `expected`. The low colour is not part of a row, as it is kLow for all of them.
struct ModeCase {
	// Becomes the last part of the test's name, so it must be unique in the table and hold only
	// letters, digits and underscores, as GoogleTest requires.
	const char* name;
	drawing_mode mode;
	pattern fill;
	rgb_color high;
	rgb_color destination;
	rgb_color expected;
};

constexpr rgb_color kLow = {10, 20, 30, 255};
constexpr rgb_color kDestination = {100, 150, 200, 255};
// Red and green lie below kDestination and blue above it. The minimum and maximum cases can
// therefore tell a choice between whole colours by luminance from one made per channel: the
// minimum is kHigh complete, with its blue of 250 and not 200.
constexpr rgb_color kHigh = {60, 120, 250, 255};

// One pixel of `space` holding `destination`, filled under `state`; the colour it ends with.
rgb_color FillOnePixel(color_space space, rgb_color destination, const DrawState& state)
{
	Surface surface = FilledSurface(1, 1, space, destination);
	ClipList clip(surface.Bounds());
	// Edges are inclusive, so this rectangle is one pixel and not an empty one.
	Rasterizer(surface, clip, state).FillRect(BRect(0, 0, 0, 0));
	return surface.ColorAt(0, 0);
}

} // namespace

// Carries no state of its own; the table below supplies the cases, and each builds a fresh
// DrawState and surface.
class DrawingModeTest : public ::testing::TestWithParam<ModeCase> {};

// The expected values follow per channel from high 60, 120, 250 and destination 100, 150, 200.
// Adding gives 160, then 270 and 450 held at 255; subtracting gives 40, 30 and -50 held at 0;
// inverting takes each destination channel from 255; blending averages, (60 + 100) / 2 = 80. Half
// alpha weighs high by 128 / 255 and rounds to the same colour as the average.
TEST_P(DrawingModeTest, FillChangesTheDestinationAsTheModeSays)
{
	const ModeCase& test = GetParam();
	DrawState state;
	state.mode = test.mode;
	// The pattern picks the colour for each pixel: B_SOLID_HIGH has all bits set and B_SOLID_LOW
	// none. Several modes, such as B_OP_OVER and B_OP_INVERT, leave pixels under clear bits alone,
	// which the LowBits rows check.
	state.fillPattern = test.fill;
	state.highColor = test.high;
	state.lowColor = kLow;
	EXPECT_TRUE(IsColor(FillOnePixel(B_RGB32, test.destination, state), test.expected));
}

// Luminance: high 117, destination 141, low 19.
INSTANTIATE_TEST_SUITE_P(Modes, DrawingModeTest,
	::testing::Values(ModeCase{"CopyHigh", B_OP_COPY, B_SOLID_HIGH, kHigh, kDestination, kHigh},
		ModeCase{"CopyLow", B_OP_COPY, B_SOLID_LOW, kHigh, kDestination, kLow},
		ModeCase{"OverHigh", B_OP_OVER, B_SOLID_HIGH, kHigh, kDestination, kHigh},
		ModeCase{"OverLowIsTransparent", B_OP_OVER, B_SOLID_LOW, kHigh, kDestination, kDestination},
		ModeCase{"EraseDrawsLowColour", B_OP_ERASE, B_SOLID_HIGH, kHigh, kDestination, kLow},
		ModeCase{"EraseLowBitsStay", B_OP_ERASE, B_SOLID_LOW, kHigh, kDestination, kDestination},
		ModeCase{"Invert", B_OP_INVERT, B_SOLID_HIGH, kHigh, kDestination, {155, 105, 55, 255}},
		ModeCase{"InvertLowBitsStay", B_OP_INVERT, B_SOLID_LOW, kHigh, kDestination, kDestination},
		ModeCase{"AddSaturates", B_OP_ADD, B_SOLID_HIGH, kHigh, kDestination, {160, 255, 255, 255}},
		ModeCase{"AddLowColour", B_OP_ADD, B_SOLID_LOW, kHigh, kDestination, {110, 170, 230, 255}},
		ModeCase{"SubtractStopsAtZero", B_OP_SUBTRACT, B_SOLID_HIGH, kHigh, kDestination,
			{40, 30, 0, 255}},
		ModeCase{
			"BlendAverages", B_OP_BLEND, B_SOLID_HIGH, kHigh, kDestination, {80, 135, 225, 255}},
		ModeCase{"MinTakesTheDarker", B_OP_MIN, B_SOLID_HIGH, kHigh, kDestination, kHigh},
		ModeCase{"MinKeepsADarkerDestination", B_OP_MIN, B_SOLID_HIGH, kHigh, kLow, kLow},
		ModeCase{"MaxKeepsTheBrighter", B_OP_MAX, B_SOLID_HIGH, kHigh, kDestination, kDestination},
		ModeCase{"MaxTakesABrighterSource", B_OP_MAX, B_SOLID_HIGH, kHigh, kLow, kHigh},
		ModeCase{"SelectHighBecomesLow", B_OP_SELECT, B_SOLID_HIGH, kHigh, kHigh, kLow},
		ModeCase{"SelectLowBecomesHigh", B_OP_SELECT, B_SOLID_HIGH, kHigh, kLow, kHigh},
		ModeCase{"SelectOthersStay", B_OP_SELECT, B_SOLID_HIGH, kHigh, kDestination, kDestination},
		ModeCase{"AlphaHalf", B_OP_ALPHA, B_SOLID_HIGH, {60, 120, 250, 128}, kDestination,
			{80, 135, 225, 255}},
		ModeCase{"AlphaOpaque", B_OP_ALPHA, B_SOLID_HIGH, kHigh, kDestination, kHigh},
		ModeCase{"AlphaTransparent", B_OP_ALPHA, B_SOLID_HIGH, {60, 120, 250, 0}, kDestination,
			kDestination}),
	[](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(DrawingModeAlpha, ConstantAlphaTakesTheHighColoursAlphaEvenForTheLowColour)
{
	DrawState state;
	state.mode = B_OP_ALPHA;
	state.sourceAlpha = B_CONSTANT_ALPHA;
	state.fillPattern = B_SOLID_LOW;
	state.highColor = make_color(0, 0, 0, 0);
	state.lowColor = make_color(255, 0, 0, 255);
	// The low colour is drawn, and its own alpha of 255 would paint the pixel red. It stays as it
	// was because the high colour's alpha of 0 counts.
	EXPECT_TRUE(IsColor(FillOnePixel(B_RGB32, kDestination, state), kDestination));
	state.highColor.alpha = 255;
	EXPECT_TRUE(IsColor(FillOnePixel(B_RGB32, kDestination, state), make_color(255, 0, 0)));
}

// No alpha function is set here, so this holds for the DrawState default. The colour moves by 51 /
// 255 of the way from black to white, to 51, although the destination's alpha is 0 and stays 0.
TEST(DrawingModeAlpha, OverlayKeepsTheDestinationsAlpha)
{
	DrawState state;
	state.mode = B_OP_ALPHA;
	state.highColor = make_color(255, 255, 255, 51);
	EXPECT_TRUE(
		IsColor(FillOnePixel(B_RGBA32, make_color(0, 0, 0, 0), state), make_color(51, 51, 51, 0)));
}

TEST(DrawingModeAlpha, CompositeComposesAlphaOnRgba32)
{
	DrawState state;
	state.mode = B_OP_ALPHA;
	state.alphaFunction = B_ALPHA_COMPOSITE;
	// This source serves all the fills below. Over opaque black its alpha of 128 / 255 gives 200 *
	// 0.502 = 100 and 100 * 0.502 = 50. Over the half-covered pixel the alpha becomes 0.502 +
	// 0.502 * 0.498 = 0.752, or 192, and red becomes 200 * 0.502 / 0.752 = 134.
	state.highColor = make_color(200, 100, 0, 128);
	// Over a transparent pixel the source stands alone.
	EXPECT_TRUE(IsColor(
		FillOnePixel(B_RGBA32, make_color(0, 0, 0, 0), state), make_color(200, 100, 0, 128)));
	// Over an opaque pixel: colour as in the overlay, alpha stays full.
	EXPECT_TRUE(IsColor(
		FillOnePixel(B_RGBA32, make_color(0, 0, 0, 255), state), make_color(100, 50, 0, 255)));
	// A half-covered pixel under a half-covering source: alpha 1 - (1 - a)(1 - b).
	rgb_color half = FillOnePixel(B_RGBA32, make_color(0, 0, 200, 128), state);
	// Colour: (s a + d da (1 - a)) / out alpha, s weighing 0.5 / 0.75 and d 0.25 / 0.75.
	EXPECT_TRUE(IsColor(half, make_color(134, 67, 66, 192)));
	// On B_RGB32 it is the overlay.
	EXPECT_TRUE(
		IsColor(FillOnePixel(B_RGB32, make_color(0, 0, 0), state), make_color(100, 50, 0, 255)));
}

TEST(DrawingModeSpaces, WritesIntoCmap8StoreTheNearestPaletteIndex)
{
	DrawState state;
	state.highColor = make_color(200, 200, 200);
	Surface surface(2, 1, B_CMAP8);
	ClipList clip(surface.Bounds());
	Rasterizer(surface, clip, state).FillRect(BRect(0, 0, 1, 0));
	const Palette& palette = Palette::System();
	EXPECT_EQ(surface.Bits()[0], palette.IndexFor(make_color(200, 200, 200)));
	rgb_color stored = surface.ColorAt(0, 0);
	// The palette has no exact 200, so a small difference is allowed, but the three channels must
	// stay equal: a grey must not pick up a tint.
	EXPECT_NEAR(stored.red, 200, 4);
	EXPECT_EQ(stored.red, stored.green);
	EXPECT_EQ(stored.green, stored.blue);
}

TEST(DrawingModeSpaces, BlendingIntoCmap8ReadsTheDestinationThroughThePalette)
{
	// White (index 215) with black at half alpha gives a middle grey.
	Surface surface = FilledSurface(1, 1, B_CMAP8, kWhite);
	// The blend below reads this pixel back through the palette, so a wrong start would make its
	// result meaningless; the assertion ends the test here instead.
	ASSERT_EQ(surface.Bits()[0], 215);
	DrawState state;
	state.mode = B_OP_ALPHA;
	state.highColor = make_color(0, 0, 0, 128);
	ClipList clip(surface.Bounds());
	Rasterizer(surface, clip, state).FillRect(BRect(0, 0, 0, 0));
	// Black at 128 / 255 leaves 127 / 255 of the white, so the blend gives 127 in each channel.
	// The nearest index is looked up only after blending; indices themselves cannot be mixed.
	EXPECT_EQ(surface.Bits()[0], Palette::System().IndexFor(make_color(127, 127, 127)));
}

TEST(DrawingModeSpaces, Gray8StoresLuminance)
{
	DrawState state;
	state.highColor = make_color(255, 0, 0);
	Surface surface(1, 1, B_GRAY8);
	ClipList clip(surface.Bounds());
	Rasterizer(surface, clip, state).FillRect(BRect(0, 0, 0, 0));
	// Red makes up about 0.3 of the luminance, 255 * 0.3 being close to 77; a plain mean of the
	// channels would give 85.
	EXPECT_EQ(surface.Bits()[0], 77);
	EXPECT_TRUE(IsColor(surface.ColorAt(0, 0), make_color(77, 77, 77)));
}

TEST(DrawingModeSpaces, SelectComparesStoredValuesInCmap8)
{
	// A high colour that is not itself in the palette still selects the pixels it was stored as.
	DrawState state;
	state.highColor = make_color(200, 10, 10);
	state.lowColor = make_color(0, 0, 255);
	Surface surface(2, 1, B_CMAP8);
	ClipList clip(surface.Bounds());
	// Copy mode stores the nearest palette entry for the high colour in pixel 0 only. Pixel 1
	// keeps the index the new surface started with.
	Rasterizer(surface, clip, state).FillRect(BRect(0, 0, 0, 0));
	state.mode = B_OP_SELECT;
	// Pixel 0 now reads back as a palette colour that differs from 200, 10, 10. Comparing full
	// colours would miss it, so the match has to be made on the stored index.
	Rasterizer(surface, clip, state).FillRect(BRect(0, 0, 1, 0));
	EXPECT_EQ(surface.Bits()[0], Palette::System().IndexFor(state.lowColor));
	// The fill covers this pixel too, but its index matches neither the high nor the low colour,
	// so select leaves it alone.
	EXPECT_EQ(surface.Bits()[1], 0);
}

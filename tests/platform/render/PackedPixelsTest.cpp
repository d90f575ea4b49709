// Copies and alpha fills on 32-bit surfaces against a pixel-by-pixel model of the drawing modes:
// random pixels, the transparent magic colour, alpha 0 and 255, clip edges, one-pixel rectangles.
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <render/ClipList.h>
#include <render/Rasterizer.h>

#include "RenderTesting.h"

using namespace saffron::render;
using namespace saffron::render::testing;

namespace {

// Random pixels are drawn through the real rasterizer, then each pixel of the target is compared
// with what a small reference model predicts. Both parameterized tests follow the same path: fill
// a surface from a fixed seed, save its colours, draw once through a clip of two rectangles, then
// walk the whole target. A pixel inside both the clip and the drawn rectangle must equal the
// model's result for its saved colour; one outside either must still hold that saved colour.
constexpr rgb_color kMagic = {0x77, 0x74, 0x77, 200};

// The 127 makes the division round to nearest. From 200 to 100 at alpha 128 the sum is 25400 +
// 12800 + 127 = 38327, which gives 150. Alpha 0 returns `from` exactly and alpha 255 returns `to`
// exactly.
uint8 Mix(uint8 from, uint8 to, uint32 alpha)
{
	return uint8((from * (255 - alpha) + to * alpha + 127) / 255);
}

// What a pixel of colour `d` becomes when `s` is drawn over it in the state's mode (B_OP_COPY,
// B_OP_OVER or B_OP_ALPHA overlaid), on a surface of `space`.
rgb_color Model(const DrawState& state, rgb_color s, rgb_color d, color_space space)
{
	rgb_color result = d;
	// Alpha is left out of the comparison, so the magic colour counts as transparent whatever
	// alpha it carries.
	const bool magic = s.red == kMagic.red && s.green == kMagic.green && s.blue == kMagic.blue;
	switch (state.mode) {
	case B_OP_COPY:
		result = s;
		break;
	case B_OP_OVER:
		if (!magic)
			result = s;
		break;
	case B_OP_ALPHA: {
		if (magic)
			break;
		// A constant alpha comes from the high colour even when `s` is another colour, such as the
		// low colour of a pattern.
		const uint32 alpha =
			state.sourceAlpha == B_CONSTANT_ALPHA ? state.highColor.alpha : s.alpha;
		// Only the three colour channels are blended; the destination keeps its own alpha.
		result = rgb_color{Mix(d.red, s.red, alpha), Mix(d.green, s.green, alpha),
			Mix(d.blue, s.blue, alpha), d.alpha};
		break;
	}
	default:
		break;
	}
	// This comes after the switch so that it also covers pixels the mode left alone: on B_RGB32
	// the model expects alpha 255 in each case.
	if (space == B_RGB32)
		result.alpha = 255;
	return result;
}

rgb_color RandomColor(std::mt19937& random)
{
	const uint32 bits = random();
	// Alpha 0 and 255 come often, and one pixel in eight is the magic colour.
	if ((bits & 7) == 0)
		return kMagic;
	uint8 alpha = uint8(bits >> 24);
	// Bits 3 and 4 pick the special alphas: 01 gives 0, 10 gives 255, and 00 or 11 keep the random
	// top byte.
	if ((bits & 0x18) == 0x08)
		alpha = 0;
	else if ((bits & 0x18) == 0x10)
		alpha = 255;
	return rgb_color{uint8(bits >> 8), uint8(bits >> 16), uint8(bits >> 3), alpha};
}

// The generator is taken by reference and advances with each pixel, so a second surface made from
// it continues the sequence. The order of calls and of the loops therefore decides the test data.
Surface RandomSurface(int32 width, int32 height, color_space space, std::mt19937& random)
{
	Surface surface(width, height, space);
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++)
			surface.SetColor(x, y, RandomColor(random));
	}
	return surface;
}

// A clip whose edges cut through the drawing: two rectangles, one of them a single pixel.
ClipList CuttingClip()
{
	// IntRect edges are inclusive: this one covers columns 2 to 12 and rows 1 to 7, 11 x 7 pixels.
	ClipList clip(IntRect(2, 1, 12, 7));
	clip.Include(IntRect(15, 9, 15, 9));
	return clip;
}

struct CopyCase {
	std::string name;
	drawing_mode mode;
	source_alpha sourceAlpha;
	color_space from;
	color_space to;
	// The destination rectangle of the 11 x 8 source; scaled where it differs.
	IntRect destination;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CopyCase.
void PrintTo(const CopyCase& test, std::ostream* out)
{
	*out << test.name;
}

class PackedCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PackedCopyTest, EveryPixelIsTheModels)
{
	const CopyCase& test = GetParam();
	std::mt19937 random(7);
	const Surface source = RandomSurface(11, 8, test.from, random);
	Surface target = RandomSurface(18, 12, test.to, random);
	// The colours are read back from the target instead of being kept from the generator, so the
	// expectations start from what the surface really stores in its colour space.
	std::vector<rgb_color> original;
	for (int32 y = 0; y < target.Height(); y++) {
		for (int32 x = 0; x < target.Width(); x++)
			original.push_back(target.ColorAt(x, y));
	}
	DrawState state;
	state.mode = test.mode;
	state.sourceAlpha = test.sourceAlpha;
	// Alpha 77 counts only in the constant alpha cases; elsewhere the model ignores the high
	// colour, so a copy that used it by mistake would show.
	state.highColor = make_color(10, 20, 30, 77);
	const ClipList clip = CuttingClip();
	const IntRect to = test.destination;
	Rasterizer(target, clip, state)
		.CopyBits(source, BRect(0, 0, 10, 7), BRect(to.left, to.top, to.right, to.bottom));

	for (int32 y = 0; y < target.Height(); y++) {
		for (int32 x = 0; x < target.Width(); x++) {
			const rgb_color d = original[size_t(y * target.Width() + x)];
			rgb_color expected = d;
			if (clip.Contains(x, y) && to.Contains(x, y)) {
				// The source pixel under the destination pixel's centre.
				const int32 column = (2 * (x - to.left) + 1) * 11 / (2 * to.PixelWidth());
				// Working in half pixels keeps this in integers. With kSmaller, 8 source rows
				// shrink to 4, and offsets 0 to 3 give 8/8, 24/8, 40/8 and 56/8, that is rows 1,
				// 3, 5 and 7. A centre that falls exactly between two rows takes the later one.
				const int32 row = (2 * (y - to.top) + 1) * 8 / (2 * to.PixelHeight());
				expected = Model(state, source.ColorAt(column, row), d, test.to);
			}
			ASSERT_TRUE(IsColor(target.ColorAt(x, y), expected)) << "at " << x << ", " << y;
		}
	}
}

// Unscaled, scaled up and scaled down, placed so that the clip's edges cut each.
const IntRect kUnscaled(3, 2, 13, 9);
// Of the three placements, this is the one that reaches the clip's single pixel at 15, 9.
const IntRect kLarger(1, 0, 16, 10);
const IntRect kSmaller(4, 3, 9, 6);

// Builds the full product of 4 modes, 2 source spaces, 2 target spaces and 3 placements, 48 cases.
std::vector<CopyCase> CopyCases()
{
	std::vector<CopyCase> cases;
	const struct {
		const char* name;
		drawing_mode mode;
		source_alpha alpha;
	} modes[] = {{"Copy", B_OP_COPY, B_PIXEL_ALPHA}, {"Over", B_OP_OVER, B_PIXEL_ALPHA},
		{"PixelAlpha", B_OP_ALPHA, B_PIXEL_ALPHA}, {"ConstantAlpha", B_OP_ALPHA, B_CONSTANT_ALPHA}};
	const struct {
		const char* name;
		IntRect rect;
	} placements[] = {{"Unscaled", kUnscaled}, {"Larger", kLarger}, {"Smaller", kSmaller}};
	for (const auto& mode : modes) {
		for (color_space from : {B_RGB32, B_RGBA32}) {
			for (color_space to : {B_RGB32, B_RGBA32}) {
				for (const auto& placement : placements) {
					// The parts join into names such as CopyRgbToRgbaLarger. GoogleTest needs them
					// unique and made of letters, digits or underscores, so a new mode or
					// placement must keep to that.
					cases.push_back({std::string(mode.name) + (from == B_RGB32 ? "Rgb" : "Rgba") +
							"To" + (to == B_RGB32 ? "Rgb" : "Rgba") + placement.name,
						mode.mode, mode.alpha, from, to, placement.rect});
				}
			}
		}
	}
	return cases;
}

INSTANTIATE_TEST_SUITE_P(Modes, PackedCopyTest, ::testing::ValuesIn(CopyCases()),
	[](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

struct FillCase {
	std::string name;
	rgb_color high;
	source_alpha sourceAlpha;
	// Whether the fill takes a checkered pattern, low colour and high colour in turn.
	bool patterned;
	IntRect rect;
};

void PrintTo(const FillCase& test, std::ostream* out)
{
	*out << test.name;
}

class AlphaFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(AlphaFillTest, EveryPixelIsTheModels)
{
	const FillCase& test = GetParam();
	for (color_space space : {B_RGB32, B_RGBA32}) {
		// Seeding inside the loop gives both colour spaces the same sequence of random colours.
		std::mt19937 random(11);
		Surface target = RandomSurface(18, 12, space, random);
		std::vector<rgb_color> original;
		for (int32 y = 0; y < target.Height(); y++) {
			for (int32 x = 0; x < target.Width(); x++)
				original.push_back(target.ColorAt(x, y));
		}
		DrawState state;
		state.mode = B_OP_ALPHA;
		state.sourceAlpha = test.sourceAlpha;
		state.highColor = test.high;
		// The low colour's own alpha differs from the high colour's alpha in the patterned cases,
		// so pixel alpha and constant alpha give different results on low pixels.
		state.lowColor = make_color(250, 3, 99, 160);
		if (test.patterned)
			state.fillPattern = pattern{{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};
		const ClipList clip = CuttingClip();
		const IntRect rect = test.rect;
		Rasterizer(target, clip, state)
			.FillRect(BRect(rect.left, rect.top, rect.right, rect.bottom));
		for (int32 y = 0; y < target.Height(); y++) {
			for (int32 x = 0; x < target.Width(); x++) {
				const rgb_color d = original[size_t(y * target.Width() + x)];
				rgb_color expected = d;
				if (clip.Contains(x, y) && rect.Contains(x, y)) {
					// 0xaa has its leftmost bit set and 0x55 does not, so high pixels are those
					// where x + y is even. The pattern is counted from the surface's origin, not
					// from the filled rectangle's corner.
					const bool high = !test.patterned || ((x + y) & 1) == 0;
					const rgb_color s = high ? state.highColor : state.lowColor;
					expected = Model(state, s, d, space);
				}
				ASSERT_TRUE(IsColor(target.ColorAt(x, y), expected))
					<< "at " << x << ", " << y << " on "
					<< (space == B_RGB32 ? "B_RGB32" : "B_RGBA32");
			}
		}
	}
}

// The small rectangles are tied to CuttingClip(): OnePixel is the bottom right corner of its large
// rectangle, OnePixelClip is 3 x 3 but meets the clip only at 15, 9, and AcrossClipEdges keeps
// columns 2 to 5 and rows 1 to 3. Changing the clip means moving them too.
const FillCase kFillCases[] = {
	{"AlphaZero", {200, 100, 50, 0}, B_PIXEL_ALPHA, false, IntRect(0, 0, 17, 11)},
	{"AlphaOne", {200, 100, 50, 1}, B_PIXEL_ALPHA, false, IntRect(0, 0, 17, 11)},
	{"AlphaHalf", {200, 100, 50, 128}, B_PIXEL_ALPHA, false, IntRect(0, 0, 17, 11)},
	{"AlphaAlmostOpaque", {200, 100, 50, 254}, B_PIXEL_ALPHA, false, IntRect(0, 0, 17, 11)},
	{"AlphaOpaque", {200, 100, 50, 255}, B_PIXEL_ALPHA, false, IntRect(0, 0, 17, 11)},
	{"OnePixel", {9, 8, 7, 90}, B_PIXEL_ALPHA, false, IntRect(12, 7, 12, 7)},
	{"OnePixelClip", {9, 8, 7, 90}, B_PIXEL_ALPHA, false, IntRect(14, 8, 16, 10)},
	{"AcrossClipEdges", {9, 8, 7, 90}, B_PIXEL_ALPHA, false, IntRect(1, 0, 5, 3)},
	{"PatternPixelAlpha", {200, 100, 50, 60}, B_PIXEL_ALPHA, true, IntRect(0, 0, 17, 11)},
	{"PatternConstantAlpha", {200, 100, 50, 60}, B_CONSTANT_ALPHA, true, IntRect(0, 0, 17, 11)},
};

INSTANTIATE_TEST_SUITE_P(Alphas, AlphaFillTest, ::testing::ValuesIn(kFillCases),
	[](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

} // namespace

// Small helpers for the rasteriser's tests.
#include "RenderTesting.h"

#include <cstdio>

namespace saffron::render::testing {

bool SameColor(rgb_color a, rgb_color b)
{
	// Alpha counts too, so the clear colour read from outside a surface is not taken for kBlack.
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

std::string Describe(rgb_color color)
{
	// The longest text, "(255, 255, 255, 255)", takes 20 characters and the closing NUL.
	char text[32];
	snprintf(
		text, sizeof(text), "(%d, %d, %d, %d)", color.red, color.green, color.blue, color.alpha);
	return text;
}

::testing::AssertionResult IsColor(rgb_color actual, rgb_color expected)
{
	if (SameColor(actual, expected))
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure()
		<< "colour " << Describe(actual) << ", expected " << Describe(expected);
}

Surface FilledSurface(int32 width, int32 height, color_space space, rgb_color color)
{
	// Pixels go in through SetColor, so the surface stores what its colour space makes of the
	// colour: B_RGB32, for example, forces alpha to 255.
	Surface surface(width, height, space);
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++)
			surface.SetColor(x, y, color);
	}
	return surface;
}

int32 CountOtherThan(const Surface& surface, rgb_color color)
{
	int32 count = 0;
	for (int32 y = 0; y < surface.Height(); y++) {
		for (int32 x = 0; x < surface.Width(); x++)
			count += SameColor(surface.ColorAt(x, y), color) ? 0 : 1;
	}
	return count;
}

std::string Picture(const Surface& surface, rgb_color color)
{
	std::string picture;
	for (int32 y = 0; y < surface.Height(); y++) {
		for (int32 x = 0; x < surface.Width(); x++)
			picture += SameColor(surface.ColorAt(x, y), color) ? '#' : '.';
		// The last row ends with a newline as well, so expected pictures need one after each row.
		picture += '\n';
	}
	return picture;
}

} // namespace saffron::render::testing

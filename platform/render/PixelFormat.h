// Conversions between colours and the stored pixels of the colour spaces, for the inner loops.
#pragma once

#include <GraphicsDefs.h>
#include <SupportDefs.h>

namespace saffron::render {

// A 32-bit pixel as it lies in memory: blue, green, red, alpha, i.e. 0xAARRGGBB little-endian.
constexpr uint32 PackArgb(rgb_color color)
{
	return uint32(color.alpha) << 24 | uint32(color.red) << 16 | uint32(color.green) << 8 |
		color.blue;
}

constexpr rgb_color UnpackArgb(uint32 pixel)
{
	return rgb_color{uint8(pixel >> 16), uint8(pixel >> 8), uint8(pixel), uint8(pixel >> 24)};
}

// Grey level of a colour, (77 R + 150 G + 29 B) / 256 rounded; white stays 255.
constexpr uint8 Luminance(rgb_color color)
{
	return uint8((77 * color.red + 150 * color.green + 29 * color.blue + 128) >> 8);
}

// The transparent magic colour is B_TRANSPARENT_32_BIT's red, green and blue; its alpha is not
// compared, since B_RGB32 keeps none.
constexpr bool IsTransparentMagic(rgb_color color)
{
	return color.red == 0x77 && color.green == 0x74 && color.blue == 0x77;
}

// x / 255 rounded to nearest (255 is odd, so there are no halves to break).
constexpr uint32 DivideBy255(uint32 x)
{
	return (x + 127) / 255;
}

} // namespace saffron::render

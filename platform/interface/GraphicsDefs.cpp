// The constant colours and patterns, and the system palette.
#include "GraphicsDefs.h"

#include <render/Palette.h>

// Defines the shared transparent colours and fill patterns, and hands out the address of the
// system palette's colour map.
const rgb_color B_TRANSPARENT_COLOR = {0x77, 0x74, 0x77, 0x74};
const rgb_color B_TRANSPARENT_32_BIT = {0x77, 0x74, 0x77, 0x74};
const uint8 B_TRANSPARENT_MAGIC_CMAP8 = 0xff;
const uint8 B_TRANSPARENT_8_BIT = 0xff;

const pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
// Rows of 0xaa (10101010) and 0x55 (01010101) alternate, so the set bits form a checkerboard.
const pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};
const pattern B_SOLID_LOW = {{0, 0, 0, 0, 0, 0, 0, 0}};

const color_map* system_colors()
{
	return &saffron::render::Palette::System().ColorMap();
}

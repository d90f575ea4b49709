// Colours, patterns, drawing modes and colour spaces.
#pragma once

#include <SupportDefs.h>

// Four bytes in the order red, green, blue, alpha. The kit defines no comparison operators on it:
// applications and libraries bring their own, as the original platform's widgets do.
struct rgb_color {
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	rgb_color& set_to(uint8 r, uint8 g, uint8 b, uint8 a = 255)
	{
		red = r;
		green = g;
		blue = b;
		alpha = a;
		return *this;
	}
};

inline rgb_color make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
	return rgb_color{red, green, blue, alpha};
}

// A view colour of this value stops the kit from painting the view's background; in B_OP_OVER
// a source pixel of this value is not drawn.
extern _EXPORT const rgb_color B_TRANSPARENT_COLOR;
extern _EXPORT const rgb_color B_TRANSPARENT_32_BIT;
extern _EXPORT const uint8 B_TRANSPARENT_MAGIC_CMAP8;
extern _EXPORT const uint8 B_TRANSPARENT_8_BIT;

// An 8 x 8 one-bit pattern: set bits take the high colour, clear bits the low colour.
struct pattern {
	uint8 data[8];
};

extern _EXPORT const pattern B_SOLID_HIGH;
extern _EXPORT const pattern B_MIXED_COLORS;
extern _EXPORT const pattern B_SOLID_LOW;

enum drawing_mode {
	B_OP_COPY = 0,
	B_OP_OVER = 1,
	B_OP_ERASE = 2,
	B_OP_INVERT = 3,
	B_OP_ADD = 4,
	B_OP_SUBTRACT = 5,
	B_OP_BLEND = 6,
	B_OP_MIN = 7,
	B_OP_MAX = 8,
	B_OP_SELECT = 9,
	B_OP_ALPHA = 10,
};

enum source_alpha {
	B_PIXEL_ALPHA = 0,
	B_CONSTANT_ALPHA = 1,
};

enum alpha_function {
	B_ALPHA_OVERLAY = 0,
	B_ALPHA_COMPOSITE = 1,
};

enum color_space {
	B_NO_COLOR_SPACE = 0x0000,
	B_RGB32 = 0x0008,
	B_RGBA32 = 0x2008,
	B_RGB24 = 0x0003,
	B_RGB16 = 0x0005,
	B_RGB15 = 0x0010,
	B_RGBA15 = 0x2010,
	B_CMAP8 = 0x0004,
	B_GRAY8 = 0x0002,
	B_GRAY1 = 0x0001,
	B_RGB32_BIG = 0x1008,
	B_RGBA32_BIG = 0x3008,
};

// The kit's 256-colour system palette, which B_CMAP8 pixels index.
struct color_map {
	int32 id;
	rgb_color color_list[256];
	uint8 inversion_map[256];
	uint8 index_map[32768];
};

// The system palette; valid for the life of the process.
_EXPORT const color_map* system_colors();

// The screen's palette: colours and indices of the kit's system palette.
#include "Screen.h"

#include "render/Palette.h"

using saffron::render::Palette;

// Answers colour and index lookups from the one shared Palette::System(), without consulting
// fValid, so a BScreen with an unknown id still gets the same palette. The overload taking
// components packs them into an rgb_color and calls the other.
const color_map* system_colors()
{
	return &Palette::System().ColorMap();
}

const color_map* BScreen::ColorMap()
{
	return &Palette::System().ColorMap();
}

uint8 BScreen::IndexForColor(rgb_color color)
{
	return Palette::System().IndexFor(color);
}

uint8 BScreen::IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	return IndexForColor(rgb_color{red, green, blue, alpha});
}

rgb_color BScreen::ColorForIndex(const uint8 index)
{
	return Palette::System().ColorAt(index);
}

uint8 BScreen::InvertIndex(uint8 index)
{
	return Palette::System().ColorMap().inversion_map[index];
}

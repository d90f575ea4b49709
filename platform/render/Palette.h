// The kit's 256-colour system palette, which B_CMAP8 pixels index.
#pragma once

#include <GraphicsDefs.h>
#include <SupportDefs.h>

namespace saffron::render {

// Indices 0 to 215 are a 6 x 6 x 6 colour cube with the levels 0, 51, 102, 153, 204 and 255
// (index = 36 * red level + 6 * green level + blue level, so 0 is black and 215 white);
// 216 to 254 a ramp of 39 greys, k * 255 / 40 for k = 1 to 39, rounded; 255 is the transparent
// magic index, whose colour is B_TRANSPARENT_32_BIT. The palette is built once and never
// changes, so it may be read from any thread.
class Palette {
public:
	static constexpr uint8 kTransparentIndex = 255;
	static constexpr int32 kCubeLevels = 6;
	static constexpr int32 kGreyCount = 39;
	static constexpr uint8 kFirstGrey = 216;

	static const Palette& System();

	Palette(const Palette&) = delete;
	Palette& operator=(const Palette&) = delete;

	rgb_color ColorAt(uint8 index) const { return fMap.color_list[index]; }
	// The entry that stands for `color`: kTransparentIndex when its red, green and blue are
	// those of B_TRANSPARENT_32_BIT; for a grey (red = green = blue) the nearest grey entry,
	// since the ramp is finer than 5 bits can tell apart; otherwise the nearest other entry,
	// looked up in the 15-bit table (5 bits per channel). Alpha plays no part. Every entry's
	// colour gives back an entry of that colour.
	uint8 IndexFor(rgb_color color) const;
	// The nearest entry by the 15-bit table alone, never kTransparentIndex.
	uint8 IndexFor15(uint8 red, uint8 green, uint8 blue) const
	{
		return fMap.index_map[((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3)];
	}

	const color_map& ColorMap() const { return fMap; }

private:
	Palette();

	void _BuildColors();
	void _BuildIndexMap();
	void _BuildGreyIndex();
	void _BuildInversionMap();

	color_map fMap;
	// The nearest grey entry for each grey level.
	uint8 fGreyIndex[256];
};

} // namespace saffron::render

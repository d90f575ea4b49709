// The kit's 256-colour system palette.
#include "Palette.h"

#include <cstdlib>

#include "PixelFormat.h"

namespace saffron::render {

namespace {

constexpr uint8 kCubeStep = 51;

// The cube level (0 to 5) nearest to `value`; cube levels lie 51 apart, so there are no ties.
int32 NearestLevel(int32 value)
{
	return (value + kCubeStep / 2) / kCubeStep;
}

} // namespace

const Palette& Palette::System()
{
	static const Palette sSystem;
	return sSystem;
}

Palette::Palette() :
	fMap()
{
	fMap.id = 0;
	_BuildColors();
	_BuildIndexMap();
	_BuildGreyIndex();
	_BuildInversionMap();
}

uint8 Palette::IndexFor(rgb_color color) const
{
	if (IsTransparentMagic(color))
		return kTransparentIndex;
	if (color.red == color.green && color.green == color.blue)
		return fGreyIndex[color.red];
	return IndexFor15(color.red, color.green, color.blue);
}

void Palette::_BuildColors()
{
	for (int32 r = 0; r < kCubeLevels; r++) {
		for (int32 g = 0; g < kCubeLevels; g++) {
			for (int32 b = 0; b < kCubeLevels; b++) {
				fMap.color_list[r * 36 + g * 6 + b] =
					make_color(uint8(r * kCubeStep), uint8(g * kCubeStep), uint8(b * kCubeStep));
			}
		}
	}
	for (int32 k = 1; k <= kGreyCount; k++) {
		uint8 level = uint8((k * 255 + 20) / 40);
		fMap.color_list[kFirstGrey + k - 1] = make_color(level, level, level);
	}
	fMap.color_list[kTransparentIndex] = B_TRANSPARENT_32_BIT;
}

void Palette::_BuildIndexMap()
{
	// Each 15-bit cell stands for the colour its five bits expand to (v << 3 | v >> 2). The
	// nearest entry by squared distance: within the cube the nearest level per channel, then
	// each grey; on a tie the lower index wins.
	for (int32 cell = 0; cell < 32768; cell++) {
		int32 channel[3] = {(cell >> 10) & 31, (cell >> 5) & 31, cell & 31};
		int32 value[3];
		int32 level[3];
		int32 best = 0;
		for (int32 i = 0; i < 3; i++) {
			value[i] = (channel[i] << 3) | (channel[i] >> 2);
			level[i] = NearestLevel(value[i]);
			int32 delta = value[i] - level[i] * kCubeStep;
			best += delta * delta;
		}
		int32 bestIndex = level[0] * 36 + level[1] * 6 + level[2];
		for (int32 k = 0; k < kGreyCount; k++) {
			int32 grey = fMap.color_list[kFirstGrey + k].red;
			int32 distance = 0;
			for (int32 i = 0; i < 3; i++)
				distance += (value[i] - grey) * (value[i] - grey);
			if (distance < best) {
				best = distance;
				bestIndex = kFirstGrey + k;
			}
		}
		fMap.index_map[cell] = uint8(bestIndex);
	}
}

void Palette::_BuildGreyIndex()
{
	for (int32 level = 0; level < 256; level++) {
		int32 best = 256;
		for (int32 index = 0; index < kTransparentIndex; index++) {
			rgb_color color = fMap.color_list[index];
			if (color.red != color.green || color.green != color.blue)
				continue;
			int32 distance = std::abs(color.red - level);
			if (distance < best) {
				best = distance;
				fGreyIndex[level] = uint8(index);
			}
		}
	}
}

void Palette::_BuildInversionMap()
{
	for (int32 index = 0; index < 256; index++) {
		rgb_color color = fMap.color_list[index];
		fMap.inversion_map[index] = index == kTransparentIndex
			? kTransparentIndex
			: IndexFor(make_color(
				  uint8(255 - color.red), uint8(255 - color.green), uint8(255 - color.blue)));
	}
}

} // namespace saffron::render

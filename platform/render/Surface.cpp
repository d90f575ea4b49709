// Pixel memory of one colour space.
#include "Surface.h"

#include <cstring>

#include "Palette.h"
#include "PixelFormat.h"

namespace saffron::render {

// Both constructors check everything before they set a field, so a refused surface keeps the null
// fBits and zero sizes that mark it invalid. fBits is what the accessors use, whether the memory
// is owned or wrapped; fOwned only decides who frees it. PixelFor and ColorFor define how colours
// map to stored values, and SetRow applies the same mapping to a whole run with the format chosen
// once.
Surface::Surface(int32 width, int32 height, color_space space, int32 bytesPerRow)
{
	// The size limit also keeps the int32 row arithmetic in range: 32768 pixels of four bytes make
	// 131072 bytes.
	if (!IsSupported(space) || width <= 0 || height <= 0 || width > kMaxDimension ||
		height > kMaxDimension)
		return;
	if (bytesPerRow < 0)
		bytesPerRow = BytesPerRowFor(space, width);
	else if (bytesPerRow < width * BytesPerPixel(space) || bytesPerRow % 4 != 0)
		return;
	size_t length = size_t(bytesPerRow) * size_t(height);
	// calloc: large surfaces get zero pages from the system without being written.
	fOwned.reset(static_cast<uint8*>(std::calloc(length, 1)));
	if (!fOwned)
		return;
	fBits = fOwned.get();
	fWidth = width;
	fHeight = height;
	fBytesPerRow = bytesPerRow;
	fSpace = space;
}

Surface::Surface(void* bits, int32 width, int32 height, int32 bytesPerRow, color_space space)
{
	if (bits == nullptr || !IsSupported(space) || width <= 0 || height <= 0 ||
		width > kMaxDimension || height > kMaxDimension ||
		bytesPerRow < width * BytesPerPixel(space))
		return;
	// fOwned stays empty, so the destructor leaves wrapped memory alone.
	fBits = static_cast<uint8*>(bits);
	fWidth = width;
	fHeight = height;
	fBytesPerRow = bytesPerRow;
	fSpace = space;
}

Surface::Surface(Surface&& other) noexcept
{
	*this = std::move(other);
}

Surface& Surface::operator=(Surface&& other) noexcept
{
	if (this == &other)
		return *this;
	// This frees whatever this surface owned before. For a wrapping surface the moved pointer is
	// null, and fBits alone carries the memory over.
	fOwned = std::move(other.fOwned);
	fBits = other.fBits;
	fWidth = other.fWidth;
	fHeight = other.fHeight;
	fBytesPerRow = other.fBytesPerRow;
	fSpace = other.fSpace;
	// Without this reset the source would still count as valid and point at memory it no longer
	// owns.
	other.fBits = nullptr;
	other.fWidth = other.fHeight = other.fBytesPerRow = 0;
	other.fSpace = B_NO_COLOR_SPACE;
	return *this;
}

int32 Surface::BytesPerPixel(color_space space)
{
	switch (space) {
	case B_RGB32:
	case B_RGBA32:
		return 4;
	case B_CMAP8:
	case B_GRAY8:
		return 1;
	default:
		// Zero doubles as the mark of an unsupported space, which IsSupported tests for.
		return 0;
	}
}

int32 Surface::BytesPerRowFor(color_space space, int32 width)
{
	// Rounds up to a multiple of four: five B_CMAP8 pixels give (5 + 3) & ~3 = 8 bytes.
	return (width * BytesPerPixel(space) + 3) & ~3;
}

rgb_color Surface::ColorAt(int32 x, int32 y) const
{
	// An invalid surface has empty bounds, so this test also keeps a null fBits from being read.
	if (!Bounds().Contains(x, y))
		return rgb_color{0, 0, 0, 0};
	const uint8* row = Row(y);
	if (BytesPerPixel(fSpace) == 4)
		return ColorFor(reinterpret_cast<const uint32*>(row)[x]);
	return ColorFor(row[x]);
}

void Surface::SetColor(int32 x, int32 y, rgb_color color)
{
	if (!Bounds().Contains(x, y))
		return;
	uint8* row = Row(y);
	if (BytesPerPixel(fSpace) == 4)
		reinterpret_cast<uint32*>(row)[x] = PixelFor(color);
	else
		row[x] = uint8(PixelFor(color));
}

void Surface::SetRow(int32 x, int32 y, const uint32* argb, int32 count)
{
	uint8* row = Row(y);
	switch (fSpace) {
	case B_RGB32:
		for (int32 i = 0; i < count; i++)
			reinterpret_cast<uint32*>(row)[x + i] = argb[i] | 0xff000000;
		return;
	case B_RGBA32:
		// The input already has the stored layout, so alpha is copied unchanged.
		memcpy(row + size_t(x) * 4, argb, size_t(count) * 4);
		return;
	case B_CMAP8: {
		// Images come in runs of one colour: each is looked up once.
		const Palette& palette = Palette::System();
		uint32 last = 0;
		// The index for 0 is looked up in advance because a row that starts with 0 matches `last`
		// at once and would otherwise store an unset index.
		uint8 index = palette.IndexFor(UnpackArgb(last));
		for (int32 i = 0; i < count; i++) {
			if (argb[i] != last) {
				last = argb[i];
				index = palette.IndexFor(UnpackArgb(last));
			}
			row[x + i] = index;
		}
		return;
	}
	case B_GRAY8:
		// Luminance() on the packed value, which the compiler can do several pixels at a time.
		for (int32 i = 0; i < count; i++) {
			const uint32 pixel = argb[i];
			// The weights add up to 256 and 128 rounds to nearest: white gives (65280 + 128) >> 8
			// = 255, pure red (19635 + 128) >> 8 = 77.
			row[x + i] = uint8((77 * ((pixel >> 16) & 0xff) + 150 * ((pixel >> 8) & 0xff) +
								   29 * (pixel & 0xff) + 128) >>
				8);
		}
		return;
	default:
		return;
	}
}

uint32 Surface::PixelFor(rgb_color color) const
{
	switch (fSpace) {
	case B_RGB32:
		return PackArgb(color) | 0xff000000;
	case B_RGBA32:
		return PackArgb(color);
	case B_CMAP8:
		return Palette::System().IndexFor(color);
	case B_GRAY8:
		return Luminance(color);
	default:
		return 0;
	}
}

rgb_color Surface::ColorFor(uint32 pixel) const
{
	switch (fSpace) {
	case B_RGB32:
		return UnpackArgb(pixel | 0xff000000);
	case B_RGBA32:
		return UnpackArgb(pixel);
	case B_CMAP8:
		// Only the low byte is an index; higher bits are dropped.
		return Palette::System().ColorAt(uint8(pixel));
	case B_GRAY8:
		return rgb_color{uint8(pixel), uint8(pixel), uint8(pixel), 255};
	default:
		return rgb_color{0, 0, 0, 0};
	}
}

} // namespace saffron::render

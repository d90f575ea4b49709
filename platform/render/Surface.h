// Pixel memory of one colour space: what windows, bitmaps and the screen draw into.
#pragma once

#include <cstdlib>
#include <memory>

#include <GraphicsDefs.h>
#include <SupportDefs.h>

#include "ClipList.h"

namespace saffron::render {

// A width x height grid of pixels in one of B_RGB32, B_RGBA32, B_CMAP8 or B_GRAY8.
// - B_RGB32 and B_RGBA32: four bytes per pixel in memory order blue, green, red, alpha (a
//   little-endian uint32 0xAARRGGBB). B_RGB32 has no alpha: writes store 255 there and reads
//   report 255.
// - B_CMAP8: one byte per pixel, an index into the system palette (Palette).
// - B_GRAY8: one byte per pixel, the grey level.
// Rows are padded to a multiple of four bytes. A surface either owns its memory (zeroed when
// made) or wraps memory that its creator keeps alive. Any other colour space, a size that is not
// positive or too large, or memory that cannot be had makes an invalid surface: IsValid() is
// false, it has no pixels, and every operation on it does nothing. Not thread-safe: whoever owns
// the surface serialises access to it.
class Surface {
public:
	// The largest width or height accepted.
	static constexpr int32 kMaxDimension = 1 << 15;

	// An invalid surface.
	Surface() = default;
	// Owns zeroed memory: B_RGB32 black, B_RGBA32 transparent black, B_CMAP8 index 0 (black),
	// B_GRAY8 black; in rows of `bytesPerRow` bytes, or of the padded default when it is
	// negative. Invalid when it is less than a row needs or not a multiple of four, which keeps
	// every 32-bit pixel aligned.
	Surface(int32 width, int32 height, color_space space, int32 bytesPerRow = -1);
	// Wraps `bits`, which must hold `height` rows of `bytesPerRow` bytes and outlive the surface.
	// Invalid when `bits` is null or `bytesPerRow` is less than a row needs.
	Surface(void* bits, int32 width, int32 height, int32 bytesPerRow, color_space space);

	Surface(Surface&& other) noexcept;
	Surface& operator=(Surface&& other) noexcept;
	Surface(const Surface&) = delete;
	Surface& operator=(const Surface&) = delete;

	// Bytes per pixel of a supported space (4 or 1), 0 for any other.
	static int32 BytesPerPixel(color_space space);
	static bool IsSupported(color_space space) { return BytesPerPixel(space) != 0; }
	// Row length for `width` pixels, padded to four bytes; 0 for an unsupported space.
	static int32 BytesPerRowFor(color_space space, int32 width);

	bool IsValid() const { return fBits != nullptr; }
	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	color_space ColorSpace() const { return fSpace; }
	int32 BytesPerRow() const { return fBytesPerRow; }
	// Height x BytesPerRow.
	size_t BitsLength() const { return size_t(fHeight) * size_t(fBytesPerRow); }
	uint8* Bits() { return fBits; }
	const uint8* Bits() const { return fBits; }
	// The first byte of row y, which must lie inside the surface.
	uint8* Row(int32 y) { return fBits + size_t(y) * fBytesPerRow; }
	const uint8* Row(int32 y) const { return fBits + size_t(y) * fBytesPerRow; }
	// (0, 0, width - 1, height - 1); empty for an invalid surface.
	IntRect Bounds() const { return IntRect(0, 0, fWidth - 1, fHeight - 1); }

	// The colour of a pixel: B_CMAP8 expands through the palette, B_GRAY8 gives (v, v, v, 255).
	// (0, 0, 0, 0) outside the surface.
	rgb_color ColorAt(int32 x, int32 y) const;
	// Stores `color` at a pixel, mapped into the colour space as PixelFor does. Nothing happens
	// outside the surface.
	void SetColor(int32 x, int32 y, rgb_color color);
	// Stores `count` colours given as 0xAARRGGBB values from pixel (x, y) rightwards, each
	// mapped as SetColor maps it; the pixels must lie inside the surface. One pass over the row,
	// for converting whole images between colour spaces.
	void SetRow(int32 x, int32 y, const uint32* argb, int32 count);

	// The stored value that stands for `color` in this surface's space: 0xAARRGGBB for the
	// 32-bit spaces (alpha 255 in B_RGB32), the palette index for B_CMAP8 (the transparent
	// index for the transparent magic colour), the luminance (77 R + 150 G + 29 B) / 256 for
	// B_GRAY8.
	uint32 PixelFor(rgb_color color) const;
	// The colour a stored value stands for; the inverse of PixelFor up to what the space keeps.
	rgb_color ColorFor(uint32 pixel) const;

private:
	struct FreeBits {
		void operator()(uint8* bits) const { std::free(bits); }
	};

	std::unique_ptr<uint8[], FreeBits> fOwned;
	uint8* fBits = nullptr;
	int32 fWidth = 0;
	int32 fHeight = 0;
	int32 fBytesPerRow = 0;
	color_space fSpace = B_NO_COLOR_SPACE;
};

} // namespace saffron::render

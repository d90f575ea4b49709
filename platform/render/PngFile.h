// Writing surfaces to PNG files and reading PNG files into surfaces (screenshots, golden images).
#pragma once

#include <SupportDefs.h>

#include "Surface.h"

namespace saffron::render {

class PngFile {
public:
	enum class Channels {
		kRgb,
		kRgba,
	};

	// Writes every pixel of `surface` as 8-bit RGB or RGBA, colours as Surface::ColorAt reads
	// them (B_RGB32 and the 8-bit spaces are opaque). B_BAD_VALUE for an invalid surface or a
	// null path; B_IO_ERROR when the file cannot be written.
	[[nodiscard]] static status_t Write(
		const Surface& surface, const char* path, Channels channels);
	// Reads a PNG file of any kind into a new B_RGBA32 surface in `_surface`, which is changed
	// only on success. B_ENTRY_NOT_FOUND when there is no such file, B_BAD_DATA when it is not a
	// readable PNG or larger than a surface may be, B_NO_MEMORY when the pixels do not fit.
	[[nodiscard]] static status_t Read(const char* path, Surface& _surface);
};

} // namespace saffron::render

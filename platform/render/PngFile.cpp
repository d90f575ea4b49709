// PNG files through libpng's simplified interface.
#include "PngFile.h"

#include <cstring>
#include <png.h>
#include <sys/stat.h>
#include <vector>

namespace saffron::render {

// Copies the surface into one unpadded byte buffer through ColorAt, so all colour spaces share the
// same loop, and hands the buffer to libpng in a single call.
status_t PngFile::Write(const Surface& surface, const char* path, Channels channels)
{
	if (!surface.IsValid() || path == nullptr)
		return B_BAD_VALUE;
	int32 components = channels == Channels::kRgba ? 4 : 3;
	int32 width = surface.Width();
	int32 height = surface.Height();
	std::vector<uint8> pixels(size_t(width) * height * components);
	uint8* out = pixels.data();
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			rgb_color color = surface.ColorAt(x, y);
			*out++ = color.red;
			*out++ = color.green;
			*out++ = color.blue;
			if (components == 4)
				*out++ = color.alpha;
		}
	}

	png_image image;
	// libpng's simplified interface wants the structure zeroed and its version set before the
	// first call.
	memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	image.width = uint32(width);
	image.height = uint32(height);
	image.format = channels == Channels::kRgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
	// The first 0 asks for no conversion to 8 bits, as the samples are 8-bit already; the second
	// lets libpng work out the row stride, which fits because the buffer has no padding.
	int written = png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr);
	png_image_free(&image);
	return written != 0 ? B_OK : B_IO_ERROR;
}

// Decodes into a local surface that is moved to `_surface` last, so each early return leaves the
// caller's surface untouched.
status_t PngFile::Read(const char* path, Surface& _surface)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	if (stat(path, &info) != 0)
		return B_ENTRY_NOT_FOUND;

	png_image image;
	memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	if (png_image_begin_read_from_file(&image, path) == 0)
		return B_BAD_DATA;
	// Compared as unsigned before the casts to int32 and before pixel memory is requested, so a
	// huge size in the header costs nothing.
	if (image.width == 0 || image.height == 0 || image.width > uint32(Surface::kMaxDimension) ||
		image.height > uint32(Surface::kMaxDimension)) {
		png_image_free(&image);
		return B_BAD_DATA;
	}
	Surface surface(int32(image.width), int32(image.height), B_RGBA32);
	if (!surface.IsValid()) {
		png_image_free(&image);
		return B_NO_MEMORY;
	}
	// B_RGBA32 lies in memory as blue, green, red, alpha: libpng's BGRA.
	image.format = PNG_FORMAT_BGRA;
	// The surface's own row length is passed so that rows land where Row() expects them; no
	// background colour is needed because alpha is kept.
	if (png_image_finish_read(&image, nullptr, surface.Bits(), surface.BytesPerRow(), nullptr) ==
		0) {
		png_image_free(&image);
		return B_BAD_DATA;
	}
	_surface = std::move(surface);
	return B_OK;
}

} // namespace saffron::render

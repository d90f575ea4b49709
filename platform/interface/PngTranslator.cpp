// The PNG translator: PNG files of any kind to 32-bit bitmaps with alpha, bitmaps to RGBA PNG.
#include "TranslatorsPrivate.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "AllocationPrivate.h"

namespace saffron {

namespace {

const translation_format kPngFormat = {
	B_PNG_FORMAT, B_TRANSLATOR_BITMAP, 0.8f, 0.8f, "image/png", "PNG image"};

// Images wider or taller than this are refused before anything is allocated for them.
constexpr png_uint_32 kMaxSide = 1 << 15;

void ReadFromStream(png_structp png, png_bytep data, png_size_t length)
{
	auto* source = static_cast<BPositionIO*>(png_get_io_ptr(png));
	if (source->Read(data, length) != ssize_t(length))
		png_error(png, "the stream ended early");
}

void WriteToStream(png_structp png, png_bytep data, png_size_t length)
{
	auto* destination = static_cast<BPositionIO*>(png_get_io_ptr(png));
	if (destination->Write(data, length) != ssize_t(length))
		png_error(png, "the stream took fewer bytes");
}

void FlushStream(png_structp) {}

// libpng's complaints go nowhere: the translator's status says what went wrong.
void IgnoreWarning(png_structp, png_const_charp) {}

void Fail(png_structp png, png_const_charp)
{
	png_longjmp(png, 1);
}

// What decoding and encoding allocate, kept by the caller: a failing libpng call jumps back over
// the frames that call it, so these hold no C++ objects of their own.
struct Buffers {
	std::vector<uint8> pixels;
	std::vector<uint8> rgba;
	std::vector<png_bytep> rows;
};

status_t DecodeRows(png_structp png, png_infop info, BPositionIO* source, BPositionIO* destination,
	Buffers* buffers)
{
	if (setjmp(png_jmpbuf(png)) != 0)
		return B_ILLEGAL_DATA;
	png_set_read_fn(png, source, ReadFromStream);
	png_set_user_limits(png, kMaxSide, kMaxSide);
	png_read_info(png, info);
	const png_uint_32 width = png_get_image_width(png, info);
	const png_uint_32 height = png_get_image_height(png, info);
	// Every kind becomes 8-bit blue, green, red, alpha: the bitmap's B_RGBA32.
	png_set_expand(png);
	png_set_strip_16(png);
	png_set_gray_to_rgb(png);
	png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
	png_set_bgr(png);
	png_set_interlace_handling(png);
	png_read_update_info(png, info);
	const size_t rowBytes = size_t(width) * 4;
	// Interlaced passes fill the whole image before any row is final; otherwise a row at a
	// time, so that a file that claims a large image and ends early costs little.
	const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
	buffers->pixels.resize(rowBytes * (interlaced ? height : 1));
	const status_t header =
		WriteBitsHeader(destination, int32(width), int32(height), uint32(rowBytes), B_RGBA32);
	if (header != B_OK)
		return header;
	if (interlaced) {
		buffers->rows.resize(height);
		for (png_uint_32 y = 0; y < height; y++)
			buffers->rows[y] = buffers->pixels.data() + y * rowBytes;
		png_read_image(png, buffers->rows.data());
	}
	for (png_uint_32 y = 0; y < height; y++) {
		uint8* row = buffers->pixels.data() + (interlaced ? y * rowBytes : 0);
		if (!interlaced)
			png_read_row(png, row, nullptr);
		if (destination->Write(row, rowBytes) != ssize_t(rowBytes))
			return B_IO_ERROR;
	}
	return B_OK;
}

status_t EncodeRows(png_structp png, png_infop info, const TranslatorBitmap& header,
	BPositionIO* source, BPositionIO* destination, Buffers* buffers)
{
	if (setjmp(png_jmpbuf(png)) != 0)
		return B_IO_ERROR;
	const int32 width = header.bounds.IntegerWidth() + 1;
	const int32 height = header.bounds.IntegerHeight() + 1;
	png_set_write_fn(png, destination, WriteToStream, FlushStream);
	png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
		PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_write_info(png, info);
	for (int32 y = 0; y < height; y++) {
		const ssize_t read = source->Read(buffers->pixels.data(), buffers->pixels.size());
		if (read != ssize_t(buffers->pixels.size()))
			return B_ILLEGAL_DATA;
		BitsRowToRgba(buffers->pixels.data(), header.colors, width, buffers->rgba.data());
		png_write_row(png, buffers->rgba.data());
	}
	png_write_end(png, nullptr);
	return B_OK;
}

} // namespace

PngTranslator::PngTranslator() :
	ImageTranslator(kPngFormat)
{
}

const char* PngTranslator::TranslatorName() const
{
	return "PNG images";
}

const char* PngTranslator::TranslatorInfo() const
{
	return "Reads PNG images of every kind and writes bitmaps as PNG with alpha.";
}

int32 PngTranslator::TranslatorVersion() const
{
	return B_TRANSLATION_MAKE_VERSION(1, 0, 0);
}

bool PngTranslator::_Recognizes(const uint8* head, size_t length) const
{
	return length >= 8 && png_sig_cmp(head, 0, 8) == 0;
}

status_t PngTranslator::_Decode(BPositionIO* source, BPositionIO* destination)
{
	png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
	png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
	Buffers buffers;
	const status_t status = info == nullptr ? B_NO_MEMORY : UnlessOutOfMemory(B_NO_MEMORY, [&] {
		return DecodeRows(png, info, source, destination, &buffers);
	});
	png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
	return status;
}

status_t PngTranslator::_Encode(
	const TranslatorBitmap& header, BPositionIO* source, BPositionIO* destination)
{
	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
	png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
	Buffers buffers;
	const status_t status = info == nullptr ? B_NO_MEMORY : UnlessOutOfMemory(B_NO_MEMORY, [&] {
		buffers.pixels.resize(header.rowBytes);
		buffers.rgba.resize(size_t(header.bounds.IntegerWidth() + 1) * 4);
		return EncodeRows(png, info, header, source, destination, &buffers);
	});
	png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
	return status;
}

} // namespace saffron

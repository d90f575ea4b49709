// The built-in translators' shared part: the bitmap format's header and rows, identifying a
// stream and choosing between decoding, encoding and copying.
#include "TranslatorsPrivate.h"

#include <cstring>

#include <ByteOrder.h>
#include <GraphicsDefs.h>

namespace saffron {

namespace {

// The side limit is 32768 pixels and the data limit is 1 GiB; ReadBitsHeader applies both.
constexpr uint32 kMaxSide = 1 << 15;
constexpr uint64 kMaxDataSize = uint64(1) << 30;

const translation_format kBitsFormat = {B_TRANSLATOR_BITMAP, B_TRANSLATOR_BITMAP, 0.4f, 0.6f,
	"image/x-translator-bitmap", "Bitmap image"};

} // namespace

// The least a row can take, without padding. The 0 for other colour spaces would let any row
// length pass as long enough, so ReadBitsHeader checks the space first.
uint32 BitsRowBytes(color_space space, int32 width)
{
	switch (space) {
	case B_RGB32:
	case B_RGBA32:
		return uint32(width) * 4;
	case B_CMAP8:
	case B_GRAY8:
		return uint32(width);
	default:
		return 0;
	}
}

// B_NO_TRANSLATOR means the stream is not a bitmap, B_ILLEGAL_DATA that it is one with fields that
// can't be used. On success the stream stands at the first row; the output is filled in only then.
status_t ReadBitsHeader(BPositionIO* source, TranslatorBitmap* _header)
{
	uint8 bytes[sizeof(TranslatorBitmap)];
	if (source->Read(bytes, sizeof(bytes)) != ssize_t(sizeof(bytes)))
		return B_NO_TRANSLATOR;
	uint32 magic;
	memcpy(&magic, bytes, sizeof(magic));
	if (B_BENDIAN_TO_HOST_INT32(magic) != B_TRANSLATOR_BITMAP)
		return B_NO_TRANSLATOR;
	// The stream is big-endian: the bounds take bytes 4 to 19, followed by three 32-bit fields at
	// 20, 24 and 28, which one call swaps together.
	swap_data(B_RECT_TYPE, bytes + 4, sizeof(BRect), B_SWAP_BENDIAN_TO_HOST);
	swap_data(B_UINT32_TYPE, bytes + 20, 12, B_SWAP_BENDIAN_TO_HOST);
	BRect bounds;
	uint32 rowBytes, colors, dataSize;
	memcpy(&bounds, bytes + 4, sizeof(bounds));
	memcpy(&rowBytes, bytes + 20, 4);
	memcpy(&colors, bytes + 24, 4);
	memcpy(&dataSize, bytes + 28, 4);
	// The colour space is a number from outside until it is known to name one.
	const bool knownSpace =
		colors == B_RGB32 || colors == B_RGBA32 || colors == B_CMAP8 || colors == B_GRAY8;
	// Bounds include both edges, so a Width() of 32767 is 32768 pixels and just passes.
	if (!knownSpace || !bounds.IsValid() || bounds.Width() >= kMaxSide ||
		bounds.Height() >= kMaxSide)
		return B_ILLEGAL_DATA;
	const int32 width = bounds.IntegerWidth() + 1;
	const uint64 height = uint64(bounds.IntegerHeight()) + 1;
	// The product needs 64 bits: 131072 bytes a row times 32768 rows is 2^32, which would wrap to
	// 0 in 32 bits and match a data size of 0. Rows longer than needed are accepted as padded.
	if (rowBytes < BitsRowBytes(color_space(colors), width) ||
		uint64(dataSize) != uint64(rowBytes) * height || dataSize > kMaxDataSize)
		return B_ILLEGAL_DATA;
	_header->magic = B_TRANSLATOR_BITMAP;
	_header->bounds = bounds;
	_header->rowBytes = rowBytes;
	_header->colors = color_space(colors);
	_header->dataSize = dataSize;
	return B_OK;
}

status_t WriteBitsHeader(
	BPositionIO* destination, int32 width, int32 height, uint32 rowBytes, color_space space)
{
	TranslatorBitmap header;
	header.magic = B_HOST_TO_BENDIAN_INT32(uint32(B_TRANSLATOR_BITMAP));
	// The right and bottom edges are inclusive, so a width of 100 is written as 0 to 99.
	header.bounds = BRect(0, 0, float(width - 1), float(height - 1));
	swap_data(B_RECT_TYPE, &header.bounds, sizeof(header.bounds), B_SWAP_HOST_TO_BENDIAN);
	header.rowBytes = B_HOST_TO_BENDIAN_INT32(rowBytes);
	// The swapped number names no colour space, so it is copied in as bytes instead of being
	// assigned to the enum field.
	const uint32 colors = B_HOST_TO_BENDIAN_INT32(uint32(space));
	memcpy(&header.colors, &colors, sizeof(colors));
	header.dataSize = B_HOST_TO_BENDIAN_INT32(rowBytes * uint32(height));
	return destination->Write(&header, sizeof(header)) == ssize_t(sizeof(header)) ? B_OK
																				  : B_IO_ERROR;
}

// The output needs room for 4 bytes per pixel, whatever the source space. Any space not handled by
// its own case is looked up in the palette, and the map is set only for B_CMAP8, so callers must
// pass one of the four known spaces.
void BitsRowToRgba(const uint8* row, color_space space, int32 width, uint8* rgba)
{
	const color_map* map = space == B_CMAP8 ? system_colors() : nullptr;
	for (int32 x = 0; x < width; x++, rgba += 4) {
		switch (space) {
		case B_RGB32:
		case B_RGBA32: // blue, green, red, alpha in memory
			rgba[0] = row[4 * x + 2];
			rgba[1] = row[4 * x + 1];
			rgba[2] = row[4 * x];
			// The fourth byte of B_RGB32 is not used as alpha; such pixels come out opaque.
			rgba[3] = space == B_RGBA32 ? row[4 * x + 3] : 255;
			break;
		case B_GRAY8:
			rgba[0] = rgba[1] = rgba[2] = row[x];
			rgba[3] = 255;
			break;
		default: {
			const rgb_color color = map->color_list[row[x]];
			rgba[0] = color.red;
			rgba[1] = color.green;
			rgba[2] = color.blue;
			rgba[3] = row[x] == B_TRANSPARENT_MAGIC_CMAP8 ? 0 : 255;
		}
		}
	}
}

// Copies from the present position to the end of the stream. A read error is returned as it is,
// and a short write counts as B_IO_ERROR.
status_t CopyRest(BPositionIO* source, BPositionIO* destination)
{
	uint8 buffer[16384];
	for (;;) {
		const ssize_t read = source->Read(buffer, sizeof(buffer));
		if (read < 0)
			return status_t(read);
		if (read == 0)
			return B_OK;
		if (destination->Write(buffer, size_t(read)) != read)
			return B_IO_ERROR;
	}
}

// The order matters: the other methods take entry 0 as the translator's own format and entry 1 as
// the bitmap format.
ImageTranslator::ImageTranslator(const translation_format& format) :
	fFormats{format, kBitsFormat}
{
}

const translation_format* ImageTranslator::InputFormats(int32* _count) const
{
	if (_count != nullptr)
		*_count = 2;
	return fFormats;
}

const translation_format* ImageTranslator::OutputFormats(int32* _count) const
{
	return InputFormats(_count);
}

// Tries the translator's own format first, then the bitmap header, and gives 0 for neither. It
// seeks back after each look, so the caller can go on to read the data from its first byte.
uint32 ImageTranslator::_TypeOf(BPositionIO* source)
{
	const off_t start = source->Position();
	uint8 head[16];
	const ssize_t length = source->Read(head, sizeof(head));
	source->Seek(start, SEEK_SET);
	if (length <= 0)
		return 0;
	if (_Recognizes(head, size_t(length)))
		return fFormats[0].type;
	TranslatorBitmap header;
	const bool bits = ReadBitsHeader(source, &header) == B_OK;
	source->Seek(start, SEEK_SET);
	return bits ? uint32(B_TRANSLATOR_BITMAP) : 0;
}

status_t ImageTranslator::Identify(BPositionIO* source, const translation_format* format,
	BMessage* extension, translator_info* info, uint32 outType)
{
	if (source == nullptr || info == nullptr)
		return B_BAD_VALUE;
	// An outType of 0 accepts any output; otherwise it must be one of the two formats handled
	// here.
	if (outType != 0 && outType != fFormats[0].type && outType != B_TRANSLATOR_BITMAP)
		return B_NO_TRANSLATOR;
	const uint32 type = _TypeOf(source);
	if (type == 0)
		return B_NO_TRANSLATOR;
	const translation_format& found = type == fFormats[0].type ? fFormats[0] : fFormats[1];
	info->type = found.type;
	info->translator = 0;
	info->group = found.group;
	info->quality = found.quality;
	info->capability = found.capability;
	strcpy(info->name, found.name);
	strcpy(info->MIME, found.MIME);
	return B_OK;
}

// The type is found from the stream again and not taken from info. With outType 0, a stream in the
// translator's own format is decoded to a bitmap, while a bitmap is copied as it is.
status_t ImageTranslator::Translate(BPositionIO* source, const translator_info* info,
	BMessage* extension, uint32 outType, BPositionIO* destination)
{
	if (source == nullptr || destination == nullptr)
		return B_BAD_VALUE;
	const uint32 type = _TypeOf(source);
	if (type == 0)
		return B_NO_TRANSLATOR;
	if (outType == 0)
		outType = B_TRANSLATOR_BITMAP;
	if (outType == type)
		return CopyRest(source, destination);
	if (type == fFormats[0].type && outType == B_TRANSLATOR_BITMAP)
		return _Decode(source, destination);
	if (type == B_TRANSLATOR_BITMAP && outType == fFormats[0].type) {
		TranslatorBitmap header;
		// Reading the header also moves the stream to the first row, where _Encode starts reading.
		const status_t read = ReadBitsHeader(source, &header);
		return read == B_OK ? _Encode(header, source, destination) : read;
	}
	return B_NO_TRANSLATOR;
}

} // namespace saffron

// The JPEG translator: baseline and progressive JPEG (grey, colour, CMYK) to 32-bit bitmaps, and
// bitmaps to colour JPEG.
#include "TranslatorsPrivate.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "AllocationPrivate.h"

namespace saffron {

namespace {

const translation_format kJpegFormat = {
	B_JPEG_FORMAT, B_TRANSLATOR_BITMAP, 0.8f, 0.8f, "image/jpeg", "JPEG image"};

constexpr JDIMENSION kMaxSide = 1 << 15;
constexpr int kQuality = 90;
constexpr size_t kBufferSize = 16384;
// What libjpeg may hold at once (a progressive image keeps all its coefficients).
constexpr long kMaxMemory = 256L << 20;

// A failing libjpeg call jumps back to the frame that set `jump`.
struct ErrorManager {
	// This must stay the first member: libjpeg keeps a pointer to it, which Fail casts back to the
	// whole struct.
	jpeg_error_mgr manager;
	jmp_buf jump;
};

// Takes the place of libjpeg's own handler, which would end the process. It must not return, and
// the function that called setjmp must still be running.
void Fail(j_common_ptr codec)
{
	longjmp(reinterpret_cast<ErrorManager*>(codec->err)->jump, 1);
}

// libjpeg's messages go nowhere: the translator's status says what went wrong.
void IgnoreMessage(j_common_ptr) {}

// Makes a codec fail through `errors`, and safe to destroy before it is created: destroying
// does nothing while its memory manager is null.
void Prepare(j_common_ptr codec, ErrorManager* errors)
{
	codec->mem = nullptr;
	// jpeg_std_error fills in all the handlers, so the two replacements have to come after it.
	codec->err = jpeg_std_error(&errors->manager);
	errors->manager.error_exit = Fail;
	errors->manager.output_message = IgnoreMessage;
}

// Reads the compressed data from a stream, a buffer at a time.
struct StreamSource {
	// The manager comes first so that codec->src can be cast back to the whole struct;
	// StreamDestination relies on the same layout.
	jpeg_source_mgr manager;
	BPositionIO* stream;
	JOCTET* buffer;
};

void InitSource(j_decompress_ptr) {}

// libjpeg calls this when the buffer is used up. The end of the stream fails like a read error, so
// an image cut short is refused once its missing data is needed.
boolean FillInput(j_decompress_ptr codec)
{
	auto* source = reinterpret_cast<StreamSource*>(codec->src);
	const ssize_t read = source->stream->Read(source->buffer, kBufferSize);
	if (read <= 0)
		Fail(reinterpret_cast<j_common_ptr>(codec));
	source->manager.next_input_byte = source->buffer;
	source->manager.bytes_in_buffer = size_t(read);
	return TRUE;
}

// With 5000 bytes buffered, skipping 20000 uses those up and refills; if that brings 16384 bytes,
// the pointer moves on 15000 and 1384 remain. A count of zero or less changes nothing.
void SkipInput(j_decompress_ptr codec, long count)
{
	auto* source = reinterpret_cast<StreamSource*>(codec->src);
	while (count > long(source->manager.bytes_in_buffer)) {
		count -= long(source->manager.bytes_in_buffer);
		FillInput(codec);
	}
	if (count > 0) {
		source->manager.next_input_byte += count;
		source->manager.bytes_in_buffer -= size_t(count);
	}
}

// Bytes buffered beyond the image are not given back, so the stream may end up past the image's
// end.
void TermSource(j_decompress_ptr) {}

// Writes the compressed data to a stream, a buffer at a time.
struct StreamDestination {
	jpeg_destination_mgr manager;
	BPositionIO* stream;
	JOCTET* buffer;
};

void InitDestination(j_compress_ptr codec)
{
	auto* destination = reinterpret_cast<StreamDestination*>(codec->dest);
	destination->manager.next_output_byte = destination->buffer;
	destination->manager.free_in_buffer = kBufferSize;
}

boolean EmptyOutput(j_compress_ptr codec)
{
	auto* destination = reinterpret_cast<StreamDestination*>(codec->dest);
	// libjpeg calls this with the buffer full, so all of it is written without looking at
	// free_in_buffer. InitDestination then makes it empty again.
	if (destination->stream->Write(destination->buffer, kBufferSize) != ssize_t(kBufferSize))
		Fail(reinterpret_cast<j_common_ptr>(codec));
	InitDestination(codec);
	return TRUE;
}

void TermDestination(j_compress_ptr codec)
{
	auto* destination = reinterpret_cast<StreamDestination*>(codec->dest);
	// Only the used part is left to write: with 16000 of 16384 bytes free, that is 384.
	const size_t left = kBufferSize - destination->manager.free_in_buffer;
	if (destination->stream->Write(destination->buffer, left) != ssize_t(left))
		Fail(reinterpret_cast<j_common_ptr>(codec));
}

// What decoding and encoding allocate, kept by the caller: a failing libjpeg call jumps back
// over the frames that call it, so these hold no C++ objects of their own.
struct Buffers {
	std::vector<JOCTET> compressed;
	std::vector<uint8> samples;
	std::vector<uint8> pixels;
};

// One decoded row as blue, green, red, alpha.
void ToBitmapRow(const uint8* samples, J_COLOR_SPACE space, JDIMENSION width, uint8* pixels)
{
	for (JDIMENSION x = 0; x < width; x++, pixels += 4) {
		if (space == JCS_GRAYSCALE) {
			pixels[0] = pixels[1] = pixels[2] = samples[x];
		} else if (space == JCS_CMYK) {
			// Inverted CMYK, as JPEG files store it.
			const uint32 k = samples[4 * x + 3];
			// The values are inverted, so 255 means no ink and multiplying by k darkens. A sample
			// of 200 with k at 128 gives 25600 / 255, cut to 100.
			pixels[2] = uint8(samples[4 * x] * k / 255);
			pixels[1] = uint8(samples[4 * x + 1] * k / 255);
			pixels[0] = uint8(samples[4 * x + 2] * k / 255);
		} else {
			pixels[2] = samples[3 * x];
			pixels[1] = samples[3 * x + 1];
			pixels[0] = samples[3 * x + 2];
		}
		pixels[3] = 255;
	}
}

status_t DecodeRows(jpeg_decompress_struct* codec, ErrorManager* errors, BPositionIO* source,
	BPositionIO* destination, Buffers* buffers)
{
	// A failure in any libjpeg call below lands here, so this must come before the first of them.
	// The branch reads none of the locals set later, and the caller destroys the codec.
	if (setjmp(errors->jump) != 0)
		return B_ILLEGAL_DATA;
	jpeg_create_decompress(codec);
	// The memory manager exists only after the codec is created, so the limit can't be set
	// earlier.
	codec->mem->max_memory_to_use = kMaxMemory;
	StreamSource input;
	input.manager.init_source = InitSource;
	input.manager.fill_input_buffer = FillInput;
	input.manager.skip_input_data = SkipInput;
	input.manager.resync_to_restart = jpeg_resync_to_restart;
	input.manager.term_source = TermSource;
	// An empty buffer makes libjpeg call FillInput for its first byte.
	input.manager.bytes_in_buffer = 0;
	input.manager.next_input_byte = nullptr;
	input.stream = source;
	input.buffer = buffers->compressed.data();
	codec->src = &input.manager;
	jpeg_read_header(codec, TRUE);
	// The size is known once the header is read, and is checked before jpeg_start_decompress
	// allocates for it.
	if (codec->image_width > kMaxSide || codec->image_height > kMaxSide)
		return B_ILLEGAL_DATA;
	// libjpeg turns YCCK into CMYK but neither into RGB, so ToBitmapRow does the last step. Grey
	// keeps the grey output that reading the header chose.
	if (codec->jpeg_color_space == JCS_YCCK || codec->jpeg_color_space == JCS_CMYK)
		codec->out_color_space = JCS_CMYK;
	else if (codec->jpeg_color_space != JCS_GRAYSCALE)
		codec->out_color_space = JCS_RGB;
	jpeg_start_decompress(codec);
	const JDIMENSION width = codec->output_width;
	const uint32 rowBytes = uint32(width) * 4;
	// Both buffers hold a single row, reused for each line. The output width and component count
	// are final only after jpeg_start_decompress.
	buffers->samples.resize(size_t(width) * size_t(codec->output_components));
	buffers->pixels.resize(rowBytes);
	// The header goes out before any row is decoded, so a later failure leaves a partial bitmap in
	// the destination.
	const status_t header =
		WriteBitsHeader(destination, int32(width), int32(codec->output_height), rowBytes, B_RGB32);
	if (header != B_OK)
		return header;
	while (codec->output_scanline < codec->output_height) {
		JSAMPROW row = buffers->samples.data();
		jpeg_read_scanlines(codec, &row, 1);
		ToBitmapRow(buffers->samples.data(), codec->out_color_space, width, buffers->pixels.data());
		if (destination->Write(buffers->pixels.data(), rowBytes) != ssize_t(rowBytes))
			return B_IO_ERROR;
	}
	jpeg_finish_decompress(codec);
	return B_OK;
}

status_t EncodeRows(jpeg_compress_struct* codec, ErrorManager* errors,
	const TranslatorBitmap& header, BPositionIO* source, BPositionIO* destination, Buffers* buffers)
{
	if (setjmp(errors->jump) != 0)
		return B_IO_ERROR;
	jpeg_create_compress(codec);
	codec->mem->max_memory_to_use = kMaxMemory;
	StreamDestination output;
	output.manager.init_destination = InitDestination;
	output.manager.empty_output_buffer = EmptyOutput;
	output.manager.term_destination = TermDestination;
	output.stream = destination;
	output.buffer = buffers->compressed.data();
	codec->dest = &output.manager;
	const int32 width = header.bounds.IntegerWidth() + 1;
	codec->image_width = JDIMENSION(width);
	codec->image_height = JDIMENSION(header.bounds.IntegerHeight() + 1);
	codec->input_components = 3;
	codec->in_color_space = JCS_RGB;
	// The defaults depend on the input colour space, so that is set first; the quality follows
	// because the defaults would overwrite it.
	jpeg_set_defaults(codec);
	jpeg_set_quality(codec, kQuality, TRUE);
	jpeg_start_compress(codec, TRUE);
	while (codec->next_scanline < codec->image_height) {
		// The pixel buffer is rowBytes long, so any padding is read along with the row and the
		// next read starts at the next row.
		const ssize_t read = source->Read(buffers->pixels.data(), buffers->pixels.size());
		if (read != ssize_t(buffers->pixels.size())) {
			// Aborting skips TermDestination, so what is still buffered is not written.
			jpeg_abort_compress(codec);
			return B_ILLEGAL_DATA;
		}
		// RGBA rows, then the alpha dropped: JPEG has none.
		uint8* rgb = buffers->samples.data();
		BitsRowToRgba(buffers->pixels.data(), header.colors, width, rgb);
		// Packing in place works from the front because writing never overtakes reading: pixel 1
		// moves from bytes 4 to 6 down to 3 to 5, and pixel 2 is still intact at 8.
		for (int32 x = 0; x < width; x++) {
			rgb[3 * x] = rgb[4 * x];
			rgb[3 * x + 1] = rgb[4 * x + 1];
			rgb[3 * x + 2] = rgb[4 * x + 2];
		}
		JSAMPROW row = rgb;
		jpeg_write_scanlines(codec, &row, 1);
	}
	// Writes out the remaining data through TermDestination, which can still fail and jump back.
	jpeg_finish_compress(codec);
	return B_OK;
}

} // namespace

JpegTranslator::JpegTranslator() :
	ImageTranslator(kJpegFormat)
{
}

const char* JpegTranslator::TranslatorName() const
{
	return "JPEG images";
}

const char* JpegTranslator::TranslatorInfo() const
{
	return "Reads JPEG images (grey, colour and CMYK) and writes bitmaps as colour JPEG.";
}

int32 JpegTranslator::TranslatorVersion() const
{
	return B_TRANSLATION_MAKE_VERSION(1, 0, 0);
}

bool JpegTranslator::_Recognizes(const uint8* head, size_t length) const
{
	// A JPEG stream begins with the start-of-image marker ff d8, and the third ff opens the next
	// marker. The length is tested first so that short streams are not read past their end.
	return length >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff;
}

// The codec, error manager and buffers live in this frame, which a jump does not leave, so they
// are released normally on success and failure alike.
status_t JpegTranslator::_Decode(BPositionIO* source, BPositionIO* destination)
{
	jpeg_decompress_struct codec;
	ErrorManager errors;
	Prepare(reinterpret_cast<j_common_ptr>(&codec), &errors);
	Buffers buffers;
	const status_t status = UnlessOutOfMemory(B_NO_MEMORY, [&] {
		buffers.compressed.resize(kBufferSize);
		return DecodeRows(&codec, &errors, source, destination, &buffers);
	});
	// Reached even if the buffer could not be allocated and the codec was never created, which
	// Prepare allows for.
	jpeg_destroy_decompress(&codec);
	return status;
}

status_t JpegTranslator::_Encode(
	const TranslatorBitmap& header, BPositionIO* source, BPositionIO* destination)
{
	jpeg_compress_struct codec;
	ErrorManager errors;
	Prepare(reinterpret_cast<j_common_ptr>(&codec), &errors);
	Buffers buffers;
	const status_t status = UnlessOutOfMemory(B_NO_MEMORY, [&] {
		buffers.compressed.resize(kBufferSize);
		buffers.pixels.resize(header.rowBytes);
		// Four bytes per pixel, though JPEG takes three, because BitsRowToRgba writes alpha before
		// EncodeRows packs the row.
		buffers.samples.resize(size_t(header.bounds.IntegerWidth() + 1) * 4);
		return EncodeRows(&codec, &errors, header, source, destination, &buffers);
	});
	jpeg_destroy_compress(&codec);
	return status;
}

} // namespace saffron

// The built-in translators (PNG, JPEG) and what they share: the bitmap format's header and rows.
#pragma once

#include <Translator.h>
#include <TranslatorFormats.h>

namespace saffron {

// Reads and checks the bitmap format's header at the stream's position: B_NO_TRANSLATOR when the
// stream does not start as one, B_ILLEGAL_DATA when its sizes or colour space do not hold.
status_t ReadBitsHeader(BPositionIO* source, TranslatorBitmap* _header);
// Writes the header of `width` × `height` pixels in `space`, `rowBytes` to a row.
status_t WriteBitsHeader(
	BPositionIO* destination, int32 width, int32 height, uint32 rowBytes, color_space space);
// The bytes of a row of `width` pixels in `space`; 0 for a space the translators do not read.
uint32 BitsRowBytes(color_space space, int32 width);
// A row in any of those spaces as `width` pixels of 8-bit red, green, blue and alpha.
void BitsRowToRgba(const uint8* row, color_space space, int32 width, uint8* rgba);
// Copies the rest of the stream.
status_t CopyRest(BPositionIO* source, BPositionIO* destination);

// An image format that translates to and from the bitmap format. Subclasses say what their
// format looks like and how to decode and encode it; this does the identifying and dispatching.
class ImageTranslator : public BTranslator {
public:
	const translation_format* InputFormats(int32* _count) const override;
	const translation_format* OutputFormats(int32* _count) const override;
	status_t Identify(BPositionIO* source, const translation_format* format, BMessage* extension,
		translator_info* info, uint32 outType) override;
	status_t Translate(BPositionIO* source, const translator_info* info, BMessage* extension,
		uint32 outType, BPositionIO* destination) override;

protected:
	// `format` is the image format's entry; the bitmap format's entry goes with it.
	explicit ImageTranslator(const translation_format& format);

	// Whether the first bytes of a stream (as many as it has, up to 16) are of the format.
	virtual bool _Recognizes(const uint8* head, size_t length) const = 0;
	// Decodes the stream at its position into the bitmap format.
	virtual status_t _Decode(BPositionIO* source, BPositionIO* destination) = 0;
	// Encodes the pixels that follow `header` in `source`.
	virtual status_t _Encode(
		const TranslatorBitmap& header, BPositionIO* source, BPositionIO* destination) = 0;

private:
	// The type of the stream at its position (the image format or B_TRANSLATOR_BITMAP), or 0.
	uint32 _TypeOf(BPositionIO* source);

	translation_format fFormats[2];
};

class PngTranslator : public ImageTranslator {
public:
	PngTranslator();
	const char* TranslatorName() const override;
	const char* TranslatorInfo() const override;
	int32 TranslatorVersion() const override;

protected:
	~PngTranslator() override = default;
	bool _Recognizes(const uint8* head, size_t length) const override;
	status_t _Decode(BPositionIO* source, BPositionIO* destination) override;
	status_t _Encode(
		const TranslatorBitmap& header, BPositionIO* source, BPositionIO* destination) override;
};

class JpegTranslator : public ImageTranslator {
public:
	JpegTranslator();
	const char* TranslatorName() const override;
	const char* TranslatorInfo() const override;
	int32 TranslatorVersion() const override;

protected:
	~JpegTranslator() override = default;
	bool _Recognizes(const uint8* head, size_t length) const override;
	status_t _Decode(BPositionIO* source, BPositionIO* destination) override;
	status_t _Encode(
		const TranslatorBitmap& header, BPositionIO* source, BPositionIO* destination) override;
};

} // namespace saffron

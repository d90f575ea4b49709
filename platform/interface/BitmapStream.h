// BBitmapStream: a bitmap as a stream in the B_TRANSLATOR_BITMAP format, read or written.
#pragma once

#include <ByteOrder.h>
#include <DataIO.h>
#include <TranslationDefs.h>
#include <TranslatorFormats.h>

class BBitmap;

// Over a bitmap, the stream is its header (a TranslatorBitmap, big-endian) followed by its
// pixels, row by row as the bitmap keeps them; reading gives them. Written from the start, the
// header's 32 bytes make a new bitmap of those bounds and colour space, and what follows fills
// its pixels. The stream owns its bitmap, given or made, until DetachBitmap hands it over.
// Writing a header the kit cannot make a bitmap from, or pixels before the header or past the
// data size, gives B_BAD_VALUE.
class _EXPORT BBitmapStream : public BPositionIO {
public:
	explicit BBitmapStream(BBitmap* bitmap = NULL);
	~BBitmapStream() override;

	BBitmapStream(const BBitmapStream&) = delete;
	BBitmapStream& operator=(const BBitmapStream&) = delete;

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* data, size_t size) override;
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;
	off_t Size() const;
	// Only the size the stream has: B_BAD_VALUE for another.
	status_t SetSize(off_t size) override;

	// Hands the bitmap over to the caller; B_ERROR when there is none (not yet written, or
	// already detached), B_BAD_VALUE for a null `_bitmap`.
	status_t DetachBitmap(BBitmap** _bitmap);

private:
	// Makes the bitmap the header written so far describes; B_BAD_VALUE when it cannot be.
	status_t _MakeBitmap();
	void _DescribeBitmap();
	// Where the pixels of the stream from `at` (within the data) lie in the bitmap, up to `end`
	// or the end of the stream's row: `length` bytes of the stream, the first `kept` of them
	// kept by the bitmap at `bits`.
	struct Piece {
		uint8* bits;
		size_t length;
		size_t kept;
	};
	Piece _PieceAt(off_t at, off_t end) const;

	BBitmap* fBitmap;
	TranslatorBitmap fHeader; // in host order
	uint8 fHeaderBytes[sizeof(TranslatorBitmap)]; // as in the stream
	size_t fHeaderWritten;
	off_t fPosition;
	bool fDetached;
};

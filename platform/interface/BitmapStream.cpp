// BBitmapStream: the header and pixels of a bitmap as one stream, made into a bitmap as written.
#include "BitmapStream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <Bitmap.h>

namespace {

// Presents a bitmap as one run of bytes, a big-endian header and then the pixel rows, that can be
// read or written at any position the stream has. A given bitmap fills in the header at once;
// otherwise writes collect header bytes until they are complete and a bitmap can be made from
// them. The header is kept twice, as stream bytes for copying and in host order for working out
// sizes and rows. Pixel reads and writes share one mapping from stream rows to bitmap rows.
constexpr size_t kHeaderSize = sizeof(TranslatorBitmap);
// Bitmaps made from a written header stay within this many bytes of pixels.
constexpr uint64 kMaxDataSize = uint64(1) << 30;

// The header as the stream carries it: every field big-endian.
void SwapHeader(TranslatorBitmap* header, swap_action action)
{
	swap_data(B_UINT32_TYPE, &header->magic, sizeof(header->magic), action);
	swap_data(B_RECT_TYPE, &header->bounds, sizeof(header->bounds), action);
	swap_data(B_UINT32_TYPE, &header->rowBytes, sizeof(header->rowBytes), action);
	swap_data(B_UINT32_TYPE, &header->colors, sizeof(header->colors), action);
	swap_data(B_UINT32_TYPE, &header->dataSize, sizeof(header->dataSize), action);
}

// The colour spaces bitmaps are made in.
bool IsBitmapSpace(uint32 space)
{
	return space == B_RGB32 || space == B_RGBA32 || space == B_CMAP8 || space == B_GRAY8;
}

} // namespace

BBitmapStream::BBitmapStream(BBitmap* bitmap) :
	fBitmap(bitmap),
	fHeader(),
	fHeaderBytes(),
	fHeaderWritten(0),
	fPosition(0),
	fDetached(false)
{
	// Without a bitmap the stream starts empty and waits for a header to be written.
	if (fBitmap != nullptr)
		_DescribeBitmap();
}

BBitmapStream::~BBitmapStream()
{
	if (!fDetached)
		delete fBitmap;
}

void BBitmapStream::_DescribeBitmap()
{
	fHeader.magic = B_TRANSLATOR_BITMAP;
	fHeader.bounds = fBitmap->Bounds();
	fHeader.rowBytes = uint32(fBitmap->BytesPerRow());
	fHeader.colors = fBitmap->ColorSpace();
	fHeader.dataSize = uint32(fBitmap->BitsLength());
	TranslatorBitmap stream = fHeader;
	SwapHeader(&stream, B_SWAP_HOST_TO_BENDIAN);
	memcpy(fHeaderBytes, &stream, kHeaderSize);
	fHeaderWritten = kHeaderSize;
}

status_t BBitmapStream::_MakeBitmap()
{
	TranslatorBitmap header;
	memcpy(&header, fHeaderBytes, kHeaderSize);
	SwapHeader(&header, B_SWAP_BENDIAN_TO_HOST);
	// The colour space is a number from outside until it is known to name one.
	uint32 colors;
	memcpy(&colors, &header.colors, sizeof(colors));
	const BRect bounds = header.bounds;
	if (header.magic != B_TRANSLATOR_BITMAP || !IsBitmapSpace(colors) || !bounds.IsValid() ||
		bounds.Width() >= 65536 || bounds.Height() >= 65536)
		return B_BAD_VALUE;
	// Bounds include their last pixel: a height of 49 means 50 rows, so with 400 bytes per row
	// dataSize must be 20000. The product is taken in 64 bits so that it cannot wrap.
	const uint64 rows = uint64(bounds.IntegerHeight()) + 1;
	if (uint64(header.dataSize) != uint64(header.rowBytes) * rows || header.dataSize > kMaxDataSize)
		return B_BAD_VALUE;
	BBitmap* bitmap = new (std::nothrow) BBitmap(bounds, color_space(colors));
	// Stream rows may be longer than the bitmap's but not shorter. This also keeps rowBytes above
	// zero, which _PieceAt divides by.
	if (bitmap == nullptr || bitmap->InitCheck() != B_OK ||
		int64(header.rowBytes) < int64(bitmap->BytesPerRow())) {
		delete bitmap;
		return B_BAD_VALUE;
	}
	// The old bitmap goes only once the new one has passed every check, and a detached one belongs
	// to the caller.
	if (!fDetached)
		delete fBitmap;
	fBitmap = bitmap;
	fDetached = false;
	fHeader = header;
	return B_OK;
}

ssize_t BBitmapStream::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	if (fBitmap == nullptr || fDetached)
		return B_ERROR;
	// Reads are cut at the end of the stream; one that starts there or beyond returns 0.
	const off_t end = std::min<off_t>(Size(), position + off_t(size));
	uint8* out = static_cast<uint8*>(buffer);
	for (off_t at = position; at < end;) {
		// A read may run from the header into the pixels: 100 bytes from position 20 take 12
		// header bytes here, then 88 from the rows.
		if (at < off_t(kHeaderSize)) {
			const size_t count = size_t(std::min<off_t>(end, kHeaderSize) - at);
			memcpy(out, fHeaderBytes + at, count);
			out += count;
			at += off_t(count);
			continue;
		}
		const Piece piece = _PieceAt(at, end);
		memcpy(out, piece.bits, piece.kept);
		memset(out + piece.kept, 0, piece.length - piece.kept);
		out += piece.length;
		at += off_t(piece.length);
	}
	return ssize_t(out - static_cast<uint8*>(buffer));
}

ssize_t BBitmapStream::WriteAt(off_t position, const void* data, size_t size)
{
	if (data == nullptr || position < 0)
		return B_BAD_VALUE;
	const uint8* in = static_cast<const uint8*>(data);
	const off_t end = position + off_t(size);
	for (off_t at = position; at < end;) {
		if (at < off_t(kHeaderSize)) {
			// The header may arrive in several writes, but without a gap.
			if (size_t(at) > fHeaderWritten)
				return B_BAD_VALUE;
			const size_t count = size_t(std::min<off_t>(end, kHeaderSize) - at);
			memcpy(fHeaderBytes + at, in, count);
			in += count;
			at += off_t(count);
			fHeaderWritten = std::max(fHeaderWritten, size_t(at));
			// Writing into an already complete header also gets here, and replaces the bitmap and
			// its pixels with a new one.
			if (fHeaderWritten == kHeaderSize) {
				const status_t made = _MakeBitmap();
				if (made != B_OK)
					return made;
			}
			continue;
		}
		// Checked after the header is taken in, so a single write can carry the header and the
		// pixels whose size it gives.
		if (fBitmap == nullptr || fDetached || end > Size())
			return B_BAD_VALUE;
		const Piece piece = _PieceAt(at, end);
		memcpy(piece.bits, in, piece.kept);
		in += piece.length;
		at += off_t(piece.length);
	}
	return ssize_t(size);
}

BBitmapStream::Piece BBitmapStream::_PieceAt(off_t at, off_t end) const
{
	// The stream's rows are `rowBytes` long; the bitmap's as long as it keeps them, which may be
	// shorter: the rest of a stream row reads as zeros and is dropped when written.
	const off_t offset = at - off_t(kHeaderSize);
	const off_t row = offset / fHeader.rowBytes;
	const off_t column = offset % fHeader.rowBytes;
	Piece piece;
	piece.length = size_t(std::min<off_t>(end - at, fHeader.rowBytes - column));
	// With stream rows of 16 bytes and bitmap rows of 12, column 10 gives up to 6 bytes of which 2
	// are kept; from column 12 on, none are.
	piece.kept = size_t(std::clamp<off_t>(fBitmap->BytesPerRow() - column, 0, off_t(piece.length)));
	piece.bits = static_cast<uint8*>(fBitmap->Bits()) + row * fBitmap->BytesPerRow() + column;
	return piece;
}

off_t BBitmapStream::Seek(off_t position, uint32 seekMode)
{
	off_t base = 0;
	if (seekMode == SEEK_CUR)
		base = fPosition;
	else if (seekMode == SEEK_END)
		base = Size();
	else if (seekMode != SEEK_SET)
		return B_BAD_VALUE;
	// The end itself is a valid position. A refused seek leaves the old position in place.
	if (base + position < 0 || base + position > Size())
		return B_BAD_VALUE;
	fPosition = base + position;
	return fPosition;
}

off_t BBitmapStream::Position() const
{
	return fPosition;
}

off_t BBitmapStream::Size() const
{
	// Without a bitmap to show, a partial header counts its bytes, say 20, while a complete one
	// counts as 0.
	if (fBitmap == nullptr || fDetached)
		return off_t(fHeaderWritten == kHeaderSize ? 0 : fHeaderWritten);
	return off_t(kHeaderSize) + fHeader.dataSize;
}

status_t BBitmapStream::SetSize(off_t size)
{
	return size == Size() ? B_OK : B_BAD_VALUE;
}

status_t BBitmapStream::DetachBitmap(BBitmap** _bitmap)
{
	if (_bitmap == nullptr)
		return B_BAD_VALUE;
	if (fBitmap == nullptr || fDetached)
		return B_ERROR;
	*_bitmap = fBitmap;
	// The pointer stays set but is no longer used or deleted here; writing a valid header makes a
	// new bitmap and clears the flag.
	fDetached = true;
	return B_OK;
}

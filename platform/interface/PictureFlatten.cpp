// BPicture: the flattened form, written whole and read back with every length checked, and
// archives that hold it.
#include "Picture.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include <Bitmap.h>
#include <DataIO.h>
#include <Message.h>

#include "PicturePrivate.h"
#include "render/Surface.h"

using saffron::PictureAccess;
using saffron::PictureData;

namespace {

// Each picture carries this number, nested ones too, and ReadPicture refuses any other. It has to
// change whenever the layout FlattenInto writes does.
constexpr int32 kVersion = 2;
// Pictures drawn inside pictures inside pictures ... no deeper than this.
constexpr int32 kMaxDepth = 64;
// The largest side of a bitmap a picture may hold.
constexpr int32 kMaxBitmapSide = 1 << 15;
// Lengths read from a stream are read this much at a time, so that a length the stream does
// not hold allocates no more than the stream gave.
constexpr size_t kReadChunk = 64 * 1024;

void Append(std::vector<uint8>& out, const void* bytes, size_t length)
{
	const uint8* start = static_cast<const uint8*>(bytes);
	out.insert(out.end(), start, start + length);
}

void AppendInt32(std::vector<uint8>& out, int32 value)
{
	Append(out, &value, sizeof(value));
}

// The order is version, a zero word, inner pictures, bitmaps, then the recorded calls, and
// ReadPicture follows it step by step. An inner picture is written in this same layout, so the
// function calls itself. An empty picture takes 20 bytes: five int32 values and nothing else.
void FlattenInto(const PictureData& picture, std::vector<uint8>& out)
{
	AppendInt32(out, kVersion);
	AppendInt32(out, 0);
	AppendInt32(out, int32(picture.pictures.size()));
	// The recorded calls name pictures and bitmaps by index, so both lists must be written in
	// their own order.
	for (const auto& inner : picture.pictures)
		FlattenInto(PictureAccess::Data(*inner), out);
	AppendInt32(out, int32(picture.bitmaps.size()));
	for (const auto& bitmap : picture.bitmaps) {
		const BRect bounds = bitmap->Bounds();
		const float edges[4] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
		Append(out, edges, sizeof(edges));
		AppendInt32(out, int32(bitmap->ColorSpace()));
		AppendInt32(out, bitmap->BytesPerRow());
		// The length of the pixels is not written: the reader works it out as bytes per row times
		// rows.
		Append(out, bitmap->Bits(), size_t(bitmap->BitsLength()));
	}
	AppendInt32(out, int32(picture.ops.size()));
	Append(out, picture.ops.data(), picture.ops.size());
}

// Reads from a stream, turning its end into B_BAD_DATA.
class StreamReader {
public:
	explicit StreamReader(BDataIO* stream) :
		fStream(stream)
	{
	}

	status_t Read(void* buffer, size_t length)
	{
		const status_t status = fStream->ReadExactly(buffer, length);
		return status == B_IO_ERROR ? B_BAD_DATA : status;
	}

	status_t ReadInt32(int32& value) { return Read(&value, sizeof(value)); }

	// A length of 150000 is read as 65536, 65536 and 18928 bytes. A length of 0 reads nothing and
	// succeeds. After an error the vector holds the chunks so far, the last one perhaps
	// incomplete.
	status_t ReadBytes(std::vector<uint8>& bytes, size_t length)
	{
		bytes.clear();
		while (bytes.size() < length) {
			const size_t done = bytes.size();
			const size_t step = std::min(kReadChunk, length - done);
			bytes.resize(done + step);
			if (const status_t status = Read(bytes.data() + done, step); status != B_OK)
				return status;
		}
		return B_OK;
	}

private:
	BDataIO* fStream;
};

// The result is set only on success.
status_t ReadBitmap(StreamReader& in, std::shared_ptr<const BBitmap>& _bitmap)
{
	float edges[4];
	int32 space = 0;
	int32 bytesPerRow = 0;
	if (const status_t status = in.Read(edges, sizeof(edges)); status != B_OK)
		return status;
	if (const status_t status = in.ReadInt32(space); status != B_OK)
		return status;
	if (const status_t status = in.ReadInt32(bytesPerRow); status != B_OK)
		return status;
	const BRect bounds(edges[0], edges[1], edges[2], edges[3]);
	// Checked before anything is allocated: whole sides of a sane size, a space the kit draws
	// and rows long enough.
	const double width = double(bounds.right) - bounds.left + 1;
	// Both edges belong to the bitmap, so 0 to 31 is 32 rows. The sum is made in double, because a
	// float drops the added 1 from 16777216 on.
	const double height = double(bounds.bottom) - bounds.top + 1;
	// Written as a negated test so that NaN edges are refused as well: every comparison with NaN
	// is false. The bound also keeps the casts to int32 further down in range.
	if (!(width >= 1 && width <= kMaxBitmapSide && height >= 1 && height <= kMaxBitmapSide))
		return B_BAD_DATA;
	// Matched as a number first: a value that no color_space names may not be cast to one.
	constexpr color_space kSpaces[] = {B_RGB32, B_RGBA32, B_CMAP8, B_GRAY8};
	const color_space* known = std::find_if(std::begin(kSpaces), std::end(kSpaces),
		[&](color_space candidate) { return int32(candidate) == space; });
	if (known == std::end(kSpaces) || !saffron::render::Surface::IsSupported(*known))
		return B_BAD_DATA;
	const color_space colorSpace = *known;
	const int32 columns = int32(width);
	const int32 rows = int32(height);
	// A width of 10.5 becomes 10 columns, differs from it and is refused. Rows must also be a
	// multiple of four bytes long and hold all their columns.
	if (columns != width || rows != height || bytesPerRow % 4 != 0 ||
		bytesPerRow < saffron::render::Surface::BytesPerRowFor(colorSpace, columns))
		return B_BAD_DATA;
	std::vector<uint8> bits;
	// The pixels are read before the bitmap is made, so a stream that ends early costs no bitmap.
	// The product is taken as size_t: 32768 rows of 131072 bytes make 4294967296, more than an
	// int32 holds.
	if (const status_t status = in.ReadBytes(bits, size_t(bytesPerRow) * size_t(rows));
		status != B_OK)
		return status;
	auto bitmap = std::make_shared<BBitmap>(bounds, 0, colorSpace, bytesPerRow);
	// The copy below trusts the two lengths to be equal, so a bitmap that came out with another
	// size is refused.
	if (!bitmap->IsValid() || size_t(bitmap->BitsLength()) != bits.size())
		return B_NO_MEMORY;
	std::memcpy(bitmap->Bits(), bits.data(), bits.size());
	_bitmap = std::move(bitmap);
	return B_OK;
}

// Everything is read into a local picture and moved out at the end, so a failure at any step
// leaves `_picture` untouched. The outermost picture has depth 0; one at depth 65 is refused,
// which bounds the recursion.
status_t ReadPicture(StreamReader& in, PictureData& _picture, int32 depth)
{
	if (depth > kMaxDepth)
		return B_BAD_DATA;
	int32 version = 0;
	int32 reserved = 0;
	int32 count = 0;
	if (const status_t status = in.ReadInt32(version); status != B_OK)
		return status;
	if (const status_t status = in.ReadInt32(reserved); status != B_OK)
		return status;
	if (version != kVersion)
		return B_BAD_DATA;
	PictureData picture;
	if (const status_t status = in.ReadInt32(count); status != B_OK)
		return status;
	if (count < 0)
		return B_BAD_DATA;
	// The lists grow with what is read, never to a count that was only declared.
	for (int32 i = 0; i < count; i++) {
		auto inner = std::make_shared<BPicture>();
		// The inner picture is read and checked completely by this call, its own calls included.
		if (const status_t status = ReadPicture(in, PictureAccess::Data(*inner), depth + 1);
			status != B_OK)
			return status;
		picture.pictures.push_back(std::move(inner));
	}
	if (const status_t status = in.ReadInt32(count); status != B_OK)
		return status;
	if (count < 0)
		return B_BAD_DATA;
	for (int32 i = 0; i < count; i++) {
		std::shared_ptr<const BBitmap> bitmap;
		if (const status_t status = ReadBitmap(in, bitmap); status != B_OK)
			return status;
		picture.bitmaps.push_back(std::move(bitmap));
	}
	int32 length = 0;
	if (const status_t status = in.ReadInt32(length); status != B_OK)
		return status;
	if (length < 0)
		return B_BAD_DATA;
	if (const status_t status = in.ReadBytes(picture.ops, size_t(length)); status != B_OK)
		return status;
	// Playing without a view draws nothing and checks each call. It has to come after both lists
	// are filled, since the indices in the calls are compared with their sizes.
	if (const status_t status = saffron::PlayPicture(picture, nullptr, B_ORIGIN); status != B_OK)
		return status;
	_picture = std::move(picture);
	return B_OK;
}

} // namespace

BPicture::BPicture(BMessage* archive) :
	BPicture()
{
	const void* data = nullptr;
	ssize_t size = 0;
	// Without usable data the picture stays as BPicture() made it, and the same holds when
	// Unflatten fails, because that changes nothing until it has succeeded.
	if (archive == nullptr || archive->FindData("_data", B_RAW_TYPE, &data, &size) != B_OK)
		return;
	BMemoryIO stream(data, size_t(size));
	Unflatten(&stream);
}

BArchivable* BPicture::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BPicture"))
		return nullptr;
	// The caller owns the new picture.
	return new BPicture(archive);
}

status_t BPicture::Archive(BMessage* archive, bool deep) const
{
	if (archive == nullptr)
		return B_BAD_VALUE;
	std::vector<uint8> flat;
	FlattenInto(*fData, flat);
	if (const status_t status = BArchivable::Archive(archive, deep); status != B_OK)
		return status;
	// The field name must match the one the archive constructor looks for.
	return archive->AddData("_data", B_RAW_TYPE, flat.data(), ssize_t(flat.size()));
}

status_t BPicture::Flatten(BDataIO* stream)
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	// Built whole in memory first, so the stream gets the picture in a single write.
	std::vector<uint8> flat;
	FlattenInto(*fData, flat);
	return stream->WriteExactly(flat.data(), flat.size());
}

status_t BPicture::Unflatten(BDataIO* stream)
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	// Only the picture's own bytes are taken from the stream, so data stored behind it can be read
	// next. On an error this picture keeps its content, though the stream has moved on.
	StreamReader in(stream);
	return ReadPicture(in, *fData, 0);
}

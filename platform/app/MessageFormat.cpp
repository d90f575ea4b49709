// The flattened layout: sizes, the writer, the checked reader and BMessage's entry points.
#include "MessageFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>

#include <DataIO.h>

#include "MessageField.h"

// Fixed-size items are kept in memory exactly as the layout stores them.
static_assert(std::endian::native == std::endian::little, "the layout is little-endian");

namespace saffron {

namespace {

// The format code 'FOB1' as it lies on disk.
constexpr char kFormatBytes[] = "1BOF";
constexpr size_t kHeaderSize = 17;
// Format code, checksum and flattened size: what tells a reader how much to take.
constexpr size_t kSizedPrefix = 12;
constexpr size_t kSizeOffset = 8;
constexpr size_t kChecksumOffset = 4;
constexpr size_t kSmallestMessage = kHeaderSize + 1;
// Messages larger than this are refused by the writer, so every size fits any 32-bit word.
constexpr size_t kLargestMessage = INT32_MAX;

constexpr uint8 kHeaderFlags = 0x01;
constexpr uint8 kEndByte = 0x00;

constexpr uint8 kFieldValid = 0x01;
constexpr uint8 kFieldMini = 0x02;
constexpr uint8 kFieldFixedSize = 0x04;
constexpr uint8 kFieldSingleItem = 0x08;
constexpr uint8 kFieldKnownFlags = kFieldValid | kFieldMini | kFieldFixedSize | kFieldSingleItem;

constexpr size_t kMiniLimit = 255;
constexpr size_t kItemSizeWord = 4;
constexpr size_t kItemAlignment = 8;

constexpr const char* kSizePastTheEnd = "flattened size runs past the end of the data";

// A stream is read in pieces of at most this many bytes, so memory follows what arrives.
constexpr size_t kStreamPiece = 64 * 1024;

// The checksum's tables for eight bytes at a time ("slicing by eight"): kCrcTables[0] is the
// classic byte table, kCrcTables[k] the effect of a byte followed by k zero bytes.
constexpr std::array<std::array<uint32, 256>, 8> kCrcTables = [] {
	std::array<std::array<uint32, 256>, 8> tables{};
	for (uint32 i = 0; i < 256; i++) {
		uint32 value = i;
		for (int bit = 0; bit < 8; bit++)
			value = (value & 1) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
		tables[0][i] = value;
	}
	for (size_t k = 1; k < 8; k++) {
		for (uint32 i = 0; i < 256; i++)
			tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xff];
	}
	return tables;
}();

// A variable-size item: its size word, its bytes and the zeros up to the next multiple of 8.
size_t PaddedItemSize(size_t size)
{
	return (kItemSizeWord + size + kItemAlignment - 1) & ~(kItemAlignment - 1);
}

uint32 ReadWord(const uint8* bytes)
{
	return static_cast<uint32>(bytes[0]) | static_cast<uint32>(bytes[1]) << 8 |
		static_cast<uint32>(bytes[2]) << 16 | static_cast<uint32>(bytes[3]) << 24;
}

void WriteWordAt(std::vector<uint8>& out, size_t offset, uint32 value)
{
	for (int i = 0; i < 4; i++)
		out[offset + static_cast<size_t>(i)] = static_cast<uint8>(value >> (8 * i));
}

// Sizes. A message nested deeper than kMaxNesting has no size: false.

bool MessageSize(const BMessage& message, int32 level, size_t& size);

bool FieldDataLength(const MessageField& field, int32 level, size_t& length)
{
	if (field.type == B_MESSAGE_TYPE) {
		length = 0;
		for (const BMessage& nested : field.messages) {
			size_t nestedSize;
			if (!MessageSize(nested, level + 1, nestedSize))
				return false;
			length += PaddedItemSize(nestedSize);
		}
		return true;
	}
	if (field.fixedSize) {
		length = field.fixedData.Size();
		return true;
	}
	length = 0;
	for (const std::string& item : field.variableItems)
		length += PaddedItemSize(item.size());
	return true;
}

bool IsMini(size_t count, size_t length)
{
	return count <= kMiniLimit && length <= kMiniLimit;
}

size_t FieldHeaderSize(const MessageField& field, size_t length)
{
	const size_t count = static_cast<size_t>(field.CountItems());
	const size_t width = IsMini(count, length) ? 1 : 4;
	// Flags, type code, the count unless single, the data length, the name length, the name.
	return 1 + 4 + (count == 1 ? 0 : width) + width + 1 + static_cast<size_t>(field.name.Length());
}

bool MessageSize(const BMessage& message, int32 level, size_t& size)
{
	if (level > MessageFormat::kMaxNesting)
		return false;
	size = kHeaderSize + 1;
	for (const MessageField& field : MessageFormat::FieldsOf(message)) {
		size_t length;
		if (!FieldDataLength(field, level, length))
			return false;
		size += FieldHeaderSize(field, length) + length;
	}
	return true;
}

void WriteWord(std::vector<uint8>& out, uint32 value)
{
	const size_t offset = out.size();
	out.resize(offset + 4);
	WriteWordAt(out, offset, value);
}

// A count or length: one byte in a mini field, else four.
void WriteCount(std::vector<uint8>& out, size_t value, bool mini)
{
	if (mini)
		out.push_back(static_cast<uint8>(value));
	else
		WriteWord(out, static_cast<uint32>(value));
}

void WriteBytes(std::vector<uint8>& out, const void* data, size_t size)
{
	const uint8* bytes = static_cast<const uint8*>(data);
	out.insert(out.end(), bytes, bytes + size);
}

void WriteMessage(std::vector<uint8>& out, const BMessage& message, int32 level);

// One variable-size item: the size word, the bytes written by `writeItem`, the padding.
template <typename WriteItem>
void WriteVariableItem(std::vector<uint8>& out, size_t size, WriteItem writeItem)
{
	const size_t start = out.size();
	WriteWord(out, static_cast<uint32>(size));
	writeItem();
	out.resize(start + PaddedItemSize(size), 0);
}

void WriteField(std::vector<uint8>& out, const MessageField& field, int32 level)
{
	size_t length;
	FieldDataLength(field, level, length);
	const size_t count = static_cast<size_t>(field.CountItems());
	const bool mini = IsMini(count, length);
	uint8 flags = kFieldValid;
	if (mini)
		flags |= kFieldMini;
	if (field.fixedSize)
		flags |= kFieldFixedSize;
	if (count == 1)
		flags |= kFieldSingleItem;
	out.push_back(flags);
	WriteWord(out, field.type);
	if (count != 1)
		WriteCount(out, count, mini);
	WriteCount(out, length, mini);
	out.push_back(static_cast<uint8>(field.name.Length()));
	WriteBytes(out, field.name.String(), static_cast<size_t>(field.name.Length()));

	if (field.type == B_MESSAGE_TYPE) {
		for (const BMessage& nested : field.messages) {
			size_t nestedSize = 0;
			MessageSize(nested, level + 1, nestedSize);
			WriteVariableItem(out, nestedSize, [&] { WriteMessage(out, nested, level + 1); });
		}
	} else if (field.fixedSize) {
		WriteBytes(out, field.fixedData.Data(), field.fixedData.Size());
	} else {
		for (const std::string& item : field.variableItems)
			WriteVariableItem(out, item.size(), [&] { WriteBytes(out, item.data(), item.size()); });
	}
}

// Appends the message, then fills in its size and checksum.
void WriteMessage(std::vector<uint8>& out, const BMessage& message, int32 level)
{
	const size_t start = out.size();
	out.resize(start + kHeaderSize);
	WriteWordAt(out, start, MessageFormat::kFormatCode);
	WriteWordAt(out, start + 12, message.what);
	out[start + 16] = kHeaderFlags;
	for (const MessageField& field : MessageFormat::FieldsOf(message))
		WriteField(out, field, level);
	out.push_back(kEndByte);
	const size_t size = out.size() - start;
	WriteWordAt(out, start + kSizeOffset, static_cast<uint32>(size));
	WriteWordAt(out, start + kChecksumOffset, MessageFormat::Checksum(out.data() + start, size));
}

// Parses one flattened message inside a bounded buffer. Every length is checked against the
// bytes that remain before it is used; a failure names its offset and its cause.
class Reader {
public:
	Reader(const uint8* data, size_t size, size_t base, UnflattenError* error) :
		fData(data),
		fSize(size),
		fBase(base),
		fError(error)
	{
	}

	// Builds into `message`, which must be empty; `_used` gets the message's length.
	status_t Message(BMessage& message, int32 level, size_t* _used)
	{
		if (level > MessageFormat::kMaxNesting) {
			static_assert(MessageFormat::kMaxNesting == 32, "the reason below names the limit");
			return _Fail(0, "messages nested more than 32 levels deep");
		}
		if (fSize == 0)
			return _Fail(0, "no data");
		if (memcmp(fData, kFormatBytes, fSize < 4 ? fSize : 4) != 0)
			return _Fail(0, "not a flattened message (no 'FOB1' format code)");
		if (fSize < kHeaderSize)
			return _Fail(fSize, "data ends inside the header");
		const size_t size = ReadWord(fData + kSizeOffset);
		if (size < kSmallestMessage)
			return _Fail(kSizeOffset, "flattened size too small for a message");
		if (size > fSize)
			return _Fail(kSizeOffset, kSizePastTheEnd);
		if (fData[16] != 0x00 && fData[16] != kHeaderFlags)
			return _Fail(16, "unknown header flags");

		message.what = ReadWord(fData + 12);
		// Fields end one byte before the message does: the last byte is the end byte.
		const size_t limit = size - 1;
		MessageFormat::FieldsOf(message).Reserve(_CountFields(limit));
		size_t position = kHeaderSize;
		while (position < limit && fData[position] != kEndByte) {
			status_t status = _Field(message, position, limit, level);
			if (status != B_OK)
				return status;
		}
		if (fData[position] != kEndByte)
			return _Fail(limit, "message does not end with its end byte");
		if (position != limit)
			return _Fail(position, "end byte before the end of the message");
		*_used = size;
		return B_OK;
	}

private:
	status_t _Fail(size_t offset, const char* reason)
	{
		if (fError != nullptr) {
			fError->offset = fBase + offset;
			fError->reason = reason;
		}
		return B_BAD_DATA;
	}

	// How many fields the message seems to hold, by their lengths alone, so that room for them
	// is made once; the parse checks them. Every field takes at least eight bytes, so the count
	// stays within the message's size.
	size_t _CountFields(size_t limit) const
	{
		size_t count = 0;
		size_t position = kHeaderSize;
		while (position < limit && fData[position] != kEndByte) {
			const uint8 flags = fData[position];
			const size_t width = (flags & kFieldMini) != 0 ? 1 : 4;
			position += 1 + 4 + ((flags & kFieldSingleItem) != 0 ? 0 : width);
			if (position >= limit || limit - position < width + 1)
				break;
			const size_t length = width == 1 ? fData[position] : ReadWord(fData + position);
			position += width;
			const size_t nameLength = fData[position];
			if (nameLength == 0 || limit - position - 1 < nameLength ||
				limit - position - 1 - nameLength < length)
				break;
			position += 1 + nameLength + length;
			count++;
		}
		return count;
	}

	// Reads a count or length of one or four bytes before `limit`.
	bool _ReadCount(size_t& position, size_t limit, bool mini, size_t& value)
	{
		const size_t width = mini ? 1 : 4;
		if (limit - position < width)
			return false;
		value = mini ? fData[position] : ReadWord(fData + position);
		position += width;
		return true;
	}

	status_t _Field(BMessage& message, size_t& position, size_t limit, int32 level)
	{
		const size_t start = position;
		const uint8 flags = fData[position++];
		if ((flags & kFieldValid) == 0)
			return _Fail(start, "field flags without the valid bit");
		if ((flags & ~kFieldKnownFlags) != 0)
			return _Fail(start, "unknown field flags");
		const bool mini = (flags & kFieldMini) != 0;

		const char* const kShortHeader = "field header runs past the end of the message";
		if (limit - position < 4)
			return _Fail(position, kShortHeader);
		const size_t typeOffset = position;
		const type_code type = ReadWord(fData + position);
		position += 4;
		if (type == B_ANY_TYPE)
			return _Fail(typeOffset, "'ANYT' is not a field type");

		size_t count = 1;
		const size_t countOffset = position;
		if ((flags & kFieldSingleItem) == 0 && !_ReadCount(position, limit, mini, count))
			return _Fail(position, kShortHeader);
		if (count == 0)
			return _Fail(countOffset, "item count 0");
		const size_t lengthOffset = position;
		size_t length;
		if (!_ReadCount(position, limit, mini, length) || limit - position < 1)
			return _Fail(position, kShortHeader);

		const size_t nameLength = fData[position];
		if (nameLength == 0)
			return _Fail(position, "name length 0");
		position++;
		if (limit - position < nameLength)
			return _Fail(position - 1, "name runs past the end of the message");
		const char* name = reinterpret_cast<const char*>(fData + position);
		if (const void* zero = memchr(name, 0, nameLength))
			return _Fail(static_cast<size_t>(static_cast<const uint8*>(zero) - fData),
				"zero byte inside a field name");
		const size_t nameOffset = position;
		position += nameLength;
		if (limit - position < length)
			return _Fail(lengthOffset, "data runs past the end of the message");

		MessageField field;
		field.SetName(name, nameLength, NameHash(name, nameLength));
		field.type = type;
		status_t status = (flags & kFieldFixedSize) != 0
			? _FixedItems(field, position, length, count, start, lengthOffset)
			: _VariableItems(field, position, length, count, level);
		if (status != B_OK)
			return status;
		position += length;
		return _Merge(message, std::move(field), nameOffset);
	}

	status_t _FixedItems(MessageField& field, size_t position, size_t length, size_t count,
		size_t fieldOffset, size_t lengthOffset)
	{
		if (field.type == B_STRING_TYPE || field.type == B_MESSAGE_TYPE)
			return _Fail(fieldOffset, "variable-size type marked fixed-size");
		const size_t typeSize = FixedSizeOfType(field.type);
		const size_t itemSize = typeSize != 0 ? typeSize : length / count;
		if (itemSize == 0 || itemSize * count != length)
			return _Fail(lengthOffset, "fixed-size data length is not count times the item size");
		field.fixedSize = true;
		field.itemSize = itemSize;
		field.fixedData.Assign(fData + position, length);
		return B_OK;
	}

	status_t _VariableItems(
		MessageField& field, size_t position, size_t length, size_t count, int32 level)
	{
		const size_t typeSize = FixedSizeOfType(field.type);
		field.fixedSize = typeSize != 0;
		field.itemSize = typeSize;
		const size_t end = position + length;
		for (size_t i = 0; i < count; i++) {
			const size_t itemOffset = position;
			size_t size;
			if (!_ReadCount(position, end, false, size))
				return _Fail(itemOffset, "item size runs past the end of the field");
			if (end - position < size)
				return _Fail(itemOffset, "item runs past the end of the field");
			if (PaddedItemSize(size) > end - itemOffset)
				return _Fail(position + size, "item padding runs past the end of the field");
			status_t status = _Item(field, position, size, level);
			if (status != B_OK)
				return status;
			position = itemOffset + PaddedItemSize(size);
		}
		if (position != end)
			return _Fail(position, "data length does not match the field's items");
		return B_OK;
	}

	status_t _Item(MessageField& field, size_t position, size_t size, int32 level)
	{
		const uint8* item = fData + position;
		if (field.type == B_MESSAGE_TYPE) {
			BMessage& nested = field.messages.emplace_back();
			Reader reader(item, size, fBase + position, fError);
			size_t used;
			status_t status = reader.Message(nested, level + 1, &used);
			if (status != B_OK)
				return status;
			if (used != size)
				return _Fail(position + used, "bytes behind a nested message in its item");
			return B_OK;
		}
		if (field.type == B_STRING_TYPE && (size == 0 || item[size - 1] != 0))
			return _Fail(
				position + (size == 0 ? 0 : size - 1), "string item without its terminating zero");
		if (field.fixedSize) {
			if (size != field.itemSize)
				return _Fail(position - kItemSizeWord, "item of the wrong size for its type");
			field.fixedData.Append(item, size);
			return B_OK;
		}
		field.variableItems.emplace_back(reinterpret_cast<const char*>(item), size);
		return B_OK;
	}

	// A name may appear twice with one type; its items then join the first field's.
	status_t _Merge(BMessage& message, MessageField&& field, size_t nameOffset)
	{
		FieldStore& fields = MessageFormat::FieldsOf(message);
		MessageField* existing = fields.Find(
			field.name.String(), static_cast<size_t>(field.name.Length()), field.nameHash);
		if (existing == nullptr) {
			fields.Append(std::move(field));
			return B_OK;
		}
		if (existing->type != field.type)
			return _Fail(nameOffset, "name used again with another type");
		if (existing->fixedSize != field.fixedSize || existing->itemSize != field.itemSize)
			return _Fail(nameOffset, "name used again with items of another size");
		existing->fixedData.Append(field.fixedData.Data(), field.fixedData.Size());
		for (std::string& item : field.variableItems)
			existing->variableItems.push_back(std::move(item));
		for (BMessage& nested : field.messages)
			existing->messages.push_back(nested);
		return B_OK;
	}

	const uint8* fData;
	size_t fSize;
	size_t fBase;
	UnflattenError* fError;
};

// Appends up to `wanted` bytes from the stream, in reads of at most `piece` bytes, so that the
// buffer grows only as bytes arrive. Stops early at the stream's end; a read error is returned.
status_t ReadAppending(BDataIO* stream, std::vector<uint8>& buffer, size_t wanted, size_t piece)
{
	while (wanted > 0) {
		const size_t step = wanted < piece ? wanted : piece;
		const size_t start = buffer.size();
		buffer.resize(start + step);
		const ssize_t got = stream->Read(buffer.data() + start, step);
		if (got < 0) {
			buffer.resize(start);
			return static_cast<status_t>(got);
		}
		buffer.resize(start + static_cast<size_t>(got));
		if (got == 0)
			return B_OK;
		wanted -= static_cast<size_t>(got);
	}
	return B_OK;
}

// The bytes a stream holds from its position on, or SIZE_MAX when it cannot tell (a pipe, a
// stream without a position).
size_t RemainingBytes(BDataIO* stream)
{
	const BPositionIO* positioned = dynamic_cast<const BPositionIO*>(stream);
	if (positioned == nullptr)
		return SIZE_MAX;
	const off_t position = positioned->Position();
	off_t size;
	if (position < 0 || positioned->GetSize(&size) != B_OK || size < position)
		return SIZE_MAX;
	return static_cast<size_t>(size - position);
}

// Moves a freshly read message into the caller's.
void Adopt(BMessage& message, BMessage& result)
{
	message.what = result.what;
	MessageFormat::FieldsOf(message).Swap(MessageFormat::FieldsOf(result));
	// A message read from bytes is resolved from its last specifier, as one freshly built.
	MessageFormat::ResetSpecifiers(message);
}

} // namespace

const FieldStore& MessageFormat::FieldsOf(const BMessage& message)
{
	return message.fFields;
}

FieldStore& MessageFormat::FieldsOf(BMessage& message)
{
	return message.fFields;
}

void MessageFormat::ResetSpecifiers(BMessage& message)
{
	type_code type = 0;
	int32 count = 0;
	const bool found = message.GetInfo("specifiers", &type, &count) == B_OK;
	message.fCurrentSpecifier = found && type == B_MESSAGE_TYPE ? count - 1 : -1;
}

uint32 MessageFormat::Checksum(const uint8* message, size_t size)
{
	const auto& t = kCrcTables;
	uint32 crc = 0xFFFFFFFFu;
	size_t i = kSizeOffset;
	for (; i + 8 <= size; i += 8) {
		const uint32 low = crc ^ ReadWord(message + i);
		const uint32 high = ReadWord(message + i + 4);
		crc = t[7][low & 0xff] ^ t[6][(low >> 8) & 0xff] ^ t[5][(low >> 16) & 0xff] ^
			t[4][low >> 24] ^ t[3][high & 0xff] ^ t[2][(high >> 8) & 0xff] ^
			t[1][(high >> 16) & 0xff] ^ t[0][high >> 24];
	}
	for (; i < size; i++)
		crc = t[0][(crc ^ message[i]) & 0xff] ^ (crc >> 8);
	return crc ^ 0xFFFFFFFFu;
}

ssize_t MessageFormat::FlattenedSize(const BMessage& message)
{
	size_t size;
	if (!MessageSize(message, 1, size) || size > kLargestMessage)
		return B_BAD_VALUE;
	return static_cast<ssize_t>(size);
}

status_t MessageFormat::Flatten(const BMessage& message, std::vector<uint8>& out)
{
	const ssize_t size = FlattenedSize(message);
	if (size < 0)
		return static_cast<status_t>(size);
	try {
		out.reserve(out.size() + static_cast<size_t>(size));
		WriteMessage(out, message, 1);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	return B_OK;
}

status_t MessageFormat::Unflatten(
	BMessage& message, const uint8* data, size_t size, size_t* _used, UnflattenError* _error)
{
	if (data == nullptr && size > 0)
		return B_BAD_VALUE;
	try {
		BMessage result;
		size_t used;
		status_t status = Reader(data, size, 0, _error).Message(result, 1, &used);
		if (status != B_OK)
			return status;
		Adopt(message, result);
		if (_used != nullptr)
			*_used = used;
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	return B_OK;
}

status_t MessageFormat::Unflatten(BMessage& message, BDataIO* stream, UnflattenError* _error)
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	try {
		// A stream that knows its length is read in one piece, and a size that runs past its end
		// is refused before anything more is read or allocated.
		const size_t remaining = RemainingBytes(stream);
		std::vector<uint8> buffer;
		status_t status = ReadAppending(stream, buffer, kSizedPrefix, kSizedPrefix);
		if (status != B_OK)
			return status;
		if (buffer.size() == kSizedPrefix && ReadWord(buffer.data()) == kFormatCode) {
			const size_t size = ReadWord(buffer.data() + kSizeOffset);
			const bool known = remaining != SIZE_MAX;
			if (known && remaining >= kHeaderSize && size > remaining && size >= kSmallestMessage) {
				if (_error != nullptr)
					*_error = {kSizeOffset, kSizePastTheEnd};
				return B_BAD_DATA;
			}
			if (size > kSizedPrefix) {
				// Never more than the stream holds, also when its header is cut short.
				size_t wanted = size - kSizedPrefix;
				size_t piece = kStreamPiece;
				if (known) {
					const size_t left = remaining > kSizedPrefix ? remaining - kSizedPrefix : 0;
					wanted = std::min(wanted, left);
					piece = std::max<size_t>(wanted, 1);
				}
				status = ReadAppending(stream, buffer, wanted, piece);
			}
			if (status != B_OK)
				return status;
		}
		return Unflatten(message, buffer.data(), buffer.size(), nullptr, _error);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
}

} // namespace saffron

using saffron::MessageFormat;

ssize_t BMessage::FlattenedSize() const
{
	return MessageFormat::FlattenedSize(*this);
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == nullptr || size < 0)
		return B_BAD_VALUE;
	std::vector<uint8> flat;
	status_t status = MessageFormat::Flatten(*this, flat);
	if (status != B_OK)
		return status;
	if (flat.size() > static_cast<size_t>(size))
		return B_BAD_VALUE;
	memcpy(buffer, flat.data(), flat.size());
	return B_OK;
}

status_t BMessage::Flatten(BDataIO* stream, ssize_t* _size) const
{
	if (_size != nullptr)
		*_size = 0;
	if (stream == nullptr)
		return B_BAD_VALUE;
	std::vector<uint8> flat;
	status_t status = MessageFormat::Flatten(*this, flat);
	if (status != B_OK)
		return status;
	// One write: a reader never meets a message half replaced by another.
	const ssize_t written = stream->Write(flat.data(), flat.size());
	if (written < 0)
		return static_cast<status_t>(written);
	if (_size != nullptr)
		*_size = written;
	return static_cast<size_t>(written) == flat.size() ? B_OK : B_IO_ERROR;
}

status_t BMessage::Unflatten(const char* flatBuffer)
{
	if (flatBuffer == nullptr)
		return B_BAD_VALUE;
	// The caller vouches for the buffer, so its header alone tells how far to read.
	const uint8* data = reinterpret_cast<const uint8*>(flatBuffer);
	if (saffron::ReadWord(data) != MessageFormat::kFormatCode)
		return B_BAD_DATA;
	return MessageFormat::Unflatten(*this, data, saffron::ReadWord(data + 8), nullptr);
}

status_t BMessage::Unflatten(const char* flatBuffer, ssize_t size)
{
	if ((flatBuffer == nullptr && size > 0) || size < 0)
		return B_BAD_VALUE;
	return MessageFormat::Unflatten(
		*this, reinterpret_cast<const uint8*>(flatBuffer), static_cast<size_t>(size), nullptr);
}

status_t BMessage::Unflatten(BDataIO* stream)
{
	return MessageFormat::Unflatten(*this, stream);
}

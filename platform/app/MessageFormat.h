// The flattened layout of messages: writing, and reading that never trusts the bytes.
#pragma once

#include <vector>

#include <Message.h>

class BDataIO;

namespace saffron {

// Where and why reading a flattened message failed.
struct UnflattenError {
	// Counted from the first byte of the outermost message, also inside nested messages.
	size_t offset = 0;
	// A short phrase such as "string item without its terminating zero"; a static string.
	const char* reason = nullptr;
};

class MessageFormat {
public:
	// Messages hold nested messages down to this many levels, the outermost counted as one.
	static constexpr int32 kMaxNesting = 32;

	// The format code at the start of every flattened message, 'FOB1'.
	static constexpr uint32 kFormatCode = 0x464F4231;

	// The bytes Flatten writes; B_BAD_VALUE when messages are nested deeper than kMaxNesting or
	// the message would not fit the 31 bits its size may take.
	static ssize_t FlattenedSize(const BMessage& message);
	// Appends the flattened message to `out`.
	static status_t Flatten(const BMessage& message, std::vector<uint8>& out);
	// Reads one message from the first `size` bytes of `data` into `message`, which is changed
	// only on success; `_used` gets the message's length. On B_BAD_DATA, `_error` (when given)
	// says where and why.
	static status_t Unflatten(BMessage& message, const uint8* data, size_t size, size_t* _used,
		UnflattenError* _error = nullptr);
	// Reads one message from `stream`, taking no byte beyond its end. A stream that tells how
	// many bytes it holds (a BPositionIO such as a file) is refused, B_BAD_DATA, before anything
	// is allocated when the header's size runs past them; any other stream is read in bounded
	// pieces, so memory grows only with the bytes it really gives. After a failure the stream
	// stands behind the bytes taken.
	static status_t Unflatten(BMessage& message, BDataIO* stream, UnflattenError* _error = nullptr);

	// The checksum the writer stores at offset 4 of a flattened message `size` bytes long: the
	// CRC-32 (the polynomial of zlib and PNG) of its bytes from offset 8 to its end. Readers do
	// not check it, so messages written elsewhere read as well.
	static uint32 Checksum(const uint8* message, size_t size);

	// A message's fields, for the writer and the reader.
	static const FieldStore& FieldsOf(const BMessage& message);
	static FieldStore& FieldsOf(BMessage& message);
	// Makes the last of the message's specifiers (if any) the current one.
	static void ResetSpecifiers(BMessage& message);
};

} // namespace saffron

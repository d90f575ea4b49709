// What every read of a flattened message must keep, whatever the bytes: shared by the fuzz target
// and the tests that replay its findings.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <DataIO.h>
#include <Message.h>
#include <MessageFormat.h>

namespace saffron::test {

namespace properties {

// A stream that hands out at most `step` bytes per read, so readers must loop.
class ShortReadIO : public BDataIO {
public:
	ShortReadIO(const uint8* data, size_t size, size_t step) :
		fData(data),
		fSize(size),
		fStep(step),
		fTaken(0)
	{
	}

	ssize_t Read(void* buffer, size_t size) override
	{
		const size_t count = std::min({size, fStep, fSize - fTaken});
		std::copy(fData + fTaken, fData + fTaken + count, static_cast<uint8*>(buffer));
		fTaken += count;
		return static_cast<ssize_t>(count);
	}

	ssize_t Write(const void*, size_t) override { return B_UNSUPPORTED; }

	size_t Taken() const { return fTaken; }

private:
	const uint8* fData;
	size_t fSize;
	size_t fStep;
	size_t fTaken;
};

inline uint32 Word(const uint8* bytes)
{
	return static_cast<uint32>(bytes[0]) | static_cast<uint32>(bytes[1]) << 8 |
		static_cast<uint32>(bytes[2]) << 16 | static_cast<uint32>(bytes[3]) << 24;
}

// The message's flattened bytes through the public calls; empty when it does not flatten.
inline std::vector<uint8> FlatBytes(const BMessage& message)
{
	const ssize_t size = message.FlattenedSize();
	if (size < 0)
		return {};
	std::vector<uint8> bytes(static_cast<size_t>(size));
	if (message.Flatten(reinterpret_cast<char*>(bytes.data()), size) != B_OK)
		return {};
	return bytes;
}

// What a caller held before a read: a field of several kinds, so that a read that changes a
// message it failed on shows.
inline BMessage PriorMessage()
{
	BMessage inner('innr');
	inner.AddInt32("depth", 2);
	BMessage message('prio');
	message.AddInt32("count", 7);
	message.AddString("name", "before");
	message.AddString("name", "and after");
	message.AddRect("frame", BRect(1, 2, 3, 4));
	message.AddMessage("inner", &inner);
	return message;
}

// Every item the read message holds can be found again, with the size of its type.
inline std::string ItemsFailure(const BMessage& message)
{
	char* name;
	type_code type;
	int32 count;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		if (count <= 0)
			return "a field without items";
		for (int32 index = 0; index < count; index++) {
			if (type == B_MESSAGE_TYPE) {
				BMessage nested;
				if (message.FindMessage(name, index, &nested) != B_OK)
					return "a nested message that cannot be found";
				continue;
			}
			const void* data;
			ssize_t size;
			if (message.FindData(name, type, index, &data, &size) != B_OK || size < 0)
				return "an item that cannot be found";
			// Variable-size items may be empty; fixed-size ones have their field's size.
			bool fixedSize;
			message.GetInfo(name, &type, &fixedSize);
			if (fixedSize && size == 0)
				return "an empty fixed-size item";
			if (type == B_BOOL_TYPE) {
				bool value;
				if (message.FindBool(name, index, &value) != B_OK)
					return "a bool item that cannot be read";
			}
			if (type == B_STRING_TYPE && message.FindString(name, index) == nullptr)
				return "a string item that cannot be read";
		}
	}
	return "";
}

// What one way of reading gave: its status, the message flattened, and for a stream the bytes
// it took.
struct ReadOutcome {
	const char* way;
	status_t status;
	std::vector<uint8> flat;
	bool fromStream;
	size_t taken;
};

} // namespace properties

// Reads `data` in every way the message offers and returns what broke, or "" when
//  - a failed read answers B_BAD_DATA or B_NO_MEMORY and leaves the message as it was;
//  - a successful read replaces the message and flattens again into bytes that read back to the
//    same bytes (a round trip), and every item it holds can be found;
//  - the sized buffer, a memory stream and a stream of short reads agree, and a stream is read
//    no further than the message the header announces, and to exactly its end on success;
//  - a refusal names a reason and a byte inside the data.
inline std::string UnflattenPropertyFailure(const uint8* data, size_t size)
{
	using namespace properties;
	const BMessage prior = PriorMessage();
	const std::vector<uint8> priorFlat = FlatBytes(prior);

	// The bytes a reader may take: the sized prefix, or the whole message the header announces.
	constexpr size_t kPrefix = 12;
	size_t announced = kPrefix;
	if (size >= kPrefix && Word(data) == 'FOB1')
		announced = std::max<size_t>(kPrefix, Word(data + 8));

	std::vector<ReadOutcome> reads;
	auto record = [&](const char* way, status_t status, const BMessage& message, bool fromStream,
					  size_t taken) {
		reads.push_back(ReadOutcome{way, status, FlatBytes(message), fromStream, taken});
	};
	{
		BMessage message(prior);
		const status_t status =
			message.Unflatten(reinterpret_cast<const char*>(data), static_cast<ssize_t>(size));
		record("sized buffer", status, message, false, 0);
		if (status == B_OK) {
			if (std::string failure = ItemsFailure(message); !failure.empty())
				return failure;
		}
	}
	{
		BMessage message(prior);
		BMemoryIO stream(data, size);
		const status_t status = message.Unflatten(&stream);
		record("memory stream", status, message, true, static_cast<size_t>(stream.Position()));
	}
	{
		BMessage message(prior);
		ShortReadIO stream(data, size, 1 + size % 7);
		const status_t status = message.Unflatten(&stream);
		record("short reads", status, message, true, stream.Taken());
	}
	if (size >= kPrefix && announced <= size) {
		BMessage message(prior);
		const status_t status = message.Unflatten(reinterpret_cast<const char*>(data));
		record("unsized buffer", status, message, false, 0);
	}

	// A refusal names a place inside the bytes and a reason, which the inspector prints.
	{
		BMessage message;
		UnflattenError error;
		size_t used = 0;
		const status_t status = MessageFormat::Unflatten(message, data, size, &used, &error);
		if (status == B_BAD_DATA && (error.reason == nullptr || error.offset > size))
			return "a refusal without a reason or with its place outside the bytes";
		if (status == B_OK && used != announced)
			return "a read that used other bytes than the message announces";
	}

	const ReadOutcome& first = reads.front();
	for (const ReadOutcome& read : reads) {
		const std::string prefix = std::string(read.way) + ": ";
		if ((read.status == B_OK) != (first.status == B_OK))
			return prefix + "disagrees with the sized buffer on success";
		if (read.fromStream && read.taken > announced)
			return prefix + "read beyond the announced message";
		if (read.status != B_OK) {
			if (read.status != B_BAD_DATA && read.status != B_NO_MEMORY)
				return prefix + "failed with an unexpected status " + std::to_string(read.status);
			if (read.flat != priorFlat)
				return prefix + "a failed read changed the message";
			continue;
		}
		if (read.flat.empty())
			return prefix + "the message read does not flatten";
		if (read.flat != first.flat)
			return prefix + "reads another message than the sized buffer";
		if (read.fromStream && read.taken != announced)
			return prefix + "the stream is not left just behind the message";
	}
	if (first.status != B_OK)
		return "";

	BMessage fresh;
	if (fresh.Unflatten(reinterpret_cast<const char*>(data), static_cast<ssize_t>(size)) != B_OK ||
		FlatBytes(fresh) != first.flat)
		return "a read into a message that held fields kept some of them";
	BMessage again('agin');
	if (again.Unflatten(reinterpret_cast<const char*>(first.flat.data()),
			static_cast<ssize_t>(first.flat.size())) != B_OK)
		return "the flattened message does not read back";
	if (FlatBytes(again) != first.flat)
		return "the flattened message reads back to another message";
	return "";
}

} // namespace saffron::test

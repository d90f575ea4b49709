// Unflattening bad bytes: every malformed input is refused with its place and cause, and the
// message is left exactly as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <DataIO.h>
#include <Message.h>
#include <MessageFormat.h>

#include "FlatBuilder.h"

using saffron::MessageFormat;
using saffron::UnflattenError;
using namespace saffron::test;

namespace {

// Joins the parts in order with nothing between them. The table uses it to put surplus bytes
// behind an otherwise complete item or nested message.
Bytes Concat(std::initializer_list<Bytes> parts)
{
	Bytes out;
	for (const Bytes& part : parts)
		out.insert(out.end(), part.begin(), part.end());
	return out;
}

// Takes the bytes by value, so the caller's array stays as it was and can serve several cases. The
// offset is not checked and must be below the size.
Bytes Changed(Bytes bytes, size_t offset, uint8 value)
{
	bytes[offset] = value;
	return bytes;
}

// Overwrites bytes 8 to 11, low byte first, so 19 is stored as 19, 0, 0, 0. The input must hold at
// least 12 bytes. The real length does not change, which is what makes the stored size disagree
// with it.
Bytes WithSizeWord(Bytes bytes, uint32 size)
{
	for (int i = 0; i < 4; i++)
		bytes[8 + static_cast<size_t>(i)] = static_cast<uint8>(size >> (8 * i));
	return bytes;
}

const Bytes kInt32One = {1, 0, 0, 0};

// Gives a message with known content for Unflatten to aim at. Each call builds the same one, so
// comparing flattened bytes shows whether a refused read changed the code or a field.
BMessage Witness()
{
	BMessage message('keep');
	message.AddString("kept", "yes");
	message.AddInt32("count", 3);
	return message;
}

// One malformed input and the error expected for it.
struct BadCase {
	// Turned into the test's name below, so two descriptions must still differ after their spaces
	// and signs have become underscores.
	const char* description;
	Bytes bytes;
	// Counted from the first byte of the whole input, also when the fault lies inside a nested
	// message.
	size_t offset;
	// Compared as text, so rewording a reason in the reader means changing it here as well.
	const char* reason;
};

// Most rows hold one fault in otherwise well-formed bytes, so the reported place and reason can be
// pinned exactly. A change in the layout that FlatBuilder writes moves the offsets.
std::vector<BadCase> BadCases()
{
	// The smallest message, 18 bytes long: the rows that store 17 and 19 as its size miss by one
	// on either side.
	const Bytes empty = FlatBuilder().Finish();
	// One int32 field in 30 bytes, so its end byte is at 29, where the two end byte rows expect
	// their error.
	const Bytes one = FlatBuilder().Fixed(B_INT32_TYPE, "n", kInt32One, 1).Finish();
	// Its single string item has no terminating zero. Read alone, the error would be at 29; as an
	// item whose bytes start at 29 of an outer message, it must be reported at 29 + 29 = 58.
	const Bytes brokenInner =
		FlatBuilder('innr').Variable(B_STRING_TYPE, "s", {Item({'a'})}).Finish();
	// Valid in itself, so in the row that adds 8 zeros behind it the fault is the surplus, placed
	// at 29 + 30 = 59.
	const Bytes goodInner = FlatBuilder('innr').Fixed(B_INT32_TYPE, "n", kInt32One, 1).Finish();
	return {
		{"no bytes at all", {}, 0, "no data"},
		{"another format code", Changed(empty, 0, 'X'), 0,
			"not a flattened message (no 'FOB1' format code)"},
		{"a few bytes of something else", {'1', 'B', 'X'}, 0,
			"not a flattened message (no 'FOB1' format code)"},
		{"header cut short", Bytes(empty.begin(), empty.begin() + 10), 10,
			"data ends inside the header"},
		{"size below the smallest message", WithSizeWord(empty, 17), 8,
			"flattened size too small for a message"},
		{"size beyond the data", WithSizeWord(empty, 19), 8,
			"flattened size runs past the end of the data"},
		{"size far beyond the data", WithSizeWord(empty, 0xffffffffu), 8,
			"flattened size runs past the end of the data"},
		{"header flags announcing more header", Changed(empty, 16, 0x02), 16,
			"unknown header flags"},
		{"field flags without the valid bit", FlatBuilder().Raw({0x02}).Finish(), 17,
			"field flags without the valid bit"},
		{"field flags with unknown bits", FlatBuilder().Raw({0x11, 'G', 'N', 'O', 'L'}).Finish(),
			17, "unknown field flags"},
		{"field header cut by the end", FlatBuilder().Raw({0x0f, 'G', 'N'}).Finish(), 18,
			"field header runs past the end of the message"},
		{"item count of zero", FlatBuilder().Field(0x07, B_INT32_TYPE, 0, 0, "n", {}).Finish(), 22,
			"item count 0"},
		{"name length of zero",
			FlatBuilder().Field(0x0f, B_INT32_TYPE, 1, 4, "", kInt32One).Finish(), 23,
			"name length 0"},
		{"name longer than the message",
			FlatBuilder().Raw({0x0f, 'G', 'N', 'O', 'L', 4, 200, 'a', 'b'}).Finish(), 23,
			"name runs past the end of the message"},
		{"zero byte inside a name",
			FlatBuilder()
				.Field(0x0f, B_INT32_TYPE, 1, 4, std::string("a\0b", 3), kInt32One)
				.Finish(),
			25, "zero byte inside a field name"},
		{"data longer than the message",
			FlatBuilder().Field(0x0f, B_INT32_TYPE, 1, 8, "n", kInt32One).Finish(), 22,
			"data runs past the end of the message"},
		{"data covering the end byte",
			FlatBuilder().Field(0x0f, 'CUST', 1, 5, "c", {1, 2, 3, 4}).Finish(), 22,
			"data runs past the end of the message"},
		{"int32 data of three bytes",
			FlatBuilder().Field(0x0f, B_INT32_TYPE, 1, 3, "n", {1, 2, 3}).Finish(), 22,
			"fixed-size data length is not count times the item size"},
		{"fixed items of a type of its own not dividing the data",
			FlatBuilder().Field(0x07, 'CUST', 2, 3, "c", {1, 2, 3}).Finish(), 23,
			"fixed-size data length is not count times the item size"},
		{"strings marked fixed-size",
			FlatBuilder().Field(0x0f, B_STRING_TYPE, 1, 2, "s", {'a', 0}).Finish(), 17,
			"variable-size type marked fixed-size"},
		{"messages marked fixed-size",
			FlatBuilder().Field(0x0f, B_MESSAGE_TYPE, 1, 18, "m", empty).Finish(), 17,
			"variable-size type marked fixed-size"},
		{"string item without its terminator",
			FlatBuilder().Variable(B_STRING_TYPE, "s", {Item({'a', 'b'})}).Finish(), 30,
			"string item without its terminating zero"},
		{"string item of no bytes", FlatBuilder().Variable(B_STRING_TYPE, "s", {Item({})}).Finish(),
			29, "string item without its terminating zero"},
		{"fewer items than the count",
			FlatBuilder().Field(0x03, B_STRING_TYPE, 2, 8, "s", StringItem("ab")).Finish(), 34,
			"item size runs past the end of the field"},
		{"item longer than its field",
			FlatBuilder()
				.Field(0x0b, B_STRING_TYPE, 1, 8, "s", {10, 0, 0, 0, 'a', 'b', 'c', 0})
				.Finish(),
			25, "item runs past the end of the field"},
		{"item padding cut by the field's end",
			FlatBuilder().Field(0x0b, B_STRING_TYPE, 1, 6, "s", {2, 0, 0, 0, 'a', 0}).Finish(), 31,
			"item padding runs past the end of the field"},
		{"data longer than its items",
			FlatBuilder()
				.Field(0x0b, B_STRING_TYPE, 1, 16, "s", Concat({StringItem("a"), Bytes(8, 0)}))
				.Finish(),
			33, "data length does not match the field's items"},
		{"int32 item with a size word of 3",
			FlatBuilder().Field(0x0b, B_INT32_TYPE, 1, 8, "n", Item({1, 2, 3})).Finish(), 25,
			"item of the wrong size for its type"},
		{"field of the query type", FlatBuilder().Fixed(B_ANY_TYPE, "a", {1}, 1).Finish(), 18,
			"'ANYT' is not a field type"},
		{"one name with two types",
			FlatBuilder()
				.Fixed(B_INT32_TYPE, "n", kInt32One, 1)
				.Fixed(B_FLOAT_TYPE, "n", kInt32One, 1)
				.Finish(),
			36, "name used again with another type"},
		{"one name with two item sizes",
			FlatBuilder().Fixed('CUST', "c", {1, 2}, 1).Fixed('CUST', "c", {1, 2, 3}, 1).Finish(),
			34, "name used again with items of another size"},
		{"last byte not the end byte", Changed(one, one.size() - 1, 0x01), 29,
			"message does not end with its end byte"},
		{"end byte before the message's end",
			FlatBuilder().Fixed(B_INT32_TYPE, "n", kInt32One, 1).Raw({0, 0xaa}).Finish(), 29,
			"end byte before the end of the message"},
		{"broken nested message, placed from the outermost start",
			FlatBuilder().Variable(B_MESSAGE_TYPE, "m", {Item(brokenInner)}).Finish(), 29 + 29,
			"string item without its terminating zero"},
		{"nested message shorter than its item",
			FlatBuilder()
				.Variable(B_MESSAGE_TYPE, "m", {Item(Concat({goodInner, Bytes(8, 0)}))})
				.Finish(),
			29 + goodInner.size(), "bytes behind a nested message in its item"},
	};
}

class MessageBadDataTest : public testing::TestWithParam<BadCase> {};

// Sends the same bytes through three ways of reading. One message serves for all of them, which
// works because a refusal must leave it equal to the witness for the next attempt.
TEST_P(MessageBadDataTest, IsRefusedWithItsPlaceAndTheMessageUnchanged)
{
	const BadCase& test = GetParam();
	const Bytes before = Flattened(Witness());

	BMessage message = Witness();
	UnflattenError error;
	// An arbitrary mark: a refused read must not report a number of bytes used.
	size_t used = 12345;
	// For the row without bytes, data() may be null with a size of 0. That still has to count as
	// bad data, not as a bad argument.
	EXPECT_EQ(
		MessageFormat::Unflatten(message, test.bytes.data(), test.bytes.size(), &used, &error),
		B_BAD_DATA);
	EXPECT_STREQ(error.reason, test.reason);
	EXPECT_EQ(error.offset, test.offset);
	EXPECT_EQ(used, 12345u);
	EXPECT_EQ(Flattened(message), before);

	// The same through the public calls and a stream.
	EXPECT_EQ(message.Unflatten(reinterpret_cast<const char*>(test.bytes.data()),
				  static_cast<ssize_t>(test.bytes.size())),
		B_BAD_DATA);
	// A stream does not tell the reader the length beforehand, yet the reason and offset must be
	// the same as for the buffer.
	BMemoryIO stream(test.bytes.data(), test.bytes.size());
	UnflattenError streamError;
	EXPECT_EQ(MessageFormat::Unflatten(message, &stream, &streamError), B_BAD_DATA);
	EXPECT_STREQ(streamError.reason, test.reason);
	EXPECT_EQ(streamError.offset, test.offset);
	EXPECT_EQ(Flattened(message), before);
}

INSTANTIATE_TEST_SUITE_P(Table, MessageBadDataTest, testing::ValuesIn(BadCases()),
	[](const testing::TestParamInfo<BadCase>& info) {
		std::string name;
		// gtest names may hold letters, digits and underscores, so "item count of zero" becomes
		// item_count_of_zero. The cast is needed because isalnum is undefined for negative char
		// values.
		for (const char* c = info.param.description; *c != '\0'; c++)
			name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
		return name;
	});

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty array, not an
// error.
Bytes SampleVector()
{
	std::ifstream file(SAFFRON_TEST_DATA_DIR "/settings-sample.flat", std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

TEST(MessageUnflattenTest, EveryCutOfTheSampleIsRefused)
{
	const Bytes sample = SampleVector();
	// Stops here if the file is absent or has changed, since with no bytes the loop below would
	// pass without testing anything.
	ASSERT_EQ(sample.size(), 553u);
	const Bytes before = Flattened(Witness());
	// Tries the lengths 0 to 552, each with a new witness, through a stream and a buffer. The
	// assertions end the test at the first failure and print the length that caused it.
	for (size_t size = 0; size < sample.size(); size++) {
		BMessage message = Witness();
		BMemoryIO stream(sample.data(), size);
		ASSERT_EQ(message.Unflatten(&stream), B_BAD_DATA) << size;
		ASSERT_EQ(message.Unflatten(
					  reinterpret_cast<const char*>(sample.data()), static_cast<ssize_t>(size)),
			B_BAD_DATA)
			<< size;
		ASSERT_EQ(Flattened(message), before) << size;
	}
}

TEST(MessageUnflattenTest, ChangedBytesNeverHarmTheReaderOrAHalfReadMessage)
{
	const Bytes sample = SampleVector();
	const Bytes before = Flattened(Witness());
	// The smallest values and those around the sign bit, tried at each offset: 553 * 5 = 2765
	// inputs.
	const uint8 values[] = {0x00, 0x01, 0x7f, 0x80, 0xff};
	for (size_t offset = 0; offset < sample.size(); offset++) {
		for (uint8 value : values) {
			const Bytes bytes = Changed(sample, offset, value);
			BMessage message = Witness();
			UnflattenError error;
			const status_t status =
				MessageFormat::Unflatten(message, bytes.data(), bytes.size(), nullptr, &error);
			// Some changes still give a readable message, for instance when the new value equals
			// the old one or falls in an item's content. Such a result has no fixed content to
			// compare, but it must be able to give its flattened size.
			if (status == B_OK) {
				ASSERT_GT(message.FlattenedSize(), 0);
				continue;
			}
			ASSERT_EQ(status, B_BAD_DATA) << offset;
			ASSERT_NE(error.reason, nullptr);
			// Equality is allowed because an error may be placed just behind the last byte: a
			// header cut to 10 bytes is reported at offset 10.
			ASSERT_LE(error.offset, bytes.size());
			ASSERT_EQ(Flattened(message), before) << offset;
		}
	}
}

TEST(MessageUnflattenTest, NullInputsAreBadValues)
{
	BMessage message = Witness();
	// The casts choose between the buffer and the stream overloads. This call gives no size and
	// the next one does; null is refused either way.
	EXPECT_EQ(message.Unflatten(static_cast<const char*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(message.Unflatten(static_cast<const char*>(nullptr), 18), B_BAD_VALUE);
	// A negative size is a bad argument even though the pointer is valid.
	EXPECT_EQ(message.Unflatten("abc", -1), B_BAD_VALUE);
	EXPECT_EQ(message.Unflatten(static_cast<BDataIO*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(message.Flatten(static_cast<BDataIO*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(Flattened(message), Flattened(Witness()));
}

// Without a size the reader cannot know where the array ends, so it has to reject text by its
// first bytes before it follows any length found in it.
TEST(MessageUnflattenTest, UnsizedReadChecksTheFormatCodeFirst)
{
	BMessage message = Witness();
	const char notAMessage[] = "plain text that is no message at all";
	EXPECT_EQ(message.Unflatten(notAMessage), B_BAD_DATA);
	EXPECT_EQ(Flattened(message), Flattened(Witness()));
}

namespace {

// Delivers the start of a real message once and then fails, so the error arrives when reading is
// already under way.
class FailingStream : public BDataIO {
public:
	ssize_t Read(void* buffer, size_t size) override
	{
		if (fGiven > 0)
			return B_IO_ERROR;
		const Bytes start = Flattened(Witness());
		// At most 14 bytes, fewer than the 18 of even an empty message, so the reader has to ask
		// again and meets the error. The size_t gives std::min two arguments of one type.
		fGiven = std::min(size, size_t(14));
		memcpy(buffer, start.data(), fGiven);
		return static_cast<ssize_t>(fGiven);
	}

	ssize_t Write(const void*, size_t) override { return B_NOT_ALLOWED; }

	// Bytes handed out so far; any value above 0 makes the next Read fail.
	size_t fGiven = 0;
};

} // namespace

TEST(MessageUnflattenTest, StreamErrorsPassThroughWithTheMessageUnchanged)
{
	BMessage message('keep');
	FailingStream stream;
	// The stream's own error must come back, not the B_BAD_DATA that a stream merely ending too
	// early gives.
	EXPECT_EQ(message.Unflatten(&stream), B_IO_ERROR);
	EXPECT_EQ(message.what, 'keep');
	EXPECT_TRUE(message.IsEmpty());
}

// Flattening and unflattening well-formed messages: the sample vector, layout rules, nesting and
// streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <DataIO.h>
#include <Message.h>
#include <MessageFormat.h>

#include "FlatBuilder.h"

using saffron::MessageFormat;
using namespace saffron::test;

namespace {

// Moves messages between BMessage objects and flat bytes in both directions and compares the
// results. The bytes come from a sample file, from FlatBuilder, which can lay out forms the writer
// does not choose, or from flattening a live message. Comparing the bytes after a round trip
// covers all fields at once, while CountingStream shows how the reader and writer use a stream. A
// sample file that cannot be opened yields an empty vector, which the size check in the first test
// catches.
Bytes SampleVector()
{
	std::ifstream file(SAFFRON_TEST_DATA_DIR "/settings-sample.flat", std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// ASSERT macros need a void function, so a failed read is recorded by EXPECT and the test goes on
// with whatever message results.
BMessage Unflattened(const Bytes& bytes)
{
	BMessage message;
	EXPECT_EQ(message.Unflatten(
				  reinterpret_cast<const char*>(bytes.data()), static_cast<ssize_t>(bytes.size())),
		B_OK);
	return message;
}

// A reference CRC-32, bit by bit.
uint32 ReferenceCrc32(const uint8* data, size_t size)
{
	// CRC-32 starts with all bits set and inverts the result at the end.
	uint32 crc = 0xFFFFFFFFu;
	for (size_t i = 0; i < size; i++) {
		// This is the reflected form: each byte enters at the low end, the register shifts right
		// and the polynomial is written bit-reversed.
		crc ^= data[i];
		for (int bit = 0; bit < 8; bit++)
			crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0);
	}
	return ~crc;
}

// A stream that hands out its bytes in small pieces and counts the calls made on it.
class CountingStream : public BDataIO {
public:
	// By default the stream is empty, reads give at most 7 bytes and a negative limit leaves
	// writes uncut.
	explicit CountingStream(Bytes bytes = {}, size_t piece = 7, ssize_t writeLimit = -1) :
		fBytes(std::move(bytes)),
		fPiece(piece),
		fWriteLimit(writeLimit)
	{
	}

	ssize_t Read(void* buffer, size_t size) override
	{
		// Records the size asked for, before it is cut to a piece, so a test can see how much
		// buffer the reader offered.
		fLargestRead = std::max(fLargestRead, size);
		// With pieces of 3, a request for 8 bytes is served as 3, 3 and 2. Once the bytes run out
		// the count is 0, the usual sign of the end.
		const size_t count = std::min({size, fPiece, fBytes.size() - fReadPosition});
		memcpy(buffer, fBytes.data() + fReadPosition, count);
		fReadPosition += count;
		return static_cast<ssize_t>(count);
	}

	ssize_t Write(const void* buffer, size_t size) override
	{
		fWrites++;
		// A limit of 100 turns a write of 553 bytes into one of 100, and the return value reports
		// the short count.
		if (fWriteLimit >= 0)
			size = std::min(size, static_cast<size_t>(fWriteLimit));
		const uint8* bytes = static_cast<const uint8*>(buffer);
		fWritten.insert(fWritten.end(), bytes, bytes + size);
		return static_cast<ssize_t>(size);
	}

	Bytes fBytes;
	size_t fPiece;
	ssize_t fWriteLimit;
	size_t fReadPosition = 0;
	size_t fLargestRead = 0;
	int fWrites = 0;
	Bytes fWritten;
};

struct SampleField {
	const char* name;
	type_code type;
	int32 count;
};

} // namespace

TEST(MessageFlattenTest, SampleVectorReadsToExactlyItsNineFields)
{
	const Bytes sample = SampleVector();
	ASSERT_EQ(sample.size(), 553u);
	BMessage message = Unflattened(sample);
	EXPECT_EQ(message.what, 'pref');

	const SampleField expected[] = {
		{"window", B_RECT_TYPE, 1},
		{"count", B_INT32_TYPE, 1},
		{"show_grid", B_BOOL_TYPE, 1},
		{"zoom", B_FLOAT_TYPE, 1},
		{"name", B_STRING_TYPE, 1},
		{"recent", B_STRING_TYPE, 3},
		{"widths", B_INT32_TYPE, 4},
		{"note", B_STRING_TYPE, 1},
		{"origin", B_POINT_TYPE, 1},
	};
	// The count must be exact before the loop: fewer fields would break the lookups, and an extra
	// one would otherwise go unnoticed.
	ASSERT_EQ(message.CountNames(B_ANY_TYPE), 9);
	for (int32 i = 0; i < 9; i++) {
		char* name;
		type_code type;
		int32 count;
		// Looking fields up by index also checks that they keep the order they have in the file.
		ASSERT_EQ(message.GetInfo(B_ANY_TYPE, i, &name, &type, &count), B_OK);
		EXPECT_STREQ(name, expected[i].name);
		EXPECT_EQ(type, expected[i].type) << name;
		EXPECT_EQ(count, expected[i].count) << name;
	}

	EXPECT_EQ(message.FindRect("window"), BRect(100, 80, 499, 379));
	EXPECT_EQ(message.FindInt32("count"), 42);
	EXPECT_TRUE(message.FindBool("show_grid"));
	EXPECT_EQ(message.FindFloat("zoom"), 1.5f);
	EXPECT_STREQ(message.FindString("name"), "Saffron");
	EXPECT_STREQ(message.FindString("recent", 0), "alpha");
	EXPECT_STREQ(message.FindString("recent", 1), "beta gamma");
	EXPECT_STREQ(message.FindString("recent", 2), "");
	// A negative value and the largest int32 check the sign and the full width.
	const int32 widths[] = {10, -20, 300, 2147483647};
	for (int32 i = 0; i < 4; i++)
		EXPECT_EQ(message.FindInt32("widths", i), widths[i]);
	// The note has 300 characters, so its data length does not fit one byte and the field has to
	// use the wide form.
	std::string note;
	for (int i = 0; i < 30; i++)
		note += "0123456789";
	EXPECT_EQ(message.FindString("note"), note);
	EXPECT_EQ(message.FindPoint("origin"), BPoint(3.5f, -2.0f));
}

TEST(MessageFlattenTest, SampleVectorFlattensBackByteForByteExceptTheChecksum)
{
	const Bytes sample = SampleVector();
	const BMessage message = Unflattened(sample);
	ASSERT_EQ(message.FlattenedSize(), 553);
	Bytes flat = Flattened(message);
	ASSERT_EQ(flat.size(), sample.size());
	// Bytes 4 to 7 hold the checksum that the writer fills in. Clearing them lets one comparison
	// cover all the rest, with zeros expected there in the sample.
	for (size_t i = 4; i < 8; i++)
		flat[i] = 0;
	EXPECT_EQ(flat, sample);
}

TEST(MessageFlattenTest, WriterStoresTheCrc32OfTheBytesFromOffsetEight)
{
	const Bytes flat = Flattened(Unflattened(SampleVector()));
	// The sum starts behind the first two words, so it does not cover the word it is stored in.
	EXPECT_EQ(WordAt(flat, 4), ReferenceCrc32(flat.data() + 8, flat.size() - 8));

	// The standard check value of CRC-32 pins the polynomial and the bit order.
	Bytes check(8, 0xAA);
	// Checksum() skips the first eight bytes itself. The 0xAA filler would change the result if
	// they were counted.
	for (char c : std::string("123456789"))
		check.push_back(static_cast<uint8>(c));
	EXPECT_EQ(MessageFormat::Checksum(check.data(), check.size()), 0xCBF43926u);
}

TEST(MessageFlattenTest, ReaderIgnoresTheChecksum)
{
	Bytes flat = Flattened(Unflattened(SampleVector()));
	// XOR with a non-zero value is certain to change the byte, so the stored checksum is wrong
	// whatever it was.
	flat[4] ^= 0x5A;
	BMessage message;
	EXPECT_EQ(message.Unflatten(
				  reinterpret_cast<const char*>(flat.data()), static_cast<ssize_t>(flat.size())),
		B_OK);
	EXPECT_EQ(message.FindInt32("count"), 42);
}

TEST(MessageFlattenTest, EveryEntryPointReadsTheSample)
{
	const Bytes sample = SampleVector();
	// The sample is rewritten first, as its own checksum word differs from what the writer stores.
	const Bytes expected = Flattened(Unflattened(sample));

	BMessage unsized;
	// With no length given, the reader has to rely on the size word in the header.
	EXPECT_EQ(unsized.Unflatten(reinterpret_cast<const char*>(sample.data())), B_OK);
	EXPECT_EQ(Flattened(unsized), expected);

	BMemoryIO memory(sample.data(), sample.size());
	BMessage fromMemory;
	EXPECT_EQ(fromMemory.Unflatten(&memory), B_OK);
	EXPECT_EQ(Flattened(fromMemory), expected);

	// Pieces of 3 bytes split the four-byte words, so the reader must carry on after short reads.
	CountingStream trickle(sample, 3);
	BMessage fromTrickle;
	EXPECT_EQ(fromTrickle.Unflatten(&trickle), B_OK);
	EXPECT_EQ(Flattened(fromTrickle), expected);
}

TEST(MessageFlattenTest, HeaderFlagsZeroAlsoRead)
{
	// The writer puts 0x01 in this header byte; here it is 0x00.
	Bytes flat = FlatBuilder('abcd', 0x00).Fixed(B_INT32_TYPE, "x", {7, 0, 0, 0}, 1).Finish();
	BMessage message = Unflattened(flat);
	EXPECT_EQ(message.what, 'abcd');
	EXPECT_EQ(message.FindInt32("x"), 7);
}

TEST(MessageFlattenTest, FlattenIntoAStreamMakesOneWriteAndReportsItsSize)
{
	const BMessage message = Unflattened(SampleVector());
	CountingStream stream;
	ssize_t size = -1;
	ASSERT_EQ(message.Flatten(&stream, &size), B_OK);
	// A single call means that the whole message is assembled before the stream sees any of it.
	EXPECT_EQ(stream.fWrites, 1);
	EXPECT_EQ(size, 553);
	EXPECT_EQ(stream.fWritten, Flattened(message));
}

TEST(MessageFlattenTest, ShortWriteIsAnErrorWithTheBytesWrittenReported)
{
	const BMessage message = Unflattened(SampleVector());
	CountingStream stream({}, 7, 100);
	ssize_t size = -1;
	// The writer does not retry the remaining 453 bytes: it reports the error and the 100 that
	// went out.
	EXPECT_EQ(message.Flatten(&stream, &size), B_IO_ERROR);
	EXPECT_EQ(stream.fWrites, 1);
	EXPECT_EQ(size, 100);
}

TEST(MessageFlattenTest, FlattenIntoABufferNeedsRoomForTheWholeMessage)
{
	BMessage message('smll');
	message.AddInt32("a", 1);
	const ssize_t size = message.FlattenedSize();
	// The four extra bytes are guards: an 'x' right behind the message shows that nothing was
	// written past its end.
	std::vector<char> buffer(static_cast<size_t>(size) + 4, 'x');
	// One byte too few is refused before anything is written, so the first byte is still 'x'.
	EXPECT_EQ(message.Flatten(buffer.data(), size - 1), B_BAD_VALUE);
	EXPECT_EQ(buffer[0], 'x');
	EXPECT_EQ(message.Flatten(buffer.data(), size), B_OK);
	EXPECT_EQ(buffer[static_cast<size_t>(size)], 'x');
	// The cast picks the buffer overload; a bare nullptr would fit the stream overload as well.
	EXPECT_EQ(message.Flatten(static_cast<char*>(nullptr), size), B_BAD_VALUE);
}

TEST(MessageFlattenTest, EmptyMessageIsHeaderAndEndByte)
{
	const Bytes flat = Flattened(BMessage('none'));
	// Four words (magic, checksum, size and what) make 16 bytes; the header flags and the end byte
	// bring it to 18.
	ASSERT_EQ(flat.size(), 18u);
	EXPECT_EQ(WordAt(flat, 0), 'FOB1');
	EXPECT_EQ(WordAt(flat, 8), 18u);
	EXPECT_EQ(WordAt(flat, 12), 'none');
	EXPECT_EQ(flat[16], 0x01);
	EXPECT_EQ(flat[17], 0x00);
}

// A field is mini while both its data length and its item count fit one byte.
struct MiniCase {
	const char* description;
	int32 items;
	// 0 for int8 items, else the size of each string item, its terminator counted.
	size_t stringSize;
	// The expected flags byte. Across the cases 0x02 marks the mini form, 0x04 items of fixed size
	// and 0x08 a single item, while 0x01 is set in all of them.
	uint8 flags;
	// Flags, type, the count unless single, the length, the name length and the name "f".
	size_t fieldHeaderSize;
};

class MessageMiniFieldTest : public testing::TestWithParam<MiniCase> {};

TEST_P(MessageMiniFieldTest, WritesTheNarrowFormOnlyWhenEverythingFits)
{
	const MiniCase& test = GetParam();
	SCOPED_TRACE(test.description);
	BMessage message;
	for (int32 i = 0; i < test.items; i++) {
		// The size counts the terminator, so the text is one letter shorter.
		if (test.stringSize > 0)
			message.AddString("f", std::string(test.stringSize - 1, 'a').c_str());
		else
			message.AddInt8("f", static_cast<int8>(i));
	}
	const Bytes flat = Flattened(message);
	ASSERT_FALSE(flat.empty());
	// The first field starts at offset 17, behind the 16 bytes of header words and the header
	// flags.
	EXPECT_EQ(flat[17], test.flags);
	// A string item carries a four-byte size word and is padded to a multiple of 8. A size of 244
	// gives 248 bytes, still within one byte, and 245 gives 256, just past it.
	const size_t itemSize = test.stringSize > 0 ? (4 + test.stringSize + 7) / 8 * 8 : 1;
	// For 255 int8 items this is 17 + 9 + 255 + 1 = 282 bytes, the last one being the end byte.
	EXPECT_EQ(
		flat.size(), 17 + test.fieldHeaderSize + static_cast<size_t>(test.items) * itemSize + 1);
	EXPECT_EQ(Flattened(Unflattened(flat)), flat);
}

// The cases sit on both sides of the limit of 255. In the last one the count 3 would fit a byte
// but the length 384 does not, and then both are written wide.
INSTANTIATE_TEST_SUITE_P(Layout, MessageMiniFieldTest,
	testing::Values(MiniCase{"255 int8 items", 255, 0, 0x07, 1 + 4 + 1 + 1 + 1 + 1},
		MiniCase{"256 int8 items", 256, 0, 0x05, 1 + 4 + 4 + 4 + 1 + 1},
		MiniCase{"one string item of 248 bytes", 1, 244, 0x0b, 1 + 4 + 1 + 1 + 1},
		MiniCase{"one string item of 256 bytes", 1, 245, 0x09, 1 + 4 + 4 + 1 + 1},
		MiniCase{"two string items of 208 bytes", 2, 100, 0x03, 1 + 4 + 1 + 1 + 1 + 1},
		MiniCase{"three string items of 384 bytes", 3, 120, 0x01, 1 + 4 + 4 + 4 + 1 + 1}));

TEST(MessageFlattenTest, WideCountsAndLengthsOfSmallFieldsAlsoRead)
{
	// Writers elsewhere may leave out the mini form where it would fit.
	const Bytes flat = FlatBuilder()
						   .Field(0x0d, B_INT32_TYPE, 1, 4, "one", {1, 0, 0, 0})
						   .Field(0x05, B_INT32_TYPE, 2, 8, "two", {2, 0, 0, 0, 3, 0, 0, 0})
						   .Field(0x01, B_STRING_TYPE, 1, 8, "text", StringItem("abc"))
						   .Finish();
	// None of the three flag values has the mini bit 0x02, so counts and lengths were given as
	// full words although they are small.
	const BMessage message = Unflattened(flat);
	EXPECT_EQ(message.FindInt32("one"), 1);
	EXPECT_EQ(message.FindInt32("two", 1), 3);
	EXPECT_STREQ(message.FindString("text"), "abc");
	// Written again, they take the mini form.
	EXPECT_LT(Flattened(message).size(), flat.size());
}

TEST(MessageFlattenTest, EveryTypeSurvivesARoundTrip)
{
	BMessage message('all ');
	message.AddInt8("int8", -8);
	message.AddInt16("int16", -1600);
	message.AddInt32("int32", -32);
	// This value does not fit 32 bits, and the uint32 below exceeds the largest int32, so
	// narrowing or a sign error would show.
	message.AddInt64("int64", -6400000000LL);
	message.AddUInt32("uint32", 4000000000u);
	message.AddBool("bool", true);
	message.AddBool("bool", false);
	message.AddFloat("float", -0.25f);
	message.AddDouble("double", 1e300);
	message.AddPoint("point", BPoint(1, 2));
	message.AddRect("rect", BRect(1, 2, 3, 4));
	message.AddColor("color", make_color(1, 2, 3, 4));
	message.AddString("string", "text");
	// Zeros inside and at the end check that the length comes from the stored size and not from a
	// terminator.
	const uint8 raw[] = {0, 1, 2, 0xff, 0};
	// The last argument declares items of varying size, which lets the next item have 2 bytes
	// instead of 5.
	message.AddData("raw", B_RAW_TYPE, raw, sizeof(raw), false);
	message.AddData("raw", B_RAW_TYPE, raw, 2, false);
	const uint8 custom[] = {9, 8, 7};
	message.AddData("custom", 'CUST', custom, 3, true);
	message.AddData("custom", 'CUST', custom, 3, true);

	const Bytes flat = Flattened(message);
	const BMessage copy = Unflattened(flat);
	// Equal bytes also vouch for the fields that are not read back one by one below.
	EXPECT_EQ(Flattened(copy), flat);
	EXPECT_EQ(copy.what, 'all ');
	EXPECT_EQ(copy.FindInt8("int8"), -8);
	EXPECT_EQ(copy.FindInt16("int16"), -1600);
	EXPECT_EQ(copy.FindInt64("int64"), -6400000000LL);
	EXPECT_EQ(copy.FindUInt32("uint32"), 4000000000u);
	EXPECT_FALSE(copy.FindBool("bool", 1));
	EXPECT_EQ(copy.FindDouble("double"), 1e300);
	rgb_color color;
	ASSERT_EQ(copy.FindColor("color", &color), B_OK);
	EXPECT_EQ(color.alpha, 4);
	const void* data;
	ssize_t size;
	ASSERT_EQ(copy.FindData("raw", B_RAW_TYPE, 1, &data, &size), B_OK);
	EXPECT_EQ(size, 2);
	ASSERT_EQ(copy.FindData("custom", 'CUST', 1, &data, &size), B_OK);
	EXPECT_EQ(size, 3);
	EXPECT_EQ(memcmp(data, custom, 3), 0);
}

TEST(MessageFlattenTest, StringItemsWithoutTheirTerminatorAreRefused)
{
	// Such an item would flatten into bytes that no reader takes.
	BMessage message;
	// A length of 3 leaves out the terminator; the 4 in the next call includes it.
	EXPECT_EQ(message.AddData("s", B_STRING_TYPE, "abc", 3, false), B_BAD_VALUE);
	EXPECT_EQ(message.AddData("s", B_STRING_TYPE, "abc", 4, false), B_OK);
	EXPECT_EQ(message.ReplaceData("s", B_STRING_TYPE, "xy", 2), B_BAD_VALUE);
	// The refused replacement left the stored item alone.
	EXPECT_STREQ(message.FindString("s"), "abc");
}

TEST(MessageFlattenTest, FixedSizeTypeWithSizeWordsReadsAsTheType)
{
	Bytes one = {1, 0, 0, 0};
	Bytes two = {2, 0, 0, 0};
	// Each int32 is written with a size word of its own, a layout the writer keeps for items of
	// varying size.
	const Bytes flat = FlatBuilder().Variable(B_INT32_TYPE, "n", {Item(one), Item(two)}).Finish();
	BMessage message = Unflattened(flat);
	EXPECT_EQ(message.FindInt32("n", 1), 2);
	BMessage more = message;
	// Adding to the copy checks that a field read from that layout still takes ordinary int32
	// items.
	EXPECT_EQ(more.AddInt32("n", 3), B_OK);
	EXPECT_EQ(more.FindInt32("n", 2), 3);
}

TEST(MessageFlattenTest, NameRepeatedWithItsTypeJoinsTheFirstField)
{
	// The string field stands between the two parts of "n", so the reader has to find the earlier
	// field by name and not just extend the last one.
	const Bytes flat = FlatBuilder()
						   .Fixed(B_INT32_TYPE, "n", {1, 0, 0, 0}, 1)
						   .Variable(B_STRING_TYPE, "s", {StringItem("x")})
						   .Fixed(B_INT32_TYPE, "n", {2, 0, 0, 0, 3, 0, 0, 0}, 2)
						   .Finish();
	BMessage message = Unflattened(flat);
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 2);
	type_code type;
	int32 count;
	ASSERT_EQ(message.GetInfo("n", &type, &count), B_OK);
	// One item from the first part and two from the second, in the order they were read.
	EXPECT_EQ(count, 3);
	EXPECT_EQ(message.FindInt32("n", 2), 3);
}

namespace {

// A message `levels` deep: each holds the next under "inner" and its level under "level".
BMessage NestedChain(int32 levels)
{
	BMessage message('nest');
	message.AddInt32("level", levels);
	// Builds from the inside out. For 3 levels the message starts as level 3, is wrapped by level
	// 2 and then by level 1; for 1 level the loop does not run.
	for (int32 level = levels - 1; level >= 1; level--) {
		BMessage outer('nest');
		outer.AddInt32("level", level);
		outer.AddMessage("inner", &message);
		message = outer;
	}
	return message;
}

} // namespace

TEST(MessageFlattenTest, NestedMessagesRoundTripAsMessages)
{
	BMessage inner('innr');
	inner.AddString("text", "deep");
	BMessage middle('midl');
	middle.AddMessage("inner", &inner);
	middle.AddInt32("n", 5);
	BMessage outer('outr');
	// AddMessage() copies, so middle has to be complete at this point; later changes to it would
	// not reach outer.
	outer.AddMessage("child", &middle);
	outer.AddMessage("child", &inner);
	outer.AddBool("flag", true);

	const Bytes flat = Flattened(outer);
	const BMessage copy = Unflattened(flat);
	EXPECT_EQ(Flattened(copy), flat);
	BMessage first;
	ASSERT_EQ(copy.FindMessage("child", 0, &first), B_OK);
	EXPECT_EQ(first.what, 'midl');
	EXPECT_EQ(first.FindInt32("n"), 5);
	BMessage deepest;
	ASSERT_EQ(first.FindMessage("inner", &deepest), B_OK);
	EXPECT_STREQ(deepest.FindString("text"), "deep");
	BMessage second;
	ASSERT_EQ(copy.FindMessage("child", 1, &second), B_OK);
	EXPECT_EQ(second.what, 'innr');

	// A nested message is an item holding a whole flattened message, with its own checksum.
	const Bytes innerFlat = Flattened(inner);
	// Finding the inner message's own flat form, byte for byte, shows that nesting embeds it
	// unchanged.
	auto found = std::search(flat.begin(), flat.end(), innerFlat.begin(), innerFlat.end());
	EXPECT_NE(found, flat.end());
}

TEST(MessageFlattenTest, NestingHasALimitOf32Levels)
{
	const BMessage deepest = NestedChain(MessageFormat::kMaxNesting);
	const Bytes flat = Flattened(deepest);
	ASSERT_FALSE(flat.empty());
	EXPECT_EQ(Flattened(Unflattened(flat)), flat);

	const BMessage tooDeep = NestedChain(MessageFormat::kMaxNesting + 1);
	// The size call reports the error through its signed return type, so callers must check it
	// before using it as a length.
	EXPECT_EQ(tooDeep.FlattenedSize(), B_BAD_VALUE);
	CountingStream stream;
	EXPECT_EQ(tooDeep.Flatten(&stream), B_BAD_VALUE);
	// The depth is checked before the stream is touched.
	EXPECT_EQ(stream.fWrites, 0);

	// The same depth written by hand is refused by the reader, with the place named.
	const Bytes wrapped =
		FlatBuilder('nest').Variable(B_MESSAGE_TYPE, "inner", {Item(flat)}).Finish();
	BMessage message('keep');
	saffron::UnflattenError error;
	EXPECT_EQ(MessageFormat::Unflatten(message, wrapped.data(), wrapped.size(), nullptr, &error),
		B_BAD_DATA);
	EXPECT_STREQ(error.reason, "messages nested more than 32 levels deep");
	// A failed read leaves the target message as it was.
	EXPECT_EQ(message.what, 'keep');
}

TEST(MessageFlattenTest, StreamIsLeftJustBehindTheMessage)
{
	BMessage first('frst');
	first.AddString("s", "one");
	BMessage second('scnd');
	second.AddInt32("n", 2);
	Bytes bytes = Flattened(first);
	const size_t firstSize = bytes.size();
	const Bytes secondFlat = Flattened(second);
	bytes.insert(bytes.end(), secondFlat.begin(), secondFlat.end());
	// These bytes belong to neither message, so reading too far would move the position into them.
	bytes.insert(bytes.end(), {'r', 'e', 's', 't'});

	BMemoryIO memory(bytes.data(), bytes.size());
	BMessage message;
	ASSERT_EQ(message.Unflatten(&memory), B_OK);
	EXPECT_EQ(message.what, 'frst');
	EXPECT_EQ(memory.Position(), static_cast<off_t>(firstSize));
	// The same object is reused: a successful read replaces the earlier contents.
	ASSERT_EQ(message.Unflatten(&memory), B_OK);
	EXPECT_EQ(message.what, 'scnd');
	EXPECT_EQ(memory.Position(), static_cast<off_t>(firstSize + secondFlat.size()));

	// A stream without a position is never asked for the bytes that follow.
	CountingStream stream(bytes, 5);
	ASSERT_EQ(message.Unflatten(&stream), B_OK);
	// The stream cannot seek back, so any byte read too many would show here.
	EXPECT_EQ(stream.fReadPosition, firstSize);
}

TEST(MessageFlattenTest, ReadsAClaimedSizeOnlyAsFarAsTheStreamGives)
{
	Bytes bytes = FlatBuilder().Fixed(B_INT32_TYPE, "n", {1, 0, 0, 0}, 1).Finish();
	// Bytes 8 to 11 are the size word, low byte first. They now claim 0x7fffffff, or 2147483647
	// bytes, though the stream holds only a few dozen.
	bytes[8] = 0xff;
	bytes[9] = 0xff;
	bytes[10] = 0xff;
	bytes[11] = 0x7f;
	// The piece is far larger than the data, so the stream's own cut does not hold the reader
	// back.
	CountingStream stream(bytes, 1 << 20);
	BMessage message('keep');
	EXPECT_EQ(message.Unflatten(&stream), B_BAD_DATA);
	EXPECT_EQ(message.what, 'keep');
	// Pieces no larger than a read buffer: memory follows the bytes that arrive.
	EXPECT_LE(stream.fLargestRead, size_t(1) << 20);
}

// Encodings: text to and from UTF-8, characters the target lacks, pieces that end mid-character,
// full buffers, and JIS's shift state carried between pieces.
#include <string>

#include <gtest/gtest.h>

#include <UTF8.h>

namespace {

std::string ToUtf8(uint32 encoding, const std::string& text, int32* state = nullptr)
{
	int32 ownState = 0;
	char out[256];
	int32 in = int32(text.size());
	int32 length = sizeof(out);
	EXPECT_EQ(convert_to_utf8(
				  encoding, text.data(), &in, out, &length, state != nullptr ? state : &ownState),
		B_OK);
	EXPECT_EQ(in, int32(text.size()));
	return std::string(out, size_t(length));
}

std::string FromUtf8(uint32 encoding, const std::string& text)
{
	int32 state = 0;
	char out[256];
	int32 in = int32(text.size());
	int32 length = sizeof(out);
	EXPECT_EQ(convert_from_utf8(encoding, text.data(), &in, out, &length, &state), B_OK);
	EXPECT_EQ(in, int32(text.size()));
	return std::string(out, size_t(length));
}

TEST(UTF8, EncodingsGoBothWays)
{
	struct Case {
		uint32 encoding;
		std::string encoded;
		std::string utf8;
	};
	const Case cases[] = {
		{B_ISO1_CONVERSION, "caf\xe9", "caf\xc3\xa9"},
		{B_ISO15_CONVERSION, "\xa4", "\xe2\x82\xac"},
		{B_MS_WINDOWS_CONVERSION, "\x80", "\xe2\x82\xac"},
		{B_KOI8R_CONVERSION, "\xc1", "\xd0\xb0"},
		{B_MAC_ROMAN_CONVERSION, "\x8e", "\xc3\xa9"},
		{B_SJIS_CONVERSION, "\x82\xa0", "\xe3\x81\x82"},
		{B_UNICODE_CONVERSION, std::string("\x00\x41\x30\x42", 4), "A\xe3\x81\x82"},
	};
	for (const Case& what : cases) {
		EXPECT_EQ(ToUtf8(what.encoding, what.encoded), what.utf8) << what.encoding;
		EXPECT_EQ(FromUtf8(what.encoding, what.utf8), what.encoded) << what.encoding;
	}
}

TEST(UTF8, MissingCharactersBecomeTheSubstitute)
{
	EXPECT_EQ(FromUtf8(B_ISO1_CONVERSION,
				  "a\xe2\x82\xac"
				  "b"),
		"a\x1a"
		"b");
	int32 state = 0;
	char out[8];
	int32 in = 4;
	int32 length = sizeof(out);
	ASSERT_EQ(convert_from_utf8(B_ISO1_CONVERSION, "\xe3\x81\x82z", &in, out, &length, &state, '?'),
		B_OK);
	EXPECT_EQ(std::string(out, size_t(length)), "?z");
	// Bytes that are no UTF-8 at all.
	EXPECT_EQ(FromUtf8(B_ISO1_CONVERSION,
				  "a\xff"
				  "b"),
		"a\x1a"
		"b");
}

TEST(UTF8, ACharacterCutOffIsLeftForTheNextPiece)
{
	int32 state = 0;
	char out[16];
	int32 in = 4; // "ab" and the first two bytes of a three-byte character
	int32 length = sizeof(out);
	ASSERT_EQ(convert_from_utf8(B_SJIS_CONVERSION, "ab\xe3\x81", &in, out, &length, &state), B_OK);
	EXPECT_EQ(in, 2);
	EXPECT_EQ(std::string(out, size_t(length)), "ab");
}

TEST(UTF8, AFullTargetStopsAtAWholeCharacter)
{
	int32 state = 0;
	char out[3];
	int32 in = 4;
	int32 length = sizeof(out);
	ASSERT_EQ(
		convert_to_utf8(B_ISO1_CONVERSION, "\xe9\xe9\xe9\xe9", &in, out, &length, &state), B_OK);
	EXPECT_EQ(in, 1);
	EXPECT_EQ(length, 2);
}

TEST(UTF8, JisKeepsItsShiftBetweenPieces)
{
	// "あい" in JIS, cut between the two characters: the second piece starts shifted.
	const std::string first = "\x1b$B\x24\x22";
	const std::string second = "\x24\x24\x1b(B";
	int32 state = 0;
	EXPECT_EQ(ToUtf8(B_JIS_CONVERSION, first, &state), "\xe3\x81\x82");
	EXPECT_EQ(state, 1);
	EXPECT_EQ(ToUtf8(B_JIS_CONVERSION, second, &state), "\xe3\x81\x84");
	EXPECT_EQ(state, 0);
}

TEST(UTF8, UnknownEncodingsAndNullArgumentsAreRefused)
{
	int32 state = 0;
	char out[4];
	int32 in = 1;
	int32 length = sizeof(out);
	EXPECT_EQ(convert_to_utf8(999, "a", &in, out, &length, &state), B_BAD_VALUE);
	EXPECT_EQ(
		convert_from_utf8(B_ISO1_CONVERSION, nullptr, &in, out, &length, &state), B_BAD_VALUE);
	EXPECT_EQ(convert_from_utf8(B_ISO1_CONVERSION, "a", &in, out, &length, nullptr), B_BAD_VALUE);
}

} // namespace

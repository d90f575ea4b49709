// BString: numbers and formats, the locked buffer and the UTF-8 character calls.
#include <cfloat>
#include <climits>
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include <String.h>

namespace {

// Checks how BString turns values into text and back, how its buffer can be written directly, and
// how it counts and cuts by UTF-8 character. Number output is a table of lambdas that stream into
// an empty string. The other tests mostly reuse one string or buffer from step to step, so their
// order matters. A locked buffer has to be unlocked before the string is read again, since
// unlocking is what settles the length.
TEST(StringFormatTest, AppendsEveryNumberType)
{
	// Floating-point values get two decimals. -0.125 lies exactly halfway and rounds to the even
	// digit, giving "-0.12" and not "-0.13". A null C string adds nothing.
	struct Case {
		std::function<void(BString&)> append;
		const char* expected;
	} cases[] = {
		{[](BString& s) { s << 'c'; }, "c"},
		{[](BString& s) { s << "text"; }, "text"},
		{[](BString& s) { s << BString("other"); }, "other"},
		{[](BString& s) { s << static_cast<const char*>(nullptr); }, ""},
		{[](BString& s) { s << INT_MIN; }, "-2147483648"},
		{[](BString& s) { s << UINT_MAX; }, "4294967295"},
		{[](BString& s) { s << int32(-7); }, "-7"},
		{[](BString& s) { s << uint32(4000000000u); }, "4000000000"},
		{[](BString& s) { s << int64(INT64_MIN); }, "-9223372036854775808"},
		{[](BString& s) { s << uint64(UINT64_MAX); }, "18446744073709551615"},
		{[](BString& s) { s << -5L; }, "-5"},
		{[](BString& s) { s << 5UL; }, "5"},
		{[](BString& s) { s << -6LL; }, "-6"},
		{[](BString& s) { s << 6ULL; }, "6"},
		{[](BString& s) { s << short(-3); }, "-3"},
		{[](BString& s) { s << 1.5f; }, "1.50"},
		{[](BString& s) { s << -0.125; }, "-0.12"},
		{[](BString& s) { s << 2.0 / 3.0; }, "0.67"},
		{[](BString& s) { s << 1e20; }, "100000000000000000000.00"},
		{[](BString& s) { s << true << ' ' << false; }, "true false"},
	};
	for (const Case& c : cases) {
		BString text;
		c.append(text);
		EXPECT_STREQ(text.String(), c.expected);
	}
}

TEST(StringFormatTest, LargeDoublesKeepEveryDigit)
{
	BString text;
	text << DBL_MAX;
	// DBL_MAX has 309 digits before the point, so with ".00" and the terminator it needs 313
	// bytes.
	char expected[400];
	snprintf(expected, sizeof(expected), "%.2f", DBL_MAX);
	EXPECT_STREQ(text.String(), expected);
	EXPECT_GT(text.Length(), 300);
}

TEST(StringFormatTest, Formats)
{
	BString text("old");
	text.SetToFormat("%s=%d", "width", 42);
	EXPECT_STREQ(text.String(), "width=42");
	// %05.1f pads with zeros to five places; 3.25 is an exact tie and rounds to the even 3.2,
	// giving "003.2".
	text.AppendFormat(" (%05.1f)", 3.25);
	EXPECT_STREQ(text.String(), "width=42 (003.2)");

	// The arguments may come from the string itself.
	text.SetToFormat("[%s]", text.String());
	// The old text is both argument and target, so it must be formatted before it is replaced.
	EXPECT_STREQ(text.String(), "[width=42 (003.2)]");
	text.AppendFormat("%s", text.String());
	EXPECT_STREQ(text.String(), "[width=42 (003.2)][width=42 (003.2)]");

	const std::string longText(5000, 'x');
	text.SetToFormat("%s!", longText.c_str());
	// 5000 letters and the exclamation mark: long results must not be cut.
	EXPECT_EQ(text.Length(), 5001);

	text.SetTo("kept");
	// A null format leaves the text alone instead of clearing it.
	text.SetToFormat(nullptr);
	EXPECT_STREQ(text.String(), "kept");
	text.AppendFormat(nullptr);
	EXPECT_STREQ(text.String(), "kept");
}

TEST(StringFormatTest, ScanWithFormat)
{
	const BString text("size 12x34");
	int width = 0, height = 0;
	// Returns the number of values stored, as sscanf() does.
	EXPECT_EQ(text.ScanWithFormat("size %dx%d", &width, &height), 2);
	EXPECT_EQ(width, 12);
	EXPECT_EQ(height, 34);
	EXPECT_EQ(text.ScanWithFormat("colour %d", &width), 0);
}

TEST(StringFormatTest, LockBufferGrowsAndUnlockMeasures)
{
	BString text("ab");
	char* buffer = text.LockBuffer(10);
	ASSERT_NE(buffer, nullptr);
	EXPECT_STREQ(buffer, "ab");
	// LockBuffer(10) gives room for ten characters and a terminator, hence the 11.
	snprintf(buffer, 11, "%s", "0123456789");
	text.UnlockBuffer();
	EXPECT_STREQ(text.String(), "0123456789");
	EXPECT_EQ(text.Length(), 10);

	// A shorter text written into the buffer: the length is measured up to its terminator.
	buffer = text.LockBuffer(20);
	strcpy(buffer, "xyz");
	text.UnlockBuffer(-1);
	EXPECT_EQ(text.Length(), 3);
	EXPECT_STREQ(text.String(), "xyz");

	// A length given is taken as it is, and is terminated.
	buffer = text.LockBuffer(8);
	// No terminator is written here, so the length has to be passed when unlocking.
	memcpy(buffer, "abcdefgh", 8);
	text.UnlockBuffer(5);
	EXPECT_STREQ(text.String(), "abcde");

	// Asking for less room than the text has keeps the text.
	buffer = text.LockBuffer(1);
	EXPECT_STREQ(buffer, "abcde");
	text.UnlockBuffer();
	EXPECT_STREQ(text.String(), "abcde");

	// A length past the buffer is cut to it.
	text.LockBuffer(0);
	text.UnlockBuffer(99);
	EXPECT_EQ(text.Length(), 5);

	BString empty;
	buffer = empty.LockBuffer(0);
	ASSERT_NE(buffer, nullptr);
	// Even an empty string hands out a real, terminated buffer.
	EXPECT_EQ(buffer[0], '\0');
	empty.UnlockBuffer();
	EXPECT_TRUE(empty.IsEmpty());
}

TEST(StringFormatTest, Utf8CharacterCalls)
{
	// "ø" and "å" take two bytes, "€" three.
	const BString text("a\xC3\xB8\xE2\x82\xAC"
					   "b");
	// 1 + 2 + 3 + 1 bytes for four characters.
	EXPECT_EQ(text.Length(), 7);
	EXPECT_EQ(text.CountChars(), 4);
	// Starts at character 1 and takes two: 2 + 3 bytes. A count beyond the end is cut, and a start
	// outside the text gives 0.
	EXPECT_EQ(text.CountBytes(1, 2), 5);
	EXPECT_EQ(text.CountBytes(3, 9), 1);
	EXPECT_EQ(text.CountBytes(9, 1), 0);
	EXPECT_EQ(text.CountBytes(-1, 1), 0);

	int32 bytes = 0;
	const char* euro = text.CharAt(2, &bytes);
	ASSERT_NE(euro, nullptr);
	// The pointer leads into the string and isn't terminated after the character, so the byte
	// count is needed to read it.
	EXPECT_EQ(std::string(euro, static_cast<size_t>(bytes)), "\xE2\x82\xAC");
	EXPECT_EQ(text.CharAt(4, &bytes), nullptr);
	EXPECT_EQ(bytes, 0);
	EXPECT_EQ(text.CharAt(-1), nullptr);

	char buffer[4];
	// Goes in as the room in the buffer and comes back as the bytes used, so it must be set again
	// before each call.
	bytes = sizeof(buffer);
	EXPECT_TRUE(text.CharAt(1, buffer, &bytes));
	EXPECT_EQ(bytes, 2);
	EXPECT_EQ(std::string(buffer, 2), "\xC3\xB8");
	bytes = 2;
	// The character at 2 needs three bytes and just two are offered, so the call fails.
	EXPECT_FALSE(text.CharAt(2, buffer, &bytes));
	EXPECT_FALSE(text.CharAt(0, nullptr, &bytes));

	BString piece;
	text.CopyCharsInto(piece, 1, 2);
	EXPECT_STREQ(piece.String(), "\xC3\xB8\xE2\x82\xAC");
	char room[8];
	int32 roomLength = 4;
	// Characters 1 and 2 need five bytes; a room of four is refused.
	EXPECT_FALSE(text.CopyCharsInto(room, &roomLength, 1, 2));
	roomLength = 8;
	EXPECT_TRUE(text.CopyCharsInto(room, &roomLength, 1, 2));
	EXPECT_EQ(roomLength, 5);

	BString moving(text);
	moving.MoveCharsInto(piece, 2, 1);
	EXPECT_STREQ(piece.String(), "\xE2\x82\xAC");
	EXPECT_STREQ(moving.String(),
		"a\xC3\xB8"
		"b");
	roomLength = 8;
	EXPECT_TRUE(moving.MoveCharsInto(room, &roomLength, 0, 2));
	EXPECT_EQ(std::string(room, static_cast<size_t>(roomLength)), "a\xC3\xB8");
	EXPECT_STREQ(moving.String(), "b");

	// A stray continuation byte counts as a character of its own rather than being lost.
	const BString broken("\x80"
						 "a");
	EXPECT_EQ(broken.CountChars(), 2);
	EXPECT_EQ(broken.CountBytes(0, 1), 1);
}

} // namespace

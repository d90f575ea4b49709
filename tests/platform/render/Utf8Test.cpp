// Decoding UTF-8: well-formed sequences, and every kind of bad byte giving U+FFFD.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <render/Utf8.h>

using namespace saffron::render;

namespace {

std::vector<uint32> Decode(const std::string& text)
{
	std::vector<uint32> codePoints;
	const char* end = text.data() + text.size();
	// NextCodePoint moves the cursor itself, so the loop ends only because each call consumes at
	// least one byte, bad bytes included.
	for (const char* cursor = text.data(); cursor < end;)
		codePoints.push_back(NextCodePoint(cursor, end));
	return codePoints;
}

} // namespace

TEST(Utf8Test, DecodesEveryLength)
{
	// One code point each of one, two, three and four bytes.
	EXPECT_EQ(Decode("A\xc3\xb8\xe2\x82\xac\xf0\x9f\x98\x80"),
		(std::vector<uint32>{'A', 0xf8, 0x20ac, 0x1f600}));
}

TEST(Utf8Test, MalformedBytesGiveOneReplacementEach)
{
	const uint32 bad = kReplacementCharacter;
	struct Case {
		const char* name;
		std::string bytes;
		std::vector<uint32> expected;
	};
	// A bad sequence is not replaced as a whole: the surrogate's three bytes give three
	// replacements. After a broken start, decoding resumes at the next byte, so the 'x' after 0xc3
	// is kept.
	const Case cases[] = {
		{"stray continuation", "\x80x", {bad, 'x'}},
		{"overlong", "\xc0\xaf", {bad, bad}},
		{"overlong three", "\xe0\x80\xaf", {bad, bad, bad}},
		{"surrogate", "\xed\xa0\x80", {bad, bad, bad}},
		{"above the range", "\xf4\x90\x80\x80", {bad, bad, bad, bad}},
		{"cut short", "\xe2\x82", {bad, bad}},
		{"interrupted", "\xc3x", {bad, 'x'}},
		{"never valid", "\xff\xfe", {bad, bad}},
	};
	for (const Case& test : cases)
		EXPECT_EQ(Decode(test.bytes), test.expected) << test.name;
}

TEST(Utf8Test, TextEndStopsAtTheLengthOrTheNul)
{
	const char text[] = "abc\0def";
	// A length of -1 means up to the NUL, at index 3. A given length is only an upper limit: 2
	// stops early, but 7 still stops at the NUL.
	EXPECT_EQ(TextEnd(text, -1), text + 3);
	EXPECT_EQ(TextEnd(text, 2), text + 2);
	EXPECT_EQ(TextEnd(text, 7), text + 3);
	EXPECT_EQ(TextEnd(nullptr, 5), nullptr);
}

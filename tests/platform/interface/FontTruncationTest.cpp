// Strings cut to a width with an ellipsis in each mode, and the widths of several strings.
#include <string>

#include <gtest/gtest.h>

#include <Font.h>
#include <String.h>

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

// A string, a mode, and the result whose own width is the room given: that is the longest cut
// that fits, so the table pins which characters each mode keeps.
struct TruncationCase {
	const char* name;
	const char* text;
	uint32 mode;
	std::string expected;
};

class FontTruncationTest : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(FontTruncationTest, KeepsTheCharactersOfItsModeThatFit)
{
	const TruncationCase& test = GetParam();
	BFont font(be_plain_font);
	const float room = font.StringWidth(test.expected.c_str());
	BString text(test.text);
	font.TruncateString(&text, test.mode, room);
	EXPECT_EQ(std::string(text.String()), test.expected);
	EXPECT_LE(font.StringWidth(text.String()), room);
}

INSTANTIATE_TEST_SUITE_P(Modes, FontTruncationTest,
	::testing::Values(
		TruncationCase{"End", "Saturday morning", B_TRUNCATE_END, "Saturday m" + kEllipsis},
		TruncationCase{
			"Beginning", "Saturday morning", B_TRUNCATE_BEGINNING, kEllipsis + "y morning"},
		TruncationCase{
			"Middle", "Saturday morning", B_TRUNCATE_MIDDLE, "Satur" + kEllipsis + "rning"},
		TruncationCase{"SmartAloneIsMiddle", "Saturday morning", B_TRUNCATE_SMART,
			"Satur" + kEllipsis + "rning"},
		// Multi-byte characters go whole: "é" is two bytes.
		TruncationCase{"WholeCharacters", "\xC3\xA9t\xC3\xA9 ensoleill\xC3\xA9", B_TRUNCATE_END,
			"\xC3\xA9t\xC3\xA9" + kEllipsis},
		TruncationCase{"FitsUnchanged", "Short", B_TRUNCATE_MIDDLE, "Short"}),
	[](const auto& info) { return std::string(info.param.name); });

TEST(FontTruncation, RoomNarrowerThanTheEllipsisLeavesNothing)
{
	BFont font(be_plain_font);
	BString text("Saturday");
	font.TruncateString(&text, B_TRUNCATE_END, font.StringWidth(kEllipsis.c_str()) - 1);
	EXPECT_STREQ(text.String(), "");
	BString justRoom("Saturday");
	font.TruncateString(&justRoom, B_TRUNCATE_END, font.StringWidth(kEllipsis.c_str()));
	EXPECT_EQ(std::string(justRoom.String()), kEllipsis);
}

TEST(FontTruncation, SmartCutsWhatSeveralStringsShareSoTheyStayApart)
{
	BFont font(be_plain_font);
	const char* paths[] = {"/boot/home/Documents/letter-one", "/boot/home/Documents/letter-two"};
	const std::string wanted = "/bo" + kEllipsis + "letter-one";
	BString results[2];
	font.GetTruncatedStrings(paths, 2, B_TRUNCATE_SMART, font.StringWidth(wanted.c_str()), results);
	// What tells them apart, the last word, survives in both.
	EXPECT_NE(std::string(results[0].String()), std::string(results[1].String()));
	EXPECT_NE(std::string(results[0].String()).find("one"), std::string::npos);
	EXPECT_NE(std::string(results[1].String()).find("two"), std::string::npos);
	// The same cut at the end would have lost it.
	BString end(paths[0]);
	font.TruncateString(&end, B_TRUNCATE_END, font.StringWidth(wanted.c_str()));
	EXPECT_EQ(std::string(end.String()).find("one"), std::string::npos);

	char first[64];
	char second[64];
	char* buffers[] = {first, second};
	font.GetTruncatedStrings(paths, 2, B_TRUNCATE_SMART, font.StringWidth(wanted.c_str()), buffers);
	EXPECT_STREQ(first, results[0].String());
	EXPECT_STREQ(second, results[1].String());
}

TEST(FontTruncation, StringWidthsMeasureEachStringToItsLength)
{
	BFont font(be_plain_font);
	font.SetSize(14);
	const char* strings[] = {"Monday", "Tuesday", "Wednesday"};
	const int32 lengths[] = {6, 3, 0};
	float widths[3] = {-1, -1, -1};
	font.GetStringWidths(strings, lengths, 3, widths);
	EXPECT_FLOAT_EQ(widths[0], font.StringWidth("Monday"));
	EXPECT_FLOAT_EQ(widths[1], font.StringWidth("Tue"));
	EXPECT_FLOAT_EQ(widths[2], 0);
}

} // namespace

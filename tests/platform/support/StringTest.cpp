// BString: the operations the widgets and the settings store rely on.
#include <gtest/gtest.h>

#include <String.h>

TEST(StringTest, NullTextReadsAsEmpty)
{
	BString text(nullptr);
	EXPECT_STREQ(text.String(), "");
	EXPECT_EQ(text.Length(), 0);
	text = static_cast<const char*>(nullptr);
	EXPECT_STREQ(text.String(), "");
}

TEST(StringTest, AppendsDecimalNumbers)
{
	BString text;
	text << "day " << 7 << ' ' << -12 << ' ' << int64(2004);
	EXPECT_STREQ(text.String(), "day 7 -12 2004");
}

TEST(StringTest, FindFirstIsNegativeWhenAbsentAndHonoursTheStart)
{
	BString text("one\ntwo\nthree");
	EXPECT_EQ(text.FindFirst("\n"), 3);
	EXPECT_EQ(text.FindFirst("\n", 4), 7);
	EXPECT_LT(text.FindFirst("four"), 0);
	EXPECT_LT(text.FindFirst("one", 99), 0);
}

TEST(StringTest, CopyIntoWritesNoTerminator)
{
	BString text("abcdef");
	char buffer[8];
	memset(buffer, 'x', sizeof(buffer));
	text.CopyInto(buffer, 1, 3);
	EXPECT_EQ(std::string(buffer, 5), "bcdxx");
	text.CopyInto(buffer, 4, 10);
	EXPECT_EQ(std::string(buffer, 3), "efd");
}

TEST(StringTest, ReplaceAllReplacesEveryOccurrenceOnce)
{
	struct Case {
		const char* text;
		const char* from;
		const char* to;
		const char* expected;
	} cases[] = {
		{"a\tb\tc", "\t", "   ", "a   b   c"},
		{"aaa", "a", "aa", "aaaaaa"},
		{"none", "x", "y", "none"},
		{"", "x", "y", ""},
		{"abc", "", "y", "abc"},
	};
	for (const Case& c : cases) {
		BString text(c.text);
		text.ReplaceAll(c.from, c.to, 0);
		EXPECT_STREQ(text.String(), c.expected) << c.text;
	}
}

TEST(StringTest, CountsUtf8Characters)
{
	BString text("Lørdag");
	EXPECT_EQ(text.Length(), 7);
	EXPECT_EQ(text.CountChars(), 6);
}

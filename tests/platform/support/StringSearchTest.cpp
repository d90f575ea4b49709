// BString: searching and comparing.
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <List.h>
#include <String.h>

namespace {

// Checks the BString calls that look into text without changing it: finding, prefixes and
// suffixes, ordering and hashing. Finding and comparing run through tables whose lambdas get a
// const string and return the raw result. FindCalls expects an exact offset or error code, while
// CompareCalls reduces the result to its sign first. The later tests use the same ordering through
// operators and through the global Compare and ICompare as sort functions, where null pointers
// also have a place in the order.
struct FindCase {
	const char* name;
	const char* text;
	std::function<int32(const BString&)> find;
	int32 expected;
};

// A failed search and a bad argument are told apart: text that isn't found gives B_ERROR, also
// when the start lies past the end, while a null pattern or a negative offset gives B_BAD_VALUE.
// An empty pattern is found at 0.
TEST(StringSearchTest, FindCalls)
{
	// The offset means different things by direction and type. FindFirst may match right at it.
	// FindLast with a string needs the match to end at or before it: in "abcabc" the last "bc"
	// covers bytes 4 and 5, so 6 finds it and 5 falls back to 1. FindLast with a char includes the
	// offset itself, so 'a' from 3 gives 3, but BString("a") before 3 gives 0. The Chars forms
	// take and return character positions: the second C3 A5 is character 3, though it begins at
	// byte 5.
	const std::vector<FindCase> cases = {
		{"FindFirst", "abcabc", [](const BString& s) { return s.FindFirst("bc"); }, 1},
		{"FindFirst from", "abcabc", [](const BString& s) { return s.FindFirst("bc", 2); }, 4},
		{"FindFirst at the start offset", "abcabc",
			[](const BString& s) { return s.FindFirst("bc", 4); }, 4},
		{"FindFirst from the end", "abc", [](const BString& s) { return s.FindFirst("c", 3); },
			B_ERROR},
		{"FindFirst from past the end", "abc", [](const BString& s) { return s.FindFirst("c", 9); },
			B_ERROR},
		{"FindFirst from negative", "abc", [](const BString& s) { return s.FindFirst("c", -1); },
			B_BAD_VALUE},
		{"FindFirst absent", "abc", [](const BString& s) { return s.FindFirst("x"); }, B_ERROR},
		{"FindFirst null", "abc",
			[](const BString& s) { return s.FindFirst(static_cast<const char*>(nullptr)); },
			B_BAD_VALUE},
		{"FindFirst in empty", "", [](const BString& s) { return s.FindFirst("a"); }, B_ERROR},
		{"FindFirst empty", "abc", [](const BString& s) { return s.FindFirst(""); }, 0},
		{"FindFirst BString", "abcabc", [](const BString& s) { return s.FindFirst(BString("ca")); },
			2},
		{"FindFirst BString from", "abcabc",
			[](const BString& s) { return s.FindFirst(BString("a"), 1); }, 3},
		{"FindFirst char", "abcabc", [](const BString& s) { return s.FindFirst('c'); }, 2},
		{"FindFirst char from", "abcabc", [](const BString& s) { return s.FindFirst('c', 3); }, 5},
		{"FindFirst char past the end", "abc", [](const BString& s) { return s.FindFirst('c', 4); },
			B_ERROR},
		{"FindLast", "abcabc", [](const BString& s) { return s.FindLast("bc"); }, 4},
		{"FindLast wholly before", "abcabc", [](const BString& s) { return s.FindLast("bc", 5); },
			1},
		{"FindLast ending at the offset", "abcabc",
			[](const BString& s) { return s.FindLast("bc", 6); }, 4},
		{"FindLast before past the end", "abcabc",
			[](const BString& s) { return s.FindLast("bc", 99); }, 4},
		{"FindLast before the start", "abc", [](const BString& s) { return s.FindLast("a", 0); },
			B_ERROR},
		{"FindLast negative", "abc", [](const BString& s) { return s.FindLast("a", -1); },
			B_BAD_VALUE},
		{"FindLast null", "abc",
			[](const BString& s) { return s.FindLast(static_cast<const char*>(nullptr)); },
			B_BAD_VALUE},
		{"FindLast BString", "abcabc", [](const BString& s) { return s.FindLast(BString("a")); },
			3},
		{"FindLast BString before", "abcabc",
			[](const BString& s) { return s.FindLast(BString("a"), 3); }, 0},
		{"FindLast char", "abcabc", [](const BString& s) { return s.FindLast('a'); }, 3},
		{"FindLast char at the offset", "abcabc",
			[](const BString& s) { return s.FindLast('a', 3); }, 3},
		{"FindLast char before", "abcabc", [](const BString& s) { return s.FindLast('a', 2); }, 0},
		{"FindLast char in empty", "", [](const BString& s) { return s.FindLast('a'); }, B_ERROR},
		{"IFindFirst", "Hello HELLO", [](const BString& s) { return s.IFindFirst("hello"); }, 0},
		{"IFindFirst from", "Hello HELLO",
			[](const BString& s) { return s.IFindFirst("hello", 1); }, 6},
		{"IFindFirst absent", "Hello", [](const BString& s) { return s.IFindFirst("hellos"); },
			B_ERROR},
		{"IFindFirst null", "Hello",
			[](const BString& s) { return s.IFindFirst(static_cast<const char*>(nullptr)); },
			B_BAD_VALUE},
		{"IFindFirst BString", "aXb", [](const BString& s) { return s.IFindFirst(BString("x")); },
			1},
		{"IFindFirst BString from", "xaX",
			[](const BString& s) { return s.IFindFirst(BString("x"), 1); }, 2},
		{"IFindLast", "Hello HELLO", [](const BString& s) { return s.IFindLast("hello"); }, 6},
		{"IFindLast before", "Hello HELLO",
			[](const BString& s) { return s.IFindLast("hello", 10); }, 0},
		{"IFindLast BString", "xaX", [](const BString& s) { return s.IFindLast(BString("x")); }, 2},
		{"IFindLast BString before", "xaX",
			[](const BString& s) { return s.IFindLast(BString("X"), 2); }, 0},
		{"FindFirstChars",
			"\xC3\xB8\xC3\xA5"
			"a\xC3\xA5",
			[](const BString& s) { return s.FindFirstChars("\xC3\xA5", 2); }, 3},
		{"FindFirstChars past the end", "\xC3\xB8",
			[](const BString& s) { return s.FindFirstChars("x", 4); }, B_ERROR},
		{"FindLastChars",
			"\xC3\xB8\xC3\xA5"
			"a\xC3\xA5",
			[](const BString& s) { return s.FindLastChars(BString("\xC3\xA5"), 3); }, 1},
	};
	for (const FindCase& c : cases)
		EXPECT_EQ(c.find(BString(c.text)), c.expected) << c.name;
}

TEST(StringSearchTest, StartsAndEndsWith)
{
	const BString text("Hello.TXT");
	EXPECT_TRUE(text.StartsWith("Hello"));
	// An empty prefix fits any text; a null one further down does not.
	EXPECT_TRUE(text.StartsWith(BString("")));
	EXPECT_FALSE(text.StartsWith("hello"));
	EXPECT_TRUE(text.IStartsWith("hello"));
	EXPECT_TRUE(text.IStartsWith(BString("HELLO")));
	// The length cuts the argument, so just "Hel" is compared and the differing "p" doesn't
	// matter.
	EXPECT_TRUE(text.StartsWith("Help", 3));
	EXPECT_TRUE(text.IStartsWith("hEx", 2));
	EXPECT_FALSE(text.StartsWith("Hello.TXT and more"));
	EXPECT_FALSE(text.StartsWith(static_cast<const char*>(nullptr)));
	EXPECT_TRUE(text.EndsWith(".TXT"));
	EXPECT_TRUE(text.EndsWith(BString("TXT")));
	EXPECT_FALSE(text.EndsWith(".txt"));
	EXPECT_TRUE(text.IEndsWith(".txt"));
	EXPECT_TRUE(text.IEndsWith(BString(".Txt")));
	// Here too the length cuts the argument from its front: ".TXT" is what the text has to end
	// with, and the "xx" is ignored.
	EXPECT_TRUE(text.EndsWith(".TXTxx", 4));
	EXPECT_TRUE(text.IEndsWith("txtxx", 3));
	EXPECT_FALSE(text.EndsWith(static_cast<const char*>(nullptr)));
}

// Reduces a comparison result to -1, 0 or 1, so a row doesn't depend on the size of the number
// returned: -7 gives 0 - 1.
int Sign(int value)
{
	return (value > 0) - (value < 0);
}

TEST(StringSearchTest, CompareCalls)
{
	// Bytes compare as unsigned: C3 is 195 and sorts after "a" at 97, where a signed char would
	// make it negative. A text that ends first is the smaller one, even with a length given: "ab"
	// against "abc" over three bytes is less. A length of 0 makes anything equal. CompareAt from
	// beyond the end acts like comparing an empty text.
	struct Case {
		const char* name;
		const char* text;
		std::function<int(const BString&)> compare;
		// Just the direction is expected, as Sign() returns it.
		int sign;
	} cases[] = {
		{"Compare equal", "abc", [](const BString& s) { return s.Compare("abc"); }, 0},
		{"Compare less", "abc", [](const BString& s) { return s.Compare("abd"); }, -1},
		{"Compare prefix", "ab", [](const BString& s) { return s.Compare("abc"); }, -1},
		{"Compare bytes unsigned", "\xC3", [](const BString& s) { return s.Compare("a"); }, 1},
		{"Compare null as empty", "",
			[](const BString& s) { return s.Compare(static_cast<const char*>(nullptr)); }, 0},
		{"Compare BString", "b", [](const BString& s) { return s.Compare(BString("a")); }, 1},
		{"Compare n", "abcX", [](const BString& s) { return s.Compare("abcY", 3); }, 0},
		{"Compare n differs", "abX", [](const BString& s) { return s.Compare("abY", 3); }, -1},
		{"Compare n shorter", "ab", [](const BString& s) { return s.Compare("abc", 3); }, -1},
		{"Compare n zero", "a", [](const BString& s) { return s.Compare("b", 0); }, 0},
		{"Compare BString n", "abX", [](const BString& s) { return s.Compare(BString("abY"), 2); },
			0},
		{"CompareAt", "xxabc", [](const BString& s) { return s.CompareAt(2, BString("abd"), 2); },
			0},
		{"CompareAt past the end", "x",
			[](const BString& s) { return s.CompareAt(5, BString("a"), 1); }, -1},
		{"CompareChars",
			"\xC3\xB8"
			"a",
			[](const BString& s) {
				// One character is the two bytes C3 B8, which are equal on both sides; the
				// differing letters are not reached.
				return s.CompareChars("\xC3\xB8"
									  "b",
					1);
			},
			0},
		{"CompareChars BString",
			"\xC3\xB8"
			"a",
			[](const BString& s) {
				// Two characters take in the letter as well, so "a" against "b" decides.
				return s.CompareChars(BString("\xC3\xB8"
											  "b"),
					2);
			},
			-1},
		{"ICompare", "HeLLo", [](const BString& s) { return s.ICompare("hello"); }, 0},
		{"ICompare less", "apple", [](const BString& s) { return s.ICompare("BANANA"); }, -1},
		{"ICompare BString", "B", [](const BString& s) { return s.ICompare(BString("a")); }, 1},
		{"ICompare n", "ABCx", [](const BString& s) { return s.ICompare("abcy", 3); }, 0},
		{"ICompare BString n", "ABx",
			[](const BString& s) { return s.ICompare(BString("aby"), 3); }, -1},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Sign(c.compare(BString(c.text))), c.sign) << c.name;
}

TEST(StringSearchTest, OperatorsWithCStringsOnEitherSide)
{
	const BString b("b");
	EXPECT_TRUE(b == "b");
	// A literal on the left can't call a member of BString, so both orders of the operands are
	// checked.
	EXPECT_TRUE("b" == b);
	EXPECT_TRUE(b != "a");
	EXPECT_TRUE("a" != b);
	EXPECT_TRUE(b < "c");
	EXPECT_TRUE("a" < b);
	EXPECT_TRUE(b > "a");
	EXPECT_TRUE("c" > b);
	EXPECT_TRUE(b <= "b");
	EXPECT_TRUE("b" <= b);
	EXPECT_TRUE(b >= "b");
	EXPECT_TRUE("c" >= b);
	EXPECT_FALSE("c" <= b);
	EXPECT_FALSE("a" >= b);
	// A prefix sorts before the longer text.
	EXPECT_TRUE(b < BString("ba"));
	// A null C string compares equal to the empty string; the cast picks the const char* operator.
	EXPECT_TRUE(BString("") == static_cast<const char*>(nullptr));
}

// BList passes the sort function pointers to its slots, not the items. The slots hold BString
// pointers, hence the double indirection; casting straight to BString would read a pointer as an
// object.
int SortByName(const void* a, const void* b)
{
	return Compare(*static_cast<const BString* const*>(a), *static_cast<const BString* const*>(b));
}

TEST(StringSearchTest, GlobalComparesSort)
{
	BString pear("pear"), apple("Apple"), fig("fig");
	BList list;
	// The list stores addresses of the local strings, so these must outlive it, and the checks
	// below can compare pointers.
	list.AddItem(&pear);
	list.AddItem(&apple);
	list.AddItem(&fig);
	// Case counts here: "A" is 65 and comes before the lowercase letters.
	list.SortItems(SortByName);
	EXPECT_EQ(list.ItemAt(0), &apple);
	EXPECT_EQ(list.ItemAt(1), &fig);
	EXPECT_EQ(list.ItemAt(2), &pear);

	std::vector<BString*> names = {&pear, &fig, &apple};
	// std::sort needs a strict order, so equal strings must give false; "< 0" does that and "<= 0"
	// would not.
	std::sort(names.begin(), names.end(),
		[](const BString* a, const BString* b) { return ICompare(a, b) < 0; });
	EXPECT_EQ(names[0], &apple);
	EXPECT_EQ(names[2], &pear);

	EXPECT_LT(Compare(BString("a"), BString("b")), 0);
	EXPECT_EQ(ICompare(BString("A"), BString("a")), 0);
	// A null pointer sorts before a string, and two null pointers are equal, so a list with gaps
	// still has a consistent order.
	EXPECT_LT(Compare(nullptr, &apple), 0);
	EXPECT_GT(ICompare(&apple, nullptr), 0);
	EXPECT_EQ(Compare(static_cast<const BString*>(nullptr), nullptr), 0);
}

TEST(StringSearchTest, HashValueFollowsTheText)
{
	// The member and the static function must agree, so a hash taken from a C string can be used
	// to look up a BString.
	EXPECT_EQ(BString("same").HashValue(), BString::HashValue("same"));
	EXPECT_NE(BString("same").HashValue(), BString("Same").HashValue());
	// Null hashes like the empty string, in keeping with the comparison that treats the two as
	// equal.
	EXPECT_EQ(BString::HashValue(nullptr), BString().HashValue());
}

} // namespace

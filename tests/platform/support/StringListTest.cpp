// The string list: adding, removing by index and by value, ordering, joining, and splitting.
#include <gtest/gtest.h>

#include <String.h>
#include <StringList.h>

#include <string>
#include <vector>

namespace {

// Checks BStringList by building short lists, changing them and comparing the whole content
// afterwards. ListOf fills a list through Add, and Strings copies one into a std::vector, so the
// comparisons don't lean on the list's own operators and failures print readably. Within a test
// the calls work on the same list, so an index refers to what the previous call left. Splitting is
// covered here too, because BString::Split delivers its pieces into such a list.
BStringList ListOf(std::initializer_list<const char*> strings)
{
	BStringList list;
	for (const char* string : strings)
		EXPECT_TRUE(list.Add(string));
	return list;
}

std::vector<std::string> Strings(const BStringList& list)
{
	std::vector<std::string> strings;
	for (int32 i = 0; i < list.CountStrings(); i++)
		strings.emplace_back(list.StringAt(i).String());
	return strings;
}

using Texts = std::vector<std::string>;

} // namespace

TEST(StringList, AddsAtIndexesAndRefusesThoseOutOfRange)
{
	BStringList list = ListOf({"b", "d"});
	EXPECT_TRUE(list.Add("a", 0));
	// The list is "a", "b", "d" at this point, so index 2 puts "c" before "d". An index equal to
	// the count appends; 6 with five strings is refused.
	EXPECT_TRUE(list.Add("c", 2));
	EXPECT_TRUE(list.Add("e", 4));
	EXPECT_FALSE(list.Add("x", 6));
	EXPECT_FALSE(list.Add("x", -1));
	EXPECT_EQ(Strings(list), (Texts{"a", "b", "c", "d", "e"}));
	// Adding the list to itself must read the old five strings while it grows: they go in as a
	// block before index 1.
	EXPECT_TRUE(list.Add(list, 1));
	EXPECT_EQ(Strings(list), (Texts{"a", "a", "b", "c", "d", "e", "b", "c", "d", "e"}));
	// Reading out of range gives an empty string, not an error.
	EXPECT_EQ(list.StringAt(10), "");
	EXPECT_EQ(list.First(), "a");
	EXPECT_EQ(list.Last(), "e");
	EXPECT_EQ(BStringList().Last(), "");
}

TEST(StringList, RemovesByValueByIndexAndByRange)
{
	BStringList list = ListOf({"One", "two", "one", "three", "ONE"});
	EXPECT_TRUE(list.Remove(BString("one")));
	EXPECT_EQ(Strings(list), (Texts{"One", "two", "three", "ONE"}));
	// With case ignored, both "One" and "ONE" go: removing by value takes out all matches, not
	// just the first.
	EXPECT_TRUE(list.Remove(BString("one"), true));
	EXPECT_EQ(Strings(list), (Texts{"two", "three"}));
	EXPECT_FALSE(list.Remove(BString("four")));
	// The cast selects removal by index, which returns the removed string, or an empty one when
	// out of range.
	EXPECT_EQ(list.Remove(int32(1)), "three");
	EXPECT_EQ(list.Remove(int32(5)), "");

	BStringList range = ListOf({"a", "b", "c", "d"});
	// 2 + 3 goes beyond the four strings, so the range is refused whole and not cut to fit.
	EXPECT_FALSE(range.Remove(2, 3));
	EXPECT_TRUE(range.Remove(1, 2));
	EXPECT_EQ(Strings(range), (Texts{"a", "d"}));
	// "z" isn't in the list, but the call still succeeds and removes "d".
	EXPECT_TRUE(range.Remove(ListOf({"d", "z"})));
	EXPECT_EQ(Strings(range), (Texts{"a"}));
}

TEST(StringList, SortsSwapsMovesAndFinds)
{
	BStringList list = ListOf({"pear", "Apple", "fig", "apple"});
	// Plain sorting goes by byte value, so uppercase "Apple" comes before "apple".
	list.Sort();
	EXPECT_EQ(Strings(list), (Texts{"Apple", "apple", "fig", "pear"}));
	list.Sort(true);
	EXPECT_EQ(Strings(list), (Texts{"Apple", "apple", "fig", "pear"}));
	// The target is the index the string has afterwards: "Apple" ends up at 3, and the others move
	// down by one.
	EXPECT_TRUE(list.Move(0, 3));
	EXPECT_EQ(Strings(list), (Texts{"apple", "fig", "pear", "Apple"}));
	EXPECT_TRUE(list.Move(2, 0));
	EXPECT_EQ(Strings(list), (Texts{"pear", "apple", "fig", "Apple"}));
	EXPECT_TRUE(list.Swap(0, 2));
	EXPECT_FALSE(list.Swap(0, 4));
	EXPECT_FALSE(list.Move(4, 0));
	EXPECT_TRUE(list.Replace(3, "kiwi"));
	EXPECT_FALSE(list.Replace(4, "kiwi"));
	EXPECT_EQ(Strings(list), (Texts{"fig", "apple", "pear", "kiwi"}));
	EXPECT_EQ(list.IndexOf("PEAR"), -1);
	EXPECT_EQ(list.IndexOf("PEAR", true), 2);
	EXPECT_TRUE(list.HasString("kiwi"));
	EXPECT_TRUE(list == ListOf({"fig", "apple", "pear", "kiwi"}));
	EXPECT_TRUE(list != ListOf({"fig"}));
}

TEST(StringList, JoinsWithAWholeOrCutSeparator)
{
	const BStringList list = ListOf({"usr", "local", "bin"});
	EXPECT_EQ(list.Join("/"), "usr/local/bin");
	// The second argument cuts the separator to its first byte, leaving the comma without the
	// space.
	EXPECT_EQ(list.Join(", ", 1), "usr,local,bin");
	EXPECT_EQ(list.Join(nullptr), "usrlocalbin");
	EXPECT_EQ(BStringList().Join("/"), "");
}

TEST(StringList, ForEachStopsWhenTheFunctionSaysSo)
{
	BStringList list = ListOf({"a", "stop", "c"});
	std::vector<std::string> seen;
	// Returning true ends the walk. The string is recorded before the comparison, so "stop" itself
	// is seen and "c" is not. The lambda captures nothing; the vector reaches it through the
	// argument pointer.
	list.DoForEach(
		[](const BString& string, void* argument) {
			static_cast<std::vector<std::string>*>(argument)->emplace_back(string.String());
			return string == "stop";
		},
		&seen);
	EXPECT_EQ(seen, (Texts{"a", "stop"}));
}

TEST(StringSplit, PiecesBetweenTheSeparators)
{
	struct Case {
		const char* text;
		const char* separator;
		bool noEmpty;
		Texts expected;
	};
	// Separators at the ends produce empty pieces, so ",a," gives three. With noEmpty they are
	// dropped, and an empty text then gives no piece at all. A null or empty separator leaves the
	// text whole.
	const Case cases[] = {
		{"a,b,,c", ",", false, {"a", "b", "", "c"}},
		{"a,b,,c", ",", true, {"a", "b", "c"}},
		{",a,", ",", false, {"", "a", ""}},
		{",a,", ",", true, {"a"}},
		{"one::two", "::", false, {"one", "two"}},
		{"whole", nullptr, false, {"whole"}},
		{"whole", "", false, {"whole"}},
		{"", ",", false, {""}},
		{"", ",", true, {}},
		{"abc", "abcd", false, {"abc"}},
	};
	for (const Case& test : cases) {
		// Starts with a string in it to show that Split appends and doesn't clear the list.
		BStringList list = ListOf({"kept"});
		EXPECT_TRUE(BString(test.text).Split(test.separator, test.noEmpty, list)) << test.text;
		Texts expected{"kept"};
		expected.insert(expected.end(), test.expected.begin(), test.expected.end());
		EXPECT_EQ(Strings(list), expected)
			<< test.text << " by " << (test.separator ? test.separator : "null");
	}
}

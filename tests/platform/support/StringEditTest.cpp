// BString: the calls that change the text, each as a table of cases.
#include <functional>

#include <gtest/gtest.h>

#include <String.h>

namespace {

// Runs the BString calls that change text and checks what each leaves behind. Most tests are
// tables: a row names a starting text, a lambda that edits it in place and the text expected
// afterwards, and RunEdits applies the rows one by one, each to a fresh string. Calls that also
// fill a second string or a byte buffer don't fit a row, so MoveInto, CopyInto and Adopt have
// tests of their own at the end. There the steps share their strings, so a later check depends on
// what the earlier calls left.
struct EditCase {
	const char* name;
	const char* before;
	// Gets the string by reference, so the edit shows in RunEdits. Whatever the BString call
	// returns is dropped here.
	std::function<void(BString&)> edit;
	// Must not be null, because RunEdits also takes its strlen().
	const char* after;
};

// Uses EXPECT rather than ASSERT, so a failing row is reported with its name and the remaining
// rows still run.
void RunEdits(const std::vector<EditCase>& cases)
{
	for (const EditCase& c : cases) {
		// Built anew for each row, so rows don't affect one another and can be reordered freely.
		BString text(c.before);
		c.edit(text);
		EXPECT_STREQ(text.String(), c.after) << c.name << " on \"" << c.before << "\"";
		// Comparing C strings stops at the first terminator, so a stale length would slip through.
		// After Remove(1, 2) on "abcdef" the text is "adef" and Length() has to say 4, not 6.
		EXPECT_EQ(text.Length(), static_cast<int32>(strlen(c.after))) << c.name;
	}
}

// Remove takes a byte offset and a count, and the count is cut at the end of the text: Remove(4,
// 99) on "abcdef" drops "ef". A negative offset, or one at or past the end, changes nothing, while
// a negative length given to Truncate empties the string.
TEST(StringEditTest, RemoveCalls)
{
	// RemoveAll goes on behind each match, so "aaaa" holds two matches of "aa" and ends up empty.
	// RemoveSet looks at single bytes, RemoveCharsSet at whole UTF-8 characters: C3 B8 and C3 A5
	// share their first byte, so removing the first one bytewise would damage the second. Some
	// literals are split in two because a hex escape swallows any hex digit behind it, and "b" or
	// "c" would become part of the number.
	RunEdits({
		{"Remove middle", "abcdef", [](BString& s) { s.Remove(1, 2); }, "adef"},
		{"Remove past the end", "abcdef", [](BString& s) { s.Remove(4, 99); }, "abcd"},
		{"Remove from past the end", "abc", [](BString& s) { s.Remove(3, 1); }, "abc"},
		{"Remove negative", "abc", [](BString& s) { s.Remove(-1, 2); }, "abc"},
		{"Remove nothing", "abc", [](BString& s) { s.Remove(0, 0); }, "abc"},
		{"RemoveFirst", "a-b-c", [](BString& s) { s.RemoveFirst("-"); }, "ab-c"},
		{"RemoveLast", "a-b-c", [](BString& s) { s.RemoveLast("-"); }, "a-bc"},
		{"RemoveAll", "a-b-c", [](BString& s) { s.RemoveAll("-"); }, "abc"},
		{"RemoveAll overlapping", "aaaa", [](BString& s) { s.RemoveAll("aa"); }, ""},
		{"RemoveFirst BString", "x--y--", [](BString& s) { s.RemoveFirst(BString("--")); }, "xy--"},
		{"RemoveLast BString", "x--y--", [](BString& s) { s.RemoveLast(BString("--")); }, "x--y"},
		{"RemoveAll BString", "x--y--", [](BString& s) { s.RemoveAll(BString("--")); }, "xy"},
		{"RemoveAll absent", "abc", [](BString& s) { s.RemoveAll("z"); }, "abc"},
		{"RemoveAll empty", "abc", [](BString& s) { s.RemoveAll(""); }, "abc"},
		{"RemoveAll null", "abc",
			[](BString& s) { s.RemoveAll(static_cast<const char*>(nullptr)); }, "abc"},
		{"RemoveSet", "a,b;c d", [](BString& s) { s.RemoveSet(",; "); }, "abcd"},
		{"RemoveSet null", "a,b", [](BString& s) { s.RemoveSet(nullptr); }, "a,b"},
		{"RemoveCharsSet",
			"a\xC3\xB8"
			"b\xC3\xA5"
			"c",
			[](BString& s) { s.RemoveCharsSet("\xC3\xB8"); },
			"ab\xC3\xA5"
			"c"},
		{"RemoveChars", "\xC3\xB8\xC3\xA5xy", [](BString& s) { s.RemoveChars(1, 2); }, "\xC3\xB8y"},
		{"RemoveChars past the end", "ab", [](BString& s) { s.RemoveChars(5, 2); }, "ab"},
		{"Truncate", "abcdef", [](BString& s) { s.Truncate(2); }, "ab"},
		{"Truncate longer", "ab", [](BString& s) { s.Truncate(9); }, "ab"},
		{"Truncate negative", "ab", [](BString& s) { s.Truncate(-3); }, ""},
		{"Truncate not lazy", "abc", [](BString& s) { s.Truncate(1, false); }, "a"},
		{"TruncateChars", "\xC3\xB8\xC3\xA5z", [](BString& s) { s.TruncateChars(2); },
			"\xC3\xB8\xC3\xA5"},
	});
}

// The optional last arguments are a limit on the replacements, for the Replace forms, and the
// offset where the search begins. Replace("x", "y", 2, 1) on "x x x x" skips the match at 0 and
// changes those at 2 and 4.
TEST(StringEditTest, ReplaceCalls)
{
	// Replacement text isn't searched again; otherwise replacing "a" by "aa" would never finish. A
	// null replacement deletes the matches, a null search text changes nothing. The Chars forms
	// count the offset in characters: in the ReplaceAllChars row the dashes are at bytes 2 and 5,
	// and character offset 2 is byte 3, so just the second one changes. Taken as a byte offset, 2
	// would have hit both.
	RunEdits({
		{"ReplaceFirst", "a.b.c", [](BString& s) { s.ReplaceFirst(".", "::"); }, "a::b.c"},
		{"ReplaceLast", "a.b.c", [](BString& s) { s.ReplaceLast(".", "::"); }, "a.b::c"},
		{"ReplaceAll", "a.b.c", [](BString& s) { s.ReplaceAll(".", "::"); }, "a::b::c"},
		{"ReplaceAll from offset", "a.b.c", [](BString& s) { s.ReplaceAll(".", "", 2); }, "a.bc"},
		{"ReplaceAll from past the end", "a.b", [](BString& s) { s.ReplaceAll(".", "", 9); },
			"a.b"},
		{"ReplaceAll not searched again", "aaa", [](BString& s) { s.ReplaceAll("a", "aa"); },
			"aaaaaa"},
		{"ReplaceAll with null", "a.b", [](BString& s) { s.ReplaceAll(".", nullptr); }, "ab"},
		{"ReplaceAll null old", "a.b", [](BString& s) { s.ReplaceAll(nullptr, "x"); }, "a.b"},
		{"Replace at most two", "x x x x", [](BString& s) { s.Replace("x", "y", 2); }, "y y x x"},
		{"Replace two from offset", "x x x x", [](BString& s) { s.Replace("x", "y", 2, 1); },
			"x y y x"},
		{"Replace none", "x x", [](BString& s) { s.Replace("x", "y", 0); }, "x x"},
		{"ReplaceFirst char", "banana", [](BString& s) { s.ReplaceFirst('a', 'o'); }, "bonana"},
		{"ReplaceLast char", "banana", [](BString& s) { s.ReplaceLast('a', 'o'); }, "banano"},
		{"ReplaceAll char", "banana", [](BString& s) { s.ReplaceAll('a', 'o'); }, "bonono"},
		{"ReplaceAll char from", "banana", [](BString& s) { s.ReplaceAll('a', 'o', 2); }, "banono"},
		{"Replace char twice", "banana", [](BString& s) { s.Replace('a', 'o', 2); }, "bonona"},
		{"IReplaceFirst", "Hello hello", [](BString& s) { s.IReplaceFirst("HELLO", "bye"); },
			"bye hello"},
		{"IReplaceLast", "Hello hello", [](BString& s) { s.IReplaceLast("HELLO", "bye"); },
			"Hello bye"},
		{"IReplaceAll", "aAaA", [](BString& s) { s.IReplaceAll("a", "-"); }, "----"},
		{"IReplace twice", "aAaA", [](BString& s) { s.IReplace("A", "-", 2); }, "--aA"},
		{"IReplaceAll char", "aAbB", [](BString& s) { s.IReplaceAll('b', 'c'); }, "aAcc"},
		{"IReplaceFirst char", "xAa", [](BString& s) { s.IReplaceFirst('a', 'z'); }, "xza"},
		{"IReplaceLast char", "Aax", [](BString& s) { s.IReplaceLast('A', 'z'); }, "Azx"},
		{"IReplace char", "AaAa", [](BString& s) { s.IReplace('a', '.', 3, 1); }, "A..."},
		{"ReplaceSet char", "a,b;c", [](BString& s) { s.ReplaceSet(",;", '_'); }, "a_b_c"},
		{"ReplaceSet text", "a,b;c", [](BString& s) { s.ReplaceSet(",;", ", "); }, "a, b, c"},
		{"ReplaceCharsSet",
			"1\xE2\x80\xA6"
			"2\xE2\x80\xA6",
			[](BString& s) { s.ReplaceCharsSet("\xE2\x80\xA6", "..."); }, "1...2..."},
		{"ReplaceAllChars", "\xC3\xB8-\xC3\xB8-",
			[](BString& s) { s.ReplaceAllChars("-", "+", 2); }, "\xC3\xB8-\xC3\xB8+"},
		{"ReplaceChars", "-\xC3\xB8-\xC3\xB8-", [](BString& s) { s.ReplaceChars("-", "+", 1, 1); },
			"-\xC3\xB8+\xC3\xB8-"},
	});
}

// The position comes last in the Insert overloads, after the optional start and length within the
// inserted text. Insert("xbcx", 1, 2, 1) skips one byte of the source, takes "bc" and puts it at
// offset 1.
TEST(StringEditTest, InsertAppendAndPrependCalls)
{
	// A position equal to the length appends; one beyond it, or a negative one, leaves the text
	// alone. Lengths larger than the source are cut to it. When a string is inserted into or
	// appended to itself, the source lies in the buffer being changed, so the old bytes have to
	// survive until they are copied: "ab" with itself at 1 gives "aabb". SetByteAt refuses index 3
	// of "abc", which is the terminator.
	RunEdits({
		{"Insert", "ad", [](BString& s) { s.Insert("bc", 1); }, "abcd"},
		{"Insert at the end", "ab", [](BString& s) { s.Insert("c", 2); }, "abc"},
		{"Insert past the end", "ab", [](BString& s) { s.Insert("c", 3); }, "ab"},
		{"Insert negative", "ab", [](BString& s) { s.Insert("c", -1); }, "ab"},
		{"Insert null", "ab", [](BString& s) { s.Insert(static_cast<const char*>(nullptr), 1); },
			"ab"},
		{"Insert length", "ad", [](BString& s) { s.Insert("bcx", 2, 1); }, "abcd"},
		{"Insert part", "ad", [](BString& s) { s.Insert("xbcx", 1, 2, 1); }, "abcd"},
		{"Insert part past its end", "ad", [](BString& s) { s.Insert("xb", 1, 9, 1); }, "abd"},
		{"Insert BString", "ad", [](BString& s) { s.Insert(BString("bc"), 1); }, "abcd"},
		{"Insert BString length", "ad", [](BString& s) { s.Insert(BString("bcx"), 2, 1); }, "abcd"},
		{"Insert BString part", "ad", [](BString& s) { s.Insert(BString("xbcx"), 1, 2, 1); },
			"abcd"},
		{"Insert itself", "ab", [](BString& s) { s.Insert(s, 1); }, "aabb"},
		{"Insert own text", "ab", [](BString& s) { s.Insert(s.String(), 1); }, "aabb"},
		{"Insert chars", "ad", [](BString& s) { s.Insert('-', 3, 1); }, "a---d"},
		{"InsertChars", "\xC3\xB8\xC3\xB8", [](BString& s) { s.InsertChars("x", 1); },
			"\xC3\xB8x\xC3\xB8"},
		{"InsertChars count", "ab", [](BString& s) { s.InsertChars("\xC3\xB8\xC3\xA5", 1, 1); },
			"a\xC3\xB8"
			"b"},
		{"InsertChars part", "ab", [](BString& s) { s.InsertChars("\xC3\xB8\xC3\xA5z", 1, 1, 2); },
			"ab\xC3\xA5"},
		{"InsertChars past the end", "ab", [](BString& s) { s.InsertChars("x", 3); }, "ab"},
		{"InsertChars BString itself",
			"\xC3\xB8"
			"a",
			[](BString& s) { s.InsertChars(s, 1, 1); },
			"\xC3\xB8\xC3\xB8"
			"a"},
		{"Append", "a", [](BString& s) { s.Append("bc"); }, "abc"},
		{"Append length", "a", [](BString& s) { s.Append("bcd", 2); }, "abc"},
		{"Append length past its end", "a", [](BString& s) { s.Append("b", 9); }, "ab"},
		{"Append BString length", "a", [](BString& s) { s.Append(BString("bcd"), 2); }, "abc"},
		{"Append itself", "ab", [](BString& s) { s.Append(s); }, "abab"},
		{"Append chars", "a", [](BString& s) { s.Append('.', 3); }, "a..."},
		{"Append negative count", "a", [](BString& s) { s.Append('.', -3); }, "a"},
		{"AppendChars", "a", [](BString& s) { s.AppendChars("\xC3\xB8\xC3\xA5", 1); }, "a\xC3\xB8"},
		{"AppendChars BString", "a", [](BString& s) { s.AppendChars(BString("bc"), 9); }, "abc"},
		{"Prepend", "c", [](BString& s) { s.Prepend("ab"); }, "abc"},
		{"Prepend BString", "c", [](BString& s) { s.Prepend(BString("ab")); }, "abc"},
		{"Prepend length", "c", [](BString& s) { s.Prepend("abx", 2); }, "abc"},
		{"Prepend BString length", "c", [](BString& s) { s.Prepend(BString("abx"), 2); }, "abc"},
		{"Prepend chars", "c", [](BString& s) { s.Prepend('>', 2); }, ">>c"},
		{"Prepend null", "c", [](BString& s) { s.Prepend(static_cast<const char*>(nullptr)); },
			"c"},
		{"PrependChars", "c", [](BString& s) { s.PrependChars("\xC3\xB8\xC3\xA5", 1); },
			"\xC3\xB8"
			"c"},
		{"SetTo BString length", "", [](BString& s) { s.SetTo(BString("abc"), 2); }, "ab"},
		{"SetTo char", "x", [](BString& s) { s.SetTo('z', 3); }, "zzz"},
		{"SetToChars", "", [](BString& s) { s.SetToChars("\xC3\xB8\xC3\xA5", 1); }, "\xC3\xB8"},
		{"SetByteAt", "abc", [](BString& s) { s.SetByteAt(1, 'X'); }, "aXc"},
		{"SetByteAt past the end", "abc", [](BString& s) { s.SetByteAt(3, 'X'); }, "abc"},
	});
}

TEST(StringEditTest, CaseCalls)
{
	// Case changes touch ASCII letters and leave the bytes of C3 B8 as they are. Capitalize raises
	// the first byte and lowers the rest, so a leading space means that no letter is raised. For
	// CapitalizeEachWord anything but a letter ends a word, digits included, which is why "3rd"
	// becomes "3Rd".
	RunEdits({
		{"ToLower", "MiXeD 1", [](BString& s) { s.ToLower(); }, "mixed 1"},
		{"ToUpper", "MiXeD 1", [](BString& s) { s.ToUpper(); }, "MIXED 1"},
		{"ToUpper leaves UTF-8", "\xC3\xB8z", [](BString& s) { s.ToUpper(); }, "\xC3\xB8Z"},
		{"Capitalize", "hELLO wORLD", [](BString& s) { s.Capitalize(); }, "Hello world"},
		{"Capitalize not a letter", " hI", [](BString& s) { s.Capitalize(); }, " hi"},
		{"Capitalize empty", "", [](BString& s) { s.Capitalize(); }, ""},
		{"CapitalizeEachWord", "hELLO wide-wORLD 3rd", [](BString& s) { s.CapitalizeEachWord(); },
			"Hello Wide-World 3Rd"},
	});
}

// CharacterEscape with two arguments works on the string's own text; with three, the first
// argument is the source and replaces the old text.
TEST(StringEditTest, EscapeAndTrimCalls)
{
	// A null set leaves the text as it is, but a null source empties it. The source may be the
	// string's own buffer, so it must be read before it is overwritten. An escape character with
	// nothing behind it is kept when deescaping, so "ab" and a single backslash come back
	// unchanged.
	RunEdits({
		{"CharacterEscape", "a\"b\\c", [](BString& s) { s.CharacterEscape("\"\\", '\\'); },
			"a\\\"b\\\\c"},
		{"CharacterEscape from original", "old",
			[](BString& s) { s.CharacterEscape("x y", " ", '\\'); }, "x\\ y"},
		{"CharacterEscape own text", "a b",
			[](BString& s) { s.CharacterEscape(s.String(), " ", '%'); }, "a% b"},
		{"CharacterEscape null set", "a b", [](BString& s) { s.CharacterEscape(nullptr, '\\'); },
			"a b"},
		{"CharacterEscape null original", "a",
			[](BString& s) { s.CharacterEscape(nullptr, " ", '\\'); }, ""},
		{"CharacterDeescape", "a\\\"b\\\\c", [](BString& s) { s.CharacterDeescape('\\'); },
			"a\"b\\c"},
		{"CharacterDeescape keeps a trailing escape", "ab\\",
			[](BString& s) { s.CharacterDeescape('\\'); }, "ab\\"},
		{"CharacterDeescape from original", "old",
			[](BString& s) { s.CharacterDeescape("x\\ y", '\\'); }, "x y"},
		{"Trim", " \t a b \n", [](BString& s) { s.Trim(); }, "a b"},
		{"Trim all space", " \t\r\n", [](BString& s) { s.Trim(); }, ""},
		{"Trim nothing", "ab", [](BString& s) { s.Trim(); }, "ab"},
	});
}

TEST(StringEditTest, EscapeThenDeescapeGivesTheText)
{
	for (const char* text : {"", "plain", "\\", "a \"quoted\" \\path\\", "\\\\\"\""}) {
		BString round(text);
		// The backslash has to be in the escaped set itself. Otherwise the one already in \path
		// would be taken for an escape on the way back and get lost.
		round.CharacterEscape("\"\\", '\\').CharacterDeescape('\\');
		EXPECT_STREQ(round.String(), text);
	}
}

TEST(StringEditTest, MoveIntoTakesThePieceOut)
{
	BString text("abcdef");
	BString piece("old");
	// Offset 1 and length 3 take "bcd"; the old content of piece is replaced, not added to.
	text.MoveInto(piece, 1, 3);
	EXPECT_STREQ(piece.String(), "bcd");
	EXPECT_STREQ(text.String(), "aef");

	// The text is "aef" by now, so a length of 99 is cut to the single byte left behind offset 2.
	text.MoveInto(piece, 2, 99);
	EXPECT_STREQ(piece.String(), "f");
	EXPECT_STREQ(text.String(), "ae");

	// An offset past the end finds nothing to move, yet piece is still emptied rather than keeping
	// its old "f".
	text.MoveInto(piece, 5, 1);
	EXPECT_STREQ(piece.String(), "");
	EXPECT_STREQ(text.String(), "ae");

	// Into itself: the string becomes the piece.
	BString self("abcdef");
	self.MoveInto(self, 2, 2);
	EXPECT_STREQ(self.String(), "cd");

	char buffer[4] = {'x', 'x', 'x', 'x'};
	BString bytes("1234");
	bytes.MoveInto(buffer, 1, 2);
	// Compared as four bytes because the buffer form writes no terminator: the two untouched x
	// must still be there.
	EXPECT_EQ(std::string(buffer, 4), "23xx");
	EXPECT_STREQ(bytes.String(), "14");
	// With no buffer to receive it, the byte must stay in the string instead of being lost.
	bytes.MoveInto(static_cast<char*>(nullptr), 0, 1);
	EXPECT_STREQ(bytes.String(), "14");
}

TEST(StringEditTest, CopyIntoLeavesTheSource)
{
	BString text("abcdef");
	BString piece;
	// The call returns the destination, not the source; the addresses are compared because equal
	// text wouldn't prove that.
	EXPECT_EQ(&text.CopyInto(piece, 2, 2), &piece);
	EXPECT_STREQ(piece.String(), "cd");
	EXPECT_STREQ(text.String(), "abcdef");
	// Offset 6 is exactly the length, so there is nothing to copy and the destination becomes
	// empty.
	text.CopyInto(piece, 6, 1);
	EXPECT_STREQ(piece.String(), "");
	// With source and destination the same, the string is reduced to the copied piece, so here the
	// source does change.
	text.CopyInto(text, 1, 2);
	EXPECT_STREQ(text.String(), "bc");
}

TEST(StringEditTest, AdoptEmptiesTheSource)
{
	BString from("taken");
	BString to("old");
	// The text changes hands: the old content of the target is dropped and the source is left
	// empty.
	to.Adopt(from);
	EXPECT_STREQ(to.String(), "taken");
	EXPECT_STREQ(from.String(), "");
	// Adopting itself must keep the text; emptying the source as usual would lose it.
	to.Adopt(to);
	EXPECT_STREQ(to.String(), "taken");

	BString part("abcdef");
	// The length limits what the target gets: two bytes of "abcdef".
	to.Adopt(part, 2);
	EXPECT_STREQ(to.String(), "ab");
	BString chars("\xC3\xB8\xC3\xA5z");
	// One character here is two bytes. The source ends up empty all the same, so the characters
	// not taken are gone too.
	to.AdoptChars(chars, 1);
	EXPECT_STREQ(to.String(), "\xC3\xB8");
	EXPECT_TRUE(chars.IsEmpty());
}

} // namespace

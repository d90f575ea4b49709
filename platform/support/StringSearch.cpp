// The byte string: comparing, searching and replacing.
#include <algorithm>
#include <climits>

#include "AllocationPrivate.h"
#include "String.h"
#include "StringList.h"
#include "StringPrivate.h"

using saffron::text::View;

namespace {

// Both bytes are folded to lower case and subtracted as unsigned values, so bytes from 0x80 up
// sort after ASCII. "Zoo" against "apple" gives 122 - 97 = 25. When the common part is equal the
// shorter text comes first, so "ab" sorts before "ABC".
int CompareIgnoringCase(std::string_view a, std::string_view b)
{
	const size_t common = std::min(a.size(), b.size());
	for (size_t i = 0; i < common; i++) {
		const int difference = static_cast<unsigned char>(saffron::text::AsciiLower(a[i])) -
			static_cast<unsigned char>(saffron::text::AsciiLower(b[i]));
		if (difference != 0)
			return difference;
	}
	return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// All the member comparisons end here. Only the sign of the result has a meaning, since the two
// branches produce different magnitudes.
int CompareViews(std::string_view a, std::string_view b, bool ignoreCase)
{
	return ignoreCase ? CompareIgnoringCase(a, b) : a.compare(b);
}

// A negative length is raised to 0 first; cast directly, it would become a huge size_t and select
// the whole text.
std::string_view Prefix(std::string_view text, int32 length)
{
	return text.substr(0, static_cast<size_t>(std::max<int32>(length, 0)));
}

// A null prefix never matches, but an empty one always does, and so does a `maxLength` of 0 or
// less, which cuts the prefix to nothing. The size test must come first, or a short text would be
// compared with a longer prefix.
bool HasPrefix(std::string_view text, const char* prefix, int32 maxLength, bool ignoreCase)
{
	if (prefix == nullptr)
		return false;
	const std::string_view wanted = View(prefix, maxLength);
	return text.size() >= wanted.size() &&
		CompareViews(text.substr(0, wanted.size()), wanted, ignoreCase) == 0;
}

bool HasSuffix(std::string_view text, const char* suffix, int32 maxLength, bool ignoreCase)
{
	if (suffix == nullptr)
		return false;
	const std::string_view wanted = View(suffix, maxLength);
	// The size test also keeps the subtraction from wrapping below zero when the suffix is longer
	// than the text.
	return text.size() >= wanted.size() &&
		CompareViews(text.substr(text.size() - wanted.size()), wanted, ignoreCase) == 0;
}

// Compares whole characters, not bytes. The UTF-8 forms of é (C3 A9) and © (C2 A9) share their
// last byte, so a byte search could take part of one for part of the other.
bool InCharSet(std::string_view characters, std::string_view character)
{
	for (size_t offset = 0; offset < characters.size();) {
		const size_t next = saffron::text::NextChar(characters, offset);
		if (characters.substr(offset, next - offset) == character)
			return true;
		offset = next;
	}
	return false;
}

} // namespace

int BString::Compare(const BString& other) const
{
	return CompareViews(fData, other.fData, false);
}

int BString::Compare(const char* text) const
{
	return CompareViews(fData, View(text), false);
}

int BString::Compare(const BString& other, int32 length) const
{
	return CompareViews(Prefix(fData, length), Prefix(other.fData, length), false);
}

// View() looks at no more than `length` bytes of `text`, so a terminator is needed only when the
// text is shorter than that. A length of 0 or less leaves both sides empty, and they compare
// equal.
int BString::Compare(const char* text, int32 length) const
{
	return CompareViews(Prefix(fData, length), View(text, length), false);
}

// An offset at or past the end compares as an empty string; substr() would throw for one past the
// end. For "hello", offset 3 and length 2 compare "lo" with the first two bytes of `other`.
int BString::CompareAt(size_t offset, const BString& other, int32 length) const
{
	const std::string_view mine =
		offset < fData.size() ? std::string_view(fData).substr(offset) : std::string_view();
	return CompareViews(Prefix(mine, length), Prefix(other.fData, length), false);
}

// Each side is cut after its own first `charCount` characters, so the two parts may differ in byte
// length. A string with fewer characters is compared whole.
int BString::CompareChars(const BString& other, int32 charCount) const
{
	return CompareViews(saffron::text::FirstChars(fData, charCount),
		saffron::text::FirstChars(other.fData, charCount), false);
}

int BString::CompareChars(const char* text, int32 charCount) const
{
	return CompareViews(saffron::text::FirstChars(fData, charCount),
		saffron::text::FirstChars(View(text), charCount), false);
}

int BString::ICompare(const BString& other) const
{
	return CompareViews(fData, other.fData, true);
}

int BString::ICompare(const char* text) const
{
	return CompareViews(fData, View(text), true);
}

int BString::ICompare(const BString& other, int32 length) const
{
	return CompareViews(Prefix(fData, length), Prefix(other.fData, length), true);
}

int BString::ICompare(const char* text, int32 length) const
{
	return CompareViews(Prefix(fData, length), View(text, length), true);
}

// The forward search behind the FindFirst and IFindFirst forms, and the step that _Replace
// repeats. Results are byte offsets; callers test for a negative value to recognize failure. An
// empty text is found at `fromOffset` itself, even when that is Length().
int32 BString::_Find(std::string_view text, int32 fromOffset, bool ignoreCase) const
{
	if (fromOffset < 0)
		return B_BAD_VALUE;
	if (fromOffset > Length())
		return B_ERROR;
	if (!ignoreCase) {
		const size_t found = fData.find(text, static_cast<size_t>(fromOffset));
		return found == std::string::npos ? B_ERROR : static_cast<int32>(found);
	}
	const auto end = fData.end();
	// Folds case pair by pair while searching, so no lower-case copy is made and the offset found
	// applies to fData directly.
	const auto found = std::search(
		fData.begin() + fromOffset, end, text.begin(), text.end(), saffron::text::SameIgnoringCase);
	// std::search() returns `end` for a miss, but also for an empty text sought at the end, which
	// counts as found.
	if (found == end && !text.empty())
		return B_ERROR;
	return static_cast<int32>(found - fData.begin());
}

// The backward search behind the FindLast and IFindLast forms and _ReplaceLast. The whole match
// must lie before `beforeOffset`: in "abcabc", "bc" is found at 4 when the limit is 6, but at 1
// when it is 5, because the later match would end at 6.
int32 BString::_FindBefore(std::string_view text, int32 beforeOffset, bool ignoreCase) const
{
	if (beforeOffset < 0)
		return B_BAD_VALUE;
	// A limit past the end means the whole string.
	const size_t end = std::min(static_cast<size_t>(beforeOffset), fData.size());
	if (text.size() > end)
		return B_ERROR;
	if (!ignoreCase) {
		const size_t found = std::string_view(fData).substr(0, end).rfind(text);
		return found == std::string_view::npos ? B_ERROR : static_cast<int32>(found);
	}
	const auto last = fData.begin() + static_cast<std::ptrdiff_t>(end);
	const auto found = std::find_end(
		fData.begin(), last, text.begin(), text.end(), saffron::text::SameIgnoringCase);
	// std::find_end() returns `last` for a miss and for an empty text alike; the empty text counts
	// as found at the limit, as rfind() has it in the branch above.
	if (found == last && !text.empty())
		return B_ERROR;
	return static_cast<int32>(found - fData.begin());
}

int32 BString::FindFirst(const BString& text) const
{
	return _Find(text.fData, 0, false);
}

int32 BString::FindFirst(const char* text) const
{
	return FindFirst(text, 0);
}

int32 BString::FindFirst(const BString& text, int32 fromOffset) const
{
	return _Find(text.fData, fromOffset, false);
}

int32 BString::FindFirst(const char* text, int32 fromOffset) const
{
	if (text == nullptr)
		return B_BAD_VALUE;
	return _Find(text, fromOffset, false);
}

int32 BString::FindFirst(char c) const
{
	return FindFirst(c, 0);
}

int32 BString::FindFirst(char c, int32 fromOffset) const
{
	// The view points at the parameter `c`, which lives until the search returns. The other
	// single-character calls use the same one-byte view.
	return _Find(std::string_view(&c, 1), fromOffset, false);
}

int32 BString::FindLast(const BString& text) const
{
	return _FindBefore(text.fData, Length(), false);
}

int32 BString::FindLast(const char* text) const
{
	return FindLast(text, Length());
}

int32 BString::FindLast(const BString& text, int32 beforeOffset) const
{
	return _FindBefore(text.fData, beforeOffset, false);
}

int32 BString::FindLast(const char* text, int32 beforeOffset) const
{
	if (text == nullptr)
		return B_BAD_VALUE;
	return _FindBefore(text, beforeOffset, false);
}

int32 BString::FindLast(char c) const
{
	return FindLast(c, Length());
}

int32 BString::FindLast(char c, int32 beforeOffset) const
{
	// Tested here because adding 1 below would turn -1 into the valid limit 0, and the answer
	// would be B_ERROR instead of B_BAD_VALUE.
	if (beforeOffset < 0)
		return B_BAD_VALUE;
	// The byte at `beforeOffset` is looked at too.
	return _FindBefore(
		std::string_view(&c, 1), beforeOffset < INT32_MAX ? beforeOffset + 1 : beforeOffset, false);
}

int32 BString::IFindFirst(const BString& text) const
{
	return _Find(text.fData, 0, true);
}

int32 BString::IFindFirst(const char* text) const
{
	return IFindFirst(text, 0);
}

int32 BString::IFindFirst(const BString& text, int32 fromOffset) const
{
	return _Find(text.fData, fromOffset, true);
}

int32 BString::IFindFirst(const char* text, int32 fromOffset) const
{
	if (text == nullptr)
		return B_BAD_VALUE;
	return _Find(text, fromOffset, true);
}

int32 BString::IFindLast(const BString& text) const
{
	return _FindBefore(text.fData, Length(), true);
}

int32 BString::IFindLast(const char* text) const
{
	return IFindLast(text, Length());
}

int32 BString::IFindLast(const BString& text, int32 beforeOffset) const
{
	return _FindBefore(text.fData, beforeOffset, true);
}

int32 BString::IFindLast(const char* text, int32 beforeOffset) const
{
	if (text == nullptr)
		return B_BAD_VALUE;
	return _FindBefore(text, beforeOffset, true);
}

int32 BString::FindFirstChars(const BString& text, int32 fromCharOffset) const
{
	return FindFirstChars(text.String(), fromCharOffset);
}

int32 BString::FindFirstChars(const char* text, int32 fromCharOffset) const
{
	if (text == nullptr || fromCharOffset < 0)
		return B_BAD_VALUE;
	// ByteOffset() stops at the end of the string, so without this test an offset past the end
	// would search from the end, and an empty text would be found there.
	if (fromCharOffset > CountChars())
		return B_ERROR;
	const int32 found =
		_Find(text, static_cast<int32>(saffron::text::ByteOffset(fData, fromCharOffset)), false);
	if (found < 0)
		return found;
	// The characters before the match give its character offset. In "éa", a search for "a" from
	// character 1 starts at byte 2, matches at byte 2, and returns 1, as those two bytes are one
	// character.
	return saffron::text::CharCount(std::string_view(fData).substr(0, static_cast<size_t>(found)));
}

int32 BString::FindLastChars(const BString& text, int32 beforeCharOffset) const
{
	return FindLastChars(text.String(), beforeCharOffset);
}

int32 BString::FindLastChars(const char* text, int32 beforeCharOffset) const
{
	if (text == nullptr || beforeCharOffset < 0)
		return B_BAD_VALUE;
	// No test for an offset past the end is needed: ByteOffset() turns it into the length, which
	// searches the whole string.
	const int32 found = _FindBefore(
		text, static_cast<int32>(saffron::text::ByteOffset(fData, beforeCharOffset)), false);
	if (found < 0)
		return found;
	return saffron::text::CharCount(std::string_view(fData).substr(0, static_cast<size_t>(found)));
}

bool BString::StartsWith(const BString& text) const
{
	return StartsWith(text.String());
}

bool BString::StartsWith(const char* text) const
{
	// INT32_MAX stands for no limit; the text then ends at its own terminator.
	return StartsWith(text, INT32_MAX);
}

bool BString::StartsWith(const char* text, int32 length) const
{
	return HasPrefix(fData, text, length, false);
}

bool BString::IStartsWith(const BString& text) const
{
	return IStartsWith(text.String());
}

bool BString::IStartsWith(const char* text) const
{
	return IStartsWith(text, INT32_MAX);
}

bool BString::IStartsWith(const char* text, int32 length) const
{
	return HasPrefix(fData, text, length, true);
}

bool BString::EndsWith(const BString& text) const
{
	return EndsWith(text.String());
}

bool BString::EndsWith(const char* text) const
{
	return EndsWith(text, INT32_MAX);
}

bool BString::EndsWith(const char* text, int32 length) const
{
	return HasSuffix(fData, text, length, false);
}

bool BString::IEndsWith(const BString& text) const
{
	return IEndsWith(text.String());
}

bool BString::IEndsWith(const char* text) const
{
	return IEndsWith(text, INT32_MAX);
}

bool BString::IEndsWith(const char* text, int32 length) const
{
	return HasSuffix(fData, text, length, true);
}

// Copies the text before each match, then the replacement, and at last the rest. Replacing "an" by
// "n" once in "banana" matches at 1, collects "b" and "n", goes on from 3 and appends "ana",
// giving "bnana". An empty `replaceThis` is refused, since it would match at every position
// without advancing.
BString& BString::_Replace(std::string_view replaceThis, std::string_view withThis,
	int32 maxReplaceCount, int32 fromOffset, bool ignoreCase)
{
	if (replaceThis.empty() || maxReplaceCount <= 0 || fromOffset < 0 || fromOffset > Length())
		return *this;
	// Built aside: either text may lie in this string.
	std::string replaced(fData, 0, static_cast<size_t>(fromOffset));
	size_t position = static_cast<size_t>(fromOffset);
	int32 count = 0;
	int32 found;
	while (count < maxReplaceCount &&
		(found = _Find(replaceThis, static_cast<int32>(position), ignoreCase)) >= 0) {
		replaced.append(fData, position, static_cast<size_t>(found) - position);
		replaced.append(withThis);
		// Goes on after the match in the old text, so matches do not overlap and inserted text is
		// not searched: "aa" replaced by "b" in "aaa" gives "ba".
		position = static_cast<size_t>(found) + replaceThis.size();
		count++;
	}
	if (count == 0)
		return *this;
	replaced.append(fData, position);
	// The views may point into the old fData, so neither may be read after this assignment.
	fData = std::move(replaced);
	return *this;
}

// Only the last match is exchanged: replacing "." by "-" in "a.b.c" finds offset 3 and joins
// "a.b", "-" and "c". As in _Replace, the result is built aside because the views may point into
// fData.
BString& BString::_ReplaceLast(
	std::string_view replaceThis, std::string_view withThis, bool ignoreCase)
{
	if (replaceThis.empty())
		return *this;
	const int32 found = _FindBefore(replaceThis, Length(), ignoreCase);
	if (found < 0)
		return *this;
	std::string replaced(fData, 0, static_cast<size_t>(found));
	replaced.append(withThis);
	replaced.append(fData, static_cast<size_t>(found) + replaceThis.size());
	fData = std::move(replaced);
	return *this;
}

BString& BString::ReplaceFirst(char replaceThis, char withThis)
{
	return Replace(replaceThis, withThis, 1, 0);
}

BString& BString::ReplaceLast(char replaceThis, char withThis)
{
	return _ReplaceLast(std::string_view(&replaceThis, 1), std::string_view(&withThis, 1), false);
}

BString& BString::ReplaceAll(char replaceThis, char withThis, int32 fromOffset)
{
	return Replace(replaceThis, withThis, INT32_MAX, fromOffset);
}

BString& BString::Replace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset)
{
	return _Replace(std::string_view(&replaceThis, 1), std::string_view(&withThis, 1),
		maxReplaceCount, fromOffset, false);
}

BString& BString::ReplaceFirst(const char* replaceThis, const char* withThis)
{
	return Replace(replaceThis, withThis, 1, 0);
}

BString& BString::ReplaceLast(const char* replaceThis, const char* withThis)
{
	return _ReplaceLast(View(replaceThis), View(withThis), false);
}

BString& BString::ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset)
{
	return Replace(replaceThis, withThis, INT32_MAX, fromOffset);
}

BString& BString::Replace(
	const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset)
{
	return _Replace(View(replaceThis), View(withThis), maxReplaceCount, fromOffset, false);
}

BString& BString::ReplaceAllChars(
	const char* replaceThis, const char* withThis, int32 fromCharOffset)
{
	return ReplaceChars(replaceThis, withThis, INT32_MAX, fromCharOffset);
}

BString& BString::ReplaceChars(
	const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromCharOffset)
{
	// ByteOffset() would read a negative offset as 0 and replace from the start. An offset past
	// the end needs no test: it becomes the length, where no text is left to match.
	if (fromCharOffset < 0)
		return *this;
	return Replace(replaceThis, withThis, maxReplaceCount,
		static_cast<int32>(saffron::text::ByteOffset(fData, fromCharOffset)));
}

BString& BString::IReplaceFirst(char replaceThis, char withThis)
{
	return IReplace(replaceThis, withThis, 1, 0);
}

BString& BString::IReplaceLast(char replaceThis, char withThis)
{
	return _ReplaceLast(std::string_view(&replaceThis, 1), std::string_view(&withThis, 1), true);
}

BString& BString::IReplaceAll(char replaceThis, char withThis, int32 fromOffset)
{
	return IReplace(replaceThis, withThis, INT32_MAX, fromOffset);
}

BString& BString::IReplace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset)
{
	return _Replace(std::string_view(&replaceThis, 1), std::string_view(&withThis, 1),
		maxReplaceCount, fromOffset, true);
}

BString& BString::IReplaceFirst(const char* replaceThis, const char* withThis)
{
	return IReplace(replaceThis, withThis, 1, 0);
}

BString& BString::IReplaceLast(const char* replaceThis, const char* withThis)
{
	return _ReplaceLast(View(replaceThis), View(withThis), true);
}

BString& BString::IReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset)
{
	return IReplace(replaceThis, withThis, INT32_MAX, fromOffset);
}

// Only the search ignores case; the replacement goes in as written. Replacing "CAT" by "dog" in
// "Cat cat" gives "dog dog".
BString& BString::IReplace(
	const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset)
{
	return _Replace(View(replaceThis), View(withThis), maxReplaceCount, fromOffset, true);
}

// One byte takes the place of one byte, so the string is changed in place and its length stays the
// same. A null `bytes` is an empty set and changes nothing.
BString& BString::ReplaceSet(const char* bytes, char with)
{
	const std::string_view set = View(bytes);
	for (char& c : fData) {
		if (set.find(c) != std::string_view::npos)
			c = with;
	}
	return *this;
}

// The replacement can have any length, so the result is collected separately; an empty one drops
// the bytes, which is how RemoveSet works. With set "-_", "a-b_c" and "+" give "a+b+c".
BString& BString::ReplaceSet(const char* bytes, const char* with)
{
	const std::string_view set = View(bytes);
	const std::string_view replacement = View(with);
	std::string replaced;
	for (char c : fData) {
		if (set.find(c) != std::string_view::npos)
			replaced.append(replacement);
		else
			replaced += c;
	}
	fData = std::move(replaced);
	return *this;
}

// Steps by whole characters, so a multibyte character is replaced once or kept complete. With set
// "é" and "e", "née" becomes "nee".
BString& BString::ReplaceCharsSet(const char* characters, const char* with)
{
	const std::string_view set = View(characters);
	const std::string_view replacement = View(with);
	const std::string_view text = fData;
	std::string replaced;
	for (size_t offset = 0; offset < text.size();) {
		const size_t next = saffron::text::NextChar(text, offset);
		const std::string_view character = text.substr(offset, next - offset);
		replaced.append(InCharSet(set, character) ? replacement : character);
		offset = next;
	}
	// `text` views the old fData and must not be used from here on.
	fData = std::move(replaced);
	return *this;
}

BString& BString::RemoveFirst(const BString& text)
{
	// The empty view as replacement makes this a removal. Passing the string itself as `text`
	// works too, as _Replace finishes reading it before it assigns.
	return _Replace(text.fData, {}, 1, 0, false);
}

BString& BString::RemoveLast(const BString& text)
{
	return _ReplaceLast(text.fData, {}, false);
}

BString& BString::RemoveAll(const BString& text)
{
	return _Replace(text.fData, {}, INT32_MAX, 0, false);
}

BString& BString::RemoveFirst(const char* text)
{
	return ReplaceFirst(text, "");
}

BString& BString::RemoveLast(const char* text)
{
	return ReplaceLast(text, "");
}

BString& BString::RemoveAll(const char* text)
{
	return ReplaceAll(text, "");
}

BString& BString::RemoveSet(const char* bytes)
{
	return ReplaceSet(bytes, "");
}

BString& BString::RemoveCharsSet(const char* characters)
{
	return ReplaceCharsSet(characters, "");
}

bool operator==(const char* text, const BString& string)
{
	return string.Compare(text) == 0;
}

bool operator!=(const char* text, const BString& string)
{
	return string.Compare(text) != 0;
}

// The string is compared with the text, not the text with the string, so the order tests here and
// below are turned round: text < string holds when string.Compare(text) is positive.
bool operator<(const char* text, const BString& string)
{
	return string.Compare(text) > 0;
}

bool operator>(const char* text, const BString& string)
{
	return string.Compare(text) < 0;
}

bool operator<=(const char* text, const BString& string)
{
	return string.Compare(text) >= 0;
}

bool operator>=(const char* text, const BString& string)
{
	return string.Compare(text) <= 0;
}

int Compare(const BString& a, const BString& b)
{
	return a.Compare(b);
}

int ICompare(const BString& a, const BString& b)
{
	return a.ICompare(b);
}

int Compare(const BString* a, const BString* b)
{
	// A non-null pointer counts as 1 and a null one as 0, so a null `a` alone gives -1, a null `b`
	// alone gives 1, and two nulls are equal.
	if (a == nullptr || b == nullptr)
		return (a != nullptr) - (b != nullptr);
	return a->Compare(*b);
}

int ICompare(const BString* a, const BString* b)
{
	if (a == nullptr || b == nullptr)
		return (a != nullptr) - (b != nullptr);
	return a->ICompare(*b);
}

// Splitting "a,,b" at "," adds "a", "" and "b", or just "a" and "b" with `noEmptyStrings`. A
// separator at the end leaves one last empty piece, and an empty string is itself a single empty
// piece.
bool BString::Split(const char* separator, bool noEmptyStrings, BStringList& _list) const
{
	const std::string_view whole(fData);
	const std::string_view between(separator != nullptr ? separator : "");
	size_t start = 0;
	for (;;) {
		// An empty separator would be found at `start` each time and the loop would not advance,
		// so it is treated as not found.
		const size_t end = between.empty() ? std::string_view::npos : whole.find(between, start);
		const std::string_view piece =
			end == std::string_view::npos ? whole.substr(start) : whole.substr(start, end - start);
		if (!(noEmptyStrings && piece.empty())) {
			// Building the BString can run out of memory before Add is entered, so it is done
			// inside the guard as well.
			const bool added = saffron::UnlessOutOfMemory(
				false, [&] { return _list.Add(BString(piece.data(), int32(piece.size()))); });
			if (!added)
				return false;
		}
		if (end == std::string_view::npos)
			return true;
		// This may equal the string's length, after a separator at the end; substr() accepts that
		// and yields the final empty piece.
		start = end + between.size();
	}
}

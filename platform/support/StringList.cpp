// The string list: strings kept in order, with removal by value, sorting and joining.
#include "StringList.h"

#include <algorithm>
#include <cstring>

#include "AllocationPrivate.h"

namespace {

// The one equality test behind removal by value and IndexOf, so both agree on which strings match.
bool Equal(const BString& a, const BString& b, bool ignoreCase)
{
	return ignoreCase ? a.ICompare(b) == 0 : a == b;
}

} // namespace

BStringList::BStringList(int32 count)
{
	// A hint only: without the memory the list starts small and grows as it must.
	saffron::UnlessOutOfMemory(false, [&] {
		// A negative count would become a huge size_t, so it is raised to 0; the upper bound keeps
		// a large hint from reserving more than 65536 entries.
		fStrings.reserve(size_t(std::clamp<int32>(count, 0, 1 << 16)));
		return true;
	});
}

BStringList::BStringList(const BStringList& other) = default;

BStringList::~BStringList() = default;

BStringList& BStringList::operator=(const BStringList& other) = default;

// Equal means the same strings in the same order, and case counts.
bool BStringList::operator==(const BStringList& other) const
{
	return fStrings == other.fStrings;
}

bool BStringList::Add(const BString& string, int32 index)
{
	// An index equal to CountStrings() is accepted, because begin() + index is then end() and the
	// insertion appends.
	if (index < 0 || index > CountStrings())
		return false;
	return saffron::UnlessOutOfMemory(false, [&] {
		fStrings.insert(fStrings.begin() + index, string);
		return true;
	});
}

bool BStringList::Add(const BString& string)
{
	return Add(string, CountStrings());
}

// The strings go in as one block in their own order: adding {b, c} at index 1 of {a, d} gives {a,
// b, c, d}.
bool BStringList::Add(const BStringList& list, int32 index)
{
	if (index < 0 || index > CountStrings())
		return false;
	// A copy first, so a list added to itself adds what it held.
	return saffron::UnlessOutOfMemory(false, [&] {
		const std::vector<BString> added = list.fStrings;
		fStrings.insert(fStrings.begin() + index, added.begin(), added.end());
		return true;
	});
}

bool BStringList::Add(const BStringList& list)
{
	return Add(list, CountStrings());
}

bool BStringList::Remove(const BString& string, bool ignoreCase)
{
	const auto kept = std::remove_if(fStrings.begin(), fStrings.end(),
		[&](const BString& held) { return Equal(held, string, ignoreCase); });
	// This must be read before the erase, which invalidates `kept`.
	const bool removed = kept != fStrings.end();
	fStrings.erase(kept, fStrings.end());
	return removed;
}

// Each held string is looked up in `list`, so the time grows with the product of both lengths.
bool BStringList::Remove(const BStringList& list, bool ignoreCase)
{
	const auto kept = std::remove_if(fStrings.begin(), fStrings.end(),
		[&](const BString& held) { return list.HasString(held, ignoreCase); });
	const bool removed = kept != fStrings.end();
	fStrings.erase(kept, fStrings.end());
	return removed;
}

BString BStringList::Remove(int32 index)
{
	if (!_ValidIndex(index))
		return BString();
	BString removed;
	// Adopt takes the text without copying it and leaves an empty string in the slot, which the
	// erase then drops.
	removed.Adopt(fStrings[size_t(index)]);
	fStrings.erase(fStrings.begin() + index);
	return removed;
}

bool BStringList::Remove(int32 index, int32 count)
{
	// Subtracting avoids the overflow that index + count could have. With 5 strings and index 3, a
	// count of 2 passes and 3 is refused; a count of 0 succeeds and removes nothing.
	if (!_ValidIndex(index) || count < 0 || count > CountStrings() - index)
		return false;
	fStrings.erase(fStrings.begin() + index, fStrings.begin() + index + count);
	return true;
}

bool BStringList::Replace(int32 index, const BString& string)
{
	if (!_ValidIndex(index))
		return false;
	return saffron::UnlessOutOfMemory(false, [&] {
		fStrings[size_t(index)] = string;
		return true;
	});
}

void BStringList::MakeEmpty()
{
	fStrings.clear();
}

void BStringList::Sort(bool ignoreCase)
{
	// The sort is stable, so strings that differ only in case keep their order when case is
	// ignored: {b, A, a} becomes {A, a, b}.
	std::stable_sort(
		fStrings.begin(), fStrings.end(), [ignoreCase](const BString& a, const BString& b) {
			return (ignoreCase ? a.ICompare(b) : a.Compare(b)) < 0;
		});
}

bool BStringList::Swap(int32 indexA, int32 indexB)
{
	if (!_ValidIndex(indexA) || !_ValidIndex(indexB))
		return false;
	std::swap(fStrings[size_t(indexA)], fStrings[size_t(indexB)]);
	return true;
}

bool BStringList::Move(int32 fromIndex, int32 toIndex)
{
	if (!_ValidIndex(fromIndex) || !_ValidIndex(toIndex))
		return false;
	const auto from = fStrings.begin() + fromIndex;
	const auto to = fStrings.begin() + toIndex;
	// Rotating by one shifts the strings in between, and `toIndex` is where the string ends up. In
	// {a, b, c, d}, moving 0 to 2 gives {b, c, a, d}, and moving 3 to 1 gives {a, d, b, c}. Equal
	// indexes change nothing.
	if (fromIndex < toIndex)
		std::rotate(from, from + 1, to + 1);
	else
		std::rotate(to, from, from + 1);
	return true;
}

BString BStringList::StringAt(int32 index) const
{
	return _ValidIndex(index) ? fStrings[size_t(index)] : BString();
}

BString BStringList::First() const
{
	return StringAt(0);
}

BString BStringList::Last() const
{
	// An empty list asks for index -1, which StringAt answers with an empty string.
	return StringAt(CountStrings() - 1);
}

bool BStringList::HasString(const BString& string, bool ignoreCase) const
{
	return IndexOf(string, ignoreCase) >= 0;
}

int32 BStringList::IndexOf(const BString& string, bool ignoreCase) const
{
	const auto found = std::find_if(fStrings.begin(), fStrings.end(),
		[&](const BString& held) { return Equal(held, string, ignoreCase); });
	return found == fStrings.end() ? -1 : int32(found - fStrings.begin());
}

BString BStringList::Join(const char* separator, int32 length) const
{
	const char* between = separator != nullptr ? separator : "";
	const int32 full = int32(strlen(between));
	// A length beyond the separator's own is cut to it. With ", " and length 1, {a, b} joins to
	// "a,b".
	const int32 used = length < 0 || length > full ? full : length;
	BString joined;
	for (size_t i = 0; i < fStrings.size(); i++) {
		if (i > 0)
			joined.Append(between, used);
		joined.Append(fStrings[i]);
	}
	return joined;
}

void BStringList::DoForEach(bool (*function)(const BString& string))
{
	if (function == nullptr)
		return;
	// The loop holds iterators into the list, so `function` must not add or remove strings here.
	for (const BString& string : fStrings) {
		if (function(string))
			return;
	}
}

void BStringList::DoForEach(bool (*function)(const BString& string, void* argument), void* argument)
{
	if (function == nullptr)
		return;
	for (const BString& string : fStrings) {
		if (function(string, argument))
			return;
	}
}

bool BStringList::IsFixedSize() const
{
	return false;
}

type_code BStringList::TypeCode() const
{
	return B_STRING_LIST_TYPE;
}

bool BStringList::AllowsTypeCode(type_code code) const
{
	return code == B_STRING_LIST_TYPE;
}

// An empty string still takes one byte for its terminator: {"ab", ""} needs 3 + 1 = 4.
ssize_t BStringList::FlattenedSize() const
{
	ssize_t size = 0;
	for (const BString& string : fStrings)
		size += string.Length() + 1;
	return size;
}

status_t BStringList::Flatten(void* buffer, ssize_t size) const
{
	// Checked before the first write, so a refused buffer is left untouched. A larger buffer is
	// accepted, and the bytes after the last terminator are not written.
	if (buffer == nullptr || size < FlattenedSize())
		return B_BAD_VALUE;
	char* out = static_cast<char*>(buffer);
	for (const BString& string : fStrings) {
		memcpy(out, string.String(), size_t(string.Length()));
		out += string.Length();
		*out++ = '\0';
	}
	return B_OK;
}

status_t BStringList::Unflatten(type_code code, const void* buffer, ssize_t size)
{
	if (!AllowsTypeCode(code) || size < 0 || (buffer == nullptr && size > 0))
		return B_BAD_VALUE;
	const char* bytes = static_cast<const char*>(buffer);
	// With a null as the last byte, every strlen() below stops inside the buffer.
	if (size > 0 && bytes[size - 1] != '\0')
		return B_BAD_DATA;
	return saffron::UnlessOutOfMemory(B_NO_MEMORY, [&]() -> status_t {
		std::vector<BString> strings;
		// For the 4 bytes 'a' 'b' 0 0, the first pass reads "ab" and moves to 3, the second reads
		// "" and moves to 4, which ends the loop.
		for (ssize_t start = 0; start < size;) {
			const ssize_t length = ssize_t(strlen(bytes + start));
			strings.emplace_back(bytes + start, int32(length));
			start += length + 1;
		}
		// The new strings replace the old ones only once all are built, so running out of memory
		// leaves the list as it was.
		fStrings.swap(strings);
		return B_OK;
	});
}

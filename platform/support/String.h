// A growable byte string that always reads as a C string ("" when empty).
#pragma once

#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "SupportDefs.h"

class BStringList;

// Offsets and lengths count bytes, except in the calls named ...Chars, which count UTF-8
// characters. A null text reads as "" wherever one is taken; a search for a null text finds
// nothing (B_BAD_VALUE). Offsets and lengths that reach past the end are cut at the end where
// a call copies, moves or removes; an offset past the end makes a search find nothing
// (B_ERROR) and an insertion do nothing. Letters are cased as ASCII, so UTF-8 text is never
// split by a case change.
class _EXPORT BString {
public:
	BString() = default;
	BString(const char* text);
	BString(const char* text, int32 maxLength);
	BString(const BString& other) = default;
	BString(BString&& other) noexcept = default;
	~BString() = default;

	// The characters, terminated; "" for an empty string. Valid until the string changes.
	const char* String() const { return fData.c_str(); }
	int32 Length() const { return static_cast<int32>(fData.size()); }
	bool IsEmpty() const { return fData.empty(); }
	// Counts UTF-8 characters, not bytes.
	int32 CountChars() const;
	// How many bytes `charCount` characters from character `fromCharOffset` take.
	int32 CountBytes(int32 fromCharOffset, int32 charCount) const;
	uint32 HashValue() const { return HashValue(String()); }
	static uint32 HashValue(const char* text);

	BString& operator=(const BString& other) = default;
	BString& operator=(BString&& other) noexcept = default;
	BString& operator=(const char* text);
	BString& operator=(char c);

	BString& SetTo(const char* text);
	BString& SetTo(const char* text, int32 maxLength);
	BString& SetTo(const BString& other);
	BString& SetTo(const BString& other, int32 maxLength);
	BString& SetTo(char c, int32 count);
	BString& SetToChars(const char* text, int32 charCount);
	BString& SetToChars(const BString& other, int32 charCount);
	// Takes the text of `from`, which is left empty.
	BString& Adopt(BString& from);
	BString& Adopt(BString& from, int32 maxLength);
	BString& AdoptChars(BString& from, int32 charCount);
	// printf formats; the string is unchanged when the format cannot be written.
	BString& SetToFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
	BString& SetToFormatVarArgs(const char* format, va_list arguments)
		__attribute__((format(printf, 2, 0)));
	// scanf over the string; the number of fields assigned, or EOF.
	int ScanWithFormat(const char* format, ...) const __attribute__((format(scanf, 2, 3)));
	int ScanWithFormatVarArgs(const char* format, va_list arguments) const
		__attribute__((format(scanf, 2, 0)));

	// Copies `length` bytes from `fromOffset` into `into`, which gets no terminator.
	void CopyInto(char* into, int32 fromOffset, int32 length) const;
	BString& CopyInto(BString& into, int32 fromOffset, int32 length) const;
	BString& CopyCharsInto(BString& into, int32 fromCharOffset, int32 charCount) const;
	// `intoLength` holds the room in `into` (unchecked when null) and gets the bytes copied;
	// false when they do not fit or `into` is null.
	bool CopyCharsInto(char* into, int32* intoLength, int32 fromCharOffset, int32 charCount) const;

	BString& operator+=(const BString& other);
	BString& operator+=(const char* text);
	BString& operator+=(char c);
	BString& Append(const BString& other);
	BString& Append(const char* text);
	BString& Append(const BString& other, int32 length);
	BString& Append(const char* text, int32 length);
	BString& Append(char c, int32 count);
	BString& AppendChars(const BString& other, int32 charCount);
	BString& AppendChars(const char* text, int32 charCount);
	BString& AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
	BString& AppendFormatVarArgs(const char* format, va_list arguments)
		__attribute__((format(printf, 2, 0)));

	BString& Prepend(const char* text);
	BString& Prepend(const BString& other);
	BString& Prepend(const char* text, int32 length);
	BString& Prepend(const BString& other, int32 length);
	BString& Prepend(char c, int32 count);
	BString& PrependChars(const char* text, int32 charCount);
	BString& PrependChars(const BString& other, int32 charCount);

	// Inserts before byte `position`, which may be Length().
	BString& Insert(const char* text, int32 position);
	BString& Insert(const char* text, int32 length, int32 position);
	BString& Insert(const char* text, int32 fromOffset, int32 length, int32 position);
	BString& Insert(const BString& other, int32 position);
	BString& Insert(const BString& other, int32 length, int32 position);
	BString& Insert(const BString& other, int32 fromOffset, int32 length, int32 position);
	BString& Insert(char c, int32 count, int32 position);
	BString& InsertChars(const char* text, int32 charPosition);
	BString& InsertChars(const char* text, int32 charCount, int32 charPosition);
	BString& InsertChars(
		const char* text, int32 fromCharOffset, int32 charCount, int32 charPosition);
	BString& InsertChars(const BString& other, int32 charPosition);
	BString& InsertChars(const BString& other, int32 charCount, int32 charPosition);
	BString& InsertChars(
		const BString& other, int32 fromCharOffset, int32 charCount, int32 charPosition);

	// Keeps the first `newLength` bytes (none when negative). `lazy` is for compatibility: the
	// storage is kept either way.
	BString& Truncate(int32 newLength, bool lazy = true);
	BString& TruncateChars(int32 newCharCount, bool lazy = true);
	BString& Remove(int32 from, int32 length);
	BString& RemoveChars(int32 fromCharOffset, int32 charCount);
	BString& RemoveFirst(const BString& text);
	BString& RemoveLast(const BString& text);
	BString& RemoveAll(const BString& text);
	BString& RemoveFirst(const char* text);
	BString& RemoveLast(const char* text);
	BString& RemoveAll(const char* text);
	// Removes every byte that is in `bytes`.
	BString& RemoveSet(const char* bytes);
	// Removes every UTF-8 character that is in `characters`.
	BString& RemoveCharsSet(const char* characters);
	// Copies like CopyInto, then removes what was copied.
	BString& MoveInto(BString& into, int32 from, int32 length);
	void MoveInto(char* into, int32 from, int32 length);
	BString& MoveCharsInto(BString& into, int32 fromCharOffset, int32 charCount);
	bool MoveCharsInto(char* into, int32* intoLength, int32 fromCharOffset, int32 charCount);

	// strcmp() order (bytes unsigned); the I forms ignore ASCII case, the n forms compare at
	// most `length` bytes.
	int Compare(const BString& other) const;
	int Compare(const char* text) const;
	int Compare(const BString& other, int32 length) const;
	int Compare(const char* text, int32 length) const;
	// Compares the `length` bytes from `offset` with the start of `other`.
	int CompareAt(size_t offset, const BString& other, int32 length) const;
	int CompareChars(const BString& other, int32 charCount) const;
	int CompareChars(const char* text, int32 charCount) const;
	int ICompare(const BString& other) const;
	int ICompare(const char* text) const;
	int ICompare(const BString& other, int32 length) const;
	int ICompare(const char* text, int32 length) const;

	bool operator==(const BString& other) const { return Compare(other) == 0; }
	bool operator!=(const BString& other) const { return Compare(other) != 0; }
	bool operator<(const BString& other) const { return Compare(other) < 0; }
	bool operator>(const BString& other) const { return Compare(other) > 0; }
	bool operator<=(const BString& other) const { return Compare(other) <= 0; }
	bool operator>=(const BString& other) const { return Compare(other) >= 0; }
	bool operator==(const char* text) const { return Compare(text) == 0; }
	bool operator!=(const char* text) const { return Compare(text) != 0; }
	bool operator<(const char* text) const { return Compare(text) < 0; }
	bool operator>(const char* text) const { return Compare(text) > 0; }
	bool operator<=(const char* text) const { return Compare(text) <= 0; }
	bool operator>=(const char* text) const { return Compare(text) >= 0; }

	// Byte offsets, or B_ERROR when absent. FindLast and IFindLast find the last occurrence
	// that ends at or before `beforeOffset`; the character forms of FindLast look at
	// `beforeOffset` itself and the bytes before it.
	int32 FindFirst(const BString& text) const;
	int32 FindFirst(const char* text) const;
	int32 FindFirst(const BString& text, int32 fromOffset) const;
	int32 FindFirst(const char* text, int32 fromOffset) const;
	int32 FindFirst(char c) const;
	int32 FindFirst(char c, int32 fromOffset) const;
	int32 FindLast(const BString& text) const;
	int32 FindLast(const char* text) const;
	int32 FindLast(const BString& text, int32 beforeOffset) const;
	int32 FindLast(const char* text, int32 beforeOffset) const;
	int32 FindLast(char c) const;
	int32 FindLast(char c, int32 beforeOffset) const;
	int32 IFindFirst(const BString& text) const;
	// Adds the pieces between the occurrences of `separator` to `_list`, leaving out empty ones
	// when `noEmptyStrings`; a null or empty separator adds the whole string. False when
	// memory ran out (the list then holds what was added before).
	bool Split(const char* separator, bool noEmptyStrings, BStringList& _list) const;

	int32 IFindFirst(const char* text) const;
	int32 IFindFirst(const BString& text, int32 fromOffset) const;
	int32 IFindFirst(const char* text, int32 fromOffset) const;
	int32 IFindLast(const BString& text) const;
	int32 IFindLast(const char* text) const;
	int32 IFindLast(const BString& text, int32 beforeOffset) const;
	int32 IFindLast(const char* text, int32 beforeOffset) const;
	// Character offsets in, character offsets out.
	int32 FindFirstChars(const BString& text, int32 fromCharOffset) const;
	int32 FindFirstChars(const char* text, int32 fromCharOffset) const;
	int32 FindLastChars(const BString& text, int32 beforeCharOffset) const;
	int32 FindLastChars(const char* text, int32 beforeCharOffset) const;

	bool StartsWith(const BString& text) const;
	bool StartsWith(const char* text) const;
	bool StartsWith(const char* text, int32 length) const;
	bool IStartsWith(const BString& text) const;
	bool IStartsWith(const char* text) const;
	bool IStartsWith(const char* text, int32 length) const;
	bool EndsWith(const BString& text) const;
	bool EndsWith(const char* text) const;
	bool EndsWith(const char* text, int32 length) const;
	bool IEndsWith(const BString& text) const;
	bool IEndsWith(const char* text) const;
	bool IEndsWith(const char* text, int32 length) const;

	// Replace does at most `maxReplaceCount` replacements from `fromOffset` on; a replacement
	// is never searched again. The I forms find the old text ignoring ASCII case.
	BString& ReplaceFirst(char replaceThis, char withThis);
	BString& ReplaceLast(char replaceThis, char withThis);
	BString& ReplaceAll(char replaceThis, char withThis, int32 fromOffset = 0);
	BString& Replace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset = 0);
	BString& ReplaceFirst(const char* replaceThis, const char* withThis);
	BString& ReplaceLast(const char* replaceThis, const char* withThis);
	BString& ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset = 0);
	BString& Replace(
		const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset = 0);
	BString& ReplaceAllChars(const char* replaceThis, const char* withThis, int32 fromCharOffset);
	BString& ReplaceChars(
		const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromCharOffset);
	BString& IReplaceFirst(char replaceThis, char withThis);
	BString& IReplaceLast(char replaceThis, char withThis);
	BString& IReplaceAll(char replaceThis, char withThis, int32 fromOffset = 0);
	BString& IReplace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset = 0);
	BString& IReplaceFirst(const char* replaceThis, const char* withThis);
	BString& IReplaceLast(const char* replaceThis, const char* withThis);
	BString& IReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset = 0);
	BString& IReplace(
		const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset = 0);
	// Each byte in `bytes` (each UTF-8 character in `characters`) becomes `with`.
	BString& ReplaceSet(const char* bytes, char with);
	BString& ReplaceSet(const char* bytes, const char* with);
	BString& ReplaceCharsSet(const char* characters, const char* with);

	// Unchecked: `index` must be below Length().
	char operator[](int32 index) const { return fData[static_cast<size_t>(index)]; }
	// '\0' outside the string.
	char ByteAt(int32 index) const;
	// Where character `charIndex` starts, and in `bytes` how long it is; null past the end.
	const char* CharAt(int32 charIndex, int32* bytes = nullptr) const;
	// Copies character `charIndex` (no terminator) into `buffer`, which holds `*bytes` bytes;
	// `*bytes` gets its length. False past the end or when it does not fit.
	bool CharAt(int32 charIndex, char* buffer, int32* bytes) const;
	BString& SetByteAt(int32 index, char c);

	// Direct access for a writer such as read(): the buffer returned holds at least
	// `maxLength` bytes and the terminator, and the current text. Until UnlockBuffer no
	// other call may be made. Null when the memory cannot be had.
	char* LockBuffer(int32 maxLength);
	// Ends direct access; the string is then `length` bytes long, or, when `length` is
	// negative, as long as the text up to the first '\0'.
	BString& UnlockBuffer(int32 length = -1);

	BString& ToLower();
	BString& ToUpper();
	// The first byte upper case (when a letter), the rest lower case.
	BString& Capitalize();
	// The first letter of each word upper case, the rest lower case; anything that is not a
	// letter separates words.
	BString& CapitalizeEachWord();

	// The string becomes `original` (or itself) with `escapeWith` before each byte found in
	// `bytesToEscape`.
	BString& CharacterEscape(const char* original, const char* bytesToEscape, char escapeWith);
	BString& CharacterEscape(const char* bytesToEscape, char escapeWith);
	// The string becomes `original` (or itself) with each `escapeChar` dropped and the byte
	// after it kept as it is; an `escapeChar` that ends the text has nothing to escape and
	// stays.
	BString& CharacterDeescape(const char* original, char escapeChar);
	BString& CharacterDeescape(char escapeChar);

	// Removes white space (as isspace() in the C locale) from both ends.
	BString& Trim();

	// Appending text and numbers: integers in decimal, floating-point with two decimals,
	// booleans as "true" or "false".
	BString& operator<<(const char* text) { return *this += text; }
	BString& operator<<(const BString& other) { return *this += other; }
	BString& operator<<(char c) { return *this += c; }
	BString& operator<<(bool value);
	BString& operator<<(int value);
	BString& operator<<(unsigned int value);
	BString& operator<<(long value);
	BString& operator<<(unsigned long value);
	BString& operator<<(long long value);
	BString& operator<<(unsigned long long value);
	BString& operator<<(float value);
	BString& operator<<(double value);

private:
	BString& _Insert(std::string_view piece, int32 position);
	int32 _Find(std::string_view text, int32 fromOffset, bool ignoreCase) const;
	int32 _FindBefore(std::string_view text, int32 beforeOffset, bool ignoreCase) const;
	BString& _Replace(std::string_view replaceThis, std::string_view withThis,
		int32 maxReplaceCount, int32 fromOffset, bool ignoreCase);
	BString& _ReplaceLast(std::string_view replaceThis, std::string_view withThis, bool ignoreCase);

	std::string fData;
};

// The comparisons with a C string on the left.
_EXPORT bool operator==(const char* text, const BString& string);
_EXPORT bool operator!=(const char* text, const BString& string);
_EXPORT bool operator<(const char* text, const BString& string);
_EXPORT bool operator>(const char* text, const BString& string);
_EXPORT bool operator<=(const char* text, const BString& string);
_EXPORT bool operator>=(const char* text, const BString& string);

// strcmp()-style orders for sorting; the pointer forms suit BList and BObjectList. A null
// pointer sorts first.
_EXPORT int Compare(const BString& a, const BString& b);
_EXPORT int ICompare(const BString& a, const BString& b);
_EXPORT int Compare(const BString* a, const BString* b);
_EXPORT int ICompare(const BString* a, const BString* b);

// What BString's source files share: null-safe views, ASCII case and UTF-8 character steps.
#pragma once

#include <cstring>
#include <string_view>

#include "SupportDefs.h"

namespace saffron::text {

// A null text reads as "".
inline std::string_view View(const char* text)
{
	return text != nullptr ? std::string_view(text) : std::string_view();
}

// At most `maxLength` bytes of `text`, stopping at its terminator; nothing when negative.
inline std::string_view View(const char* text, int32 maxLength)
{
	if (text == nullptr || maxLength <= 0)
		return std::string_view();
	return std::string_view(text, strnlen(text, static_cast<size_t>(maxLength)));
}

inline char AsciiLower(char c)
{
	return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char AsciiUpper(char c)
{
	return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool IsAsciiLetter(char c)
{
	return AsciiLower(c) >= 'a' && AsciiLower(c) <= 'z';
}

inline bool SameIgnoringCase(char a, char b)
{
	return AsciiLower(a) == AsciiLower(b);
}

// A character starts at every byte that is not a UTF-8 continuation byte (and at offset 0), so
// malformed text still splits into characters of at least one byte.
inline size_t NextChar(std::string_view text, size_t offset)
{
	offset++;
	while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
		offset++;
	return offset;
}

// Where character `charOffset` starts: 0 when negative, the text's length when past its end.
inline size_t ByteOffset(std::string_view text, int32 charOffset)
{
	size_t offset = 0;
	for (int32 i = 0; i < charOffset && offset < text.size(); i++)
		offset = NextChar(text, offset);
	return offset;
}

inline int32 CharCount(std::string_view text)
{
	int32 count = 0;
	for (size_t offset = 0; offset < text.size(); offset = NextChar(text, offset))
		count++;
	return count;
}

// The first `charCount` characters of `text`.
inline std::string_view FirstChars(std::string_view text, int32 charCount)
{
	return text.substr(0, ByteOffset(text, charCount));
}

// `charCount` characters from character `fromCharOffset`.
inline std::string_view CharsAt(std::string_view text, int32 fromCharOffset, int32 charCount)
{
	if (fromCharOffset < 0 || charCount <= 0)
		return std::string_view();
	return FirstChars(text.substr(ByteOffset(text, fromCharOffset)), charCount);
}

} // namespace saffron::text

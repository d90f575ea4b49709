// A growable byte string that always reads as a C string ("" when empty).
#pragma once

#include <string>

#include "SupportDefs.h"

class _EXPORT BString {
public:
	BString() = default;
	BString(const char* text);
	BString(const char* text, int32 maxLength);
	BString(const BString& other) = default;
	BString(BString&& other) noexcept = default;
	~BString() = default;

	BString& operator=(const BString& other) = default;
	BString& operator=(BString&& other) noexcept = default;
	BString& operator=(const char* text);
	BString& operator=(char c);

	BString& SetTo(const char* text);
	BString& SetTo(const char* text, int32 maxLength);
	BString& SetTo(char c, int32 count);

	// The characters, terminated; "" for an empty string. Valid until the string changes.
	const char* String() const { return fData.c_str(); }
	int32 Length() const { return static_cast<int32>(fData.size()); }
	bool IsEmpty() const { return fData.empty(); }
	// Counts UTF-8 characters, not bytes.
	int32 CountChars() const;

	BString& operator+=(const BString& other);
	BString& operator+=(const char* text);
	BString& operator+=(char c);
	BString& Append(const char* text, int32 length);
	BString& Append(char c, int32 count);
	BString& Prepend(const char* text);
	BString& Insert(const char* text, int32 position);
	BString& Truncate(int32 newLength);
	BString& Remove(int32 from, int32 length);
	BString& ToLower();
	BString& ToUpper();

	// Byte offsets, or B_ERROR when absent.
	int32 FindFirst(const char* text, int32 fromOffset = 0) const;
	int32 FindFirst(char c, int32 fromOffset = 0) const;
	int32 FindLast(const char* text) const;
	int32 FindLast(char c) const;

	BString& ReplaceFirst(const char* oldText, const char* newText);
	BString& ReplaceAll(const char* oldText, const char* newText, int32 fromOffset = 0);
	BString& ReplaceAll(char oldChar, char newChar, int32 fromOffset = 0);

	// Copies `length` bytes from `fromOffset` into `into`, which gets no terminator.
	void CopyInto(char* into, int32 fromOffset, int32 length) const;
	BString& CopyInto(BString& into, int32 fromOffset, int32 length) const;

	int Compare(const BString& other) const { return fData.compare(other.fData); }
	int Compare(const char* text) const { return fData.compare(text != nullptr ? text : ""); }
	int ICompare(const char* text) const;

	bool operator==(const BString& other) const { return fData == other.fData; }
	bool operator==(const char* text) const { return Compare(text) == 0; }
	bool operator!=(const BString& other) const { return fData != other.fData; }
	bool operator!=(const char* text) const { return Compare(text) != 0; }
	bool operator<(const BString& other) const { return fData < other.fData; }
	bool operator>(const BString& other) const { return fData > other.fData; }
	bool operator<=(const BString& other) const { return fData <= other.fData; }
	bool operator>=(const BString& other) const { return fData >= other.fData; }

	char operator[](int32 index) const { return fData[index]; }
	char ByteAt(int32 index) const;

	// Appending text and decimal numbers.
	BString& operator<<(const char* text) { return *this += text; }
	BString& operator<<(const BString& other) { return *this += other; }
	BString& operator<<(char c) { return *this += c; }
	BString& operator<<(int value);
	BString& operator<<(unsigned int value);
	BString& operator<<(long value);
	BString& operator<<(unsigned long value);
	BString& operator<<(long long value);
	BString& operator<<(unsigned long long value);
	BString& operator<<(float value);
	BString& operator<<(double value);

private:
	std::string fData;
};

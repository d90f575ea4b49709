// The byte string.
#include "String.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

const char* OrEmpty(const char* text)
{
	return text != nullptr ? text : "";
}

size_t BoundedLength(const char* text, int32 maxLength)
{
	if (text == nullptr || maxLength <= 0)
		return 0;
	return strnlen(text, static_cast<size_t>(maxLength));
}

} // namespace

BString::BString(const char* text) :
	fData(OrEmpty(text))
{
}

BString::BString(const char* text, int32 maxLength) :
	fData(OrEmpty(text), BoundedLength(text, maxLength))
{
}

BString& BString::operator=(const char* text)
{
	return SetTo(text);
}

BString& BString::operator=(char c)
{
	fData.assign(1, c);
	return *this;
}

BString& BString::SetTo(const char* text)
{
	fData.assign(OrEmpty(text));
	return *this;
}

BString& BString::SetTo(const char* text, int32 maxLength)
{
	fData.assign(OrEmpty(text), BoundedLength(text, maxLength));
	return *this;
}

BString& BString::SetTo(char c, int32 count)
{
	fData.assign(static_cast<size_t>(std::max<int32>(count, 0)), c);
	return *this;
}

int32 BString::CountChars() const
{
	int32 count = 0;
	for (unsigned char c : fData) {
		if ((c & 0xC0) != 0x80)
			count++;
	}
	return count;
}

BString& BString::operator+=(const BString& other)
{
	fData += other.fData;
	return *this;
}

BString& BString::operator+=(const char* text)
{
	fData += OrEmpty(text);
	return *this;
}

BString& BString::operator+=(char c)
{
	fData += c;
	return *this;
}

BString& BString::Append(const char* text, int32 length)
{
	fData.append(OrEmpty(text), BoundedLength(text, length));
	return *this;
}

BString& BString::Append(char c, int32 count)
{
	fData.append(static_cast<size_t>(std::max<int32>(count, 0)), c);
	return *this;
}

BString& BString::Prepend(const char* text)
{
	fData.insert(0, OrEmpty(text));
	return *this;
}

BString& BString::Insert(const char* text, int32 position)
{
	if (position < 0 || position > Length())
		return *this;
	fData.insert(static_cast<size_t>(position), OrEmpty(text));
	return *this;
}

BString& BString::Truncate(int32 newLength)
{
	if (newLength >= 0 && newLength < Length())
		fData.resize(static_cast<size_t>(newLength));
	return *this;
}

BString& BString::Remove(int32 from, int32 length)
{
	if (from < 0 || length <= 0 || from >= Length())
		return *this;
	fData.erase(static_cast<size_t>(from), static_cast<size_t>(length));
	return *this;
}

BString& BString::ToLower()
{
	for (char& c : fData)
		c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
	return *this;
}

BString& BString::ToUpper()
{
	for (char& c : fData)
		c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
	return *this;
}

int32 BString::FindFirst(const char* text, int32 fromOffset) const
{
	if (text == nullptr || fromOffset < 0 || fromOffset > Length())
		return B_ERROR;
	size_t found = fData.find(text, static_cast<size_t>(fromOffset));
	return found == std::string::npos ? B_ERROR : static_cast<int32>(found);
}

int32 BString::FindFirst(char c, int32 fromOffset) const
{
	if (fromOffset < 0 || fromOffset > Length())
		return B_ERROR;
	size_t found = fData.find(c, static_cast<size_t>(fromOffset));
	return found == std::string::npos ? B_ERROR : static_cast<int32>(found);
}

int32 BString::FindLast(const char* text) const
{
	if (text == nullptr)
		return B_ERROR;
	size_t found = fData.rfind(text);
	return found == std::string::npos ? B_ERROR : static_cast<int32>(found);
}

int32 BString::FindLast(char c) const
{
	size_t found = fData.rfind(c);
	return found == std::string::npos ? B_ERROR : static_cast<int32>(found);
}

BString& BString::ReplaceFirst(const char* oldText, const char* newText)
{
	if (oldText == nullptr || *oldText == '\0')
		return *this;
	size_t found = fData.find(oldText);
	if (found != std::string::npos)
		fData.replace(found, strlen(oldText), OrEmpty(newText));
	return *this;
}

BString& BString::ReplaceAll(const char* oldText, const char* newText, int32 fromOffset)
{
	if (oldText == nullptr || *oldText == '\0' || fromOffset < 0)
		return *this;
	const size_t oldLength = strlen(oldText);
	const char* replacement = OrEmpty(newText);
	const size_t newLength = strlen(replacement);
	size_t position = static_cast<size_t>(fromOffset);
	while ((position = fData.find(oldText, position)) != std::string::npos) {
		fData.replace(position, oldLength, replacement);
		position += newLength;
	}
	return *this;
}

BString& BString::ReplaceAll(char oldChar, char newChar, int32 fromOffset)
{
	if (fromOffset < 0 || fromOffset >= Length())
		return *this;
	std::replace(fData.begin() + fromOffset, fData.end(), oldChar, newChar);
	return *this;
}

void BString::CopyInto(char* into, int32 fromOffset, int32 length) const
{
	if (into == nullptr || fromOffset < 0 || length <= 0 || fromOffset >= Length())
		return;
	const int32 count = std::min(length, Length() - fromOffset);
	memcpy(into, fData.data() + fromOffset, static_cast<size_t>(count));
}

BString& BString::CopyInto(BString& into, int32 fromOffset, int32 length) const
{
	if (fromOffset < 0 || length <= 0 || fromOffset >= Length()) {
		into.fData.clear();
		return into;
	}
	into.fData = fData.substr(static_cast<size_t>(fromOffset), static_cast<size_t>(length));
	return into;
}

int BString::ICompare(const char* text) const
{
	return strcasecmp(fData.c_str(), OrEmpty(text));
}

char BString::ByteAt(int32 index) const
{
	if (index < 0 || index >= Length())
		return '\0';
	return fData[static_cast<size_t>(index)];
}

BString& BString::operator<<(int value)
{
	fData += std::to_string(value);
	return *this;
}

BString& BString::operator<<(unsigned int value)
{
	fData += std::to_string(value);
	return *this;
}

BString& BString::operator<<(long value)
{
	fData += std::to_string(value);
	return *this;
}

BString& BString::operator<<(unsigned long value)
{
	fData += std::to_string(value);
	return *this;
}

BString& BString::operator<<(long long value)
{
	fData += std::to_string(value);
	return *this;
}

BString& BString::operator<<(unsigned long long value)
{
	fData += std::to_string(value);
	return *this;
}

BString& BString::operator<<(float value)
{
	return *this << static_cast<double>(value);
}

BString& BString::operator<<(double value)
{
	char buffer[64];
	snprintf(buffer, sizeof(buffer), "%.2f", value);
	fData += buffer;
	return *this;
}

// The byte string: setting, appending, inserting, removing, copying, casing and escaping.
#include "String.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "StringPrivate.h"

using saffron::text::View;

namespace {

// The formatted text, or false when the format cannot be written.
bool Format(std::string& out, const char* format, va_list arguments)
{
	if (format == nullptr)
		return false;
	// The arguments are walked twice and vsnprintf uses up the list it is given, so measuring
	// works on a copy.
	va_list measure;
	va_copy(measure, arguments);
	const int length = vsnprintf(nullptr, 0, format, measure);
	va_end(measure);
	if (length < 0)
		return false;
	out.resize(static_cast<size_t>(length));
	// The extra byte lets vsnprintf put its terminator where the string keeps its own; without it
	// the last character would be cut.
	vsnprintf(out.data(), out.size() + 1, format, arguments);
	return true;
}

// A start outside the text gives an empty view, where substr would throw beyond the end. A length
// past the end is cut by substr: "hello" from 3 for 10 gives "lo". The view is valid only while
// the text is unchanged.
std::string_view Clip(std::string_view text, int32 fromOffset, int32 length)
{
	if (fromOffset < 0 || length <= 0 || static_cast<size_t>(fromOffset) >= text.size())
		return std::string_view();
	return text.substr(static_cast<size_t>(fromOffset), static_cast<size_t>(length));
}

} // namespace

BString::BString(const char* text) :
	fData(View(text))
{
}

BString::BString(const char* text, int32 maxLength) :
	fData(View(text, maxLength))
{
}

int32 BString::CountChars() const
{
	return saffron::text::CharCount(fData);
}

// Measures a run of characters in bytes, which RemoveChars needs to turn its character count into
// a length for Remove.
int32 BString::CountBytes(int32 fromCharOffset, int32 charCount) const
{
	return static_cast<int32>(saffron::text::CharsAt(fData, fromCharOffset, charCount).size());
}

uint32 BString::HashValue(const char* text)
{
	uint32 hash = 0;
	// Bytes are read unsigned so that those above 127 add the same value on every platform;
	// overflow wraps. For "ab" the hash is 97 * 31 + 98 = 3105.
	for (unsigned char c : View(text))
		hash = hash * 31 + c;
	return hash;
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
	fData.assign(View(text));
	return *this;
}

BString& BString::SetTo(const char* text, int32 maxLength)
{
	fData.assign(View(text, maxLength));
	return *this;
}

BString& BString::SetTo(const BString& other)
{
	return *this = other;
}

BString& BString::SetTo(const BString& other, int32 maxLength)
{
	// A negative maximum becomes 0 and empties the string; cast as it is, it would turn into a
	// huge size and copy everything.
	fData.assign(other.fData, 0, static_cast<size_t>(std::max<int32>(maxLength, 0)));
	return *this;
}

BString& BString::SetTo(char c, int32 count)
{
	fData.assign(static_cast<size_t>(std::max<int32>(count, 0)), c);
	return *this;
}

BString& BString::SetToChars(const char* text, int32 charCount)
{
	fData.assign(saffron::text::FirstChars(View(text), charCount));
	return *this;
}

BString& BString::SetToChars(const BString& other, int32 charCount)
{
	fData.assign(other.fData, 0, saffron::text::FirstChars(other.fData, charCount).size());
	return *this;
}

BString& BString::Adopt(BString& from)
{
	// Without this test, adopting itself would clear the string's own text. A moved-from
	// std::string has unspecified contents, hence the explicit clear.
	if (&from != this) {
		fData = std::move(from.fData);
		from.fData.clear();
	}
	return *this;
}

// The whole text moves before the cut, so `from` ends empty even when part is dropped: adopting
// "hello" with a maximum of 2 leaves "he" here and nothing there.
BString& BString::Adopt(BString& from, int32 maxLength)
{
	Adopt(from);
	return Truncate(maxLength);
}

BString& BString::AdoptChars(BString& from, int32 charCount)
{
	Adopt(from);
	return TruncateChars(charCount);
}

BString& BString::SetToFormat(const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	SetToFormatVarArgs(format, arguments);
	va_end(arguments);
	return *this;
}

BString& BString::SetToFormatVarArgs(const char* format, va_list arguments)
{
	// Formatted aside first: the arguments may point into this string.
	std::string text;
	// A format that fails leaves the old text in place.
	if (Format(text, format, arguments))
		fData = std::move(text);
	return *this;
}

int BString::ScanWithFormat(const char* format, ...) const
{
	va_list arguments;
	va_start(arguments, format);
	const int result = ScanWithFormatVarArgs(format, arguments);
	va_end(arguments);
	return result;
}

int BString::ScanWithFormatVarArgs(const char* format, va_list arguments) const
{
	// The value vsscanf itself gives when the input ends before the first conversion, so callers
	// have one failure to test for.
	if (format == nullptr)
		return EOF;
	return vsscanf(String(), format, arguments);
}

void BString::CopyInto(char* into, int32 fromOffset, int32 length) const
{
	if (into == nullptr)
		return;
	const std::string_view piece = Clip(fData, fromOffset, length);
	// No terminator is written, and the caller must provide room for the clipped piece, at most
	// `length` bytes.
	memcpy(into, piece.data(), piece.size());
}

BString& BString::CopyInto(BString& into, int32 fromOffset, int32 length) const
{
	// The piece becomes a string of its own before the assignment, so `into` may be this string.
	into.fData = std::string(Clip(fData, fromOffset, length));
	return into;
}

BString& BString::CopyCharsInto(BString& into, int32 fromCharOffset, int32 charCount) const
{
	into.fData = std::string(saffron::text::CharsAt(fData, fromCharOffset, charCount));
	return into;
}

bool BString::CopyCharsInto(
	char* into, int32* intoLength, int32 fromCharOffset, int32 charCount) const
{
	if (into == nullptr)
		return false;
	const std::string_view piece = saffron::text::CharsAt(fData, fromCharOffset, charCount);
	// On entry `intoLength` holds the room in `into`, on success the bytes written. Too little
	// room copies nothing and leaves it as it was; a null pointer skips the check, so the caller
	// must know the piece fits.
	if (intoLength != nullptr) {
		if (*intoLength < static_cast<int32>(piece.size()))
			return false;
		*intoLength = static_cast<int32>(piece.size());
	}
	memcpy(into, piece.data(), piece.size());
	return true;
}

BString& BString::operator+=(const BString& other)
{
	fData += other.fData;
	return *this;
}

BString& BString::operator+=(const char* text)
{
	fData += View(text);
	return *this;
}

BString& BString::operator+=(char c)
{
	fData += c;
	return *this;
}

BString& BString::Append(const BString& other)
{
	return *this += other;
}

BString& BString::Append(const char* text)
{
	return *this += text;
}

BString& BString::Append(const BString& other, int32 length)
{
	// A negative length appends nothing instead of becoming a huge size.
	fData.append(other.fData, 0, static_cast<size_t>(std::max<int32>(length, 0)));
	return *this;
}

BString& BString::Append(const char* text, int32 length)
{
	fData.append(View(text, length));
	return *this;
}

BString& BString::Append(char c, int32 count)
{
	fData.append(static_cast<size_t>(std::max<int32>(count, 0)), c);
	return *this;
}

BString& BString::AppendChars(const BString& other, int32 charCount)
{
	fData.append(other.fData, 0, saffron::text::FirstChars(other.fData, charCount).size());
	return *this;
}

BString& BString::AppendChars(const char* text, int32 charCount)
{
	fData.append(saffron::text::FirstChars(View(text), charCount));
	return *this;
}

BString& BString::AppendFormat(const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	AppendFormatVarArgs(format, arguments);
	va_end(arguments);
	return *this;
}

BString& BString::AppendFormatVarArgs(const char* format, va_list arguments)
{
	std::string text;
	// The text is built aside because the arguments may point into this string, and a failed
	// format appends nothing.
	if (Format(text, format, arguments))
		fData += text;
	return *this;
}

BString& BString::Prepend(const char* text)
{
	return _Insert(View(text), 0);
}

BString& BString::Prepend(const BString& other)
{
	return Insert(other, 0);
}

BString& BString::Prepend(const char* text, int32 length)
{
	return _Insert(View(text, length), 0);
}

BString& BString::Prepend(const BString& other, int32 length)
{
	// Picks the overload that takes a length and then a position, so the 0 is the position.
	return Insert(other, length, 0);
}

BString& BString::Prepend(char c, int32 count)
{
	return Insert(c, count, 0);
}

BString& BString::PrependChars(const char* text, int32 charCount)
{
	return _Insert(saffron::text::FirstChars(View(text), charCount), 0);
}

BString& BString::PrependChars(const BString& other, int32 charCount)
{
	return InsertChars(other, charCount, 0);
}

BString& BString::Insert(const char* text, int32 position)
{
	return _Insert(View(text), position);
}

BString& BString::Insert(const char* text, int32 length, int32 position)
{
	return _Insert(View(text, length), position);
}

BString& BString::Insert(const char* text, int32 fromOffset, int32 length, int32 position)
{
	return _Insert(Clip(View(text), fromOffset, length), position);
}

BString& BString::Insert(const BString& other, int32 position)
{
	return _Insert(other.fData, position);
}

BString& BString::Insert(const BString& other, int32 length, int32 position)
{
	return _Insert(Clip(other.fData, 0, length), position);
}

BString& BString::Insert(const BString& other, int32 fromOffset, int32 length, int32 position)
{
	return _Insert(Clip(other.fData, fromOffset, length), position);
}

BString& BString::Insert(char c, int32 count, int32 position)
{
	// Tested before the cast, which would turn a negative count into a huge size.
	if (count > 0)
		_Insert(std::string(static_cast<size_t>(count), c), position);
	return *this;
}

BString& BString::InsertChars(const char* text, int32 charPosition)
{
	return InsertChars(text, 0, INT32_MAX, charPosition);
}

BString& BString::InsertChars(const char* text, int32 charCount, int32 charPosition)
{
	return InsertChars(text, 0, charCount, charPosition);
}

BString& BString::InsertChars(
	const char* text, int32 fromCharOffset, int32 charCount, int32 charPosition)
{
	// The position counts characters and is turned into a byte offset for _Insert; one equal to
	// CountChars() appends, and one outside the text changes nothing.
	if (charPosition < 0 || charPosition > CountChars())
		return *this;
	return _Insert(saffron::text::CharsAt(View(text), fromCharOffset, charCount),
		static_cast<int32>(saffron::text::ByteOffset(fData, charPosition)));
}

BString& BString::InsertChars(const BString& other, int32 charPosition)
{
	return InsertChars(other, 0, INT32_MAX, charPosition);
}

BString& BString::InsertChars(const BString& other, int32 charCount, int32 charPosition)
{
	return InsertChars(other, 0, charCount, charPosition);
}

BString& BString::InsertChars(
	const BString& other, int32 fromCharOffset, int32 charCount, int32 charPosition)
{
	if (charPosition < 0 || charPosition > CountChars())
		return *this;
	// A copy first: `other` may be this string.
	const std::string piece(saffron::text::CharsAt(other.fData, fromCharOffset, charCount));
	return _Insert(piece, static_cast<int32>(saffron::text::ByteOffset(fData, charPosition)));
}

// The insertions of text and repeated characters end here, with a position in bytes. Position
// Length() appends, while one outside the string leaves it unchanged: "XY" at 1 in "abc" gives
// "aXYbc", at 4 nothing happens.
BString& BString::_Insert(std::string_view piece, int32 position)
{
	if (position < 0 || position > Length() || piece.empty())
		return *this;
	// The piece may lie in this string, which the insertion moves: it goes in as a copy.
	fData.insert(static_cast<size_t>(position), std::string(piece));
	return *this;
}

BString& BString::Truncate(int32 newLength, bool)
{
	// Only shortens: a length at or above the present one does nothing, and a negative one empties
	// the string.
	if (newLength < Length())
		fData.resize(static_cast<size_t>(std::max<int32>(newLength, 0)));
	return *this;
}

BString& BString::TruncateChars(int32 newCharCount, bool lazy)
{
	return Truncate(static_cast<int32>(saffron::text::ByteOffset(fData, newCharCount)), lazy);
}

BString& BString::Remove(int32 from, int32 length)
{
	if (from < 0 || length <= 0 || from >= Length())
		return *this;
	// erase stops at the end of the text, so removing 10 bytes from offset 3 of "hello" leaves
	// "hel".
	fData.erase(static_cast<size_t>(from), static_cast<size_t>(length));
	return *this;
}

BString& BString::RemoveChars(int32 fromCharOffset, int32 charCount)
{
	if (fromCharOffset < 0)
		return *this;
	// Offset and byte length are both measured on the unchanged text, before Remove shifts
	// anything.
	return Remove(static_cast<int32>(saffron::text::ByteOffset(fData, fromCharOffset)),
		CountBytes(fromCharOffset, charCount));
}

BString& BString::MoveInto(BString& into, int32 from, int32 length)
{
	// Taken out before `into` is set: it may be this string.
	std::string piece(Clip(fData, from, length));
	// Removal comes before the assignment, so when `into` is this string it ends with just the
	// piece. Otherwise, moving 3 bytes from offset 1 of "hello" leaves "ho" here and "ell" there.
	Remove(from, length);
	into.fData = std::move(piece);
	return into;
}

void BString::MoveInto(char* into, int32 from, int32 length)
{
	if (into == nullptr)
		return;
	// Copied first, since Remove shifts later bytes over the range. Both calls turn down the same
	// offsets and lengths, so what is removed is what was copied.
	CopyInto(into, from, length);
	Remove(from, length);
}

BString& BString::MoveCharsInto(BString& into, int32 fromCharOffset, int32 charCount)
{
	// A copy, because the removal would change the bytes under a mere view.
	std::string piece(saffron::text::CharsAt(fData, fromCharOffset, charCount));
	RemoveChars(fromCharOffset, charCount);
	into.fData = std::move(piece);
	return into;
}

bool BString::MoveCharsInto(char* into, int32* intoLength, int32 fromCharOffset, int32 charCount)
{
	// A refused copy, for a null buffer or too little room, removes nothing, so no text is lost.
	if (!CopyCharsInto(into, intoLength, fromCharOffset, charCount))
		return false;
	RemoveChars(fromCharOffset, charCount);
	return true;
}

// An index outside the text gives a zero byte, which looks the same as a zero byte stored in the
// string.
char BString::ByteAt(int32 index) const
{
	if (index < 0 || index >= Length())
		return '\0';
	return fData[static_cast<size_t>(index)];
}

// The pointer leads into this string: it holds until the string changes, and the text goes on
// after the character, so `bytes` is needed to tell where it ends. With no such character it is
// null and `bytes` is set to 0.
const char* BString::CharAt(int32 charIndex, int32* bytes) const
{
	const std::string_view character = saffron::text::CharsAt(fData, charIndex, 1);
	if (bytes != nullptr)
		*bytes = static_cast<int32>(character.size());
	return character.empty() ? nullptr : character.data();
}

bool BString::CharAt(int32 charIndex, char* buffer, int32* bytes) const
{
	if (buffer == nullptr || bytes == nullptr)
		return false;
	const std::string_view character = saffron::text::CharsAt(fData, charIndex, 1);
	// `bytes` gives the buffer's room on entry, and is left alone when the character is missing or
	// does not fit.
	if (character.empty() || *bytes < static_cast<int32>(character.size()))
		return false;
	memcpy(buffer, character.data(), character.size());
	*bytes = static_cast<int32>(character.size());
	return true;
}

BString& BString::SetByteAt(int32 index, char c)
{
	if (index >= 0 && index < Length())
		fData[static_cast<size_t>(index)] = c;
	return *this;
}

char* BString::LockBuffer(int32 maxLength)
{
	try {
		// Growing keeps the present text and fills the rest with zero bytes, which count as part
		// of the string until UnlockBuffer cuts it. A smaller maximum does not shorten the string.
		if (maxLength > Length())
			fData.resize(static_cast<size_t>(maxLength));
	} catch (const std::bad_alloc&) {
		// A resize that throws leaves the string as it was, so after a null result the old text is
		// still there.
		return nullptr;
	} catch (const std::length_error&) {
		return nullptr;
	}
	return fData.data();
}

BString& BString::UnlockBuffer(int32 length)
{
	// The terminator after the locked room is the string's own, so the text always ends.
	const size_t room = fData.size();
	// A negative length means up to the first zero byte. With 10 bytes of room and "abc" written
	// with its terminator, -1 keeps 3 bytes; a length of 20 is held to 10.
	fData.resize(
		length < 0 ? strnlen(fData.data(), room) : std::min(static_cast<size_t>(length), room));
	return *this;
}

BString& BString::ToLower()
{
	std::transform(fData.begin(), fData.end(), fData.begin(), saffron::text::AsciiLower);
	return *this;
}

BString& BString::ToUpper()
{
	std::transform(fData.begin(), fData.end(), fData.begin(), saffron::text::AsciiUpper);
	return *this;
}

BString& BString::Capitalize()
{
	// Lowering everything first leaves a single capital: "hELLO" becomes "Hello".
	ToLower();
	if (!fData.empty())
		fData[0] = saffron::text::AsciiUpper(fData[0]);
	return *this;
}

BString& BString::CapitalizeEachWord()
{
	bool wordStart = true;
	for (char& c : fData) {
		// Whatever is not a letter ends a word, digits and apostrophes included, so "it's 2nd"
		// becomes "It'S 2Nd".
		if (!saffron::text::IsAsciiLetter(c)) {
			wordStart = true;
			continue;
		}
		c = wordStart ? saffron::text::AsciiUpper(c) : saffron::text::AsciiLower(c);
		wordStart = false;
	}
	return *this;
}

// Both build the new text aside, so `original` may be this string's own.
BString& BString::CharacterEscape(const char* original, const char* bytesToEscape, char escapeWith)
{
	const std::string_view escape = View(bytesToEscape);
	std::string escaped;
	for (char c : View(original)) {
		// The escape character is itself escaped only when listed in `bytesToEscape`; leave it out
		// and CharacterDeescape may not restore a text that contained it.
		if (escape.find(c) != std::string_view::npos)
			escaped += escapeWith;
		escaped += c;
	}
	fData = std::move(escaped);
	return *this;
}

BString& BString::CharacterEscape(const char* bytesToEscape, char escapeWith)
{
	return CharacterEscape(String(), bytesToEscape, escapeWith);
}

BString& BString::CharacterDeescape(const char* original, char escapeChar)
{
	const std::string_view text = View(original);
	std::string plain;
	for (size_t i = 0; i < text.size(); i++) {
		// The escape character is dropped and the byte after it taken as it is, even another
		// escape character; one at the very end has nothing to escape and stays. With '%', "a%%b%"
		// becomes "a%b%".
		if (text[i] == escapeChar && i + 1 < text.size())
			i++;
		plain += text[i];
	}
	fData = std::move(plain);
	return *this;
}

BString& BString::CharacterDeescape(char escapeChar)
{
	return CharacterDeescape(String(), escapeChar);
}

BString& BString::Trim()
{
	constexpr const char* kSpace = " \t\n\v\f\r";
	const size_t first = fData.find_first_not_of(kSpace);
	// Nothing but white space, or no text at all.
	if (first == std::string::npos) {
		fData.clear();
		return *this;
	}
	// The tail goes first, as removing the head would shift the text. In "  ab " the last kept
	// byte is at 3, so the cut is at 4, and then the first 2 bytes go.
	fData.erase(fData.find_last_not_of(kSpace) + 1);
	fData.erase(0, first);
	return *this;
}

BString& BString::operator<<(bool value)
{
	// The conditional is evaluated before the +=, so a word is appended and not the bool.
	return *this += value ? "true" : "false";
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
	// Widened so that both floating types are written by the same format.
	return *this << static_cast<double>(value);
}

BString& BString::operator<<(double value)
{
	// Rounds to two decimals, so 3.14159 appends "3.14" and 2 appends "2.00"; the decimal point
	// follows the C locale in force.
	return AppendFormat("%.2f", value);
}

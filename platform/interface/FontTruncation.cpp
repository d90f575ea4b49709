// Strings that fit: widths of several strings at once, and strings cut to a width with an ellipsis.
#include "Font.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <String.h>

#include "render/Utf8.h"

namespace {

constexpr char kEllipsis[] = "\xE2\x80\xA6";

// One character of a string: where its bytes are and how far it advances the pen.
struct Character {
	int32 offset;
	int32 length;
	float advance;
};

std::vector<Character> SplitCharacters(const BFont& font, const char* text)
{
	std::vector<Character> characters;
	const char* end = saffron::render::TextEnd(text, -1);
	const char* cursor = text;
	while (cursor < end) {
		const char* start = cursor;
		saffron::render::NextCodePoint(cursor, end);
		const int32 length = static_cast<int32>(cursor - start);
		characters.push_back(
			{static_cast<int32>(start - text), length, font.StringWidth(start, length)});
	}
	return characters;
}

// How many characters, `head` from the front and `tail` from the back, stay around the
// ellipsis.
struct Kept {
	size_t head;
	size_t tail;
};

// The most characters that fit with the ellipsis when every character from `keepFrom` on must
// stay: the others are taken in turn from the front and the back of those before `keepFrom`.
// False when even the characters that must stay do not fit.
bool KeepAround(const std::vector<Character>& characters, size_t keepFrom, float room, Kept* kept)
{
	float used = 0;
	for (size_t i = keepFrom; i < characters.size(); i++)
		used += characters[i].advance;
	if (used > room)
		return false;
	size_t front = 0;
	size_t back = keepFrom;
	bool takeFront = true;
	// Alternate between the ends; when one end's next character does not fit, try the other.
	bool frontBlocked = false;
	bool backBlocked = false;
	while (front < back && !(frontBlocked && backBlocked)) {
		const bool fromFront = (takeFront && !frontBlocked) || backBlocked;
		const Character& next = fromFront ? characters[front] : characters[back - 1];
		if (used + next.advance > room) {
			(fromFront ? frontBlocked : backBlocked) = true;
			continue;
		}
		used += next.advance;
		if (fromFront)
			front++;
		else
			back--;
		takeFront = !takeFront;
	}
	kept->head = front;
	kept->tail = characters.size() - back;
	return true;
}

// The number of characters of `a` before the first where it differs from `b`.
size_t CommonPrefix(const std::vector<Character>& a, const char* textA, const char* textB)
{
	const size_t lengthB = strlen(textB);
	size_t count = 0;
	for (const Character& character : a) {
		if (size_t(character.offset + character.length) > lengthB ||
			memcmp(textA + character.offset, textB + character.offset, character.length) != 0)
			break;
		count++;
	}
	return count;
}

// `text` cut to `width`; `distinct` is the index of the first character that tells it apart
// from the strings it is shown with (its length when alone).
BString Truncate(const BFont& font, const char* text, uint32 mode, float width, size_t distinct)
{
	if (text == nullptr)
		return BString();
	const std::vector<Character> characters = SplitCharacters(font, text);
	float total = 0;
	for (const Character& character : characters)
		total += character.advance;
	if (total <= width)
		return BString(text);
	const float room = width - font.StringWidth(kEllipsis);
	if (room < 0)
		return BString();

	Kept kept{0, 0};
	switch (mode) {
	case B_TRUNCATE_BEGINNING: {
		float used = 0;
		size_t tail = 0;
		while (tail < characters.size() &&
			used + characters[characters.size() - 1 - tail].advance <= room) {
			used += characters[characters.size() - 1 - tail].advance;
			tail++;
		}
		kept = Kept{0, tail};
		break;
	}
	case B_TRUNCATE_MIDDLE:
		KeepAround(characters, characters.size(), room, &kept);
		break;
	case B_TRUNCATE_SMART:
		// Cut inside what the strings share when the rest still fits, so they stay apart.
		if (distinct >= characters.size() || !KeepAround(characters, distinct, room, &kept))
			KeepAround(characters, characters.size(), room, &kept);
		break;
	case B_TRUNCATE_END:
	default: {
		float used = 0;
		size_t head = 0;
		while (head < characters.size() && used + characters[head].advance <= room) {
			used += characters[head].advance;
			head++;
		}
		kept = Kept{head, 0};
		break;
	}
	}

	BString result;
	if (kept.head > 0)
		result.Append(text, characters[kept.head - 1].offset + characters[kept.head - 1].length);
	result += kEllipsis;
	if (kept.tail > 0)
		result += text + characters[characters.size() - kept.tail].offset;
	return result;
}

} // namespace

void BFont::GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
	float widthArray[]) const
{
	if (stringArray == nullptr || lengthArray == nullptr || widthArray == nullptr)
		return;
	for (int32 i = 0; i < numStrings; i++)
		widthArray[i] = StringWidth(stringArray[i], lengthArray[i]);
}

void BFont::TruncateString(BString* inOut, uint32 mode, float width) const
{
	if (inOut == nullptr)
		return;
	*inOut = Truncate(*this, inOut->String(), mode, width, size_t(inOut->CountChars()));
}

void BFont::GetTruncatedStrings(const char* stringArray[], int32 numStrings, uint32 mode,
	float width, BString resultArray[]) const
{
	if (stringArray == nullptr || resultArray == nullptr)
		return;
	for (int32 i = 0; i < numStrings; i++) {
		const char* text = stringArray[i] != nullptr ? stringArray[i] : "";
		const std::vector<Character> characters = SplitCharacters(*this, text);
		size_t distinct = 0;
		for (int32 other = 0; other < numStrings; other++) {
			if (other != i && stringArray[other] != nullptr)
				distinct = std::max(distinct, CommonPrefix(characters, text, stringArray[other]));
		}
		if (numStrings == 1)
			distinct = characters.size();
		resultArray[i] = Truncate(*this, text, mode, width, distinct);
	}
}

void BFont::GetTruncatedStrings(const char* stringArray[], int32 numStrings, uint32 mode,
	float width, char* resultArray[]) const
{
	if (stringArray == nullptr || resultArray == nullptr || numStrings <= 0)
		return;
	std::vector<BString> results(numStrings);
	GetTruncatedStrings(stringArray, numStrings, mode, width, results.data());
	for (int32 i = 0; i < numStrings; i++) {
		if (resultArray[i] != nullptr)
			strcpy(resultArray[i], results[i].String());
	}
}

// Decoding UTF-8 text.
#include "Utf8.h"

#include <cstring>

namespace saffron::render {

// Walks text by a cursor against an explicit end, which TextEnd works out beforehand, so decoding
// itself needs no NUL. The cursor first moves one byte and jumps past a whole sequence only once
// every check has passed, which is why a failure costs exactly one byte.
uint32 NextCodePoint(const char*& cursor, const char* end)
{
	const uint8* bytes = reinterpret_cast<const uint8*>(cursor);
	uint32 lead = bytes[0];
	cursor++;
	if (lead < 0x80)
		return lead;

	int32 length;
	uint32 value;
	uint32 minimum;
	if (lead >= 0xc2 && lead <= 0xdf) {
		length = 2;
		value = lead & 0x1f;
		minimum = 0x80;
	} else if (lead >= 0xe0 && lead <= 0xef) {
		length = 3;
		value = lead & 0x0f;
		minimum = 0x800;
	} else if (lead >= 0xf0 && lead <= 0xf4) {
		length = 4;
		value = lead & 0x07;
		minimum = 0x10000;
	} else {
		return kReplacementCharacter;
	}
	if (end - reinterpret_cast<const char*>(bytes) < length)
		return kReplacementCharacter;
	for (int32 i = 1; i < length; i++) {
		if ((bytes[i] & 0xc0) != 0x80)
			return kReplacementCharacter;
		// Each continuation byte adds six low bits: e2 82 ac builds 0x2, then 0x82, then 0x20ac.
		value = (value << 6) | (bytes[i] & 0x3f);
	}
	if (value < minimum || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
		return kReplacementCharacter;
	cursor = reinterpret_cast<const char*>(bytes + length);
	return value;
}

const char* TextEnd(const char* text, int32 length)
{
	if (text == nullptr)
		return nullptr;
	if (length < 0)
		return text + strlen(text);
	const void* nul = memchr(text, 0, size_t(length));
	return nul != nullptr ? static_cast<const char*>(nul) : text + length;
}

} // namespace saffron::render

// Decoding UTF-8 text one code point at a time, safely on any bytes.
#pragma once

#include <SupportDefs.h>

namespace saffron::render {

constexpr uint32 kReplacementCharacter = 0xfffd;

// Decodes the code point at `cursor` (which must be before `end`) and moves `cursor` past it.
// A byte that does not start a well-formed sequence (a stray continuation byte, an overlong
// form, a surrogate, a value above U+10FFFF, a sequence cut short) gives U+FFFD and moves on
// by that one byte, so every byte is read once and decoding always ends.
uint32 NextCodePoint(const char*& cursor, const char* end);

// The end of the text: `text + length`, or the first NUL before it; `length` < 0 means up to
// the NUL. A null text is empty.
const char* TextEnd(const char* text, int32 length);

} // namespace saffron::render

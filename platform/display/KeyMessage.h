// The kit's key messages, made alike by every display and by the scripted keys of the desktop.
#pragma once

#include <Message.h>
#include <SupportDefs.h>

namespace saffron::display {

// B_KEY_DOWN or B_KEY_UP: "when" (int64), "modifiers", "key" (the kit's key code), "raw_char"
// (the key's character without modifiers), one "byte" (int8) per byte of `bytes`, "bytes"
// (UTF-8) and, on a key down that repeats a key held down, "be:key_repeat" (how many times
// it has repeated).
BMessage KeyMessage(
	uint32 what, const char* bytes, uint32 key, uint32 rawChar, uint32 modifiers, int32 repeat = 0);
// B_UNMAPPED_KEY_DOWN or B_UNMAPPED_KEY_UP, for a key that gives no character: "when",
// "modifiers" and "key".
BMessage UnmappedKeyMessage(uint32 what, uint32 key, uint32 modifiers);
// B_MODIFIERS_CHANGED: "when", "modifiers" and "be:old_modifiers".
BMessage ModifiersChangedMessage(uint32 modifiers, uint32 oldModifiers);

} // namespace saffron::display

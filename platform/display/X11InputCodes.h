// The kit's codes for X input: mouse buttons, modifier keys and the bytes of keys.
#pragma once

#include <string>

#include <X11/Xlib.h>

#include <SupportDefs.h>

namespace saffron::display {

// The kit's button for an X button number: 1 primary, 3 secondary, 2 tertiary; 0 for the
// others (4 to 7 are the wheel).
uint32 KitButton(unsigned int xButton);
// The kit's buttons held in the state of an X event, or-ed.
uint32 KitButtons(unsigned int state);
// The kit's modifiers in the state of an X event, by the one table of modifier masks: Shift,
// Control as Command (Linux users press Control for shortcuts), Alt as Control, Super as Option,
// Caps Lock and Num Lock.
int32 KitModifiers(unsigned int state);
// The modifiers a modifier key adds while it is held, its side included (Control_L gives
// B_COMMAND_KEY | B_LEFT_COMMAND_KEY); 0 for a key that is no modifier.
uint32 ModifierOfKey(KeySym keysym);
// The kit's key code ("key") of the key that gives `keysym` on a US keyboard, and whether that
// key gives it with Shift; 0 for a key the kit has no code for. Letters count in either case.
uint32 KeyCodeOf(KeySym keysym, bool* _shifted = nullptr);
// The keysym the key with the kit's code `key` gives without modifiers on a US keyboard;
// `fallback` for a key the kit has no code for.
KeySym PlainKeysymOf(uint32 key, KeySym fallback);
// The wheel's steps for an X button (4 up, 5 down, 6 left, 7 right): false for other buttons.
bool WheelDelta(unsigned int xButton, float* _deltaX, float* _deltaY);

// The UTF-8 of a keysym that stands for a character (the Latin-1 and the Unicode keysyms);
// empty for any other.
std::string KeysymText(KeySym keysym);
// The bytes of a key: the kit's code for the keys it names (Return and Enter as "\n",
// BackSpace 0x08, Escape 0x1b, the arrows 0x1c to 0x1f, Home, End, Page Up, Page Down,
// Insert, Delete, the function keys), else `text`, the key's character in UTF-8. Empty when
// the key gives no character, as a modifier key alone does.
std::string KeyBytes(KeySym keysym, const std::string& text);
// The keysym of a key that gives the kit's `bytes` (the inverse of KeyBytes for one key, and
// the character's own keysym for text); NoSymbol for an empty or malformed character.
KeySym KeysymOfBytes(const char* bytes);

} // namespace saffron::display

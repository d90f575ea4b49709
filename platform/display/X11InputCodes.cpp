// The kit's codes for X buttons, modifiers and keys.
#include "X11InputCodes.h"

#include <cstring>

#include <X11/keysym.h>

#include <InterfaceDefs.h>

#include "render/Utf8.h"

namespace saffron::display {

namespace {

// Maps X button numbers, event state bits and keysyms to kit values, and maps kit key codes and
// key bytes back to keysyms. The work is done by constant tables and switches, so there is no
// state and no order of calls to keep. KeyCodeOf and PlainKeysymOf read kKeyCodes in opposite
// directions. KeyBytes and KeysymOfBytes are the other pair: the first prefers the code from
// NamedKey to the key's text, the second undoes that and falls back to decoding one UTF-8
// character.
void AppendUtf8(std::string& text, uint32 codePoint)
{
	if (codePoint < 0x80) {
		text += static_cast<char>(codePoint);
	} else if (codePoint < 0x800) {
		text += static_cast<char>(0xc0 | (codePoint >> 6));
		text += static_cast<char>(0x80 | (codePoint & 0x3f));
	} else if (codePoint < 0x10000) {
		text += static_cast<char>(0xe0 | (codePoint >> 12));
		text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
		text += static_cast<char>(0x80 | (codePoint & 0x3f));
	} else {
		text += static_cast<char>(0xf0 | (codePoint >> 18));
		text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3f));
		text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
		text += static_cast<char>(0x80 | (codePoint & 0x3f));
	}
}

// The one table of modifier masks: what each X modifier bit means to the kit. Linux users press
// Control for shortcuts, so Control is the kit's Command key; Alt is its Control key and the
// Super (logo) key its Option key. AltGr (Mod5) chooses characters and is no modifier here.
struct ModifierMask {
	// A bit of an X event's state, tested one at a time, so several entries can apply to the same
	// state.
	unsigned int mask;
	uint32 modifiers;
};

// These entries carry no side, because X state bits do not tell left from right; kModifierKeys
// adds the side from the key itself.
constexpr ModifierMask kModifierMasks[] = {
	{ShiftMask, B_SHIFT_KEY},
	{ControlMask, B_COMMAND_KEY},
	{Mod1Mask, B_CONTROL_KEY},
	{Mod4Mask, B_OPTION_KEY},
	{LockMask, B_CAPS_LOCK},
	{Mod2Mask, B_NUM_LOCK},
};

// The modifier keys by side, by the same rule.
struct ModifierKey {
	KeySym keysym;
	uint32 modifiers;
};

// Each entry holds the general modifier together with its side, so code that tests only
// B_SHIFT_KEY still matches. Alt and Meta share the same modifiers. Caps Lock and Num Lock are
// absent: they count by the lock bit in the state, not by the key being held.
constexpr ModifierKey kModifierKeys[] = {
	{XK_Shift_L, B_SHIFT_KEY | B_LEFT_SHIFT_KEY},
	{XK_Shift_R, B_SHIFT_KEY | B_RIGHT_SHIFT_KEY},
	{XK_Control_L, B_COMMAND_KEY | B_LEFT_COMMAND_KEY},
	{XK_Control_R, B_COMMAND_KEY | B_RIGHT_COMMAND_KEY},
	{XK_Alt_L, B_CONTROL_KEY | B_LEFT_CONTROL_KEY},
	{XK_Alt_R, B_CONTROL_KEY | B_RIGHT_CONTROL_KEY},
	{XK_Meta_L, B_CONTROL_KEY | B_LEFT_CONTROL_KEY},
	{XK_Meta_R, B_CONTROL_KEY | B_RIGHT_CONTROL_KEY},
	{XK_Super_L, B_OPTION_KEY | B_LEFT_OPTION_KEY},
	{XK_Super_R, B_OPTION_KEY | B_RIGHT_OPTION_KEY},
	{XK_Menu, B_MENU_KEY},
};

// The kit's key codes: one number per key of a US keyboard, counted row by row from Escape, the
// same whatever the layout gives. A key is found by the keysym it gives without modifiers or
// with Shift, so both columns of a key are listed.
struct KeyCode {
	KeySym keysym;
	uint8 key;
	// True when the key gives this keysym only with Shift. PlainKeysymOf skips such entries, so
	// every code needs at least one entry with false here.
	bool shifted;
};

// Several entries may share a code, and for PlainKeysymOf their order matters: the first unshifted
// one wins. Code 0x37 therefore gives XK_KP_7 rather than XK_KP_Home, and 0x5d gives XK_Alt_L
// rather than XK_Meta_L. Capital letters are not listed, since KeyCodeOf folds them to lower case
// first.
constexpr KeyCode kKeyCodes[] = {
	{XK_Escape, 0x01, false},
	{XK_F1, 0x02, false},
	{XK_F2, 0x03, false},
	{XK_F3, 0x04, false},
	{XK_F4, 0x05, false},
	{XK_F5, 0x06, false},
	{XK_F6, 0x07, false},
	{XK_F7, 0x08, false},
	{XK_F8, 0x09, false},
	{XK_F9, 0x0a, false},
	{XK_F10, 0x0b, false},
	{XK_F11, 0x0c, false},
	{XK_F12, 0x0d, false},
	{XK_Print, 0x0e, false},
	{XK_Scroll_Lock, 0x0f, false},
	{XK_Pause, 0x10, false},
	{XK_grave, 0x11, false},
	{XK_asciitilde, 0x11, true},
	{XK_1, 0x12, false},
	{XK_exclam, 0x12, true},
	{XK_2, 0x13, false},
	{XK_at, 0x13, true},
	{XK_3, 0x14, false},
	{XK_numbersign, 0x14, true},
	{XK_4, 0x15, false},
	{XK_dollar, 0x15, true},
	{XK_5, 0x16, false},
	{XK_percent, 0x16, true},
	{XK_6, 0x17, false},
	{XK_asciicircum, 0x17, true},
	{XK_7, 0x18, false},
	{XK_ampersand, 0x18, true},
	{XK_8, 0x19, false},
	{XK_asterisk, 0x19, true},
	{XK_9, 0x1a, false},
	{XK_parenleft, 0x1a, true},
	{XK_0, 0x1b, false},
	{XK_parenright, 0x1b, true},
	{XK_minus, 0x1c, false},
	{XK_underscore, 0x1c, true},
	{XK_equal, 0x1d, false},
	{XK_plus, 0x1d, true},
	{XK_BackSpace, 0x1e, false},
	{XK_Insert, 0x1f, false},
	{XK_Home, 0x20, false},
	{XK_Page_Up, 0x21, false},
	{XK_Num_Lock, 0x22, false},
	{XK_KP_Divide, 0x23, false},
	{XK_KP_Multiply, 0x24, false},
	{XK_KP_Subtract, 0x25, false},
	{XK_Tab, 0x26, false},
	{XK_ISO_Left_Tab, 0x26, true},
	{XK_q, 0x27, false},
	{XK_w, 0x28, false},
	{XK_e, 0x29, false},
	{XK_r, 0x2a, false},
	{XK_t, 0x2b, false},
	{XK_y, 0x2c, false},
	{XK_u, 0x2d, false},
	{XK_i, 0x2e, false},
	{XK_o, 0x2f, false},
	{XK_p, 0x30, false},
	{XK_bracketleft, 0x31, false},
	{XK_braceleft, 0x31, true},
	{XK_bracketright, 0x32, false},
	{XK_braceright, 0x32, true},
	{XK_backslash, 0x33, false},
	{XK_bar, 0x33, true},
	{XK_Delete, 0x34, false},
	{XK_End, 0x35, false},
	{XK_Page_Down, 0x36, false},
	{XK_KP_7, 0x37, false},
	{XK_KP_Home, 0x37, false},
	{XK_KP_8, 0x38, false},
	{XK_KP_Up, 0x38, false},
	{XK_KP_9, 0x39, false},
	{XK_KP_Page_Up, 0x39, false},
	{XK_KP_Add, 0x3a, false},
	{XK_Caps_Lock, 0x3b, false},
	{XK_a, 0x3c, false},
	{XK_s, 0x3d, false},
	{XK_d, 0x3e, false},
	{XK_f, 0x3f, false},
	{XK_g, 0x40, false},
	{XK_h, 0x41, false},
	{XK_j, 0x42, false},
	{XK_k, 0x43, false},
	{XK_l, 0x44, false},
	{XK_semicolon, 0x45, false},
	{XK_colon, 0x45, true},
	{XK_apostrophe, 0x46, false},
	{XK_quotedbl, 0x46, true},
	{XK_Return, 0x47, false},
	{XK_KP_4, 0x48, false},
	{XK_KP_Left, 0x48, false},
	{XK_KP_5, 0x49, false},
	{XK_KP_Begin, 0x49, false},
	{XK_KP_6, 0x4a, false},
	{XK_KP_Right, 0x4a, false},
	{XK_Shift_L, 0x4b, false},
	{XK_z, 0x4c, false},
	{XK_x, 0x4d, false},
	{XK_c, 0x4e, false},
	{XK_v, 0x4f, false},
	{XK_b, 0x50, false},
	{XK_n, 0x51, false},
	{XK_m, 0x52, false},
	{XK_comma, 0x53, false},
	{XK_less, 0x53, true},
	{XK_period, 0x54, false},
	{XK_greater, 0x54, true},
	{XK_slash, 0x55, false},
	{XK_question, 0x55, true},
	{XK_Shift_R, 0x56, false},
	{XK_Up, 0x57, false},
	{XK_KP_1, 0x58, false},
	{XK_KP_End, 0x58, false},
	{XK_KP_2, 0x59, false},
	{XK_KP_Down, 0x59, false},
	{XK_KP_3, 0x5a, false},
	{XK_KP_Page_Down, 0x5a, false},
	{XK_KP_Enter, 0x5b, false},
	{XK_Control_L, 0x5c, false},
	{XK_Alt_L, 0x5d, false},
	{XK_Meta_L, 0x5d, false},
	{XK_space, 0x5e, false},
	{XK_Alt_R, 0x5f, false},
	{XK_ISO_Level3_Shift, 0x5f, false},
	{XK_Control_R, 0x60, false},
	{XK_Left, 0x61, false},
	{XK_Down, 0x62, false},
	{XK_Right, 0x63, false},
	{XK_KP_0, 0x64, false},
	{XK_KP_Insert, 0x64, false},
	{XK_KP_Decimal, 0x65, false},
	{XK_KP_Delete, 0x65, false},
	{XK_Super_L, 0x66, false},
	{XK_Super_R, 0x67, false},
	{XK_Menu, 0x68, false},
};

// The kit's code for a key it names, or 0.
char NamedKey(KeySym keysym)
{
	// Keypad keysyms share the code of the main key. XK_KP_Left, which the keypad gives with Num
	// Lock off, acts as an arrow, while XK_KP_4 is not named here and keeps its digit as text.
	switch (keysym) {
	case XK_Return:
	case XK_KP_Enter:
	case XK_ISO_Enter:
		return B_ENTER;
	case XK_BackSpace:
		return B_BACKSPACE;
	case XK_Tab:
	case XK_KP_Tab:
	case XK_ISO_Left_Tab:
		return B_TAB;
	case XK_Escape:
		return B_ESCAPE;
	case XK_Left:
	case XK_KP_Left:
		return B_LEFT_ARROW;
	case XK_Right:
	case XK_KP_Right:
		return B_RIGHT_ARROW;
	case XK_Up:
	case XK_KP_Up:
		return B_UP_ARROW;
	case XK_Down:
	case XK_KP_Down:
		return B_DOWN_ARROW;
	case XK_Insert:
	case XK_KP_Insert:
		return B_INSERT;
	case XK_Delete:
	case XK_KP_Delete:
		return B_DELETE;
	case XK_Home:
	case XK_KP_Home:
		return B_HOME;
	case XK_End:
	case XK_KP_End:
		return B_END;
	case XK_Page_Up:
	case XK_KP_Page_Up:
		return B_PAGE_UP;
	case XK_Page_Down:
	case XK_KP_Page_Down:
		return B_PAGE_DOWN;
	default:
		break;
	}
	// All function keys give the same byte, so F1 and F2 can be told apart only by their key
	// codes, 0x02 and 0x03.
	if (keysym >= XK_F1 && keysym <= XK_F35)
		return B_FUNCTION_KEY;
	return 0;
}

} // namespace

// X counts the middle button as 2 and the right one as 3, so the numbers cannot be turned into kit
// bits by a shift.
uint32 KitButton(unsigned int xButton)
{
	switch (xButton) {
	case Button1:
		return B_PRIMARY_MOUSE_BUTTON;
	case Button2:
		return B_TERTIARY_MOUSE_BUTTON;
	case Button3:
		return B_SECONDARY_MOUSE_BUTTON;
	default:
		return 0;
	}
}

// Reads only the three button bits; wheel bits in the state are ignored, in line with KitButton
// giving 0 for them.
uint32 KitButtons(unsigned int state)
{
	uint32 buttons = 0;
	if ((state & Button1Mask) != 0)
		buttons |= B_PRIMARY_MOUSE_BUTTON;
	if ((state & Button2Mask) != 0)
		buttons |= B_TERTIARY_MOUSE_BUTTON;
	if ((state & Button3Mask) != 0)
		buttons |= B_SECONDARY_MOUSE_BUTTON;
	return buttons;
}

// ShiftMask | ControlMask gives B_SHIFT_KEY | B_COMMAND_KEY. Bits without a table entry, such as
// Mod5Mask, add nothing.
int32 KitModifiers(unsigned int state)
{
	int32 modifiers = 0;
	for (const ModifierMask& entry : kModifierMasks) {
		if ((state & entry.mask) != 0)
			modifiers |= static_cast<int32>(entry.modifiers);
	}
	return modifiers;
}

// Takes the keysym the key gives without modifiers. The result is never a lock bit, so callers
// that want Caps Lock or Num Lock must also ask KitModifiers.
uint32 ModifierOfKey(KeySym keysym)
{
	for (const ModifierKey& entry : kModifierKeys) {
		if (entry.keysym == keysym)
			return entry.modifiers;
	}
	return 0;
}

uint32 KeyCodeOf(KeySym keysym, bool* _shifted)
{
	bool shifted = false;
	// Folds a capital to its small letter and remembers the Shift: XK_A (0x41) becomes XK_a
	// (0x61), which is found with code 0x3c, and *_shifted ends up true although the table entry
	// says false.
	if (keysym >= XK_A && keysym <= XK_Z) {
		keysym += XK_a - XK_A;
		shifted = true;
	}
	for (const KeyCode& entry : kKeyCodes) {
		if (entry.keysym == keysym) {
			if (_shifted != nullptr)
				*_shifted = shifted || entry.shifted;
			return entry.key;
		}
	}
	// The out value is written on this path too, so a caller may read it without checking the code
	// first.
	if (_shifted != nullptr)
		*_shifted = false;
	return 0;
}

KeySym PlainKeysymOf(uint32 key, KeySym fallback)
{
	for (const KeyCode& entry : kKeyCodes) {
		// Shifted entries are passed over, so code 0x12 gives XK_1 and never XK_exclam.
		if (entry.key == key && !entry.shifted)
			return entry.keysym;
	}
	return fallback;
}

bool WheelDelta(unsigned int xButton, float* _deltaX, float* _deltaY)
{
	*_deltaX = 0;
	*_deltaY = 0;
	switch (xButton) {
	case Button4:
		*_deltaY = -1;
		return true;
	case Button5:
		*_deltaY = 1;
		return true;
	// Xlib defines names only for buttons 1 to 5, hence the bare numbers for the sideways wheel.
	case 6:
		*_deltaX = -1;
		return true;
	case 7:
		*_deltaX = 1;
		return true;
	default:
		return false;
	}
}

// Latin-1 keysyms equal their code points, and Unicode keysyms are the code point plus 0x1000000.
// So 0xe9 becomes the bytes c3 a9, and 0x10020ac becomes U+20AC, the bytes e2 82 ac. The control
// ranges below 0x20 and from 0x7f to 0x9f give an empty string.
std::string KeysymText(KeySym keysym)
{
	std::string text;
	if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
		AppendUtf8(text, static_cast<uint32>(keysym));
	else if (keysym >= 0x1000100 && keysym <= 0x110ffff)
		AppendUtf8(text, static_cast<uint32>(keysym - 0x1000000));
	return text;
}

std::string KeyBytes(KeySym keysym, const std::string& text)
{
	// The named code comes before the text, whatever the text holds, so Return and keypad Enter
	// both give B_ENTER.
	if (const char code = NamedKey(keysym))
		return std::string(1, code);
	return text;
}

KeySym KeysymOfBytes(const char* bytes)
{
	if (bytes == nullptr || bytes[0] == '\0')
		return NoSymbol;
	// Only a string of exactly one byte can be a named key. Longer text switches on 0, which no
	// case uses, and goes on to be decoded as a character.
	switch (bytes[1] == '\0' ? bytes[0] : 0) {
	case B_ENTER:
		return XK_Return;
	case B_BACKSPACE:
		return XK_BackSpace;
	case B_TAB:
		return XK_Tab;
	case B_ESCAPE:
		return XK_Escape;
	case B_LEFT_ARROW:
		return XK_Left;
	case B_RIGHT_ARROW:
		return XK_Right;
	case B_UP_ARROW:
		return XK_Up;
	case B_DOWN_ARROW:
		return XK_Down;
	case B_INSERT:
		return XK_Insert;
	case B_DELETE:
		return XK_Delete;
	case B_HOME:
		return XK_Home;
	case B_END:
		return XK_End;
	case B_PAGE_UP:
		return XK_Page_Up;
	case B_PAGE_DOWN:
		return XK_Page_Down;
	default:
		break;
	}
	// One well-formed character, nothing more.
	const char* end = bytes + strlen(bytes);
	// NextCodePoint moves the cursor past what it read, so comparing it with the end shows whether
	// more text follows: "ab" stops after "a" and is refused.
	const char* cursor = bytes;
	const uint32 codePoint = render::NextCodePoint(cursor, end);
	// Malformed input decodes to the replacement character. That character is accepted only when
	// the input really spells it, as the bytes ef bf bd.
	if (cursor != end ||
		(codePoint == render::kReplacementCharacter && strcmp(bytes, "\xef\xbf\xbd") != 0))
		return NoSymbol;
	if ((codePoint >= 0x20 && codePoint <= 0x7e) || (codePoint >= 0xa0 && codePoint <= 0xff))
		return codePoint;
	// What is left below 0x100 is control characters. A lone B_FUNCTION_KEY ends here as well, as
	// it does not say which function key was meant.
	if (codePoint < 0x100)
		return NoSymbol;
	return 0x1000000 + codePoint;
}

} // namespace saffron::display

// The kit's codes for X buttons, modifiers and keys.
#include <string>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <InterfaceDefs.h>

#include "display/X11InputCodes.h"

namespace {

using namespace saffron::display;

// Pins down how X buttons, modifier bits and keysyms become the kit's codes, and how bytes become
// keysyms again. The functions are called directly with constants from the X headers, and no
// display is opened here. Buttons and modifiers are checked one by one, while key codes, key bytes
// and keysym text run from tables through parameterised tests. Buttons 4 to 7 are wheel steps, so
// they must give no button here and are read through WheelDelta instead.
TEST(X11InputCodesTest, ButtonsMapMiddleToTertiaryAndRightToSecondary)
{
	EXPECT_EQ(KitButton(Button1), uint32(B_PRIMARY_MOUSE_BUTTON));
	EXPECT_EQ(KitButton(Button2), uint32(B_TERTIARY_MOUSE_BUTTON));
	EXPECT_EQ(KitButton(Button3), uint32(B_SECONDARY_MOUSE_BUTTON));
	for (unsigned int wheel = Button4; wheel <= 7; wheel++)
		EXPECT_EQ(KitButton(wheel), 0u) << "button " << wheel;
}

TEST(X11InputCodesTest, HeldButtonsAreOredFromTheState)
{
	EXPECT_EQ(KitButtons(0), 0u);
	EXPECT_EQ(KitButtons(Button1Mask | Button3Mask),
		uint32(B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON));
	// X keeps buttons and modifiers in one state word, so each function has to ignore the other's
	// bits; KitModifiers is checked for the same below.
	EXPECT_EQ(KitButtons(Button2Mask | ShiftMask), uint32(B_TERTIARY_MOUSE_BUTTON));
}

TEST(X11InputCodesTest, ModifiersMapControlToCommandAltToControlAndSuperToOption)
{
	EXPECT_EQ(KitModifiers(0), 0);
	EXPECT_EQ(KitModifiers(ShiftMask), B_SHIFT_KEY);
	EXPECT_EQ(KitModifiers(ControlMask), B_COMMAND_KEY);
	EXPECT_EQ(KitModifiers(Mod1Mask), B_CONTROL_KEY);
	EXPECT_EQ(KitModifiers(LockMask), B_CAPS_LOCK);
	EXPECT_EQ(KitModifiers(Mod2Mask), B_NUM_LOCK);
	EXPECT_EQ(KitModifiers(Mod4Mask), B_OPTION_KEY);
	EXPECT_EQ(KitModifiers(ShiftMask | ControlMask | Button1Mask), B_SHIFT_KEY | B_COMMAND_KEY);
}

// A modifier key gives two bits together, the modifier and its side, except Menu, which has no
// side here. The mapping has to agree with KitModifiers: Control is Command and Alt is Control in
// both.
TEST(X11InputCodesTest, ModifierKeysGiveTheirModifierAndSide)
{
	EXPECT_EQ(ModifierOfKey(XK_Shift_R), uint32(B_SHIFT_KEY | B_RIGHT_SHIFT_KEY));
	EXPECT_EQ(ModifierOfKey(XK_Control_L), uint32(B_COMMAND_KEY | B_LEFT_COMMAND_KEY));
	EXPECT_EQ(ModifierOfKey(XK_Alt_L), uint32(B_CONTROL_KEY | B_LEFT_CONTROL_KEY));
	EXPECT_EQ(ModifierOfKey(XK_Super_R), uint32(B_OPTION_KEY | B_RIGHT_OPTION_KEY));
	EXPECT_EQ(ModifierOfKey(XK_Menu), uint32(B_MENU_KEY));
	EXPECT_EQ(ModifierOfKey(XK_a), 0u);
}

struct KeyCodeCase {
	KeySym keysym;
	// The kit's number for the physical key, or 0 when a US keyboard has no key for the keysym.
	uint32 key;
	// Whether the keysym is the one the key gives with Shift held.
	bool shifted;
};

class KeyCodeTest : public ::testing::TestWithParam<KeyCodeCase> {};

TEST_P(KeyCodeTest, KeysymsGiveTheKeyOfAUsKeyboard)
{
	const KeyCodeCase& c = GetParam();
	// Set to the wrong answer first, so the call must write it even for a keysym without a key.
	bool shifted = !c.shifted;
	EXPECT_EQ(KeyCodeOf(c.keysym, &shifted), c.key) << "keysym 0x" << std::hex << c.keysym;
	EXPECT_EQ(shifted, c.shifted) << "keysym 0x" << std::hex << c.keysym;
}

// Keysyms on the same key share its number and differ only in the flag: "1" and "!" are both 0x12,
// "a" and "A" both 0x3c.
INSTANTIATE_TEST_SUITE_P(Keys, KeyCodeTest,
	::testing::Values(KeyCodeCase{XK_Escape, 0x01, false}, KeyCodeCase{XK_F12, B_F12_KEY, false},
		KeyCodeCase{XK_1, 0x12, false}, KeyCodeCase{XK_exclam, 0x12, true},
		KeyCodeCase{XK_BackSpace, 0x1e, false}, KeyCodeCase{XK_Tab, 0x26, false},
		KeyCodeCase{XK_q, 0x27, false}, KeyCodeCase{XK_A, 0x3c, true},
		KeyCodeCase{XK_a, 0x3c, false}, KeyCodeCase{XK_Return, 0x47, false},
		KeyCodeCase{XK_question, 0x55, true}, KeyCodeCase{XK_space, 0x5e, false},
		KeyCodeCase{XK_Left, 0x61, false}, KeyCodeCase{XK_KP_Home, 0x37, false},
		KeyCodeCase{XK_eacute, 0, false}));

TEST(X11InputCodesTest, BytesGiveTheKeysymOfTheirKey)
{
	EXPECT_EQ(KeysymOfBytes("\n"), KeySym(XK_Return));
	EXPECT_EQ(KeysymOfBytes("\x1c"), KeySym(XK_Left));
	EXPECT_EQ(KeysymOfBytes("a"), KeySym(XK_a));
	EXPECT_EQ(KeysymOfBytes("\xc3\xa9"), KeySym(XK_eacute));
	// Characters beyond Latin-1 use 0x1000000 plus the code point: the three bytes decode to
	// 0x20ac, which gives 0x10020ac.
	EXPECT_EQ(KeysymOfBytes("\xe2\x82\xac"), KeySym(0x10020ac));
	// Goes from a shifted keysym to its key and on to what that key gives without Shift: "!" is
	// key 0x12, whose plain keysym is "1".
	EXPECT_EQ(PlainKeysymOf(KeyCodeOf(XK_exclam), XK_exclam), KeySym(XK_1));
	// The bytes must be exactly one complete UTF-8 character. These are none, two, a lead byte
	// alone, a continuation byte alone, and a whole character with more after it.
	for (const char* bad : {"", "ab", "\xc3", "\x80", "\xc3\xa9x"})
		EXPECT_EQ(KeysymOfBytes(bad), KeySym(NoSymbol)) << bad;
	EXPECT_EQ(KeysymOfBytes(nullptr), KeySym(NoSymbol));
}

TEST(X11InputCodesTest, WheelButtonsGiveSteps)
{
	// Neither 9 is a possible step, so the zero on the axis that does not move must be written
	// too.
	float x = 9;
	float y = 9;
	EXPECT_TRUE(WheelDelta(Button4, &x, &y));
	EXPECT_EQ(x, 0);
	EXPECT_EQ(y, -1);
	EXPECT_TRUE(WheelDelta(Button5, &x, &y));
	EXPECT_EQ(y, 1);
	EXPECT_TRUE(WheelDelta(6, &x, &y));
	EXPECT_EQ(x, -1);
	EXPECT_EQ(y, 0);
	EXPECT_TRUE(WheelDelta(7, &x, &y));
	EXPECT_EQ(x, 1);
	EXPECT_FALSE(WheelDelta(Button1, &x, &y));
	EXPECT_FALSE(WheelDelta(Button3, &x, &y));
}

struct KeyCase {
	KeySym keysym;
	const char* text;
	std::string expected;
};

class KeyBytesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyBytesTest, NamedKeysGiveTheKitsCodesOthersTheirText)
{
	const KeyCase& c = GetParam();
	EXPECT_EQ(KeyBytes(c.keysym, c.text), c.expected) << "keysym 0x" << std::hex << c.keysym;
}

// For named keys the keysym decides and the text is ignored: Return comes with "\r" but gives
// "\n", and Left comes with nothing but gives "\x1c". Other keys pass their text on, so "c" with
// "\x03" stays "\x03". F1 and F12 both give "\x10", so the bytes alone do not tell function keys
// apart.
INSTANTIATE_TEST_SUITE_P(Keys, KeyBytesTest,
	::testing::Values(KeyCase{XK_Return, "\r", "\n"}, KeyCase{XK_KP_Enter, "\r", "\n"},
		KeyCase{XK_BackSpace, "\b", "\x08"}, KeyCase{XK_Tab, "\t", "\t"},
		KeyCase{XK_ISO_Left_Tab, "", "\t"}, KeyCase{XK_Escape, "\x1b", "\x1b"},
		KeyCase{XK_Left, "", "\x1c"}, KeyCase{XK_Right, "", "\x1d"}, KeyCase{XK_Up, "", "\x1e"},
		KeyCase{XK_Down, "", "\x1f"}, KeyCase{XK_KP_Left, "", "\x1c"}, KeyCase{XK_Home, "", "\x01"},
		KeyCase{XK_End, "", "\x04"}, KeyCase{XK_Page_Up, "", "\x0b"},
		KeyCase{XK_Page_Down, "", "\x0c"}, KeyCase{XK_Insert, "", "\x05"},
		KeyCase{XK_Delete, "\x7f", "\x7f"}, KeyCase{XK_F1, "", "\x10"}, KeyCase{XK_F12, "", "\x10"},
		KeyCase{XK_a, "a", "a"}, KeyCase{XK_A, "A", "A"}, KeyCase{XK_c, "\x03", "\x03"},
		KeyCase{XK_eacute, "\xc3\xa9", "\xc3\xa9"}, KeyCase{XK_Shift_L, "", ""},
		KeyCase{XK_Control_R, "", ""}));

struct TextCase {
	KeySym keysym;
	std::string expected;
};

class KeysymTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(KeysymTextTest, LatinAndUnicodeKeysymsGiveUtf8)
{
	const TextCase& c = GetParam();
	EXPECT_EQ(KeysymText(c.keysym), c.expected) << "keysym 0x" << std::hex << c.keysym;
}

// Latin-1 keysyms equal their code points, so eacute, 0xe9, becomes c3 a9. Above 0x1000000 the
// rest is the code point: 0x101f600 is U+1F600, four bytes. Control characters, including code
// points 0 and 0x7f, give no text.
INSTANTIATE_TEST_SUITE_P(Keysyms, KeysymTextTest,
	::testing::Values(TextCase{XK_space, " "}, TextCase{XK_a, "a"}, TextCase{XK_asciitilde, "~"},
		TextCase{XK_nobreakspace, "\xc2\xa0"}, TextCase{XK_eacute, "\xc3\xa9"},
		TextCase{XK_ydiaeresis, "\xc3\xbf"}, TextCase{0x10020ac, "\xe2\x82\xac"},
		TextCase{0x101f600, "\xf0\x9f\x98\x80"}, TextCase{XK_Return, ""}, TextCase{XK_Shift_L, ""},
		TextCase{0x7f, ""}, TextCase{0x1000000, ""}));

} // namespace

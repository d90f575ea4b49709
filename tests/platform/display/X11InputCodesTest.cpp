// The kit's codes for X buttons, modifiers and keys.
#include <string>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <InterfaceDefs.h>

#include "display/X11InputCodes.h"

namespace {

using namespace saffron::display;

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
	EXPECT_EQ(KitButtons(Button2Mask | ShiftMask), uint32(B_TERTIARY_MOUSE_BUTTON));
}

TEST(X11InputCodesTest, ModifiersMapAltToCommandAndSuperToOption)
{
	EXPECT_EQ(KitModifiers(0), 0);
	EXPECT_EQ(KitModifiers(ShiftMask), B_SHIFT_KEY);
	EXPECT_EQ(KitModifiers(ControlMask), B_CONTROL_KEY);
	EXPECT_EQ(KitModifiers(Mod1Mask), B_COMMAND_KEY);
	EXPECT_EQ(KitModifiers(LockMask), B_CAPS_LOCK);
	EXPECT_EQ(KitModifiers(Mod4Mask), B_OPTION_KEY);
	EXPECT_EQ(KitModifiers(ShiftMask | ControlMask | Button1Mask), B_SHIFT_KEY | B_CONTROL_KEY);
}

TEST(X11InputCodesTest, WheelButtonsGiveSteps)
{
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

INSTANTIATE_TEST_SUITE_P(Keysyms, KeysymTextTest,
	::testing::Values(TextCase{XK_space, " "}, TextCase{XK_a, "a"}, TextCase{XK_asciitilde, "~"},
		TextCase{XK_nobreakspace, "\xc2\xa0"}, TextCase{XK_eacute, "\xc3\xa9"},
		TextCase{XK_ydiaeresis, "\xc3\xbf"}, TextCase{0x10020ac, "\xe2\x82\xac"},
		TextCase{0x101f600, "\xf0\x9f\x98\x80"}, TextCase{XK_Return, ""}, TextCase{XK_Shift_L, ""},
		TextCase{0x7f, ""}, TextCase{0x1000000, ""}));

} // namespace

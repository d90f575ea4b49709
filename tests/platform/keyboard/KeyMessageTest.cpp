// Key messages on the headless desktop: their fields, the kit's key codes, scripted typing.
#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <InterfaceDefs.h>

#include "KeyboardTesting.h"
#include "platform/controls/ControlsFixture.h"

namespace {

using saffron::Desktop;

// Sends scripted keys to a focused KeyView and checks the messages it keeps. SetUp gives the view
// the focus before the window is shown, so the first key already finds it. Each test sends keys
// through Desktop::Key or Desktop::Type, waits for the desktop to go idle and then reads the view
// under the window's lock. The parameterized test compares every field of one message, and the
// rest cover refused input, whole strings, the key state between keys and a desktop without an
// active window.
class KeyMessageTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		fView = new KeyView(BRect(10, 10, 59, 39), "keys");
		fPanel->AddChild(fView);
		fView->MakeFocus();
		Show();
	}

	KeyView* fView = nullptr;
};

// One key to send and the code and raw character its message must carry. The raw character is the
// one without modifiers, so "?" with Shift expects '/'. A character of several bytes expects key 0
// and its first byte, 0xc3 for "\xc3\xa9".
struct FieldCase {
	const char* bytes;
	uint32 modifiers;
	int32 key;
	int32 rawChar;
};

class KeyFieldsTest : public KeyMessageTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(KeyFieldsTest, AKeyDownCarriesItsCodeCharacterModifiersAndEveryByte)
{
	const FieldCase& c = GetParam();
	ASSERT_EQ(Desktop::Key(c.bytes, c.modifiers), B_OK);
	Desktop::WaitIdle();
	BAutolock lock(fWindow);
	ASSERT_EQ(fView->messages.size(), 1u);
	const BMessage& message = fView->messages[0];
	EXPECT_EQ(message.what, uint32(B_KEY_DOWN));
	EXPECT_STREQ(message.FindString("bytes"), c.bytes);
	EXPECT_EQ(message.FindInt32("key"), c.key);
	EXPECT_EQ(message.FindInt32("raw_char"), c.rawChar);
	EXPECT_EQ(message.FindInt32("modifiers"), int32(c.modifiers));
	EXPECT_TRUE(message.HasInt64("when"));
	EXPECT_FALSE(message.HasInt32("be:key_repeat"));
	const std::string bytes(c.bytes);
	type_code type = 0;
	int32 count = 0;
	// "byte" holds one entry per byte of the character, so "\xe2\x82\xac" must give three.
	ASSERT_EQ(message.GetInfo("byte", &type, &count), B_OK);
	EXPECT_EQ(type, B_INT8_TYPE);
	ASSERT_EQ(count, int32(bytes.size()));
	for (int32 i = 0; i < count; i++) {
		int8 byte = 0;
		EXPECT_EQ(message.FindInt8("byte", i, &byte), B_OK);
		// The entries are signed, so 0xc3 comes back as -61; the cast gives both sides the same
		// type.
		EXPECT_EQ(static_cast<char>(byte), bytes[i]) << "byte " << i;
	}
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyFieldsTest,
	::testing::Values(FieldCase{"a", 0, 0x3c, 'a'}, FieldCase{"A", B_SHIFT_KEY, 0x3c, 'a'},
		FieldCase{"?", B_SHIFT_KEY, 0x55, '/'}, FieldCase{"\n", 0, 0x47, B_ENTER},
		FieldCase{"\x1c", B_SHIFT_KEY, 0x61, B_LEFT_ARROW}, FieldCase{"\x7f", 0, 0x34, B_DELETE},
		FieldCase{"\xc3\xa9", 0, 0, 0xc3}, FieldCase{"\xe2\x82\xac", 0, 0, 0xe2},
		FieldCase{"k", B_COMMAND_KEY | B_OPTION_KEY, 0x43, 'k'}));

TEST_F(KeyMessageTest, KeysThatAreNotOneCharacterAreRefused)
{
	// In turn: no character, two characters, a lead byte without its continuation, and a byte that
	// UTF-8 never uses.
	for (const char* bad : {"", "ab", "\xc3", "\xff"})
		EXPECT_EQ(Desktop::Key(bad), B_BAD_VALUE) << bad;
	EXPECT_EQ(Desktop::Key(nullptr), B_BAD_VALUE);
	EXPECT_EQ(Desktop::Type("a\xc3"), B_BAD_VALUE);
	EXPECT_EQ(Desktop::Type(nullptr), B_BAD_VALUE);
	Desktop::WaitIdle();
	BAutolock lock(fWindow);
	// The well-formed start of a bad text is typed before the fault is found.
	ASSERT_EQ(fView->keys.size(), 1u);
	EXPECT_EQ(fView->keys[0], "a");
}

TEST_F(KeyMessageTest, TypingAStringGivesOneKeyPerCharacterWithShiftWhereItIsNeeded)
{
	ASSERT_EQ(Desktop::Type("Hé!\n"), B_OK);
	Desktop::WaitIdle();
	BAutolock lock(fWindow);
	const std::vector<std::string> expected{"H", "\xc3\xa9", "!", "\n"};
	EXPECT_EQ(fView->keys, expected);
	ASSERT_EQ(fView->messages.size(), 4u);
	// Type works out Shift by itself: "H" and "!" need it, while the two-byte character between
	// them does not.
	EXPECT_EQ(fView->messages[0].FindInt32("modifiers"), B_SHIFT_KEY);
	EXPECT_EQ(fView->messages[1].FindInt32("modifiers"), 0);
	EXPECT_EQ(fView->messages[2].FindInt32("modifiers"), B_SHIFT_KEY);
	EXPECT_EQ(fView->messages[2].FindInt32("key"), 0x12);
}

TEST_F(KeyMessageTest, NoKeyIsHeldBetweenScriptedKeys)
{
	ASSERT_EQ(Desktop::Key("a", B_SHIFT_KEY), B_OK);
	Desktop::WaitIdle();
	key_info info;
	// Filled with 0xff first, so that the zeros found below must have been written by
	// get_key_info.
	memset(&info, 0xff, sizeof(info));
	ASSERT_EQ(get_key_info(&info), B_OK);
	EXPECT_EQ(info.modifiers, 0u);
	for (uint8 state : info.key_states)
		EXPECT_EQ(state, 0);
	EXPECT_EQ(modifiers(), 0u);
	EXPECT_EQ(get_key_info(nullptr), B_BAD_VALUE);
}

TEST_F(KeyMessageTest, KeysGoNowhereWithoutAnActiveWindow)
{
	auto* bubble = new BWindow(BRect(500, 100, 599, 199), "bubble", B_NO_BORDER_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_AVOID_FOCUS);
	auto* view = new KeyView(BRect(0, 0, 49, 49), "bubble view");
	bubble->AddChild(view);
	view->MakeFocus();
	bubble->Show();
	// This closes the fixture's window, and the bubble avoids the focus, so no window is active.
	// The view is its own window's focus, so only the missing activation keeps the key from it.
	QuitWindow();
	Desktop::WaitIdle();
	EXPECT_EQ(Desktop::Key("a"), B_OK);
	Desktop::WaitIdle();
	ASSERT_TRUE(bubble->Lock());
	EXPECT_TRUE(view->keys.empty());
	bubble->Quit();
}

} // namespace

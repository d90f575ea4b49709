// Window shortcuts: custom ones, the standard ones, and keys that match none.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <InterfaceDefs.h>
#include <Messenger.h>

#include "KeyboardTesting.h"
#include "platform/controls/ControlsFixture.h"

namespace {

using saffron::Desktop;

// Checks where a key pressed with Command ends up: at a shortcut's target, at the application, or
// at the focus view when nothing matches. SetUp leaves the window unshown, so a test can add its
// shortcuts first and then call Show. The view records plain keys and other messages in separate
// lists, which tells a key that was typed from one that became a command.
class ShortcutTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		fView = new KeyView(BRect(10, 10, 59, 39), "keys");
		fPanel->AddChild(fView);
		fView->MakeFocus();
	}

	KeyView* fView = nullptr;
};

TEST_F(ShortcutTest, ACustomShortcutSendsItsMessageToTheWindowWithTheTime)
{
	fWindow->AddShortcut('K', B_SHIFT_KEY, new BMessage('kkkk'));
	// Added as 'K' without Command but found as 'k' with it: the letter's case does not matter and
	// Command is implied. Shift does count, so the next lookup fails.
	EXPECT_TRUE(fWindow->HasShortcut('k', B_SHIFT_KEY | B_COMMAND_KEY));
	EXPECT_FALSE(fWindow->HasShortcut('k', 0));
	Show();
	ASSERT_EQ(Desktop::Key("K", B_COMMAND_KEY | B_SHIFT_KEY), B_OK);
	// Without Shift the same letter is no shortcut and reaches the focus view.
	ASSERT_EQ(Desktop::Key("k", B_COMMAND_KEY), B_OK);
	Desktop::WaitIdle();
	ASSERT_EQ(fWindow->CountReceived('kkkk'), 1);
	for (const BMessage& message : fWindow->Received()) {
		if (message.what == 'kkkk') {
			EXPECT_TRUE(message.HasInt64("when"));
		}
	}
	BAutolock lock(fWindow);
	EXPECT_EQ(fView->keys, std::vector<std::string>{"k"});
}

TEST_F(ShortcutTest, AShortcutGoesToItsTargetAndARemovedOneToTheFocusView)
{
	fWindow->AddShortcut('j', 0, new BMessage('jjjj'), fView);
	Show();
	Key("j");
	ASSERT_EQ(Desktop::Key("j", B_COMMAND_KEY), B_OK);
	Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fView->received, std::vector<uint32>{'jjjj'});
		fWindow->RemoveShortcut('j', B_COMMAND_KEY);
		EXPECT_FALSE(fWindow->HasShortcut('j', 0));
	}
	ASSERT_EQ(Desktop::Key("j", B_COMMAND_KEY), B_OK);
	Desktop::WaitIdle();
	BAutolock lock(fWindow);
	// The first "j" was typed without Command and the second came after the removal; the one in
	// between became the message 'jjjj'.
	EXPECT_EQ(fView->keys, (std::vector<std::string>{"j", "j"}));
	EXPECT_EQ(fView->received.size(), 1u);
}

TEST_F(ShortcutTest, CommandQAsksTheApplicationToQuit)
{
	Show();
	// The messenger can tell that the window has gone without touching fWindow, which dangles once
	// the window is deleted.
	const BMessenger messenger(fWindow);
	// The counter is shared by the whole test program, so only its growth is compared.
	const int32 before = gApplicationQuitRequests;
	ASSERT_EQ(Desktop::Key("q", B_COMMAND_KEY), B_OK);
	Desktop::WaitIdle();
	EXPECT_EQ(gApplicationQuitRequests, before + 1);
	// The application asks its windows first, and this one agrees and goes.
	EXPECT_FALSE(messenger.IsValid());
	fWindow = nullptr;
}

TEST_F(ShortcutTest, EditingShortcutsGoToTheFocusView)
{
	Show();
	for (const char* key : {"x", "c", "v", "a", "z"})
		ASSERT_EQ(Desktop::Key(key, B_COMMAND_KEY), B_OK);
	Desktop::WaitIdle();
	BAutolock lock(fWindow);
	EXPECT_EQ(fView->received, (std::vector<uint32>{B_CUT, B_COPY, B_PASTE, B_SELECT_ALL, B_UNDO}));
	EXPECT_TRUE(fView->keys.empty());
}

TEST_F(ShortcutTest, EditingCommandsPostedToTheWindowReachTheFocusView)
{
	Show();
	// No handler is named, so the window itself gets the command and must pass it on to its focus
	// view.
	fWindow->PostMessage(B_COPY);
	Desktop::WaitIdle();
	BAutolock lock(fWindow);
	EXPECT_EQ(fView->received, std::vector<uint32>{B_COPY});
}

TEST_F(ShortcutTest, CommandWClosesATitledWindowButNotOneWithoutACloseBox)
{
	EXPECT_TRUE(fWindow->HasShortcut('w', B_COMMAND_KEY));
	auto* fixed = new BWindow(BRect(500, 100, 599, 199), "fixed", B_TITLED_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_NOT_CLOSABLE);
	// Look and flags decide this when the window is made; neither this window nor the borderless
	// one is ever shown.
	EXPECT_FALSE(fixed->HasShortcut('w', B_COMMAND_KEY));
	fixed->Quit();
	auto* borderless = new BWindow(
		BRect(500, 100, 599, 199), "plain", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	EXPECT_FALSE(borderless->HasShortcut('w', B_COMMAND_KEY));
	borderless->Quit();

	Show();
	const BMessenger messenger(fWindow);
	ASSERT_EQ(Desktop::Key("w", B_COMMAND_KEY), B_OK);
	Desktop::WaitIdle();
	EXPECT_FALSE(messenger.IsValid());
	fWindow = nullptr;
}

} // namespace

// The menu bar: opened by a click or a press, items chosen by release, click and keys, and the
// message that reaches the window.
#include <cmath>

#include <gtest/gtest.h>

#include <Application.h>

#include "MenuFixture.h"

namespace {

// Drives a menu bar with pointer and key input and checks which menus are open and which messages
// the window receives. The fixture builds the window afresh for each test, and its Click, Key and
// IsOpen helpers wait for the desktop to be idle, so a check sees the finished result. An item's
// position can be read only while its menu has a window, so a test opens a menu before it asks
// where the items are. The window's count of menu endings tells one menu session from several.
TEST_F(MenuTest, BarSpansTheWindowAtItsTopAndBecomesTheKeyMenuBar)
{
	BAutolock lock(fWindow);
	EXPECT_EQ(fBar->Frame().left, 0);
	EXPECT_EQ(fBar->Frame().top, 0);
	EXPECT_EQ(fBar->Frame().right, fWindow->Bounds().right);
	EXPECT_GT(fBar->Frame().Height(), 10);
	EXPECT_EQ(fWindow->KeyMenuBar(), fBar);
	EXPECT_EQ(fFile->Supermenu(), fBar);
	EXPECT_EQ(fFile->Superitem(), fBar->ItemAt(0));
	EXPECT_EQ(fBar->SubmenuAt(1), fEdit);
	EXPECT_EQ(fRecent->Supermenu(), fFile);
}

TEST_F(MenuTest, ClickOnTitleOpensMenuAndClickOnItemSendsItsMessage)
{
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	EXPECT_EQ(fWindow->beginnings, 1);
	BMenuItem* open = fFile->ItemAt(1);
	// The position is read now because the item has a place on the screen only with its menu open.
	Click(ItemOnScreen(open));
	saffron::Desktop::WaitIdle();

	EXPECT_FALSE(IsOpen(fFile));
	EXPECT_EQ(fWindow->endings, 1);
	// Like every hook, in the window's own thread.
	EXPECT_EQ(fWindow->endingsElsewhere, 0);
	const std::vector<BMessage> received = fWindow->Received(kOpen);
	ASSERT_EQ(received.size(), 1u);
	int64 when = 0;
	const void* source = nullptr;
	int32 index = -1;
	EXPECT_EQ(received[0].FindInt64("when", &when), B_OK);
	EXPECT_GT(when, 0);
	EXPECT_EQ(received[0].FindPointer("source", const_cast<void**>(&source)), B_OK);
	EXPECT_EQ(source, open);
	EXPECT_EQ(received[0].FindInt32("index", &index), B_OK);
	// New is 0 and Open is 1 in the File menu.
	EXPECT_EQ(index, 1);
}

TEST_F(MenuTest, PressDragAndReleaseChoosesTheItemUnderThePointer)
{
	const BPoint title = ItemOnScreen(fBar->ItemAt(0));
	saffron::Desktop::Press(title, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(IsOpen(fFile));
	// Quit is item 4 because the separator takes index 3.
	const BPoint quit = ItemOnScreen(fFile->ItemAt(4));
	// Moves down off the title first, so the pointer travels with the button held instead of
	// jumping straight to the item.
	saffron::Desktop::MovePointer(BPoint(title.x, title.y + 20));
	saffron::Desktop::MovePointer(quit);
	saffron::Desktop::WaitIdle();
	saffron::Desktop::Release(quit, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();

	EXPECT_FALSE(IsOpen(fFile));
	EXPECT_EQ(fWindow->Received(kQuit).size(), 1u);
}

TEST_F(MenuTest, ReleaseOutsideAfterDragChoosesNothing)
{
	const BPoint title = ItemOnScreen(fBar->ItemAt(0));
	saffron::Desktop::Press(title, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(IsOpen(fFile));
	// This point is inside the window but away from the bar and its menus.
	saffron::Desktop::MovePointer(BPoint(450, 350));
	saffron::Desktop::Release(BPoint(450, 350), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();

	EXPECT_FALSE(IsOpen(fFile));
	// A session that chooses nothing still has to report its end.
	EXPECT_EQ(fWindow->endings, 1);
	EXPECT_TRUE(fWindow->Received(kOpen).empty());
	EXPECT_TRUE(fWindow->Received(kQuit).empty());
}

TEST_F(MenuTest, HoveringASubmenuItemOpensItsMenuBesideIt)
{
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	const BPoint recent = ItemOnScreen(fFile->ItemAt(2));
	saffron::Desktop::MovePointer(recent);
	ASSERT_TRUE(IsOpen(fRecent));
	{
		// Each open menu has a window of its own, so both are locked to compare their frames. The
		// block gives the locks back before more input is sent.
		BAutolock fileLock(fFile->Window());
		BAutolock recentLock(fRecent->Window());
		EXPECT_GT(fRecent->Window()->Frame().left, fFile->Window()->Frame().left);
	}
	BMenuItem* second = fRecent->ItemAt(1);
	const BPoint target = ItemOnScreen(second);
	// Across to the submenu, as a user would go.
	saffron::Desktop::MovePointer(BPoint(target.x, recent.y));
	Click(target);

	EXPECT_FALSE(IsOpen(fRecent));
	EXPECT_FALSE(IsOpen(fFile));
	const std::vector<BMessage> received = fWindow->Received(kRecent);
	ASSERT_EQ(received.size(), 1u);
	const void* source = nullptr;
	received[0].FindPointer("source", const_cast<void**>(&source));
	EXPECT_EQ(source, second);
}

TEST_F(MenuTest, OpenMenusAreNotAmongTheApplicationsWindows)
{
	const int32 before = be_app->CountWindows();
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	saffron::Desktop::MovePointer(ItemOnScreen(fFile->ItemAt(2)));
	ASSERT_TRUE(IsOpen(fRecent));
	EXPECT_EQ(be_app->CountWindows(), before);
	// WindowAt returns null past the last window, which ends the loop.
	for (int32 i = 0; BWindow* window = be_app->WindowAt(i); i++) {
		EXPECT_NE(window, fFile->Window());
		EXPECT_NE(window, fRecent->Window());
	}
	// One Escape for the submenu and one for the File menu.
	Key("\x1b");
	Key("\x1b");
	EXPECT_FALSE(IsOpen(fFile));
}

TEST_F(MenuTest, ArrowKeysAndEnterChooseFromAnOpenMenu)
{
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	// Down from nothing selects New, then Open.
	Key("\x1f");
	Key("\x1f");
	Key("\n");
	EXPECT_FALSE(IsOpen(fFile));
	EXPECT_EQ(fWindow->Received(kOpen).size(), 1u);
	// New was selected on the way, but passing over an item sends nothing.
	EXPECT_TRUE(fWindow->Received(kNew).empty());
}

TEST_F(MenuTest, ArrowKeysSkipTheSeparatorAndOpenSubmenus)
{
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	// Up from nothing wraps to Quit; up again skips the separator to Recent.
	Key("\x1e");
	Key("\x1e");
	// The right arrow on an item with a submenu opens it.
	Key("\x1d");
	ASSERT_TRUE(IsOpen(fRecent));
	// A submenu opened by key starts with its first item selected, so one Down reaches index 1.
	// The File menu, opened by a click, starts with none.
	Key("\x1f");
	Key("\n");
	const std::vector<BMessage> received = fWindow->Received(kRecent);
	ASSERT_EQ(received.size(), 1u);
	int32 index = -1;
	received[0].FindInt32("index", &index);
	EXPECT_EQ(index, 1);
}

TEST_F(MenuTest, RightArrowMovesAlongTheBarAndEscapeClosesEverything)
{
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	// Nothing with a submenu is selected here, so the right arrow goes to the next title of the
	// bar.
	Key("\x1d");
	EXPECT_FALSE(IsOpen(fFile));
	ASSERT_TRUE(IsOpen(fEdit));
	// Cut is disabled: Enter chooses nothing.
	Key("\n");
	EXPECT_TRUE(IsOpen(fEdit));
	Key("\x1b");
	EXPECT_FALSE(IsOpen(fEdit));
	// Going from File to Edit stays within one session, so there is one ending.
	EXPECT_EQ(fWindow->endings, 1);
	EXPECT_TRUE(fWindow->Received(kCut).empty());
}

TEST_F(MenuTest, DisabledItemIsNotChosenByAClick)
{
	Click(ItemOnScreen(fBar->ItemAt(1)));
	ASSERT_TRUE(IsOpen(fEdit));
	Click(ItemOnScreen(fEdit->ItemAt(0)));
	// The click on the disabled item neither sends its message nor closes the menu.
	EXPECT_TRUE(IsOpen(fEdit));
	EXPECT_TRUE(fWindow->Received(kCut).empty());
	// A click elsewhere leaves the menus.
	Click(BPoint(450, 350));
	EXPECT_FALSE(IsOpen(fEdit));
}

TEST_F(MenuTest, SecondClickOnTheOpenTitleClosesItsMenu)
{
	const BPoint title = ItemOnScreen(fBar->ItemAt(0));
	Click(title);
	ASSERT_TRUE(IsOpen(fFile));
	Click(title);
	EXPECT_FALSE(IsOpen(fFile));
	// The second click ends the session and does not start another.
	EXPECT_EQ(fWindow->endings, 1);
}

TEST_F(MenuTest, ShortcutInvokesItsItemWithTheMenuClosed)
{
	// Command+Q, as the keyboard sends it; the shortcut needs the Command key.
	for (int32 modifiers : {0, static_cast<int32>(B_COMMAND_KEY)}) {
		BMessage key(B_KEY_DOWN);
		key.AddString("bytes", "q");
		key.AddInt32("key", 'q');
		key.AddInt32("modifiers", modifiers);
		fWindow->PostMessage(&key);
	}
	saffron::Desktop::WaitIdle();
	const std::vector<BMessage> received = fWindow->Received(kQuit);
	ASSERT_EQ(received.size(), 1u);
	int32 index = -1;
	received[0].FindInt32("index", &index);
	// The index is the item's place in its own menu, as with a click.
	EXPECT_EQ(index, 4);
	EXPECT_FALSE(IsOpen(fFile));
}

TEST_F(MenuTest, ShortcutOfADisabledItemDoesNothing)
{
	BMessage key(B_KEY_DOWN);
	// X is the shortcut of Cut, which the fixture disables.
	key.AddString("bytes", "x");
	key.AddInt32("modifiers", B_COMMAND_KEY);
	fWindow->PostMessage(&key);
	saffron::Desktop::WaitIdle();
	EXPECT_TRUE(fWindow->Received(kCut).empty());
}

TEST_F(MenuTest, ItemsAreFoundByCommandAndLabelThroughSubmenus)
{
	BAutolock lock(fWindow);
	EXPECT_EQ(fBar->FindItem(kQuit), fFile->ItemAt(4));
	// This item lies two levels below the bar, in Recent inside File.
	EXPECT_EQ(fBar->FindItem("b.txt"), fRecent->ItemAt(1));
	EXPECT_EQ(fBar->FindItem("nothing"), nullptr);
	uint32 modifiers = 0;
	EXPECT_EQ(fFile->ItemAt(0)->Shortcut(&modifiers), 'N');
	EXPECT_EQ(modifiers, static_cast<uint32>(B_COMMAND_KEY));
	// A submenu can be looked up as well; the result is the index of the item that holds it.
	EXPECT_EQ(fFile->IndexOf(fRecent), 2);
	// The separator counts as an item.
	EXPECT_EQ(fFile->CountItems(), 5);
}

} // namespace

// Windows that go while their menus are open: the menus close with them, and a menu window quit
// by someone else gives its menu back.
#include <gtest/gtest.h>

#include <Application.h>
#include <MenuField.h>
#include <PopUpMenu.h>

#include "MenuFixture.h"

namespace {

class MenuOwnerGoneTest : public MenuTest {
protected:
	void SetUp() override
	{
		fWindowsBefore = be_app->CountWindows();
		MenuTest::SetUp();
	}

	// Quits the window from this thread, as another thread of the application would.
	void QuitWindow()
	{
		ASSERT_TRUE(fWindow->Lock());
		fWindow->Quit();
		fWindow = nullptr;
		saffron::Desktop::WaitIdle();
	}

	// Nothing is left of the window and its menus.
	void ExpectEverythingClosed()
	{
		saffron::Desktop::WaitIdle();
		EXPECT_EQ(be_app->CountWindows(), fWindowsBefore);
	}

	void TearDown() override
	{
		if (fWindow != nullptr)
			MenuTest::TearDown();
	}

	int32 fWindowsBefore = 0;
};

TEST_F(MenuOwnerGoneTest, QuittingTheWindowFromAnotherThreadClosesItsOpenMenus)
{
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	saffron::Desktop::MovePointer(ItemOnScreen(fFile->ItemAt(2)));
	ASSERT_TRUE(IsOpen(fRecent));
	const BPoint recent = ItemOnScreen(fRecent->ItemAt(0));
	QuitWindow();
	ExpectEverythingClosed();
	// Input that reaches where the menus were finds nothing there.
	Click(recent);
	Key("\x1f");
	ExpectEverythingClosed();
}

TEST_F(MenuOwnerGoneTest, QuittingTheWindowInItsOwnThreadDuringADragClosesItsMenu)
{
	const BPoint title = ItemOnScreen(fBar->ItemAt(0));
	saffron::Desktop::Press(title, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(IsOpen(fFile));
	const BPoint quit = ItemOnScreen(fFile->ItemAt(4));
	fWindow->PostMessage(B_QUIT_REQUESTED);
	fWindow = nullptr;
	saffron::Desktop::WaitIdle();
	ExpectEverythingClosed();
	saffron::Desktop::MovePointer(quit);
	saffron::Desktop::Release(quit, B_PRIMARY_MOUSE_BUTTON);
	ExpectEverythingClosed();
}

TEST_F(MenuOwnerGoneTest, QuittingTheWindowClosesTheMenuOfAMenuField)
{
	auto* menu = new BPopUpMenu("colour");
	for (const char* label : {"Red", "Green", "Blue"})
		menu->AddItem(new BMenuItem(label, new BMessage('colr')));
	auto* field = new BMenuField(BRect(20, 60, 250, 80), "field", "Colour:", menu);
	BPoint button;
	{
		BAutolock lock(fWindow);
		fWindow->AddChild(field);
		button = field->MenuBar()->ConvertToScreen(BPoint(20, 8));
	}
	saffron::Desktop::WaitIdle();
	Click(button);
	ASSERT_TRUE(IsOpen(menu));
	QuitWindow();
	ExpectEverythingClosed();
}

TEST_F(MenuOwnerGoneTest, WindowQuitWhileTheKeyboardMovesThroughTheBar)
{
	{
		BAutolock lock(fWindow);
		fBar->StartMenuBar(0, true, true);
	}
	ASSERT_TRUE(IsOpen(fFile));
	// Keys that are still on their way to the menus when the window goes.
	for (const char* key : {"\x1d", "\x1c", "\x1f"})
		saffron::Desktop::Key(key);
	QuitWindow();
	ExpectEverythingClosed();
}

TEST_F(MenuOwnerGoneTest, AWindowThatQuitsWhenItsMenusEndGoesWithThem)
{
	fWindow->quitWhenMenusEnd = true;
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	Click(ItemOnScreen(fFile->ItemAt(1)));
	fWindow = nullptr;
	ExpectEverythingClosed();
}

// What the application's end does to a menu window: quit by someone other than the tracker.
TEST_F(MenuOwnerGoneTest, AMenuWindowQuitByAnotherThreadGivesItsMenuBack)
{
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	BWindow* menuWindow = fFile->Window();
	ASSERT_TRUE(menuWindow->Lock());
	menuWindow->Quit();
	saffron::Desktop::WaitIdle();

	// The menus ended, and the menu is the bar's still: it opens again and chooses.
	EXPECT_EQ(fWindow->endings, 1);
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fFile->Window(), nullptr);
		EXPECT_EQ(fBar->SubmenuAt(0), fFile);
	}
	EXPECT_EQ(be_app->CountWindows(), fWindowsBefore + 1);
	Click(ItemOnScreen(fBar->ItemAt(0)));
	ASSERT_TRUE(IsOpen(fFile));
	Click(ItemOnScreen(fFile->ItemAt(1)));
	EXPECT_EQ(fWindow->Received(kOpen).size(), 1u);
	EXPECT_EQ(fWindow->endings, 2);
}

} // namespace

// Pop-up menus: Go waiting for the choice, Escape choosing nothing, and menu fields.
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <MenuField.h>
#include <PopUpMenu.h>

#include "MenuFixture.h"

namespace {

constexpr uint32 kSize = 'size';

// Says when it has been put in its window, which is when Go has opened it.
class WatchedPopUp : public BPopUpMenu {
public:
	WatchedPopUp() :
		BPopUpMenu("sizes")
	{
		// The items share one message code, so a received message is told apart by its index
		// field.
		for (const char* label : {"Small", "Medium", "Large"})
			AddItem(new BMenuItem(label, new BMessage(kSize)));
	}

	void AttachedToWindow() override
	{
		// The base class goes first, so a waiting thread is released only after its part of the
		// attaching is done.
		BPopUpMenu::AttachedToWindow();
		std::scoped_lock lock(fMutex);
		// The flag is set under the mutex, so a waiter cannot test it and then miss the
		// notification.
		fOpened = true;
		fChanged.notify_all();
	}

	void WaitUntilOpen()
	{
		std::unique_lock lock(fMutex);
		// The condition lets a waiter through at once if the menu opened before it came here. The
		// flag is not cleared again, so this serves only the first opening of a menu object.
		fChanged.wait(lock, [this] { return fOpened; });
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	bool fOpened = false;
};

class PopUpMenuTest : public MenuTest {
protected:
	// Opens the menu at (300, 200) from another thread, as an application's own thread would.
	std::future<BMenuItem*> Open(bool deliversMessage = false)
	{
		// The launch policy must be async: a deferred call would start only at get, and the wait
		// below would never end. The third argument of Go keeps the menu open though no button is
		// held. The future's destructor waits for Go to return, so a test has to close the menu
		// before it lets the future go.
		auto chosen = std::async(std::launch::async,
			[this, deliversMessage] { return fPopUp.Go(BPoint(300, 200), deliversMessage, true); });
		fPopUp.WaitUntilOpen();
		saffron::Desktop::WaitIdle();
		return chosen;
	}

	WatchedPopUp fPopUp;
};

TEST_F(PopUpMenuTest, GoReturnsTheClickedItemAndOpensWhereAsked)
{
	auto chosen = Open();
	{
		// The menu has a window only between its opening and its closing.
		BAutolock lock(fPopUp.Window());
		EXPECT_EQ(fPopUp.Window()->Frame().LeftTop(), BPoint(300, 200));
	}
	Click(ItemOnScreen(fPopUp.ItemAt(1)));
	// Waiting for the result comes first, since Go takes the menu out of its window before it
	// returns and the checks below rely on that.
	EXPECT_EQ(chosen.get(), fPopUp.ItemAt(1));
	EXPECT_EQ(fPopUp.Window(), nullptr);
	// Radio mode: the choice is marked.
	EXPECT_EQ(fPopUp.FindMarked(), fPopUp.ItemAt(1));
	// Without deliversMessage the item sends nothing.
	saffron::Desktop::WaitIdle();
	EXPECT_TRUE(fWindow->Received(kSize).empty());
}

TEST_F(PopUpMenuTest, EscapeLeavesTheMenuWithNothingChosen)
{
	auto chosen = Open();
	// Down selects an item first, so Escape has a selection to give up: the result is still null
	// and no item gets a mark.
	Key("\x1f");
	Key("\x1b");
	EXPECT_EQ(chosen.get(), nullptr);
	EXPECT_EQ(fPopUp.FindMarked(), nullptr);
}

TEST_F(PopUpMenuTest, ClickOutsideLeavesTheMenuWithNothingChosen)
{
	auto chosen = Open();
	// The point lies well away from the menu, which opens at (300, 200).
	Click(BPoint(20, 20));
	EXPECT_EQ(chosen.get(), nullptr);
}

TEST_F(PopUpMenuTest, DeliveringGoSendsTheMessageToTheItemsTarget)
{
	fPopUp.SetTargetForItems(fWindow);
	auto chosen = Open(true);
	// Opened by Go, the menu has nothing selected, so the first Down selects index 0 and the third
	// reaches index 2.
	Key("\x1f");
	Key("\x1f");
	Key("\x1f");
	Key("\n");
	EXPECT_EQ(chosen.get(), fPopUp.ItemAt(2));
	saffron::Desktop::WaitIdle();
	const std::vector<BMessage> received = fWindow->Received(kSize);
	ASSERT_EQ(received.size(), 1u);
	int32 index = -1;
	received[0].FindInt32("index", &index);
	EXPECT_EQ(index, 2);
}

TEST_F(PopUpMenuTest, MarkingInRadioModeKeepsOneMark)
{
	// The menu has no window yet, so no lock is needed to mark its items.
	fPopUp.ItemAt(0)->SetMarked(true);
	fPopUp.ItemAt(2)->SetMarked(true);
	EXPECT_FALSE(fPopUp.ItemAt(0)->IsMarked());
	EXPECT_EQ(fPopUp.FindMarkedIndex(), 2);
	// Without radio mode a new mark leaves the others alone, so items 0 and 2 are both marked at
	// the end.
	fPopUp.SetRadioMode(false);
	fPopUp.ItemAt(0)->SetMarked(true);
	EXPECT_TRUE(fPopUp.ItemAt(2)->IsMarked());
}

constexpr uint32 kOpenPopUp = 'opop';
constexpr uint32 kPing = 'ping';

// Opens a pop-up menu from its window's thread, waiting in Go as a MouseDown hook would, and
// counts the pings that reach it meanwhile.
class PopUpOpener : public BView {
public:
	// The menu is borrowed and must outlive this view.
	explicit PopUpOpener(BPopUpMenu* menu) :
		BView(BRect(10, 40, 29, 59), "opener", B_FOLLOW_NONE, B_WILL_DRAW),
		fMenu(menu)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kOpenPopUp) {
			// Go does not return until the menu closes, so this call stays on the stack while the
			// same view handles pings. The choice is stored before the flag, so whoever sees
			// goReturned set finds the choice in place.
			chosen = fMenu->Go(BPoint(300, 200), false, true);
			goReturned = true;
		} else if (message->what == kPing) {
			pings++;
		} else {
			BView::MessageReceived(message);
		}
	}

	// These are atomic because the window's thread writes them while the test's thread reads them
	// without a lock.
	std::atomic<BMenuItem*> chosen = nullptr;
	std::atomic<bool> goReturned = false;
	std::atomic<int32> pings = 0;

private:
	BPopUpMenu* fMenu;
};

TEST_F(PopUpMenuTest, GoFromTheWindowsThreadKeepsTheWindowHandlingAndDrawing)
{
	auto* opener = new PopUpOpener(&fPopUp);
	{
		BAutolock lock(fWindow);
		fWindow->AddChild(opener);
	}
	// Posting makes Go run in the window's thread. A direct call would block the test's own
	// thread, which has to make the choice.
	fWindow->PostMessage(kOpenPopUp, opener);
	fPopUp.WaitUntilOpen();
	saffron::Desktop::WaitIdle();
	EXPECT_FALSE(opener->goReturned);

	// The ping and the repainting are asked for while Go is still waiting, so both succeed only if
	// the window goes on working inside it.
	fWindow->PostMessage(kPing, opener);
	const rgb_color green = {0, 200, 0, 255};
	{
		BAutolock lock(fWindow);
		opener->SetViewColor(green);
		opener->Invalidate();
	}
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(opener->pings, 1);
	// A rectangle includes both its edges, so this one is a single pixel. B_RGB32 stores blue,
	// green, red and alpha in that order, which puts green at byte 1 and red at byte 2.
	BBitmap screen(BRect(0, 0, 0, 0), B_RGB32);
	ASSERT_EQ(saffron::Desktop::ReadScreen(&screen, BRect(120, 150, 120, 150)), B_OK);
	const uint8* pixel = static_cast<const uint8*>(screen.Bits());
	EXPECT_EQ(pixel[1], green.green);
	EXPECT_EQ(pixel[2], green.red);

	// The choice ends the waiting Go and lets the opener's message handler finish before the
	// fixture goes.
	Click(ItemOnScreen(fPopUp.ItemAt(2)));
	saffron::Desktop::WaitIdle();
	EXPECT_TRUE(opener->goReturned);
	EXPECT_EQ(opener->chosen, fPopUp.ItemAt(2));
	EXPECT_EQ(fPopUp.Window(), nullptr);
}

class MenuFieldTest : public MenuTest {
protected:
	void SetUp() override
	{
		MenuTest::SetUp();
		auto* menu = new BPopUpMenu("colour");
		for (const char* label : {"Red", "Green", "Blue"})
			menu->AddItem(new BMenuItem(label, new BMessage(kSize)));
		// The mark is set before the field is built, so the field has Red to show from the start.
		menu->ItemAt(0)->SetMarked(true);
		fField = new BMenuField(BRect(20, 60, 250, 80), "field", "Colour:", menu);
		BAutolock lock(fWindow);
		fWindow->AddChild(fField);
	}

	BMenuField* fField = nullptr;
};

TEST_F(MenuFieldTest, ShowsTheMarkedItemAndPlacesItsButtonAtTheDivider)
{
	saffron::Desktop::WaitIdle();
	BAutolock lock(fWindow);
	EXPECT_STREQ(fField->MenuItem()->Label(), "Red");
	EXPECT_GT(fField->Divider(), fField->StringWidth("Colour:"));
	EXPECT_EQ(fField->MenuBar()->Frame().left, fField->Divider());
	// The bar inside a field must not become the window's key menu bar, which answers the keyboard
	// on the window's behalf.
	EXPECT_NE(fWindow->KeyMenuBar(), fField->MenuBar());
	fField->SetDivider(100);
	EXPECT_EQ(fField->MenuBar()->Frame().left, 100);
}

TEST_F(MenuFieldTest, ChoosingAnItemMarksItAloneAndRelabelsTheField)
{
	saffron::Desktop::WaitIdle();
	BPoint button;
	{
		BAutolock lock(fWindow);
		// The point is given in the bar's coordinates and needs the lock to be converted. The
		// click comes after the lock is released.
		button = fField->MenuBar()->ConvertToScreen(BPoint(20, 8));
	}
	Click(button);
	BMenu* menu = fField->Menu();
	ASSERT_TRUE(IsOpen(menu));
	{
		// The marked item lies over the button.
		const BPoint red = ItemOnScreen(menu->ItemAt(0));
		EXPECT_NEAR(red.y, button.y, 10);
	}
	Click(ItemOnScreen(menu->ItemAt(2)));
	saffron::Desktop::WaitIdle();

	BAutolock lock(fWindow);
	EXPECT_STREQ(fField->MenuItem()->Label(), "Blue");
	EXPECT_EQ(menu->FindMarked(), menu->ItemAt(2));
	EXPECT_FALSE(menu->ItemAt(0)->IsMarked());
	// No target was set for the items, yet the field's window receives the message, and only once.
	EXPECT_EQ(fWindow->Received(kSize).size(), 1u);
}

} // namespace

namespace {

TEST_F(MenuFieldTest, KeysOpenTheFieldsMenuAndChoose)
{
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		// The field must have the focus for Space to open its menu.
		fField->MakeFocus(true);
	}
	Key(" ");
	BMenu* menu = fField->Menu();
	ASSERT_TRUE(IsOpen(menu));
	// Opened by the keyboard, the first item is selected: Down goes to the second.
	Key("\x1f");
	Key("\n");
	BAutolock lock(fWindow);
	EXPECT_STREQ(fField->MenuItem()->Label(), "Green");
	EXPECT_EQ(menu->FindMarkedIndex(), 1);
}

TEST_F(MenuFieldTest, DisabledFieldDoesNotOpen)
{
	saffron::Desktop::WaitIdle();
	BPoint button;
	{
		BAutolock lock(fWindow);
		// Disabling the field disables its menu too. The button keeps its place, so the click does
		// land on it.
		fField->SetEnabled(false);
		button = fField->MenuBar()->ConvertToScreen(BPoint(20, 8));
		EXPECT_FALSE(fField->Menu()->IsEnabled());
	}
	Click(button);
	EXPECT_FALSE(IsOpen(fField->Menu()));
}

TEST_F(MenuTest, StartMenuBarHighlightsATitleForTheKeyboard)
{
	{
		BAutolock lock(fWindow);
		// Index 1 is the second title, and it is only highlighted: the menu does not open.
		fBar->StartMenuBar(1);
	}
	saffron::Desktop::WaitIdle();
	EXPECT_FALSE(IsOpen(fEdit));
	// This is the Left arrow: it goes from title 1 to title 0 and opens the menu found there.
	Key("\x1c");
	ASSERT_TRUE(IsOpen(fFile));
	Key("\x1b");
	EXPECT_FALSE(IsOpen(fFile));
	// Highlighting, opening and leaving with Escape count as one session, so each hook ran once.
	EXPECT_EQ(fWindow->beginnings, 1);
	EXPECT_EQ(fWindow->endings, 1);
}

} // namespace

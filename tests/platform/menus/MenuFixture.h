// A shown window with a menu bar on the headless desktop, recording what it receives.
#pragma once

#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <OS.h>
#include <Window.h>
#include <display/Desktop.h>

// Keeps a copy of every message that reaches MessageReceived, and counts the menu hooks.
class MenuWindowUnderTest : public BWindow {
public:
	explicit MenuWindowUnderTest(BRect frame) :
		BWindow(frame, "menus", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		std::scoped_lock lock(fMutex);
		fReceived.push_back(*message);
	}

	void MenusBeginning() override { beginnings++; }
	void MenusEnded() override
	{
		endings++;
		if (find_thread(nullptr) != Thread())
			endingsElsewhere++;
		if (quitWhenMenusEnd)
			Quit();
	}

	std::vector<BMessage> Received(uint32 what) const
	{
		std::scoped_lock lock(fMutex);
		std::vector<BMessage> found;
		for (const BMessage& message : fReceived) {
			if (message.what == what)
				found.push_back(message);
		}
		return found;
	}

	std::atomic<int32> beginnings = 0;
	std::atomic<int32> endings = 0;
	// MenusEnded calls outside the window's own thread.
	std::atomic<int32> endingsElsewhere = 0;
	// The window closes itself from its MenusEnded hook.
	std::atomic<bool> quitWhenMenusEnd = false;

private:
	mutable std::mutex fMutex;
	std::vector<BMessage> fReceived;
};

constexpr uint32 kNew = 'new ';
constexpr uint32 kOpen = 'open';
constexpr uint32 kQuit = 'quit';
constexpr uint32 kCut = 'cut ';
constexpr uint32 kRecent = 'rcnt';

// A window at (100, 100) with a bar: File (New ⌘N, Open, Recent ▸ (a, b), separator,
// Quit ⌘Q) and Edit (Cut, disabled).
class MenuTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new MenuWindowUnderTest(BRect(100, 100, 499, 399));
		fBar = new BMenuBar(BRect(0, 0, 0, 0), "bar");
		fFile = new BMenu("File");
		fFile->AddItem(new BMenuItem("New", new BMessage(kNew), 'N'));
		fFile->AddItem(new BMenuItem("Open", new BMessage(kOpen)));
		fRecent = new BMenu("Recent");
		fRecent->AddItem(new BMenuItem("a.txt", new BMessage(kRecent)));
		fRecent->AddItem(new BMenuItem("b.txt", new BMessage(kRecent)));
		fFile->AddItem(fRecent);
		fFile->AddSeparatorItem();
		fFile->AddItem(new BMenuItem("Quit", new BMessage(kQuit), 'Q'));
		fEdit = new BMenu("Edit");
		BMenuItem* cut = new BMenuItem("Cut", new BMessage(kCut), 'X');
		cut->SetEnabled(false);
		fEdit->AddItem(cut);
		fBar->AddItem(fFile);
		fBar->AddItem(fEdit);
		fWindow->AddChild(fBar);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	void TearDown() override
	{
		saffron::Desktop::WaitIdle();
		if (fWindow->Lock())
			fWindow->Quit();
	}

	// The middle of an item, on the screen; its menu's window is locked for the reading.
	static BPoint ItemOnScreen(BMenuItem* item)
	{
		BMenu* menu = item->Menu();
		BWindow* window = menu->Window();
		EXPECT_NE(window, nullptr) << item->Label() << "'s menu is not open";
		if (window == nullptr)
			return BPoint(-100, -100);
		BAutolock lock(window);
		const BRect frame = menu->ConvertToScreen(item->Frame());
		return BPoint(
			std::floor((frame.left + frame.right) / 2), std::floor((frame.top + frame.bottom) / 2));
	}

	static bool IsOpen(BMenu* menu)
	{
		saffron::Desktop::WaitIdle();
		BWindow* window = menu->Window();
		return window != nullptr && !window->IsHidden();
	}

	static void Click(BPoint where)
	{
		saffron::Desktop::Click(where, B_PRIMARY_MOUSE_BUTTON);
		saffron::Desktop::WaitIdle();
	}

	static void Key(const char* bytes)
	{
		saffron::Desktop::Key(bytes);
		saffron::Desktop::WaitIdle();
	}

	MenuWindowUnderTest* fWindow = nullptr;
	BMenuBar* fBar = nullptr;
	BMenu* fFile = nullptr;
	BMenu* fRecent = nullptr;
	BMenu* fEdit = nullptr;
};

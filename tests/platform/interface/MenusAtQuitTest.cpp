// The application ending while a window's menu is open: the menu closes, nothing is used after
// it is gone, and the application's end is not held up.
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Application.h>
#include <Autolock.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// A window with a bar: File (New, Recent ▸ (a, b), Quit); the File menu is opened by a click,
// and, with `submenu`, Recent beside it.
BWindow* ShowWindowWithOpenMenu(bool submenu)
{
	auto* window = new BWindow(BRect(100, 100, 399, 299), "menus", B_TITLED_WINDOW, 0);
	auto* bar = new BMenuBar(BRect(0, 0, 0, 0), "bar");
	auto* file = new BMenu("File");
	file->AddItem(new BMenuItem("New", new BMessage('new ')));
	auto* recent = new BMenu("Recent");
	recent->AddItem(new BMenuItem("a", new BMessage('rcnt')));
	recent->AddItem(new BMenuItem("b", new BMessage('rcnt')));
	file->AddItem(recent);
	file->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED)));
	bar->AddItem(file);
	window->AddChild(bar);
	window->Show();
	saffron::Desktop::WaitIdle();

	// The middle of an item, in screen coordinates.
	auto middle = [](BMenu* menu, int32 index) {
		BAutolock lock(menu->Window());
		const BRect frame = menu->ConvertToScreen(menu->ItemAt(index)->Frame());
		return BPoint(
			std::floor((frame.left + frame.right) / 2), std::floor((frame.top + frame.bottom) / 2));
	};
	saffron::Desktop::Click(middle(bar, 0), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	EXPECT_NE(file->Window(), nullptr);
	if (submenu && file->Window() != nullptr) {
		saffron::Desktop::MovePointer(middle(file, 1));
		saffron::Desktop::WaitIdle();
		EXPECT_NE(recent->Window(), nullptr);
	}
	return window;
}

class MenusAtQuit : public ::testing::TestWithParam<bool> {};

TEST_P(MenusAtQuit, AQuitRequestToTheRunningApplicationEndsItsMenusAndItsWindows)
{
	auto* application = new BApplication("application/x-vnd.saffron-menus-at-quit");
	std::thread script([&] {
		// A synchronous message: the application answers once it runs.
		BMessage reply;
		ASSERT_EQ(be_app_messenger.SendMessage('wake', &reply), B_OK);
		ShowWindowWithOpenMenu(GetParam());
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	});
	application->Run();
	script.join();
	// Windows that agreed end in their own threads.
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(application->CountWindows(), 0);
	delete application;
}

TEST_P(MenusAtQuit, DeletingTheApplicationEndsItsMenusAndItsWindows)
{
	auto* application = new BApplication("application/x-vnd.saffron-menus-at-quit");
	ShowWindowWithOpenMenu(GetParam());
	delete application;
	SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSubmenu, MenusAtQuit, ::testing::Bool());

} // namespace

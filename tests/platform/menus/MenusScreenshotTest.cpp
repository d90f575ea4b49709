// The picture of docs/menus.png: a window's menu bar with a menu and its submenu open, a menu
// field, and a list scrolled in a scroll view. Runs only when SAFFRON_MENUS_SCREENSHOT names the
// file to write.
#include <cstdlib>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <ListItem.h>
#include <ListView.h>
#include <MenuField.h>
#include <PopUpMenu.h>
#include <ScrollView.h>

#include "MenuFixture.h"

namespace {

// Builds a window with a menu bar, a menu field and a scrolled list, opens a menu and its submenu
// with the pointer, and saves a picture of the desktop. Without the environment variable the test
// skips before it creates a window. Every position is read from the live views just before the
// pointer goes there, with the owning window locked and after the desktop has settled. The steps
// have to stay in this order, since each menu level gets its window only when the one before is
// open.
TEST(MenusScreenshotTest, OpenMenuWithSubmenuAndMenuField)
{
	const char* path = std::getenv("SAFFRON_MENUS_SCREENSHOT");
	if (path == nullptr)
		GTEST_SKIP() << "SAFFRON_MENUS_SCREENSHOT is not set";

	auto* window = new BWindow(
		BRect(10, 10, 469, 229), "Menus", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	auto* bar = new BMenuBar(BRect(0, 0, 0, 0), "bar");
	auto* file = new BMenu("File");
	file->AddItem(new BMenuItem("New", new BMessage('new '), 'N'));
	file->AddItem(new BMenuItem("Open…", new BMessage('open'), 'O'));
	auto* recent = new BMenu("Open Recent");
	recent->AddItem(new BMenuItem("notes.txt", new BMessage('rcnt')));
	recent->AddItem(new BMenuItem("calendar.settings", new BMessage('rcnt')));
	recent->AddItem(new BMenuItem("letter.txt", new BMessage('rcnt')));
	file->AddItem(recent);
	file->AddItem(new BMenuItem("Save", new BMessage('save'), 'S'));
	// Shares the letter S with Save; the added Shift keeps the two shortcuts apart.
	auto* saveAs = new BMenuItem("Save As…", new BMessage('svas'), 'S', B_SHIFT_KEY);
	saveAs->SetEnabled(false);
	file->AddItem(saveAs);
	file->AddSeparatorItem();
	auto* wrap = new BMenuItem("Wrap Lines", new BMessage('wrap'));
	wrap->SetMarked(true);
	file->AddItem(wrap);
	file->AddSeparatorItem();
	file->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q'));
	bar->AddItem(file);
	bar->AddItem(new BMenu("Edit"));
	bar->AddItem(new BMenu("View"));
	window->AddChild(bar);

	auto* panel = new BView(BRect(0, 20, 459, 219), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
	panel->SetViewColor(216, 216, 216);
	window->AddChild(panel);
	auto* sizes = new BPopUpMenu("size");
	for (const char* label : {"Small", "Medium", "Large"})
		sizes->AddItem(new BMenuItem(label, new BMessage('size')));
	sizes->ItemAt(1)->SetMarked(true);
	panel->AddChild(new BMenuField(BRect(290, 160, 450, 180), "size", "Size:", sizes));
	auto* list = new BListView(BRect(304, 12, 430, 140), "list");
	// The list view does not own its items, so this vector does. It has to outlive the list, and
	// it does: the window quits before the test returns and the vector is destroyed.
	std::vector<std::unique_ptr<BStringItem>> items;
	for (const char* month : {"January", "February", "March", "April", "May", "June", "July",
			 "August", "September", "October", "November", "December"}) {
		items.push_back(std::make_unique<BStringItem>(month));
		list->AddItem(items.back().get());
	}
	// The last two arguments ask for a vertical scroll bar and no horizontal one.
	panel->AddChild(new BScrollView("scroll", list, B_FOLLOW_NONE, 0, false, true));
	window->Show();
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(window);
		list->MakeFocus(true);
		// Counting from 0, item 5 is June.
		list->Select(5);
		list->ScrollToSelection();
		list->ScrollBy(0, 20);
	}
	saffron::Desktop::WaitIdle();

	BPoint title;
	{
		BAutolock lock(window);
		title = bar->ConvertToScreen(BPoint(10, 8));
	}
	saffron::Desktop::Click(title, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	BPoint item;
	{
		// An open menu sits in its own window, so that one is locked here and not the main window.
		BAutolock lock(file->Window());
		const BRect frame = file->ConvertToScreen(recent->Superitem()->Frame());
		item = BPoint(frame.left + 20, (frame.top + frame.bottom) / 2);
	}
	saffron::Desktop::MovePointer(item);
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(recent->Window());
		const BRect frame = recent->ConvertToScreen(recent->ItemAt(1)->Frame());
		saffron::Desktop::MovePointer(BPoint(frame.left + 20, (frame.top + frame.bottom) / 2));
	}
	saffron::Desktop::WaitIdle();
	// Expects rather than asserts, so the menus and the window are still closed if saving fails.
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	// One level at a time: the submenu, then the menu.
	saffron::Desktop::Key("\x1b");
	saffron::Desktop::WaitIdle();
	saffron::Desktop::Key("\x1b");
	saffron::Desktop::WaitIdle();
	if (window->Lock())
		window->Quit();
}

} // namespace

// List views with their items, scroll views, menus with submenus, menu fields, bitmaps and
// picture buttons come back from their archives.
#include <memory>

#include <gtest/gtest.h>

#include <Archivable.h>
#include <Bitmap.h>
#include <ListItem.h>
#include <ListView.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Picture.h>
#include <PictureButton.h>
#include <PopUpMenu.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Window.h>

#include "common/DesktopTesting.h"

using saffron::test::Image;
using saffron::test::SameImage;

namespace {

// The caller owns the returned object. The result is null both when nothing could be instantiated
// and when the object is not a T. The tests use it for menus, fields and bitmaps; windows are cast
// by hand, because a window ends with Quit and not with delete.
template <class T> std::unique_ptr<T> Instantiate(BMessage* archive)
{
	// Holds the object until its type is known, so an object of another class is deleted on
	// return.
	std::unique_ptr<BArchivable> object(instantiate_object(archive));
	T* typed = dynamic_cast<T*>(object.get());
	if (typed != nullptr)
		object.release();
	return std::unique_ptr<T>(typed);
}

// Deletes the items of a list view, which belong to whoever made them.
void DeleteItems(BListView* list)
{
	// The int32 cast picks the overload that removes by index, since a bare 0 could also mean a
	// null item pointer. Index 0 stays right in each round because the remaining items move up.
	while (!list->IsEmpty())
		delete list->RemoveItem(int32(0));
}

TEST(ListAndMenuArchiveTest, ScrolledListComesBackWithItsItemsBarsAndPixels)
{
	// BRect edges are inclusive, so this is 200 x 150 pixels. The window has no border, so reading
	// this rectangle of the screen gives its content alone.
	const BRect frame(30, 40, 229, 189);
	BWindow* original =
		new BWindow(frame, "list", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	BListView* list = new BListView(BRect(0, 0, 100, 100), "fruit", B_MULTIPLE_SELECTION_LIST);
	for (const char* name : {"apple", "banana", "cherry", "damson", "elder", "fig", "grape",
			 "hazel", "ice", "juniper", "kiwi", "lime"})
		list->AddItem(new BStringItem(name));
	// Item 3 is "damson"; the copy is checked for the same disabled row.
	list->ItemAt(3)->SetEnabled(false);
	list->SetSelectionMessage(new BMessage('sele'));
	list->SetInvocationMessage(new BMessage('invo'));
	// Only the vertical bar is asked for, which gives the scroll view two children: the list and
	// that bar.
	BScrollView* scroll = new BScrollView(
		"scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true, B_PLAIN_BORDER);
	original->AddChild(scroll);
	list->Select(1);
	// The second argument extends the selection. Without it row 1 would be deselected and the
	// archive would hold row 4 alone.
	list->Select(4, true);
	original->Show();
	saffron::Desktop::WaitIdle();
	// Once shown, the window runs in its own thread, so its views may only be touched under its
	// lock.
	ASSERT_TRUE(original->Lock());
	list->ScrollTo(0, 30);
	original->Unlock();
	saffron::Desktop::WaitIdle();
	// Taken while the original is still up, because its copy later occupies the same place on the
	// screen.
	const Image before = saffron::test::ReadScreen(frame);

	BMessage archive;
	// One lock covers archiving, freeing the items and Quit. The items must outlive Archive, which
	// reads them, and must go before Quit, which destroys the list that gives access to them.
	// Neither list nor original may be used afterwards.
	ASSERT_TRUE(original->Lock());
	ASSERT_EQ(original->Archive(&archive), B_OK);
	DeleteItems(list);
	original->Quit();
	// Lets the original leave the screen, so that its pixels can't pass for those of the copy.
	saffron::Desktop::WaitIdle();

	BWindow* copy = dynamic_cast<BWindow*>(instantiate_object(&archive));
	ASSERT_NE(copy, nullptr);
	BScrollView* scrollCopy = dynamic_cast<BScrollView*>(copy->FindView("scroll"));
	ASSERT_NE(scrollCopy, nullptr);
	BListView* listCopy = dynamic_cast<BListView*>(scrollCopy->Target());
	ASSERT_NE(listCopy, nullptr);
	EXPECT_STREQ(listCopy->Name(), "fruit");
	EXPECT_EQ(scrollCopy->Border(), B_PLAIN_BORDER);
	EXPECT_EQ(scrollCopy->ScrollBar(B_HORIZONTAL), nullptr);
	ASSERT_NE(scrollCopy->ScrollBar(B_VERTICAL), nullptr);
	// The bar has to drive the new list, not merely exist beside it.
	EXPECT_EQ(scrollCopy->ScrollBar(B_VERTICAL)->Target(), listCopy);
	// The target and the bar, nothing doubled.
	EXPECT_EQ(scrollCopy->CountChildren(), 2);
	EXPECT_EQ(listCopy->ListType(), B_MULTIPLE_SELECTION_LIST);
	ASSERT_EQ(listCopy->CountItems(), 12);
	auto* fourth = dynamic_cast<BStringItem*>(listCopy->ItemAt(3));
	ASSERT_NE(fourth, nullptr);
	EXPECT_STREQ(fourth->Text(), "damson");
	EXPECT_FALSE(fourth->IsEnabled());
	// Rows 1 and 4 were selected before archiving; row 0 shows that the selection did not spread
	// to others.
	EXPECT_TRUE(listCopy->IsItemSelected(1));
	EXPECT_TRUE(listCopy->IsItemSelected(4));
	EXPECT_FALSE(listCopy->IsItemSelected(0));
	ASSERT_NE(listCopy->SelectionMessage(), nullptr);
	// A constant such as 'sele' is an int while what is unsigned, hence the cast.
	EXPECT_EQ(listCopy->SelectionMessage()->what, uint32('sele'));
	ASSERT_NE(listCopy->InvocationMessage(), nullptr);
	EXPECT_EQ(listCopy->InvocationMessage()->what, uint32('invo'));

	copy->Show();
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(copy->Lock());
	// Repeats the scroll of the original, as the list would otherwise show its rows 30 pixels off.
	// The test therefore does not depend on the archive holding the scroll position.
	listCopy->ScrollTo(0, 30);
	copy->Unlock();
	saffron::Desktop::WaitIdle();
	EXPECT_TRUE(SameImage(saffron::test::ReadScreen(frame), before));
	ASSERT_TRUE(copy->Lock());
	// The items made during instantiation aren't freed by the list either, so they go before Quit.
	DeleteItems(listCopy);
	copy->Quit();
}

TEST(ListAndMenuArchiveTest, MenuBarComesBackWithItemsShortcutsAndSubmenus)
{
	// The bar is never attached to a window, so the whole test runs without locks. The tree is
	// File with Open, a separator, Quit and Recent, where Recent holds two items.
	BMenuBar bar(BRect(0, 0, 200, 20), "bar");
	BMenu* file = new BMenu("File");
	file->AddItem(new BMenuItem("Open", new BMessage('open'), 'O'));
	file->AddSeparatorItem();
	BMenuItem* quit = new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q', B_SHIFT_KEY);
	quit->SetEnabled(false);
	file->AddItem(quit);
	BMenu* recent = new BMenu("Recent");
	// In radio mode one item at most is marked, so marking "two.txt" below gives a marked index of
	// 1.
	recent->SetRadioMode(true);
	recent->AddItem(new BMenuItem("one.txt", new BMessage('rec1')));
	recent->AddItem(new BMenuItem("two.txt", new BMessage('rec2')));
	recent->ItemAt(1)->SetMarked(true);
	// Adding a menu wraps it in an item of its own. That item has index 3 in File, after Open, the
	// separator and Quit.
	file->AddItem(recent);
	bar.AddItem(file);
	bar.SetBorder(B_BORDER_EACH_ITEM);

	BMessage archive;
	ASSERT_EQ(bar.Archive(&archive), B_OK);
	std::unique_ptr<BMenuBar> copy = Instantiate<BMenuBar>(&archive);
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->Border(), B_BORDER_EACH_ITEM);
	ASSERT_EQ(copy->CountItems(), 1);
	BMenu* fileCopy = copy->SubmenuAt(0);
	ASSERT_NE(fileCopy, nullptr);
	// The original bar is still alive here, so this shows that the submenu is linked to the new
	// bar and not to the old one.
	EXPECT_EQ(fileCopy->Supermenu(), copy.get());
	ASSERT_EQ(fileCopy->CountItems(), 4);
	EXPECT_STREQ(fileCopy->ItemAt(0)->Label(), "Open");
	uint32 modifiers = 0;
	EXPECT_EQ(fileCopy->ItemAt(0)->Shortcut(&modifiers), 'O');
	// Open was made without modifiers, yet its shortcut reports the command key, which is implied.
	// Quit below reports it together with the shift key it was given.
	EXPECT_EQ(modifiers, uint32(B_COMMAND_KEY));
	EXPECT_NE(dynamic_cast<BSeparatorItem*>(fileCopy->ItemAt(1)), nullptr);
	// Finds the item by the what of its message, so it also proves that the message came back.
	BMenuItem* quitCopy = fileCopy->FindItem(B_QUIT_REQUESTED);
	ASSERT_NE(quitCopy, nullptr);
	EXPECT_FALSE(quitCopy->IsEnabled());
	EXPECT_EQ(quitCopy->Shortcut(&modifiers), 'Q');
	EXPECT_EQ(modifiers, uint32(B_COMMAND_KEY | B_SHIFT_KEY));
	BMenu* recentCopy = fileCopy->SubmenuAt(3);
	ASSERT_NE(recentCopy, nullptr);
	EXPECT_EQ(recentCopy->Superitem(), fileCopy->ItemAt(3));
	EXPECT_TRUE(recentCopy->IsRadioMode());
	EXPECT_EQ(recentCopy->FindMarkedIndex(), 1);
	EXPECT_EQ(recentCopy->FindItem('rec2'), recentCopy->ItemAt(1));

	// A shallow archive holds no items.
	BMessage shallow;
	// Archive is deep unless told otherwise, as in the call above; false leaves the nested objects
	// out.
	ASSERT_EQ(bar.Archive(&shallow, false), B_OK);
	EXPECT_FALSE(shallow.HasMessage("_items"));
}

TEST(ListAndMenuArchiveTest, MenuFieldComesBackWithItsPopUpMenu)
{
	// A pop-up menu starts in radio mode and takes its label from the marked item; the copy must
	// report both.
	BPopUpMenu* menu = new BPopUpMenu("Size");
	menu->AddItem(new BMenuItem("Small", new BMessage('smal')));
	menu->AddItem(new BMenuItem("Large", new BMessage('larg')));
	menu->ItemAt(1)->SetMarked(true);
	BMenuField field(BRect(0, 0, 200, 24), "size", "Size:", menu);
	field.SetDivider(50);
	field.SetEnabled(false);
	BMessage archive;
	ASSERT_EQ(field.Archive(&archive), B_OK);
	std::unique_ptr<BMenuField> copy = Instantiate<BMenuField>(&archive);
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->Label(), "Size:");
	EXPECT_FLOAT_EQ(copy->Divider(), 50);
	EXPECT_FALSE(copy->IsEnabled());
	BMenu* menuCopy = copy->Menu();
	ASSERT_NE(dynamic_cast<BPopUpMenu*>(menuCopy), nullptr);
	EXPECT_TRUE(menuCopy->IsRadioMode());
	EXPECT_TRUE(menuCopy->IsLabelFromMarked());
	EXPECT_EQ(menuCopy->FindMarkedIndex(), 1);
	// This is the item in the field's bar that opens the menu. Its label follows the marked item,
	// so it reads "Large" and not the menu's name, "Size".
	ASSERT_NE(copy->MenuItem(), nullptr);
	EXPECT_STREQ(copy->MenuItem()->Label(), "Large");
	// The field's own bar, made again, not doubled.
	EXPECT_EQ(copy->CountChildren(), 1);
}

TEST(ListAndMenuArchiveTest, BitmapComesBackWithItsPixelsAndViews)
{
	// 10 x 5 pixels of four bytes each, so at least 200 bytes. The flag is what lets the bitmap
	// take child views.
	BBitmap bitmap(BRect(0, 0, 9, 4), B_BITMAP_ACCEPTS_VIEWS, B_RGB32);
	ASSERT_TRUE(bitmap.IsValid());
	auto* bits = static_cast<uint8*>(bitmap.Bits());
	// Fills the whole buffer, including any row padding, so that memcmp compares only bytes with
	// known values. The cast wraps: byte 36 is 252 and byte 37 is 259 - 256 = 3.
	for (int32 i = 0; i < bitmap.BitsLength(); i++)
		bits[i] = uint8(i * 7);
	bitmap.AddChild(new BView(BRect(0, 0, 4, 4), "painter", B_FOLLOW_NONE, B_WILL_DRAW));
	BMessage archive;
	ASSERT_EQ(bitmap.Archive(&archive), B_OK);
	std::unique_ptr<BBitmap> copy = Instantiate<BBitmap>(&archive);
	ASSERT_NE(copy, nullptr);
	ASSERT_TRUE(copy->IsValid());
	EXPECT_EQ(copy->Bounds(), bitmap.Bounds());
	EXPECT_EQ(copy->ColorSpace(), B_RGB32);
	// Must hold before the memcmp below, which would otherwise read past the shorter buffer.
	ASSERT_EQ(copy->BitsLength(), bitmap.BitsLength());
	EXPECT_EQ(memcmp(copy->Bits(), bitmap.Bits(), size_t(bitmap.BitsLength())), 0);
	EXPECT_NE(copy->FindView("painter"), nullptr);

	// Pixels of another size are not taken; a huge or unknown bitmap is made invalid, not big.
	archive.ReplaceData("_data", B_RAW_TYPE, "abc", 3);
	std::unique_ptr<BBitmap> blank = Instantiate<BBitmap>(&archive);
	ASSERT_NE(blank, nullptr);
	EXPECT_TRUE(blank->IsValid());
	// The changes add up in one archive: the three-byte "_data" is still there. At four bytes a
	// pixel this frame would need about 4 TB, so the object is made but reports itself invalid.
	archive.ReplaceRect("_frame", BRect(0, 0, 1e6f, 1e6f));
	std::unique_ptr<BBitmap> huge = Instantiate<BBitmap>(&archive);
	ASSERT_NE(huge, nullptr);
	EXPECT_FALSE(huge->IsValid());
	// Puts the good frame back, leaving the colour space as the reason for the bitmap to be
	// invalid.
	archive.ReplaceRect("_frame", BRect(0, 0, 9, 4));
	archive.ReplaceInt32("_cspace", 0x7777);
	std::unique_ptr<BBitmap> unknown = Instantiate<BBitmap>(&archive);
	ASSERT_NE(unknown, nullptr);
	EXPECT_FALSE(unknown->IsValid());
}

TEST(ListAndMenuArchiveTest, PictureButtonComesBackWithItsPicturesAndPixels)
{
	const BRect frame(300, 40, 339, 79);
	BWindow* original =
		new BWindow(frame, "pictures", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	// Pictures are recorded through a view attached to a window, so this one is added for the
	// recording only.
	BView* recorder = new BView(BRect(0, 0, 39, 39), "recorder", B_FOLLOW_NONE, 0);
	original->AddChild(recorder);
	BPicture off;
	BPicture on;
	recorder->BeginPicture(&off);
	recorder->SetHighColor(200, 0, 0);
	recorder->FillRect(BRect(5, 5, 30, 30));
	recorder->EndPicture();
	recorder->BeginPicture(&on);
	recorder->SetHighColor(0, 0, 200);
	recorder->FillEllipse(BRect(2, 2, 35, 35));
	recorder->EndPicture();
	// Taken out before archiving, or the copy would hold it as a second child. Once removed it
	// belongs to the caller, who deletes it.
	original->RemoveChild(recorder);
	delete recorder;
	BPictureButton* button = new BPictureButton(
		BRect(0, 0, 39, 39), "pict", &off, &on, new BMessage('pict'), B_TWO_STATE_BUTTON);
	// Makes the button draw the blue ellipse of the "on" picture rather than the red rectangle.
	button->SetValue(B_CONTROL_ON);
	original->AddChild(button);
	original->Show();
	saffron::Desktop::WaitIdle();
	const Image before = saffron::test::ReadScreen(frame);
	BMessage archive;
	ASSERT_TRUE(original->Lock());
	ASSERT_EQ(original->Archive(&archive), B_OK);
	original->Quit();
	saffron::Desktop::WaitIdle();

	BWindow* copy = dynamic_cast<BWindow*>(instantiate_object(&archive));
	ASSERT_NE(copy, nullptr);
	auto* buttonCopy = dynamic_cast<BPictureButton*>(copy->FindView("pict"));
	ASSERT_NE(buttonCopy, nullptr);
	EXPECT_EQ(buttonCopy->Behavior(), uint32(B_TWO_STATE_BUTTON));
	EXPECT_EQ(buttonCopy->Value(), B_CONTROL_ON);
	EXPECT_NE(buttonCopy->EnabledOn(), nullptr);
	EXPECT_NE(buttonCopy->EnabledOff(), nullptr);
	copy->Show();
	saffron::Desktop::WaitIdle();
	const Image after = saffron::test::ReadScreen(frame);
	EXPECT_TRUE(SameImage(after, before));
	// The point lies inside both the red rectangle and the blue ellipse, so blue proves that the
	// "on" picture was drawn. It also rules out two equal but empty images.
	EXPECT_TRUE(saffron::test::SameColor(after.At(20, 20), make_color(0, 0, 200)));
	ASSERT_TRUE(copy->Lock());
	copy->Quit();
}

// The parameter is the class name written into the archive.
class HostileArchiveOfClassTest : public ::testing::TestWithParam<const char*> {};

// Items and views of the wrong kinds in every nested field make an object without them.
TEST_P(HostileArchiveOfClassTest, NestedArchivesOfTheWrongKindAreDropped)
{
	// A handler is neither a view nor an item. The plain view below is a real view, but still no
	// menu, item or picture.
	BMessage wrong;
	wrong.AddString("class", "BHandler");
	BMessage view;
	view.AddString("class", "BView");
	BMessage archive;
	archive.AddString("class", GetParam());
	// Every class gets the same names, whether or not it reads them.
	for (const char* name : {"_items", "_l_items", "_views", "_submenu", "_menu", "_e_on"}) {
		archive.AddMessage(name, &wrong);
		archive.AddMessage(name, &view);
		archive.AddInt32(name, 4);
	}
	archive.AddInt32("_layout", 77);
	archive.AddInt32("_lv_type", 5);
	archive.AddInt32("_border", -1);
	archive.AddInt32("_shortcut", 1 << 20);
	std::unique_ptr<BArchivable> object(instantiate_object(&archive));
	// Bad contents must not make instantiation fail: each listed class still gives an object.
	ASSERT_NE(object, nullptr);
	// The casts choose the checks by base class, so BPopUpMenu and BMenuBar pass through the menu
	// block and BSeparatorItem through the item block. Classes that match no block, such as
	// BBitmap, are only checked for being made.
	if (auto* menu = dynamic_cast<BMenu*>(object.get())) {
		EXPECT_EQ(menu->CountItems(), 0);
		EXPECT_NE(int32(menu->Layout()), 77);
	}
	if (auto* list = dynamic_cast<BListView*>(object.get())) {
		EXPECT_TRUE(list->IsEmpty());
		EXPECT_EQ(list->ListType(), B_SINGLE_SELECTION_LIST);
	}
	if (auto* item = dynamic_cast<BMenuItem*>(object.get())) {
		EXPECT_EQ(item->Submenu(), nullptr);
	}
}

INSTANTIATE_TEST_SUITE_P(Classes, HostileArchiveOfClassTest,
	::testing::Values("BListView", "BScrollView", "BScrollBar", "BMenu", "BPopUpMenu", "BMenuBar",
		"BMenuField", "BMenuItem", "BSeparatorItem", "BStringItem", "BBitmap", "BPicture",
		"BPictureButton"));

} // namespace

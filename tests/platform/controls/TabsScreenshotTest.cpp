// Tab views, outline lists, colour controls and separators in one window, saved as a screenshot
// for the documentation.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include <Button.h>
#include <CheckBox.h>
#include <ColorControl.h>
#include <OutlineListView.h>
#include <ScrollView.h>
#include <SeparatorView.h>
#include <TabView.h>

#include "ControlsFixture.h"

namespace {

// An outline list does not own its items, so the fixture keeps the items it makes and deletes them
// when the test is over.
class TabsScreenshotTest : public ControlsTest {
protected:
	void TearDown() override
	{
		// Runs before the items are deleted, so that the window and the list in it are gone before
		// the items they point to.
		ControlsTest::TearDown();
		for (BListItem* item : fItems)
			delete item;
	}

	BListItem* Item(const char* text, bool expanded = true)
	{
		// Stored as soon as it is made, so an item is freed even if the test ends before adding it
		// to a list. The level starts at 0, and AddUnder sets it for items below another.
		fItems.push_back(new BStringItem(text, 0, expanded));
		return fItems.back();
	}

	std::vector<BListItem*> fItems;
};

TEST_F(TabsScreenshotTest, EveryControlInOneWindow)
{
	const char* path = getenv("SAFFRON_TABS_SCREENSHOT");
	if (path == nullptr)
		GTEST_SKIP() << "SAFFRON_TABS_SCREENSHOT names no file";

	BTabView* tabs =
		new BTabView(BRect(10, 10, 509, 169), "tabs", B_WIDTH_FROM_LABEL, B_FOLLOW_NONE);
	// The empty frame lets the page fill the tab view's container.
	BView* general = new BView(BRect(), "General", B_FOLLOW_NONE, B_WILL_DRAW);
	general->SetViewColor(kPanel);
	general->AddChild(new BCheckBox(BRect(10, 10, 189, 29), "sound", "Play a sound", nullptr));
	general->AddChild(new BButton(BRect(10, 40, 99, 64), "apply", "Apply", nullptr));
	tabs->AddTab(general);
	tabs->AddTab(new BView(BRect(), "Appearance", B_FOLLOW_NONE, B_WILL_DRAW));
	tabs->AddTab(new BView(BRect(), "Advanced", B_FOLLOW_NONE, B_WILL_DRAW));
	// The third tab shows the disabled look. The pages of the second and third tabs stay hidden,
	// so they are left empty.
	tabs->TabAt(2)->SetEnabled(false);
	fPanel->AddChild(tabs);

	BSeparatorView* separator = new BSeparatorView("separator", "Colours and files");
	separator->MoveTo(10, 174);
	separator->ResizeTo(499, 19);
	fPanel->AddChild(separator);

	// Just the corner is given, because the control works out its size from the cell layout and
	// the cell size of 7.
	BColorControl* color = new BColorControl(BPoint(10, 200), B_CELLS_32x8, 7, "color", nullptr);
	color->SetValue(rgb_color{230, 120, 40, 255});
	fPanel->AddChild(color);

	BOutlineListView* outline = new BOutlineListView("outline");
	BListItem* documents = Item("Documents");
	BListItem* letters = Item("Letters");
	// Made collapsed, so "Sea.png" is in the outline but not shown, while "Documents" and
	// "Letters" are open.
	BListItem* pictures = Item("Pictures", false);
	outline->AddItem(documents);
	// The item named as the parent must already be in the list.
	outline->AddUnder(Item("Notes.txt"), documents);
	outline->AddUnder(letters, documents);
	outline->AddUnder(Item("To Ada.txt"), letters);
	outline->AddItem(pictures);
	outline->AddUnder(Item("Sea.png"), pictures);
	outline->AddItem(Item("Todo.txt"));
	// The index is looked up after the last item is added, since earlier additions could shift it.
	outline->Select(outline->IndexOf(letters));
	// The list gets a vertical scroll bar and no horizontal one. This constructor takes no frame,
	// so the place and size are set afterwards on the scroll view, not on the list.
	BScrollView* scroll = new BScrollView("scroll", outline, 0, false, true);
	scroll->MoveTo(330, 200);
	scroll->ResizeTo(179, 139);
	fPanel->AddChild(scroll);

	fWindow->MoveTo(10, 10);
	fWindow->ResizeTo(519, 359);
	Show();
	{
		// The focus is set under the lock because the shown window runs in its own thread. The
		// lock is released before the wait so that the focus mark can be drawn.
		BAutolock lock(fWindow);
		tabs->MakeFocus(true);
	}
	saffron::Desktop::WaitIdle();
	// A failed save is reported, but the test still goes on to close the window.
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	QuitWindow();
}

} // namespace

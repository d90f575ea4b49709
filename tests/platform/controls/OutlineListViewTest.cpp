// Outline lists: items under items, shown and hidden as their superitems expand and collapse, by
// call, by the latch and by the arrow keys, and the full list's calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <OutlineListView.h>
#include <ScrollView.h>

#include "ControlsFixture.h"

namespace {

using saffron::Desktop;

// The cast is unchecked, so every list and comparison in these tests may hold only BStringItems.
const char* TextOf(const BListItem* item)
{
	return static_cast<const BStringItem*>(item)->Text();
}

// The texts of the shown items, or of the full list.
std::string Shown(const BOutlineListView* list)
{
	std::string texts;
	for (int32 index = 0; index < list->CountItems(); index++)
		texts += std::string(index > 0 ? " " : "") + TextOf(list->ItemAt(index));
	return texts;
}

// Walks the full list, so hidden items appear too. A parent comes before its subitems, but levels
// are not marked in the text.
std::string Full(const BOutlineListView* list)
{
	std::string texts;
	for (int32 index = 0; index < list->FullListCountItems(); index++)
		texts += std::string(index > 0 ? " " : "") + TextOf(list->FullListItemAt(index));
	return texts;
}

// Orders by bytes, ascending. It knows nothing of levels; keeping subitems with their superitem is
// left to the list's sort.
int CompareTexts(const BListItem* first, const BListItem* second)
{
	return strcmp(TextOf(first), TextOf(second));
}

// A tree:
//   Fruit            (expanded)
//     Pear
//     Apple          (collapsed)
//       Gala
//       Fuji
//   Vegetables       (collapsed)
//     Leek
class OutlineListViewTest : public ControlsTest {
protected:
	void SetUp() override
	{
		// The base set-up comes first because the last step here uses fPanel.
		ControlsTest::SetUp();
		fList = new BOutlineListView(BRect(10, 10, 209, 209), "outline");
		fFruit = new BStringItem("Fruit");
		// The third argument makes Apple start collapsed, so Gala and Fuji are hidden from the
		// moment they are added.
		fApple = new BStringItem("Apple", 0, false);
		fPear = new BStringItem("Pear");
		fVegetables = new BStringItem("Vegetables", 0, false);
		fLeek = new BStringItem("Leek");
		fList->AddItem(fFruit);
		// Each AddUnder puts the item first under its superitem.
		fList->AddUnder(fApple, fFruit);
		// Added after Apple but placed before it, since each new item becomes the first under its
		// superitem. For the same reason Fuji is added before Gala to get the order Gala, Fuji.
		fList->AddUnder(fPear, fFruit);
		fList->AddUnder(fFuji = new BStringItem("Fuji"), fApple);
		fList->AddUnder(fGala = new BStringItem("Gala"), fApple);
		fList->AddItem(fVegetables);
		fList->AddUnder(fLeek, fVegetables);
		fPanel->AddChild(fList);
	}

	void TearDown() override
	{
		// The list does not own its items, so the fixture deletes all seven, including those a
		// test has removed. The base teardown goes first: deleting the items earlier would leave
		// the list in the panel with dangling pointers.
		ControlsTest::TearDown();
		for (BListItem* item : {fFruit, fApple, fPear, fGala, fFuji, fVegetables, fLeek})
			delete item;
	}

	// The middle of the latch of the shown item `item`, on screen.
	BPoint Latch(BListItem* item)
	{
		// The item must be shown, because IndexOf() gives -1 for a hidden one. The lock ends with
		// the call, leaving the window free to handle the click that follows.
		BAutolock lock(fWindow);
		const BRect row = fList->ItemFrame(fList->IndexOf(item));
		// Each outline level indents by 14, and the latch is centred in its own step. Apple, at
		// level 1, has its step at row.left + 14 and its middle at row.left + 21.
		const float left = row.left + item->OutlineLevel() * 14;
		return fList->ConvertToScreen(BPoint(left + 7, (row.top + row.bottom) / 2));
	}

	BPoint Text(BListItem* item)
	{
		// An offset of 60 lies to the right of the latches of this tree: the deepest level is 2,
		// whose latch middle would be at 2 * 14 + 7 = 35.
		BAutolock lock(fWindow);
		const BRect row = fList->ItemFrame(fList->IndexOf(item));
		return fList->ConvertToScreen(BPoint(row.left + 60, (row.top + row.bottom) / 2));
	}

	std::string ShownLocked()
	{
		// For tests that send input and so cannot hold the lock throughout.
		BAutolock lock(fWindow);
		return Shown(fList);
	}

	BOutlineListView* fList = nullptr;
	BStringItem* fFruit = nullptr;
	BStringItem* fApple = nullptr;
	BStringItem* fPear = nullptr;
	BStringItem* fGala = nullptr;
	BStringItem* fFuji = nullptr;
	BStringItem* fVegetables = nullptr;
	BStringItem* fLeek = nullptr;
};

TEST_F(OutlineListViewTest, TheFullListHoldsEveryItemAndOnlyExpandedOnesShowTheirSubitems)
{
	BAutolock lock(fWindow);
	EXPECT_EQ(Full(fList), "Fruit Pear Apple Gala Fuji Vegetables Leek");
	EXPECT_EQ(Shown(fList), "Fruit Pear Apple Vegetables");
	EXPECT_EQ(fList->FullListCountItems(), 7);
	EXPECT_EQ(fList->CountItems(), 4);
	EXPECT_EQ(fGala->OutlineLevel(), 2u);
	EXPECT_EQ(fList->Superitem(fGala), fApple);
	EXPECT_EQ(fList->Superitem(fApple), fFruit);
	EXPECT_EQ(fList->Superitem(fFruit), nullptr);
	// Leek has a place in the full list even while hidden; among the shown items it has none,
	// hence the -1 below.
	EXPECT_EQ(fList->FullListIndexOf(fLeek), 6);
	EXPECT_EQ(fList->IndexOf(fLeek), -1);
	EXPECT_EQ(fList->FullListFirstItem(), fFruit);
	EXPECT_EQ(fList->FullListLastItem(), fLeek);
	// Nothing hidden comes before Fruit and Apple, so 0 and 2 are their indices in the full list
	// and in the shown one alike.
	EXPECT_TRUE(fList->IsExpanded(0));
	EXPECT_FALSE(fList->IsExpanded(2));
	// Stack items will do here because the call must refuse them; an accepted one would be left
	// dangling in the list.
	BStringItem stray("Stray");
	BStringItem elsewhere("Not in it");
	EXPECT_FALSE(fList->AddUnder(&stray, &elsewhere));
	// An item that is already in the list is refused.
	EXPECT_FALSE(fList->AddItem(fPear));
}

TEST_F(OutlineListViewTest, ExpandAndCollapseShowAndHideWholeSubtrees)
{
	BAutolock lock(fWindow);
	fList->Expand(fApple);
	EXPECT_EQ(Shown(fList), "Fruit Pear Apple Gala Fuji Vegetables");
	// Hides all four items below Fruit, not just Pear and Apple.
	fList->Collapse(fFruit);
	EXPECT_EQ(Shown(fList), "Fruit Vegetables");
	// Apple stays expanded under the collapsed Fruit, and shows so again with it.
	fList->Expand(fFruit);
	EXPECT_EQ(Shown(fList), "Fruit Pear Apple Gala Fuji Vegetables");
	fList->Expand(fVegetables);
	EXPECT_EQ(Shown(fList), "Fruit Pear Apple Gala Fuji Vegetables Leek");
}

TEST_F(OutlineListViewTest, CollapsingDeselectsTheItemsItHides)
{
	BAutolock lock(fWindow);
	fList->Expand(fApple);
	fList->Select(fList->IndexOf(fGala));
	// Gala is fourth in the full list, after Fruit, Pear and Apple.
	EXPECT_EQ(fList->FullListCurrentSelection(), 3);
	fList->Collapse(fApple);
	EXPECT_FALSE(fGala->IsSelected());
	EXPECT_EQ(fList->CurrentSelection(), -1);
}

TEST_F(OutlineListViewTest, AClickOnTheLatchTogglesAndAClickOnTheTextSelects)
{
	Show();
	// No lock is held here: the window's own thread needs it to handle the click.
	Click(Latch(fApple));
	EXPECT_EQ(ShownLocked(), "Fruit Pear Apple Gala Fuji Vegetables");
	{
		BAutolock lock(fWindow);
		// The latch click expanded Apple without selecting it.
		EXPECT_EQ(fList->CurrentSelection(), -1);
	}
	Click(Latch(fApple));
	EXPECT_EQ(ShownLocked(), "Fruit Pear Apple Vegetables");
	Click(Text(fVegetables));
	BAutolock lock(fWindow);
	// CurrentSelection() counts shown rows, so Vegetables is 3 here although its full list index
	// is 5.
	EXPECT_EQ(fList->CurrentSelection(), 3);
	EXPECT_EQ(Shown(fList), "Fruit Pear Apple Vegetables");
}

TEST_F(OutlineListViewTest, RightExpandsLeftCollapsesAndThenGoesToTheSuperitem)
{
	Show();
	{
		BAutolock lock(fWindow);
		fList->MakeFocus(true);
		fList->Select(fList->IndexOf(fApple));
	}
	// The arrow constants are single characters, so each is put into a terminated string for
	// Key().
	const char right[] = {B_RIGHT_ARROW, 0};
	const char left[] = {B_LEFT_ARROW, 0};
	const char down[] = {B_DOWN_ARROW, 0};
	Key(right);
	EXPECT_EQ(ShownLocked(), "Fruit Pear Apple Gala Fuji Vegetables");
	// With Apple expanded, the next row down is its first subitem, Gala.
	Key(down);
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fList->ItemAt(fList->CurrentSelection()), fGala);
	}
	// On a leaf, Left goes up to the superitem; there, it collapses it.
	Key(left);
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fList->ItemAt(fList->CurrentSelection()), fApple);
	}
	Key(left);
	EXPECT_EQ(ShownLocked(), "Fruit Pear Apple Vegetables");
	// Apple is collapsed by now, so this third Left has nothing to close and moves the selection
	// to Fruit, which stays expanded.
	Key(left);
	BAutolock lock(fWindow);
	EXPECT_EQ(fList->ItemAt(fList->CurrentSelection()), fFruit);
}

TEST_F(OutlineListViewTest, RemovingAnItemTakesItsSubitemsWithIt)
{
	BAutolock lock(fWindow);
	fList->Expand(fApple);
	// Removal by index returns the item instead of deleting it, and Gala and Fuji leave the list
	// along with Apple.
	EXPECT_EQ(fList->RemoveItem(2), fApple);
	EXPECT_EQ(Full(fList), "Fruit Pear Vegetables Leek");
	EXPECT_EQ(Shown(fList), "Fruit Pear Vegetables");
	// An index past the end gives null and changes nothing.
	EXPECT_EQ(fList->RemoveItem(10), nullptr);
	EXPECT_TRUE(fList->RemoveItem(fVegetables));
	EXPECT_EQ(Full(fList), "Fruit Pear");
	// Leek already went with Vegetables, so there is nothing left to remove.
	EXPECT_FALSE(fList->RemoveItem(fLeek));
	// Emptying the list leaves the items alive; TearDown still deletes them.
	fList->MakeEmpty();
	EXPECT_TRUE(fList->FullListIsEmpty());
	EXPECT_TRUE(fList->IsEmpty());
}

TEST_F(OutlineListViewTest, ItemsUnderASuperitemAreCountedWalkedAndIndexed)
{
	BAutolock lock(fWindow);
	// The count of items under a superitem, and the text of the one at index 1. A null superitem
	// stands for the top of the outline, and a null text means there is no such item.
	struct Case {
		BListItem* superitem;
		bool oneLevelOnly;
		int32 count;
		const char* second;
	};
	// Under Fruit at any depth come Pear, Apple, Gala and Fuji, four in all; at one level only
	// Pear and Apple count. Apple being collapsed makes no difference.
	const Case cases[] = {
		{fFruit, false, 4, "Apple"},
		{fFruit, true, 2, "Apple"},
		{fApple, true, 2, "Fuji"},
		{nullptr, true, 2, "Vegetables"},
		{nullptr, false, 7, "Pear"},
		{fLeek, false, 0, nullptr},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(fList->CountItemsUnder(c.superitem, c.oneLevelOnly), c.count);
		BListItem* second = fList->ItemUnderAt(c.superitem, c.oneLevelOnly, 1);
		if (c.second == nullptr)
			EXPECT_EQ(second, nullptr);
		else
			EXPECT_STREQ(TextOf(second), c.second);
	}
	std::vector<std::string> walked;
	// The walk goes in full list order and ends at the first item for which the function returns
	// non-null. Gala ends it, so Fuji is never visited.
	BListItem* found = fList->EachItemUnder(
		fFruit, false,
		[](BListItem* item, void* arg) -> BListItem* {
			static_cast<std::vector<std::string>*>(arg)->push_back(TextOf(item));
			return strcmp(TextOf(item), "Gala") == 0 ? item : nullptr;
		},
		&walked);
	EXPECT_EQ(found, fGala);
	EXPECT_EQ(walked, (std::vector<std::string>{"Pear", "Apple", "Gala"}));
}

TEST_F(OutlineListViewTest, SortingKeepsSubitemsUnderTheirSuperitemsAndTheSelection)
{
	BAutolock lock(fWindow);
	fList->Select(fList->IndexOf(fPear));
	// With one level only, Apple moves ahead of Pear and brings its subitems along, but Gala and
	// Fuji keep their unsorted order.
	fList->SortItemsUnder(fFruit, true, CompareTexts);
	EXPECT_EQ(Full(fList), "Fruit Apple Gala Fuji Pear Vegetables Leek");
	// Sorts at every level, so Fuji now comes before Gala too.
	fList->FullListSortItems(CompareTexts);
	EXPECT_EQ(Full(fList), "Fruit Apple Fuji Gala Pear Vegetables Leek");
	EXPECT_EQ(Shown(fList), "Fruit Apple Pear Vegetables");
	EXPECT_TRUE(fPear->IsSelected());
	// The selection follows the item and not the row: Pear moves from shown index 1 to 2 and stays
	// selected.
	EXPECT_EQ(fList->ItemAt(fList->CurrentSelection()), fPear);
}

TEST_F(OutlineListViewTest, AnItemAddedAtAFullIndexTakesItsPlaceAndShowsIfItsSuperitemDoes)
{
	BAutolock lock(fWindow);
	// AddItem() with an index finds the superitem from the level given here: level 1 at index 1,
	// right after Fruit, puts Quince under Fruit.
	BStringItem* quince = new BStringItem("Quince", 1);
	EXPECT_TRUE(fList->AddItem(quince, 1));
	EXPECT_EQ(fList->Superitem(quince), fFruit);
	EXPECT_EQ(Shown(fList), "Fruit Quince Pear Apple Vegetables");
	BStringItem* hidden = new BStringItem("Cox", 2);
	// With Quince in, index 5 lies between Gala and Fuji, so level 2 means under Apple. Apple is
	// collapsed, so Cox is not shown.
	EXPECT_TRUE(fList->AddItem(hidden, 5));
	EXPECT_EQ(fList->Superitem(hidden), fApple);
	EXPECT_EQ(fList->IndexOf(hidden), -1);
	BStringItem beyond("Beyond");
	// The full list holds nine items, so index 20 is out of range and the item is refused.
	EXPECT_FALSE(fList->AddItem(&beyond, 20));
	// These two are unknown to TearDown, so the test takes them out of the list before deleting
	// them.
	fList->RemoveItem(quince);
	fList->RemoveItem(hidden);
	delete quince;
	delete hidden;
}

TEST_F(OutlineListViewTest, LatchesPointRightWhenCollapsedAndDownWhenExpanded)
{
	Show();
	// The bounds of what is drawn in a 13 by 13 pixel square around the latch's middle, which
	// stays within the item's own step of 14. The bounds are invalid if nothing is drawn there.
	const auto latchInk = [&](BListItem* item) {
		const BPoint middle = Latch(item);
		return ScreenShot(BRect(middle.x - 6, middle.y - 6, middle.x + 6, middle.y + 6)).Ink(160);
	};
	// Collapsed: taller than wide; expanded: wider than tall; a leaf: no latch.
	const BRect apple = latchInk(fApple);
	EXPECT_GT(apple.Height(), apple.Width());
	const BRect fruit = latchInk(fFruit);
	EXPECT_GT(fruit.Width(), fruit.Height());
	EXPECT_FALSE(latchInk(fPear).IsValid());
}

} // namespace

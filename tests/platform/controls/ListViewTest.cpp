// The list view: items stacked and measured, selection by click and by call, invocation.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <ListItem.h>
#include <ListView.h>

#include "ControlsFixture.h"

namespace {

// Drives a list of four string items by direct calls, clicks and keys, and checks the outcome in
// up to three places: the list's own state, the pixels on the screen and the messages its window
// recorded. The fixture owns the items and the window owns the list. Before Show() the tests call
// the list directly; afterwards they read it under the window's lock, in short scopes, because the
// window's thread needs that lock to handle the next click. MultipleListViewTest runs on the same
// fixture and changes only the list type.
constexpr uint32 kSelected = 'lsel';
constexpr uint32 kInvoked = 'linv';
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kSelectedGrey = {194, 194, 194};

// Counts the calls of its selection hook.
class CountingListView : public BListView {
public:
	CountingListView(BRect frame, list_view_type type) :
		BListView(frame, "list", type, B_FOLLOW_NONE)
	{
	}

	// For clicks and keys this runs in the window's thread, so once the window is shown the
	// counter is read under its lock.
	void SelectionChanged() override { selectionChanges++; }

	int32 selectionChanges = 0;
};

int32 IndexField(const BMessage& message)
{
	int32 index = -1;
	message.FindInt32("index", &index);
	return index;
}

// The height a row should have in the plain font: the sum is rounded up first, then 4 is added. An
// ascent of 9.3, a descent of 2.4 and a leading of 0.5 make 12.2, so 13 + 4 = 17.
float ItemHeight()
{
	font_height height;
	be_plain_font->GetHeight(&height);
	return std::ceil(height.ascent + height.descent + height.leading) + 4;
}

class ListViewTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		// ListType() is virtual and is called from SetUp, not from a constructor, so the override
		// of a derived fixture takes effect.
		fList = new CountingListView(BRect(20, 20, 219, 179), ListType());
		fList->SetSelectionMessage(new BMessage(kSelected));
		fList->SetInvocationMessage(new BMessage(kInvoked));
		fPanel->AddChild(fList);
		for (const char* text : {"Alpha", "Beta", "Gamma", "Delta"}) {
			fItems.push_back(std::make_unique<BStringItem>(text));
			EXPECT_TRUE(fList->AddItem(fItems.back().get()));
		}
	}

	virtual list_view_type ListType() const { return B_SINGLE_SELECTION_LIST; }

	// Gives a point in screen coordinates, as Click needs, 30 pixels in from the row's left edge
	// and halfway down.
	BPoint ItemMiddle(int32 index)
	{
		BRect frame;
		{
			BAutolock lock(fWindow);
			frame = fList->ItemFrame(index);
		}
		return OnScreen(fList, BPoint(frame.left + 30, (frame.top + frame.bottom) / 2));
	}

	// A pixel at the item's right end, where no text reaches.
	Rgb Background(int32 index)
	{
		BRect frame;
		{
			BAutolock lock(fWindow);
			frame = fList->ItemFrame(index);
		}
		const BPoint point = OnScreen(fList, BPoint(frame.right - 3, frame.top + 1));
		// A rectangle from a point to itself is one pixel, so only that pixel is read.
		return ScreenShot(BRect(point, point)).At(int32(point.x), int32(point.y));
	}

	// Finds the selection message with the given number, counted from 0, and returns its index
	// field. Other messages do not advance the count, since seen++ runs only when the first test
	// holds. With indices 2 and then 0 sent, message 1 gives 0. If too few arrived the result is
	// -2, which differs from the -1 that IndexField starts from.
	int32 SelectedIndexSent(int32 message)
	{
		int32 seen = 0;
		for (const BMessage& received : fWindow->Received()) {
			if (received.what == kSelected && seen++ == message)
				return IndexField(received);
		}
		return -2;
	}

	// Owned here: the list view never deletes its items.
	std::vector<std::unique_ptr<BStringItem>> fItems;
	// Deleted along with the window, so it must not be used after QuitWindow().
	CountingListView* fList = nullptr;
};

TEST_F(ListViewTest, ItemsAreMeasuredWithTheViewsFontAndStackedFromTheTop)
{
	const float height = ItemHeight();
	for (int32 i = 0; i < 4; i++) {
		EXPECT_EQ(fItems[i]->Height(), height);
		EXPECT_EQ(fItems[i]->Width(), fList->Bounds().Width());
		// Rectangles include their last pixel, hence the - 1: with a height of 17, row 1 covers 17
		// to 33 and row 2 starts at 34.
		EXPECT_EQ(fList->ItemFrame(i), BRect(0, i * height, 199, (i + 1) * height - 1)) << i;
	}
	EXPECT_FALSE(fList->ItemFrame(4).IsValid());
	EXPECT_EQ(fList->IndexOf(BPoint(5, 0)), 0);
	// The last pixel of a row still belongs to it, and the next one begins the following row.
	EXPECT_EQ(fList->IndexOf(BPoint(5, height - 1)), 0);
	EXPECT_EQ(fList->IndexOf(BPoint(5, height)), 1);
	EXPECT_EQ(fList->IndexOf(BPoint(5, 4 * height)), -1);
	EXPECT_EQ(fList->IndexOf(fItems[2].get()), 2);
}

TEST_F(ListViewTest, BiggerFontMakesTallerItems)
{
	BFont big(be_plain_font);
	big.SetSize(20);
	fList->SetFont(&big);
	// This item is added after the font is set and so is measured with it. It lives on the stack
	// and must leave the list before the test returns, as the list lasts until TearDown.
	BStringItem item("Tall");
	fList->AddItem(&item);
	EXPECT_GT(item.Height(), ItemHeight() + 5);
	fList->RemoveItem(&item);
}

TEST_F(ListViewTest, ClickSelectsTheItemUnderItAndDrawsItSelected)
{
	Show();
	EXPECT_EQ(Background(2), kWhite);
	Click(ItemMiddle(2));
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fList->CurrentSelection(), 2);
		EXPECT_TRUE(fItems[2]->IsSelected());
	}
	EXPECT_EQ(Background(2), kSelectedGrey);
	EXPECT_EQ(Background(1), kWhite);
	ASSERT_EQ(fWindow->CountReceived(kSelected), 1);
	EXPECT_EQ(SelectedIndexSent(0), 2);

	Click(ItemMiddle(0));
	EXPECT_EQ(Background(0), kSelectedGrey);
	EXPECT_EQ(Background(2), kWhite) << "the old selection is drawn plain again";
	EXPECT_EQ(SelectedIndexSent(1), 0);
	EXPECT_EQ(fWindow->CountReceived(kInvoked), 0);
}

TEST_F(ListViewTest, ClickBelowTheItemsChangesNothing)
{
	Show();
	// Four rows end well above y = 150 at the plain font's height, at 68 if each is 17 high.
	Click(OnScreen(fList, BPoint(50, 150)));
	BAutolock lock(fWindow);
	EXPECT_EQ(fList->CurrentSelection(), -1);
	EXPECT_EQ(fList->selectionChanges, 0);
}

TEST_F(ListViewTest, DoubleClickInvokesWithTheSelection)
{
	Show();
	// Two clicks at the same point in quick succession make a double click; the first only
	// selects, so a single invocation is expected.
	Click(ItemMiddle(1));
	Click(ItemMiddle(1));
	ASSERT_EQ(fWindow->CountReceived(kInvoked), 1);
	for (const BMessage& message : fWindow->Received()) {
		if (message.what == kInvoked) {
			EXPECT_EQ(IndexField(message), 1);
			void* source = nullptr;
			EXPECT_EQ(message.FindPointer("source", &source), B_OK);
			EXPECT_EQ(source, static_cast<void*>(fList));
		}
	}
}

TEST_F(ListViewTest, DisabledItemIsNotSelectedByAClick)
{
	fItems[1]->SetEnabled(false);
	Show();
	Click(ItemMiddle(1));
	BAutolock lock(fWindow);
	EXPECT_EQ(fList->CurrentSelection(), -1);
}

TEST_F(ListViewTest, ArrowKeysMoveTheSelectionAndEnterInvokes)
{
	Show();
	Click(ItemMiddle(1));
	// The byte 0x1f is the down arrow and 0x1e the up arrow: from row 1 the selection goes to 2,
	// and two steps up bring it to 0.
	Key("\x1f");
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fList->CurrentSelection(), 2);
	}
	Key("\x1e");
	Key("\x1e");
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fList->CurrentSelection(), 0);
	}
	Key("\n");
	EXPECT_EQ(fWindow->CountReceived(kInvoked), 1);
}

TEST_F(ListViewTest, SelectingAnotherItemOfASingleSelectionListDeselectsTheFirst)
{
	fList->Select(1);
	fList->Select(3, true);
	EXPECT_FALSE(fList->IsItemSelected(1));
	EXPECT_TRUE(fList->IsItemSelected(3));
	EXPECT_EQ(fList->CurrentSelection(), 3);
	// Moving the selection from 1 to 3 changes two items but calls the hook once. Asking to extend
	// has no effect in a single selection list.
	EXPECT_EQ(fList->selectionChanges, 2);

	fList->Select(3);
	EXPECT_EQ(fList->selectionChanges, 2) << "selecting the selected item changes nothing";
	// No such item, so the old selection stays instead of being cleared.
	fList->Select(7);
	EXPECT_EQ(fList->CurrentSelection(), 3);

	fList->Deselect(3);
	EXPECT_EQ(fList->CurrentSelection(), -1);
	EXPECT_EQ(fList->selectionChanges, 3);
}

class MultipleListViewTest : public ListViewTest {
protected:
	list_view_type ListType() const override { return B_MULTIPLE_SELECTION_LIST; }
};

TEST_F(MultipleListViewTest, ExtendingKeepsTheSelectionAndDeselectAllClearsIt)
{
	fList->Select(1);
	fList->Select(3, true);
	EXPECT_TRUE(fList->IsItemSelected(1));
	EXPECT_TRUE(fList->IsItemSelected(3));
	EXPECT_EQ(fList->CurrentSelection(), 1);
	// The argument is the index to start searching from, not a count of selected items: from 2
	// onwards the next selected item is 3.
	EXPECT_EQ(fList->CurrentSelection(2), 3);

	fList->Select(0);
	EXPECT_EQ(fList->CurrentSelection(1), -1) << "without extend only the new item stays";

	fList->Select(2, true);
	fList->DeselectAll();
	EXPECT_EQ(fList->CurrentSelection(), -1);
}

// The selected indices, in order.
std::vector<int32> Selection(const BListView* list)
{
	std::vector<int32> selected;
	// Each search starts just past the last hit. With 1 and 3 selected it finds 1, then 3 from 2
	// on, then -1 from 4 on, which ends the loop.
	for (int32 i = list->CurrentSelection(); i >= 0; i = list->CurrentSelection(i + 1))
		selected.push_back(i);
	return selected;
}

TEST_F(MultipleListViewTest, ShiftClickSelectsTheRangeFromTheLastPlainClickInstead)
{
	Show();
	Click(ItemMiddle(1));
	// The fixture's Click takes no modifiers, so the desktop is called directly and the wait that
	// Click includes has to follow.
	saffron::Desktop::Click(ItemMiddle(3), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(Selection(fList), (std::vector<int32>{1, 2, 3}));
	}
	EXPECT_EQ(Background(2), kSelectedGrey);
	// The range runs from the same item the other way, and replaces the one before.
	saffron::Desktop::Click(ItemMiddle(0), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
	saffron::Desktop::WaitIdle();
	BAutolock lock(fWindow);
	// The shift click on 3 did not move the start of the range: it is still item 1, the last plain
	// click, so the range is now 0 to 1.
	EXPECT_EQ(Selection(fList), (std::vector<int32>{0, 1}));
	// One call for each of the three clicks, however many items each one changed.
	EXPECT_EQ(fList->selectionChanges, 3);
	EXPECT_EQ(fWindow->CountReceived(kInvoked), 0);
}

TEST_F(MultipleListViewTest, CommandClickTogglesOneItemAndShiftAddsARangeWithIt)
{
	Show();
	Click(ItemMiddle(0));
	saffron::Desktop::Click(ItemMiddle(2), B_PRIMARY_MOUSE_BUTTON, B_COMMAND_KEY);
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(Selection(fList), (std::vector<int32>{0, 2}));
	}
	saffron::Desktop::Click(ItemMiddle(0), B_PRIMARY_MOUSE_BUTTON, B_COMMAND_KEY);
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		// A second command click on a selected item takes it out and leaves the others.
		EXPECT_EQ(Selection(fList), (std::vector<int32>{2}));
	}
	EXPECT_EQ(Background(0), kWhite);
	Click(ItemMiddle(1));
	saffron::Desktop::Click(ItemMiddle(3), B_PRIMARY_MOUSE_BUTTON, B_COMMAND_KEY);
	saffron::Desktop::Click(ItemMiddle(2), B_PRIMARY_MOUSE_BUTTON, B_COMMAND_KEY | B_SHIFT_KEY);
	saffron::Desktop::WaitIdle();
	BAutolock lock(fWindow);
	// Items 1 and 3 were selected; with both keys the range is added to them instead of replacing
	// them, so item 2 fills the gap.
	EXPECT_EQ(Selection(fList), (std::vector<int32>{1, 2, 3}));
}

TEST_F(MultipleListViewTest, ShiftClickLeavesDisabledItemsOutOfTheRange)
{
	fItems[2]->SetEnabled(false);
	Show();
	Click(ItemMiddle(0));
	saffron::Desktop::Click(ItemMiddle(3), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
	saffron::Desktop::WaitIdle();
	BAutolock lock(fWindow);
	EXPECT_EQ(Selection(fList), (std::vector<int32>{0, 1, 3}));
}

TEST_F(ListViewTest, ModifiedClicksSelectOneItemOfASingleSelectionList)
{
	Show();
	Click(ItemMiddle(1));
	// Every click lands on another item than the one before, so each must move the selection; none
	// may extend it or toggle it.
	const struct {
		uint32 modifiers;
		int32 index;
	} clicks[] = {{B_SHIFT_KEY, 3}, {B_COMMAND_KEY, 2}, {B_COMMAND_KEY | B_SHIFT_KEY, 0}};
	for (const auto& click : clicks) {
		saffron::Desktop::Click(ItemMiddle(click.index), B_PRIMARY_MOUSE_BUTTON, click.modifiers);
		saffron::Desktop::WaitIdle();
		BAutolock lock(fWindow);
		EXPECT_EQ(Selection(fList), (std::vector<int32>{click.index})) << click.modifiers;
	}
}

TEST_F(MultipleListViewTest, SelectingARangeKeepsItOrAddsItAndTellsOnce)
{
	// Two integers select a range from the first to the last, both included. Select(3, true)
	// elsewhere is the other overload, where the second argument means extend, so writing 1 for
	// true there would call this one.
	fList->Select(1, 2);
	EXPECT_EQ(Selection(fList), (std::vector<int32>{1, 2}));
	EXPECT_EQ(fList->selectionChanges, 1);
	fList->Select(0, 0, true);
	EXPECT_EQ(Selection(fList), (std::vector<int32>{0, 1, 2}));
	// Past the end the range stops at the last item.
	fList->Select(2, 10);
	EXPECT_EQ(Selection(fList), (std::vector<int32>{2, 3}));
	EXPECT_EQ(fList->selectionChanges, 3);
	// The end lies before the start, so the range is empty, and even the existing selection is
	// left alone.
	fList->Select(3, 1);
	EXPECT_EQ(fList->selectionChanges, 3) << "an empty range changes nothing";
}

TEST_F(ListViewTest, ItemsGoInAtTheirIndexAndComeOutAgain)
{
	BStringItem first("First");
	EXPECT_TRUE(fList->AddItem(&first, 0));
	EXPECT_EQ(fList->ItemAt(0), &first);
	EXPECT_EQ(fList->ItemAt(1), fItems[0].get());
	EXPECT_EQ(fList->CountItems(), 5);

	EXPECT_FALSE(fList->AddItem(&first)) << "an item is in a list once";
	EXPECT_FALSE(fList->AddItem(nullptr));
	BStringItem stray("Stray");
	// The list holds five items here, so 7 is past the end; the item is refused, not appended.
	EXPECT_FALSE(fList->AddItem(&stray, 7));
	EXPECT_FALSE(fList->AddItem(&stray, -1));

	// The cast picks the overload that takes an index, since a plain 0 could also be a null item
	// pointer.
	EXPECT_EQ(fList->RemoveItem(int32(0)), &first);
	EXPECT_EQ(fList->RemoveItem(int32(9)), nullptr);
	EXPECT_TRUE(fList->RemoveItem(fItems[3].get()));
	EXPECT_FALSE(fList->RemoveItem(fItems[3].get()));
	EXPECT_EQ(fList->CountItems(), 3);
	// Alpha, Beta and Gamma remain, and the rows have closed up: the third starts two heights
	// down.
	EXPECT_EQ(fList->ItemFrame(2).top, 2 * ItemHeight());
}

TEST_F(ListViewTest, RemovingTheSelectedItemClearsTheSelection)
{
	fList->Select(2);
	EXPECT_EQ(fList->RemoveItem(int32(2)), fItems[2].get());
	EXPECT_FALSE(fItems[2]->IsSelected());
	EXPECT_EQ(fList->CurrentSelection(), -1);
	// One change for the selection and one for the removal that ended it; selecting again and
	// emptying the list add two more below.
	EXPECT_EQ(fList->selectionChanges, 2);

	fList->Select(0);
	fList->MakeEmpty();
	EXPECT_TRUE(fList->IsEmpty());
	EXPECT_EQ(fList->selectionChanges, 4);
	EXPECT_FALSE(fItems[0]->IsSelected());
}

TEST_F(ListViewTest, ItemAddedSelectedFollowsTheListsRules)
{
	fList->Select(0);
	BStringItem selected("Selected");
	// Selected while in no list, so it is AddItem that has to settle the conflict with item 0: the
	// new item wins and the old one is deselected.
	selected.Select();
	fList->AddItem(&selected);
	EXPECT_TRUE(selected.IsSelected());
	EXPECT_FALSE(fList->IsItemSelected(0)) << "a single selection list keeps one";
	EXPECT_EQ(fList->CurrentSelection(), 4);
	fList->RemoveItem(&selected);
}

TEST_F(ListViewTest, ListDoesNotDeleteItsItems)
{
	fList->Select(1);
	// Deletes the list while the fixture still owns the items. Their selected state is stored in
	// the items, so it can be read afterwards.
	QuitWindow();
	// The items outlive the view; the sanitizers see any use after a delete.
	EXPECT_STREQ(fItems[1]->Text(), "Beta");
	EXPECT_TRUE(fItems[1]->IsSelected());
}

TEST_F(ListViewTest, InvokeWithoutAMessageFails)
{
	fList->SetInvocationMessage(nullptr);
	EXPECT_EQ(fList->Invoke(), B_BAD_VALUE);
	EXPECT_EQ(fList->InvocationMessage(), nullptr);
}

} // namespace

// BList: inserting, removing, moving and sorting pointers, with bad indexes refused.
#include <gtest/gtest.h>

#include <List.h>

namespace {

// Exercises a list of untyped pointers with a fixed array whose values equal their indexes. Item()
// gives an address to store and Numbers() turns the list back into values, so a test can compare
// the whole order after a change. A bad index is answered with false or null and leaves the list
// as it was.
int gItems[6] = {0, 1, 2, 3, 4, 5};

void* Item(int i)
{
	return &gItems[i];
}

// The list as the numbers its items point to.
std::vector<int> Numbers(const BList& list)
{
	std::vector<int> numbers;
	for (int32 i = 0; i < list.CountItems(); i++)
		numbers.push_back(*static_cast<int*>(list.ItemAt(i)));
	return numbers;
}

TEST(List, AddsAtTheEndAndBeforeAnIndex)
{
	BList list;
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_TRUE(list.AddItem(Item(1)));
	EXPECT_TRUE(list.AddItem(Item(3)));
	EXPECT_TRUE(list.AddItem(Item(0), 0));
	// The list is 0, 1, 3 here, so index 2 puts the new item before 3.
	EXPECT_TRUE(list.AddItem(Item(2), 2));
	// An index equal to the count appends; with five items then held, 6 is refused.
	EXPECT_TRUE(list.AddItem(Item(4), 4));
	EXPECT_FALSE(list.AddItem(Item(5), 6));
	EXPECT_FALSE(list.AddItem(Item(5), -1));
	EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 2, 3, 4}));
	EXPECT_EQ(list.FirstItem(), Item(0));
	EXPECT_EQ(list.LastItem(), Item(4));
	EXPECT_EQ(list.ItemAt(5), nullptr);
	EXPECT_EQ(list.ItemAt(-1), nullptr);
	EXPECT_EQ(list.IndexOf(Item(3)), 3);
	EXPECT_EQ(list.IndexOf(Item(5)), -1);
	EXPECT_TRUE(list.HasItem(Item(2)));
	EXPECT_EQ(static_cast<void**>(list.Items())[1], Item(1));
}

TEST(List, AddsAListToItself)
{
	BList list;
	list.AddItem(Item(1));
	list.AddItem(Item(2));
	// The items to insert are those held before the call: 1, 2 goes in between 1 and 2, giving 1,
	// 1, 2, 2.
	EXPECT_TRUE(list.AddList(&list, 1));
	EXPECT_EQ(Numbers(list), (std::vector<int>{1, 1, 2, 2}));
	EXPECT_FALSE(list.AddList(nullptr));
}

TEST(List, RemovesByItemIndexAndRange)
{
	BList list;
	for (int i = 0; i < 6; i++)
		list.AddItem(Item(i));
	EXPECT_TRUE(list.RemoveItem(Item(0)));
	EXPECT_FALSE(list.RemoveItem(Item(0)));
	// The cast picks the overload that takes an index and returns the pointer; the one that takes
	// a pointer returns a bool.
	EXPECT_EQ(list.RemoveItem(int32(0)), Item(1));
	EXPECT_EQ(list.RemoveItem(int32(9)), nullptr);
	EXPECT_TRUE(list.RemoveItems(1, 2));
	EXPECT_EQ(Numbers(list), (std::vector<int>{2, 5}));
	// A count that runs past the end is cut to the items there are, but a start past the end is
	// refused.
	EXPECT_TRUE(list.RemoveItems(1, 100));
	EXPECT_EQ(Numbers(list), (std::vector<int>{2}));
	EXPECT_FALSE(list.RemoveItems(3, 1));
	list.MakeEmpty();
	EXPECT_EQ(list.CountItems(), 0);
}

TEST(List, MovesSwapsAndReplaces)
{
	BList list;
	for (int i = 0; i < 5; i++)
		list.AddItem(Item(i));
	// The second index is where the item ends up once it has been taken out: 0 lands at index 3,
	// after 1, 2 and 3.
	EXPECT_TRUE(list.MoveItem(0, 3));
	EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 3, 0, 4}));
	EXPECT_TRUE(list.MoveItem(4, 0));
	EXPECT_EQ(Numbers(list), (std::vector<int>{4, 1, 2, 3, 0}));
	EXPECT_TRUE(list.SwapItems(0, 4));
	EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 2, 3, 4}));
	EXPECT_FALSE(list.SwapItems(0, 5));
	EXPECT_FALSE(list.MoveItem(5, 0));
	EXPECT_TRUE(list.ReplaceItem(2, Item(5)));
	EXPECT_FALSE(list.ReplaceItem(5, Item(5)));
	EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 5, 3, 4}));
}

TEST(List, SortsWithPointersToItemsAndVisitsUntilTold)
{
	BList list;
	for (int i : {3, 0, 5, 1})
		list.AddItem(Item(i));
	// The comparison gets pointers to the list's slots, as with qsort, so reaching a number takes
	// two dereferences.
	list.SortItems([](const void* a, const void* b) {
		return **static_cast<int* const*>(a) - **static_cast<int* const*>(b);
	});
	EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 3, 5}));
	int sum = 0;
	// The sum is 0 + 1 + 3; the 5 after them is not visited.
	list.DoForEach(
		[](void* item, void* sum) {
			*static_cast<int*>(sum) += *static_cast<int*>(item);
			return *static_cast<int*>(item) == 3;
		},
		&sum);
	EXPECT_EQ(sum, 4) << "stopped after the item that returned true";
	BList copy(list);
	EXPECT_TRUE(copy == list);
	copy.RemoveItem(int32(0));
	EXPECT_TRUE(copy != list);
}

} // namespace

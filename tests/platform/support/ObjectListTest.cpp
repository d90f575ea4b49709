// BObjectList: the typed list, what an owning list deletes and when, sorting and binary search.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <ObjectList.h>
#include <String.h>

namespace {

// Counts the live objects, so a test sees every deletion.
struct Counted {
	explicit Counted(int value) :
		value(value)
	{
		sLive++;
	}
	// Copies must count too, because the destructor lowers the count for them as well; the copying
	// inserts below create such objects.
	Counted(const Counted& other) :
		value(other.value)
	{
		sLive++;
	}
	~Counted() { sLive--; }

	int value;
	static int sLive;
};

int Counted::sLive = 0;

// Negative, zero or positive as a sorts before, with or after b. The subtraction relies on the
// small values used here.
int ByValue(const Counted* a, const Counted* b)
{
	return a->value - b->value;
}

// Counts its calls through state, which shows that the sort hands the pointer on unchanged.
int ByValueDescending(const Counted* a, const Counted* b, void* state)
{
	(*static_cast<int*>(state))++;
	return b->value - a->value;
}

// The key comes first and the item second, and the order must agree with ByValue, by which the
// list is sorted.
int ByKey(const int* key, const Counted* item)
{
	return *key - item->value;
}

std::vector<int> Values(const BObjectList<Counted>& list)
{
	std::vector<int> values;
	for (int32 i = 0; i < list.CountItems(); i++)
		values.push_back(list.ItemAt(i)->value);
	return values;
}

// The count is static and shared by the tests, so each starts from zero. TearDown() runs after the
// test body's locals are gone, so anything but zero there means an object leaked or was destroyed
// twice.
class ObjectListTest : public testing::Test {
protected:
	void SetUp() override { Counted::sLive = 0; }
	void TearDown() override { EXPECT_EQ(Counted::sLive, 0) << "an object leaked"; }
};

TEST_F(ObjectListTest, AddsFindsAndRemovesTypedItems)
{
	BObjectList<Counted> list;
	EXPECT_FALSE(list.Owning());
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_EQ(list.FirstItem(), nullptr);
	EXPECT_EQ(list.LastItem(), nullptr);

	// These live on the stack, so the list must not own them; all three are still counted after
	// MakeEmpty().
	Counted one(1), two(2), three(3);
	EXPECT_TRUE(list.AddItem(&one));
	EXPECT_TRUE(list.AddItem(&three));
	EXPECT_TRUE(list.AddItem(&two, 1));
	EXPECT_FALSE(list.AddItem(&two, 4));
	EXPECT_FALSE(list.AddItem(&two, -1));
	EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
	EXPECT_EQ(list.CountItems(), 3);
	EXPECT_EQ(list.FirstItem(), &one);
	EXPECT_EQ(list.LastItem(), &three);
	EXPECT_EQ(list.ItemAt(3), nullptr);
	EXPECT_EQ(list.ItemAt(-1), nullptr);
	EXPECT_EQ(list.IndexOf(&three), 2);
	EXPECT_TRUE(list.HasItem(&two));

	EXPECT_TRUE(list.RemoveItem(&two));
	EXPECT_FALSE(list.RemoveItem(&two));
	EXPECT_EQ(list.IndexOf(&two), -1);
	EXPECT_EQ(list.RemoveItemAt(0), &one);
	EXPECT_EQ(list.RemoveItemAt(5), nullptr);
	EXPECT_EQ(Values(list), (std::vector<int>{3}));
	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_EQ(Counted::sLive, 3);
}

TEST_F(ObjectListTest, OwningListDeletesWhatItTakesOut)
{
	// Held by pointer so that the list can be destroyed in mid-test and the count read afterwards.
	// The true makes it the owner of its items.
	auto list = std::make_unique<BObjectList<Counted>>(20, true);
	EXPECT_TRUE(list->Owning());
	Counted* kept = new Counted(1);
	Counted* removed = new Counted(2);
	Counted* replaced = new Counted(3);
	Counted* spared = new Counted(4);
	for (Counted* item : {kept, removed, replaced, spared})
		list->AddItem(item);
	EXPECT_EQ(Counted::sLive, 4);

	EXPECT_TRUE(list->RemoveItem(removed));
	EXPECT_EQ(Counted::sLive, 3);

	// Not deleted when asked not to, nor when taken out by index.
	EXPECT_TRUE(list->RemoveItem(spared, false));
	EXPECT_EQ(Counted::sLive, 3);
	delete spared;
	// Removal by index hands the item to the caller even from an owning list, so it can be put
	// back below.
	EXPECT_EQ(list->RemoveItemAt(0), kept);
	EXPECT_EQ(Counted::sLive, 2);
	list->AddItem(kept, 0);

	// The new 5 comes in and the old 3 is deleted, so the count stays at two.
	EXPECT_TRUE(list->ReplaceItem(1, new Counted(5)));
	EXPECT_EQ(Counted::sLive, 2);
	// Replacing an item with itself keeps it.
	EXPECT_TRUE(list->ReplaceItem(1, list->ItemAt(1)));
	EXPECT_EQ(list->ItemAt(1)->value, 5);
	EXPECT_FALSE(list->ReplaceItem(7, nullptr));

	// Unlike ReplaceItem(), this returns the old item alive and the caller must delete it: 1, 5
	// and 6 are live until then.
	Counted* swapped = list->SwapWithItem(0, new Counted(6));
	EXPECT_EQ(swapped, kept);
	EXPECT_EQ(Counted::sLive, 3);
	delete swapped;

	// The two pointers take over the items before MakeEmpty(false) forgets them without deleting;
	// afterwards the list could no longer name them.
	std::unique_ptr<Counted> first(list->ItemAt(0));
	std::unique_ptr<Counted> second(list->ItemAt(1));
	list->MakeEmpty(false);
	EXPECT_TRUE(list->IsEmpty());
	EXPECT_EQ(Counted::sLive, 2);
	list->SetOwning(false);
	EXPECT_FALSE(list->Owning());

	// The items put back are owned again, and go with the list.
	list->SetOwning(true);
	list->AddItem(new Counted(7));
	list->AddItem(new Counted(8));
	list.reset();
	// The list deleted 7 and 8; the two left belong to first and second.
	EXPECT_EQ(Counted::sLive, 2);
}

TEST_F(ObjectListTest, CopiesShareTheItemsButNeverOwnThem)
{
	BObjectList<Counted> owner(20, true);
	owner.AddItem(new Counted(1));
	owner.AddItem(new Counted(2));
	{
		BObjectList<Counted> copy(owner);
		EXPECT_FALSE(copy.Owning());
		EXPECT_EQ(Values(copy), (std::vector<int>{1, 2}));

		BObjectList<Counted> assigned(20, true);
		Counted* dropped = new Counted(9);
		assigned.AddItem(dropped);
		// Item 1 now sits in two owning lists. The assignment has to delete 9 but spare 1, which
		// is also in the source; deleting both would leave owner with a dangling pointer.
		assigned.AddItem(owner.ItemAt(0));
		assigned = owner;
		EXPECT_FALSE(assigned.Owning());
		EXPECT_EQ(Values(assigned), (std::vector<int>{1, 2}));
		// The assigned list owned 9 and let it go; 1 is still the owner's.
		EXPECT_EQ(Counted::sLive, 2);
	}
	EXPECT_EQ(Counted::sLive, 2);
	EXPECT_EQ(Values(owner), (std::vector<int>{1, 2}));
}

TEST_F(ObjectListTest, AddListSwapAndMove)
{
	// The objects are owned here and the lists are not owners, so one pointer can stand in a list
	// several times without being deleted twice.
	std::vector<std::unique_ptr<Counted>> objects;
	for (int i = 0; i < 5; i++)
		objects.push_back(std::make_unique<Counted>(i));
	BObjectList<Counted> list, other;
	list.AddItem(objects[0].get());
	list.AddItem(objects[1].get());
	other.AddItem(objects[2].get());
	other.AddItem(objects[3].get());
	EXPECT_TRUE(list.AddList(&other));
	// The list is 0, 1, 2, 3 by now, and 2, 3 goes in before index 1.
	EXPECT_TRUE(list.AddList(&other, 1));
	EXPECT_FALSE(list.AddList(nullptr));
	EXPECT_FALSE(list.AddList(&other, 99));
	EXPECT_EQ(Values(list), (std::vector<int>{0, 2, 3, 1, 2, 3}));
	EXPECT_TRUE(list.AddList(&list));
	EXPECT_EQ(list.CountItems(), 12);
	list.MakeEmpty();

	for (int i = 0; i < 5; i++)
		list.AddItem(objects[i].get());
	EXPECT_TRUE(list.SwapItems(0, 4));
	EXPECT_EQ(Values(list), (std::vector<int>{4, 1, 2, 3, 0}));
	EXPECT_FALSE(list.SwapItems(0, 5));
	EXPECT_TRUE(list.MoveItem(0, 3));
	EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 0}));
	// As in the move before, the target is the final index: the 0 at the end becomes the second
	// item.
	EXPECT_TRUE(list.MoveItem(4, 1));
	EXPECT_EQ(Values(list), (std::vector<int>{1, 0, 2, 3, 4}));
	// Moving an item to its own place succeeds. A target must be an existing index, so 5 is
	// refused in a list of five.
	EXPECT_TRUE(list.MoveItem(2, 2));
	EXPECT_FALSE(list.MoveItem(-1, 2));
	EXPECT_FALSE(list.MoveItem(1, 5));
	EXPECT_EQ(Values(list), (std::vector<int>{1, 0, 2, 3, 4}));
}

// The first non-null result ends EachElement() and becomes its return value.
Counted* FirstAbove(Counted* item, void* limit)
{
	return item->value > *static_cast<int*>(limit) ? item : nullptr;
}

// Returning false keeps DoForEach() going, so the sum covers the whole list.
bool Tally(Counted* item, void* sum)
{
	*static_cast<int*>(sum) += item->value;
	return false;
}

bool StopAtThree(Counted* item)
{
	return item->value == 3;
}

TEST_F(ObjectListTest, EachElementAndDoForEachStopWhenAsked)
{
	BObjectList<Counted> list(20, true);
	for (int value : {1, 5, 3, 7})
		list.AddItem(new Counted(value));
	int limit = 4;
	// The walk stops at 5, the first value above 4, and does not go on to 7.
	EXPECT_EQ(list.EachElement(FirstAbove, &limit)->value, 5);
	limit = 9;
	EXPECT_EQ(list.EachElement(FirstAbove, &limit), nullptr);
	// Through a const list the callback gets and returns pointers to const items.
	const BObjectList<Counted>& constant = list;
	EXPECT_EQ(constant.EachElement(
				  [](const Counted* item, void*) -> const Counted* {
					  return item->value == 3 ? item : nullptr;
				  },
				  nullptr),
		list.ItemAt(2));

	int sum = 0;
	list.DoForEach(Tally, &sum);
	EXPECT_EQ(sum, 16);
	list.DoForEach(StopAtThree);

	// The predicate answers like a comparison: 0 means found, so returning a plain truth value
	// would invert the search.
	struct IsSeven : UnaryPredicate<Counted> {
		int operator()(const Counted* item) const override { return item->value == 7 ? 0 : 1; }
	};
	EXPECT_EQ(list.FindIf(IsSeven()), list.ItemAt(3));
}

TEST_F(ObjectListTest, SortsAndSearchesBinary)
{
	BObjectList<Counted> list(20, true);
	for (int value : {5, 1, 4, 1, 3})
		list.AddItem(new Counted(value));
	// The first of the two equal ones, remembered to check after sorting that it still comes
	// before the other.
	Counted* firstOne = list.ItemAt(1);
	list.SortItems(ByValue);
	EXPECT_EQ(Values(list), (std::vector<int>{1, 1, 3, 4, 5}));
	EXPECT_EQ(list.ItemAt(0), firstOne) << "equal items keep their order";

	int calls = 0;
	list.SortItems(ByValueDescending, &calls);
	EXPECT_EQ(Values(list), (std::vector<int>{5, 4, 3, 1, 1}));
	EXPECT_GT(calls, 0);
	// Only the order of values is checked for this sort, not that equal items keep their places.
	list.HSortItems(ByValue);
	EXPECT_EQ(Values(list), (std::vector<int>{1, 1, 3, 4, 5}));

	// Binary search needs the list sorted by the same comparison, which the previous sort has just
	// restored.
	EXPECT_EQ(list.BinarySearch(Counted(4), ByValue), list.ItemAt(3));
	EXPECT_EQ(list.BinarySearch(Counted(2), ByValue), nullptr);
	EXPECT_EQ(list.BinarySearchIndex(Counted(5), ByValue), 4);
	// A missing value gives minus the insertion index, minus one: 2 belongs at index 2, hence -3,
	// and 0 at index 0, hence -1. A negative result therefore means not found.
	EXPECT_EQ(list.BinarySearchIndex(Counted(2), ByValue), -3);
	EXPECT_EQ(list.BinarySearchIndex(Counted(0), ByValue), -1);
	EXPECT_EQ(list.BinarySearchIndex(Counted(9), ByValue), -6);
	EXPECT_EQ(list.BinarySearchByKey(3, ByKey), list.ItemAt(2));
	EXPECT_EQ(list.BinarySearchByKey(6, ByKey), nullptr);
	EXPECT_EQ(list.BinarySearchIndexByKey(3, ByKey), 2);

	EXPECT_TRUE(list.BinaryInsert(new Counted(2), ByValue));
	EXPECT_TRUE(list.BinaryInsert(new Counted(9), ByValue));
	EXPECT_TRUE(list.BinaryInsert(new Counted(0), ByValue));
	EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 1, 2, 3, 4, 5, 9}));
	// A refused insert leaves the object with the caller, even though the list is an owner.
	Counted* duplicate = new Counted(4);
	EXPECT_FALSE(list.BinaryInsertUnique(duplicate, ByValue));
	delete duplicate;
	EXPECT_TRUE(list.BinaryInsertUnique(new Counted(6), ByValue));
	EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 1, 2, 3, 4, 5, 6, 9}));

	Counted* copy = list.BinaryInsertCopy(Counted(7), ByValue);
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(list.IndexOf(copy), 8);
	// An equal item is already there, so that one is returned and no second copy is added.
	EXPECT_EQ(list.BinaryInsertCopyUnique(Counted(7), ByValue), copy);
	Counted* eight = list.BinaryInsertCopyUnique(Counted(8), ByValue);
	EXPECT_EQ(list.IndexOf(eight), 9);
	EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Ignores case, which is why the search for "FIG" below finds "fig". Sorting and searching must
// share this function.
int ByName(const BString* a, const BString* b)
{
	return ICompare(a, b);
}

TEST_F(ObjectListTest, HoldsStringsAsApplicationsDo)
{
	BObjectList<BString> names(10, true);
	for (const char* name : {"pear", "Apple", "fig"})
		names.AddItem(new BString(name));
	names.SortItems(ByName);
	EXPECT_STREQ(names.FirstItem()->String(), "Apple");
	EXPECT_STREQ(names.LastItem()->String(), "pear");
	EXPECT_STREQ(names.BinarySearch(BString("FIG"), ByName)->String(), "fig");
}

} // namespace

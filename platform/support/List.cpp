// BList: a vector of pointers behind the platform's list calls.
#include "List.h"

#include <algorithm>
#include <cstdlib>

#include "AllocationPrivate.h"

using saffron::UnlessOutOfMemory;

// Keeps the pointers in one vector and checks indexes before touching it, so a bad index gives
// false or null and changes nothing. The adding calls do their inserting through
// UnlessOutOfMemory, with false as the result to give back when there is no room. Removing,
// replacing or emptying drops only pointers, so whoever added an item still has to free it.
BList::BList(int32 count)
{
	// The count only reserves room, at most 1024 slots, so a huge value claims little memory up
	// front. Zero or less reserves nothing, and the list starts empty either way.
	if (count > 0)
		fItems.reserve(static_cast<size_t>(std::min<int32>(count, 1024)));
}

BList::BList(const BList& other) = default;

BList::~BList() = default;

BList& BList::operator=(const BList& other) = default;

bool BList::AddItem(void* item, int32 index)
{
	if (index < 0 || index > CountItems())
		return false;
	return UnlessOutOfMemory(false, [&] {
		fItems.insert(fItems.begin() + index, item);
		return true;
	});
}

bool BList::AddItem(void* item)
{
	return UnlessOutOfMemory(false, [&] {
		fItems.push_back(item);
		return true;
	});
}

bool BList::AddList(const BList* list, int32 index)
{
	if (list == nullptr || index < 0 || index > CountItems())
		return false;
	return UnlessOutOfMemory(false, [&] {
		// A copy first: the list may be added to itself. Inserting either completes or, out of
		// memory, leaves the list as it was.
		const std::vector<void*> items = list->fItems;
		fItems.insert(fItems.begin() + index, items.begin(), items.end());
		return true;
	});
}

bool BList::AddList(const BList* list)
{
	return AddList(list, CountItems());
}

bool BList::RemoveItem(void* item)
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	if (found == fItems.end())
		return false;
	fItems.erase(found);
	return true;
}

void* BList::RemoveItem(int32 index)
{
	if (!_ValidIndex(index))
		return nullptr;
	void* item = fItems[index];
	fItems.erase(fItems.begin() + index);
	return item;
}

bool BList::RemoveItems(int32 index, int32 count)
{
	if (!_ValidIndex(index) || count < 0)
		return false;
	// Compares with the room left because index + count could overflow. With 5 items, index 3 and
	// count 10, 10 > 2 makes the end 5, so items 3 and 4 go. A count of 0 removes nothing and
	// still succeeds.
	const int32 end = count > CountItems() - index ? CountItems() : index + count;
	fItems.erase(fItems.begin() + index, fItems.begin() + end);
	return true;
}

bool BList::ReplaceItem(int32 index, void* item)
{
	if (!_ValidIndex(index))
		return false;
	fItems[index] = item;
	return true;
}

void BList::MakeEmpty()
{
	fItems.clear();
}

void BList::SortItems(int (*compare)(const void*, const void*))
{
	// qsort is not stable: items that compare equal may change their order.
	if (compare != nullptr && fItems.size() > 1)
		qsort(fItems.data(), fItems.size(), sizeof(void*), compare);
}

bool BList::SwapItems(int32 indexA, int32 indexB)
{
	if (!_ValidIndex(indexA) || !_ValidIndex(indexB))
		return false;
	std::swap(fItems[indexA], fItems[indexB]);
	return true;
}

bool BList::MoveItem(int32 from, int32 to)
{
	if (!_ValidIndex(from) || !_ValidIndex(to))
		return false;
	// With A B C D, moving 0 to 2 rotates the first three left by one, giving B C A D; moving 2 to
	// 0 gives C A B D. Equal indexes change nothing.
	if (from < to)
		std::rotate(fItems.begin() + from, fItems.begin() + from + 1, fItems.begin() + to + 1);
	else if (from > to)
		std::rotate(fItems.begin() + to, fItems.begin() + from, fItems.begin() + from + 1);
	return true;
}

void* BList::ItemAt(int32 index) const
{
	return _ValidIndex(index) ? fItems[index] : nullptr;
}

void* BList::FirstItem() const
{
	return fItems.empty() ? nullptr : fItems.front();
}

void* BList::LastItem() const
{
	return fItems.empty() ? nullptr : fItems.back();
}

void* BList::Items() const
{
	return const_cast<void**>(fItems.data());
}

int32 BList::IndexOf(const void* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found != fItems.end() ? static_cast<int32>(found - fItems.begin()) : -1;
}

void BList::DoForEach(bool (*function)(void* item))
{
	if (function == nullptr)
		return;
	// Walks a copy, so the function may add or remove items here without upsetting the loop. An
	// item removed meanwhile is still visited, and one added is not.
	for (void* item : std::vector<void*>(fItems)) {
		if (function(item))
			return;
	}
}

void BList::DoForEach(bool (*function)(void* item, void* argument), void* argument)
{
	if (function == nullptr)
		return;
	for (void* item : std::vector<void*>(fItems)) {
		if (function(item, argument))
			return;
	}
}

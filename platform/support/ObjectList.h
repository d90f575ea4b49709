// BObjectList<T>: an ordered list of T pointers that may own the objects it holds.
#pragma once

#include <algorithm>
#include <new>
#include <vector>

#include "SupportDefs.h"

// What FindIf asks of each item: 0 for the item sought.
template <class T> class UnaryPredicate {
public:
	virtual ~UnaryPredicate() = default;
	virtual int operator()(const T* item) const = 0;
};

// An owning list (`owning` true) deletes an item when RemoveItem or MakeEmpty takes it out
// (unless asked not to), when ReplaceItem puts another in its place, and when the list is
// destroyed; RemoveItemAt and SwapWithItem hand the item back undeleted. A copy, by
// construction or assignment, holds the same pointers but never owns them, so no object is
// deleted twice. Indexes outside the list make a call fail (false or null). Comparison
// functions return a strcmp()-style order; the binary calls expect the list sorted by it.
template <class T> class BObjectList {
public:
	typedef int (*CompareFunction)(const T* a, const T* b);
	typedef int (*CompareFunctionWithState)(const T* a, const T* b, void* state);

	// `itemsPerBlock` is how many items the list grows by at a time; kept for compatibility.
	explicit BObjectList(int32 itemsPerBlock = 20, bool owning = false) :
		fOwning(owning)
	{
		if (itemsPerBlock > 0)
			fItems.reserve(static_cast<size_t>(std::min<int32>(itemsPerBlock, 1024)));
	}

	BObjectList(const BObjectList& other) :
		fItems(other.fItems),
		fOwning(false)
	{
	}

	virtual ~BObjectList() { MakeEmpty(); }

	// The old items go as MakeEmpty() takes them; the list then owns nothing.
	BObjectList& operator=(const BObjectList& other)
	{
		if (&other != this) {
			std::vector<T*> items(other.fItems);
			if (fOwning) {
				for (T* item : fItems) {
					if (std::find(items.begin(), items.end(), item) == items.end())
						_Delete(item);
				}
			}
			fItems.swap(items);
			fOwning = false;
		}
		return *this;
	}

	void SetOwning(bool owning) { fOwning = owning; }
	bool Owning() const { return fOwning; }

	bool AddItem(T* item) { return AddItem(item, CountItems()); }

	// Inserts before `index`, which may be CountItems().
	bool AddItem(T* item, int32 index)
	{
		if (index < 0 || index > CountItems())
			return false;
		try {
			fItems.insert(fItems.begin() + index, item);
		} catch (const std::bad_alloc&) {
			return false;
		}
		return true;
	}

	bool AddList(const BObjectList* list) { return AddList(list, CountItems()); }

	bool AddList(const BObjectList* list, int32 index)
	{
		if (list == nullptr || index < 0 || index > CountItems())
			return false;
		try {
			// A copy first: the list may be added to itself.
			const std::vector<T*> items(list->fItems);
			fItems.insert(fItems.begin() + index, items.begin(), items.end());
		} catch (const std::bad_alloc&) {
			return false;
		}
		return true;
	}

	// Takes out the first `item`, deleting it when the list owns it and `deleteIfOwning`.
	bool RemoveItem(T* item, bool deleteIfOwning = true)
	{
		const auto found = std::find(fItems.begin(), fItems.end(), item);
		if (found == fItems.end())
			return false;
		fItems.erase(found);
		if (fOwning && deleteIfOwning)
			_Delete(item);
		return true;
	}

	// The item taken out, never deleted; null outside the list.
	T* RemoveItemAt(int32 index)
	{
		if (!_ValidIndex(index))
			return nullptr;
		T* item = fItems[static_cast<size_t>(index)];
		fItems.erase(fItems.begin() + index);
		return item;
	}

	// Puts `item` at `index`, deleting the item there when the list owns it.
	bool ReplaceItem(int32 index, T* item)
	{
		T* old = SwapWithItem(index, item);
		if (old == nullptr && !_ValidIndex(index))
			return false;
		if (fOwning && old != item)
			_Delete(old);
		return true;
	}

	// Puts `item` at `index` and hands back the item that was there; null outside the list.
	T* SwapWithItem(int32 index, T* item)
	{
		if (!_ValidIndex(index))
			return nullptr;
		std::swap(fItems[static_cast<size_t>(index)], item);
		return item;
	}

	bool SwapItems(int32 indexA, int32 indexB)
	{
		if (!_ValidIndex(indexA) || !_ValidIndex(indexB))
			return false;
		std::swap(fItems[static_cast<size_t>(indexA)], fItems[static_cast<size_t>(indexB)]);
		return true;
	}

	// Moves the item at `from` so that it ends up at `to`.
	bool MoveItem(int32 from, int32 to)
	{
		if (!_ValidIndex(from) || !_ValidIndex(to))
			return false;
		if (from < to)
			std::rotate(fItems.begin() + from, fItems.begin() + from + 1, fItems.begin() + to + 1);
		else
			std::rotate(fItems.begin() + to, fItems.begin() + from, fItems.begin() + from + 1);
		return true;
	}

	void MakeEmpty(bool deleteIfOwning = true)
	{
		// Emptied before the deletions, so an item's destructor sees a consistent list.
		std::vector<T*> items;
		items.swap(fItems);
		if (fOwning && deleteIfOwning) {
			for (T* item : items)
				_Delete(item);
		}
	}

	T* ItemAt(int32 index) const
	{
		return _ValidIndex(index) ? fItems[static_cast<size_t>(index)] : nullptr;
	}
	T* FirstItem() const { return fItems.empty() ? nullptr : fItems.front(); }
	T* LastItem() const { return fItems.empty() ? nullptr : fItems.back(); }

	bool HasItem(const T* item) const { return IndexOf(item) >= 0; }
	int32 IndexOf(const T* item) const
	{
		const auto found = std::find(fItems.begin(), fItems.end(), item);
		return found == fItems.end() ? -1 : static_cast<int32>(found - fItems.begin());
	}
	int32 CountItems() const { return static_cast<int32>(fItems.size()); }
	bool IsEmpty() const { return fItems.empty(); }

	// Calls `function` on each item in order until it returns non-null, and returns that.
	T* EachElement(T* (*function)(T* item, void* argument), void* argument)
	{
		for (int32 index = 0; index < CountItems(); index++) {
			if (T* result = function(ItemAt(index), argument))
				return result;
		}
		return nullptr;
	}

	const T* EachElement(const T* (*function)(const T* item, void* argument), void* argument) const
	{
		for (int32 index = 0; index < CountItems(); index++) {
			if (const T* result = function(ItemAt(index), argument))
				return result;
		}
		return nullptr;
	}

	// Calls `function` on each item in order until it returns true, as BList does.
	void DoForEach(bool (*function)(T* item))
	{
		for (int32 index = 0; index < CountItems(); index++) {
			if (function(ItemAt(index)))
				return;
		}
	}

	void DoForEach(bool (*function)(T* item, void* argument), void* argument)
	{
		for (int32 index = 0; index < CountItems(); index++) {
			if (function(ItemAt(index), argument))
				return;
		}
	}

	// The first item the predicate gives 0 for, or null.
	T* FindIf(const UnaryPredicate<T>& predicate) const
	{
		for (T* item : fItems) {
			if (predicate(item) == 0)
				return item;
		}
		return nullptr;
	}

	// Stable: items that compare equal keep their order.
	void SortItems(CompareFunction compare)
	{
		std::stable_sort(fItems.begin(), fItems.end(),
			[compare](const T* a, const T* b) { return compare(a, b) < 0; });
	}

	void SortItems(CompareFunctionWithState compare, void* state)
	{
		std::stable_sort(fItems.begin(), fItems.end(),
			[compare, state](const T* a, const T* b) { return compare(a, b, state) < 0; });
	}

	// The same order as SortItems.
	void HSortItems(CompareFunction compare) { SortItems(compare); }
	void HSortItems(CompareFunctionWithState compare, void* state) { SortItems(compare, state); }

	// An item that compares equal to `key` (compare(&key, item) == 0), or null.
	T* BinarySearch(const T& key, CompareFunction compare) const
	{
		return _ItemFound(_SearchIndex([&](const T* item) { return compare(&key, item); }));
	}

	T* BinarySearch(const T& key, CompareFunctionWithState compare, void* state) const
	{
		return _ItemFound(_SearchIndex([&](const T* item) { return compare(&key, item, state); }));
	}

	template <typename Key>
	T* BinarySearchByKey(const Key& key, int (*compare)(const Key* key, const T* item)) const
	{
		return _ItemFound(_SearchIndex([&](const T* item) { return compare(&key, item); }));
	}

	template <typename Key>
	T* BinarySearchByKey(
		const Key& key, int (*compare)(const Key* key, const T* item, void*), void* state) const
	{
		return _ItemFound(_SearchIndex([&](const T* item) { return compare(&key, item, state); }));
	}

	// The index of an item equal to `key`; when there is none, -(where it would go) - 1.
	int32 BinarySearchIndex(const T& key, CompareFunction compare) const
	{
		return _SearchIndex([&](const T* item) { return compare(&key, item); });
	}

	int32 BinarySearchIndex(const T& key, CompareFunctionWithState compare, void* state) const
	{
		return _SearchIndex([&](const T* item) { return compare(&key, item, state); });
	}

	template <typename Key>
	int32 BinarySearchIndexByKey(
		const Key& key, int (*compare)(const Key* key, const T* item)) const
	{
		return _SearchIndex([&](const T* item) { return compare(&key, item); });
	}

	// Inserts `item` where it keeps the list sorted, after the items equal to it.
	bool BinaryInsert(T* item, CompareFunction compare)
	{
		return AddItem(item, _InsertionIndex([&](const T* other) { return compare(item, other); }));
	}

	bool BinaryInsert(T* item, CompareFunctionWithState compare, void* state)
	{
		return AddItem(
			item, _InsertionIndex([&](const T* other) { return compare(item, other, state); }));
	}

	// As BinaryInsert, but false, and nothing added, when an equal item is in the list.
	bool BinaryInsertUnique(T* item, CompareFunction compare)
	{
		const int32 index = BinarySearchIndex(*item, compare);
		return index < 0 && AddItem(item, -index - 1);
	}

	bool BinaryInsertUnique(T* item, CompareFunctionWithState compare, void* state)
	{
		const int32 index = BinarySearchIndex(*item, compare, state);
		return index < 0 && AddItem(item, -index - 1);
	}

	// Inserts a new copy of `copyThis` and returns it; null when it cannot be added.
	T* BinaryInsertCopy(const T& copyThis, CompareFunction compare)
	{
		return _AddCopy(
			copyThis, _InsertionIndex([&](const T* other) { return compare(&copyThis, other); }));
	}

	T* BinaryInsertCopy(const T& copyThis, CompareFunctionWithState compare, void* state)
	{
		return _AddCopy(copyThis,
			_InsertionIndex([&](const T* other) { return compare(&copyThis, other, state); }));
	}

	// The item equal to `copyThis` when there is one, else a new copy inserted.
	T* BinaryInsertCopyUnique(const T& copyThis, CompareFunction compare)
	{
		const int32 index = BinarySearchIndex(copyThis, compare);
		return index >= 0 ? ItemAt(index) : _AddCopy(copyThis, -index - 1);
	}

	T* BinaryInsertCopyUnique(const T& copyThis, CompareFunctionWithState compare, void* state)
	{
		const int32 index = BinarySearchIndex(copyThis, compare, state);
		return index >= 0 ? ItemAt(index) : _AddCopy(copyThis, -index - 1);
	}

private:
	// Out of line, so that the compiler does not take the deletions an owning list makes for
	// ones of the objects an application put on the stack and into a list that owns nothing.
	[[gnu::noinline]] static void _Delete(T* item) { delete item; }

	bool _ValidIndex(int32 index) const { return index >= 0 && index < CountItems(); }

	T* _ItemFound(int32 index) const { return index >= 0 ? ItemAt(index) : nullptr; }

	// `order(item)` is the sought key's order against `item`.
	template <typename Order> int32 _SearchIndex(Order order) const
	{
		const auto first = std::partition_point(
			fItems.begin(), fItems.end(), [&](const T* item) { return order(item) > 0; });
		const int32 index = static_cast<int32>(first - fItems.begin());
		if (first != fItems.end() && order(*first) == 0)
			return index;
		return -index - 1;
	}

	template <typename Order> int32 _InsertionIndex(Order order) const
	{
		return static_cast<int32>(std::partition_point(fItems.begin(), fItems.end(),
									  [&](const T* item) { return order(item) >= 0; }) -
			fItems.begin());
	}

	T* _AddCopy(const T& copyThis, int32 index)
	{
		T* copy = new (std::nothrow) T(copyThis);
		if (copy != nullptr && !AddItem(copy, index)) {
			delete copy;
			return nullptr;
		}
		return copy;
	}

	std::vector<T*> fItems;
	bool fOwning;
};

// An ordered list of untyped pointers, which it does not own.
#pragma once

#include <vector>

#include "SupportDefs.h"

// Indexes outside the list make a call fail (false or null) rather than misbehave. The list never
// deletes what its items point to.
class _EXPORT BList {
public:
	// `count` is how many items the list grows by at a time; kept for compatibility.
	BList(int32 count = 20);
	BList(const BList& other);
	virtual ~BList();

	BList& operator=(const BList& other);
	bool operator==(const BList& other) const { return fItems == other.fItems; }
	bool operator!=(const BList& other) const { return fItems != other.fItems; }

	// Inserts before `index`, which may be CountItems(); false outside 0 .. CountItems().
	bool AddItem(void* item, int32 index);
	bool AddItem(void* item);
	bool AddList(const BList* list, int32 index);
	bool AddList(const BList* list);

	// Removes the first item equal to `item`.
	bool RemoveItem(void* item);
	// The item removed, or null.
	void* RemoveItem(int32 index);
	bool RemoveItems(int32 index, int32 count);
	bool ReplaceItem(int32 index, void* item);
	void MakeEmpty();

	// `compare` gets pointers to two items (void**), as qsort gives them.
	void SortItems(int (*compare)(const void*, const void*));
	bool SwapItems(int32 indexA, int32 indexB);
	// Moves the item at `from` so that it ends up at `to`.
	bool MoveItem(int32 from, int32 to);

	void* ItemAt(int32 index) const;
	// Without a check of the index.
	void* ItemAtFast(int32 index) const { return fItems[index]; }
	void* FirstItem() const;
	void* LastItem() const;
	// The items, back to back; valid until the list changes.
	void* Items() const;

	bool HasItem(void* item) const { return IndexOf(item) >= 0; }
	bool HasItem(const void* item) const { return IndexOf(item) >= 0; }
	int32 IndexOf(void* item) const { return IndexOf(static_cast<const void*>(item)); }
	int32 IndexOf(const void* item) const;
	int32 CountItems() const { return static_cast<int32>(fItems.size()); }
	bool IsEmpty() const { return fItems.empty(); }

	// Calls `function` on each item in order until it returns true.
	void DoForEach(bool (*function)(void* item));
	void DoForEach(bool (*function)(void* item, void* argument), void* argument);

private:
	bool _ValidIndex(int32 index) const { return index >= 0 && index < CountItems(); }

	std::vector<void*> fItems;
};

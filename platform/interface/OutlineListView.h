// A list view whose items nest under one another and show or hide their subitems.
#pragma once

#include <vector>

#include <ListView.h>

// The full list holds every item in outline order, each item's subitems right after it at a
// deeper outline level; the list view shows those whose superitems are all expanded. What
// BListView's calls (ItemAt, CountItems, IndexOf, Select ...) count are the shown items; the
// FullList calls count them all. An item with subitems has a latch left of it: a click on the
// latch, or Right and Left on the selected item, expands and collapses it; Left on an item that
// is not expanded selects its superitem. Removing an item takes its subitems out with it; like
// the list view, the outline never deletes items, which stay the caller's. Collapsing deselects
// the subitems it hides.
class _EXPORT BOutlineListView : public BListView {
public:
	BOutlineListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	// Without a frame, for a layout.
	explicit BOutlineListView(const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	~BOutlineListView() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;

	// `item` becomes the first subitem of `superitem` (one level deeper, right after it); with
	// a null superitem it goes at the end at the top level. False when `superitem` is not in
	// the list or `item` already is.
	virtual bool AddUnder(BListItem* item, BListItem* superitem);
	// At the end, or at `fullListIndex` of the full list, at the item's own outline level.
	bool AddItem(BListItem* item) override;
	bool AddItem(BListItem* item, int32 fullListIndex) override;
	// Take the item out with its subitems; null or false when it is not in the list.
	bool RemoveItem(BListItem* item) override;
	BListItem* RemoveItem(int32 fullListIndex) override;
	// From `fullListIndex` on, `count` items with their subitems.
	virtual bool RemoveItems(int32 fullListIndex, int32 count);
	void MakeEmpty() override;

	BListItem* FullListItemAt(int32 fullListIndex) const;
	int32 FullListIndexOf(BPoint where) const;
	int32 FullListIndexOf(BListItem* item) const;
	BListItem* FullListFirstItem() const;
	BListItem* FullListLastItem() const;
	bool FullListHasItem(BListItem* item) const;
	int32 FullListCountItems() const;
	// The full list index of the shown item CurrentSelection(index) names, or -1.
	int32 FullListCurrentSelection(int32 index = 0) const;
	bool FullListIsEmpty() const;
	// Calls `function` on every item in outline order until it returns true.
	void FullListDoForEach(bool (*function)(BListItem* item));
	void FullListDoForEach(bool (*function)(BListItem* item, void* arg), void* arg);

	// The item `item` is a subitem of, null at the top level or out of the list.
	BListItem* Superitem(const BListItem* item);
	void Expand(BListItem* item);
	void Collapse(BListItem* item);
	bool IsExpanded(int32 fullListIndex);

	// Sorts the items among their siblings, each taking its subitems along: every level, or
	// under `superitem` (the top level when null) only one level or all the way down.
	void FullListSortItems(int (*compare)(const BListItem* first, const BListItem* second));
	void SortItemsUnder(BListItem* superitem, bool oneLevelOnly,
		int (*compare)(const BListItem* first, const BListItem* second));
	// The items under `superitem` (the whole list when null): its subitems, or only those one
	// level down.
	int32 CountItemsUnder(BListItem* superitem, bool oneLevelOnly) const;
	// Calls `function` on each item under `superitem` in outline order until it returns an
	// item, which it then returns; null when none does.
	BListItem* EachItemUnder(BListItem* superitem, bool oneLevelOnly,
		BListItem* (*function)(BListItem* item, void* arg), void* arg);
	// The `index`th item under `superitem`, or null.
	BListItem* ItemUnderAt(BListItem* superitem, bool oneLevelOnly, int32 index) const;

protected:
	virtual void ExpandOrCollapse(BListItem* superitem, bool expand);
	// The latch's place in the row `itemRect` of an item at outline level `level`.
	virtual BRect LatchRect(BRect itemRect, int32 level) const;
	// A triangle: to the right when collapsed, down when expanded; darker when highlighted.
	virtual void DrawLatch(
		BRect itemRect, int32 level, bool collapsed, bool highlighted, bool misTracked);
	// The latch, if the item has subitems, then the item indented by its level.
	virtual void DrawItem(BListItem* item, BRect itemRect, bool complete = false);

private:
	using Compare = int (*)(const BListItem* first, const BListItem* second);

	bool _HasSubitems(int32 fullListIndex) const;
	// The full list index just past `fullListIndex`'s last subitem.
	int32 _SubtreeEnd(int32 fullListIndex) const;
	// The range under `superitem` (the whole list when null) and the level of its subitems;
	// false for a superitem that is not in the list.
	bool _RangeUnder(const BListItem* superitem, int32* begin, int32* end, uint32* level) const;
	// Makes the shown items those of the full list whose superitems are all expanded.
	void _SyncShown();
	// Sorts the siblings at `level` in [begin, end), and below them when `deep`.
	void _SortRange(int32 begin, int32 end, uint32 level, bool deep, Compare compare);
	// Shows the full list again after it was reordered, keeping the selection.
	void _ShowReordered();

	// Not owned, as the list view's items are not.
	std::vector<BListItem*> fFullList;
};

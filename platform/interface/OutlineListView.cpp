// BOutlineListView: a list view of nested items that expand and collapse under latches.
#include <OutlineListView.h>

#include <algorithm>
#include <cmath>

#include "ControlPrivate.h"

using namespace saffron;

namespace {

// The width of one outline level, which a latch fills.
constexpr float kLevelWidth = 14;
constexpr rgb_color kLatchColor = {96, 96, 96, 255};

} // namespace

BOutlineListView::BOutlineListView(
	BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags) :
	BListView(frame, name, type, resizingMode, flags)
{
}

BOutlineListView::BOutlineListView(const char* name, list_view_type type, uint32 flags) :
	BListView(name, type, flags)
{
}

BOutlineListView::~BOutlineListView() = default;

// Only the rows that meet the update rectangle are drawn, each through DrawItem, which adds the
// latch and the indent.
void BOutlineListView::Draw(BRect updateRect)
{
	const int32 count = CountItems();
	int32 first = IndexOf(BPoint(0, updateRect.top));
	// No row lies at the top edge: above the first row, drawing starts at row 0; below the last,
	// it starts at count, so the loop draws nothing.
	if (first < 0)
		first = updateRect.top < 0 ? 0 : count;
	for (int32 index = first; index < count; index++) {
		const BRect frame = ItemFrame(index);
		// Frames run downward in index order, so the first row below the rectangle ends the walk.
		if (frame.top > updateRect.bottom)
			break;
		DrawItem(ItemAt(index), frame, false);
	}
}

void BOutlineListView::MouseDown(BPoint where)
{
	const int32 index = IndexOf(where);
	if (index >= 0) {
		BListItem* item = ItemAt(index);
		// Shown and full indexes differ once something is collapsed, so the item is looked up in
		// the full list, where hidden subitems still count. A click on the latch stops here and
		// never reaches the list view's own selection handling.
		if (_HasSubitems(FullListIndexOf(item)) &&
			LatchRect(ItemFrame(index), item->OutlineLevel()).Contains(where)) {
			ExpandOrCollapse(item, !item->IsExpanded());
			return;
		}
	}
	BListView::MouseDown(where);
}

void BOutlineListView::KeyDown(const char* bytes, int32 numBytes)
{
	const int32 selection = CurrentSelection();
	// Only a single arrow byte with a row selected is handled here; other input keeps the list
	// view's behaviour.
	if (numBytes != 1 || selection < 0 || (bytes[0] != B_RIGHT_ARROW && bytes[0] != B_LEFT_ARROW)) {
		BListView::KeyDown(bytes, numBytes);
		return;
	}
	BListItem* item = ItemAt(selection);
	const bool hasSubitems = _HasSubitems(FullListIndexOf(item));
	// Right is used up even when the item has no subitems.
	if (bytes[0] == B_RIGHT_ARROW) {
		if (hasSubitems)
			Expand(item);
		return;
	}
	if (hasSubitems && item->IsExpanded()) {
		Collapse(item);
		return;
	}
	// A shown item's superitems are all shown too, so IndexOf finds a row to select. At the top
	// level there is no superitem and the key does nothing.
	if (BListItem* superitem = Superitem(item)) {
		Select(IndexOf(superitem));
		ScrollToSelection();
	}
}

bool BOutlineListView::AddUnder(BListItem* item, BListItem* superitem)
{
	if (superitem == nullptr)
		return AddItem(item);
	// These checks come before the level is set, so an item refused here keeps its old level. With
	// a superitem at full index 4 and level 1, the new item gets level 2 and index 5, ahead of the
	// subitems already there.
	const int32 superIndex = FullListIndexOf(superitem);
	if (item == nullptr || superIndex < 0 || FullListHasItem(item))
		return false;
	item->SetOutlineLevel(superitem->OutlineLevel() + 1);
	return AddItem(item, superIndex + 1);
}

// The item's level is left as it is, so one deeper than the last item becomes a subitem of that
// item.
bool BOutlineListView::AddItem(BListItem* item)
{
	return AddItem(item, FullListCountItems());
}

bool BOutlineListView::AddItem(BListItem* item, int32 fullListIndex)
{
	// An index equal to the count is allowed and appends. An item may be in the list only once,
	// since lookups by pointer find just the first match.
	if (item == nullptr || fullListIndex < 0 || fullListIndex > FullListCountItems() ||
		FullListHasItem(item) || IndexOf(item) >= 0)
		return false;
	fFullList.insert(fFullList.begin() + fullListIndex, item);
	// The new item shows only if its superitems are expanded. If it is itself collapsed and lands
	// before deeper items, those become its subitems and are hidden.
	_SyncShown();
	// The item before may have gained a latch.
	Invalidate();
	return true;
}

// An item that is not in the list gives index -1, which the other overload answers with null.
bool BOutlineListView::RemoveItem(BListItem* item)
{
	return RemoveItem(FullListIndexOf(item)) != nullptr;
}

// Returns only the item asked for. Its subitems leave the list as well, so a caller that means to
// delete them must collect them first.
BListItem* BOutlineListView::RemoveItem(int32 fullListIndex)
{
	BListItem* item = FullListItemAt(fullListIndex);
	if (item == nullptr)
		return nullptr;
	// With levels 0, 1, 2, 1, 0, removing index 1 gives an end of 3 and takes out two items. The
	// end has to be found while the full list is still whole.
	const int32 end = _SubtreeEnd(fullListIndex);
	for (int32 index = end - 1; index >= fullListIndex; index--) {
		// Subitems under a collapsed item have no row, so IndexOf gives -1 and they leave only the
		// full list.
		const int32 shown = IndexOf(fFullList[index]);
		if (shown >= 0)
			BListView::RemoveItem(shown);
	}
	fFullList.erase(fFullList.begin() + fullListIndex, fFullList.begin() + end);
	// The superitem may have lost its latch.
	Invalidate();
	return item;
}

bool BOutlineListView::RemoveItems(int32 fullListIndex, int32 count)
{
	if (fullListIndex < 0 || count < 0 || fullListIndex + count > FullListCountItems())
		return false;
	// Each removal takes a whole subtree and moves the next item to the same index, so the index
	// stays put. With levels 0, 1, 0, 0, a count of 2 from index 0 removes three items. The second
	// test stops the loop when subtrees use up the list early.
	for (int32 removed = 0; removed < count && fullListIndex < FullListCountItems(); removed++)
		RemoveItem(fullListIndex);
	return true;
}

void BOutlineListView::MakeEmpty()
{
	// Both lists must be emptied together, or the next _SyncShown would bring the old items back.
	fFullList.clear();
	BListView::MakeEmpty();
}

BListItem* BOutlineListView::FullListItemAt(int32 fullListIndex) const
{
	if (fullListIndex < 0 || fullListIndex >= FullListCountItems())
		return nullptr;
	return fFullList[fullListIndex];
}

// Goes from row to item to full index. If item 0 is collapsed over two subitems, the second row is
// full index 3.
int32 BOutlineListView::FullListIndexOf(BPoint where) const
{
	const int32 index = IndexOf(where);
	return index >= 0 ? FullListIndexOf(ItemAt(index)) : -1;
}

// A linear search, so every translation from a shown to a full index costs time in proportion to
// the list's length. Gives -1 for null or an unknown item.
int32 BOutlineListView::FullListIndexOf(BListItem* item) const
{
	const auto found = std::find(fFullList.begin(), fFullList.end(), item);
	return found == fFullList.end() ? -1 : static_cast<int32>(found - fFullList.begin());
}

BListItem* BOutlineListView::FullListFirstItem() const
{
	return FullListItemAt(0);
}

BListItem* BOutlineListView::FullListLastItem() const
{
	// An empty list asks for index -1, which gives null.
	return FullListItemAt(FullListCountItems() - 1);
}

bool BOutlineListView::FullListHasItem(BListItem* item) const
{
	return item != nullptr && FullListIndexOf(item) >= 0;
}

int32 BOutlineListView::FullListCountItems() const
{
	return static_cast<int32>(fFullList.size());
}

int32 BOutlineListView::FullListCurrentSelection(int32 index) const
{
	const int32 shown = CurrentSelection(index);
	return shown >= 0 ? FullListIndexOf(ItemAt(shown)) : -1;
}

bool BOutlineListView::FullListIsEmpty() const
{
	return fFullList.empty();
}

void BOutlineListView::FullListDoForEach(bool (*function)(BListItem* item))
{
	if (function == nullptr)
		return;
	// The walk runs over a copy, so the function may add or remove items. Items added meanwhile
	// are not visited, and removed ones still are, so they must stay alive until the walk ends.
	for (BListItem* item : std::vector<BListItem*>(fFullList)) {
		if (function(item))
			return;
	}
}

void BOutlineListView::FullListDoForEach(bool (*function)(BListItem* item, void* arg), void* arg)
{
	if (function == nullptr)
		return;
	for (BListItem* item : std::vector<BListItem*>(fFullList)) {
		if (function(item, arg))
			return;
	}
}

BListItem* BOutlineListView::Superitem(const BListItem* item)
{
	const int32 index = FullListIndexOf(const_cast<BListItem*>(item));
	if (index < 0)
		return nullptr;
	const uint32 level = item->OutlineLevel();
	// The nearest earlier item at a lower level is the superitem, even when levels are skipped:
	// with levels 0 and 2, the second item belongs to the first.
	for (int32 before = index - 1; before >= 0; before--) {
		if (fFullList[before]->OutlineLevel() < level)
			return fFullList[before];
	}
	return nullptr;
}

void BOutlineListView::Expand(BListItem* item)
{
	ExpandOrCollapse(item, true);
}

void BOutlineListView::Collapse(BListItem* item)
{
	ExpandOrCollapse(item, false);
}

bool BOutlineListView::IsExpanded(int32 fullListIndex)
{
	const BListItem* item = FullListItemAt(fullListIndex);
	return item != nullptr && item->IsExpanded();
}

void BOutlineListView::FullListSortItems(Compare compare)
{
	if (compare == nullptr)
		return;
	_SortRange(0, FullListCountItems(), 0, true, compare);
	_ShowReordered();
}

void BOutlineListView::SortItemsUnder(BListItem* superitem, bool oneLevelOnly, Compare compare)
{
	int32 begin = 0;
	int32 end = 0;
	uint32 level = 0;
	// Nothing is reordered or shown again when the superitem is not in the list.
	if (compare == nullptr || !_RangeUnder(superitem, &begin, &end, &level))
		return;
	_SortRange(begin, end, level, !oneLevelOnly, compare);
	_ShowReordered();
}

int32 BOutlineListView::CountItemsUnder(BListItem* superitem, bool oneLevelOnly) const
{
	int32 begin = 0;
	int32 end = 0;
	uint32 level = 0;
	if (!_RangeUnder(superitem, &begin, &end, &level))
		return 0;
	if (!oneLevelOnly)
		return end - begin;
	// Only items exactly one level down count. One that skips a level is in the range but is left
	// out here.
	return static_cast<int32>(std::count_if(fFullList.begin() + begin, fFullList.begin() + end,
		[level](const BListItem* item) { return item->OutlineLevel() == level; }));
}

BListItem* BOutlineListView::EachItemUnder(BListItem* superitem, bool oneLevelOnly,
	BListItem* (*function)(BListItem* item, void* arg), void* arg)
{
	int32 begin = 0;
	int32 end = 0;
	uint32 level = 0;
	if (function == nullptr || !_RangeUnder(superitem, &begin, &end, &level))
		return nullptr;
	// A copy: the function may change the list.
	const std::vector<BListItem*> items(fFullList.begin() + begin, fFullList.begin() + end);
	for (BListItem* item : items) {
		if (oneLevelOnly && item->OutlineLevel() != level)
			continue;
		if (BListItem* result = function(item, arg))
			return result;
	}
	return nullptr;
}

BListItem* BOutlineListView::ItemUnderAt(BListItem* superitem, bool oneLevelOnly, int32 index) const
{
	int32 begin = 0;
	int32 end = 0;
	uint32 level = 0;
	if (index < 0 || !_RangeUnder(superitem, &begin, &end, &level))
		return nullptr;
	for (int32 at = begin; at < end; at++) {
		if (oneLevelOnly && fFullList[at]->OutlineLevel() != level)
			continue;
		// Only items that pass the level test use up the index, so index 1 with oneLevelOnly is
		// the second direct subitem, however many deeper items lie between.
		if (index-- == 0)
			return fFullList[at];
	}
	return nullptr;
}

// Clicks on the latch, the arrow keys, Expand and Collapse all end up here, so an override sees
// every one of them.
void BOutlineListView::ExpandOrCollapse(BListItem* superitem, bool expand)
{
	if (!FullListHasItem(superitem) || superitem->IsExpanded() == expand)
		return;
	// The flag is set first because _SyncShown decides from it what to show. Nested items keep
	// their own flags, so expanding an item again leaves its collapsed subitems collapsed.
	superitem->SetExpanded(expand);
	_SyncShown();
	Invalidate();
}

// BRect edges are inclusive, hence the minus 1: at level 2 in a row starting at 0, the latch
// covers 28 to 41.
BRect BOutlineListView::LatchRect(BRect itemRect, int32 level) const
{
	const float left = itemRect.left + level * kLevelWidth;
	return BRect(left, itemRect.top, left + kLevelWidth - 1, itemRect.bottom);
}

void BOutlineListView::DrawLatch(
	BRect itemRect, int32 level, bool collapsed, bool highlighted, bool misTracked)
{
	const BRect latch = LatchRect(itemRect, level);
	// The added 1 makes up for the inclusive right edge: a latch from 0 to 13 has its centre at 7.
	const float x = std::floor((latch.left + latch.right + 1) / 2);
	const float y = std::floor((latch.top + latch.bottom + 1) / 2);
	SetDrawingMode(B_OP_COPY);
	SetHighColor(highlighted ? kTextColor : kLatchColor);
	if (collapsed)
		FillTriangle(BPoint(x - 2, y - 4), BPoint(x - 2, y + 4), BPoint(x + 2, y));
	else
		FillTriangle(BPoint(x - 4, y - 2), BPoint(x + 4, y - 2), BPoint(x, y + 2));
}

void BOutlineListView::DrawItem(BListItem* item, BRect itemRect, bool complete)
{
	if (item == nullptr)
		return;
	const int32 level = static_cast<int32>(item->OutlineLevel());
	if (_HasSubitems(FullListIndexOf(item)))
		DrawLatch(itemRect, level, !item->IsExpanded(), false, false);
	BRect frame = itemRect;
	// The latch's column is left free even without a latch, so siblings line up.
	frame.left = LatchRect(itemRect, level).right + 1;
	// The update painted the view colour already, and text blends toward the low colour.
	SetLowColor(ViewColor());
	SetHighColor(kTextColor);
	item->DrawItem(this, frame, complete);
}

// Only the next item needs a look, since subitems follow their item directly. An index of -1 or
// the last item gives false.
bool BOutlineListView::_HasSubitems(int32 fullListIndex) const
{
	const BListItem* item = FullListItemAt(fullListIndex);
	const BListItem* next = FullListItemAt(fullListIndex + 1);
	return item != nullptr && next != nullptr && next->OutlineLevel() > item->OutlineLevel();
}

// The index must be valid, as it is not checked. An item without subitems gives the index after
// its own.
int32 BOutlineListView::_SubtreeEnd(int32 fullListIndex) const
{
	const uint32 level = fFullList[fullListIndex]->OutlineLevel();
	int32 end = fullListIndex + 1;
	while (end < FullListCountItems() && fFullList[end]->OutlineLevel() > level)
		end++;
	return end;
}

// An item without subitems gives an empty range with begin equal to end. On false the outputs are
// left untouched.
bool BOutlineListView::_RangeUnder(
	const BListItem* superitem, int32* begin, int32* end, uint32* level) const
{
	if (superitem == nullptr) {
		*begin = 0;
		*end = FullListCountItems();
		*level = 0;
		return true;
	}
	const int32 index = FullListIndexOf(const_cast<BListItem*>(superitem));
	if (index < 0)
		return false;
	*begin = index + 1;
	*end = _SubtreeEnd(index);
	*level = superitem->OutlineLevel() + 1;
	return true;
}

void BOutlineListView::_SyncShown()
{
	// The shown items are always the full list's in its order, less the hidden ones: one walk
	// over both adds what is to show and takes out what is to hide.
	int32 shown = 0;
	// While hiding is set, items deeper than hidingBelow are skipped and their own flags ignored,
	// so an expanded item inside a collapsed one stays hidden. With levels 0 (collapsed), 1, 2, 0,
	// the middle two are hidden and the last ends the hiding.
	bool hiding = false;
	uint32 hidingBelow = 0;
	for (BListItem* item : fFullList) {
		const uint32 level = item->OutlineLevel();
		bool visible = true;
		if (hiding && level > hidingBelow) {
			visible = false;
		} else {
			hiding = !item->IsExpanded();
			hidingBelow = level;
		}
		// Both lists share one order, so an item that has a row has it exactly at the cursor;
		// otherwise it has none.
		const bool listed = ItemAt(shown) == item;
		if (visible) {
			// Out of memory, the item stays hidden.
			if (listed || BListView::AddItem(item, shown))
				shown++;
		} else if (listed) {
			// The next row moves up into this place, so the cursor does not advance.
			BListView::RemoveItem(shown);
		}
	}
}

void BOutlineListView::_SortRange(int32 begin, int32 end, uint32 level, bool deep, Compare compare)
{
	// Each sibling with its subitems is one block.
	std::vector<std::vector<BListItem*>> blocks;
	for (int32 index = begin; index < end; index++) {
		BListItem* item = fFullList[index];
		// With levels 0, 1, 1, 0 and level 0, the blocks are the first three items and the last
		// one. The test for an empty list gives a first item that is too deep a block of its own.
		if (blocks.empty() || item->OutlineLevel() <= level)
			blocks.emplace_back();
		blocks.back().push_back(item);
	}
	// Siblings that compare equal keep their order.
	std::stable_sort(blocks.begin(), blocks.end(),
		[compare](const std::vector<BListItem*>& first, const std::vector<BListItem*>& second) {
			return compare(first.front(), second.front()) < 0;
		});
	int32 at = begin;
	for (const std::vector<BListItem*>& block : blocks) {
		std::copy(block.begin(), block.end(), fFullList.begin() + at);
		// The block's first item is already in place, so only what follows it is sorted, one level
		// deeper.
		if (deep && block.size() > 1)
			_SortRange(at + 1, at + static_cast<int32>(block.size()), level + 1, true, compare);
		at += static_cast<int32>(block.size());
	}
}

void BOutlineListView::_ShowReordered()
{
	// The selection is noted before the rows are emptied. They must be emptied because _SyncShown
	// relies on the rows being in the full list's order, which the sort has just changed.
	std::vector<BListItem*> selected;
	for (int32 index = CurrentSelection(0); index >= 0; index = CurrentSelection(index + 1))
		selected.push_back(ItemAt(index));
	BListView::MakeEmpty();
	// An item that comes in selected is selected again.
	for (BListItem* item : selected)
		item->Select();
	_SyncShown();
	Invalidate();
}

// BSplitLayout: items in a row or column with splitters between them, and the dragging of those.
#include "SplitLayout.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <ControlLook.h>

#include "LayoutPrivate.h"

using saffron::layout::AddPixels;
using saffron::layout::kUnlimited;
using saffron::layout::Pixels;
using saffron::layout::SizeOf;
using saffron::layout::Span;

namespace {

// Splitters are this thick unless set otherwise.
constexpr float kDefaultSplitterSize = 6;

// Rounds a distance to the nearest pixel and turns negative ones into 0: 2.5 gives 3, -4 gives 0.
// A distance is already a pixel count, unlike a BSize dimension, which is one less.
int64 WholePixels(float distance)
{
	return std::max<int64>(0, std::llround(distance));
}

} // namespace

// Hangs on each item as its layout data, from ItemAdded until ItemRemoved or the destructor.
// `size` is both the result of one layout pass and the preferred size of the next, which is how a
// dragged splitter keeps its place when the layout is done again.
struct BSplitLayout::ItemData {
	float weight = 1;
	bool collapsible = true;
	// Pixels along the orientation from the last layout pass or drag; -1 until the item has
	// been placed, or after its size was given up, when its preferred size counts.
	int64 size = -1;
};

// The layout's limits in pixels, along the orientation and across it. _Sums fills it in and the
// Base...Size methods turn it back into width and height.
struct BSplitLayout::Axis {
	int64 min = 0;
	int64 max = 0;
	int64 preferred = 0;
	int64 acrossMin = 0;
	int64 acrossMax = 0;
	int64 acrossPreferred = 0;
};

BSplitLayout::BSplitLayout(orientation orientation, float spacing) :
	fOrientation(orientation),
	fLeftInset(0),
	fTopInset(0),
	fRightInset(0),
	fBottomInset(0),
	fSpacing(BControlLook::ComposeSpacing(spacing)),
	fSplitterSize(kDefaultSplitterSize),
	fNextWeight(1),
	fDragged(-1),
	fDragStart(0),
	fDragFirstSize(0),
	fDragSecondSize(0)
{
}

BSplitLayout::~BSplitLayout()
{
	// The base class deletes the items; their data is this class's.
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		// This has to happen here: once the base destructor runs, virtual calls no longer reach
		// this class's ItemRemoved. _Data finds the data through the item, so the delete comes
		// before the pointer is cleared.
		delete _Data(i);
		item->SetLayoutData(nullptr);
	}
}

void BSplitLayout::SetInsets(float left, float top, float right, float bottom)
{
	fLeftInset = BControlLook::ComposeSpacing(left);
	fTopInset = BControlLook::ComposeSpacing(top);
	fRightInset = BControlLook::ComposeSpacing(right);
	fBottomInset = BControlLook::ComposeSpacing(bottom);
	InvalidateLayout();
}

void BSplitLayout::SetInsets(float horizontal, float vertical)
{
	SetInsets(horizontal, vertical, horizontal, vertical);
}

void BSplitLayout::SetInsets(float insets)
{
	SetInsets(insets, insets, insets, insets);
}

void BSplitLayout::GetInsets(float* left, float* top, float* right, float* bottom) const
{
	if (left != nullptr)
		*left = fLeftInset;
	if (top != nullptr)
		*top = fTopInset;
	if (right != nullptr)
		*right = fRightInset;
	if (bottom != nullptr)
		*bottom = fBottomInset;
}

float BSplitLayout::Spacing() const
{
	return fSpacing;
}

void BSplitLayout::SetSpacing(float spacing)
{
	fSpacing = BControlLook::ComposeSpacing(spacing);
	InvalidateLayout();
}

orientation BSplitLayout::Orientation() const
{
	return fOrientation;
}

void BSplitLayout::SetOrientation(orientation orientation)
{
	if (orientation == fOrientation)
		return;
	fOrientation = orientation;
	// Sizes along the old orientation mean nothing along the new one.
	for (int32 i = 0; ItemData* data = _Data(i); i++)
		data->size = -1;
	InvalidateLayout();
}

float BSplitLayout::SplitterSize() const
{
	return fSplitterSize;
}

void BSplitLayout::SetSplitterSize(float size)
{
	fSplitterSize = std::max(0.0f, BControlLook::ComposeSpacing(size));
	InvalidateLayout();
}

BLayoutItem* BSplitLayout::AddView(BView* child)
{
	return AddView(-1, child, 1);
}

BLayoutItem* BSplitLayout::AddView(int32 index, BView* child)
{
	return AddView(index, child, 1);
}

BLayoutItem* BSplitLayout::AddView(BView* child, float weight)
{
	return AddView(-1, child, weight);
}

BLayoutItem* BSplitLayout::AddView(int32 index, BView* child, float weight)
{
	// The base class's AddView has no weight parameter, so the weight travels in fNextWeight: the
	// base calls AddItem(index, item), which passes it on, and ItemAdded stores it. Putting it
	// back to 1 afterwards keeps it from leaking into the next item added without a weight.
	fNextWeight = weight;
	BLayoutItem* item = BAbstractLayout::AddView(index, child);
	fNextWeight = 1;
	return item;
}

bool BSplitLayout::AddItem(BLayoutItem* item)
{
	return AddItem(-1, item, fNextWeight);
}

// AddView comes here too, with the weight it was given.
bool BSplitLayout::AddItem(int32 index, BLayoutItem* item)
{
	return AddItem(index, item, fNextWeight);
}

bool BSplitLayout::AddItem(BLayoutItem* item, float weight)
{
	return AddItem(-1, item, weight);
}

bool BSplitLayout::AddItem(int32 index, BLayoutItem* item, float weight)
{
	fNextWeight = weight;
	const bool added = BAbstractLayout::AddItem(index, item);
	fNextWeight = 1;
	return added;
}

float BSplitLayout::ItemWeight(int32 index) const
{
	const ItemData* data = _Data(index);
	return data != nullptr ? data->weight : 0;
}

float BSplitLayout::ItemWeight(BLayoutItem* item) const
{
	return ItemWeight(IndexOfItem(item));
}

// With `invalidateLayout` the remembered sizes of all items are dropped, so the next pass starts
// from preferred sizes and drags are forgotten. Without it the sizes stay and the new weight
// counts only when a later pass shares out room. Negative weights become 0.
void BSplitLayout::SetItemWeight(int32 index, float weight, bool invalidateLayout)
{
	ItemData* data = _Data(index);
	if (data == nullptr)
		return;
	data->weight = std::max(0.0f, weight);
	if (!invalidateLayout)
		return;
	for (int32 i = 0; ItemData* each = _Data(i); i++)
		each->size = -1;
	InvalidateLayout();
}

void BSplitLayout::SetItemWeight(BLayoutItem* item, float weight)
{
	SetItemWeight(IndexOfItem(item), weight, false);
}

bool BSplitLayout::IsCollapsible(int32 index) const
{
	const ItemData* data = _Data(index);
	return data != nullptr && data->collapsible;
}

void BSplitLayout::SetCollapsible(bool collapsible)
{
	SetCollapsible(0, CountItems() - 1, collapsible);
}

void BSplitLayout::SetCollapsible(int32 index, bool collapsible)
{
	SetCollapsible(index, index, collapsible);
}

void BSplitLayout::SetCollapsible(int32 first, int32 last, bool collapsible)
{
	// An index past the last item has no data and is skipped, and on an empty layout `last` is -1,
	// so the loop does not run.
	for (int32 i = std::max<int32>(first, 0); i <= last; i++) {
		if (ItemData* data = _Data(i))
			data->collapsible = collapsible;
	}
}

// Collapsed and hidden are the same state, so an item hidden by a direct SetVisible(false) counts
// as collapsed too.
bool BSplitLayout::IsItemCollapsed(int32 index) const
{
	BLayoutItem* item = ItemAt(index);
	return item != nullptr && !item->IsVisible();
}

// Works on items that are not collapsible as well; that flag only limits what dragging may do.
// When the state is already right, the remembered size is left alone.
void BSplitLayout::SetItemCollapsed(int32 index, bool collapsed)
{
	BLayoutItem* item = ItemAt(index);
	if (item == nullptr || item->IsVisible() == !collapsed)
		return;
	// Coming back, the item starts from its preferred size.
	_Data(index)->size = -1;
	item->SetVisible(!collapsed);
	InvalidateLayout();
}

BSize BSplitLayout::BaseMinSize()
{
	const Axis sums = _Sums();
	return fOrientation == B_HORIZONTAL ? BSize(SizeOf(sums.min), SizeOf(sums.acrossMin))
										: BSize(SizeOf(sums.acrossMin), SizeOf(sums.min));
}

BSize BSplitLayout::BaseMaxSize()
{
	const Axis sums = _Sums();
	return fOrientation == B_HORIZONTAL ? BSize(SizeOf(sums.max), SizeOf(sums.acrossMax))
										: BSize(SizeOf(sums.acrossMax), SizeOf(sums.max));
}

BSize BSplitLayout::BasePreferredSize()
{
	const Axis sums = _Sums();
	return fOrientation == B_HORIZONTAL
		? BSize(SizeOf(sums.preferred), SizeOf(sums.acrossPreferred))
		: BSize(SizeOf(sums.acrossPreferred), SizeOf(sums.preferred));
}

BAlignment BSplitLayout::BaseAlignment()
{
	return BAbstractLayout::BaseAlignment();
}

// Returning false when memory runs out refuses the item, so the other methods can rely on each
// item having its data.
bool BSplitLayout::ItemAdded(BLayoutItem* item, int32 atIndex)
{
	auto* data = new (std::nothrow) ItemData;
	if (data == nullptr)
		return false;
	data->weight = std::max(0.0f, fNextWeight);
	item->SetLayoutData(data);
	return true;
}

void BSplitLayout::ItemRemoved(BLayoutItem* item, int32 fromIndex)
{
	delete static_cast<ItemData*>(item->LayoutData());
	item->SetLayoutData(nullptr);
	// Removing an item shifts the indexes after it, so a drag under way would move the wrong pair;
	// it ends here and _DragTo then returns false.
	fDragged = -1;
}

// Turns items into spans, shares the room among them, then walks along the area placing items and
// recording the splitter frames that _SplitterAt searches. Splitter i always lies between items i
// and i + 1. With an invalid area or no items the splitter list stays empty, so nothing can be
// grabbed.
void BSplitLayout::DoLayout()
{
	const BRect area = LayoutArea();
	const int32 count = CountItems();
	fSplitters.clear();
	if (!area.IsValid() || count == 0)
		return;
	const bool horizontal = fOrientation == B_HORIZONTAL;
	const int64 before = WholePixels(horizontal ? fLeftInset : fTopInset);
	const int64 after = WholePixels(horizontal ? fRightInset : fBottomInset);
	const int64 acrossBefore = WholePixels(horizontal ? fTopInset : fLeftInset);
	const int64 acrossAfter = WholePixels(horizontal ? fBottomInset : fRightInset);
	const int64 length = Pixels(horizontal ? area.Width() : area.Height());
	const int64 across = Pixels(horizontal ? area.Height() : area.Width());

	std::vector<Span> spans(count);
	for (int32 i = 0; i < count; i++) {
		BLayoutItem* item = ItemAt(i);
		if (!item->IsVisible()) {
			// A hidden item takes no room but keeps its gap, so its splitter is still there to
			// drag it back into view.
			spans[i] = {0, 0, 0, 0};
			continue;
		}
		const BSize min = item->MinSize();
		const BSize max = item->MaxSize();
		const ItemData* data = _Data(i);
		Span& span = spans[i];
		span.min = Pixels(horizontal ? min.width : min.height);
		// When an item's limits contradict each other, the minimum wins.
		span.max = std::max(span.min, Pixels(horizontal ? max.width : max.height));
		if (data->size >= 0) {
			span.preferred = data->size;
		} else {
			const BSize preferred = item->PreferredSize();
			span.preferred = Pixels(horizontal ? preferred.width : preferred.height);
		}
		span.weight = data->weight;
	}
	// Gaps count hidden items too. For 300 pixels, insets of 10 at both ends, three items and a
	// gap of 10, the room is 300 - 20 - 20 = 260. An area too small for its gaps gives 0, not a
	// negative room.
	const int64 room = std::max<int64>(0, length - before - after - (count - 1) * _Gap());
	const std::vector<int64> sizes = saffron::layout::Distribute(spans, room);

	const int64 splitter = WholePixels(fSplitterSize);
	const int64 spacing = WholePixels(fSpacing);
	const float acrossStart = (horizontal ? area.top : area.left) + acrossBefore;
	// BRect edges are inclusive, hence the - 1: 100 pixels from 0 end at 99.
	const float acrossEnd = (horizontal ? area.top : area.left) + across - acrossAfter - 1;
	int64 position = before;
	for (int32 i = 0; i < count; i++) {
		BLayoutItem* item = ItemAt(i);
		if (item->IsVisible()) {
			// Kept even when it is 0, so that the next pass and the next drag start from what is
			// on screen.
			_Data(i)->size = sizes[i];
			const float start = (horizontal ? area.left : area.top) + position;
			const float end = start + sizes[i] - 1;
			// With no pixels the end would lie before the start, so the item is not given a frame
			// and keeps its old one.
			if (sizes[i] > 0) {
				item->AlignInFrame(horizontal ? BRect(start, acrossStart, end, acrossEnd)
											  : BRect(acrossStart, start, acrossEnd, end));
			}
		}
		position += sizes[i];
		if (i == count - 1)
			break;
		// Integer division puts the odd pixel after the splitter. With a first item of 100 pixels
		// at 0, spacing 5 and splitter 6, the splitter covers 102 to 107 and the next item starts
		// at 111. _SplitterAt splits the spacing the same way and must stay in step.
		const float start = (horizontal ? area.left : area.top) + position + spacing / 2;
		const float end = start + splitter - 1;
		fSplitters.push_back(horizontal ? BRect(start, acrossStart, end, acrossEnd)
										: BRect(acrossStart, start, acrossEnd, end));
		position += _Gap();
	}
}

// Null past the last item, which the loops over all data use as their end.
BSplitLayout::ItemData* BSplitLayout::_Data(int32 index) const
{
	BLayoutItem* item = ItemAt(index);
	return item != nullptr ? static_cast<ItemData*>(item->LayoutData()) : nullptr;
}

// Along the orientation sizes add up; across it the largest counts. Minimums of 50 and 80 with a
// gap of 6 give 136 along, while 20 and 30 across give 30. The items' own preferred sizes are
// used, not the dragged ones, so dragging does not change what this layout asks for.
BSplitLayout::Axis BSplitLayout::_Sums()
{
	const bool horizontal = fOrientation == B_HORIZONTAL;
	Axis sums;
	const int32 count = CountItems();
	for (int32 i = 0; i < count; i++) {
		BLayoutItem* item = ItemAt(i);
		if (!item->IsVisible())
			continue;
		const BSize min = item->MinSize();
		const BSize max = item->MaxSize();
		const BSize preferred = item->PreferredSize();
		const int64 itemMin = Pixels(horizontal ? min.width : min.height);
		// Besides letting the minimum win, this keeps the bounds in order for std::clamp, which is
		// undefined when the lower bound exceeds the upper.
		const int64 itemMax = std::max(itemMin, Pixels(horizontal ? max.width : max.height));
		sums.min += itemMin;
		// Maximums may be unlimited, so they go through AddPixels where the minimums are simply
		// added.
		sums.max = AddPixels(sums.max, itemMax);
		sums.preferred +=
			std::clamp(Pixels(horizontal ? preferred.width : preferred.height), itemMin, itemMax);
		const int64 acrossMin = Pixels(horizontal ? min.height : min.width);
		const int64 acrossMax = std::max(acrossMin, Pixels(horizontal ? max.height : max.width));
		sums.acrossMin = std::max(sums.acrossMin, acrossMin);
		sums.acrossMax = std::max(sums.acrossMax, acrossMax);
		sums.acrossPreferred = std::max(sums.acrossPreferred,
			std::clamp(
				Pixels(horizontal ? preferred.height : preferred.width), acrossMin, acrossMax));
	}
	// Hidden items are counted, as in DoLayout; otherwise the minimum would be too small for the
	// gaps actually laid out.
	const int64 gaps = count > 1 ? (count - 1) * _Gap() : 0;
	const int64 along = WholePixels(horizontal ? fLeftInset : fTopInset) +
		WholePixels(horizontal ? fRightInset : fBottomInset) + gaps;
	const int64 acrossInsets = WholePixels(horizontal ? fTopInset : fLeftInset) +
		WholePixels(horizontal ? fBottomInset : fRightInset);
	sums.min += along;
	sums.preferred += along;
	sums.max = AddPixels(sums.max, along);
	// Both comparisons need acrossMin without the insets, so they come before the insets are
	// added; afterwards the insets could be counted twice.
	sums.acrossMax = std::max(sums.acrossMax, sums.acrossMin);
	sums.acrossPreferred = std::max(sums.acrossPreferred, sums.acrossMin);
	sums.acrossMin += acrossInsets;
	sums.acrossPreferred += acrossInsets;
	sums.acrossMax = AddPixels(sums.acrossMax, acrossInsets);
	return sums;
}

int64 BSplitLayout::_Gap() const
{
	return WholePixels(fSpacing) + WholePixels(fSplitterSize);
}

int32 BSplitLayout::_SplitterAt(BPoint where) const
{
	// The splitter and the spacing on either side of it, where no item lies.
	const float spacing = static_cast<float>(WholePixels(fSpacing));
	// With spacing 5 this gives 2 pixels before and 3 after, so a splitter at 102 to 107 answers
	// from 100 to 110, exactly the gap between items ending at 99 and starting at 111.
	const float before = std::floor(spacing / 2);
	const float after = spacing - before;
	for (size_t i = 0; i < fSplitters.size(); i++) {
		BRect area = fSplitters[i];
		if (fOrientation == B_HORIZONTAL) {
			area.left -= before;
			area.right += after;
		} else {
			area.top -= before;
			area.bottom += after;
		}
		if (area.Contains(where))
			return static_cast<int32>(i);
	}
	return -1;
}

BRect BSplitLayout::_SplitterFrame(int32 index) const
{
	if (index < 0 || static_cast<size_t>(index) >= fSplitters.size())
		return BRect();
	return fSplitters[index];
}

int32 BSplitLayout::_CountSplitters() const
{
	return static_cast<int32>(fSplitters.size());
}

// Records the splitter, the pointer's place and the sizes of both neighbours. _DragTo works from
// this starting state at every move, so rounding does not build up and going back to the start
// restores the sizes.
bool BSplitLayout::_StartDragging(BPoint where)
{
	const int32 index = _SplitterAt(where);
	// The frames date from the last layout pass, and items may have been removed since, so the
	// second neighbour is checked too.
	if (index < 0 || index + 1 >= CountItems())
		return false;
	fDragged = index;
	fDragStart = fOrientation == B_HORIZONTAL ? where.x : where.y;
	// A collapsed item, or one not yet placed with size -1, starts from 0.
	fDragFirstSize = IsItemCollapsed(index) ? 0 : std::max<int64>(0, _Data(index)->size);
	fDragSecondSize = IsItemCollapsed(index + 1) ? 0 : std::max<int64>(0, _Data(index + 1)->size);
	return true;
}

// Shares the two starting sizes anew between the neighbours; items further away are not touched.
// Returns true only when a size or visibility changed. The new sizes must be stored before
// Relayout, because DoLayout reads them as preferred sizes.
bool BSplitLayout::_DragTo(BPoint where)
{
	if (fDragged < 0 || fDragged + 1 >= CountItems())
		return false;
	const bool horizontal = fOrientation == B_HORIZONTAL;
	BLayoutItem* items[2] = {ItemAt(fDragged), ItemAt(fDragged + 1)};
	int64 min[2];
	int64 max[2];
	bool collapsible[2];
	for (int32 k = 0; k < 2; k++) {
		const BSize itemMin = items[k]->MinSize();
		const BSize itemMax = items[k]->MaxSize();
		min[k] = Pixels(horizontal ? itemMin.width : itemMin.height);
		max[k] = std::max(min[k], Pixels(horizontal ? itemMax.width : itemMax.height));
		collapsible[k] = IsCollapsible(fDragged + k);
	}
	const int64 total = fDragFirstSize + fDragSecondSize;
	const int64 moved = std::llround((horizontal ? where.x : where.y) - fDragStart);
	const int64 wanted = fDragFirstSize + moved;

	// The first item follows the pointer within its limits (or collapses below half its
	// minimum); the second takes what is left, within its own limits, which win.
	int64 sizes[2];
	bool collapsed[2] = {false, false};
	// Doubling avoids halving an odd minimum. With a minimum of 60 and a start of 100, moving by
	// -50 wants 50 and is held at 60, while moving by -80 wants 20 and collapses the item.
	if (collapsible[0] && 2 * wanted < min[0]) {
		collapsed[0] = true;
		sizes[0] = 0;
	} else {
		sizes[0] = std::clamp(wanted, min[0], max[0]);
	}
	sizes[1] = total - sizes[0];
	// Say the sizes start at 100 and 200 and the second minimum is 50: moving by 180 leaves 20, so
	// the second collapses and the first gets all 300. Clearing collapsed[0] ensures that the two
	// never collapse together.
	if (collapsible[1] && 2 * sizes[1] < min[1]) {
		collapsed[1] = true;
		sizes[1] = 0;
		collapsed[0] = false;
		sizes[0] = total;
	} else if (sizes[1] < min[1] || sizes[1] > max[1]) {
		// In the same example, moving by 165 leaves 35, which is more than half of 50, so the
		// second is held at 50 and the first gets 250. A collapsed first item stays at 0 even when
		// the second cannot take everything.
		sizes[1] = std::clamp(sizes[1], min[1], max[1]);
		if (!collapsed[0])
			sizes[0] = std::max<int64>(0, total - sizes[1]);
	}

	bool changed = false;
	for (int32 k = 0; k < 2; k++) {
		ItemData* data = _Data(fDragged + k);
		// True when the item's visibility is the opposite of what is wanted, which covers both
		// collapsing it and bringing it back.
		if (items[k]->IsVisible() == collapsed[k]) {
			items[k]->SetVisible(!collapsed[k]);
			changed = true;
		}
		if (data->size != sizes[k]) {
			data->size = sizes[k];
			changed = true;
		}
	}
	// Pointer moves that leave sizes and visibility as they were, such as moves across the
	// orientation, cost no layout.
	if (changed)
		Relayout(true);
	return changed;
}

void BSplitLayout::_StopDragging()
{
	// The sizes stay as the last move left them; only the grip on the splitter ends.
	fDragged = -1;
}

int32 BSplitLayout::_DraggedSplitter() const
{
	return fDragged;
}

// BGroupLayout: items in one row or column, each item a column (or row) of its own.
#include "GroupLayout.h"

#include <new>

#include <ControlLook.h>

// Lays items out along one axis, taking an item's column or row from its index, so no positions
// are stored. What is stored is a weight per item, in heap data attached as the item's layout
// data: ItemAdded creates it, and ItemRemoved or the destructor frees it. The Add calls pass the
// weight through fNextWeight, because ItemAdded has no parameter for it, and set the field back to
// 1 afterwards.
struct BGroupLayout::ItemData {
	float weight = 1;
};

BGroupLayout::BGroupLayout(orientation orientation, float spacing) :
	fOrientation(orientation),
	fNextWeight(1)
{
	SetSpacing(spacing);
}

BGroupLayout::~BGroupLayout()
{
	// The base class deletes the items; their data is this class's.
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		delete _Data(item);
		item->SetLayoutData(nullptr);
	}
}

float BGroupLayout::Spacing() const
{
	return fOrientation == B_HORIZONTAL ? fHSpacing : fVSpacing;
}

void BGroupLayout::SetSpacing(float spacing)
{
	// Both directions get the same value, so the spacing stays the same when SetOrientation swaps
	// the axis.
	fHSpacing = fVSpacing = BControlLook::ComposeSpacing(spacing);
	InvalidateLayout();
}

orientation BGroupLayout::Orientation() const
{
	return fOrientation;
}

void BGroupLayout::SetOrientation(orientation orientation)
{
	if (orientation == fOrientation)
		return;
	fOrientation = orientation;
	InvalidateLayout();
}

// Gives 0 when there is no item at the index, unlike the weight of 1 an item has by default.
float BGroupLayout::ItemWeight(int32 index) const
{
	ItemData* data = _Data(ItemAt(index));
	return data != nullptr ? data->weight : 0;
}

void BGroupLayout::SetItemWeight(int32 index, float weight)
{
	if (ItemData* data = _Data(ItemAt(index))) {
		data->weight = weight;
		InvalidateLayout();
	}
}

BLayoutItem* BGroupLayout::AddView(BView* child)
{
	return AddView(-1, child, 1);
}

BLayoutItem* BGroupLayout::AddView(int32 index, BView* child)
{
	return AddView(index, child, 1);
}

BLayoutItem* BGroupLayout::AddView(BView* child, float weight)
{
	return AddView(-1, child, weight);
}

BLayoutItem* BGroupLayout::AddView(int32 index, BView* child, float weight)
{
	fNextWeight = weight;
	BLayoutItem* item = BTwoDimensionalLayout::AddView(index, child);
	// AddItem resets the weight as well; doing it here covers a base call that ends without
	// getting that far.
	fNextWeight = 1;
	return item;
}

bool BGroupLayout::AddItem(BLayoutItem* item)
{
	return AddItem(-1, item, fNextWeight);
}

// AddView comes here too, with the weight it was given.
bool BGroupLayout::AddItem(int32 index, BLayoutItem* item)
{
	// Passing the field on as the argument keeps a weight set by AddView, while a plain add finds
	// the resting value of 1.
	return AddItem(index, item, fNextWeight);
}

bool BGroupLayout::AddItem(BLayoutItem* item, float weight)
{
	return AddItem(-1, item, weight);
}

bool BGroupLayout::AddItem(int32 index, BLayoutItem* item, float weight)
{
	fNextWeight = weight;
	const bool added = BTwoDimensionalLayout::AddItem(index, item);
	fNextWeight = 1;
	return added;
}

bool BGroupLayout::ItemAdded(BLayoutItem* item, int32 atIndex)
{
	auto* data = new (std::nothrow) ItemData;
	if (data == nullptr)
		return false;
	data->weight = fNextWeight;
	item->SetLayoutData(data);
	return true;
}

void BGroupLayout::ItemRemoved(BLayoutItem* item, int32 fromIndex)
{
	delete _Data(item);
	item->SetLayoutData(nullptr);
}

// Nothing needs preparing, as GetItemDimensions works out each position when asked.
void BGroupLayout::PrepareItems(orientation orientation) {}

int32 BGroupLayout::InternalCountColumns()
{
	return fOrientation == B_HORIZONTAL ? CountItems() : 1;
}

int32 BGroupLayout::InternalCountRows()
{
	return fOrientation == B_VERTICAL ? CountItems() : 1;
}

void BGroupLayout::GetColumnRowConstraints(
	orientation orientation, int32 index, ColumnRowConstraints* constraints)
{
	constraints->min = B_SIZE_UNSET;
	constraints->max = B_SIZE_UNSET;
	// Only the direction of the orientation has weights per item. Across it there is a single
	// line, with weight 1.
	constraints->weight = orientation == fOrientation ? ItemWeight(index) : 1;
}

void BGroupLayout::GetItemDimensions(BLayoutItem* item, Dimensions* dimensions)
{
	// The item at index 2 gets column 2, row 0 when horizontal and column 0, row 2 when vertical.
	// Because this is computed on each call, inserting an item or turning the layout needs no
	// update of the others.
	const int32 index = IndexOfItem(item);
	const bool horizontal = fOrientation == B_HORIZONTAL;
	dimensions->x = horizontal ? index : 0;
	dimensions->y = horizontal ? 0 : index;
	dimensions->width = 1;
	dimensions->height = 1;
}

BGroupLayout::ItemData* BGroupLayout::_Data(BLayoutItem* item) const
{
	return item != nullptr ? static_cast<ItemData*>(item->LayoutData()) : nullptr;
}

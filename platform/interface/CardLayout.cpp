// BCardLayout: one item shown at a time, in the whole area.
#include "CardLayout.h"

#include <algorithm>

#include <LayoutUtils.h>

BCardLayout::BCardLayout() :
	fVisibleItem(nullptr)
{
}

BCardLayout::~BCardLayout() = default;

BLayoutItem* BCardLayout::VisibleItem() const
{
	return fVisibleItem;
}

int32 BCardLayout::IndexOfVisibleItem() const
{
	return fVisibleItem != nullptr ? IndexOfItem(fVisibleItem) : -1;
}

// An index without an item gives null, which hides the card on show.
void BCardLayout::SetVisibleItem(int32 index)
{
	SetVisibleItem(ItemAt(index));
}

// An item that is not in this layout is ignored and the current card stays. Null passes the check
// and leaves nothing visible.
void BCardLayout::SetVisibleItem(BLayoutItem* item)
{
	if (item == fVisibleItem || (item != nullptr && IndexOfItem(item) < 0))
		return;
	if (fVisibleItem != nullptr)
		fVisibleItem->SetVisible(false);
	fVisibleItem = item;
	if (fVisibleItem != nullptr) {
		fVisibleItem->SetVisible(true);
		// Placed at once, so that it shows in the right place from the first update.
		if (LayoutArea().IsValid())
			fVisibleItem->AlignInFrame(LayoutArea());
	}
}

BSize BCardLayout::BaseMinSize()
{
	BSize size(0, 0);
	// ItemAt ends the loop by returning null past the last item. Hidden cards count too, so the
	// size does not jump when another card is shown.
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		const BSize min = item->MinSize();
		size.width = std::max(size.width, min.width);
		size.height = std::max(size.height, min.height);
	}
	return size;
}

BSize BCardLayout::BaseMaxSize()
{
	BSize size(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED);
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		const BSize max = item->MaxSize();
		size.width = std::min(size.width, max.width);
		size.height = std::min(size.height, max.height);
	}
	// One card's maximum may be below another's minimum: with a maximum width of 50 and a minimum
	// of 80, the result is 80.
	const BSize min = BaseMinSize();
	return BSize(std::max(size.width, min.width), std::max(size.height, min.height));
}

BSize BCardLayout::BasePreferredSize()
{
	BSize size = BaseMinSize();
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		const BSize preferred = item->PreferredSize();
		size.width = std::max(size.width, preferred.width);
		size.height = std::max(size.height, preferred.height);
	}
	// BaseMaxSize is at least the minimum, so this cut cannot take the preferred size below it.
	const BSize max = BaseMaxSize();
	return BSize(std::min(size.width, max.width), std::min(size.height, max.height));
}

BAlignment BCardLayout::BaseAlignment()
{
	return BAbstractLayout::BaseAlignment();
}

// Even the first card stays hidden until SetVisibleItem is called.
bool BCardLayout::ItemAdded(BLayoutItem* item, int32 atIndex)
{
	item->SetVisible(false);
	return true;
}

// Drops the pointer so that it cannot outlive the item's place here. No other card is shown
// instead.
void BCardLayout::ItemRemoved(BLayoutItem* item, int32 fromIndex)
{
	if (item == fVisibleItem)
		fVisibleItem = nullptr;
}

void BCardLayout::DoLayout()
{
	const BRect area = LayoutArea();
	if (fVisibleItem != nullptr && area.IsValid())
		fVisibleItem->AlignInFrame(area);
}

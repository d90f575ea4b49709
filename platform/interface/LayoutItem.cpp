// BLayoutItem: membership of a layout, invalidation upward and alignment in a frame.
#include "LayoutItem.h"

#include <Layout.h>
#include <LayoutUtils.h>
#include <View.h>

// Keeps what any layout item shares: the pointer to its layout, an opaque data slot and defaults
// for an item without a view or a width-dependent height. Invalidation climbs from here: the
// item's own hook runs first, then the holding layout is invalidated with false, so that it does
// not pass the call back down to its items.
BLayoutItem::BLayoutItem() :
	fLayout(nullptr),
	fLayoutData(nullptr)
{
}

BLayoutItem::~BLayoutItem()
{
	// The layout must let go of the item before its memory is freed.
	if (fLayout != nullptr)
		fLayout->RemoveItem(this);
}

BLayout* BLayoutItem::Layout() const
{
	return fLayout;
}

bool BLayoutItem::RemoveSelf()
{
	return fLayout != nullptr && fLayout->RemoveItem(this);
}

void BLayoutItem::SetExplicitSize(BSize size)
{
	SetExplicitMinSize(size);
	SetExplicitMaxSize(size);
	SetExplicitPreferredSize(size);
}

bool BLayoutItem::HasHeightForWidth()
{
	return false;
}

void BLayoutItem::GetHeightForWidth(float width, float* min, float* max, float* preferred) {}

BView* BLayoutItem::View()
{
	return nullptr;
}

void BLayoutItem::InvalidateLayout(bool children)
{
	LayoutInvalidated(children);
	if (fLayout != nullptr)
		fLayout->InvalidateLayout(false);
}

void BLayoutItem::Relayout(bool immediate)
{
	if (fLayout != nullptr)
		fLayout->Relayout(immediate);
}

void* BLayoutItem::LayoutData() const
{
	return fLayoutData;
}

void BLayoutItem::SetLayoutData(void* data)
{
	fLayoutData = data;
}

void BLayoutItem::AlignInFrame(BRect frame)
{
	BSize maxSize = MaxSize();
	const BAlignment alignment = Alignment();
	if (HasHeightForWidth()) {
		// A first placement at the frame's full height settles the width, and that width then
		// gives the maximum height for the real placement.
		const BRect placed =
			BLayoutUtils::AlignInFrame(frame, BSize(maxSize.width, frame.Height()), alignment);
		float heightMax = maxSize.height;
		GetHeightForWidth(placed.Width(), nullptr, &heightMax, nullptr);
		maxSize.height = heightMax;
	}
	SetFrame(BLayoutUtils::AlignInFrame(frame, maxSize, alignment));
}

void BLayoutItem::LayoutInvalidated(bool children) {}

void BLayoutItem::AttachedToLayout() {}

void BLayoutItem::DetachedFromLayout(BLayout* layout) {}

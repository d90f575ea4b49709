// BAbstractLayout: explicit sizes over the subclass's, and the frame of a nested layout.
#include "AbstractLayout.h"

#include <LayoutUtils.h>
#include <View.h>

#include "ViewPrivate.h"

// Combines explicit sizes with those the subclass reports, and directs frame and visibility to one
// of two places. With an owner view, Frame(), SetFrame(), IsVisible() and SetVisible() work on
// that view and leave fFrame and fVisible untouched; without one they use those fields. The
// explicit setters store their value before they invalidate the layout.
BAbstractLayout::BAbstractLayout() :
	fFrame(0, 0, -1, -1),
	fVisible(true)
{
}

BAbstractLayout::~BAbstractLayout() = default;

BSize BAbstractLayout::MinSize()
{
	// An explicit (200, B_SIZE_UNSET) over a base of (0, 0) gives (200, 0).
	return BLayoutUtils::ComposeSize(fExplicitMin, BaseMinSize());
}

BSize BAbstractLayout::MaxSize()
{
	return BLayoutUtils::ComposeSize(fExplicitMax, BaseMaxSize());
}

BSize BAbstractLayout::PreferredSize()
{
	return BLayoutUtils::ComposeSize(fExplicitPreferred, BasePreferredSize());
}

BAlignment BAbstractLayout::Alignment()
{
	return BLayoutUtils::ComposeAlignment(fExplicitAlignment, BaseAlignment());
}

void BAbstractLayout::SetExplicitMinSize(BSize size)
{
	fExplicitMin = size;
	InvalidateLayout();
}

void BAbstractLayout::SetExplicitMaxSize(BSize size)
{
	fExplicitMax = size;
	InvalidateLayout();
}

void BAbstractLayout::SetExplicitPreferredSize(BSize size)
{
	fExplicitPreferred = size;
	InvalidateLayout();
}

void BAbstractLayout::SetExplicitAlignment(BAlignment alignment)
{
	fExplicitAlignment = alignment;
	InvalidateLayout();
}

BSize BAbstractLayout::BaseMinSize()
{
	return BSize(0, 0);
}

BSize BAbstractLayout::BaseMaxSize()
{
	return BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED);
}

BSize BAbstractLayout::BasePreferredSize()
{
	return BSize(0, 0);
}

BAlignment BAbstractLayout::BaseAlignment()
{
	return BAlignment(B_ALIGN_USE_FULL_WIDTH, B_ALIGN_USE_FULL_HEIGHT);
}

BRect BAbstractLayout::Frame()
{
	if (BView* owner = Owner())
		return owner->Frame();
	return fFrame;
}

void BAbstractLayout::SetFrame(BRect frame)
{
	if (BView* owner = Owner()) {
		saffron::LayoutAccess::SetFrame(owner, frame);
		return;
	}
	fFrame = frame;
	// fFrame is stored first, so a layout pass that asks Frame() gets the new rectangle.
	LayoutItems(true);
}

bool BAbstractLayout::IsVisible()
{
	if (BView* owner = Owner())
		return !saffron::LayoutAccess::IsHiddenItself(owner);
	return fVisible;
}

void BAbstractLayout::SetVisible(bool visible)
{
	if (BView* owner = Owner()) {
		if (visible)
			owner->Show();
		else
			owner->Hide();
		return;
	}
	// A repeated call stops here and leaves the items alone; with an owner, even a repeated call
	// reaches Show() or Hide().
	if (visible == fVisible)
		return;
	fVisible = visible;
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++)
		item->SetVisible(visible);
	InvalidateLayout();
}

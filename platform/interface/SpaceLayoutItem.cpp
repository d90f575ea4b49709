// BSpaceLayoutItem: glue and struts.
#include "SpaceLayoutItem.h"

#include <new>

#include <ControlLook.h>
#include <LayoutUtils.h>

// Keeps the sizes, alignment, visibility and frame of an item that has no view and draws nothing.
// The factories express glue and struts purely as minimum, maximum and preferred sizes, in which
// -1 stands for no pixels, and return null when memory runs out. A layout reads those sizes and
// hands back a frame, which is just stored. Changing a size, the alignment or the visibility
// invalidates the layout so that it asks again.
BSpaceLayoutItem::BSpaceLayoutItem(
	BSize minSize, BSize maxSize, BSize preferredSize, BAlignment alignment) :
	fFrame(0, 0, -1, -1),
	fMinSize(minSize),
	fMaxSize(maxSize),
	fPreferredSize(preferredSize),
	fAlignment(alignment),
	fVisible(true)
{
}

BSpaceLayoutItem::~BSpaceLayoutItem() = default;

BSpaceLayoutItem* BSpaceLayoutItem::CreateGlue()
{
	return new (std::nothrow)
		BSpaceLayoutItem(BSize(-1, -1), BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED), BSize(-1, -1),
			BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
}

BSpaceLayoutItem* BSpaceLayoutItem::CreateHorizontalStrut(float width)
{
	// A strut's length is in pixels; a BSize dimension is one less.
	const float size = BControlLook::ComposeSpacing(width) - 1;
	// Minimum, maximum and preferred width are equal, which fixes the length: a width of 10 gives
	// 9 in all three. The height may be anything from nothing to unlimited.
	return new (std::nothrow) BSpaceLayoutItem(BSize(size, -1), BSize(size, B_SIZE_UNLIMITED),
		BSize(size, -1), BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
}

BSpaceLayoutItem* BSpaceLayoutItem::CreateVerticalStrut(float height)
{
	const float size = BControlLook::ComposeSpacing(height) - 1;
	return new (std::nothrow) BSpaceLayoutItem(BSize(-1, size), BSize(B_SIZE_UNLIMITED, size),
		BSize(-1, size), BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
}

BSpaceLayoutItem* BSpaceLayoutItem::CreateStrut(float width, float height)
{
	const BSize size(
		BControlLook::ComposeSpacing(width) - 1, BControlLook::ComposeSpacing(height) - 1);
	return new (std::nothrow) BSpaceLayoutItem(
		size, size, size, BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
}

BSize BSpaceLayoutItem::MinSize()
{
	return fMinSize;
}

BSize BSpaceLayoutItem::MaxSize()
{
	return fMaxSize;
}

BSize BSpaceLayoutItem::PreferredSize()
{
	return fPreferredSize;
}

BAlignment BSpaceLayoutItem::Alignment()
{
	return fAlignment;
}

void BSpaceLayoutItem::SetExplicitMinSize(BSize size)
{
	// Components left unset in `size` keep their current value, so passing an unset size does not
	// bring back the one given at construction. The maximum is not adjusted to a larger minimum.
	fMinSize = BLayoutUtils::ComposeSize(size, fMinSize);
	InvalidateLayout();
}

void BSpaceLayoutItem::SetExplicitMaxSize(BSize size)
{
	fMaxSize = BLayoutUtils::ComposeSize(size, fMaxSize);
	InvalidateLayout();
}

void BSpaceLayoutItem::SetExplicitPreferredSize(BSize size)
{
	fPreferredSize = BLayoutUtils::ComposeSize(size, fPreferredSize);
	InvalidateLayout();
}

void BSpaceLayoutItem::SetExplicitAlignment(BAlignment alignment)
{
	fAlignment = BLayoutUtils::ComposeAlignment(alignment, fAlignment);
	InvalidateLayout();
}

bool BSpaceLayoutItem::IsVisible()
{
	return fVisible;
}

void BSpaceLayoutItem::SetVisible(bool visible)
{
	// Setting the same visibility again costs no new layout.
	if (visible == fVisible)
		return;
	fVisible = visible;
	InvalidateLayout();
}

BRect BSpaceLayoutItem::Frame()
{
	return fFrame;
}

void BSpaceLayoutItem::SetFrame(BRect frame)
{
	// The frame is a result of layout, so storing it must not invalidate the layout.
	fFrame = frame;
}

// BView's part in layouts: the frameless constructor, explicit sizes and the sizes it reports.
#include "View.h"

#include <LayoutUtils.h>

#include "ViewPrivate.h"

BView::BView(const char* name, uint32 flags, BLayout* layout) :
	BView(BRect(0, 0, 0, 0), name, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
}

BSize BView::MinSize()
{
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	return BLayoutUtils::ComposeSize(fLayoutData->explicitMin, BSize(width, height));
}

BSize BView::MaxSize()
{
	return BLayoutUtils::ComposeSize(
		fLayoutData->explicitMax, BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED));
}

BSize BView::PreferredSize()
{
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	return BLayoutUtils::ComposeSize(fLayoutData->explicitPreferred, BSize(width, height));
}

BAlignment BView::LayoutAlignment()
{
	return BLayoutUtils::ComposeAlignment(fLayoutData->explicitAlignment,
		BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
}

void BView::SetExplicitMinSize(BSize size)
{
	fLayoutData->explicitMin = size;
}

void BView::SetExplicitMaxSize(BSize size)
{
	fLayoutData->explicitMax = size;
}

void BView::SetExplicitPreferredSize(BSize size)
{
	fLayoutData->explicitPreferred = size;
}

void BView::SetExplicitSize(BSize size)
{
	fLayoutData->explicitMin = size;
	fLayoutData->explicitMax = size;
	fLayoutData->explicitPreferred = size;
}

void BView::SetExplicitAlignment(BAlignment alignment)
{
	fLayoutData->explicitAlignment = alignment;
}

BSize BView::ExplicitMinSize() const
{
	return fLayoutData->explicitMin;
}

BSize BView::ExplicitMaxSize() const
{
	return fLayoutData->explicitMax;
}

BSize BView::ExplicitPreferredSize() const
{
	return fLayoutData->explicitPreferred;
}

BAlignment BView::ExplicitAlignment() const
{
	return fLayoutData->explicitAlignment;
}

bool BView::HasHeightForWidth()
{
	return false;
}

void BView::GetHeightForWidth(float width, float* min, float* max, float* preferred) {}

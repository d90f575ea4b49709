// The layout item that stands for a view.
#include <View.h>

#include "LayoutPrivate.h"
#include "ViewPrivate.h"

namespace saffron {

// Stands for a view inside a layout by passing questions and orders on to it, so the item stores
// no sizes of its own. From construction to destruction it is listed with the view, which finds
// the layouts to invalidate or leave through that list. The view must outlive the item, whose
// destructor still writes to it.
ViewLayoutItem::ViewLayoutItem(BView* view) :
	fView(view)
{
	LayoutAccess::AddItem(view, this);
}

ViewLayoutItem::~ViewLayoutItem()
{
	LayoutAccess::RemoveItem(fView, this);
}

BSize ViewLayoutItem::MinSize()
{
	return fView->MinSize();
}

BSize ViewLayoutItem::MaxSize()
{
	return fView->MaxSize();
}

BSize ViewLayoutItem::PreferredSize()
{
	return fView->PreferredSize();
}

BAlignment ViewLayoutItem::Alignment()
{
	return fView->LayoutAlignment();
}

void ViewLayoutItem::SetExplicitMinSize(BSize size)
{
	fView->SetExplicitMinSize(size);
}

void ViewLayoutItem::SetExplicitMaxSize(BSize size)
{
	fView->SetExplicitMaxSize(size);
}

void ViewLayoutItem::SetExplicitPreferredSize(BSize size)
{
	fView->SetExplicitPreferredSize(size);
}

void ViewLayoutItem::SetExplicitAlignment(BAlignment alignment)
{
	fView->SetExplicitAlignment(alignment);
}

bool ViewLayoutItem::IsVisible()
{
	// A hidden parent does not count, so hiding a whole branch leaves the arrangement inside it
	// unchanged.
	return !LayoutAccess::IsHiddenItself(fView);
}

void ViewLayoutItem::SetVisible(bool visible)
{
	if (visible)
		fView->Show();
	else
		fView->Hide();
}

BRect ViewLayoutItem::Frame()
{
	return fView->Frame();
}

void ViewLayoutItem::SetFrame(BRect frame)
{
	// Goes through LayoutAccess, which puts the view's own size back afterwards; a plain resize
	// would change its preferred size.
	LayoutAccess::SetFrame(fView, frame);
}

bool ViewLayoutItem::HasHeightForWidth()
{
	return fView->HasHeightForWidth();
}

void ViewLayoutItem::GetHeightForWidth(float width, float* min, float* max, float* preferred)
{
	fView->GetHeightForWidth(width, min, max, preferred);
}

BView* ViewLayoutItem::View()
{
	return fView;
}

void ViewLayoutItem::InvalidateLayout(bool children)
{
	// The view tells the layouts it lies in.
	fView->InvalidateLayout(children);
}

} // namespace saffron

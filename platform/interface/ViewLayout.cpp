// BView's part in layouts: the frameless constructor, the sizes it reports, its layout and
// the invalidation that runs up to the window.
#include "View.h"

#include <algorithm>

#include <Layout.h>
#include <LayoutUtils.h>
#include <Window.h>

#include "ViewPrivate.h"

// Lets a view take part in layouts. The sizes it reports join the explicit ones with those of its
// layout, or with GetPreferredSize and fixed defaults when it has none. A change marks the view,
// goes to its layout, then to the layouts that hold its items, and ends as a request to the
// window. Layout later clears the mark, lets the view's layout place its items and goes down to
// the children. The state for this lies in fLayoutData, which items and layouts also reach through
// LayoutAccess.
BView::BView(const char* name, uint32 flags, BLayout* layout) :
	BView(BRect(0, 0, 0, 0), name, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
	if (layout != nullptr)
		SetLayout(layout);
}

BSize BView::MinSize()
{
	// An explicit width or height goes before the computed one; a dimension left unset falls back
	// to the layout's.
	if (BLayout* layout = fLayoutData->layout)
		return BLayoutUtils::ComposeSize(fLayoutData->explicitMin, layout->MinSize());
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	return BLayoutUtils::ComposeSize(fLayoutData->explicitMin, BSize(width, height));
}

BSize BView::MaxSize()
{
	// Without a layout nothing bounds the view from above, so GetPreferredSize is not asked here.
	const BSize computed = fLayoutData->layout != nullptr
		? fLayoutData->layout->MaxSize()
		: BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED);
	return BLayoutUtils::ComposeSize(fLayoutData->explicitMax, computed);
}

BSize BView::PreferredSize()
{
	if (BLayout* layout = fLayoutData->layout)
		return BLayoutUtils::ComposeSize(fLayoutData->explicitPreferred, layout->PreferredSize());
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	return BLayoutUtils::ComposeSize(fLayoutData->explicitPreferred, BSize(width, height));
}

BAlignment BView::LayoutAlignment()
{
	const BAlignment computed = fLayoutData->layout != nullptr
		? fLayoutData->layout->Alignment()
		: BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER);
	return BLayoutUtils::ComposeAlignment(fLayoutData->explicitAlignment, computed);
}

void BView::SetExplicitMinSize(BSize size)
{
	fLayoutData->explicitMin = size;
	InvalidateLayout();
}

void BView::SetExplicitMaxSize(BSize size)
{
	fLayoutData->explicitMax = size;
	InvalidateLayout();
}

void BView::SetExplicitPreferredSize(BSize size)
{
	fLayoutData->explicitPreferred = size;
	InvalidateLayout();
}

void BView::SetExplicitSize(BSize size)
{
	fLayoutData->explicitMin = size;
	fLayoutData->explicitMax = size;
	fLayoutData->explicitPreferred = size;
	// One invalidation after the three sizes are stored, so nobody asks for sizes halfway through
	// the change.
	InvalidateLayout();
}

void BView::SetExplicitAlignment(BAlignment alignment)
{
	fLayoutData->explicitAlignment = alignment;
	InvalidateLayout();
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

// Leaves the outputs untouched; an override that returns true from HasHeightForWidth has to fill
// them itself.
void BView::GetHeightForWidth(float width, float* min, float* max, float* preferred) {}

void BView::SetLayout(BLayout* layout)
{
	BLayout* old = fLayoutData->layout;
	// Setting the current layout again must stop here, or it would be deleted below and then used.
	if (layout == old)
		return;
	// A layout set on another view, or nested in a layout, stays where it is.
	if (layout != nullptr && (layout->Owner() != nullptr || layout->Layout() != nullptr))
		return;
	// Cleared before the delete, so that whatever the dying layout calls back finds no pointer to
	// it.
	fLayoutData->layout = nullptr;
	delete old;
	fLayoutData->layout = layout;
	if (layout == nullptr)
		return;
	SetFlags(Flags() | B_SUPPORTS_LAYOUT);
	layout->_SetOwner(this);
	for (BView* child : fChildren) {
		// A child that already has an item is placed by some layout; adding it again would give it
		// a second one.
		if (child->fLayoutData->items.empty())
			layout->AddView(child);
	}
	InvalidateLayout();
}

BLayout* BView::GetLayout() const
{
	return fLayoutData->layout;
}

bool BView::AddChild(BLayoutItem* child)
{
	// False without a layout, in which case the item has been handed to nobody.
	return fLayoutData->layout != nullptr && fLayoutData->layout->AddItem(child);
}

void BView::InvalidateLayout(bool descendants)
{
	LayoutData& data = *fLayoutData;
	// A call that comes back to this view during its own invalidation ends here, which keeps view
	// and layout from calling each other forever. Calls made while invalidation is disabled are
	// dropped, not kept for later.
	if (data.invalidationDisabled > 0 || data.invalidating)
		return;
	data.invalidating = true;
	data.needsLayout = true;
	if (data.layout != nullptr) {
		data.layout->InvalidateLayout(descendants);
	} else if (descendants) {
		for (BView* child : fChildren)
			child->InvalidateLayout(true);
	}
	LayoutInvalidated(descendants);
	// The layouts this view lies in depend on its sizes. A copy: invalidating may not change the
	// items, but a hook might.
	const std::vector<BLayoutItem*> items = data.items;
	for (BLayoutItem* item : items) {
		if (BLayout* holder = item->Layout())
			holder->InvalidateLayout(false);
	}
	_RequestLayout();
	data.invalidating = false;
}

void BView::EnableLayoutInvalidation()
{
	// Calls nest: two disables need two enables. A surplus enable is ignored, so the count stays
	// at 0 or above.
	if (fLayoutData->invalidationDisabled > 0)
		fLayoutData->invalidationDisabled--;
}

void BView::DisableLayoutInvalidation()
{
	fLayoutData->invalidationDisabled++;
}

bool BView::IsLayoutInvalidationDisabled()
{
	return fLayoutData->invalidationDisabled > 0;
}

bool BView::IsLayoutValid() const
{
	return !fLayoutData->needsLayout;
}

void BView::Layout(bool force)
{
	if (force || fLayoutData->needsLayout) {
		// Cleared before DoLayout, so an invalidation made during the layout sets it again and is
		// not lost.
		fLayoutData->needsLayout = false;
		DoLayout();
	}
	// A copy: placing a child may run code that adds or removes views.
	const std::vector<BView*> children = fChildren;
	for (BView* child : children) {
		// The pointer is compared before it is used, since a child removed in the meantime may be
		// gone.
		if (std::find(fChildren.begin(), fChildren.end(), child) != fChildren.end())
			child->Layout(force);
	}
}

void BView::Relayout()
{
	// Unlike InvalidateLayout, this neither calls the LayoutInvalidated hook nor tells the layouts
	// that hold the view.
	if (fLayoutData->layout != nullptr)
		fLayoutData->layout->RequireLayout();
	_RequestLayout();
}

void BView::LayoutInvalidated(bool descendants) {}

void BView::DoLayout()
{
	if (BLayout* layout = fLayoutData->layout)
		layout->LayoutItems(true);
}

void BView::_RequestLayout()
{
	fLayoutData->needsLayout = true;
	// Without a window the mark alone remains, for a later Layout to find.
	if (BWindow* window = Window())
		window->_RequestLayout();
}

void BView::_LeaveLayouts()
{
	// Items taken out of their layouts already belong to whoever took them.
	const std::vector<BLayoutItem*> items = fLayoutData->items;
	for (BLayoutItem* item : items) {
		if (BLayout* holder = item->Layout()) {
			// Taken out first, so the layout does not keep a pointer to a deleted item. The
			// destructor of a ViewLayoutItem then changes the view's own list, hence the loop over
			// a copy.
			holder->RemoveItem(item);
			delete item;
		}
	}
}

void saffron::LayoutAccess::AddItem(BView* view, BLayoutItem* item)
{
	view->fLayoutData->items.push_back(item);
}

void saffron::LayoutAccess::RemoveItem(BView* view, BLayoutItem* item)
{
	auto& items = view->fLayoutData->items;
	items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

void saffron::LayoutAccess::ForgetLayout(BView* view, BLayout* layout)
{
	// SetLayout clears the pointer before deleting a layout, so in that case there is nothing left
	// to forget.
	if (view->fLayoutData->layout == layout)
		view->fLayoutData->layout = nullptr;
}

// BLayout: its items, its owner and target view, invalidation and placing.
#include "Layout.h"

#include <algorithm>
#include <new>

#include <View.h>

#include "LayoutPrivate.h"
#include "ViewPrivate.h"

// A new layout has no owner or target until _SetOwner or _SetTarget gives it one. It starts out
// needing layout, so that the first LayoutItems() runs DoLayout.
BLayout::BLayout() :
	fOwner(nullptr),
	fTarget(nullptr),
	fInvalidationDisabled(0),
	fNeedsLayout(true),
	fInvalidating(false)
{
}

// The subclass part is already gone here, so ItemRemoved is BLayout's own empty one: a subclass
// that keeps data for its items frees it in its own destructor.
BLayout::~BLayout()
{
	// Nothing asks the layout for anything from here on.
	fInvalidationDisabled++;
	if (fOwner != nullptr)
		saffron::LayoutAccess::ForgetLayout(fOwner, this);
	while (!fItems.empty()) {
		BLayoutItem* item = fItems.back();
		fItems.pop_back();
		ItemRemoved(item, static_cast<int32>(fItems.size()));
		item->fLayout = nullptr;
		item->DetachedFromLayout(this);
		delete item;
	}
}

BView* BLayout::Owner() const
{
	return fOwner;
}

BView* BLayout::TargetView() const
{
	return fTarget;
}

BView* BLayout::View()
{
	return fOwner;
}

BLayoutItem* BLayout::AddView(BView* child)
{
	return AddView(-1, child);
}

BLayoutItem* BLayout::AddView(int32 index, BView* child)
{
	if (child == nullptr)
		return nullptr;
	BView* parent = saffron::LayoutAccess::ParentOf(child);
	if (parent != nullptr && parent != fTarget)
		return nullptr;
	// This item is made here, so it is deleted here when AddItem refuses it.
	auto* item = new (std::nothrow) saffron::ViewLayoutItem(child);
	if (item == nullptr)
		return nullptr;
	if (!AddItem(index, item)) {
		delete item;
		return nullptr;
	}
	return item;
}

bool BLayout::AddItem(BLayoutItem* item)
{
	return AddItem(-1, item);
}

// A negative index means the end. With 3 items, index 3 also appends and index 4 is refused.
bool BLayout::AddItem(int32 index, BLayoutItem* item)
{
	if (item == nullptr || item == this || item->fLayout != nullptr)
		return false;
	const int32 count = CountItems();
	if (index < 0)
		index = count;
	if (index > count)
		return false;
	try {
		fItems.insert(fItems.begin() + index, item);
	} catch (const std::bad_alloc&) {
		return false;
	}
	// ItemAdded finds the item in fItems with its layout set. It is asked before the target is
	// touched, so a refusal has just these two steps to undo.
	item->fLayout = this;
	if (!ItemAdded(item, index)) {
		fItems.erase(fItems.begin() + index);
		item->fLayout = nullptr;
		return false;
	}
	if (fTarget != nullptr) {
		// Nested layouts are told apart first, as View() gives a layout's owner and not the views
		// placed by it.
		if (BLayout* nested = dynamic_cast<BLayout*>(item))
			nested->_SetTarget(fTarget);
		else if (BView* view = item->View())
			_AddViewToTarget(view);
	}
	item->AttachedToLayout();
	InvalidateLayout();
	return true;
}

bool BLayout::RemoveView(BView* child)
{
	bool removed = false;
	// From the end down, so that taking out item i does not shift those still to be looked at.
	for (int32 i = CountItems() - 1; i >= 0; i--) {
		// Taking out one item may take out others standing for the same view (the parts of a
		// labelled control), as the view leaves the target.
		if (i >= CountItems())
			continue;
		BLayoutItem* item = fItems[i];
		if (item->View() != child)
			continue;
		RemoveItem(i);
		delete item;
		removed = true;
	}
	return removed;
}

bool BLayout::RemoveItem(BLayoutItem* item)
{
	const int32 index = IndexOfItem(item);
	return index >= 0 && RemoveItem(index) != nullptr;
}

BLayoutItem* BLayout::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	BLayoutItem* item = fItems[index];
	// Out of the list before the view leaves the target, so that code run by RemoveChild no longer
	// finds the item.
	fItems.erase(fItems.begin() + index);
	ItemRemoved(item, index);
	item->fLayout = nullptr;
	if (BLayout* nested = dynamic_cast<BLayout*>(item)) {
		nested->_SetTarget(nullptr);
	} else if (BView* view = item->View()) {
		if (fTarget != nullptr && saffron::LayoutAccess::ParentOf(view) == fTarget)
			fTarget->RemoveChild(view);
	}
	item->DetachedFromLayout(this);
	InvalidateLayout();
	return item;
}

BLayoutItem* BLayout::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	return fItems[index];
}

int32 BLayout::CountItems() const
{
	return static_cast<int32>(fItems.size());
}

int32 BLayout::IndexOfItem(const BLayoutItem* item) const
{
	auto position = std::find(fItems.begin(), fItems.end(), item);
	return position == fItems.end() ? -1 : static_cast<int32>(position - fItems.begin());
}

int32 BLayout::IndexOfView(BView* child) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		// A nested layout without an owner has a null View(), so a null child must not match it.
		if (child != nullptr && fItems[i]->View() == child)
			return i;
	}
	return -1;
}

// Goes down to the items if asked, then up to the owner or else the outer layout. A nested layout
// reports back up while this one is busy, and fInvalidating ends the round there. A call made
// while invalidation is disabled is dropped, not kept for later.
void BLayout::InvalidateLayout(bool children)
{
	if (fInvalidationDisabled > 0 || fInvalidating)
		return;
	fInvalidating = true;
	fNeedsLayout = true;
	LayoutInvalidated(children);
	if (children) {
		for (BLayoutItem* item : fItems)
			item->InvalidateLayout(true);
	}
	if (fOwner != nullptr)
		fOwner->InvalidateLayout(false);
	else if (Layout() != nullptr)
		Layout()->InvalidateLayout(false);
	fInvalidating = false;
}

void BLayout::Relayout(bool immediate)
{
	fNeedsLayout = true;
	if (immediate) {
		LayoutItems(false);
		return;
	}
	if (fOwner != nullptr)
		saffron::LayoutAccess::RequestLayout(fOwner);
	else if (Layout() != nullptr)
		Layout()->Relayout(false);
}

void BLayout::RequireLayout()
{
	fNeedsLayout = true;
}

bool BLayout::IsValid()
{
	return !fNeedsLayout;
}

void BLayout::EnableLayoutInvalidation()
{
	// Calls nest: two disables need two enables.
	if (fInvalidationDisabled > 0)
		fInvalidationDisabled--;
}

void BLayout::DisableLayoutInvalidation()
{
	fInvalidationDisabled++;
}

void BLayout::LayoutItems(bool force)
{
	if (!force && !fNeedsLayout)
		return;
	// Cleared before DoLayout, so that an invalidation during placing stays noted for the next
	// pass.
	fNeedsLayout = false;
	DoLayout();
}

BRect BLayout::LayoutArea()
{
	return fOwner != nullptr ? fOwner->Bounds() : Frame();
}

bool BLayout::ItemAdded(BLayoutItem* item, int32 atIndex)
{
	return true;
}

void BLayout::ItemRemoved(BLayoutItem* item, int32 fromIndex) {}

void BLayout::OwnerChanged(BView* was) {}

void BLayout::AttachedToLayout() {}

void BLayout::DetachedFromLayout(BLayout* layout) {}

void BLayout::_SetOwner(BView* owner)
{
	BView* was = fOwner;
	fOwner = owner;
	// The target is set before the hook runs, so OwnerChanged already sees the new one.
	_SetTarget(owner);
	OwnerChanged(was);
	InvalidateLayout();
}

void BLayout::_SetTarget(BView* target)
{
	fTarget = target;
	for (BLayoutItem* item : fItems) {
		if (BLayout* nested = dynamic_cast<BLayout*>(item))
			nested->_SetTarget(target);
		else if (BView* view = item->View(); view != nullptr && target != nullptr)
			_AddViewToTarget(view);
	}
}

// The callers make sure there is a target. A view that has a parent stays where it is.
void BLayout::_AddViewToTarget(BView* view)
{
	if (saffron::LayoutAccess::ParentOf(view) == nullptr)
		saffron::LayoutAccess::AddChild(fTarget, view);
}

// A layout item that places other items: the base of every layout.
#pragma once

#include <vector>

#include <LayoutItem.h>

class BView;

// A layout set on a view (BView::SetLayout) places that view's children: its owner and its
// target view are that view. A layout added to another layout places items among the outer
// layout's: it has no owner, and its target view is the outer layout's. Every view an item
// stands for is a child of the target view: AddView makes it one (at once, or as soon as the
// layout has a target). The layout owns its items and deletes them with itself; the views stay.
class _EXPORT BLayout : public BLayoutItem {
public:
	BLayout();
	~BLayout() override;

	BView* Owner() const;
	BView* TargetView() const;
	// The owner.
	BView* View() override;

	// Add an item standing for `child`, at the end or at `index`; null when the view is already
	// a child of another view than the target, or when the layout refuses it.
	virtual BLayoutItem* AddView(BView* child);
	virtual BLayoutItem* AddView(int32 index, BView* child);
	// The layout takes ownership of `item`; false (the caller keeps it) when it is null, in a
	// layout already, or the index is out of range.
	virtual bool AddItem(BLayoutItem* item);
	virtual bool AddItem(int32 index, BLayoutItem* item);
	// Takes out the items standing for `child` (and deletes them), and the view from the target.
	virtual bool RemoveView(BView* child);
	// Takes out the item and gives it back to the caller; a view it stands for leaves the
	// target view.
	virtual bool RemoveItem(BLayoutItem* item);
	virtual BLayoutItem* RemoveItem(int32 index);

	BLayoutItem* ItemAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOfItem(const BLayoutItem* item) const;
	int32 IndexOfView(BView* child) const;

	// The sizes the layout computed may have changed: it, and what holds it, compute them again.
	void InvalidateLayout(bool children = false) override;
	// Places the items again: now when `immediate`, else at the window's next layout pass.
	void Relayout(bool immediate = false) override;
	void RequireLayout();
	// Whether the items are placed for the layout's present sizes and frame.
	bool IsValid();
	void EnableLayoutInvalidation();
	void DisableLayoutInvalidation();
	// Runs DoLayout if the items need placing, or when `force`.
	void LayoutItems(bool force = false);
	// The rectangle the items are placed in: the owner's bounds, or the layout's frame.
	BRect LayoutArea();

protected:
	// Hooks for subclasses: an item came in (false refuses it), an item went out.
	virtual bool ItemAdded(BLayoutItem* item, int32 atIndex);
	virtual void ItemRemoved(BLayoutItem* item, int32 fromIndex);
	// Places the items in LayoutArea().
	virtual void DoLayout() = 0;
	virtual void OwnerChanged(BView* was);
	void AttachedToLayout() override;
	void DetachedFromLayout(BLayout* layout) override;

private:
	friend class BView;

	void _SetOwner(BView* owner);
	// Makes `target` the target of this layout and of those nested in it, and the views of their
	// items its children.
	void _SetTarget(BView* target);
	void _AddViewToTarget(BView* view);

	BView* fOwner;
	BView* fTarget;
	std::vector<BLayoutItem*> fItems;
	int32 fInvalidationDisabled;
	bool fNeedsLayout;
	bool fInvalidating;
};

// Something a layout places: a view, a space, or a layout nested in another.
#pragma once

#include <Alignment.h>
#include <Rect.h>
#include <Size.h>

class BLayout;
class BView;

// Sizes are in the BSize sense (one less than the pixels). An item belongs to at most one layout,
// which deletes it when the layout is deleted.
class _EXPORT BLayoutItem {
public:
	BLayoutItem();
	BLayoutItem(const BLayoutItem&) = delete;
	BLayoutItem& operator=(const BLayoutItem&) = delete;
	// Leaves its layout first.
	virtual ~BLayoutItem();

	// The layout the item is in, or null.
	BLayout* Layout() const;
	// Takes the item out of its layout (the caller then owns it); false when it is in none.
	bool RemoveSelf();

	virtual BSize MinSize() = 0;
	virtual BSize MaxSize() = 0;
	virtual BSize PreferredSize() = 0;
	virtual BAlignment Alignment() = 0;
	virtual void SetExplicitMinSize(BSize size) = 0;
	virtual void SetExplicitMaxSize(BSize size) = 0;
	virtual void SetExplicitPreferredSize(BSize size) = 0;
	void SetExplicitSize(BSize size);
	virtual void SetExplicitAlignment(BAlignment alignment) = 0;

	// An invisible item takes no room.
	virtual bool IsVisible() = 0;
	virtual void SetVisible(bool visible) = 0;
	// In the coordinates of the view whose children the layout places.
	virtual BRect Frame() = 0;
	virtual void SetFrame(BRect frame) = 0;

	virtual bool HasHeightForWidth();
	virtual void GetHeightForWidth(float width, float* min, float* max, float* preferred);

	// The view the item stands for, or null.
	virtual BView* View();

	// The item's sizes may have changed: its layout, and the layouts it lies in, compute them
	// again. `children` passes it down to the items of a layout.
	virtual void InvalidateLayout(bool children = false);
	// Asks for the layout that holds the item to place its items again.
	virtual void Relayout(bool immediate = false);

	// What the layout keeps about the item (its cell, its weight); the layout owns it.
	void* LayoutData() const;
	void SetLayoutData(void* data);

	// Sets the frame to the part of `frame` the item's maximum size and alignment give it.
	void AlignInFrame(BRect frame);

protected:
	// Hooks: InvalidateLayout was called; the item joined a layout; it left `layout`.
	virtual void LayoutInvalidated(bool children);
	virtual void AttachedToLayout();
	virtual void DetachedFromLayout(BLayout* layout);

private:
	friend class BLayout;

	BLayout* fLayout;
	void* fLayoutData;
};

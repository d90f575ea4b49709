// A layout that places its items in one row or column with a splitter between each two, which
// the user drags to share the room between them.
#pragma once

#include <vector>

#include <AbstractLayout.h>

class BSplitView;

// Along the orientation each item has a size of its own, which dragging a splitter changes (the
// two items beside it, within their minimum and maximum sizes); across it every item takes the
// whole height (or width) inside the insets, aligned as it asks. Between two items lies a
// splitter SplitterSize() pixels thick with half the spacing on either side of it (the smaller
// half before it). The first layout gives every item its preferred size and shares what is left,
// or takes what is missing, by weight as a group layout does; later, when the room changes, only
// the difference is shared so, and the items keep the sizes the user gave them otherwise.
// A collapsible item dragged below half its minimum size collapses: it is hidden and takes no
// room, and its splitter stays where the user can drag it out again. A collapsed item is an
// invisible one, so IsItemCollapsed is also true for an item whose view is hidden.
class _EXPORT BSplitLayout : public BAbstractLayout {
public:
	BSplitLayout(orientation orientation, float spacing = B_USE_DEFAULT_SPACING);
	~BSplitLayout() override;

	// Insets, spacing and the splitter size are pixels, or the B_USE_*_SPACING and
	// B_USE_*_INSETS constants, which BControlLook::ComposeSpacing turns into pixels.
	void SetInsets(float left, float top, float right, float bottom);
	void SetInsets(float horizontal, float vertical);
	void SetInsets(float insets);
	void GetInsets(float* left, float* top, float* right, float* bottom) const;

	float Spacing() const;
	void SetSpacing(float spacing);
	orientation Orientation() const;
	void SetOrientation(orientation orientation);
	float SplitterSize() const;
	void SetSplitterSize(float size);

	using BAbstractLayout::AddItem;
	using BAbstractLayout::AddView;
	BLayoutItem* AddView(BView* child) override;
	BLayoutItem* AddView(int32 index, BView* child) override;
	virtual BLayoutItem* AddView(BView* child, float weight);
	virtual BLayoutItem* AddView(int32 index, BView* child, float weight);
	bool AddItem(BLayoutItem* item) override;
	bool AddItem(int32 index, BLayoutItem* item) override;
	virtual bool AddItem(BLayoutItem* item, float weight);
	virtual bool AddItem(int32 index, BLayoutItem* item, float weight);

	// 0 for an index out of range. With `invalidateLayout` the items are sized again from their
	// preferred sizes and weights; without, the weight counts from the next change of room on.
	float ItemWeight(int32 index) const;
	float ItemWeight(BLayoutItem* item) const;
	void SetItemWeight(int32 index, float weight, bool invalidateLayout);
	void SetItemWeight(BLayoutItem* item, float weight);

	// Items are collapsible unless made otherwise.
	bool IsCollapsible(int32 index) const;
	void SetCollapsible(bool collapsible);
	void SetCollapsible(int32 index, bool collapsible);
	void SetCollapsible(int32 first, int32 last, bool collapsible);
	bool IsItemCollapsed(int32 index) const;
	void SetItemCollapsed(int32 index, bool collapsed);

	BSize BaseMinSize() override;
	BSize BaseMaxSize() override;
	BSize BasePreferredSize() override;
	BAlignment BaseAlignment() override;

protected:
	bool ItemAdded(BLayoutItem* item, int32 atIndex) override;
	void ItemRemoved(BLayoutItem* item, int32 fromIndex) override;
	void DoLayout() override;

private:
	friend class BSplitView;

	struct ItemData;
	struct Axis;

	ItemData* _Data(int32 index) const;
	// Along the orientation and across it: the sums of the items' sizes with the gaps and
	// insets, in pixels.
	Axis _Sums();
	int64 _Gap() const;

	// Dragging, in the coordinates of the view the layout places items in: the splitter under
	// `where` (-1 for none), the frame of splitter `index`.
	int32 _SplitterAt(BPoint where) const;
	BRect _SplitterFrame(int32 index) const;
	int32 _CountSplitters() const;
	bool _StartDragging(BPoint where);
	// Moves the splitter being dragged to follow the pointer; true when sizes changed.
	bool _DragTo(BPoint where);
	void _StopDragging();
	int32 _DraggedSplitter() const;

	orientation fOrientation;
	float fLeftInset;
	float fTopInset;
	float fRightInset;
	float fBottomInset;
	float fSpacing;
	float fSplitterSize;
	// The weight the next item added gets.
	float fNextWeight;
	std::vector<BRect> fSplitters;
	int32 fDragged;
	// Where the drag started along the orientation, and the two items' sizes then.
	float fDragStart;
	int64 fDragFirstSize;
	int64 fDragSecondSize;
};

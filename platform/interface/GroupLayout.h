// A layout that places its items in one row or one column.
#pragma once

#include <TwoDimensionalLayout.h>

// Items share the extra room along the orientation by their weights (1 unless given); across it
// each item takes the full height (or width) its maximum size allows, aligned as it asks.
class _EXPORT BGroupLayout : public BTwoDimensionalLayout {
public:
	BGroupLayout(orientation orientation, float spacing = B_USE_DEFAULT_SPACING);
	~BGroupLayout() override;

	float Spacing() const;
	void SetSpacing(float spacing);
	orientation Orientation() const;
	void SetOrientation(orientation orientation);

	float ItemWeight(int32 index) const;
	void SetItemWeight(int32 index, float weight);

	using BTwoDimensionalLayout::AddItem;
	using BTwoDimensionalLayout::AddView;
	BLayoutItem* AddView(BView* child) override;
	BLayoutItem* AddView(int32 index, BView* child) override;
	virtual BLayoutItem* AddView(BView* child, float weight);
	virtual BLayoutItem* AddView(int32 index, BView* child, float weight);
	bool AddItem(BLayoutItem* item) override;
	bool AddItem(int32 index, BLayoutItem* item) override;
	virtual bool AddItem(BLayoutItem* item, float weight);
	virtual bool AddItem(int32 index, BLayoutItem* item, float weight);

protected:
	bool ItemAdded(BLayoutItem* item, int32 atIndex) override;
	void ItemRemoved(BLayoutItem* item, int32 fromIndex) override;
	void PrepareItems(orientation orientation) override;
	int32 InternalCountColumns() override;
	int32 InternalCountRows() override;
	void GetColumnRowConstraints(
		orientation orientation, int32 index, ColumnRowConstraints* constraints) override;
	void GetItemDimensions(BLayoutItem* item, Dimensions* dimensions) override;

private:
	struct ItemData;

	ItemData* _Data(BLayoutItem* item) const;

	orientation fOrientation;
	// The weight the next item added gets, for the Add* calls that take one.
	float fNextWeight;
};

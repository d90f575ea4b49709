// A layout that places its items in the cells of a grid; an item may span several cells.
#pragma once

#include <vector>

#include <TwoDimensionalLayout.h>

// Columns and rows grow as items are added. Each has a weight (1 unless set) and may have a
// minimum and maximum width (or height); columns and rows that hold no visible item take no room.
class _EXPORT BGridLayout : public BTwoDimensionalLayout {
public:
	BGridLayout(float horizontal = B_USE_DEFAULT_SPACING, float vertical = B_USE_DEFAULT_SPACING);
	~BGridLayout() override;

	int32 CountColumns() const;
	int32 CountRows() const;

	float HorizontalSpacing() const;
	float VerticalSpacing() const;
	void SetHorizontalSpacing(float spacing);
	void SetVerticalSpacing(float spacing);
	void SetSpacing(float horizontal, float vertical);

	float ColumnWeight(int32 column) const;
	void SetColumnWeight(int32 column, float weight);
	float MinColumnWidth(int32 column) const;
	void SetMinColumnWidth(int32 column, float width);
	float MaxColumnWidth(int32 column) const;
	void SetMaxColumnWidth(int32 column, float width);
	float RowWeight(int32 row) const;
	void SetRowWeight(int32 row, float weight);
	float MinRowHeight(int32 row) const;
	void SetMinRowHeight(int32 row, float height);
	float MaxRowHeight(int32 row) const;
	void SetMaxRowHeight(int32 row, float height);

	// The item whose cells include (column, row), or null.
	BLayoutItem* ItemAt(int32 column, int32 row) const;
	using BTwoDimensionalLayout::ItemAt;

	// Without a cell, an item goes in the first free cell of the first row that has one.
	using BTwoDimensionalLayout::AddItem;
	using BTwoDimensionalLayout::AddView;
	BLayoutItem* AddView(BView* child) override;
	BLayoutItem* AddView(int32 index, BView* child) override;
	virtual BLayoutItem* AddView(
		BView* child, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);
	bool AddItem(BLayoutItem* item) override;
	bool AddItem(int32 index, BLayoutItem* item) override;
	// False (the caller keeps the item) when a cell is out of range or taken.
	virtual bool AddItem(
		BLayoutItem* item, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);

protected:
	bool ItemAdded(BLayoutItem* item, int32 atIndex) override;
	void ItemRemoved(BLayoutItem* item, int32 fromIndex) override;
	int32 InternalCountColumns() override;
	int32 InternalCountRows() override;
	void GetColumnRowConstraints(
		orientation orientation, int32 index, ColumnRowConstraints* constraints) override;
	void GetItemDimensions(BLayoutItem* item, Dimensions* dimensions) override;

private:
	struct Line {
		float weight = 1;
		float min = B_SIZE_UNSET;
		float max = B_SIZE_UNSET;
	};

	Dimensions* _Cells(BLayoutItem* item) const;
	bool _IsFree(int32 column, int32 row, int32 columnCount, int32 rowCount) const;
	void _FirstFree(int32* column, int32* row) const;
	Line& _Line(std::vector<Line>& lines, int32 index);
	static const Line* _Find(const std::vector<Line>& lines, int32 index);

	std::vector<Line> fColumns;
	std::vector<Line> fRows;
	// The cells the next item added gets.
	Dimensions fNextCells;
};

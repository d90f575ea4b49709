// A layout of items in columns and rows, with insets and spacing: the engine under the group and
// grid layouts.
#pragma once

#include <memory>

#include <AbstractLayout.h>

// Each column (and each row) gets the largest minimum, preferred and maximum width of the items
// that lie in it alone; items spanning several columns widen the columns they span when they
// need more. The layout's own sizes are those of its columns and rows, with the spacing between
// the columns and rows that hold visible items, and the insets. Placing gives every column its
// preferred width and shares what is left, or takes what is missing, by the columns' weights;
// each item is then aligned in its cells.
class _EXPORT BTwoDimensionalLayout : public BAbstractLayout {
public:
	BTwoDimensionalLayout();
	~BTwoDimensionalLayout() override;

	// Insets and spacing are pixels, or the B_USE_*_SPACING and B_USE_*_INSETS constants, which
	// BControlLook::ComposeSpacing turns into pixels.
	void SetInsets(float left, float top, float right, float bottom);
	void SetInsets(float horizontal, float vertical);
	void SetInsets(float insets);
	void GetInsets(float* left, float* top, float* right, float* bottom) const;

	BSize BaseMinSize() override;
	BSize BaseMaxSize() override;
	BSize BasePreferredSize() override;
	BAlignment BaseAlignment() override;

protected:
	struct ColumnRowConstraints {
		float weight;
		float min;
		float max;
	};

	struct Dimensions {
		int32 x;
		int32 y;
		int32 width;
		int32 height;
	};

	void LayoutInvalidated(bool children) override;
	void DoLayout() override;

	// What subclasses say: called before the sizes are computed for an orientation.
	virtual void PrepareItems(orientation orientation);
	virtual int32 InternalCountColumns() = 0;
	virtual int32 InternalCountRows() = 0;
	// The weight and the limits (in the BSize sense, B_SIZE_UNSET for none) of one column or row.
	virtual void GetColumnRowConstraints(
		orientation orientation, int32 index, ColumnRowConstraints* constraints) = 0;
	// The cells an item takes.
	virtual void GetItemDimensions(BLayoutItem* item, Dimensions* dimensions) = 0;

	float fLeftInset;
	float fRightInset;
	float fTopInset;
	float fBottomInset;
	float fHSpacing;
	float fVSpacing;

private:
	struct Axis;

	// The columns (or rows), computed once until the layout is invalidated.
	Axis& _Axis(orientation orientation);
	void _Compute(orientation orientation, Axis& axis);

	std::unique_ptr<Axis> fColumns;
	std::unique_ptr<Axis> fRows;
};

// BGridLayout: items in cells, and the weights and limits of columns and rows.
#include "GridLayout.h"

#include <algorithm>
#include <new>

#include <ControlLook.h>

namespace {

// Cells beyond these are refused: a grid this large is a mistake, not a layout.
constexpr int32 kMaxCells = 4096;

} // namespace

// A negative column and row in fNextCells mean that no cell was asked for, so a plain add starts
// out looking for a free one.
BGridLayout::BGridLayout(float horizontal, float vertical) :
	fNextCells{-1, -1, 1, 1}
{
	fHSpacing = BControlLook::ComposeSpacing(horizontal);
	fVSpacing = BControlLook::ComposeSpacing(vertical);
}

// Each item's Dimensions belong to this class and are freed here, because ItemRemoved no longer
// dispatches to this class once the base destructor runs. Clearing the pointer keeps the item from
// holding a stale address.
BGridLayout::~BGridLayout()
{
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		delete _Cells(item);
		item->SetLayoutData(nullptr);
	}
}

// The count is the furthest right edge of an item, or the number of columns with settings if that
// is larger. An item at column 2 spanning 2 gives 4; setting a weight on column 5 grows fColumns
// to 6 entries and the count to 6, even if those columns are empty.
int32 BGridLayout::CountColumns() const
{
	int32 count = 0;
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		// An item coming in has no cells yet.
		if (const Dimensions* cells = _Cells(item))
			count = std::max(count, cells->x + cells->width);
	}
	return std::max(count, static_cast<int32>(fColumns.size()));
}

int32 BGridLayout::CountRows() const
{
	int32 count = 0;
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		// An item coming in has no cells yet.
		if (const Dimensions* cells = _Cells(item))
			count = std::max(count, cells->y + cells->height);
	}
	return std::max(count, static_cast<int32>(fRows.size()));
}

float BGridLayout::HorizontalSpacing() const
{
	return fHSpacing;
}

float BGridLayout::VerticalSpacing() const
{
	return fVSpacing;
}

void BGridLayout::SetHorizontalSpacing(float spacing)
{
	fHSpacing = BControlLook::ComposeSpacing(spacing);
	InvalidateLayout();
}

void BGridLayout::SetVerticalSpacing(float spacing)
{
	fVSpacing = BControlLook::ComposeSpacing(spacing);
	InvalidateLayout();
}

void BGridLayout::SetSpacing(float horizontal, float vertical)
{
	fHSpacing = BControlLook::ComposeSpacing(horizontal);
	fVSpacing = BControlLook::ComposeSpacing(vertical);
	InvalidateLayout();
}

// A column without an entry reads as the default weight. Asking does not create the entry, so it
// can't change CountColumns.
float BGridLayout::ColumnWeight(int32 column) const
{
	const Line* line = _Find(fColumns, column);
	return line != nullptr ? line->weight : 1;
}

void BGridLayout::SetColumnWeight(int32 column, float weight)
{
	// The range is checked before _Line, which grows the vector to whatever index it gets. A
	// column out of range is ignored without a sign to the caller.
	if (column < 0 || column >= kMaxCells)
		return;
	_Line(fColumns, column).weight = weight;
	InvalidateLayout();
}

float BGridLayout::MinColumnWidth(int32 column) const
{
	const Line* line = _Find(fColumns, column);
	// B_SIZE_UNSET stands for no limit set, both for a column without an entry and for one where
	// only other settings were made.
	return line != nullptr ? line->min : B_SIZE_UNSET;
}

void BGridLayout::SetMinColumnWidth(int32 column, float width)
{
	if (column < 0 || column >= kMaxCells)
		return;
	_Line(fColumns, column).min = width;
	InvalidateLayout();
}

float BGridLayout::MaxColumnWidth(int32 column) const
{
	const Line* line = _Find(fColumns, column);
	return line != nullptr ? line->max : B_SIZE_UNSET;
}

void BGridLayout::SetMaxColumnWidth(int32 column, float width)
{
	if (column < 0 || column >= kMaxCells)
		return;
	_Line(fColumns, column).max = width;
	InvalidateLayout();
}

float BGridLayout::RowWeight(int32 row) const
{
	const Line* line = _Find(fRows, row);
	return line != nullptr ? line->weight : 1;
}

void BGridLayout::SetRowWeight(int32 row, float weight)
{
	if (row < 0 || row >= kMaxCells)
		return;
	_Line(fRows, row).weight = weight;
	InvalidateLayout();
}

float BGridLayout::MinRowHeight(int32 row) const
{
	const Line* line = _Find(fRows, row);
	return line != nullptr ? line->min : B_SIZE_UNSET;
}

void BGridLayout::SetMinRowHeight(int32 row, float height)
{
	if (row < 0 || row >= kMaxCells)
		return;
	_Line(fRows, row).min = height;
	InvalidateLayout();
}

float BGridLayout::MaxRowHeight(int32 row) const
{
	const Line* line = _Find(fRows, row);
	return line != nullptr ? line->max : B_SIZE_UNSET;
}

void BGridLayout::SetMaxRowHeight(int32 row, float height)
{
	if (row < 0 || row >= kMaxCells)
		return;
	_Line(fRows, row).max = height;
	InvalidateLayout();
}

// The ranges are half open: an item at column 1 spanning 2 covers columns 1 and 2 but not 3.
// ItemAdded refuses overlaps, so the first match is the only one.
BLayoutItem* BGridLayout::ItemAt(int32 column, int32 row) const
{
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		const Dimensions* cells = _Cells(item);
		if (cells != nullptr && column >= cells->x && column < cells->x + cells->width &&
			row >= cells->y && row < cells->y + cells->height)
			return item;
	}
	return nullptr;
}

BLayoutItem* BGridLayout::AddView(BView* child)
{
	return AddView(-1, child);
}

BLayoutItem* BGridLayout::AddView(int32 index, BView* child)
{
	// The cell is chosen when the item comes in.
	return BTwoDimensionalLayout::AddView(index, child);
}

BLayoutItem* BGridLayout::AddView(
	BView* child, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	// ItemAdded has no parameter for cells, so they are passed through this field. It must be set
	// before the base call and put back after it, or the next plain add would ask for the same
	// cells again.
	fNextCells = {column, row, columnCount, rowCount};
	BLayoutItem* item = BTwoDimensionalLayout::AddView(-1, child);
	fNextCells = {-1, -1, 1, 1};
	return item;
}

bool BGridLayout::AddItem(BLayoutItem* item)
{
	return AddItem(-1, item);
}

bool BGridLayout::AddItem(int32 index, BLayoutItem* item)
{
	return BTwoDimensionalLayout::AddItem(index, item);
}

bool BGridLayout::AddItem(
	BLayoutItem* item, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	fNextCells = {column, row, columnCount, rowCount};
	const bool added = BTwoDimensionalLayout::AddItem(-1, item);
	fNextCells = {-1, -1, 1, 1};
	return added;
}

// Returning false refuses the item, and nothing has been attached to it by then.
bool BGridLayout::ItemAdded(BLayoutItem* item, int32 atIndex)
{
	Dimensions cells = fNextCells;
	// Only when both are negative is a cell looked for. A single negative coordinate falls through
	// to the check below and is refused, as is a search that found nothing and left both at -1.
	if (cells.x < 0 && cells.y < 0)
		_FirstFree(&cells.x, &cells.y);
	// The whole span is tested even after a search, since _FirstFree looks for room of one cell
	// only.
	if (cells.x < 0 || cells.y < 0 || cells.width < 1 || cells.height < 1 ||
		cells.x + cells.width > kMaxCells || cells.y + cells.height > kMaxCells ||
		!_IsFree(cells.x, cells.y, cells.width, cells.height))
		return false;
	auto* data = new (std::nothrow) Dimensions(cells);
	if (data == nullptr)
		return false;
	item->SetLayoutData(data);
	return true;
}

void BGridLayout::ItemRemoved(BLayoutItem* item, int32 fromIndex)
{
	delete _Cells(item);
	// The item can outlive its place in this layout, so it must not keep a pointer to the freed
	// cells.
	item->SetLayoutData(nullptr);
}

int32 BGridLayout::InternalCountColumns()
{
	return CountColumns();
}

int32 BGridLayout::InternalCountRows()
{
	return CountRows();
}

void BGridLayout::GetColumnRowConstraints(
	orientation orientation, int32 index, ColumnRowConstraints* constraints)
{
	// A line without settings gets weight 1 and no limits from the default Line, which is declared
	// outside the if so that the pointer to it stays valid for the copies below.
	const Line* line = _Find(orientation == B_HORIZONTAL ? fColumns : fRows, index);
	const Line fallback;
	if (line == nullptr)
		line = &fallback;
	constraints->weight = line->weight;
	constraints->min = line->min;
	constraints->max = line->max;
}

// Call this only for items ItemAdded has accepted, since their cells are read without a null
// check.
void BGridLayout::GetItemDimensions(BLayoutItem* item, Dimensions* dimensions)
{
	*dimensions = *_Cells(item);
}

BTwoDimensionalLayout::Dimensions* BGridLayout::_Cells(BLayoutItem* item) const
{
	return static_cast<Dimensions*>(item->LayoutData());
}

bool BGridLayout::_IsFree(int32 column, int32 row, int32 columnCount, int32 rowCount) const
{
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		const Dimensions* cells = _Cells(item);
		if (cells == nullptr)
			continue;
		// Two spans overlap when each starts before the other ends, and cells clash only if that
		// holds in both directions. Against an item at column 1 spanning 2, a request for column 3
		// gives 3 < 3, so the columns don't overlap.
		if (column < cells->x + cells->width && cells->x < column + columnCount &&
			row < cells->y + cells->height && cells->y < row + rowCount)
			return false;
	}
	return true;
}

// Scans row by row within the present columns, so automatic placement adds rows but not columns,
// except for the first one in an empty grid. With two columns and row 0 full, the result is column
// 0 of row 1. If no cell is free, the outputs stay as they were.
void BGridLayout::_FirstFree(int32* column, int32* row) const
{
	const int32 columns = std::max<int32>(1, CountColumns());
	for (int32 y = 0; y < kMaxCells; y++) {
		for (int32 x = 0; x < columns; x++) {
			if (_IsFree(x, y, 1, 1)) {
				*column = x;
				*row = y;
				return;
			}
		}
	}
}

// Growing fills the lines in between with defaults. The reference holds only until the vector
// grows again, so the setters use it at once. The index must already be checked.
BGridLayout::Line& BGridLayout::_Line(std::vector<Line>& lines, int32 index)
{
	if (static_cast<size_t>(index) >= lines.size())
		lines.resize(index + 1);
	return lines[index];
}

const BGridLayout::Line* BGridLayout::_Find(const std::vector<Line>& lines, int32 index)
{
	if (index < 0 || static_cast<size_t>(index) >= lines.size())
		return nullptr;
	return &lines[index];
}

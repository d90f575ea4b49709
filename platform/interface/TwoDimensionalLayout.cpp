// BTwoDimensionalLayout: columns and rows from the items' sizes, and the items placed in them.
#include "TwoDimensionalLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <ControlLook.h>

#include "LayoutPrivate.h"

using saffron::layout::AddPixels;
using saffron::layout::kUnlimited;
using saffron::layout::Pixels;
using saffron::layout::SizeOf;
using saffron::layout::Span;

// The columns (or rows) that hold something, in order, and what they add up to in pixels.
struct BTwoDimensionalLayout::Axis {
	// LayoutInvalidated clears this and _Axis sets it again after _Compute; while it is false,
	// everything below is stale.
	bool valid = false;
	std::vector<Span> spans;
	// For each column, the index of its span, or -1 for a column that holds nothing.
	std::vector<int32> spanOf;
	int64_t spacing = 0;
	// The three totals include the spacing between the spans but not the insets, which the Base
	// sizes add on top.
	int64_t min = 0;
	int64_t max = 0;
	int64_t preferred = 0;
};

namespace {

// Rounds to the nearest whole pixel, halves upwards, and takes a negative value as none: 4.5 gives
// 5 and -3 gives 0. Spacing goes through here as well as insets.
int64_t InsetPixels(float inset)
{
	return std::max<int64_t>(0, std::llround(inset));
}

// Raises the spans in [first, last] that hold something so that together (with the spacing
// between them) they reach `needed`, sharing the rise alike.
void Widen(std::vector<Span>& cells, const std::vector<bool>& used, int32 first, int32 last,
	int64_t spacing, int64_t needed, int64_t Span::*field)
{
	std::vector<int32> spanned;
	int64_t have = 0;
	for (int32 i = first; i <= last; i++) {
		// Columns that hold nothing are neither widened nor charged spacing, because _Compute
		// gives them no span.
		if (!used[i])
			continue;
		if (!spanned.empty())
			have += spacing;
		have += cells[i].*field;
		spanned.push_back(i);
	}
	if (spanned.empty() || have >= needed)
		return;
	const int64_t missing = needed - have;
	const int64_t count = static_cast<int64_t>(spanned.size());
	for (int64_t k = 0; k < count; k++) {
		Span& cell = cells[spanned[k]];
		// The first columns take the remainder one pixel each, so nothing is lost to the division:
		// 7 missing pixels over 3 columns are shared as 3, 2 and 2.
		cell.*field += missing / count + (k < missing % count ? 1 : 0);
		// Raising one size can break min <= preferred <= max. The maximum is lifted first because
		// std::clamp needs ordered bounds. A raised preferred size is cut back to the column's
		// maximum, so an item may end up with less than it prefers.
		cell.max = std::max(cell.max, cell.min);
		cell.preferred = std::clamp(cell.preferred, cell.min, cell.max);
	}
}

} // namespace

BTwoDimensionalLayout::BTwoDimensionalLayout() :
	fLeftInset(0),
	fRightInset(0),
	fTopInset(0),
	fBottomInset(0),
	fHSpacing(0),
	fVSpacing(0),
	fColumns(std::make_unique<Axis>()),
	fRows(std::make_unique<Axis>())
{
}

// Defined here, where Axis is complete: the header only declares it, and unique_ptr needs the
// whole type to delete it.
BTwoDimensionalLayout::~BTwoDimensionalLayout() = default;

void BTwoDimensionalLayout::SetInsets(float left, float top, float right, float bottom)
{
	// The composed pixels are stored, so GetInsets gives back pixels even when a B_USE constant
	// was passed in.
	fLeftInset = BControlLook::ComposeSpacing(left);
	fTopInset = BControlLook::ComposeSpacing(top);
	fRightInset = BControlLook::ComposeSpacing(right);
	fBottomInset = BControlLook::ComposeSpacing(bottom);
	InvalidateLayout();
}

void BTwoDimensionalLayout::SetInsets(float horizontal, float vertical)
{
	SetInsets(horizontal, vertical, horizontal, vertical);
}

void BTwoDimensionalLayout::SetInsets(float insets)
{
	SetInsets(insets, insets, insets, insets);
}

void BTwoDimensionalLayout::GetInsets(float* left, float* top, float* right, float* bottom) const
{
	if (left != nullptr)
		*left = fLeftInset;
	if (top != nullptr)
		*top = fTopInset;
	if (right != nullptr)
		*right = fRightInset;
	if (bottom != nullptr)
		*bottom = fBottomInset;
}

BSize BTwoDimensionalLayout::BaseMinSize()
{
	const int64_t width = InsetPixels(fLeftInset) + InsetPixels(fRightInset);
	const int64_t height = InsetPixels(fTopInset) + InsetPixels(fBottomInset);
	// Insets are added in whole pixels before SizeOf makes a size of the sum. _Axis computes the
	// columns here if they are stale, so asking for a size can call the subclass hooks.
	return BSize(SizeOf(AddPixels(_Axis(B_HORIZONTAL).min, width)),
		SizeOf(AddPixels(_Axis(B_VERTICAL).min, height)));
}

BSize BTwoDimensionalLayout::BaseMaxSize()
{
	const int64_t width = InsetPixels(fLeftInset) + InsetPixels(fRightInset);
	const int64_t height = InsetPixels(fTopInset) + InsetPixels(fBottomInset);
	return BSize(SizeOf(AddPixels(_Axis(B_HORIZONTAL).max, width)),
		SizeOf(AddPixels(_Axis(B_VERTICAL).max, height)));
}

BSize BTwoDimensionalLayout::BasePreferredSize()
{
	const int64_t width = InsetPixels(fLeftInset) + InsetPixels(fRightInset);
	const int64_t height = InsetPixels(fTopInset) + InsetPixels(fBottomInset);
	return BSize(SizeOf(AddPixels(_Axis(B_HORIZONTAL).preferred, width)),
		SizeOf(AddPixels(_Axis(B_VERTICAL).preferred, height)));
}

BAlignment BTwoDimensionalLayout::BaseAlignment()
{
	return BAbstractLayout::BaseAlignment();
}

void BTwoDimensionalLayout::LayoutInvalidated(bool children)
{
	// Both directions are dropped together, and each is computed again when _Axis is next asked
	// for it.
	fColumns->valid = false;
	fRows->valid = false;
}

void BTwoDimensionalLayout::PrepareItems(orientation orientation) {}

void BTwoDimensionalLayout::DoLayout()
{
	const BRect area = LayoutArea();
	if (!area.IsValid())
		return;
	const int64_t left = InsetPixels(fLeftInset);
	const int64_t top = InsetPixels(fTopInset);
	Axis& columns = _Axis(B_HORIZONTAL);
	Axis& rows = _Axis(B_VERTICAL);

	// Where each span starts and how wide it is, in pixels from the area's corner.
	auto place = [](const Axis& axis, int64_t pixels, int64_t origin, std::vector<int64_t>& starts,
					 std::vector<int64_t>& sizes) {
		// Three spans have two gaps. Without the test for an empty axis, size() - 1 would wrap
		// around, as it is unsigned.
		const int64_t gaps = axis.spans.empty() ? 0 : axis.spacing * (axis.spans.size() - 1);
		// An area smaller than its insets and gaps leaves zero pixels to share, not a negative
		// number.
		sizes = saffron::layout::Distribute(axis.spans, std::max<int64_t>(0, pixels - gaps));
		starts.resize(sizes.size());
		int64_t position = origin;
		for (size_t i = 0; i < sizes.size(); i++) {
			// With an origin of 5, sizes 20 and 30 and a spacing of 4, the starts are 5 and 29.
			starts[i] = position;
			position += sizes[i] + axis.spacing;
		}
	};
	std::vector<int64_t> columnStarts, columnSizes, rowStarts, rowSizes;
	place(columns, Pixels(area.Width()) - left - InsetPixels(fRightInset), left, columnStarts,
		columnSizes);
	place(rows, Pixels(area.Height()) - top - InsetPixels(fBottomInset), top, rowStarts, rowSizes);

	// The first and last spans that cells [first, first + count) hold; false when none does.
	auto spanRange = [](const Axis& axis, int32 first, int32 count, int32& from, int32& to) {
		from = -1;
		to = -1;
		// Cells past the last column or before the first are cut off, so spanOf is not read out of
		// range.
		const int32 end = std::min<int32>(first + count, static_cast<int32>(axis.spanOf.size()));
		for (int32 i = std::max<int32>(first, 0); i < end; i++) {
			if (axis.spanOf[i] < 0)
				continue;
			// Empty cells at either end are passed over: with spanOf {0, -1, 1}, an item in cells
			// 1 and 2 gets from = to = 1.
			if (from < 0)
				from = axis.spanOf[i];
			to = axis.spanOf[i];
		}
		return from >= 0;
	};
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		// _Compute skips hidden items too, so there may be no span for them to be placed in.
		if (!item->IsVisible())
			continue;
		Dimensions cells;
		GetItemDimensions(item, &cells);
		int32 firstColumn, lastColumn, firstRow, lastRow;
		if (!spanRange(columns, cells.x, cells.width, firstColumn, lastColumn) ||
			!spanRange(rows, cells.y, cells.height, firstRow, lastRow))
			continue;
		// BRect edges are inclusive, hence the -1: a span of 20 pixels starting at 0 ends at 19.
		// An item over several columns also covers the spacing between them.
		const BRect frame(area.left + columnStarts[firstColumn], area.top + rowStarts[firstRow],
			area.left + columnStarts[lastColumn] + columnSizes[lastColumn] - 1,
			area.top + rowStarts[lastRow] + rowSizes[lastRow] - 1);
		item->AlignInFrame(frame);
	}
}

BTwoDimensionalLayout::Axis& BTwoDimensionalLayout::_Axis(orientation orientation)
{
	Axis& axis = orientation == B_HORIZONTAL ? *fColumns : *fRows;
	if (!axis.valid) {
		_Compute(orientation, axis);
		// Set only once _Compute has returned, so an exception in it leaves the axis to be
		// computed again.
		axis.valid = true;
	}
	return axis;
}

void BTwoDimensionalLayout::_Compute(orientation orientation, Axis& axis)
{
	// This comes before the columns are counted and the items read, so a subclass can bring its
	// own records up to date here.
	PrepareItems(orientation);
	const bool horizontal = orientation == B_HORIZONTAL;
	const int32 count =
		std::max<int32>(0, horizontal ? InternalCountColumns() : InternalCountRows());
	axis.spacing = InsetPixels(horizontal ? fHSpacing : fVSpacing);

	std::vector<Span> cells(count);
	std::vector<bool> used(count, false);
	std::vector<bool> single(count, false);
	// Zero is the start for taking the largest of the items' sizes, the maximum included.
	for (Span& cell : cells) {
		cell.max = 0;
		cell.min = 0;
		cell.preferred = 0;
	}
	struct Spanning {
		int32 first;
		int32 last;
		int64_t min;
		int64_t preferred;
	};
	std::vector<Spanning> spanning;
	for (int32 i = 0; BLayoutItem* item = ItemAt(i); i++) {
		if (!item->IsVisible())
			continue;
		Dimensions dimensions;
		GetItemDimensions(item, &dimensions);
		const int32 first = std::max<int32>(0, horizontal ? dimensions.x : dimensions.y);
		// With 3 columns, an item at x = 2 that is 2 wide ends at min(3, 4) - 1 = 2.
		const int32 last =
			std::min<int32>(count,
				(horizontal ? dimensions.x + dimensions.width : dimensions.y + dimensions.height)) -
			1;
		// The item has no width or lies wholly outside the columns.
		if (first > last)
			continue;
		const BSize min = item->MinSize();
		const BSize max = item->MaxSize();
		const BSize preferred = item->PreferredSize();
		const int64_t itemMin = Pixels(horizontal ? min.width : min.height);
		// An item's minimum wins over a smaller maximum; this also gives the clamp below ordered
		// bounds.
		const int64_t itemMax = std::max(itemMin, Pixels(horizontal ? max.width : max.height));
		const int64_t itemPreferred =
			std::clamp(Pixels(horizontal ? preferred.width : preferred.height), itemMin, itemMax);
		for (int32 c = first; c <= last; c++)
			used[c] = true;
		// Items in one column set its sizes at once. Spanning ones wait until every column has its
		// own size and limits, since only then is it known what they lack.
		if (first == last) {
			Span& cell = cells[first];
			cell.min = std::max(cell.min, itemMin);
			cell.preferred = std::max(cell.preferred, itemPreferred);
			cell.max = std::max(cell.max, itemMax);
			single[first] = true;
		} else {
			spanning.push_back({first, last, itemMin, itemPreferred});
		}
	}
	for (int32 i = 0; i < count; i++) {
		Span& cell = cells[i];
		// A column only spanning items lie in may take any width.
		if (!single[i])
			cell.max = kUnlimited;
		ColumnRowConstraints constraints = {1, B_SIZE_UNSET, B_SIZE_UNSET};
		GetColumnRowConstraints(orientation, i, &constraints);
		// A minimum above zero also keeps a column without items, which then gets a span and
		// spacing like the others.
		if (constraints.min >= 0) {
			cell.min = std::max(cell.min, Pixels(constraints.min));
			used[i] = used[i] || cell.min > 0;
		}
		if (constraints.max >= 0 && constraints.max < B_SIZE_UNLIMITED)
			cell.max = std::min(cell.max, Pixels(constraints.max));
		// When the limits contradict each other the minimum wins: a minimum of 50 and a maximum of
		// 30 give 50 for both.
		cell.max = std::max(cell.max, cell.min);
		cell.preferred = std::clamp(cell.preferred, cell.min, cell.max);
		cell.weight = std::max(0.0f, constraints.weight);
	}
	for (const Spanning& item : spanning) {
		// Minimums go first, as raising them can lift the preferred sizes too; the second call
		// then adds only what is still missing.
		Widen(cells, used, item.first, item.last, axis.spacing, item.min, &Span::min);
		Widen(cells, used, item.first, item.last, axis.spacing, item.preferred, &Span::preferred);
	}

	axis.spans.clear();
	axis.spanOf.assign(count, -1);
	axis.min = axis.max = axis.preferred = 0;
	for (int32 i = 0; i < count; i++) {
		// Three columns with a minimum of 10, the middle one empty, and a spacing of 5 give a
		// total of 25 and spanOf {0, -1, 1}.
		if (!used[i])
			continue;
		if (!axis.spans.empty()) {
			axis.min += axis.spacing;
			axis.preferred += axis.spacing;
			// A column's maximum may be kUnlimited, so the maximums are summed with AddPixels and
			// not with a plain addition.
			axis.max = AddPixels(axis.max, axis.spacing);
		}
		axis.spanOf[i] = static_cast<int32>(axis.spans.size());
		axis.spans.push_back(cells[i]);
		axis.min += cells[i].min;
		axis.preferred += cells[i].preferred;
		axis.max = AddPixels(axis.max, cells[i].max);
	}
}

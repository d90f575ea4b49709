// BListView: a vertical list of items that a click selects and a double click invokes.
#include <ListView.h>

#include <algorithm>
#include <cmath>

#include <ListItem.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Window.h>

#include "ControlPrivate.h"
#include "support/AllocationPrivate.h"

using namespace saffron;

// Stacks items downward from y = 0 and keeps several records in step: the item vector, a member
// set that refuses duplicates, the selected indices with each item's own flag, and the cached
// tops. Mouse and keyboard input ends in Select, Deselect or _SelectRange, which change index and
// flag together, redraw the items touched and report once. Adding or removing an item must shift
// the later selected indices and mark the tops stale from that position. Nothing here deletes an
// item; removal hands it back.
BListView::BListView(
	BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fListType(type),
	fTops(1, 0.0f),
	fValidTops(0)
{
	SetViewColor(kListBackgroundColor);
	SetLowColor(kListBackgroundColor);
}

BListView::BListView(const char* name, list_view_type type, uint32 flags) :
	BListView(saffron::kLayoutFrame, name, type, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
}

BListView::BListView(list_view_type type) :
	BListView(nullptr, type)
{
}

BListView::~BListView() = default;

void BListView::AttachedToWindow()
{
	// A target chosen before attaching is kept.
	if (!Messenger().IsValid())
		SetTarget(Window());
	for (BListItem* item : fItems)
		_UpdateItem(item);
	_TopsChangedFrom(0);
	BView::AttachedToWindow();
}

void BListView::Draw(BRect updateRect)
{
	const int32 count = CountItems();
	// IndexOf answers -1 both above and below the items: above them drawing starts at the first
	// item, below them at count, so nothing is drawn.
	int32 first = IndexOf(BPoint(0, updateRect.top));
	if (first < 0)
		first = updateRect.top < 0 ? 0 : count;
	for (int32 i = first; i < count; i++) {
		const BRect frame = ItemFrame(i);
		if (frame.top > updateRect.bottom)
			break;
		BListItem* item = fItems[i];
		// The update painted the view colour already, and text blends toward the low colour.
		SetLowColor(ViewColor());
		SetHighColor(kTextColor);
		item->DrawItem(this, frame, false);
	}
}

void BListView::MouseDown(BPoint where)
{
	const int32 index = IndexOf(where);
	if (index < 0 || !fItems[index]->IsEnabled())
		return;
	int32 clicks = 1;
	int32 modifiers = 0;
	if (const BWindow* window = Window(); window != nullptr) {
		if (const BMessage* message = window->CurrentMessage(); message != nullptr) {
			message->FindInt32("clicks", &clicks);
			message->FindInt32("modifiers", &modifiers);
		}
	}
	MakeFocus(true);
	// If the first click of a pair deselected the item, as a command click can, the second goes
	// through selection again instead of invoking.
	if (clicks > 1 && IsItemSelected(index)) {
		Invoke();
		return;
	}
	_ClickSelect(index, modifiers);
}

// A plain click selects one item and a command click toggles one; both move the anchor. A shift
// click selects from the anchor and leaves it in place: with the anchor at 3, a click on 7 selects
// 3 to 7, and one on 1 then selects 1 to 3. Shift with command adds the range to the selection.
void BListView::_ClickSelect(int32 index, int32 modifiers)
{
	const bool command = (modifiers & B_COMMAND_KEY) != 0;
	const bool shift = (modifiers & B_SHIFT_KEY) != 0;
	if (fListType == B_SINGLE_SELECTION_LIST || (!shift && !command)) {
		fAnchor = index;
		Select(index);
		return;
	}
	if (!shift) {
		fAnchor = index;
		if (IsItemSelected(index))
			Deselect(index);
		else
			Select(index, true);
		return;
	}
	// The anchor is -1 once its item is removed; the lowest selected index then stands in, or else
	// the clicked item.
	if (fAnchor < 0 || fAnchor >= CountItems())
		fAnchor = CurrentSelection() >= 0 ? CurrentSelection() : index;
	// Disabled items cannot be clicked, and are not selected between those that are.
	_SelectRange(std::min(fAnchor, index), std::max(fAnchor, index), command, true);
}

void BListView::KeyDown(const char* bytes, int32 numBytes)
{
	const int32 count = CountItems();
	// Arrow keys move from the lowest selected index, even when several items are selected.
	const int32 current = CurrentSelection();
	if (numBytes == 1 && count > 0) {
		switch (bytes[0]) {
		case B_UP_ARROW:
			Select(current <= 0 ? 0 : current - 1);
			ScrollToSelection();
			return;
		case B_DOWN_ARROW:
			Select(current < 0 ? 0 : std::min(current + 1, count - 1));
			ScrollToSelection();
			return;
		case B_HOME:
			Select(0);
			ScrollToSelection();
			return;
		case B_END:
			Select(count - 1);
			ScrollToSelection();
			return;
		case B_PAGE_UP:
			_ScrollByPage(-1);
			return;
		case B_PAGE_DOWN:
			_ScrollByPage(1);
			return;
		// Enter is used up here even when nothing is selected, so the base class does not see it.
		case B_ENTER:
			if (current >= 0)
				Invoke();
			return;
		default:
			break;
		}
	}
	BView::KeyDown(bytes, numBytes);
}

void BListView::FrameResized(float newWidth, float newHeight)
{
	// Update takes the width from the view and an override may change the height with it, so every
	// top is computed again.
	for (BListItem* item : fItems)
		_UpdateItem(item);
	_TopsChangedFrom(0);
	Invalidate();
}

void BListView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	// IsFocus is asked after the base call, so the border lights up only if the view really has
	// the focus.
	if (fScrollView != nullptr)
		fScrollView->SetBorderHighlighted(focus && IsFocus());
}

void BListView::TargetedByScrollView(BScrollView* scrollView)
{
	fScrollView = scrollView;
	_FixupScrollBar();
}

void BListView::ScrollToSelection()
{
	const int32 index = CurrentSelection();
	if (index < 0)
		return;
	const BRect item = ItemFrame(index);
	const BRect bounds = Bounds();
	// Scrolls no further than needed: with bounds from 0 to 99, an item from 100 to 119 scrolls
	// the view to 20.
	if (item.top < bounds.top)
		ScrollTo(bounds.left, item.top);
	else if (item.bottom > bounds.bottom)
		ScrollTo(bounds.left, std::max(item.bottom - bounds.Height(), 0.0f));
}

bool BListView::AddItem(BListItem* item)
{
	return AddItem(item, CountItems());
}

bool BListView::AddItem(BListItem* item, int32 index)
{
	if (item == nullptr || index < 0 || index > CountItems() || fMembers.contains(item))
		return false;
	// Out of memory, the item is not added and goes back to the caller as it came.
	const bool inserted = UnlessOutOfMemory(false, [&] {
		fMembers.insert(item);
		// The set and the vector must hold the same items, so a failed vector insert takes the
		// item out of the set before the exception goes on.
		try {
			fItems.insert(fItems.begin() + index, item);
		} catch (...) {
			fMembers.erase(item);
			throw;
		}
		return true;
	});
	if (!inserted)
		return false;
	// An item that comes in selected is selected here, under this list's rules.
	const bool selected = item->IsSelected();
	item->Deselect();
	// Selected indices from the insertion point on move up with their items: inserting at 2 turns
	// {1, 2, 5} into {1, 3, 6}.
	_ShiftSelection(index, 1);
	const bool laidOut = UnlessOutOfMemory(false, [&] {
		_UpdateItem(item);
		_TopsChangedFrom(index);
		_InvalidateFrom(index);
		if (selected)
			Select(index, true);
		return true;
	});
	// Puts back the vector, the set, the selection and the anchor. The new index is erased before
	// the shift, so that the one after it can move down into its place.
	if (!laidOut) {
		fItems.erase(fItems.begin() + index);
		fMembers.erase(item);
		fSelected.erase(index);
		_ShiftSelection(index + 1, -1);
		fValidTops = std::min(fValidTops, index);
		if (selected)
			item->Select();
		else
			item->Deselect();
		return false;
	}
	return true;
}

bool BListView::RemoveItem(BListItem* item)
{
	const int32 index = IndexOf(item);
	return index >= 0 && RemoveItem(index) != nullptr;
}

BListItem* BListView::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	// Done before the erase, while the index still has a frame; for the last item there would be
	// none afterwards.
	_InvalidateFrom(index);
	BListItem* item = fItems[index];
	fItems.erase(fItems.begin() + index);
	fMembers.erase(item);
	const bool wasSelected = fSelected.erase(index) > 0;
	if (fAnchor == index)
		fAnchor = -1;
	// The removed index has already left the set, so its successor can take its number: removing 2
	// from {2, 3, 6} leaves {2, 5}.
	_ShiftSelection(index + 1, -1);
	_TopsChangedFrom(index);
	// The report comes last, so that SelectionChanged finds the list in its final state.
	if (wasSelected) {
		item->Deselect();
		_SelectionChanged();
	}
	return item;
}

void BListView::MakeEmpty()
{
	if (fItems.empty())
		return;
	const bool hadSelection = !fSelected.empty();
	for (BListItem* item : fItems)
		item->Deselect();
	fItems.clear();
	fMembers.clear();
	fSelected.clear();
	fAnchor = -1;
	_TopsChangedFrom(0);
	Invalidate();
	if (hadSelection)
		_SelectionChanged();
}

BListItem* BListView::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	return fItems[index];
}

int32 BListView::CountItems() const
{
	return static_cast<int32>(fItems.size());
}

int32 BListView::IndexOf(const BListItem* item) const
{
	const auto found = std::find(fItems.begin(), fItems.end(), item);
	return found == fItems.end() ? -1 : static_cast<int32>(found - fItems.begin());
}

int32 BListView::IndexOf(BPoint point) const
{
	const std::vector<float>& tops = _Tops();
	// Items stack from the top of the data, y = 0, wherever the view is scrolled to.
	const float y = point.y;
	// Written as a negated comparison so that a NaN is refused too.
	if (!(y >= 0) || y >= tops.back())
		return -1;
	// The last item that starts at or above y; an item without height holds no point.
	const int32 index = int32(std::upper_bound(tops.begin(), tops.end(), y) - tops.begin()) - 1;
	// With tops 0, 20, 20 and 50, y = 20 gives index 2, passing over item 1, which has no height.
	return y < tops[index + 1] ? index : -1;
}

bool BListView::IsEmpty() const
{
	return fItems.empty();
}

void BListView::Select(int32 index, bool extend)
{
	if (index < 0 || index >= CountItems())
		return;
	bool changed = false;
	if (!extend || fListType == B_SINGLE_SELECTION_LIST)
		_DeselectAllBut(index, changed);
	// The insert tells whether the index is new, so selecting a selected item again sends no
	// report.
	if (fSelected.insert(index).second) {
		fItems[index]->Select();
		InvalidateItem(index);
		changed = true;
	}
	if (changed)
		_SelectionChanged();
}

void BListView::Select(int32 start, int32 finish, bool extend)
{
	if (fListType == B_SINGLE_SELECTION_LIST) {
		Select(start, extend);
		return;
	}
	// In a list of 10 items, -3 to 100 becomes 0 to 9. A range that ends up empty leaves the
	// selection as it was, even without extend.
	start = std::max(start, int32(0));
	finish = std::min(finish, CountItems() - 1);
	if (start <= finish)
		_SelectRange(start, finish, extend, false);
}

// Both ends must be valid indices. Only differences are touched: with 2 to 5 selected, the range 4
// to 7 without extend drops 2 and 3, adds 6 and 7, and reports once.
void BListView::_SelectRange(int32 from, int32 to, bool extend, bool enabledOnly)
{
	const auto selects = [&](int32 index) {
		return index >= from && index <= to && (!enabledOnly || fItems[index]->IsEnabled());
	};
	bool changed = false;
	if (!extend) {
		for (auto at = fSelected.begin(); at != fSelected.end();) {
			const int32 selected = *at;
			if (selects(selected)) {
				++at;
				continue;
			}
			at = fSelected.erase(at);
			fItems[selected]->Deselect();
			InvalidateItem(selected);
			changed = true;
		}
	}
	for (int32 i = from; i <= to; i++) {
		if (selects(i) && fSelected.insert(i).second) {
			fItems[i]->Select();
			InvalidateItem(i);
			changed = true;
		}
	}
	if (changed)
		_SelectionChanged();
}

void BListView::Deselect(int32 index)
{
	if (!IsItemSelected(index))
		return;
	fSelected.erase(index);
	fItems[index]->Deselect();
	InvalidateItem(index);
	_SelectionChanged();
}

void BListView::DeselectAll()
{
	bool changed = false;
	// No item has index -1, so none is spared.
	_DeselectAllBut(-1, changed);
	if (changed)
		_SelectionChanged();
}

bool BListView::IsItemSelected(int32 index) const
{
	return fSelected.contains(index);
}

int32 BListView::CurrentSelection(int32 index) const
{
	// Finds the first selected index at or after the given one, so passing each result plus one
	// walks the selection: {2, 5} yields 2, then 5, then -1.
	const auto found = fSelected.lower_bound(std::max(index, int32(0)));
	return found == fSelected.end() ? -1 : *found;
}

BRect BListView::ItemFrame(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return BRect();
	const std::vector<float>& tops = _Tops();
	BRect frame = Bounds();
	frame.top = tops[index];
	// The bottom is inclusive: height 20 at top 40 covers 40 to 59.
	frame.bottom = frame.top + fItems[index]->Height() - 1;
	return frame;
}

void BListView::InvalidateItem(int32 index)
{
	if (index >= 0 && index < CountItems())
		Invalidate(ItemFrame(index));
}

void BListView::SetSelectionMessage(BMessage* message)
{
	// Resetting to the message already held would delete it and keep a dead pointer.
	if (message != fSelectionMessage.get())
		fSelectionMessage.reset(message);
}

BMessage* BListView::SelectionMessage() const
{
	return fSelectionMessage.get();
}

void BListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}

BMessage* BListView::InvocationMessage() const
{
	return Message();
}

status_t BListView::Invoke(BMessage* message)
{
	const BMessage* model = message != nullptr ? message : Message();
	if (model == nullptr)
		return B_BAD_VALUE;
	// The model stays unchanged, and any "index" it carries is dropped so that the copy lists only
	// the current selection.
	BMessage copy(*model);
	AddInvocationFields(&copy, this);
	copy.RemoveName("index");
	for (int32 i = CurrentSelection(); i >= 0; i = CurrentSelection(i + 1))
		copy.AddInt32("index", i);
	return BInvoker::Invoke(&copy);
}

void BListView::SelectionChanged() {}

list_view_type BListView::ListType() const
{
	return fListType;
}

void BListView::_UpdateItem(BListItem* item)
{
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
}

void BListView::_InvalidateFrom(int32 index)
{
	BRect area = Bounds();
	// The index must name an item, which is why adding calls this after the insert and removing
	// before the erase.
	area.top = ItemFrame(index).top;
	Invalidate(area);
}

void BListView::_SelectionChanged()
{
	SelectionChanged();
	if (fSelectionMessage != nullptr)
		Invoke(fSelectionMessage.get());
}

// Entry i is the top of item i, and one extra entry holds the total height: heights 20, 30 and 10
// give 0, 20, 50 and 60. Entries up to and including fValidTops are right, so after a change at
// item 1 only the last two are summed again.
const std::vector<float>& BListView::_Tops() const
{
	const int32 count = CountItems();
	fTops.resize(size_t(count) + 1);
	for (int32 i = fValidTops; i < count; i++)
		fTops[i + 1] = fTops[i] + fItems[i]->Height();
	fValidTops = count;
	return fTops;
}

void BListView::_TopsChangedFrom(int32 index)
{
	// The mark only moves down here, so an earlier change not yet summed is not lost.
	fValidTops = std::min(fValidTops, std::max(index, int32(0)));
	_FixupScrollBar();
}

void BListView::_FixupScrollBar()
{
	BScrollBar* bar = ScrollBar(B_VERTICAL);
	if (bar == nullptr)
		return;
	const float data = _Tops().back();
	const float visible = Bounds().Height() + 1;
	// With 500 of data and 200 visible, the range is 0 to 300 and the proportion 0.4. For 25 items
	// the small step is 20 and the large one 180, which keeps one average item in view.
	bar->SetRange(0, std::max(data - visible, 0.0f));
	bar->SetProportion(data > 0 ? std::min(visible / data, 1.0f) : 1.0f);
	const float step = CountItems() > 0 ? std::ceil(data / CountItems()) : 1;
	bar->SetSteps(step, std::max(visible - step, step));
}

void BListView::_ScrollByPage(int32 pages)
{
	const float visible = Bounds().Height() + 1;
	const float last = std::max(_Tops().back() - visible, 0.0f);
	ScrollTo(Bounds().left, std::clamp(Bounds().top + pages * visible, 0.0f, last));
}

void BListView::_DeselectAllBut(int32 index, bool& changed)
{
	for (auto at = fSelected.begin(); at != fSelected.end();) {
		// Copied first, because the erase below invalidates the iterator.
		const int32 selected = *at;
		if (selected == index) {
			++at;
			continue;
		}
		at = fSelected.erase(at);
		fItems[selected]->Deselect();
		InvalidateItem(selected);
		changed = true;
	}
}

void BListView::_ShiftSelection(int32 from, int32 by)
{
	if (fAnchor >= from)
		fAnchor += by;
	// The nodes themselves move, so that shifting allocates nothing and cannot fail.
	std::set<int32> moved;
	for (auto at = fSelected.lower_bound(from); at != fSelected.end();) {
		auto node = fSelected.extract(at++);
		node.value() += by;
		moved.insert(moved.end(), std::move(node));
	}
	// Shifted indices wait in a set of their own, because 3 moved up to 4 would clash with a 4 not
	// yet moved. For a shift down, the caller must have erased the index just below `from`.
	fSelected.merge(moved);
}

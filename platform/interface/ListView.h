// A vertical list of items; a click selects, a double click invokes.
#pragma once

#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include <Invoker.h>
#include <List.h>
#include <ListItem.h>
#include <Message.h>
#include <View.h>

class BScrollView;

enum list_view_type {
	B_SINGLE_SELECTION_LIST,
	B_MULTIPLE_SELECTION_LIST,
};

// A click selects the item under it alone. In a multiple-selection list, a click with Command
// held adds the item to the selection or takes it out, and a click with Shift held selects the
// enabled items from the last item clicked without Shift to this one instead of the selection
// (with Command held as well, in addition to it).
class _EXPORT BListView : public BView, public BInvoker {
public:
	BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);
	// Without a frame, for a layout.
	BListView(const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	explicit BListView(list_view_type type = B_SINGLE_SELECTION_LIST);
	// Does not delete the items: they belong to the caller, as on the original platform.
	~BListView() override;

	void AttachedToWindow() override;
	// Draws the items that meet `updateRect` through their DrawItem.
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void FrameResized(float newWidth, float newHeight) override;
	// The border of the scroll view around the list shows the focus.
	void MakeFocus(bool focus = true) override;
	// The scroll bar's range and steps follow the items from then on.
	void TargetedByScrollView(BScrollView* scrollView) override;

	// Scrolls the least that shows the first selected item whole. The arrow keys, Home and End
	// do so after they select; Page Up and Page Down scroll by the view's height.
	void ScrollToSelection();

	bool AddItem(BListItem* item);
	bool AddItem(BListItem* item, int32 index);
	bool RemoveItem(BListItem* item);
	BListItem* RemoveItem(int32 index);
	void MakeEmpty();
	BListItem* ItemAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(const BListItem* item) const;
	int32 IndexOf(BPoint point) const;
	bool IsEmpty() const;

	// Selects `index` (or every item from `start` to `finish`), and with `extend` keeps what
	// was selected; a single-selection list selects only `index` (or `start`).
	void Select(int32 index, bool extend = false);
	void Select(int32 start, int32 finish, bool extend = false);
	void Deselect(int32 index);
	void DeselectAll();
	bool IsItemSelected(int32 index) const;
	// The first selected index at or after `index`, or -1.
	int32 CurrentSelection(int32 index = 0) const;
	BRect ItemFrame(int32 index) const;
	void InvalidateItem(int32 index);

	// Sent (a copy, with "index") when the selection changes; the view owns it.
	void SetSelectionMessage(BMessage* message);
	BMessage* SelectionMessage() const;
	// Sent through Invoke on a double click or Enter; the view owns it.
	void SetInvocationMessage(BMessage* message);
	BMessage* InvocationMessage() const;
	status_t Invoke(BMessage* message = nullptr) override;
	// Hook called when the selection changes.
	virtual void SelectionChanged();

	list_view_type ListType() const;

private:
	// The view's font, with which the items measure themselves.
	void _UpdateItem(BListItem* item);
	// Redraws from the top of item `index` to the bottom, where the items below it moved.
	void _InvalidateFrom(int32 index);
	// Tells the hook and the selection message's target.
	void _SelectionChanged();
	// The tops of the items, made up to date from the first one that changed.
	const std::vector<float>& _Tops() const;
	// The items from `index` on have moved or changed height.
	void _TopsChangedFrom(int32 index);
	void _DeselectAllBut(int32 index, bool& changed);
	// The selected indices from `from` on move by `by`, after an item came or went before them.
	void _ShiftSelection(int32 from, int32 by);
	// The vertical scroll bar's range: the items' height beyond the view's; its proportion and
	// steps (an average item, a view's height less one item).
	void _FixupScrollBar();
	void _ScrollByPage(int32 pages);
	// A click on item `index` with `modifiers` held.
	void _ClickSelect(int32 index, int32 modifiers);
	// Selects the items from `from` to `to` (valid indices), only the enabled ones with
	// `enabledOnly`, and with `extend` keeps the rest of the selection; tells once.
	void _SelectRange(int32 from, int32 to, bool extend, bool enabledOnly);

	list_view_type fListType;
	// Not owned: the caller keeps its items.
	std::vector<BListItem*> fItems;
	std::unordered_set<const BListItem*> fMembers;
	// Item i starts fTops[i] below the top of the data (y = 0 in the view), and fTops[CountItems()]
	// is the height of all of them; entries beyond fValidTops are made again when next read. An
	// item's height is read when the list adds or updates it.
	mutable std::vector<float> fTops;
	mutable int32 fValidTops;
	// The indices of the selected items, which the list keeps as it selects them.
	std::set<int32> fSelected;
	// Where a shift-click's range begins: the last item clicked without Shift, or -1.
	int32 fAnchor = -1;
	std::unique_ptr<BMessage> fSelectionMessage;
	BScrollView* fScrollView = nullptr;
};

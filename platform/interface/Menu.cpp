// BMenu: the items of a menu, their layout in a column, a row or a matrix, and their drawing.
#include <Menu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <Handler.h>
#include <MenuItem.h>
#include <Message.h>
#include <Window.h>

#include "MenuPrivate.h"
#include "support/AllocationPrivate.h"

using namespace saffron;

namespace {

// The width of an item's shortcut column: its symbols and its key.
float ShortcutWidth(const BView* menu, const BMenuItem* item)
{
	uint32 modifiers = 0;
	const char key = item->Shortcut(&modifiers);
	// Without a shortcut the item asks for no width at all, so a menu in which no item has one
	// gets no shortcut column or gap.
	if (key == 0)
		return 0;
	// Every modifier symbol is about as wide as a capital letter.
	int32 symbols = 0;
	for (uint32 mask : {B_CONTROL_KEY, B_OPTION_KEY, B_SHIFT_KEY, B_COMMAND_KEY})
		symbols += (modifiers & mask) != 0 ? 1 : 0;
	// The extra one is the key itself: Command and Shift with a key give 2 + 1 = 3 widths of "W".
	return menu->StringWidth("W") * (symbols + 1);
}

} // namespace

BMenu::BMenu(const char* name, menu_layout layout) :
	BView(BRect(0, 0, 0, 0), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
{
	_Init(layout, true);
}

BMenu::BMenu(const char* name, float width, float height) :
	BView(BRect(0, 0, width, height), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
{
	_Init(B_ITEMS_IN_MATRIX, false);
}

BMenu::BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout,
	bool resizeToFit) :
	BView(frame, name, resizingMode, flags)
{
	_Init(layout, resizeToFit);
}

// The constructors shown here all end in this. The fields must be set before SetItemMargins,
// because that lays out the items at once and so reads fLayout and fResizeToFit. A column menu
// that fits its content therefore gets its smallest size here, before it has items.
void BMenu::_Init(menu_layout layout, bool resizeToFit)
{
	fSuperitem = nullptr;
	fLayout = layout;
	fResizeToFit = resizeToFit;
	fEnabled = true;
	fRadioMode = false;
	fLabelFromMarked = false;
	fTriggersEnabled = true;
	fSelected = -1;
	if (layout == B_ITEMS_IN_ROW)
		SetItemMargins(2, 1, 2, 1);
	else
		SetItemMargins(2, 3, 2, 3);
	SetFont(be_plain_font);
	SetViewColor(kMenuColor);
	SetLowColor(kMenuColor);
}

BMenu::~BMenu()
{
	for (BMenuItem* item : fItems) {
		// The item is detached first, so that its destructor does not run while it still belongs
		// to a menu that is being destroyed.
		item->_SetMenu(nullptr);
		delete item;
	}
	fItems.clear();
	// When the item that opens this menu outlives it, its pointer is cleared so that it cannot
	// reach, or delete again, a menu that is gone. The test leaves alone an item that by now opens
	// something else.
	if (fSuperitem != nullptr && fSuperitem->fSubmenu == this)
		fSuperitem->fSubmenu = nullptr;
}

void BMenu::AttachedToWindow()
{
	// The frames come from the view's bounds and the items' content sizes, so they are worked out
	// afresh for the state the menu has when it enters a window.
	_LayOutItems();
	BView::AttachedToWindow();
}

void BMenu::DetachedFromWindow()
{
	BView::DetachedFromWindow();
}

void BMenu::Draw(BRect updateRect)
{
	// The background covers the whole bounds whatever updateRect is, and must come before the
	// items, which it would paint over.
	DrawBackground(Bounds());
	for (BMenuItem* item : fItems) {
		if (item->Frame().Intersects(updateRect))
			item->Draw();
	}
}

void BMenu::DrawBackground(BRect frame)
{
	SetHighColor(kMenuColor);
	FillRect(frame);
	if (fLayout == B_ITEMS_IN_ROW)
		return;
	SetHighColor(kMenuFrameColor);
	StrokeRect(frame);
	frame.InsetBy(1, 1);
	SetHighColor(kMenuLightColor);
	// Each StrokeLine with one point goes on from where the last line ended. The light colour runs
	// up the left side and along the top, and the shadow continues down the right side and back
	// along the bottom, so these four calls depend on their order.
	StrokeLine(frame.LeftBottom(), frame.LeftTop());
	StrokeLine(frame.RightTop());
	SetHighColor(kMenuShadowColor);
	StrokeLine(frame.RightBottom());
	StrokeLine(frame.LeftBottom());
}

// Measures the content without moving or resizing anything; _LayOutItems applies the result for a
// column that fits its content. The sizes are in BRect terms, one less than the number of pixels
// covered, hence each "- 1" below. Either pointer may be null.
void BMenu::GetPreferredSize(float* width, float* height)
{
	float right = 0;
	float bottom = 0;
	// Matrix items have frames given by the caller, so the size is the farthest right and bottom
	// edge plus the margins.
	if (fLayout == B_ITEMS_IN_MATRIX) {
		for (const BMenuItem* item : fItems) {
			right = std::max(right, item->Frame().right);
			bottom = std::max(bottom, item->Frame().bottom);
		}
		right += fMarginRight;
		bottom += fMarginBottom;
	} else if (fLayout == B_ITEMS_IN_ROW) {
		float x = fMarginLeft;
		float rowHeight = 0;
		for (BMenuItem* item : fItems) {
			float itemWidth = 0;
			float itemHeight = 0;
			item->GetContentSize(&itemWidth, &itemHeight);
			x += std::ceil(itemWidth) + 2 * kRowItemPadding;
			rowHeight = std::max(rowHeight, itemHeight);
		}
		// A row without items still gets the height of one line of text.
		if (fItems.empty()) {
			font_height metrics;
			GetFontHeight(&metrics);
			rowHeight = std::ceil(metrics.ascent + metrics.descent + metrics.leading);
		}
		right = x + fMarginRight - 1;
		bottom = fMarginTop + rowHeight + kRowItemExtraHeight + fMarginBottom - 1;
	} else {
		float content = 0;
		float shortcut = 0;
		bool anySubmenu = false;
		float y = fMarginTop;
		for (BMenuItem* item : fItems) {
			float itemWidth = 0;
			float itemHeight = 0;
			item->GetContentSize(&itemWidth, &itemHeight);
			// The widest content and the widest shortcut are taken separately, since they may come
			// from different items and the shortcuts share one column. Contents of 80 and 50 with
			// shortcuts of 0 and 30 need 80 + 30 plus the gap, not 80.
			content = std::max(content, std::ceil(itemWidth));
			shortcut = std::max(shortcut, std::ceil(ShortcutWidth(this, item)));
			anySubmenu = anySubmenu || item->Submenu() != nullptr;
			// Separators get no extra height. _LayOutItems applies the same rule, and the two must
			// agree or the last items would not end at the bottom margin.
			y += itemHeight +
				(dynamic_cast<BSeparatorItem*>(item) != nullptr ? 0 : kColumnItemExtraHeight);
		}
		right = fMarginLeft + kColumnMarkWidth + content +
			(shortcut > 0 ? kShortcutGap + shortcut : 0) + (anySubmenu ? kSubmenuArrowWidth : 0) +
			kColumnRightMargin + fMarginRight - 1;
		right = std::max(right, 60.0f);
		bottom = y + fMarginBottom - 1;
	}
	if (width != nullptr)
		*width = right;
	if (height != nullptr)
		*height = bottom;
}

bool BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
	// A matrix item needs a frame, so a matrix menu refuses an item given by index. This also
	// makes the overloads for submenus and separators fail there, as they end up here.
	if (fLayout == B_ITEMS_IN_MATRIX)
		return false;
	return _InsertItem(item, index);
}

bool BMenu::AddItem(BMenuItem* item, BRect frame)
{
	if (fLayout != B_ITEMS_IN_MATRIX || !frame.IsValid())
		return false;
	if (!_InsertItem(item, CountItems()))
		return false;
	// Set after the insertion, and kept from then on, because _LayOutItems leaves the frames of a
	// matrix alone.
	item->fFrame = frame;
	Invalidate(frame);
	return true;
}

bool BMenu::AddItem(BMenu* menu)
{
	return AddItem(menu, CountItems());
}

bool BMenu::AddItem(BMenu* menu, int32 index)
{
	if (menu == nullptr || menu->fSuperitem != nullptr || menu == this)
		return false;
	BMenuItem* item = UnlessOutOfMemory<BMenuItem*>(nullptr, [&] { return new BMenuItem(menu); });
	if (item == nullptr) {
		// The item's constructor may have taken the menu before it failed.
		menu->fSuperitem = nullptr;
		return false;
	}
	if (!AddItem(item, index)) {
		// The menu goes back to the caller as it came.
		item->fSubmenu = nullptr;
		menu->fSuperitem = nullptr;
		// The links between item and menu must be cut before this, since deleting an item deletes
		// the submenu it still holds.
		delete item;
		return false;
	}
	return true;
}

bool BMenu::AddSeparatorItem()
{
	BSeparatorItem* separator =
		UnlessOutOfMemory<BSeparatorItem*>(nullptr, [] { return new BSeparatorItem; });
	if (separator == nullptr)
		return false;
	if (!AddItem(separator)) {
		delete separator;
		return false;
	}
	return true;
}

// The overloads of AddItem all lead here. An item that is in a menu already is refused, so it has
// one owner, and an index equal to CountItems() appends. The vector grows before the item is told
// of its menu, so a failed allocation leaves both unchanged.
bool BMenu::_InsertItem(BMenuItem* item, int32 index)
{
	if (item == nullptr || item->fMenu != nullptr || index < 0 || index > CountItems())
		return false;
	// Out of memory, the item is not added and stays the caller's.
	if (!UnlessOutOfMemory(false, [&] {
			fItems.insert(fItems.begin() + index, item);
			return true;
		}))
		return false;
	item->_SetMenu(this);
	// Keeps the highlight on the same item: with item 2 selected, an insertion at 1 makes it 3.
	// With none selected, -1 is below any valid index and stays.
	if (fSelected >= index)
		fSelected++;
	// A marked item that joins a radio menu takes the mark from the one that had it, whereas
	// SetRadioMode keeps the first mark it finds.
	if (fRadioMode && item->IsMarked())
		_ItemMarked(item);
	_LayOutItems();
	Invalidate();
	return true;
}

bool BMenu::RemoveItem(BMenuItem* item)
{
	const int32 index = IndexOf(item);
	return index >= 0 && RemoveItem(index) != nullptr;
}

BMenuItem* BMenu::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	BMenuItem* item = fItems[index];
	fItems.erase(fItems.begin() + index);
	item->_SetMenu(nullptr);
	// The flag is cleared directly, without Highlight, as the item has left the menu and the whole
	// menu is redrawn below. The selection then follows its item: with 3 selected, removing 1
	// makes it 2, and removing 3 leaves none.
	item->fSelected = false;
	if (fSelected == index)
		fSelected = -1;
	else if (fSelected > index)
		fSelected--;
	_LayOutItems();
	Invalidate();
	return item;
}

bool BMenu::RemoveItem(BMenu* menu)
{
	const int32 index = IndexOf(menu);
	if (index < 0)
		return false;
	BMenuItem* item = RemoveItem(index);
	// Cutting both links before the delete lets the menu survive its item; it goes back to the
	// caller and can be added to a menu again.
	item->fSubmenu = nullptr;
	menu->fSuperitem = nullptr;
	delete item;
	return true;
}

bool BMenu::RemoveItems(int32 index, int32 count, bool deleteItems)
{
	if (index < 0 || count < 0 || index + count > CountItems())
		return false;
	for (int32 i = 0; i < count; i++) {
		// The index stays the same because the items behind move up by one at each removal.
		// Without deleteItems the pointers are not handed back, so the caller must already hold
		// them.
		BMenuItem* item = RemoveItem(index);
		if (deleteItems)
			delete item;
	}
	return true;
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	return fItems[index];
}

BMenu* BMenu::SubmenuAt(int32 index) const
{
	const BMenuItem* item = ItemAt(index);
	return item != nullptr ? item->Submenu() : nullptr;
}

int32 BMenu::CountItems() const
{
	return static_cast<int32>(fItems.size());
}

int32 BMenu::IndexOf(BMenuItem* item) const
{
	const auto found = std::find(fItems.begin(), fItems.end(), item);
	return found == fItems.end() ? -1 : static_cast<int32>(found - fItems.begin());
}

int32 BMenu::IndexOf(BMenu* menu) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		// An item without a submenu returns null from Submenu(), so without the null test a null
		// menu would match the first plain item.
		if (menu != nullptr && fItems[i]->Submenu() == menu)
			return i;
	}
	return -1;
}

BMenuItem* BMenu::FindItem(uint32 command) const
{
	// The search goes depth first: an item's own message is compared before its submenu is
	// searched, and that submenu before the next item. The first match in this order wins.
	for (BMenuItem* item : fItems) {
		if (item->Message() != nullptr && item->Message()->what == command)
			return item;
		if (item->Submenu() != nullptr) {
			if (BMenuItem* found = item->Submenu()->FindItem(command))
				return found;
		}
	}
	return nullptr;
}

BMenuItem* BMenu::FindItem(const char* label) const
{
	if (label == nullptr)
		return nullptr;
	for (BMenuItem* item : fItems) {
		if (strcmp(item->Label(), label) == 0)
			return item;
		if (item->Submenu() != nullptr) {
			if (BMenuItem* found = item->Submenu()->FindItem(label))
				return found;
		}
	}
	return nullptr;
}

status_t BMenu::SetTargetForItems(BHandler* target)
{
	status_t result = B_OK;
	for (BMenuItem* item : fItems) {
		const status_t status = item->SetTarget(target);
		// An error does not stop the loop, so the remaining items are still targeted; only the
		// first error is kept.
		if (status != B_OK && result == B_OK)
			result = status;
	}
	return result;
}

status_t BMenu::SetTargetForItems(BMessenger messenger)
{
	status_t result = B_OK;
	for (BMenuItem* item : fItems) {
		const status_t status = item->SetTarget(messenger);
		if (status != B_OK && result == B_OK)
			result = status;
	}
	return result;
}

void BMenu::SetEnabled(bool enabled)
{
	if (fEnabled == enabled)
		return;
	// Set before the superitem is told, so that if its SetEnabled calls back here with the same
	// value, the test above ends the exchange.
	fEnabled = enabled;
	Invalidate();
	if (fSuperitem != nullptr && fSuperitem->fEnabled != enabled)
		fSuperitem->SetEnabled(enabled);
}

bool BMenu::IsEnabled() const
{
	if (!fEnabled)
		return false;
	// A menu counts as enabled only when every menu above it is enabled too; the recursion ends at
	// the menu without a supermenu.
	const BMenu* super = Supermenu();
	return super == nullptr || super->IsEnabled();
}

void BMenu::SetRadioMode(bool on)
{
	// Leaving radio mode also ends label copying, which depends on it. Entering it marks nothing:
	// a menu without a mark stays without one.
	fRadioMode = on;
	if (!on)
		fLabelFromMarked = false;
	if (on) {
		// Exactly one mark: the first of several stays.
		if (BMenuItem* marked = FindMarked())
			_ItemMarked(marked);
	}
}

bool BMenu::IsRadioMode() const
{
	return fRadioMode;
}

void BMenu::SetLabelFromMarked(bool on)
{
	// The flag must be set before SetRadioMode, which passes an existing mark to _ItemMarked; that
	// relabels the superitem only if the flag is already on. Turning this off leaves radio mode as
	// it is.
	fLabelFromMarked = on;
	if (on)
		SetRadioMode(true);
}

bool BMenu::IsLabelFromMarked() const
{
	return fLabelFromMarked;
}

void BMenu::SetTriggersEnabled(bool enabled)
{
	fTriggersEnabled = enabled;
	Invalidate();
}

bool BMenu::AreTriggersEnabled() const
{
	return fTriggersEnabled;
}

BMenuItem* BMenu::FindMarked() const
{
	for (BMenuItem* item : fItems) {
		if (item->IsMarked())
			return item;
	}
	return nullptr;
}

int32 BMenu::FindMarkedIndex() const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->IsMarked())
			return i;
	}
	return -1;
}

BMenu* BMenu::Supermenu() const
{
	return fSuperitem != nullptr ? fSuperitem->Menu() : nullptr;
}

BMenuItem* BMenu::Superitem() const
{
	return fSuperitem;
}

menu_layout BMenu::Layout() const
{
	return fLayout;
}

BPoint BMenu::ScreenLocation()
{
	BMenuItem* super = Superitem();
	BMenu* parent = Supermenu();
	if (super == nullptr || parent == nullptr)
		return BPoint(0, 0);
	const BRect frame = parent->ConvertToScreen(super->Frame());
	if (parent->Layout() == B_ITEMS_IN_ROW)
		return BPoint(frame.left, frame.bottom + 1);
	// Beside the item, the first item level with it.
	return BPoint(frame.right + 1, frame.top - fMarginTop);
}

void BMenu::SetItemMargins(float left, float top, float right, float bottom)
{
	fMarginLeft = left;
	fMarginTop = top;
	fMarginRight = right;
	fMarginBottom = bottom;
	_LayOutItems();
}

void BMenu::GetItemMargins(float* left, float* top, float* right, float* bottom) const
{
	if (left != nullptr)
		*left = fMarginLeft;
	if (top != nullptr)
		*top = fMarginTop;
	if (right != nullptr)
		*right = fMarginRight;
	if (bottom != nullptr)
		*bottom = fMarginBottom;
}

// Gives the items their frames but does not redraw; callers that change the items invalidate the
// menu afterwards. Matrix frames belong to the caller and are kept.
void BMenu::_LayOutItems()
{
	if (fLayout == B_ITEMS_IN_MATRIX)
		return;
	// A row is not resized even when fResizeToFit is set: its items stretch to the height the view
	// has.
	if (fResizeToFit && fLayout != B_ITEMS_IN_ROW) {
		float width = 0;
		float height = 0;
		GetPreferredSize(&width, &height);
		if (width != Bounds().Width() || height != Bounds().Height())
			ResizeTo(width, height);
	}
	// Read after the resizing, because column items reach to the right edge of the new bounds.
	const BRect bounds = Bounds();
	if (fLayout == B_ITEMS_IN_ROW) {
		float x = bounds.left + fMarginLeft;
		for (BMenuItem* item : fItems) {
			float itemWidth = 0;
			item->GetContentSize(&itemWidth, nullptr);
			const float right = x + std::ceil(itemWidth) + 2 * kRowItemPadding - 1;
			item->fFrame = BRect(x, bounds.top + fMarginTop, right, bounds.bottom - fMarginBottom);
			x = right + 1;
		}
		return;
	}
	float y = bounds.top + fMarginTop;
	for (BMenuItem* item : fItems) {
		float itemHeight = 0;
		item->GetContentSize(nullptr, &itemHeight);
		if (dynamic_cast<BSeparatorItem*>(item) == nullptr)
			itemHeight += kColumnItemExtraHeight;
		item->fFrame =
			BRect(bounds.left + fMarginLeft, y, bounds.right - fMarginRight, y + itemHeight - 1);
		// Frames include their last pixel, so an item 18 high at y = 3 covers 3 to 20 and the next
		// starts at 21.
		y += itemHeight;
	}
}

int32 BMenu::_ItemIndexAt(BPoint where) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->Frame().Contains(where))
			return i;
	}
	return -1;
}

void BMenu::_Select(int32 index)
{
	if (index == fSelected)
		return;
	if (BMenuItem* old = ItemAt(fSelected))
		old->Highlight(false);
	// An index out of range counts as none. ItemAt returns null for -1, so neither the old nor the
	// new selection needs a special case.
	fSelected = ItemAt(index) != nullptr ? index : -1;
	if (BMenuItem* item = ItemAt(fSelected))
		item->Highlight(true);
}

int32 BMenu::_NextSelectable(int32 index, int32 step) const
{
	const int32 count = CountItems();
	for (int32 i = 1; i <= count; i++) {
		// Wraps around the ends; from none, down starts at the first and up at the last.
		int32 next = index < 0 ? (step > 0 ? i - 1 : count - i) : index + step * i;
		// The second step is needed because % keeps the sign in C++: among 4 items, going up from
		// 0 gives -1, then -1 + 4 = 3. The last round comes back to the starting item, so a sole
		// selectable item is its own successor. An empty menu skips the loop and returns -1.
		next = ((next % count) + count) % count;
		const BMenuItem* item = fItems[next];
		if (item->IsEnabled() && dynamic_cast<const BSeparatorItem*>(item) == nullptr)
			return next;
	}
	return -1;
}

void BMenu::_ItemMarked(BMenuItem* item)
{
	if (fRadioMode) {
		for (BMenuItem* other : fItems) {
			if (other != item && other->IsMarked()) {
				// Written directly because this method already does the rest of the work: it
				// redraws each item that loses its mark and relabels the superitem once, from the
				// newly marked item.
				other->fMarked = false;
				_InvalidateItem(other);
			}
		}
	}
	if (fLabelFromMarked && fSuperitem != nullptr)
		fSuperitem->SetLabel(item->Label());
}

void BMenu::_InvalidateItem(BMenuItem* item)
{
	Invalidate(item->Frame());
}

BWindow* BMenu::_OwnerWindow() const
{
	// A submenu may be in a window of its own, or in none, so the answer comes from the menu at
	// the top of the chain.
	const BMenu* menu = this;
	while (menu->Supermenu() != nullptr)
		menu = menu->Supermenu();
	return menu->Window();
}

BMenu* BMenu::_Root()
{
	BMenu* menu = this;
	while (menu->Supermenu() != nullptr)
		menu = menu->Supermenu();
	return menu;
}

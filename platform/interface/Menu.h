// A list of menu items, drawn in a column (a menu) or in a row (a menu bar), that the user
// opens, moves through with the pointer or the keyboard, and chooses from.
#pragma once

#include <vector>

#include <InterfaceDefs.h>
#include <Messenger.h>
#include <View.h>

class BHandler;
class BMenuItem;

namespace saffron {
class MenuFieldBar;
class MenuTracker;
} // namespace saffron

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN,
	B_ITEMS_IN_MATRIX,
};

// A menu opens in a borderless window of its own, above every other, and closes again when an
// item is chosen or the user goes elsewhere. While a menu is open its window takes every pointer
// and key event: the pointer moves the selection, a release (or a click, once a click has opened
// the menu) chooses; the arrow keys move, Enter chooses and Escape closes.
class _EXPORT BMenu : public BView {
public:
	BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	// A matrix menu of the given content size, whose items are placed with AddItem(item, frame).
	BMenu(const char* name, float width, float height);
	// Deletes the items it holds, and with them their submenus.
	~BMenu() override;

	// Archiving (MenuArchive.cpp): "_layout", "_rsize", "_disable", "_radio", "_dyn_label",
	// "_trig_disabled" and, deep, "_items" (with "_i_frames" in a matrix).
	explicit BMenu(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	void AttachedToWindow() override;
	void DetachedFromWindow() override;
	void Draw(BRect updateRect) override;
	void GetPreferredSize(float* width, float* height) override;

	// The menu takes ownership of the item. False (and the caller keeps it) when the item is
	// null, in a menu already, or the index is out of range.
	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	// In a matrix menu: the item's frame in the menu.
	bool AddItem(BMenuItem* item, BRect frame);
	// Adds an item that opens `menu`, labelled with its name.
	bool AddItem(BMenu* menu);
	bool AddItem(BMenu* menu, int32 index);
	bool AddSeparatorItem();
	// Takes the item out and gives it back to the caller, who deletes it.
	bool RemoveItem(BMenuItem* item);
	BMenuItem* RemoveItem(int32 index);
	// Takes out the item that opens `menu` and deletes that item, but not the menu.
	bool RemoveItem(BMenu* menu);
	// Takes out `count` items from `index`, deleting them when `deleteItems`.
	bool RemoveItems(int32 index, int32 count, bool deleteItems = false);

	BMenuItem* ItemAt(int32 index) const;
	BMenu* SubmenuAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(BMenuItem* item) const;
	int32 IndexOf(BMenu* menu) const;
	// Searches the submenus as well.
	BMenuItem* FindItem(uint32 command) const;
	BMenuItem* FindItem(const char* label) const;

	// Targets every item; B_OK, or the first error an item reported.
	virtual status_t SetTargetForItems(BHandler* target);
	virtual status_t SetTargetForItems(BMessenger messenger);
	// A disabled menu draws its items greyed and cannot be opened; its items are disabled too.
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	// In radio mode exactly one item is marked at a time: choosing or marking an item unmarks
	// the others.
	virtual void SetRadioMode(bool on);
	bool IsRadioMode() const;
	// The item that opens this menu takes the label of the marked item. Turns radio mode on.
	void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked() const;
	// Triggers: typing an item's trigger character chooses it while the menu is open.
	virtual void SetTriggersEnabled(bool enabled);
	bool AreTriggersEnabled() const;

	BMenuItem* FindMarked() const;
	int32 FindMarkedIndex() const;

	// The menu that holds the item that opens this one, and that item; null at the top.
	BMenu* Supermenu() const;
	BMenuItem* Superitem() const;
	menu_layout Layout() const;

protected:
	BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout,
		bool resizeToFit);

	// Where the menu's window opens, in screen coordinates: under the item that opens it in a
	// row, beside it in a column.
	virtual BPoint ScreenLocation();
	void SetItemMargins(float left, float top, float right, float bottom);
	void GetItemMargins(float* left, float* top, float* right, float* bottom) const;

	// Draws the menu's background and border within `frame` (the bounds); a subclass that draws
	// its own look overrides it.
	virtual void DrawBackground(BRect frame);

private:
	friend class BMenuItem;
	friend class BMenuBar;
	friend class BPopUpMenu;
	friend class BMenuField;
	friend class saffron::MenuFieldBar;
	friend class saffron::MenuTracker;

	void _Init(menu_layout layout, bool resizeToFit);
	bool _InsertItem(BMenuItem* item, int32 index);
	void _LayOutItems();
	// The item under `where` (menu coordinates), or -1.
	int32 _ItemIndexAt(BPoint where) const;
	// Makes item `index` (-1 for none) the highlighted one and redraws what changed.
	void _Select(int32 index);
	int32 _SelectedIndex() const { return fSelected; }
	// The next item from `index` in direction `step` (1 or -1) that can be selected, or -1.
	int32 _NextSelectable(int32 index, int32 step) const;
	// An item was marked: unmark the others in radio mode, and relabel the superitem.
	void _ItemMarked(BMenuItem* item);
	void _InvalidateItem(BMenuItem* item);
	// The window whose input chooses from this menu: the one the top menu bar is in.
	BWindow* _OwnerWindow() const;
	// The top menu of the chain of supermenus.
	BMenu* _Root();

	std::vector<BMenuItem*> fItems;
	BMenuItem* fSuperitem;
	menu_layout fLayout;
	bool fResizeToFit;
	bool fEnabled;
	bool fRadioMode;
	bool fLabelFromMarked;
	bool fTriggersEnabled;
	float fMarginLeft;
	float fMarginTop;
	float fMarginRight;
	float fMarginBottom;
	// The highlighted item while the menu is open, or -1.
	int32 fSelected;
	// While the user moves through this menu (when it is the top menu): the tracking session.
	BMessenger fTracker;
};

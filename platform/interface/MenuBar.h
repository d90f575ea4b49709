// A menu drawn as a row of titles, usually across the top of a window, whose items open menus.
#pragma once

#include <Menu.h>

enum menu_bar_border {
	B_BORDER_FRAME,
	B_BORDER_CONTENTS,
	B_BORDER_EACH_ITEM,
};

// Pressing a title opens its menu: dragging to an item and releasing chooses it, and a click
// leaves the menu open until the next click. The first menu bar attached to a window becomes its
// key menu bar, whose items' shortcuts work from the keyboard while its menus are closed.
class _EXPORT BMenuBar : public BMenu {
public:
	// With `resizeToFit` the bar takes the height of its font and, following both sides of its
	// parent, its parent's width.
	BMenuBar(BRect frame, const char* name,
		uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
	// Without a frame, for a layout. In a row, attached with no size given, it runs across its
	// parent at the height its items need.
	explicit BMenuBar(const char* name, menu_layout layout = B_ITEMS_IN_ROW,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS);
	~BMenuBar() override;

	void AttachedToWindow() override;
	void DetachedFromWindow() override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	// While a title is highlighted from the keyboard with no menu open, the bar has the focus
	// and passes the keys on.
	void KeyDown(const char* bytes, int32 numBytes) override;
	void FrameResized(float newWidth, float newHeight) override;

	virtual void SetBorder(menu_bar_border border);
	menu_bar_border Border() const;

	// Starts menu use from the keyboard: highlights item `index` and, with `showMenu`, opens its
	// menu with the first item selected; the arrow keys go on from there. `specialRect` is
	// accepted and not used. Needs the window's lock.
	void StartMenuBar(
		int32 index, bool sticky = true, bool showMenu = false, BRect* specialRect = nullptr);

protected:
	void DrawBackground(BRect frame) override;

private:
	friend class saffron::MenuTracker;

	// Passes an event of the pressed bar on to the open menus, in screen coordinates.
	void _Forward(BPoint where);

	menu_bar_border fBorder;
	// The focus before StartMenuBar took it, given back when the menus end.
	BMessenger fPreviousFocus;
	// Made without a frame: it fits itself to its parent when attached only if nothing has
	// sized it meanwhile.
	bool fMadeWithoutFrame = false;
};

// A menu that opens anywhere on request, or from a menu field, and says what was chosen.
#pragma once

#include <Menu.h>

// By default in radio mode, labelling the field that holds it with the marked item.
class _EXPORT BPopUpMenu : public BMenu {
public:
	BPopUpMenu(const char* name, bool radioMode = true, bool labelFromMarked = true,
		menu_layout layout = B_ITEMS_IN_COLUMN);
	~BPopUpMenu() override;

	// Opens the menu with its left-top corner at `where` (screen coordinates) and, unless
	// `async`, returns the item chosen, or null when the menu was left. With `deliversMessage`
	// the item also sends its message. A release of the button that opened the menu closes it
	// again, unless `openAnyway` or the release is inside `clickToOpen` (screen coordinates).
	// `async` returns null at once; the menu then deletes itself at the end when
	// AsyncAutoDestruct() is set. Null at once when the menu is open already. Called from a
	// window's thread, the window goes on drawing and handling its messages until Go returns.
	BMenuItem* Go(
		BPoint where, bool deliversMessage = false, bool openAnyway = false, bool async = false);
	BMenuItem* Go(
		BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen, bool async = false);

	void SetAsyncAutoDestruct(bool on);
	bool AsyncAutoDestruct() const;

protected:
	// Where Go put it; in a menu field, over the field with the marked item on it.
	BPoint ScreenLocation() override;

private:
	BPoint fWhere;
	bool fAutoDestruct;
};

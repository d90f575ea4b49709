// One entry of a menu: a label, a message to send, a keyboard shortcut, a mark, or a submenu.
#pragma once

#include <Archivable.h>
#include <Invoker.h>
#include <Message.h>
#include <Menu.h>
#include <Rect.h>
#include <String.h>

// The item sends a copy of its message, with "when" (int64), "source" (the item) and "index"
// (its place in its menu, int32) added, to its target; without a target set, to the window of
// the menu bar or field it was chosen from. A shortcut always needs the Command key;
// `modifiers` names the keys held with it (B_SHIFT_KEY, B_OPTION_KEY, B_CONTROL_KEY).
class _EXPORT BMenuItem : public BArchivable, public BInvoker {
public:
	// Takes ownership of `message`.
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	// An item that opens `menu`, labelled with the menu's name; the item owns the menu.
	explicit BMenuItem(BMenu* menu, BMessage* message = nullptr);
	// Deletes the submenu. An item must be removed from its menu before it is deleted; a menu
	// deletes the items it still holds.
	~BMenuItem() override;

	// Archiving (MenuItemArchive.cpp): "_label", "_msg", "_shortcut", "_mods", "_user_trig",
	// "_disable", "_marked" and, deep, "_submenu".
	explicit BMenuItem(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	virtual void SetLabel(const char* label);
	virtual void SetEnabled(bool enabled);
	// In a menu in radio mode, marking an item unmarks the others.
	virtual void SetMarked(bool marked);
	// The character that chooses the item while its menu is open, drawn underlined; 0 for none.
	virtual void SetTrigger(char trigger);
	virtual void SetShortcut(char shortcut, uint32 modifiers);

	const char* Label() const;
	// False when it or the menu that holds it is disabled.
	bool IsEnabled() const;
	bool IsMarked() const;
	char Trigger() const;
	// The shortcut character (0 for none) and, in `modifiers`, the keys held with it,
	// B_COMMAND_KEY included.
	char Shortcut(uint32* modifiers = nullptr) const;

	BMenu* Submenu() const;
	// The menu that holds the item, or null.
	BMenu* Menu() const;
	// In the holding menu's coordinates.
	BRect Frame() const;

	// Marks the item when its menu is in radio mode, then sends the message.
	status_t Invoke(BMessage* message = nullptr) override;

protected:
	// The size of what DrawContent draws: the label.
	virtual void GetContentSize(float* width, float* height);
	virtual void DrawContent();
	// The whole item into its menu: background, mark, content, shortcut, submenu arrow.
	virtual void Draw();
	virtual void Highlight(bool highlighted);
	bool IsSelected() const;
	// Where DrawContent starts, in the menu's coordinates: the left of the label's box.
	BPoint ContentLocation() const;

private:
	friend class BMenu;

	void _SetMenu(BMenu* menu);
	void _DrawShortcut(BRect frame);
	void _DrawSubmenuArrow(BRect frame);
	void _DrawMark(BRect frame);

	BString fLabel;
	BMenu* fSubmenu;
	BMenu* fMenu;
	BRect fFrame;
	uint32 fModifiers;
	char fShortcut;
	char fTrigger;
	bool fEnabled;
	bool fMarked;
	bool fSelected;
};

#include <SeparatorItem.h>

// MCustomListItem: a list item showing a type string and a title side by side.
#pragma once

#include <ListItem.h>
#include <String.h>

// Draws the type in red 5 units and the title in black 60 units right of the frame's left edge,
// both on a baseline 2 units above its bottom; a disabled item in paler colours, a selected one
// on light grey. The item's height is the one the list item base gives it.
class _EXPORT MCustomListItem : public BListItem {
public:
	// Copies both texts; a null text reads as "".
	MCustomListItem(const char* title, const char* type);
	~MCustomListItem() override;

	// `complete` asks for the background even when the item is not selected: the owner's view
	// colour then. Drawn in the owner's current font and drawing mode; the high colour is left at
	// the title's colour, the low colour at the background painted (if any).
	void DrawItem(BView* owner, BRect frame, bool complete = false) override;

	// Valid while the item lives; "" when empty.
	const char* Title() const { return fTitle.String(); }
	const char* Type() const { return fType.String(); }

private:
	BString fTitle;
	BString fType;
};

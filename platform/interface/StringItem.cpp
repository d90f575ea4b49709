// BStringItem: a list item that shows one line of text.
#include <ListItem.h>

#include <Font.h>
#include <View.h>

#include "ControlPrivate.h"

using namespace saffron;

// Draws a list row as one line of text, on a background that shows whether it is selected. The
// baseline is measured from the plain font at construction and again in Update from the font in
// use there, and DrawItem relies on it.
BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded) :
	BListItem(outlineLevel, expanded),
	fText(text)
{
	font_height fontHeight;
	be_plain_font->GetHeight(&fontHeight);
	fBaselineOffset = kListItemPadding + fontHeight.ascent;
}

BStringItem::~BStringItem() = default;

void BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	if (owner == nullptr)
		return;
	// An unselected row is cleared only when `complete` is set; otherwise the text goes over what
	// is already there.
	if (IsSelected() || complete) {
		const rgb_color background = IsSelected() ? kListSelectedColor : owner->ViewColor();
		owner->SetLowColor(background);
		owner->SetHighColor(background);
		owner->FillRect(frame);
	}
	owner->SetHighColor(IsEnabled() ? kTextColor : kDisabledTextColor);
	owner->DrawString(
		fText.String(), BPoint(frame.left + kListItemTextInset, frame.top + fBaselineOffset));
}

void BStringItem::Update(BView* owner, const BFont* font)
{
	BListItem::Update(owner, font);
	// The baseline follows the font the height was measured with.
	font_height fontHeight;
	// Without a measured font the former baseline stays.
	if (!ItemFontHeight(owner, font, &fontHeight))
		return;
	fBaselineOffset = kListItemPadding + fontHeight.ascent;
}

void BStringItem::SetText(const char* text)
{
	fText = text;
}

const char* BStringItem::Text() const
{
	return fText.String();
}

// BListItem: the height, width, selection and enabled state of one item of a list view.
#include <ListItem.h>

#include <cmath>

#include <Font.h>
#include <View.h>

#include "ControlPrivate.h"

// Holds the state a list reads from an item: its size, its selected, enabled and expanded flags
// and its outline level. The setters only store a value; redrawing and restacking are left to the
// caller. Update derives the size from the font and the owner's width.
BListItem::BListItem(uint32 outlineLevel, bool expanded) :
	fWidth(0),
	fHeight(0),
	fOutlineLevel(outlineLevel),
	fSelected(false),
	fEnabled(true),
	fExpanded(expanded)
{
}

BListItem::~BListItem() = default;

void BListItem::Update(BView* owner, const BFont* font)
{
	font_height fontHeight;
	// Without font metrics the item keeps its former size.
	if (!saffron::ItemFontHeight(owner, font, &fontHeight))
		return;
	fHeight = std::ceil(fontHeight.ascent + fontHeight.descent + fontHeight.leading) +
		2 * saffron::kListItemPadding;
	if (owner != nullptr)
		fWidth = owner->Bounds().Width();
}

float BListItem::Height() const
{
	return fHeight;
}

float BListItem::Width() const
{
	return fWidth;
}

void BListItem::SetHeight(float height)
{
	fHeight = height;
}

void BListItem::SetWidth(float width)
{
	fWidth = width;
}

bool BListItem::IsSelected() const
{
	return fSelected;
}

void BListItem::Select()
{
	// Changes the flag alone; BListView calls this as it updates its own set of selected indices,
	// and the two must agree.
	fSelected = true;
}

void BListItem::Deselect()
{
	fSelected = false;
}

void BListItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
}

bool BListItem::IsEnabled() const
{
	return fEnabled;
}

bool BListItem::IsExpanded() const
{
	return fExpanded;
}

void BListItem::SetExpanded(bool expanded)
{
	fExpanded = expanded;
}

uint32 BListItem::OutlineLevel() const
{
	return fOutlineLevel;
}

void BListItem::SetOutlineLevel(uint32 level)
{
	fOutlineLevel = level;
}

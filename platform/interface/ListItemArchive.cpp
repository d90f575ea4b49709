// The archives of list items: whether an item is selected ("_sel"), disabled ("_disable") and
// expanded ("_li_expanded"), its outline level ("_li_outline_level"); a string item's text
// ("_label").
#include <ListItem.h>

#include "app/ArchivingPrivate.h"

namespace {

// Writes an item's state into a message and rebuilds it from one. Archive adds a flag or level
// only where it differs from the constructor's default, and reading falls back to those same
// defaults, so both sides must change together. A negative level is read as 0, because the cast
// would turn -1 into 4294967295.
uint32 ArchivedOutlineLevel(const BMessage* data)
{
	const int32 level = saffron::ArchivedInt32(data, "_li_outline_level", 0);
	return level >= 0 ? uint32(level) : 0;
}

} // namespace

BListItem::BListItem(BMessage* data) :
	BListItem(ArchivedOutlineLevel(data), saffron::ArchivedBool(data, "_li_expanded", true))
{
	if (saffron::ArchivedBool(data, "_sel", false))
		Select();
	if (saffron::ArchivedBool(data, "_disable", false))
		SetEnabled(false);
}

status_t BListItem::Archive(BMessage* data, bool deep) const
{
	status_t status = BArchivable::Archive(data, deep);
	// Each step runs only while the status is B_OK, so the first failure is the one returned.
	if (status == B_OK && IsSelected())
		status = data->AddBool("_sel", true);
	if (status == B_OK && !IsEnabled())
		status = data->AddBool("_disable", true);
	if (status == B_OK && !IsExpanded())
		status = data->AddBool("_li_expanded", false);
	if (status == B_OK && OutlineLevel() != 0)
		status = data->AddInt32("_li_outline_level", int32(OutlineLevel()));
	return status;
}

// This delegates to the text constructor, not to BListItem(data), so a field added to the base
// archive must be read here as well.
BStringItem::BStringItem(BMessage* data) :
	BStringItem(saffron::ArchivedString(data, "_label", ""), ArchivedOutlineLevel(data),
		saffron::ArchivedBool(data, "_li_expanded", true))
{
	if (saffron::ArchivedBool(data, "_sel", false))
		Select();
	if (saffron::ArchivedBool(data, "_disable", false))
		SetEnabled(false);
}

BArchivable* BStringItem::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BStringItem"))
		return nullptr;
	return new BStringItem(data);
}

status_t BStringItem::Archive(BMessage* data, bool deep) const
{
	status_t status = BListItem::Archive(data, deep);
	if (status == B_OK && Text() != nullptr)
		status = data->AddString("_label", Text());
	return status;
}

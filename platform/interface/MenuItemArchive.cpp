// The archive of a menu item: its label ("_label"), message ("_msg"), shortcut ("_shortcut",
// "_mods"), trigger ("_user_trig"), whether it is disabled ("_disable") or marked ("_marked"),
// and its submenu's archive ("_submenu"). A separator item archives nothing more.
#include <MenuItem.h>

#include <Menu.h>
#include <SeparatorItem.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

// Restores menu items from archives and writes them back. Archive adds a field only where the item
// has something to record, and this constructor falls back on matching defaults for what is
// absent, so an archive without "_shortcut" gives an item with none. Label, message and shortcut
// pass through the ordinary constructor; submenu, trigger, mark and disabled state follow once the
// item exists.
BMenuItem::BMenuItem(BMessage* data) :
	BMenuItem(saffron::ArchivedLabel(data), saffron::ArchivedModel(data),
		char(saffron::ArchivedInt32(data, "_shortcut", 0)),
		uint32(saffron::ArchivedInt32(data, "_mods", 0)))
{
	if (data == nullptr)
		return;
	std::unique_ptr<BMenu> submenu = saffron::InstantiateArchived<BMenu>(data, "_submenu");
	if (submenu != nullptr) {
		// The item owns the submenu from here on, and the submenu needs the pointer back to the
		// item that opens it.
		fSubmenu = submenu.release();
		fSubmenu->fSuperitem = this;
	}
	const int32 trigger = saffron::ArchivedInt32(data, "_user_trig", 0);
	// Only 1 to 127 is taken as a character: 102 sets 'f', while 0 or 200 sets no trigger.
	if (trigger > 0 && trigger < 128)
		SetTrigger(char(trigger));
	if (saffron::ArchivedBool(data, "_marked", false))
		SetMarked(true);
	if (saffron::ArchivedBool(data, "_disable", false))
		SetEnabled(false);
}

BArchivable* BMenuItem::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BMenuItem"))
		return nullptr;
	return new BMenuItem(data);
}

// Each step runs only while status is B_OK, so the first failure stops the adding and is what the
// caller gets.
status_t BMenuItem::Archive(BMessage* data, bool deep) const
{
	status_t status = BArchivable::Archive(data, deep);
	if (status == B_OK && Label() != nullptr)
		status = data->AddString("_label", Label());
	if (status == B_OK && Message() != nullptr)
		status = data->AddMessage("_msg", Message());
	uint32 modifiers = 0;
	const char shortcut = Shortcut(&modifiers);
	if (status == B_OK && shortcut != 0) {
		status = data->AddInt32("_shortcut", shortcut);
		if (status == B_OK)
			status = data->AddInt32("_mods", int32(modifiers));
	}
	if (status == B_OK && Trigger() != 0)
		status = data->AddInt32("_user_trig", Trigger());
	if (status == B_OK && !IsEnabled())
		status = data->AddBool("_disable", true);
	if (status == B_OK && IsMarked())
		status = data->AddBool("_marked", true);
	if (status == B_OK && deep && Submenu() != nullptr)
		status = saffron::AddArchive(data, "_submenu", *Submenu(), true);
	return status;
}

BSeparatorItem::BSeparatorItem(BMessage*) :
	BSeparatorItem()
{
}

BArchivable* BSeparatorItem::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BSeparatorItem"))
		return nullptr;
	return new BSeparatorItem(data);
}

status_t BSeparatorItem::Archive(BMessage* data, bool deep) const
{
	return BArchivable::Archive(data, deep);
}

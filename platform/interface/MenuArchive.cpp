// The archives of menus, pop-up menus and menu bars: the layout ("_layout"), whether the menu
// fits its items ("_rsize"), is disabled ("_disable"), in radio mode ("_radio"), takes its
// label from the marked item ("_dyn_label") or has its triggers off ("_trig_disabled"); deep,
// its items ("_items", and for a matrix their frames, "_i_frames"). A menu bar adds its border
// ("_border").
#include <Menu.h>

#include <memory>

#include <MenuBar.h>
#include <MenuItem.h>
#include <PopUpMenu.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

namespace {

// Archives menus as messages and rebuilds them. Each Archive override runs its base class's
// version first and adds its own fields only while the status is B_OK. The archive constructors
// pass what an ordinary constructor can take, then leave the remaining settings and the items to
// RestoreMenu, which all three classes share. Instantiate checks the archived class name before it
// builds anything.
menu_layout ArchivedLayout(const BMessage* data, menu_layout fallback)
{
	const int32 layout = saffron::ArchivedInt32(data, "_layout", fallback);
	// A stored number that is none of the three layouts, such as 7, gives the fallback and is
	// never cast to the enum.
	return layout == B_ITEMS_IN_ROW || layout == B_ITEMS_IN_COLUMN || layout == B_ITEMS_IN_MATRIX
		? menu_layout(layout)
		: fallback;
}

} // namespace

namespace saffron {

// The menu must already have its layout when this runs, because the item loop asks Layout()
// whether each item needs a frame.
void RestoreMenu(BMenu* menu, const BMessage* data)
{
	if (data == nullptr)
		return;
	RestoreView(menu, data);
	if (ArchivedBool(data, "_radio", false))
		menu->SetRadioMode(true);
	if (ArchivedBool(data, "_dyn_label", false))
		menu->SetLabelFromMarked(true);
	if (ArchivedBool(data, "_trig_disabled", false))
		menu->SetTriggersEnabled(false);
	// The loop ends at the first index without a message. An item that can't be rebuilt is skipped
	// but still uses up its index, so item 3 is always paired with frame 3.
	for (int32 i = 0; data->HasMessage("_items", i); i++) {
		std::unique_ptr<BMenuItem> item = InstantiateArchived<BMenuItem>(data, "_items", i);
		if (item == nullptr)
			continue;
		BRect frame;
		// In a matrix an item without a valid frame is not added; the order of the tests keeps
		// AddItem from seeing an unset frame.
		const bool added = menu->Layout() == B_ITEMS_IN_MATRIX
			? data->FindRect("_i_frames", i, &frame) == B_OK && frame.IsValid() &&
				menu->AddItem(item.get(), frame)
			: menu->AddItem(item.get());
		// The menu owns the item only once AddItem has accepted it; a refused item is deleted by
		// the unique_ptr.
		if (added)
			item.release();
	}
	if (ArchivedBool(data, "_disable", false))
		menu->SetEnabled(false);
}

} // namespace saffron

BMenu::BMenu(BMessage* data) :
	BMenu(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedResizingMode(data), saffron::ArchivedFlags(data, B_WILL_DRAW),
		ArchivedLayout(data, B_ITEMS_IN_COLUMN), saffron::ArchivedBool(data, "_rsize", true))
{
	saffron::RestoreMenu(this, data);
}

BArchivable* BMenu::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BMenu"))
		return nullptr;
	return new BMenu(data);
}

status_t BMenu::Archive(BMessage* data, bool deep) const
{
	status_t status = BView::Archive(data, deep);
	if (status == B_OK)
		status = data->AddInt32("_layout", int32(Layout()));
	// Layout and fit are written every time; the flags below go in only when they differ from the
	// default that RestoreMenu assumes for a missing field.
	if (status == B_OK)
		status = data->AddBool("_rsize", fResizeToFit);
	if (status == B_OK && !IsEnabled())
		status = data->AddBool("_disable", true);
	if (status == B_OK && IsRadioMode())
		status = data->AddBool("_radio", true);
	if (status == B_OK && IsLabelFromMarked())
		status = data->AddBool("_dyn_label", true);
	if (status == B_OK && !AreTriggersEnabled())
		status = data->AddBool("_trig_disabled", true);
	// Items are archived deep, so their submenus come along. A matrix adds one frame per item,
	// which keeps the two lists in step.
	for (int32 i = 0; status == B_OK && deep && i < CountItems(); i++) {
		const BMenuItem* item = ItemAt(i);
		status = saffron::AddArchive(data, "_items", *item, true);
		if (status == B_OK && Layout() == B_ITEMS_IN_MATRIX)
			status = data->AddRect("_i_frames", item->Frame());
	}
	return status;
}

// Radio mode and label-from-marked start as false because RestoreMenu can only turn them on;
// starting with true would lose an archive that has them off.
BPopUpMenu::BPopUpMenu(BMessage* data) :
	BPopUpMenu(
		saffron::ArchivedViewName(data), false, false, ArchivedLayout(data, B_ITEMS_IN_COLUMN))
{
	saffron::RestoreMenu(this, data);
}

BArchivable* BPopUpMenu::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BPopUpMenu"))
		return nullptr;
	return new BPopUpMenu(data);
}

status_t BPopUpMenu::Archive(BMessage* data, bool deep) const
{
	return BMenu::Archive(data, deep);
}

BMenuBar::BMenuBar(BMessage* data) :
	BMenuBar(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedResizingMode(data), ArchivedLayout(data, B_ITEMS_IN_ROW),
		saffron::ArchivedBool(data, "_rsize", true))
{
	if (data == nullptr)
		return;
	// The constructor used above takes no flags, so the archived ones are set here, with the bar's
	// current flags as the fallback.
	SetFlags(saffron::ArchivedFlags(data, Flags()));
	saffron::RestoreMenu(this, data);
	const int32 border = saffron::ArchivedInt32(data, "_border", B_BORDER_FRAME);
	// An unknown border number is ignored, which leaves the B_BORDER_FRAME of the constructor.
	if (border == B_BORDER_FRAME || border == B_BORDER_CONTENTS || border == B_BORDER_EACH_ITEM)
		SetBorder(menu_bar_border(border));
}

BArchivable* BMenuBar::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BMenuBar"))
		return nullptr;
	return new BMenuBar(data);
}

status_t BMenuBar::Archive(BMessage* data, bool deep) const
{
	status_t status = BMenu::Archive(data, deep);
	if (status == B_OK)
		status = data->AddInt32("_border", int32(Border()));
	return status;
}

// The archive of a menu field: its label ("_label"), alignment ("_align"), divider ("_divide"),
// whether it is disabled ("_disable") and, deep, its menu ("_menu"). The bar that shows the menu
// is the field's own part, made again by the constructor.
#include <MenuField.h>

#include <memory>

#include <Menu.h>

#include "ControlPartItem.h"
#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

BMenuField::BMenuField(BMessage* data) :
	BMenuField(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedLabel(data), saffron::InstantiateArchived<BMenu>(data, "_menu").release(),
		saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW | B_NAVIGABLE))
{
	if (data == nullptr)
		return;
	saffron::ApplyArchivedLook(this, data);
	SetAlignment(saffron::ArchivedAlignment(data, "_align", Alignment()));
	SetDivider(saffron::ArchivedFloat(data, "_divide", Divider(), 0));
	if (saffron::ArchivedBool(data, "_disable", false))
		SetEnabled(false);
}

BArchivable* BMenuField::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BMenuField"))
		return nullptr;
	return new BMenuField(data);
}

status_t BMenuField::Archive(BMessage* data, bool deep) const
{
	status_t status = BView::Archive(data, false);
	if (status == B_OK && Label() != nullptr)
		status = data->AddString("_label", Label());
	if (status == B_OK)
		status = data->AddInt32("_align", int32(Alignment()));
	if (status == B_OK)
		status = data->AddFloat("_divide", Divider());
	if (status == B_OK && !IsEnabled())
		status = data->AddBool("_disable", true);
	if (status == B_OK && deep && Menu() != nullptr)
		status = saffron::AddArchive(data, "_menu", *Menu(), true);
	return status;
}

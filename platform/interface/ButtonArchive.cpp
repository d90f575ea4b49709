// The archive of a button: a control's, and whether it is the window's default button.
#include <Button.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

BButton::BButton(BMessage* data) :
	BButton(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedLabel(data), saffron::ArchivedModel(data),
		saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW | B_NAVIGABLE))
{
	// Name, label, message and flags went in through the delegated constructor; these calls put
	// back the rest.
	saffron::RestoreView(this, data);
	saffron::RestoreControlState(this, data);
	if (saffron::ArchivedBool(data, "_default", false))
		MakeDefault(true);
}

BArchivable* BButton::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BButton"))
		return nullptr;
	return new BButton(data);
}

status_t BButton::Archive(BMessage* data, bool deep) const
{
	status_t status = BControl::Archive(data, deep);
	// Written only when true, since the constructor reads a missing "_default" as false. It stores
	// the wish, not the window's record, so a button without a window keeps it.
	if (status == B_OK && fWantsDefault)
		status = data->AddBool("_default", true);
	return status;
}

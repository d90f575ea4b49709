// The archive of a check box: a control's.
#include <CheckBox.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

BCheckBox::BCheckBox(BMessage* data) :
	BCheckBox(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedLabel(data), saffron::ArchivedModel(data),
		saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW | B_NAVIGABLE))
{
	// The delegated constructor has already set the frame, label, message and flags. The rest of
	// the view is restored first, then the control's state.
	saffron::RestoreView(this, data);
	saffron::RestoreControlState(this, data);
}

BArchivable* BCheckBox::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BCheckBox"))
		return nullptr;
	return new BCheckBox(data);
}

status_t BCheckBox::Archive(BMessage* data, bool deep) const
{
	// Nothing is added here: fTracking and fPressed only describe a press in progress, so they are
	// not stored.
	return BControl::Archive(data, deep);
}

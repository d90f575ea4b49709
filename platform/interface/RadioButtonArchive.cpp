// The archive of a radio button: a control's.
#include <RadioButton.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

// Rebuilds a radio button by passing the archived values to the frame constructor, then restoring
// view and control state on the object that constructor has set up. Archiving adds no fields
// beyond those BControl writes.
BRadioButton::BRadioButton(BMessage* data) :
	BRadioButton(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedLabel(data), saffron::ArchivedModel(data),
		saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW | B_NAVIGABLE))
{
	saffron::RestoreView(this, data);
	saffron::RestoreControlState(this, data);
}

BArchivable* BRadioButton::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BRadioButton"))
		return nullptr;
	return new BRadioButton(data);
}

status_t BRadioButton::Archive(BMessage* data, bool deep) const
{
	return BControl::Archive(data, deep);
}

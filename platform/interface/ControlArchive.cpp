// The archive of a control: its label, message, value and whether it is enabled.
#include <Control.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

// Rebuilds a control from a message and writes one back into a message. Construction passes the
// archived basics to the frame constructor, then restores the view's part, then the value and
// enabled state. Only a disabled control writes "_disable", so its absence means enabled.
BControl::BControl(BMessage* data) :
	BControl(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedLabel(data), saffron::ArchivedModel(data),
		saffron::ArchivedResizingMode(data), saffron::ArchivedFlags(data, B_WILL_DRAW))
{
	saffron::RestoreView(this, data);
	// The virtual setters called from here run BControl's own versions, because a subclass is not
	// constructed yet.
	saffron::RestoreControlState(this, data);
}

BArchivable* BControl::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BControl"))
		return nullptr;
	return new BControl(data);
}

status_t BControl::Archive(BMessage* data, bool deep) const
{
	// Each later step needs B_OK, so the first failure is returned and the fields already added
	// stay in the message.
	status_t status = BView::Archive(data, deep);
	if (status == B_OK && Label() != nullptr)
		status = data->AddString("_label", Label());
	if (status == B_OK && Message() != nullptr)
		status = data->AddMessage("_msg", Message());
	if (status == B_OK)
		status = data->AddInt32("_val", Value());
	if (status == B_OK && !IsEnabled())
		status = data->AddBool("_disable", true);
	return status;
}

namespace saffron {

void RestoreControlState(BControl* control, const BMessage* data)
{
	if (data == nullptr)
		return;
	int32 value;
	if (data->FindInt32("_val", &value) == B_OK)
		control->SetValue(value);
	if (ArchivedBool(data, "_disable", false))
		control->SetEnabled(false);
}

} // namespace saffron

// The archive of a text control: a control's, with its text ("_text"), the alignments of its
// label and text ("_a_label", "_a_text"), its divider ("_divide") and its modification message
// ("_mod_msg"). The field it edits is its own part, made again by the constructor, so it is not
// among the archived children.
#include <TextControl.h>

#include <TextView.h>

#include "ControlPartItem.h"
#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

BTextControl::BTextControl(BMessage* data) :
	BTextControl(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedLabel(data), saffron::ArchivedString(data, "_text"),
		saffron::ArchivedModel(data), saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW | B_NAVIGABLE))
{
	saffron::RestoreView(this, data);
	if (data == nullptr)
		return;
	SetAlignment(saffron::ArchivedAlignment(data, "_a_label", B_ALIGN_LEFT),
		saffron::ArchivedAlignment(data, "_a_text", B_ALIGN_LEFT));
	SetDivider(saffron::ArchivedFloat(data, "_divide", Divider(), 0));
	SetModificationMessage(saffron::ArchivedMessage(data, "_mod_msg").release());
	saffron::RestoreControlState(this, data);
}

BArchivable* BTextControl::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BTextControl"))
		return nullptr;
	return new BTextControl(data);
}

status_t BTextControl::Archive(BMessage* data, bool deep) const
{
	status_t status = BControl::Archive(data, false);
	// The control gives its navigation to the field; the archive keeps it on the control.
	if (status == B_OK)
		status = data->ReplaceInt32("_flags", int32(Flags() | (TextView()->Flags() & B_NAVIGABLE)));
	if (status == B_OK)
		status = data->AddString("_text", Text());
	alignment label;
	alignment text;
	GetAlignment(&label, &text);
	if (status == B_OK)
		status = data->AddInt32("_a_label", int32(label));
	if (status == B_OK)
		status = data->AddInt32("_a_text", int32(text));
	if (status == B_OK)
		status = data->AddFloat("_divide", Divider());
	if (status == B_OK && ModificationMessage() != nullptr)
		status = data->AddMessage("_mod_msg", ModificationMessage());
	if (status == B_OK && deep) {
		const BView* field = TextView();
		status = saffron::ArchiveChildren(
			this, data, [field](const BView* child) { return child != field; });
	}
	return status;
}

// The archive of a string view: its text ("_text") and alignment ("_align").
#include <StringView.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

// Rebuilds a string view from the message Archive fills: frame, name, text and flags go through
// the ordinary constructor, then RestoreView and SetAlignment run on the finished view.
BStringView::BStringView(BMessage* data) :
	BStringView(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedString(data, "_text"), saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW))
{
	saffron::RestoreView(this, data);
	SetAlignment(saffron::ArchivedAlignment(data, "_align", B_ALIGN_LEFT));
}

BArchivable* BStringView::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BStringView"))
		return nullptr;
	return new BStringView(data);
}

status_t BStringView::Archive(BMessage* data, bool deep) const
{
	status_t status = BView::Archive(data, deep);
	// A view without text writes no "_text", as Text() is null then. The first step that fails
	// skips the rest, and its status is returned.
	if (status == B_OK && Text() != nullptr)
		status = data->AddString("_text", Text());
	if (status == B_OK)
		status = data->AddInt32("_align", int32(Alignment()));
	return status;
}

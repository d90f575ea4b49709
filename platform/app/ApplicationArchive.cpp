// The archive of an application: its signature.
#include <Application.h>

#include <cerrno>

#include "ArchivingPrivate.h"

// Restores an application by delegating to the constructor that takes a signature, given null when
// "mime_sig" is missing; Archive writes that same field after the base class's own.
BApplication::BApplication(BMessage* data) :
	BApplication(saffron::ArchivedString(data, "mime_sig"))
{
}

BArchivable* BApplication::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BApplication"))
		return nullptr;
	// A process runs one application at a time, so an archive is refused while be_app is set.
	if (be_app != nullptr) {
		errno = B_ALREADY_RUNNING;
		return nullptr;
	}
	return new BApplication(data);
}

status_t BApplication::Archive(BMessage* data, bool deep) const
{
	status_t status = BLooper::Archive(data, deep);
	if (status == B_OK)
		status = data->AddString("mime_sig", fSignature.c_str());
	return status;
}

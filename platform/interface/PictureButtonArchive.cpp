// The archive of a picture button: a control's, with its four pictures ("_e_on", "_e_off",
// "_d_on", "_d_off") and its behaviour ("_behave").
#include <PictureButton.h>

#include <memory>

#include <Picture.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

namespace {

// The picture the archive's field holds, or null; the button keeps copies of its pictures.
std::unique_ptr<BPicture> ArchivedPicture(const BMessage* data, const char* name)
{
	// The picture is built from the nested archive, which is freed on return. A missing field
	// gives null, so the button goes without that picture.
	std::unique_ptr<BMessage> archive = saffron::ArchivedMessage(data, name);
	return archive != nullptr ? std::make_unique<BPicture>(archive.get()) : nullptr;
}

// A missing or unknown value gives a one-state button.
uint32 ArchivedBehavior(const BMessage* data)
{
	return saffron::ArchivedInt32(data, "_behave", B_ONE_STATE_BUTTON) == B_TWO_STATE_BUTTON
		? B_TWO_STATE_BUTTON
		: B_ONE_STATE_BUTTON;
}

} // namespace

// The temporary pictures live until the delegated constructor returns, and that constructor copies
// them, so passing their raw pointers is enough. The "off" picture comes before the "on" one, as
// in the parameter list.
BPictureButton::BPictureButton(BMessage* data) :
	BPictureButton(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		ArchivedPicture(data, "_e_off").get(), ArchivedPicture(data, "_e_on").get(),
		saffron::ArchivedModel(data), ArchivedBehavior(data), saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW | B_NAVIGABLE))
{
	if (data == nullptr)
		return;
	saffron::RestoreView(this, data);
	// The main constructor takes no disabled pictures, so they are set afterwards, and the setter
	// copies each before the temporary goes away.
	if (std::unique_ptr<BPicture> picture = ArchivedPicture(data, "_d_on"))
		SetDisabledOn(picture.get());
	if (std::unique_ptr<BPicture> picture = ArchivedPicture(data, "_d_off"))
		SetDisabledOff(picture.get());
	saffron::RestoreControlState(this, data);
}

BArchivable* BPictureButton::Instantiate(BMessage* data)
{
	// An archive of another class gives null. Otherwise the caller owns the new button.
	if (!validate_instantiation(data, "BPictureButton"))
		return nullptr;
	return new BPictureButton(data);
}

status_t BPictureButton::Archive(BMessage* data, bool deep) const
{
	status_t status = BControl::Archive(data, deep);
	const struct {
		const char* name;
		const BPicture* picture;
	} pictures[] = {{"_e_on", EnabledOn()}, {"_e_off", EnabledOff()}, {"_d_on", DisabledOn()},
		{"_d_off", DisabledOff()}};
	for (const auto& entry : pictures) {
		// The first error stops all further adding and is what the caller gets. Unset pictures
		// leave no field, which reads back as null.
		if (status == B_OK && entry.picture != nullptr)
			status = saffron::AddArchive(data, entry.name, *entry.picture, deep);
	}
	if (status == B_OK)
		status = data->AddInt32("_behave", int32(Behavior()));
	return status;
}

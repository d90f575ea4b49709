// The archive of a bitmap: its bounds ("_frame"), colour space ("_cspace"), flags ("_bmflags"),
// bytes per row ("_rowbytes"), its pixels ("_data") and, deep, the views it holds ("_views").
#include <Bitmap.h>

#include <cstring>
#include <memory>

#include <View.h>

#include "app/ArchivingPrivate.h"

namespace {

// Archived bitmaps larger than this on a side are taken for damage: the pixels are made at once.
constexpr float kMaxArchivedBitmapSide = 16384;

BRect ArchivedBounds(const BMessage* data)
{
	const BRect bounds = saffron::ArchivedRect(data, "_frame", BRect());
	if (!bounds.IsValid() || bounds.Width() >= kMaxArchivedBitmapSide ||
		bounds.Height() >= kMaxArchivedBitmapSide)
		return BRect();
	return bounds;
}

color_space ArchivedSpace(const BMessage* data)
{
	const int32 space = saffron::ArchivedInt32(data, "_cspace", B_NO_COLOR_SPACE);
	switch (space) {
	case B_RGB32:
	case B_RGBA32:
	case B_CMAP8:
	case B_GRAY8:
		return color_space(space);
	default:
		return B_NO_COLOR_SPACE;
	}
}

} // namespace

BBitmap::BBitmap(BMessage* data) :
	BBitmap(ArchivedBounds(data), uint32(saffron::ArchivedInt32(data, "_bmflags", 0)),
		ArchivedSpace(data))
{
	if (data == nullptr || !IsValid())
		return;
	// The pixels are taken only when they are exactly this bitmap's.
	const void* bits = nullptr;
	ssize_t size = 0;
	if (data->FindData("_data", B_RAW_TYPE, &bits, &size) == B_OK && size == BitsLength() &&
		saffron::ArchivedInt32(data, "_rowbytes", -1) == BytesPerRow())
		memcpy(Bits(), bits, size_t(size));
	if ((Flags() & B_BITMAP_ACCEPTS_VIEWS) == 0)
		return;
	for (int32 i = 0; data->HasMessage("_views", i); i++) {
		std::unique_ptr<BView> view = saffron::InstantiateArchived<BView>(data, "_views", i);
		if (view != nullptr)
			AddChild(view.release());
	}
}

BArchivable* BBitmap::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BBitmap"))
		return nullptr;
	return new BBitmap(data);
}

status_t BBitmap::Archive(BMessage* data, bool deep) const
{
	status_t status = BArchivable::Archive(data, deep);
	if (status == B_OK)
		status = data->AddRect("_frame", Bounds());
	if (status == B_OK)
		status = data->AddInt32("_cspace", int32(ColorSpace()));
	if (status == B_OK)
		status = data->AddInt32("_bmflags", int32(Flags()));
	if (status == B_OK)
		status = data->AddInt32("_rowbytes", BytesPerRow());
	if (status == B_OK && IsValid())
		status = data->AddData("_data", B_RAW_TYPE, Bits(), BitsLength());
	for (int32 i = 0; status == B_OK && deep && i < CountChildren(); i++)
		status = saffron::AddArchive(data, "_views", *ChildAt(i), true);
	return status;
}

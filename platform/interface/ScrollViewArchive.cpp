// The archive of a scroll view: its border ("_style") and, deep, as its children, the target and
// the scroll bars it has; the scroll view made from it puts the target and new bars in their places
// and gives the bars the archived ranges, steps and values.
#include <ScrollView.h>

#include <cstring>
#include <memory>

#include <ScrollBar.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

namespace {

bool IsBarArchive(const BMessage& archive, orientation direction)
{
	const char* className = saffron::ArchivedString(&archive, "class");
	return className != nullptr && strcmp(className, "BScrollBar") == 0 &&
		saffron::ArchivedInt32(&archive, "_orient", B_VERTICAL) == direction;
}

// The archive of the bar of `direction` among the children, when there is one.
bool BarArchive(const BMessage* data, orientation direction, BMessage* archive)
{
	for (int32 i = 0; data != nullptr && data->FindMessage("_views", i, archive) == B_OK; i++) {
		if (IsBarArchive(*archive, direction))
			return true;
	}
	return false;
}

// The target made from the first child that is no scroll bar; null when there is none. The
// caller owns it.
BView* ArchivedTarget(const BMessage* data)
{
	BMessage archive;
	for (int32 i = 0; data != nullptr && data->FindMessage("_views", i, &archive) == B_OK; i++) {
		if (IsBarArchive(archive, B_HORIZONTAL) || IsBarArchive(archive, B_VERTICAL))
			continue;
		return saffron::InstantiateArchived<BView>(data, "_views", i).release();
	}
	return nullptr;
}

bool HasBar(const BMessage* data, orientation direction)
{
	BMessage archive;
	return BarArchive(data, direction, &archive);
}

border_style ArchivedBorder(const BMessage* data)
{
	const int32 border = saffron::ArchivedInt32(data, "_style", B_FANCY_BORDER);
	return border >= B_PLAIN_BORDER && border <= B_NO_BORDER ? border_style(border)
															 : B_FANCY_BORDER;
}

void RestoreBar(BScrollBar* bar, const BMessage* data, orientation direction)
{
	BMessage archive;
	if (bar == nullptr || !BarArchive(data, direction, &archive))
		return;
	float minimum = saffron::ArchivedFloat(&archive, "_range", 0, -1e30f, 1e30f, 0);
	float maximum = saffron::ArchivedFloat(&archive, "_range", 0, -1e30f, 1e30f, 1);
	bar->SetRange(minimum, maximum);
	bar->SetSteps(saffron::ArchivedFloat(&archive, "_steps", 1, 0, 1e30f, 0),
		saffron::ArchivedFloat(&archive, "_steps", 10, 0, 1e30f, 1));
	bar->SetProportion(saffron::ArchivedFloat(&archive, "_prop", 0, 0, 1));
	bar->SetValue(saffron::ArchivedFloat(&archive, "_val", bar->Value(), -1e30f, 1e30f));
}

} // namespace

BScrollView::BScrollView(BMessage* data) :
	BScrollView(saffron::ArchivedViewName(data), ArchivedTarget(data),
		saffron::ArchivedResizingMode(data), saffron::ArchivedFlags(data, 0),
		HasBar(data, B_HORIZONTAL), HasBar(data, B_VERTICAL), ArchivedBorder(data))
{
	if (data == nullptr)
		return;
	saffron::ApplyArchivedLook(this, data);
	const BRect frame = saffron::ArchivedFrame(data);
	if (frame.IsValid()) {
		MoveTo(frame.LeftTop());
		ResizeTo(frame.Width(), frame.Height());
	}
	RestoreBar(fHorizontalBar, data, B_HORIZONTAL);
	RestoreBar(fVerticalBar, data, B_VERTICAL);
}

BArchivable* BScrollView::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BScrollView"))
		return nullptr;
	return new BScrollView(data);
}

status_t BScrollView::Archive(BMessage* data, bool deep) const
{
	status_t status = BView::Archive(data, false);
	if (status == B_OK)
		status = data->AddInt32("_style", int32(Border()));
	const BView* parts[] = {Target(), fHorizontalBar, fVerticalBar};
	for (const BView* part : parts) {
		if (status == B_OK && deep && part != nullptr)
			status = saffron::AddArchive(data, "_views", *part, true);
	}
	return status;
}

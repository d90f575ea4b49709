// The archive of a scroll bar: its range ("_range"), steps ("_steps"), value ("_val"),
// orientation ("_orient") and proportion ("_prop"). Its target is not archived: the scroll view
// that holds the bar gives it one again.
#include <ScrollBar.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

namespace {

// Rebuilds a scroll bar from an archive message and writes one in the same form. Range and steps
// are stored as two floats under one name, the lower end or small step at index 0 and the other at
// index 1. An orientation other than B_HORIZONTAL is read as vertical.
orientation ArchivedOrientation(const BMessage* data)
{
	return saffron::ArchivedInt32(data, "_orient", B_VERTICAL) == B_HORIZONTAL ? B_HORIZONTAL
																			   : B_VERTICAL;
}

} // namespace

BScrollBar::BScrollBar(BMessage* data) :
	BScrollBar(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data), nullptr,
		saffron::ArchivedFloat(data, "_range", 0, -1e30f, 1e30f, 0),
		saffron::ArchivedFloat(data, "_range", 0, -1e30f, 1e30f, 1), ArchivedOrientation(data))
{
	if (data == nullptr)
		return;
	// Without an archived mode, the one the delegated constructor chose for the orientation stays.
	if (data->HasInt32("_resize_mode"))
		SetResizingMode(saffron::ArchivedResizingMode(data));
	SetFlags(saffron::ArchivedFlags(data, Flags()));
	saffron::RestoreView(this, data);
	SetSteps(saffron::ArchivedFloat(data, "_steps", 1, 0, 1e30f, 0),
		saffron::ArchivedFloat(data, "_steps", 10, 0, 1e30f, 1));
	SetProportion(saffron::ArchivedFloat(data, "_prop", 0, 0, 1));
	// The range is already set by the delegated constructor, so SetValue clamps to the right ends.
	// With no archived value the bar keeps its minimum.
	SetValue(saffron::ArchivedFloat(data, "_val", Value(), -1e30f, 1e30f));
}

BArchivable* BScrollBar::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BScrollBar"))
		return nullptr;
	return new BScrollBar(data);
}

status_t BScrollBar::Archive(BMessage* data, bool deep) const
{
	status_t status = BView::Archive(data, deep);
	float first;
	float second;
	GetRange(&first, &second);
	// After the first failure nothing more is added, and that error is what the caller gets.
	if (status == B_OK)
		status = data->AddFloat("_range", first);
	if (status == B_OK)
		status = data->AddFloat("_range", second);
	GetSteps(&first, &second);
	if (status == B_OK)
		status = data->AddFloat("_steps", first);
	if (status == B_OK)
		status = data->AddFloat("_steps", second);
	if (status == B_OK)
		status = data->AddFloat("_val", Value());
	if (status == B_OK)
		status = data->AddInt32("_orient", int32(Orientation()));
	if (status == B_OK)
		status = data->AddFloat("_prop", Proportion());
	return status;
}

// The archive of a box: its border ("_style") and its text label ("_label").
#include <Box.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

namespace {

// A stored number outside B_PLAIN_BORDER to B_NO_BORDER gives the fallback. The check is made on
// the plain integer, before the cast, so a damaged archive cannot put an unknown border_style into
// the box.
border_style ArchivedBorder(const BMessage* data, border_style fallback)
{
	const int32 border = saffron::ArchivedInt32(data, "_style", fallback);
	return border >= B_PLAIN_BORDER && border <= B_NO_BORDER ? border_style(border) : fallback;
}

} // namespace

BBox::BBox(BMessage* data) :
	BBox(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP),
		ArchivedBorder(data, B_FANCY_BORDER))
{
	saffron::RestoreView(this, data);
	// A label view came back as one of the children; "_lview" says which.
	const int32 labelView = saffron::ArchivedInt32(data, "_lview", -1);
	const char* label = saffron::ArchivedLabel(data);
	// The index counts children, so it means something only after RestoreView has run. When it is
	// in range the label view wins and any "_label" text is ignored; otherwise the text is used.
	if (labelView >= 0 && labelView < CountChildren()) {
		BView* view = ChildAt(labelView);
		// Taken out of the child list first, because SetLabel is handed the view as a new label.
		RemoveChild(view);
		SetLabel(view);
	} else if (label != nullptr) {
		SetLabel(label);
	}
}

BArchivable* BBox::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BBox"))
		return nullptr;
	return new BBox(data);
}

status_t BBox::Archive(BMessage* data, bool deep) const
{
	status_t status = BView::Archive(data, deep);
	if (status == B_OK)
		status = data->AddInt32("_style", int32(Border()));
	if (status == B_OK && Label() != nullptr)
		status = data->AddString("_label", Label());
	// The position is of use only in a deep archive, where the children are stored too.
	if (status == B_OK && deep && LabelView() != nullptr) {
		for (int32 i = 0; i < CountChildren(); i++) {
			if (ChildAt(i) == LabelView())
				status = data->AddInt32("_lview", i);
		}
	}
	return status;
}

// What the archives of views share: their children and their drawing state.
#pragma once

#include <functional>

#include <Message.h>
#include <View.h>

class BControl;

namespace saffron {

// Adds the archive of each child of `view` that `include` accepts (every child without it) to
// "_views", in order.
status_t ArchiveChildren(
	const BView* view, BMessage* data, const std::function<bool(const BView*)>& include = {});
// Makes the archives in "_views" again and adds those that are views to `view`, in order;
// whatever else they make is deleted.
void InstantiateChildren(BView* view, const BMessage* data);
// Sets the view's colours, font, pen and modes from those of the fields that `data` holds with
// sound values; a control that sets a look of its own in its constructor calls it after.
void ApplyArchivedLook(BView* view, const BMessage* data);

} // namespace saffron

namespace saffron {

// The fields every view's constructor takes, read from its archive with the view's defaults.
BRect ArchivedFrame(const BMessage* data);
const char* ArchivedViewName(const BMessage* data);
uint32 ArchivedResizingMode(const BMessage* data);
uint32 ArchivedFlags(const BMessage* data, uint32 fallback);
// What a view made by its ordinary constructor takes from its archive after: its look (see
// ApplyArchivedLook) and its children.
void RestoreView(BView* view, const BMessage* data);
// The label "_label", and a copy of "_msg" that the caller owns (null when there is none).
const char* ArchivedLabel(const BMessage* data);
BMessage* ArchivedModel(const BMessage* data);
// The B_ALIGN_LEFT, B_ALIGN_RIGHT or B_ALIGN_CENTER the field holds, else `fallback`.
alignment ArchivedAlignment(const BMessage* data, const char* name, alignment fallback);
// A control's value ("_val") and whether it is disabled ("_disable").
void RestoreControlState(BControl* control, const BMessage* data);
// The int32 field as an rgb_color's four bytes, as colours are archived.
int32 PackedColor(rgb_color color);
bool ArchivedColor(const BMessage* data, const char* name, rgb_color* color);

} // namespace saffron

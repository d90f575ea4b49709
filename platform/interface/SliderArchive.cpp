// The archive of a slider: a control's, with its limits and their labels, its look and its
// modification message.
#include <Slider.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

namespace {

// Rebuilds a slider from an archive message and writes one back. The constructor passes frame,
// name, label, limits and thumb style to the ordinary constructor, then applies the remaining
// fields through the public setters, where a missing field mostly falls back to the slider's
// current setting. Archive adds the same fields on top of the control's own, so each name and type
// has to match on both sides: a style stored as int16 is not found by a reader asking for int32.
thumb_style ArchivedThumb(const BMessage* data)
{
	int16 style;
	if (data == nullptr || data->FindInt16("_sstyle", &style) != B_OK)
		return B_BLOCK_THUMB;
	return style == B_TRIANGLE_THUMB ? B_TRIANGLE_THUMB : B_BLOCK_THUMB;
}

} // namespace

BSlider::BSlider(BMessage* data) :
	BSlider(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedLabel(data), saffron::ArchivedModel(data),
		saffron::ArchivedInt32(data, "_min", 0), saffron::ArchivedInt32(data, "_max", 100),
		ArchivedThumb(data), saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS))
{
	saffron::RestoreView(this, data);
	if (data == nullptr)
		return;
	// Only the exact vertical value gives a vertical slider; a missing or unknown number gives a
	// horizontal one.
	const int32 orientation = saffron::ArchivedInt32(data, "_orient", B_HORIZONTAL);
	SetOrientation(orientation == B_VERTICAL ? B_VERTICAL : B_HORIZONTAL);
	// The setter takes ownership, hence release(); without an archived message it gets null and
	// dragging sends nothing.
	SetModificationMessage(saffron::ArchivedMessage(data, "_mod_msg").release());
	SetLimitLabels(
		saffron::ArchivedString(data, "_minlbl"), saffron::ArchivedString(data, "_maxlbl"));
	SetKeyIncrementValue(saffron::ArchivedInt32(data, "_incrementvalue", KeyIncrementValue()));
	SetHashMarkCount(saffron::ArchivedInt32(data, "_hashcount", HashMarkCount()));
	// The range is checked before the cast, so a number outside 0 to 3 never becomes a
	// hash_mark_location and the current marks stay.
	int16 hashMarks;
	if (data->FindInt16("_hashloc", &hashMarks) == B_OK && hashMarks >= B_HASH_MARKS_NONE &&
		hashMarks <= B_HASH_MARKS_BOTH)
		SetHashMarks(hash_mark_location(hashMarks));
	// A negative pause is skipped, while any other is clamped by the setter: 100 becomes 5000.
	const int32 snooze = saffron::ArchivedInt32(data, "_sdelay", SnoozeAmount());
	if (snooze >= 0)
		SetSnoozeAmount(snooze);
	rgb_color color;
	if (saffron::ArchivedColor(data, "_bcolor", &color))
		SetBarColor(color);
	// The fill is switched on only when a colour was archived, which mirrors Archive, where the
	// field is left out unless FillColor() returns true.
	if (saffron::ArchivedColor(data, "_fcolor", &color))
		UseFillColor(true, &color);
	SetBarThickness(saffron::ArchivedFloat(data, "_bthickness", BarThickness(), 1, 1000));
	saffron::RestoreControlState(this, data);
}

BArchivable* BSlider::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BSlider"))
		return nullptr;
	return new BSlider(data);
}

status_t BSlider::Archive(BMessage* data, bool deep) const
{
	// The first failure skips the additions that follow and is returned, so `data` may then hold
	// part of the slider.
	status_t status = BControl::Archive(data, deep);
	if (status == B_OK && ModificationMessage() != nullptr)
		status = data->AddMessage("_mod_msg", ModificationMessage());
	if (status == B_OK)
		status = data->AddInt32("_sdelay", SnoozeAmount());
	if (status == B_OK)
		status = data->AddInt32("_bcolor", saffron::PackedColor(BarColor()));
	rgb_color fill;
	if (status == B_OK && FillColor(&fill))
		status = data->AddInt32("_fcolor", saffron::PackedColor(fill));
	if (status == B_OK && MinLimitLabel() != nullptr)
		status = data->AddString("_minlbl", MinLimitLabel());
	if (status == B_OK && MaxLimitLabel() != nullptr)
		status = data->AddString("_maxlbl", MaxLimitLabel());
	int32 minimum;
	int32 maximum;
	GetLimits(&minimum, &maximum);
	if (status == B_OK)
		status = data->AddInt32("_min", minimum);
	if (status == B_OK)
		status = data->AddInt32("_max", maximum);
	if (status == B_OK)
		status = data->AddInt32("_incrementvalue", KeyIncrementValue());
	if (status == B_OK)
		status = data->AddInt32("_hashcount", HashMarkCount());
	if (status == B_OK)
		status = data->AddInt16("_hashloc", int16(HashMarks()));
	if (status == B_OK)
		status = data->AddInt16("_sstyle", int16(Style()));
	if (status == B_OK)
		status = data->AddInt32("_orient", int32(Orientation()));
	if (status == B_OK)
		status = data->AddFloat("_bthickness", BarThickness());
	return status;
}

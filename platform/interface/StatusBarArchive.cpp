// The archive of a status bar: its labels, texts, value, maximum, bar height and colour.
#include <StatusBar.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

namespace {

// Larger values are taken for damage.
constexpr float kMaxArchivedValue = 1e30f;

} // namespace

// Frame, name and labels go through the ordinary constructor, and the remaining state is then
// restored through the setters, so their limits apply to archived values too.
BStatusBar::BStatusBar(BMessage* data) :
	BStatusBar(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedString(data, "_label"), saffron::ArchivedString(data, "_tlabel"))
{
	SetResizingMode(saffron::ArchivedResizingMode(data));
	SetFlags(saffron::ArchivedFlags(data, Flags()));
	saffron::RestoreView(this, data);
	if (data == nullptr)
		return;
	// SetBarHeight ignores heights under 5, so an archived 3 leaves the default of 16.
	SetBarHeight(saffron::ArchivedFloat(data, "_high", BarHeight(), 1, 10000));
	rgb_color color;
	if (saffron::ArchivedColor(data, "_bcolor", &color))
		SetBarColor(color);
	// The maximum has to come before the value, because SetTo clamps to it: 150 of 200 would
	// otherwise be cut to 100.
	SetMaxValue(saffron::ArchivedFloat(data, "_max", MaxValue(), 0, kMaxArchivedValue));
	SetTo(saffron::ArchivedFloat(data, "_val", 0, 0, kMaxArchivedValue),
		saffron::ArchivedString(data, "_text"), saffron::ArchivedString(data, "_ttext"));
}

BArchivable* BStatusBar::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BStatusBar"))
		return nullptr;
	return new BStatusBar(data);
}

status_t BStatusBar::Archive(BMessage* data, bool deep) const
{
	status_t status = BView::Archive(data, deep);
	// Each step runs only while the status is B_OK, so the first error is the one returned.
	if (status == B_OK)
		status = data->AddFloat("_high", BarHeight());
	if (status == B_OK)
		status = data->AddInt32("_bcolor", saffron::PackedColor(BarColor()));
	if (status == B_OK)
		status = data->AddFloat("_val", CurrentValue());
	if (status == B_OK)
		status = data->AddFloat("_max", MaxValue());
	const char* texts[][2] = {{"_text", Text()}, {"_ttext", TrailingText()}, {"_label", Label()},
		{"_tlabel", TrailingLabel()}};
	for (const auto& text : texts) {
		// Empty strings are left out of the archive.
		if (status == B_OK && text[1] != nullptr && text[1][0] != '\0')
			status = data->AddString(text[0], text[1]);
	}
	return status;
}

// The archive of a window: its frame, title, look, feel, flags, limits, pulse and its views.
#include <Window.h>

#include <memory>

#include <View.h>

#include "WindowKind.h"
#include "app/ArchivingPrivate.h"

namespace {

// Archived windows larger than this on a side are taken for damage: the backing store of one is
// made at once.
constexpr float kMaxArchivedWindowSide = 16384;

// A bad frame is replaced whole, not clamped: with a width of 20000 the position is dropped too,
// and the window gets (100, 100, 399, 299). A side of exactly 16384 still passes.
BRect ArchivedFrame(const BMessage* data)
{
	const BRect fallback(100, 100, 399, 299);
	const BRect frame = saffron::ArchivedRect(data, "_frame", fallback);
	if (frame.Width() < 0 || frame.Height() < 0 || frame.Width() > kMaxArchivedWindowSide ||
		frame.Height() > kMaxArchivedWindowSide)
		return fallback;
	return frame;
}

// The stored number is checked before it is cast, so a look the kit does not know becomes the
// titled one instead of reaching the window.
window_look ArchivedLook(const BMessage* data)
{
	const int32 look = saffron::ArchivedInt32(data, "_wlook", B_TITLED_WINDOW_LOOK);
	return saffron::IsWindowLook(look) ? window_look(look) : B_TITLED_WINDOW_LOOK;
}

window_feel ArchivedFeel(const BMessage* data)
{
	const int32 feel = saffron::ArchivedInt32(data, "_wfeel", B_NORMAL_WINDOW_FEEL);
	return saffron::IsWindowFeel(feel) ? window_feel(feel) : B_NORMAL_WINDOW_FEEL;
}

} // namespace

// The helpers are called with `data` before the body tests it for null. The frame is in place
// before the limits, so SetSizeLimits can still resize a window that lies outside them.
BWindow::BWindow(BMessage* data) :
	BWindow(ArchivedFrame(data), saffron::ArchivedString(data, "_title", ""), ArchivedLook(data),
		ArchivedFeel(data), uint32(saffron::ArchivedInt32(data, "_flags", 0)),
		uint32(saffron::ArchivedInt32(data, "_wspace", int32(B_CURRENT_WORKSPACE))))
{
	if (data == nullptr)
		return;
	float limits[4];
	bool haveLimits = true;
	for (int32 i = 0; i < 4; i++) {
		// -1 lies outside the 0 to 32768 range and marks a value that could not be read; one such
		// value drops all four limits.
		limits[i] = saffron::ArchivedFloat(data, "_sizel", -1, 0, 32768, i);
		haveLimits = haveLimits && limits[i] >= 0;
	}
	// A minimum above its maximum, such as 200 and 100, also leaves the default limits.
	if (haveLimits && limits[0] <= limits[1] && limits[2] <= limits[3])
		SetSizeLimits(limits[0], limits[1], limits[2], limits[3]);
	const float zoomWidth = saffron::ArchivedFloat(data, "_zoom", -1, 0, 32768, 0);
	const float zoomHeight = saffron::ArchivedFloat(data, "_zoom", -1, 0, 32768, 1);
	if (zoomWidth >= 0 && zoomHeight >= 0)
		SetZoomLimits(zoomWidth, zoomHeight);
	// 0 is accepted because it stops the pulses; a missing or negative rate keeps the default.
	int64 pulse;
	if (data->FindInt64("_pulse", &pulse) == B_OK && pulse >= 0)
		SetPulseRate(pulse);
	// A view that cannot be instantiated is skipped and the ones after it are still added.
	// AddChild takes over the released pointer.
	for (int32 i = 0; data->HasMessage("_views", i); i++) {
		std::unique_ptr<BView> view = saffron::InstantiateArchived<BView>(data, "_views", i);
		if (view != nullptr)
			AddChild(view.release());
	}
}

BArchivable* BWindow::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BWindow"))
		return nullptr;
	return new BWindow(data);
}

// Each field is added only while `status` is B_OK, so the first error is the one returned, and
// `data` keeps what was added before it.
status_t BWindow::Archive(BMessage* data, bool deep) const
{
	status_t status = BLooper::Archive(data, deep);
	if (status == B_OK)
		status = data->AddRect("_frame", fFrame);
	if (status == B_OK)
		status = data->AddString("_title", fTitle.String());
	if (status == B_OK)
		status = data->AddInt32("_wlook", int32(fLook));
	if (status == B_OK)
		status = data->AddInt32("_wfeel", int32(fFeel));
	if (status == B_OK)
		status = data->AddInt32("_flags", int32(fFlags));
	if (status == B_OK)
		status = data->AddInt32("_wspace", int32(fWorkspaces));
	// The constructor reads "_sizel" back by index, so this order must match its SetSizeLimits
	// call.
	const float limits[4] = {
		fLimits.minWidth, fLimits.maxWidth, fLimits.minHeight, fLimits.maxHeight};
	for (const float limit : limits) {
		if (status == B_OK)
			status = data->AddFloat("_sizel", limit);
	}
	if (status == B_OK)
		status = data->AddFloat("_zoom", fLimits.maxZoomWidth);
	if (status == B_OK)
		status = data->AddFloat("_zoom", fLimits.maxZoomHeight);
	if (status == B_OK)
		status = data->AddInt64("_pulse", fPulseRate);
	// Only the top views are walked here, in the order in which the constructor adds them back.
	if (status == B_OK && deep) {
		for (int32 i = 0; status == B_OK && i < CountChildren(); i++)
			status = saffron::AddArchive(data, "_views", *ChildAt(i), true);
	}
	return status;
}

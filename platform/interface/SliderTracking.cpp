// BSlider: dragging the thumb, looking at the pointer at most once per snooze amount.
#include <Slider.h>

#include <algorithm>

#include <MessageRunner.h>
#include <Messenger.h>
#include <OS.h>

#include "ControlPrivate.h"

namespace {

constexpr int32 kMinSnooze = 5000;
constexpr int32 kMaxSnooze = 1000000;

} // namespace

void BSlider::SetSnoozeAmount(int32 microseconds)
{
	fSnoozeAmount = std::clamp(microseconds, kMinSnooze, kMaxSnooze);
}

int32 BSlider::SnoozeAmount() const
{
	return fSnoozeAmount;
}

void BSlider::_PointerMoved(BPoint where)
{
	fPendingPoint = where;
	fPointPending = true;
	const bigtime_t wait = fLastPoll + fSnoozeAmount - system_time();
	if (wait <= 0) {
		_TakePendingPoint();
		return;
	}
	// The pause may have been changed since the look was put off.
	if (fPollRunner != nullptr && fPollRunner->SetInterval(wait) == B_OK)
		return;
	BMessage poll(saffron::kSliderPollMessage);
	fPollRunner = std::make_unique<BMessageRunner>(BMessenger(this), &poll, wait, 1);
	// Without a runner (the window is going away) the move is taken at the release.
	if (fPollRunner->InitCheck() != B_OK)
		fPollRunner.reset();
}

void BSlider::_TakePendingPoint()
{
	fPollRunner.reset();
	if (!fTracking || !fPointPending)
		return;
	fPointPending = false;
	fLastPoll = system_time();
	_TrackTo(fPendingPoint);
}

void BSlider::_StopTracking()
{
	fTracking = false;
	fPointPending = false;
	fPollRunner.reset();
}

// Windows' pulses: a runner posting B_PULSE to the window, handed to the views that ask for it.
#include "Window.h"

#include <cassert>

#include <AppDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>

namespace {

void PulseTree(BView* view)
{
	if ((view->Flags() & B_PULSE_NEEDED) != 0)
		view->Pulse();
	// A pulse may add or remove children: count again at every step.
	for (int32 i = 0; i < view->CountChildren(); i++)
		PulseTree(view->ChildAt(i));
}

} // namespace

void BWindow::SetPulseRate(bigtime_t rate)
{
	assert(IsLocked() && "BWindow::SetPulseRate needs the window's lock");
	if (rate < 0)
		return;
	fPulseRate = rate;
	if (rate == 0) {
		fPulseRunner.reset();
		return;
	}
	if (fPulseRunner != nullptr)
		fPulseRunner->SetInterval(rate);
	else if (Thread() >= 0)
		_StartPulse();
}

bigtime_t BWindow::PulseRate() const
{
	return fPulseRate;
}

void BWindow::_StartPulse()
{
	if (fPulseRate <= 0 || fPulseRunner != nullptr)
		return;
	BMessage pulse(B_PULSE);
	auto runner = std::make_unique<BMessageRunner>(BMessenger(this), &pulse, fPulseRate);
	if (runner->InitCheck() == B_OK)
		fPulseRunner = std::move(runner);
}

void BWindow::_Pulse()
{
	for (int32 i = 0; i < CountChildren(); i++)
		PulseTree(ChildAt(i));
}

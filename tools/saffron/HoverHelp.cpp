// The help bubble's timing: re-armed on every move, shown after a rest, hidden on leaving.
#include "HoverHelp.h"

#include <chrono>

#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>
#include <bubble/Bubble.h>

namespace saffron::tool {

namespace {

constexpr uint32 kRested = 'rest';
constexpr const char* kSerial = "serial";

} // namespace

HoverHelp::HoverHelp(MBubble* bubble) :
	BHandler("hover help"),
	fBubble(bubble),
	fRestSerial(0),
	fRestingOn(nullptr),
	fShowingFor(nullptr),
	fShown(0)
{
}

HoverHelp::~HoverHelp() = default;

// Views are known by address, so they must outlive their entry's use. A second call for the same
// view replaces its text.
void HoverHelp::SetHelp(BView* view, const char* text)
{
	fTexts[view] = text;
}

void HoverHelp::PointerMoved(BPoint where)
{
	BView* view = _HelpedViewAt(where);
	// Moving within the same view, or among its children, keeps the bubble up.
	if (fShowingFor != nullptr && view != fShowingFor)
		Hide();
	fRestingOn = view;
	// Deleting the runner stops its timer, so each move starts the wait afresh.
	fRest.reset();
	if (view == nullptr || fShowingFor != nullptr)
		return;
	BMessage rested(kRested);
	// A message already queued when its runner is deleted still arrives; its older number makes
	// MessageReceived drop it.
	rested.AddInt32(kSerial, ++fRestSerial);
	fRest = std::make_unique<BMessageRunner>(BMessenger(this), &rested, kRestTime, 1);
}

void HoverHelp::Hide()
{
	fRest.reset();
	if (fShowingFor == nullptr)
		return;
	fShowingFor = nullptr;
	fBubble->Hide();
}

void HoverHelp::MessageReceived(BMessage* message)
{
	if (message->what != kRested) {
		BHandler::MessageReceived(message);
		return;
	}
	int32 serial;
	if (message->FindInt32(kSerial, &serial) == B_OK && serial == fRestSerial)
		_Show();
}

int32 HoverHelp::CountShown()
{
	std::scoped_lock guard(fShownMutex);
	return fShown;
}

// The condition is tested before the first wait, so a bubble shown between CountShown and this
// call is not missed.
bool HoverHelp::WaitForShown(int32 count, bigtime_t timeout)
{
	std::unique_lock guard(fShownMutex);
	return fShownChanged.wait_for(
		guard, std::chrono::microseconds(timeout), [&] { return fShown > count; });
}

// Climbs from the innermost view to its parents, so the nearest one with a text wins.
BView* HoverHelp::_HelpedViewAt(BPoint where) const
{
	BWindow* window = Looper() != nullptr ? dynamic_cast<BWindow*>(Looper()) : nullptr;
	if (window == nullptr)
		return nullptr;
	for (BView* view = window->FindView(where); view != nullptr; view = view->Parent()) {
		if (fTexts.count(view) != 0)
			return view;
	}
	return nullptr;
}

void HoverHelp::_Show()
{
	if (fRestingOn == nullptr || fShowingFor != nullptr)
		return;
	// The pointer may have left the window since, which the window does not hear of.
	BPoint where;
	uint32 buttons;
	fRestingOn->GetMouse(&where, &buttons, false);
	if (!fRestingOn->Bounds().Contains(where))
		return;
	fBubble->SetText(fTexts[fRestingOn].String());
	fBubble->Show();
	fShowingFor = fRestingOn;
	// Only the counter is shared with other threads, so the lock starts here and leaves out the
	// bubble's calls.
	std::scoped_lock guard(fShownMutex);
	fShown++;
	fShownChanged.notify_all();
}

} // namespace saffron::tool

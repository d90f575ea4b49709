// Handlers' observers: watching a subject, and the notices it sends its observers.
#include <Handler.h>

#include <algorithm>
#include <memory>

#include <AppDefs.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperPort.h"
#include "LooperRoster.h"
#include "ObserverPrivate.h"

namespace saffron {

// Keeps a subject's observers as messengers, with the codes each one watches, and sends them
// notices. Watching through a messenger posts a request that the subject's looper hands to
// _TakeObserverRequest, while watching with a handler pointer changes the list at once.
// SendNotices takes a snapshot of the observers that match and sends to them after the list's
// mutex is released. The list is made when the first observer is added, and its own mutex guards
// it, so these methods do not assert the looper's lock.
void ObserverList::Add(const BMessenger& observer, uint32 what)
{
	std::scoped_lock guard(fMutex);
	auto found = std::find_if(fObservers.begin(), fObservers.end(),
		[&](const Observer& each) { return each.messenger == observer; });
	if (found == fObservers.end())
		found = fObservers.insert(fObservers.end(), Observer{observer, false, {}});
	// Watching everything is a flag beside the single codes, not instead of them. After watching
	// all and then code 5, stopping 5 leaves the flag set and the observer in the list.
	if (what == B_OBSERVER_OBSERVE_ALL)
		found->all = true;
	else if (std::find(found->whats.begin(), found->whats.end(), what) == found->whats.end())
		found->whats.push_back(what);
}

bool ObserverList::Remove(const BMessenger& observer, uint32 what)
{
	std::scoped_lock guard(fMutex);
	auto found = std::find_if(fObservers.begin(), fObservers.end(),
		[&](const Observer& each) { return each.messenger == observer; });
	if (found == fObservers.end())
		return false;
	// Stopping all drops the whole entry, with the codes that were asked for one by one.
	if (what == B_OBSERVER_OBSERVE_ALL) {
		fObservers.erase(found);
		return true;
	}
	// An observer of everything cannot leave out a single code: unless that code was also added by
	// itself, nothing changes and the result is false.
	if (std::erase(found->whats, what) == 0)
		return false;
	// An entry that watches nothing must go, or HasObservers would still count it.
	if (!found->all && found->whats.empty())
		fObservers.erase(found);
	return true;
}

std::vector<BMessenger> ObserverList::ObserversOf(uint32 what)
{
	std::scoped_lock guard(fMutex);
	_DropGone();
	std::vector<BMessenger> observers;
	for (const Observer& each : fObservers) {
		if (each.all || std::find(each.whats.begin(), each.whats.end(), what) != each.whats.end())
			observers.push_back(each.messenger);
	}
	return observers;
}

bool ObserverList::HasObservers()
{
	std::scoped_lock guard(fMutex);
	_DropGone();
	return !fObservers.empty();
}

bool ObserverList::_IsGone(const BMessenger& messenger)
{
	if (!messenger.IsValid())
		return true;
	// Tokens are never reused, so a token the roster no longer knows is a deleted handler.
	const int32 token = messenger.fHandlerToken.load();
	// The preferred handler's token stands for whichever handler is preferred at the time, so the
	// roster is not asked about it and the messenger's validity alone decides.
	return token != kPreferredHandlerToken && LooperRoster::Default().HandlerFor(token) == nullptr;
}

// The caller must hold fMutex, as ObserversOf and HasObservers do.
void ObserverList::_DropGone()
{
	std::erase_if(fObservers, [](const Observer& each) { return _IsGone(each.messenger); });
}

} // namespace saffron

using saffron::ObserverList;

namespace {

// Builds the request that _TakeObserverRequest reads on the subject's side. After that the result
// is only that of the sending, so B_OK does not mean that the subject has changed its list yet.
status_t PostObserverRequest(
	BHandler* watcher, const BMessenger& subject, uint32 request, uint32 what)
{
	status_t status = B_OK;
	const BMessenger self(watcher, nullptr, &status);
	if (status != B_OK)
		return B_BAD_HANDLER;
	BMessage message(request);
	message.AddMessenger(saffron::kObserverField, self);
	message.AddInt32(B_OBSERVE_WHAT_CHANGE, static_cast<int32>(what));
	return subject.SendMessage(&message);
}

// A messenger for a local observer; B_BAD_VALUE without one, B_BAD_HANDLER outside a looper.
status_t ObserverMessenger(BHandler* observer, BMessenger* messenger)
{
	if (observer == nullptr)
		return B_BAD_VALUE;
	status_t status = B_OK;
	*messenger = BMessenger(observer, nullptr, &status);
	return status == B_OK ? static_cast<status_t>(B_OK) : B_BAD_HANDLER;
}

} // namespace

status_t BHandler::StartWatching(BMessenger target, uint32 what)
{
	return PostObserverRequest(this, target, saffron::kStartObserving, what);
}

status_t BHandler::StartWatchingAll(BMessenger target)
{
	return StartWatching(target, B_OBSERVER_OBSERVE_ALL);
}

status_t BHandler::StopWatching(BMessenger target, uint32 what)
{
	return PostObserverRequest(this, target, saffron::kStopObserving, what);
}

status_t BHandler::StopWatchingAll(BMessenger target)
{
	return StopWatching(target, B_OBSERVER_OBSERVE_ALL);
}

status_t BHandler::StartWatching(BHandler* observer, uint32 what)
{
	BMessenger messenger;
	const status_t status = ObserverMessenger(observer, &messenger);
	if (status != B_OK)
		return status;
	_Observers()->Add(messenger, what);
	return B_OK;
}

status_t BHandler::StartWatchingAll(BHandler* observer)
{
	return StartWatching(observer, B_OBSERVER_OBSERVE_ALL);
}

status_t BHandler::StopWatching(BHandler* observer, uint32 what)
{
	BMessenger messenger;
	const status_t status = ObserverMessenger(observer, &messenger);
	if (status != B_OK)
		return status;
	// Read directly and not through _Observers(), so that stopping a watch does not create a list.
	// B_BAD_VALUE also tells that the observer was not watching this code.
	ObserverList* observers = fObservers.load();
	return observers != nullptr && observers->Remove(messenger, what) ? B_OK : B_BAD_VALUE;
}

status_t BHandler::StopWatchingAll(BHandler* observer)
{
	return StopWatching(observer, B_OBSERVER_OBSERVE_ALL);
}

void BHandler::SendNotices(uint32 what, const BMessage* notice)
{
	ObserverList* observers = fObservers.load();
	if (observers == nullptr)
		return;
	const std::vector<BMessenger> targets = observers->ObserversOf(what);
	if (targets.empty())
		return;
	BMessage message;
	// The notice is copied, so the caller's message stays as it was. A notice whose what is 7,
	// sent for code 3, arrives as B_OBSERVER_NOTICE_CHANGE with 7 as the original what and 3 as
	// the change.
	if (notice != nullptr) {
		message = *notice;
		// Removed before it is added, because a notice that is passed on may already carry the
		// field and a reader would find the old value first.
		message.RemoveName(B_OBSERVE_ORIGINAL_WHAT);
		message.AddInt32(B_OBSERVE_ORIGINAL_WHAT, static_cast<int32>(notice->what));
	}
	message.what = B_OBSERVER_NOTICE_CHANGE;
	message.RemoveName(B_OBSERVE_WHAT_CHANGE);
	message.AddInt32(B_OBSERVE_WHAT_CHANGE, static_cast<int32>(what));
	// An observer whose looper quit meanwhile is dropped at the next look.
	for (const BMessenger& target : targets)
		target.SendMessage(&message, this);
}

bool BHandler::IsWatched() const
{
	ObserverList* observers = fObservers.load();
	// Asking also drops the observers that are gone, so a subject whose observers were all deleted
	// is not watched.
	return observers != nullptr && observers->HasObservers();
}

ObserverList* BHandler::_Observers()
{
	ObserverList* observers = fObservers.load();
	if (observers != nullptr)
		return observers;
	auto made = std::make_unique<ObserverList>();
	// Two threads may both find no list. The one that loses the exchange gets the winner's list in
	// observers, and its own is deleted with made; the winner releases its list to fObservers.
	if (fObservers.compare_exchange_strong(observers, made.get()))
		return made.release();
	return observers;
}

// True means that the request is used up, and BLooper::_Dispatch then neither filters nor
// dispatches it. A request that lacks a field gives false and goes on like an ordinary message.
bool BHandler::_TakeObserverRequest(const BMessage& message)
{
	if (message.what != saffron::kStartObserving && message.what != saffron::kStopObserving)
		return false;
	BMessenger observer;
	int32 what = 0;
	if (message.FindMessenger(saffron::kObserverField, &observer) != B_OK ||
		message.FindInt32(B_OBSERVE_WHAT_CHANGE, &what) != B_OK)
		return false;
	// Only a start request may create the list; a stop request to a handler without one has
	// nothing to undo.
	if (message.what == saffron::kStartObserving)
		_Observers()->Add(observer, static_cast<uint32>(what));
	else if (ObserverList* observers = fObservers.load())
		observers->Remove(observer, static_cast<uint32>(what));
	return true;
}

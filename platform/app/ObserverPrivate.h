// The observers of one handler: who watches which change codes.
#pragma once

#include <mutex>
#include <vector>

#include <Messenger.h>
#include <SupportDefs.h>

namespace saffron {

// The messages a handler posts to a subject to start or stop watching it (the messenger forms of
// BHandler::StartWatching and StopWatching): the watcher under kObserverField, the code under
// B_OBSERVE_WHAT_CHANGE.
constexpr uint32 kStartObserving = '_OBS';
constexpr uint32 kStopObserving = '_OBP';
constexpr char kObserverField[] = "be:observer";

// Observers are kept as messengers, so one that is deleted is never touched: it is dropped when
// found gone (its looper quit, or the handler itself deleted). Safe to use from any thread.
class ObserverList {
public:
	// B_OBSERVER_OBSERVE_ALL watches every code.
	void Add(const BMessenger& observer, uint32 what);
	// B_OBSERVER_OBSERVE_ALL ends every watch of `observer`; false when it did not watch `what`.
	bool Remove(const BMessenger& observer, uint32 what);
	// The observers of `what` that still exist; the others are dropped.
	std::vector<BMessenger> ObserversOf(uint32 what);
	// Whether an observer that still exists is left; the others are dropped.
	bool HasObservers();

private:
	struct Observer {
		BMessenger messenger;
		bool all;
		std::vector<uint32> whats;
	};

	static bool _IsGone(const BMessenger& messenger);
	void _DropGone();

	std::mutex fMutex;
	std::vector<Observer> fObservers;
};

} // namespace saffron

// A looper's modal loop: its messages dispatched from inside one of its own dispatches.
#include "Looper.h"

#include <cassert>
#include <utility>

#include <Message.h>

#include "LooperPort.h"
#include "LooperRoster.h"

using saffron::LooperPort;
using saffron::LooperRoster;

bool BLooper::_DispatchUntil(uint32 what)
{
	assert(find_thread(nullptr) == fPort->Thread() && IsLocked() &&
		"BLooper::_DispatchUntil runs in the looper's thread with its lock");
	const std::shared_ptr<LooperPort> port = fPort;
	std::unique_ptr<BMessage> outer = std::move(fCurrentMessage);
	// As between the messages of the loop itself, other threads may lock the looper while it
	// waits: every level the outer dispatch holds is given back, and taken again at the end.
	const int32 depth = port->CountLocks();
	for (int32 i = 0; i < depth; i++)
		port->Unlock();
	// The dispatch that waits here is no pending work while it waits.
	LooperRoster::Default().EndWork();

	// The outer dispatch is work again before the message that ends the wait stops being so:
	// WaitIdle() must not find the kit idle in between.
	bool resumed = false;
	const auto resume = [&] {
		LooperRoster::Default().BeginWork();
		resumed = true;
	};
	bool arrived = false;
	LooperPort::Entry entry;
	while (port->Next(&entry)) {
		if (entry.message->what == what && entry.handlerToken == saffron::kPreferredHandlerToken) {
			resume();
			port->Done();
			arrived = true;
			break;
		}
		if (port->Lock(B_INFINITE_TIMEOUT) != B_OK) {
			resume();
			port->Done();
			break;
		}
		if (port->IsStopRequested()) {
			port->PutBack(std::move(entry));
			port->Unlock();
			break;
		}
		_Dispatch(std::move(entry.message), entry.handlerToken);
		port->Unlock();
		// Deleting the looper waits for the outer dispatch to be over.
		if (fDeleteWhenDone) {
			resume();
			port->Done();
			break;
		}
		port->Done();
	}

	if (!resumed)
		LooperRoster::Default().BeginWork();
	for (int32 i = 0; i < depth; i++)
		port->Lock(B_INFINITE_TIMEOUT);
	fCurrentMessage = std::move(outer);
	return arrived;
}

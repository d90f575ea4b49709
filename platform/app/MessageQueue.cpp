// Message queues: a looper's own, or one of the application's, over a looper port's queue.
#include "MessageQueue.h"

#include "LooperPort.h"

// A queue of its own is a port that never runs: no loop takes from it, and its messages are no
// pending work of the kit.
BMessageQueue::BMessageQueue() :
	fPort(std::make_shared<saffron::LooperPort>())
{
}

BMessageQueue::BMessageQueue(std::shared_ptr<saffron::LooperPort> port) :
	fPort(std::move(port))
{
}

BMessageQueue::~BMessageQueue() = default;

void BMessageQueue::AddMessage(BMessage* message)
{
	if (message == nullptr)
		return;
	std::unique_ptr<BMessage> owned(message);
	// A closed port (a looper quitting) drops it, as the looper would.
	fPort->Post({std::move(owned), saffron::kPreferredHandlerToken});
}

void BMessageQueue::RemoveMessage(BMessage* message)
{
	if (message != nullptr)
		fPort->RemoveMessage(message);
}

int32 BMessageQueue::CountMessages() const
{
	return fPort->CountMessages();
}

bool BMessageQueue::IsEmpty() const
{
	return CountMessages() == 0;
}

BMessage* BMessageQueue::FindMessage(int32 index) const
{
	return fPort->FindMessage(index);
}

BMessage* BMessageQueue::FindMessage(uint32 what, int32 index) const
{
	return fPort->FindMessage(what, index);
}

BMessage* BMessageQueue::NextMessage()
{
	return fPort->TakeFirst().release();
}

bool BMessageQueue::IsNextMessage(const BMessage* message) const
{
	return message != nullptr && fPort->FindMessage(0) == message;
}

bool BMessageQueue::Lock()
{
	fPort->LockQueue();
	return true;
}

void BMessageQueue::Unlock()
{
	fPort->UnlockQueue();
}

bool BMessageQueue::IsLocked() const
{
	return fPort->IsQueueLockedByCaller();
}

// A looper's lock and queue, which messengers and waiting lockers may hold past the looper's life.
#include "LooperPort.h"

#include <algorithm>
#include <cassert>

#include "LooperRoster.h"
#include "WaitFor.h"

namespace saffron {

// A new port is open, unowned and not running. Three mutexes split its state: fQueueMutex covers
// the queue, its owner and the running flag, fLockMutex the looper's lock and its counts, and
// fNameMutex the name. No method here holds two of them at once.
LooperPort::LooperPort() :
	fClosed(false),
	fThread(-1),
	fLoopWaiting(false),
	fRunning(false),
	fStopRequested(false),
	fQueueOwner(-1),
	fQueueLockCount(0),
	fOwner(-1),
	fLockCount(0),
	fLockRequests(0)
{
}

LooperPort::~LooperPort() = default;

status_t LooperPort::Lock(bigtime_t timeout)
{
	const thread_id self = find_thread(nullptr);
	std::unique_lock guard(fLockMutex);
	// Tested before fClosed, so a thread that owns the lock can still nest while it closes and
	// deletes the looper. Nesting raises only the depth: after two calls by one thread fLockCount
	// is 2 but fLockRequests is still 1.
	if (fOwner.load() == self) {
		fLockCount++;
		return B_OK;
	}
	if (fClosed.load())
		return B_BAD_VALUE;
	fLockRequests++;
	const bool free = WaitFor(
		fLockFree, guard, timeout, [this] { return fClosed.load() || fOwner.load() == -1; });
	// Closing wins even when the lock is free by now. A waiter that gives up takes back its own
	// request; one that succeeds keeps it counted until its outermost Unlock().
	if (fClosed.load() || !free) {
		fLockRequests--;
		return fClosed.load() ? B_BAD_VALUE : B_TIMED_OUT;
	}
	fOwner.store(self);
	fLockCount = 1;
	return B_OK;
}

void LooperPort::Unlock()
{
	std::unique_lock guard(fLockMutex);
	const bool owner = fOwner.load() == find_thread(nullptr);
	assert(owner && "BLooper::Unlock by a thread that does not hold the lock");
	if (!owner)
		return;
	if (--fLockCount > 0)
		return;
	fOwner.store(-1);
	fLockRequests--;
	// Woken under the mutex: the thread that takes the lock next may delete the looper, and
	// with it this port, as soon as the mutex is free.
	fLockFree.notify_one();
}

bool LooperPort::IsLockedByCaller() const
{
	// Needs no mutex: only the calling thread ever stores its own id here or clears it again, so
	// the answer cannot change under the caller.
	return fOwner.load() == find_thread(nullptr);
}

void LooperPort::SetName(const char* name)
{
	std::scoped_lock guard(fNameMutex);
	fName = name != nullptr ? name : "";
}

std::string LooperPort::Name() const
{
	std::scoped_lock guard(fNameMutex);
	return fName;
}

thread_id LooperPort::LockingThread() const
{
	return fOwner.load();
}

int32 LooperPort::CountLocks() const
{
	std::scoped_lock guard(fLockMutex);
	return fLockCount;
}

int32 LooperPort::CountLockRequests() const
{
	std::scoped_lock guard(fLockMutex);
	return fLockRequests;
}

status_t LooperPort::Post(Entry entry)
{
	std::unique_lock guard(fQueueMutex);
	// Close() sets fClosed under this same mutex, so no entry can slip into the queue after
	// Close() has emptied it.
	if (fClosed.load())
		return B_BAD_PORT_ID;
	_Append(std::move(entry), false, guard);
	return B_OK;
}

status_t LooperPort::PostFirst(Entry entry)
{
	std::unique_lock guard(fQueueMutex);
	if (fClosed.load())
		return B_BAD_PORT_ID;
	_Append(std::move(entry), true, guard);
	return B_OK;
}

int32 LooperPort::CountMessages() const
{
	std::scoped_lock guard(fQueueMutex);
	return static_cast<int32>(fQueue.size());
}

bool LooperPort::Next(Entry* entry)
{
	std::unique_lock guard(fQueueMutex);
	fLoopWaiting = true;
	const thread_id self = find_thread(nullptr);
	fArrived.wait(guard, [this, self] {
		return fStopRequested.load() || fClosed.load() ||
			(!fQueue.empty() && (fQueueOwner == -1 || fQueueOwner == self));
	});
	fLoopWaiting = false;
	// A stop or a close comes before messages still queued. An entry that is handed out keeps its
	// unit of pending work until Done(), or until PutBack() returns it to the queue.
	if (fStopRequested.load() || fClosed.load())
		return false;
	*entry = std::move(fQueue.front());
	fQueue.pop_front();
	return true;
}

void LooperPort::LockQueue()
{
	const thread_id self = find_thread(nullptr);
	std::unique_lock guard(fQueueMutex);
	_WaitForQueue(guard);
	fQueueOwner = self;
	fQueueLockCount++;
}

void LooperPort::UnlockQueue()
{
	{
		std::scoped_lock guard(fQueueMutex);
		const bool owner = fQueueOwner == find_thread(nullptr);
		assert(owner && "BMessageQueue::Unlock by a thread that does not hold the lock");
		if (!owner || --fQueueLockCount > 0)
			return;
		fQueueOwner = -1;
	}
	// The loop and other lockers wait on the same condition.
	fArrived.notify_all();
}

bool LooperPort::IsQueueLockedByCaller() const
{
	std::scoped_lock guard(fQueueMutex);
	return fQueueOwner == find_thread(nullptr);
}

BMessage* LooperPort::FindMessage(int32 index)
{
	std::unique_lock guard(fQueueMutex);
	_WaitForQueue(guard);
	if (index < 0 || index >= static_cast<int32>(fQueue.size()))
		return nullptr;
	return fQueue[static_cast<size_t>(index)].message.get();
}

BMessage* LooperPort::FindMessage(uint32 what, int32 index)
{
	std::unique_lock guard(fQueueMutex);
	_WaitForQueue(guard);
	if (index < 0)
		return nullptr;
	for (const Entry& entry : fQueue) {
		// The index counts down only on a match: with index 1, the first match lowers it to 0 and
		// the second is returned.
		if (entry.message->what == what && index-- == 0)
			return entry.message.get();
	}
	return nullptr;
}

bool LooperPort::RemoveMessage(BMessage* message)
{
	std::unique_lock guard(fQueueMutex);
	_WaitForQueue(guard);
	// Compares addresses only, so `message` is not read and may be a pointer that was never
	// queued.
	auto found = std::find_if(fQueue.begin(), fQueue.end(),
		[message](const Entry& entry) { return entry.message.get() == message; });
	if (found == fQueue.end())
		return false;
	_Take(found, guard).release();
	return true;
}

std::unique_ptr<BMessage> LooperPort::TakeFirst()
{
	std::unique_lock guard(fQueueMutex);
	_WaitForQueue(guard);
	if (fQueue.empty())
		return nullptr;
	return _Take(fQueue.begin(), guard);
}

// The wait lets go of the mutex and holds it again on return, so no other thread can take the
// queue's lock before the caller has finished with the queue.
void LooperPort::_WaitForQueue(std::unique_lock<std::mutex>& guard)
{
	const thread_id self = find_thread(nullptr);
	fArrived.wait(guard, [this, self] { return fQueueOwner == -1 || fQueueOwner == self; });
}

std::unique_ptr<BMessage> LooperPort::_Take(
	std::deque<Entry>::iterator position, std::unique_lock<std::mutex>& guard)
{
	// Moved out first, as erase() ends the entry and makes `position` invalid.
	std::unique_ptr<BMessage> message = std::move(position->message);
	fQueue.erase(position);
	const bool counted = fRunning;
	guard.unlock();
	if (counted)
		LooperRoster::Default().EndWork();
	return message;
}

void LooperPort::Done()
{
	LooperRoster::Default().EndWork();
}

void LooperPort::PutBack(Entry entry)
{
	std::unique_lock guard(fQueueMutex);
	// The entry was out of the queue when Close() or Stopped() counted what was left, so its unit
	// is still open and is ended here; the message is deleted with `entry`.
	if (fClosed.load() || !fRunning) {
		guard.unlock();
		Done();
		return;
	}
	// The entry's unit of pending work passes back to the queue.
	fQueue.push_front(std::move(entry));
}

void LooperPort::Start(thread_id thread)
{
	std::scoped_lock guard(fQueueMutex);
	fThread.store(thread);
	if (fClosed.load() || fRunning)
		return;
	fRunning = true;
	// Counted under the queue's mutex, so each message counts once: three already waiting add 3
	// here, and a later post adds its own in _Append().
	LooperRoster::Default().BeginWork(static_cast<int64>(fQueue.size()));
}

void LooperPort::RequestStop()
{
	{
		std::scoped_lock guard(fQueueMutex);
		fStopRequested.store(true);
	}
	fArrived.notify_all();
}

bool LooperPort::IsStopRequested() const
{
	return fStopRequested.load();
}

void LooperPort::Stopped()
{
	int64 uncounted = 0;
	{
		std::scoped_lock guard(fQueueMutex);
		// Clearing fRunning keeps a later Close() from ending the same units again.
		if (fRunning)
			uncounted = static_cast<int64>(fQueue.size());
		fRunning = false;
	}
	if (uncounted > 0)
		LooperRoster::Default().EndWork(uncounted);
}

void LooperPort::Close()
{
	// Outlives the locked block, so the dropped messages are deleted on return, with no mutex
	// held.
	std::deque<Entry> dropped;
	int64 uncounted = 0;
	{
		std::scoped_lock guard(fQueueMutex);
		if (fClosed.load())
			return;
		fClosed.store(true);
		dropped.swap(fQueue);
		if (fRunning)
			uncounted = static_cast<int64>(dropped.size());
		fRunning = false;
	}
	fArrived.notify_all();
	{
		// Taken so that a thread between testing and waiting cannot miss the wake-up.
		std::scoped_lock guard(fLockMutex);
	}
	fLockFree.notify_all();
	if (uncounted > 0)
		LooperRoster::Default().EndWork(uncounted);
}

bool LooperPort::IsRunning() const
{
	std::scoped_lock guard(fQueueMutex);
	return fRunning;
}

void LooperPort::_Append(Entry entry, bool first, std::unique_lock<std::mutex>& guard)
{
	if (first)
		fQueue.push_front(std::move(entry));
	else
		fQueue.push_back(std::move(entry));
	// Counted before the mutex is released: the loop cannot take the message and end its unit
	// before that unit has begun.
	if (fRunning)
		LooperRoster::Default().BeginWork();
	// If the loop is not waiting, it needs no wake-up, as Next() tests the queue under the mutex
	// before it sleeps.
	const bool wake = fLoopWaiting;
	guard.unlock();
	// Threads waiting for the queue's lock wait on the same condition: all are woken, so that
	// the loop is among them.
	if (wake)
		fArrived.notify_all();
}

} // namespace saffron

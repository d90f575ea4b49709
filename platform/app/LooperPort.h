// The part of a looper that outlives it while others hold it: its lock and its message queue.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include <Message.h>
#include <OS.h>
#include <SupportDefs.h>

namespace saffron {

// The handler token that stands for "the looper's preferred handler, else the looper itself".
// Handlers' own tokens start at 1.
constexpr int32 kPreferredHandlerToken = 0;

// A looper's lock and queue. Loopers, messengers and the roster share it by std::shared_ptr, so a
// thread that sends to a looper or waits for its lock never touches freed memory when the looper
// goes. Before the looper is deleted the port is closed: posts then fail with B_BAD_PORT_ID and
// lock requests by any thread but the owner fail, waking those that wait.
//
// The queue has no fixed capacity: every sender is in this process, and a post that failed for
// want of room would lose a message that few callers check for.
//
// While the loop runs, every queued message and the one being dispatched count as pending work of
// the LooperRoster, so that WaitIdle() waits for them.
class LooperPort {
public:
	struct Entry {
		std::unique_ptr<BMessage> message;
		int32 handlerToken = kPreferredHandlerToken;
	};

	LooperPort();
	~LooperPort();

	LooperPort(const LooperPort&) = delete;
	LooperPort& operator=(const LooperPort&) = delete;

	// The lock: recursive and owned by one thread. A negative timeout or B_INFINITE_TIMEOUT waits
	// for ever. B_OK, B_TIMED_OUT, or B_BAD_VALUE when the port is (or gets) closed; the owner
	// still nests on a closed port.
	status_t Lock(bigtime_t timeout);
	// Gives back one level; only the owner may call it.
	void Unlock();
	bool IsLockedByCaller() const;
	// The owner, or -1.
	thread_id LockingThread() const;
	int32 CountLocks() const;
	// Threads holding or waiting for the lock.
	int32 CountLockRequests() const;

	// Queues `entry` behind, or in front of, everything queued. B_OK; B_BAD_PORT_ID once closed.
	status_t Post(Entry entry);
	status_t PostFirst(Entry entry);
	int32 CountMessages() const;

	// The queue's own lock (BMessageQueue::Lock), recursive and owned by one thread: while
	// another thread holds it, the loop takes no message and the calls below wait; posting does
	// not, as it only adds at the end. Unlike the looper's lock, it ignores Close().
	void LockQueue();
	void UnlockQueue();
	bool IsQueueLockedByCaller() const;
	// The message at `index`, or the `index`-th with `what`; null when there is none. The queue
	// keeps it.
	BMessage* FindMessage(int32 index);
	BMessage* FindMessage(uint32 what, int32 index);
	// Takes `message` out of the queue, undeleted; false when it is not queued.
	bool RemoveMessage(BMessage* message);
	// Takes the first message out of the queue, or gives null.
	std::unique_ptr<BMessage> TakeFirst();

	// For the loop: waits for the next entry; false once a stop is requested or the port closed.
	bool Next(Entry* entry);
	// For the loop: the entry taken by Next() was handled or dropped.
	void Done();
	// For the loop: returns the entry taken by Next() to the front of the queue, undispatched.
	void PutBack(Entry entry);

	// The loop runs in `thread` from now on; what waits in the queue becomes pending work.
	void Start(thread_id thread);
	// Asks the loop to end before its next message.
	void RequestStop();
	bool IsStopRequested() const;
	// The loop has ended; what is left in the queue stays there but is no longer pending work.
	void Stopped();
	// Drops the queue, ends the loop and refuses posts and new lock owners from now on.
	void Close();
	bool IsClosed() const { return fClosed.load(); }

	// The loop's thread, or -1 before it starts.
	thread_id Thread() const { return fThread.load(); }
	// True from Start() until Stopped() or Close().
	bool IsRunning() const;

	// A copy of the looper's name, kept as the looper is renamed, so that other threads can find a
	// looper by name without taking its lock (which its own thread may hold while it waits for
	// them).
	void SetName(const char* name);
	std::string Name() const;

private:
	void _Append(Entry entry, bool first, std::unique_lock<std::mutex>& guard);
	// Waits until no other thread holds the queue's lock.
	void _WaitForQueue(std::unique_lock<std::mutex>& guard);
	// Takes the entry at `position` out of the queue; its unit of pending work ends.
	std::unique_ptr<BMessage> _Take(
		std::deque<Entry>::iterator position, std::unique_lock<std::mutex>& guard);

	std::atomic<bool> fClosed;
	std::atomic<thread_id> fThread;

	mutable std::mutex fQueueMutex;
	std::condition_variable fArrived;
	std::deque<Entry> fQueue;
	bool fLoopWaiting;
	bool fRunning;
	// Set under fQueueMutex, so that the loop cannot miss it between testing and waiting; read
	// without it by the loop after each message.
	std::atomic<bool> fStopRequested;
	// The queue's lock, under fQueueMutex; waiters wait on fArrived.
	thread_id fQueueOwner;
	int32 fQueueLockCount;

	mutable std::mutex fNameMutex;
	std::string fName;

	mutable std::mutex fLockMutex;
	std::condition_variable fLockFree;
	std::atomic<thread_id> fOwner;
	int32 fLockCount;
	int32 fLockRequests;
};

} // namespace saffron

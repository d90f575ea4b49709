// The recursive, thread-owned lock.
#include "Locker.h"

#include <cassert>
#include <chrono>

// Builds a recursive lock from an owner and a depth, both guarded by fMutex. That mutex is held
// only briefly: the lock counts as taken while fOwner is not -1, and waiters sleep on fReleased
// until Unlock resets it.
BLocker::BLocker() :
	BLocker("some BLocker")
{
}

// Only the pointer is kept, so the string must outlive the locker.
BLocker::BLocker(const char* name) :
	fName(name != nullptr ? name : ""),
	fOwner(-1),
	fCount(0)
{
}

BLocker::~BLocker() = default;

bool BLocker::Lock()
{
	return LockWithTimeout(-1) == B_OK;
}

status_t BLocker::LockWithTimeout(bigtime_t timeout)
{
	const thread_id self = find_thread(nullptr);
	std::unique_lock<std::mutex> guard(fMutex);
	if (fOwner == self) {
		fCount++;
		return B_OK;
	}
	auto isFree = [this] { return fOwner == -1; };
	// A negative timeout waits for ever; zero only tests whether the lock is free.
	if (timeout < 0)
		fReleased.wait(guard, isFree);
	else if (!fReleased.wait_for(guard, std::chrono::microseconds(timeout), isFree))
		return B_TIMED_OUT;
	fOwner = self;
	fCount = 1;
	return B_OK;
}

void BLocker::Unlock()
{
	std::unique_lock<std::mutex> guard(fMutex);
	assert(fOwner == find_thread(nullptr) && "BLocker::Unlock by a thread that does not hold it");
	if (fOwner != find_thread(nullptr))
		return;
	if (--fCount > 0)
		return;
	fOwner = -1;
	// Let go first, so the woken thread need not wait for fMutex.
	guard.unlock();
	fReleased.notify_one();
}

bool BLocker::IsLocked() const
{
	std::scoped_lock guard(fMutex);
	return fOwner == find_thread(nullptr);
}

thread_id BLocker::LockingThread() const
{
	std::scoped_lock guard(fMutex);
	return fOwner;
}

int32 BLocker::CountLocks() const
{
	std::scoped_lock guard(fMutex);
	return fCount;
}

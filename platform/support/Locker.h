// A recursive lock owned by one thread at a time.
#pragma once

#include <condition_variable>
#include <mutex>

#include "OS.h"
#include "SupportDefs.h"

class _EXPORT BLocker {
public:
	BLocker();
	explicit BLocker(const char* name);
	~BLocker();

	BLocker(const BLocker&) = delete;
	BLocker& operator=(const BLocker&) = delete;

	// Locks, nesting when the calling thread already holds the lock.
	bool Lock();
	// B_OK, or B_TIMED_OUT when the lock stayed held by another thread for `timeout` microseconds.
	status_t LockWithTimeout(bigtime_t timeout);
	// Gives back one level of nesting; only the owning thread may call it.
	void Unlock();

	// True when the calling thread holds the lock.
	bool IsLocked() const;
	// The owning thread, or -1 when nobody holds the lock.
	thread_id LockingThread() const;
	// The nesting depth of the owner, 0 when unlocked.
	int32 CountLocks() const;

	const char* Name() const { return fName; }

private:
	const char* fName;
	mutable std::mutex fMutex;
	std::condition_variable fReleased;
	thread_id fOwner;
	int32 fCount;
};

// Holds a lock or a looper's lock for the lifetime of a scope.
#pragma once

#include <Locker.h>
#include <Looper.h>

// Takes a lock when constructed and gives it back once, at Unlock() or in the destructor. At most
// one of the two pointers is set, and fIsLocked stays false when it is null or locking fails, so
// nothing is released then.
class _EXPORT BAutolock {
public:
	explicit BAutolock(BLocker* locker) :
		fLocker(locker),
		fLooper(nullptr),
		fIsLocked(locker != nullptr && locker->Lock())
	{
	}

	explicit BAutolock(BLocker& locker) :
		BAutolock(&locker)
	{
	}

	explicit BAutolock(BLooper* looper) :
		fLocker(nullptr),
		fLooper(looper),
		fIsLocked(looper != nullptr && looper->Lock())
	{
	}

	~BAutolock() { Unlock(); }

	BAutolock(const BAutolock&) = delete;
	BAutolock& operator=(const BAutolock&) = delete;

	bool IsLocked() const { return fIsLocked; }

	void Unlock()
	{
		if (!fIsLocked)
			return;
		// Cleared first, so the destructor does nothing after an explicit Unlock().
		fIsLocked = false;
		if (fLooper != nullptr)
			fLooper->Unlock();
		else
			fLocker->Unlock();
	}

private:
	BLocker* fLocker;
	BLooper* fLooper;
	bool fIsLocked;
};

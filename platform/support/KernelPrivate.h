// What the kernel calls share: the end of a wait as their flags and timeout give it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "OS.h"

namespace saffron {

// When a blocking kernel call gives up: never, at once, or at a moment of system_time().
class Deadline {
public:
	static Deadline Forever() { return Deadline(kForever, 0); }
	// B_RELATIVE_TIMEOUT: `timeout` microseconds from now; B_ABSOLUTE_TIMEOUT: at system_time()
	// `timeout`; neither: for ever. A timeout of B_INFINITE_TIMEOUT is for ever either way.
	static Deadline From(uint32 flags, bigtime_t timeout)
	{
		if (timeout == B_INFINITE_TIMEOUT)
			return Forever();
		if ((flags & B_ABSOLUTE_TIMEOUT) != 0)
			return Deadline(kAt, timeout);
		if ((flags & B_RELATIVE_TIMEOUT) != 0) {
			if (timeout <= 0)
				return Deadline(kNow, 0);
			const bigtime_t now = system_time();
			return timeout > B_INFINITE_TIMEOUT - now ? Forever() : Deadline(kAt, now + timeout);
		}
		return Forever();
	}

	// Waits on `condition` until `ready` holds: B_OK; B_WOULD_BLOCK when the deadline is "at
	// once" and `ready` does not hold; B_TIMED_OUT when the moment passed first.
	template <typename Predicate>
	status_t Wait(std::condition_variable& condition, std::unique_lock<std::mutex>& guard,
		Predicate ready) const
	{
		if (ready())
			return B_OK;
		switch (fKind) {
		case kNow:
			return B_WOULD_BLOCK;
		case kForever:
			condition.wait(guard, ready);
			return B_OK;
		case kAt:
			break;
		}
		// system_time() reads CLOCK_MONOTONIC, which is the steady clock's.
		const std::chrono::steady_clock::time_point at{std::chrono::microseconds(fAt)};
		return condition.wait_until(guard, at, ready) ? B_OK : B_TIMED_OUT;
	}

private:
	enum Kind { kForever, kNow, kAt };

	Deadline(Kind kind, bigtime_t at) :
		fKind(kind),
		fAt(at)
	{
	}

	Kind fKind;
	bigtime_t fAt;
};

// The semaphores and ports that exist, and how many there may be.
uint32 CountSemaphores();
uint32 MaxSemaphores();
uint32 CountPorts();
uint32 MaxPorts();

// The entries of a /proc folder whose names are numbers (processes, tasks), by rising number.
std::vector<int32> NumberedEntries(const char* folder);

// Copies `name` into a fixed array of B_OS_NAME_LENGTH, cut and terminated.
void CopyKernelName(char (&into)[B_OS_NAME_LENGTH], const char* name);

} // namespace saffron

// Waiting on a condition variable with a timeout in microseconds, as the kit's calls take it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <SupportDefs.h>

namespace saffron {

// Waits longer than this (about 30 years) count as waiting for ever, which also keeps the
// deadline arithmetic from overflowing.
constexpr bigtime_t kForever = 1000000000000000LL;

// Waits on `condition` until `ready` holds or `timeout` microseconds pass; a negative timeout (or
// B_INFINITE_TIMEOUT) waits for ever. Returns what `ready` says at the end.
template <typename Predicate>
bool WaitFor(std::condition_variable& condition, std::unique_lock<std::mutex>& guard,
	bigtime_t timeout, Predicate ready)
{
	if (timeout < 0 || timeout >= kForever) {
		condition.wait(guard, ready);
		return true;
	}
	return condition.wait_for(guard, std::chrono::microseconds(timeout), ready);
}

} // namespace saffron

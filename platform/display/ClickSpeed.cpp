// The double-click interval, shared by the displays and read as they count clicks.
#include "ClickSpeed.h"

#include <atomic>

namespace saffron::display {

namespace {

std::atomic<bigtime_t> sClickSpeed{500000};

} // namespace

bigtime_t ClickSpeed()
{
	return sClickSpeed.load(std::memory_order_relaxed);
}

status_t SetClickSpeed(bigtime_t interval)
{
	if (interval <= 0)
		return B_BAD_VALUE;
	sClickSpeed.store(interval, std::memory_order_relaxed);
	return B_OK;
}

} // namespace saffron::display

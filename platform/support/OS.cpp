// Sleeping, the monotonic clock and thread ids on Linux.
#include "OS.h"

#include <cerrno>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

status_t snooze(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return B_OK;
	timespec request{static_cast<time_t>(microseconds / 1000000),
		static_cast<long>(microseconds % 1000000) * 1000};
	while (nanosleep(&request, &request) != 0 && errno == EINTR) {
	}
	return B_OK;
}

bigtime_t system_time()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return static_cast<bigtime_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

thread_id find_thread(const char* name)
{
	if (name != nullptr)
		return B_NAME_NOT_FOUND;
	thread_local thread_id sId = static_cast<thread_id>(syscall(SYS_gettid));
	return sId;
}

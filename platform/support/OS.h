// Kernel services the kit offers: threads' identities, sleeping and the system clock.
#pragma once

#include "SupportDefs.h"

typedef int32 thread_id;

// A timeout that never expires.
#define B_INFINITE_TIMEOUT (9223372036854775807LL)

// Thread priorities, as on the original platform. Loopers accept them; threads on Linux all run
// at the process's priority, since raising one needs privileges.
enum {
	B_LOW_PRIORITY = 5,
	B_NORMAL_PRIORITY = 10,
	B_DISPLAY_PRIORITY = 15,
	B_URGENT_DISPLAY_PRIORITY = 20,
	B_REAL_TIME_DISPLAY_PRIORITY = 100,
	B_URGENT_PRIORITY = 110,
	B_REAL_TIME_PRIORITY = 120,
};

// Suspends the calling thread for at least `microseconds`.
status_t snooze(bigtime_t microseconds);

// Microseconds since an arbitrary moment at boot; never goes backwards.
bigtime_t system_time();

// The calling thread's id when `name` is null; names of other threads are not looked up.
thread_id find_thread(const char* name);

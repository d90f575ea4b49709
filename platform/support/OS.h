// Kernel services the kit offers: threads' identities, sleeping and the system clock.
#pragma once

#include "SupportDefs.h"

typedef int32 thread_id;

// Suspends the calling thread for at least `microseconds`.
status_t snooze(bigtime_t microseconds);

// Microseconds since an arbitrary moment at boot; never goes backwards.
bigtime_t system_time();

// The calling thread's id when `name` is null; names of other threads are not looked up.
thread_id find_thread(const char* name);

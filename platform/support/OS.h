// Kernel services: threads, semaphores, ports, sleeping, clocks and what the system has.
#pragma once

#include "SupportDefs.h"

typedef int32 thread_id;
typedef int32 team_id;
typedef int32 sem_id;
typedef int32 port_id;
typedef int32 area_id;
typedef int32 image_id;

// A timeout that never expires.
#define B_INFINITE_TIMEOUT (9223372036854775807LL)

#define B_OS_NAME_LENGTH 32
#define B_PAGE_SIZE 4096
#define B_MAX_CPU_COUNT 64

// Thread priorities, as on the original platform. Threads on Linux all run at the process's
// priority, since raising one needs privileges; the priority is kept and reported.
enum {
	B_IDLE_PRIORITY = 0,
	B_LOWEST_ACTIVE_PRIORITY = 1,
	B_LOW_PRIORITY = 5,
	B_NORMAL_PRIORITY = 10,
	B_DISPLAY_PRIORITY = 15,
	B_URGENT_DISPLAY_PRIORITY = 20,
	B_REAL_TIME_DISPLAY_PRIORITY = 100,
	B_URGENT_PRIORITY = 110,
	B_REAL_TIME_PRIORITY = 120,
};

#define B_FIRST_REAL_TIME_PRIORITY B_REAL_TIME_DISPLAY_PRIORITY
#define B_SYSTEM_TIMEBASE 0

// Flags of acquire_sem_etc, release_sem_etc, the _etc port calls and snooze_etc.
enum {
	B_CAN_INTERRUPT = 0x01,
	B_CHECK_PERMISSION = 0x04,
	B_KILL_CAN_INTERRUPT = 0x20,
	// release_sem_etc only.
	B_DO_NOT_RESCHEDULE = 0x02,
	B_RELEASE_ALL = 0x08,
	B_RELEASE_IF_WAITING_ONLY = 0x10,
};
enum {
	B_TIMEOUT = 0x08,
	B_RELATIVE_TIMEOUT = 0x08,
	B_ABSOLUTE_TIMEOUT = 0x10,
};

// Sleeping and clocks.

// Suspends the calling thread for at least `microseconds`.
_EXPORT status_t snooze(bigtime_t microseconds);
// Sleeps until system_time() reaches `time`; `timeBase` must be B_SYSTEM_TIMEBASE.
_EXPORT status_t snooze_until(bigtime_t time, int timeBase);
// snooze() or, with B_ABSOLUTE_TIMEOUT in `flags`, snooze_until().
_EXPORT status_t snooze_etc(bigtime_t amount, int timeBase, uint32 flags);
// Microseconds since an arbitrary moment at boot; never goes backwards.
_EXPORT bigtime_t system_time();
// Seconds since 1970-01-01 00:00 UTC, and the same in microseconds.
_EXPORT uint32 real_time_clock();
_EXPORT bigtime_t real_time_clock_usecs();

// Threads. A spawned thread is born suspended: resume_thread() (or wait_for_thread()) starts it.
// Ids are the kernel's thread ids, so find_thread(NULL) in a spawned thread gives the id that
// spawn_thread returned, and the loopers' threads have ids too.

typedef status_t (*thread_func)(void* data);
typedef thread_func thread_entry;

typedef enum {
	B_THREAD_RUNNING = 1,
	B_THREAD_READY,
	B_THREAD_RECEIVING,
	B_THREAD_ASLEEP,
	B_THREAD_SUSPENDED,
	B_THREAD_WAITING,
} thread_state;

typedef struct {
	thread_id thread;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	thread_state state;
	int32 priority;
	sem_id sem;
	bigtime_t user_time;
	bigtime_t kernel_time;
	void* stack_base;
	void* stack_end;
} thread_info;

// B_NO_MORE_THREADS when the system refuses a thread; B_BAD_VALUE without a function.
_EXPORT thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data);
// Starts a spawned thread, or wakes one that suspended itself. B_BAD_THREAD_STATE for a thread
// that is not suspended; B_BAD_THREAD_ID for one that is unknown or has ended.
_EXPORT status_t resume_thread(thread_id thread);
// Only the calling thread can suspend itself (it sleeps until resume_thread); a spawned thread
// not yet started is already suspended (B_OK). Stopping another running thread at an arbitrary
// point cannot be done safely with the C++ runtime, so that gives B_NOT_ALLOWED.
_EXPORT status_t suspend_thread(thread_id thread);
// Waits for the thread to end (starting it first if it was never resumed) and gives its exit
// value. B_BAD_THREAD_ID for an unknown thread or one that another waiter already collected;
// B_WOULD_BLOCK for the calling thread itself.
_EXPORT status_t wait_for_thread(thread_id thread, status_t* exitValue);
// Ends the calling thread at once with `status`, running its on_exit_thread callbacks and the
// destructors of what it has on its stack.
[[noreturn]] _EXPORT void exit_thread(status_t status);
// Kills the calling thread (as exit_thread(B_INTERRUPTED)) or a spawned thread that was never
// started (its function never runs; its exit value is B_INTERRUPTED). A thread that runs cannot
// be killed safely: B_NOT_ALLOWED. The id load_image gave (a team's main thread) ends that team.
_EXPORT status_t kill_thread(thread_id thread);
// The calling thread when `name` is null; else a thread of this process with that name (the
// kernel keeps only 15 bytes of the names of threads not spawned here), or B_NAME_NOT_FOUND.
_EXPORT thread_id find_thread(const char* name);
_EXPORT status_t rename_thread(thread_id thread, const char* newName);
// Threads are scheduled at the process's priority; the value is kept. Returns the old one.
_EXPORT status_t set_thread_priority(thread_id thread, int32 newPriority);
// Any thread of this process. B_BAD_THREAD_ID (B_BAD_VALUE without `info`) otherwise.
_EXPORT status_t get_thread_info(thread_id thread, thread_info* info);
// The threads of this process one by one: `cookie` starts at 0; B_BAD_VALUE at the end.
// `team` is 0 or this process's id.
_EXPORT status_t get_next_thread_info(team_id team, int32* cookie, thread_info* info);
// Calls `callback(data)` in the calling thread when it ends, the last registered first.
_EXPORT status_t on_exit_thread(void (*callback)(void*), void* data);

// Each thread has a mailbox for one message: send_data waits until the mailbox is empty, puts
// the code and a copy of the bytes in and returns; receive_data waits for a message, copies at
// most `bufferSize` bytes out and returns the code, with the sender in `sender`.
_EXPORT status_t send_data(thread_id thread, int32 code, const void* buffer, size_t bufferSize);
_EXPORT int32 receive_data(thread_id* sender, void* buffer, size_t bufferSize);
_EXPORT bool has_data(thread_id thread);

// Teams. A team is a process: its id is the process's, which is also the id of its main thread.
// The teams are those this process can see in /proc (its own pid namespace).

#define B_CURRENT_TEAM 0
#define B_SYSTEM_TEAM 1

// What get_team_info tells of a team, from /proc. `image_count` counts the distinct files mapped
// executable (and the system's own image); `area_count` every mapping of the team. `args` holds
// the arguments joined by spaces, cut to fit. `uid` and `gid` are the effective ids. The team
// has no debugger nub: `debugger_nub_thread` and `debugger_nub_port` are -1. `name` is the name
// the kernel keeps (15 bytes at most), `start_time` the system_time() at which the team began.
typedef struct {
	team_id team;
	int32 thread_count;
	int32 image_count;
	int32 area_count;
	thread_id debugger_nub_thread;
	port_id debugger_nub_port;
	int32 argc;
	char args[64];
	uid_t uid;
	gid_t gid;
	uid_t real_uid;
	gid_t real_gid;
	pid_t group_id;
	pid_t session_id;
	team_id parent;
	char name[B_OS_NAME_LENGTH];
	bigtime_t start_time;
} team_info;

// Ends the team at once (SIGKILL); B_CURRENT_TEAM is this one. B_BAD_TEAM_ID for a team that
// does not exist (or an id that is only a thread's), B_NOT_ALLOWED for the system team and for a
// team this process may not signal.
_EXPORT status_t kill_team(team_id team);
// B_BAD_TEAM_ID for a team that does not exist or has ended; B_BAD_VALUE without `info`.
// `size` is sizeof(team_info).
_EXPORT status_t _get_team_info(team_id team, team_info* info, size_t size);
// The teams one by one, by rising id: `cookie` starts at 0; B_BAD_VALUE after the last.
_EXPORT status_t _get_next_team_info(int32* cookie, team_info* info, size_t size);

#define get_team_info(team, info) _get_team_info((team), (info), sizeof(*(info)))
#define get_next_team_info(cookie, info) _get_next_team_info((cookie), (info), sizeof(*(info)))

// Semaphores. A count that falls below zero makes the acquirer wait; waiters are served in the
// order they came. Deleting a semaphore wakes every waiter with B_BAD_SEM_ID.

typedef struct {
	sem_id sem;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	int32 count;
	thread_id latest_holder;
} sem_info;

// B_BAD_VALUE for a negative count.
_EXPORT sem_id create_sem(int32 count, const char* name);
_EXPORT status_t delete_sem(sem_id sem);
_EXPORT status_t acquire_sem(sem_id sem);
// With B_RELATIVE_TIMEOUT `timeout` is microseconds from now, with B_ABSOLUTE_TIMEOUT a
// system_time(); a timeout of 0 that cannot be met at once gives B_WOULD_BLOCK, a later one
// B_TIMED_OUT. B_BAD_VALUE for a count below 1.
_EXPORT status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout);
_EXPORT status_t release_sem(sem_id sem);
// B_DO_NOT_RESCHEDULE is accepted: releasing never yields here. B_RELEASE_ALL wakes every
// waiter; B_RELEASE_IF_WAITING_ONLY releases nothing when none waits.
_EXPORT status_t release_sem_etc(sem_id sem, int32 count, uint32 flags);
// The count: negative while threads wait, by the count they wait for.
_EXPORT status_t get_sem_count(sem_id sem, int32* count);
_EXPORT status_t get_sem_info(sem_id sem, sem_info* info);

// Ports: queues of messages (a code and bytes) between threads of this process. A full port
// makes writers wait; an empty one makes readers wait. A closed port takes no more messages and
// gives B_BAD_PORT_ID once read empty; a deleted one wakes its waiters with B_BAD_PORT_ID.

typedef struct {
	port_id port;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	int32 capacity;
	int32 queue_count;
	int32 total_count;
} port_info;

#define B_MAX_PORT_COUNT 4096

// B_BAD_VALUE for a capacity outside 1 .. B_MAX_PORT_COUNT.
_EXPORT port_id create_port(int32 capacity, const char* name);
_EXPORT port_id find_port(const char* name);
_EXPORT status_t write_port(port_id port, int32 code, const void* buffer, size_t bufferSize);
// Timeouts as acquire_sem_etc's.
_EXPORT status_t write_port_etc(port_id port, int32 code, const void* buffer, size_t bufferSize,
	uint32 flags, bigtime_t timeout);
// Copies at most `bufferSize` bytes of the first message and returns their number.
_EXPORT ssize_t read_port(port_id port, int32* code, void* buffer, size_t bufferSize);
_EXPORT ssize_t read_port_etc(
	port_id port, int32* code, void* buffer, size_t bufferSize, uint32 flags, bigtime_t timeout);
// The size of the first message, waiting for one.
_EXPORT ssize_t port_buffer_size(port_id port);
_EXPORT ssize_t port_buffer_size_etc(port_id port, uint32 flags, bigtime_t timeout);
_EXPORT ssize_t port_count(port_id port);
_EXPORT status_t close_port(port_id port);
_EXPORT status_t delete_port(port_id port);
_EXPORT status_t get_port_info(port_id port, port_info* info);

// Areas: pages of memory with a name, made and given back whole. Each area is backed by a memory
// file of its own, so a clone maps the same memory as its source: what one writes, the other
// reads, and the memory stays while any of them does. Areas are this process's: Linux keeps no
// table of areas shared between processes, so other teams' areas cannot be found or cloned.
// Only areas made by create_area and clone_area are known; the rest of the process's memory (its
// images, heap and stacks) is not an area here.

typedef struct {
	area_id area;
	char name[B_OS_NAME_LENGTH];
	size_t size;
	uint32 lock;
	uint32 protection;
	team_id team;
	// The bytes of the area in memory now.
	uint32 ram_size;
	uint32 copy_count;
	uint32 in_count;
	uint32 out_count;
	void* address;
} area_info;

// Where an area goes: anywhere, exactly at the address given, at the address given or above, or
// (for a clone) where its source is.
#define B_ANY_ADDRESS 0
#define B_EXACT_ADDRESS 1
#define B_BASE_ADDRESS 2
#define B_CLONE_ADDRESS 3
#define B_ANY_KERNEL_ADDRESS 4

// How an area's pages are held. Linux gives no physically contiguous or low memory to a
// program: every lock but B_NO_LOCK and B_LAZY_LOCK fills the pages in at once and locks them
// in memory as far as the process's limit of locked memory allows.
#define B_NO_LOCK 0
#define B_LAZY_LOCK 1
#define B_FULL_LOCK 2
#define B_CONTIGUOUS 3
#define B_LOMEM 4
#define B_32_BIT_FULL_LOCK 5
#define B_32_BIT_CONTIGUOUS 6

// What may be done with an area's memory. Write access gives read access too on this
// processor. Any area may be cloned in this process, so B_CLONEABLE_AREA changes nothing, and
// B_STACK_AREA is kept in the area's protection but asks nothing more of Linux.
#define B_READ_AREA 1
#define B_WRITE_AREA 2
#define B_EXECUTE_AREA 4
#define B_STACK_AREA 8
#define B_CLONEABLE_AREA 0x100

// Makes an area of `size` bytes (a multiple of B_PAGE_SIZE), its memory zeroed, and sets
// `*startAddress` to where it is. B_BAD_VALUE for a size, an address (not a multiple of
// B_PAGE_SIZE), a placement, a lock or a protection that is not one of the above;
// B_NO_MEMORY when there is no room (at an exact address: when something is there already).
_EXPORT area_id create_area(const char* name, void** startAddress, uint32 addressSpec, size_t size,
	uint32 lock, uint32 protection);
// Maps the memory of area `source` again, as a new area, and sets `*destAddress` to where.
// B_BAD_VALUE for an unknown source and for bad arguments as create_area's; B_NO_MEMORY when
// there is no room (always, in this process, at B_CLONE_ADDRESS).
_EXPORT area_id clone_area(
	const char* name, void** destAddress, uint32 addressSpec, uint32 protection, area_id source);
// The first area with the name, or B_NAME_NOT_FOUND.
_EXPORT area_id find_area(const char* name);
// The area that holds `address`, or B_ERROR.
_EXPORT area_id area_for(void* address);
// Unmaps the area; its clones keep the memory. B_BAD_VALUE for an unknown area.
_EXPORT status_t delete_area(area_id area);
// Grows or shrinks the memory of the area and of every clone of it, each where it is: a new
// size a multiple of B_PAGE_SIZE, B_BAD_VALUE otherwise or for an unknown area; B_NO_MEMORY
// when one of them has no room to grow into (then none changes). Grown memory is zeroed.
_EXPORT status_t resize_area(area_id area, size_t newSize);
// The area's protection alone; its clones keep theirs. B_BAD_VALUE for an unknown area or a
// protection that is not one of the above.
_EXPORT status_t set_area_protection(area_id area, uint32 newProtection);
// B_BAD_VALUE for an unknown area. `size` is sizeof(area_info).
_EXPORT status_t _get_area_info(area_id area, area_info* info, size_t size);
// The areas of `team` (0 or this team) one by one, by rising id: `cookie` starts at 0;
// B_BAD_VALUE after the last, or for another team.
_EXPORT status_t _get_next_area_info(team_id team, ssize_t* cookie, area_info* info, size_t size);

#define get_area_info(area, info) _get_area_info((area), (info), sizeof(*(info)))
#define get_next_area_info(team, cookie, info) \
	_get_next_area_info((team), (cookie), (info), sizeof(*(info)))

// What the system has.

typedef struct {
	bigtime_t boot_time;
	uint32 cpu_count;
	// Memory in pages of B_PAGE_SIZE bytes.
	uint64 max_pages;
	uint64 used_pages;
	uint64 cached_pages;
	uint64 block_cache_pages;
	uint64 ignored_pages;
	uint64 needed_memory;
	uint64 free_memory;
	uint64 max_swap_pages;
	uint64 free_swap_pages;
	uint32 page_faults;
	uint32 max_sems;
	uint32 used_sems;
	uint32 max_ports;
	uint32 used_ports;
	uint32 max_threads;
	uint32 used_threads;
	uint32 max_teams;
	uint32 used_teams;
	char kernel_name[256];
	char kernel_build_date[B_OS_NAME_LENGTH];
	char kernel_build_time[B_OS_NAME_LENGTH];
	int64 kernel_version;
	uint32 abi;
} system_info;

_EXPORT status_t get_system_info(system_info* info);

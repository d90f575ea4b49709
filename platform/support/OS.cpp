// Sleeping, the clocks and what the system has, on Linux.
#include "OS.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "KernelPrivate.h"

namespace {

// Answers sleep, clock and system queries from Linux calls and /proc. Times are in microseconds,
// which TimespecOf splits into seconds and nanoseconds for the sleeps. system_time() and
// snooze_until() share the monotonic clock, so a moment worked out from the first can be passed to
// the second. get_system_info() gathers memory, processor, kernel object and version figures into
// one structure.
timespec TimespecOf(bigtime_t microseconds)
{
	return timespec{static_cast<time_t>(microseconds / 1000000),
		static_cast<long>(microseconds % 1000000) * 1000};
}

// A file that cannot be opened, or that does not start with a number, gives 0.
uint64 ReadNumber(const char* path)
{
	std::ifstream file(path);
	uint64 value = 0;
	file >> value;
	return value;
}

// A line of /proc/meminfo ("Cached:  1234 kB"), in bytes; 0 when absent.
uint64 MemoryInfo(const char* key)
{
	std::ifstream file("/proc/meminfo");
	std::string line;
	const size_t length = strlen(key);
	while (std::getline(file, line)) {
		// Matching from the line's start keeps "SwapCached:" from passing for "Cached", and the
		// colon test rejects longer names that begin with the key. stoull skips the blanks and
		// stops before "kB".
		if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':')
			return std::stoull(line.substr(length + 1)) * 1024;
	}
	return 0;
}

} // namespace

status_t snooze(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return B_OK;
	timespec request = TimespecOf(microseconds);
	// When a signal interrupts the sleep, nanosleep writes the time left into request, so the next
	// round sleeps only the remainder.
	while (nanosleep(&request, &request) != 0 && errno == EINTR) {
	}
	return B_OK;
}

status_t snooze_until(bigtime_t time, int timeBase)
{
	if (timeBase != B_SYSTEM_TIMEBASE)
		return B_BAD_VALUE;
	if (time <= 0)
		return B_OK;
	const timespec at = TimespecOf(time);
	// The wake-up moment is absolute, so a retry needs no adjusting. This call returns its error
	// instead of setting errno.
	while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
	}
	return B_OK;
}

status_t snooze_etc(bigtime_t amount, int timeBase, uint32 flags)
{
	// Without the absolute flag the amount counts as relative, whether or not B_RELATIVE_TIMEOUT
	// is set.
	if ((flags & B_ABSOLUTE_TIMEOUT) != 0)
		return snooze_until(amount, timeBase);
	if (timeBase != B_SYSTEM_TIMEBASE)
		return B_BAD_VALUE;
	return snooze(amount);
}

bigtime_t system_time()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return static_cast<bigtime_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

uint32 real_time_clock()
{
	return static_cast<uint32>(time(nullptr));
}

bigtime_t real_time_clock_usecs()
{
	timespec now;
	clock_gettime(CLOCK_REALTIME, &now);
	return static_cast<bigtime_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

std::vector<int32> saffron::NumberedEntries(const char* folder)
{
	std::vector<int32> numbers;
	if (DIR* directory = opendir(folder)) {
		while (dirent* entry = readdir(directory)) {
			// Skips ".", ".." and names such as "self". Only the first character is tested, which
			// is enough for the process folders of /proc.
			if (entry->d_name[0] >= '1' && entry->d_name[0] <= '9')
				numbers.push_back(atoi(entry->d_name));
		}
		closedir(directory);
	}
	// readdir promises no order. A folder that cannot be opened leaves the result empty.
	std::sort(numbers.begin(), numbers.end());
	return numbers;
}

status_t get_system_info(system_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	*info = system_info{};
	struct sysinfo kernel;
	if (sysinfo(&kernel) != 0)
		return B_ERROR;
	// sysinfo counts memory in blocks of mem_unit bytes, so its figures are multiplied by this
	// before use.
	const uint64 unit = kernel.mem_unit != 0 ? kernel.mem_unit : 1;

	// The moment of boot on the real-time clock, in microseconds.
	info->boot_time = real_time_clock_usecs() - system_time();
	const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
	info->cpu_count = cpus > 0 ? static_cast<uint32>(cpus) : 1;

	const uint64 total = kernel.totalram * unit;
	const uint64 free = kernel.freeram * unit;
	const uint64 buffers = kernel.bufferram * unit;
	const uint64 cached = MemoryInfo("Cached");
	const uint64 available = MemoryInfo("MemAvailable");
	info->max_pages = total / B_PAGE_SIZE;
	// These values are unsigned and come from separate readings, so the comparison keeps the
	// subtraction from wrapping to a huge number; the result is then 0.
	const uint64 inUse = total > free + buffers + cached ? total - free - buffers - cached : 0;
	info->used_pages = inUse / B_PAGE_SIZE;
	info->cached_pages = cached / B_PAGE_SIZE;
	info->block_cache_pages = buffers / B_PAGE_SIZE;
	// MemAvailable also counts cache the kernel could reclaim. Where the line is absent, plain
	// free memory stands in.
	info->free_memory = available != 0 ? available : free;
	info->needed_memory = inUse;
	info->max_swap_pages = kernel.totalswap * unit / B_PAGE_SIZE;
	info->free_swap_pages = kernel.freeswap * unit / B_PAGE_SIZE;

	info->max_sems = saffron::MaxSemaphores();
	info->used_sems = saffron::CountSemaphores();
	info->max_ports = saffron::MaxPorts();
	info->used_ports = saffron::CountPorts();
	info->max_threads = static_cast<uint32>(ReadNumber("/proc/sys/kernel/threads-max"));
	info->used_threads = static_cast<uint32>(kernel.procs);
	info->max_teams = static_cast<uint32>(ReadNumber("/proc/sys/kernel/pid_max"));
	// Each numbered folder in /proc is one process.
	info->used_teams = static_cast<uint32>(saffron::NumberedEntries("/proc").size());

	utsname names;
	if (uname(&names) == 0) {
		snprintf(info->kernel_name, sizeof(info->kernel_name), "%s", names.sysname);
		// The kernel's own version text, which names its build ("#1 SMP ... (2024-01-01)").
		snprintf(info->kernel_build_date, sizeof(info->kernel_build_date), "%.31s", names.version);
		int major = 0;
		int minor = 0;
		int patch = 0;
		// Parts that cannot be read stay 0: "6.1-rc2" gives 6, 1 and 0, while "6.1.55-generic"
		// gives 6, 1 and 55.
		sscanf(names.release, "%d.%d.%d", &major, &minor, &patch);
		// The release as one number: 6.1.55 is 0x060137.
		info->kernel_version = (static_cast<int64>(major) << 16) | (minor << 8) | (patch & 0xff);
	}
	return B_OK;
}

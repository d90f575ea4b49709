// What the system has, and the clocks.
#include <ctime>
#include <unistd.h>

#include <gtest/gtest.h>

#include <OS.h>

namespace {

TEST(SystemInfo, ReportsTheProcessorsAndTheMemory)
{
	system_info info;
	ASSERT_EQ(get_system_info(&info), B_OK);
	EXPECT_EQ(info.cpu_count, static_cast<uint32>(sysconf(_SC_NPROCESSORS_ONLN)));
	// The total goes through bytes because the system's page size need not equal B_PAGE_SIZE, the
	// unit that max_pages counts in.
	const uint64 bytes = static_cast<uint64>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE);
	EXPECT_EQ(info.max_pages, bytes / B_PAGE_SIZE);
	EXPECT_LE(info.used_pages, info.max_pages);
	EXPECT_LE(info.free_memory, info.max_pages * B_PAGE_SIZE);
	EXPECT_STREQ(info.kernel_name, "Linux");
	EXPECT_GT(info.boot_time, 0);
	// The boot time is measured on the wall clock, not on system_time(), so it is compared with
	// real_time_clock_usecs().
	EXPECT_LE(info.boot_time, real_time_clock_usecs());
	EXPECT_EQ(get_system_info(nullptr), B_BAD_VALUE);
}

TEST(SystemInfo, CountsTheSemaphoresAndPortsInUse)
{
	// Other semaphores and ports may exist already, so only the difference made by creating one of
	// each is checked.
	system_info before;
	ASSERT_EQ(get_system_info(&before), B_OK);
	const sem_id sem = create_sem(0, "counted");
	const port_id port = create_port(1, "counted");
	system_info during;
	ASSERT_EQ(get_system_info(&during), B_OK);
	EXPECT_EQ(during.used_sems, before.used_sems + 1);
	EXPECT_EQ(during.used_ports, before.used_ports + 1);
	delete_sem(sem);
	delete_port(port);
}

TEST(Clock, RealTimeClockIsTheWallClock)
{
	// The reading is held between two calls of time(), so a second that ends in the middle doesn't
	// fail the test.
	const uint32 before = static_cast<uint32>(time(nullptr));
	const uint32 now = real_time_clock();
	EXPECT_GE(now, before);
	EXPECT_LE(now, static_cast<uint32>(time(nullptr)));
}

TEST(Clock, SnoozeUntilReachesItsMoment)
{
	const bigtime_t at = system_time() + 5000;
	EXPECT_EQ(snooze_until(at, B_SYSTEM_TIMEBASE), B_OK);
	EXPECT_GE(system_time(), at);
	// The moment has already passed, so the error can only come from the unknown timebase.
	EXPECT_EQ(snooze_until(at, 1), B_BAD_VALUE);
	const bigtime_t next = system_time() + 5000;
	// The same wait through snooze_etc, which is told by its flag that the time is a moment and
	// not a duration.
	EXPECT_EQ(snooze_etc(next, B_SYSTEM_TIMEBASE, B_ABSOLUTE_TIMEOUT), B_OK);
	EXPECT_GE(system_time(), next);
}

} // namespace

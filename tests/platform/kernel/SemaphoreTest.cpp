// Semaphores: counts, waiting in order, timeouts, and deletion while threads wait.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <OS.h>

namespace {

// Sixty seconds in microseconds: long enough for a slow machine, yet a wakeup that never comes
// fails the test instead of hanging it.
constexpr bigtime_t kPatience = 60 * 1000000LL;

// Waits, bounded, until the semaphore's count reaches `count` (waiters make it negative).
void AwaitCount(sem_id sem, int32 count)
{
	const bigtime_t end = system_time() + kPatience;
	int32 now = 0;
	// A waiter lowers the count by the units it asks for, so reaching the expected count shows
	// that the thread has queued. The loop also ends when the semaphore is gone.
	while (get_sem_count(sem, &now) == B_OK && now != count && system_time() < end)
		std::this_thread::yield();
	// A failed ASSERT leaves only this helper; the calling test goes on.
	ASSERT_EQ(now, count);
}

TEST(Semaphore, CountGoesDownOnAcquireAndUpOnRelease)
{
	const sem_id sem = create_sem(3, "counted");
	ASSERT_GE(sem, 0);
	// Taking 2 of 3 leaves 1, and releasing 4 then makes 5: the initial count is no upper limit.
	EXPECT_EQ(acquire_sem_etc(sem, 2, 0, 0), B_OK);
	int32 count = -1;
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	EXPECT_EQ(count, 1);
	EXPECT_EQ(release_sem_etc(sem, 4, B_DO_NOT_RESCHEDULE), B_OK);
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	EXPECT_EQ(count, 5);
	sem_info info;
	ASSERT_EQ(get_sem_info(sem, &info), B_OK);
	EXPECT_STREQ(info.name, "counted");
	EXPECT_EQ(info.count, 5);
	EXPECT_EQ(delete_sem(sem), B_OK);
}

TEST(Semaphore, BadArgumentsAreRefused)
{
	EXPECT_EQ(create_sem(-1, "negative"), B_BAD_VALUE);
	const sem_id sem = create_sem(1, "bad");
	EXPECT_EQ(acquire_sem_etc(sem, 0, 0, 0), B_BAD_VALUE);
	EXPECT_EQ(release_sem_etc(sem, 0, 0), B_BAD_VALUE);
	EXPECT_EQ(get_sem_count(sem, nullptr), B_BAD_VALUE);
	ASSERT_EQ(delete_sem(sem), B_OK);
	// The id stays invalid after deletion, for a second delete as well as for the calls below.
	EXPECT_EQ(delete_sem(sem), B_BAD_SEM_ID);
	EXPECT_EQ(acquire_sem(sem), B_BAD_SEM_ID);
	EXPECT_EQ(release_sem(sem), B_BAD_SEM_ID);
	int32 count;
	EXPECT_EQ(get_sem_count(sem, &count), B_BAD_SEM_ID);
}

TEST(Semaphore, ZeroRelativeTimeoutWouldBlock)
{
	const sem_id sem = create_sem(1, "poll");
	// Two units are asked for and one is there. The request takes nothing, so the single unit is
	// still free for the next call.
	EXPECT_EQ(acquire_sem_etc(sem, 2, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0), B_OK);
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
	int32 count = -1;
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	EXPECT_EQ(count, 0) << "a failed try leaves no waiter behind";
	delete_sem(sem);
}

TEST(Semaphore, TimeoutsWaitAtLeastTheirTime)
{
	const sem_id sem = create_sem(0, "timeouts");
	constexpr bigtime_t kWait = 20000;
	bigtime_t start = system_time();
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, kWait), B_TIMED_OUT);
	EXPECT_GE(system_time() - start, kWait);
	start = system_time();
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT, start + kWait), B_TIMED_OUT);
	EXPECT_GE(system_time() - start, kWait);
	// A deadline already past gives B_TIMED_OUT, unlike a relative timeout of 0, which gives
	// B_WOULD_BLOCK.
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT, start - 1), B_TIMED_OUT);
	int32 count = -1;
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	// Each waiter that gave up has put back the unit it had taken off the count; otherwise this
	// would be negative.
	EXPECT_EQ(count, 0);
	delete_sem(sem);
}

TEST(Semaphore, WaiterWithTimeoutIsWokenByRelease)
{
	const sem_id sem = create_sem(0, "woken");
	std::atomic<status_t> result{B_ERROR};
	std::thread waiter([&] { result = acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, kPatience); });
	// Releasing only after the waiter has queued makes this a test of waking, not of finding a
	// free unit.
	AwaitCount(sem, -1);
	EXPECT_EQ(release_sem(sem), B_OK);
	waiter.join();
	EXPECT_EQ(result.load(), B_OK);
	delete_sem(sem);
}

TEST(Semaphore, WaitersAreServedInOrderAndALargeRequestIsNotOvertaken)
{
	const sem_id sem = create_sem(0, "order");
	std::vector<int> served;
	std::mutex servedMutex;
	auto take = [&](int name, int32 count) {
		ASSERT_EQ(acquire_sem_etc(sem, count, 0, 0), B_OK);
		std::scoped_lock guard(servedMutex);
		served.push_back(name);
	};
	std::thread big(take, 1, 3);
	// The big request takes the count from 0 to -3 and the small one then to -4. Awaiting each
	// step fixes their order in the queue.
	AwaitCount(sem, -3);
	std::thread small(take, 2, 1);
	AwaitCount(sem, -4);
	// One unit would do for the small request, but the big one came first.
	ASSERT_EQ(release_sem(sem), B_OK);
	// One unit raises the count from -4 to -3, but the big request needs three, so neither thread
	// may have been served.
	AwaitCount(sem, -3);
	{
		std::scoped_lock guard(servedMutex);
		EXPECT_TRUE(served.empty());
	}
	// With the unit released before, this makes 4, just what the requests for 3 and 1 need, so the
	// count ends at 0.
	ASSERT_EQ(release_sem_etc(sem, 3, 0), B_OK);
	big.join();
	small.join();
	// Only the number is checked: both threads can be awake by now, and either may reach the mutex
	// first.
	EXPECT_EQ(served.size(), 2u);
	int32 count = -1;
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	EXPECT_EQ(count, 0);
	delete_sem(sem);
}

TEST(Semaphore, TimedOutWaiterLetsThoseBehindItThrough)
{
	const sem_id sem = create_sem(1, "behind");
	std::atomic<status_t> bigResult{B_ERROR};
	std::atomic<status_t> smallResult{B_ERROR};
	std::thread big([&] { bigResult = acquire_sem_etc(sem, 5, B_RELATIVE_TIMEOUT, 20000); });
	// One unit less the five asked for is -4. The free unit would serve the small request, but the
	// big one is ahead of it until its 20 ms are over.
	AwaitCount(sem, -4);
	std::thread small([&] { smallResult = acquire_sem_etc(sem, 1, 0, 0); });
	big.join();
	small.join();
	EXPECT_EQ(bigResult.load(), B_TIMED_OUT);
	EXPECT_EQ(smallResult.load(), B_OK);
	delete_sem(sem);
}

TEST(Semaphore, DeletingWakesEveryWaiterWithBadSemId)
{
	const sem_id sem = create_sem(0, "deleted");
	std::vector<status_t> results(3, B_OK);
	std::vector<std::thread> waiters;
	// Each thread writes only its own element and the vector keeps its size, so no lock is needed.
	// The index is captured by value because the loop goes on changing it.
	for (size_t i = 0; i < results.size(); i++)
		waiters.emplace_back([&, i] { results[i] = acquire_sem(sem); });
	AwaitCount(sem, -3);
	// All three must be queued by now, or a late one would get the error from an invalid id and
	// not from being woken.
	ASSERT_EQ(delete_sem(sem), B_OK);
	for (std::thread& waiter : waiters)
		waiter.join();
	for (status_t result : results)
		EXPECT_EQ(result, B_BAD_SEM_ID);
}

TEST(Semaphore, ReleaseFlags)
{
	const sem_id sem = create_sem(0, "flags");
	EXPECT_EQ(release_sem_etc(sem, 1, B_RELEASE_IF_WAITING_ONLY), B_OK);
	int32 count = -1;
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	EXPECT_EQ(count, 0) << "nobody waited, so nothing was released";
	std::thread first([&] { EXPECT_EQ(acquire_sem_etc(sem, 2, 0, 0), B_OK); });
	AwaitCount(sem, -2);
	std::thread second([&] { EXPECT_EQ(acquire_sem(sem), B_OK); });
	AwaitCount(sem, -3);
	// With this flag the count of 0 is accepted, though without it 0 is refused. The release
	// covers all the waiters: 2 and 1 units bring -3 back to 0.
	EXPECT_EQ(release_sem_etc(sem, 0, B_RELEASE_ALL), B_OK);
	first.join();
	second.join();
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	EXPECT_EQ(count, 0);
	delete_sem(sem);
}

TEST(Semaphore, ManyThreadsKeepTheCountExact)
{
	// A count of 1 makes the semaphore a lock. The plain int is exact only if one thread at a time
	// gets through: 4 threads of 2000 rounds make 8000.
	const sem_id sem = create_sem(1, "mutex");
	int shared = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; t++) {
		threads.emplace_back([&] {
			for (int i = 0; i < 2000; i++) {
				ASSERT_EQ(acquire_sem(sem), B_OK);
				shared++;
				ASSERT_EQ(release_sem(sem), B_OK);
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(shared, 8000);
	int32 count = -1;
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	EXPECT_EQ(count, 1);
	delete_sem(sem);
}

} // namespace

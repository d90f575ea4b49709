// Threads: born suspended, their exit values, names, states, exit callbacks and mailboxes.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <OS.h>

namespace {

// The test and the thread share this. The counter is atomic because a test may read it while the
// thread exists; the id is read only after the wait for the thread.
struct Shared {
	std::atomic<int> runs{0};
	thread_id seenId = -1;
};

status_t CountAndReturn(void* data)
{
	auto* shared = static_cast<Shared*>(data);
	shared->seenId = find_thread(nullptr);
	shared->runs++;
	return 42;
}

TEST(Thread, SpawnedThreadWaitsForResumeAndGivesItsExitValue)
{
	Shared shared;
	const thread_id thread = spawn_thread(CountAndReturn, "counter", B_NORMAL_PRIORITY, &shared);
	ASSERT_GT(thread, 0);
	thread_info info;
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
	EXPECT_STREQ(info.name, "counter");
	// The thread exists and can be asked about, but its function must not have begun before the
	// resume.
	EXPECT_EQ(shared.runs.load(), 0);
	ASSERT_EQ(resume_thread(thread), B_OK);
	status_t value = B_ERROR;
	ASSERT_EQ(wait_for_thread(thread, &value), B_OK);
	EXPECT_EQ(value, 42);
	EXPECT_EQ(shared.runs.load(), 1);
	EXPECT_EQ(shared.seenId, thread) << "find_thread(NULL) in the thread is its id";
	EXPECT_EQ(wait_for_thread(thread, &value), B_BAD_THREAD_ID) << "collected once";
	EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_ID);
}

TEST(Thread, WaitingForANeverResumedThreadStartsIt)
{
	Shared shared;
	const thread_id thread = spawn_thread(CountAndReturn, "unstarted", B_LOW_PRIORITY, &shared);
	status_t value = B_ERROR;
	// There is no resume here on purpose: if the wait didn't start the thread, it would never
	// return.
	ASSERT_EQ(wait_for_thread(thread, &value), B_OK);
	EXPECT_EQ(value, 42);
	EXPECT_EQ(shared.runs.load(), 1);
}

TEST(Thread, ResumingARunningThreadIsABadState)
{
	// The thread gets a pointer to this local variable, so the test must wait for the thread
	// before it returns.
	const sem_id gate = create_sem(0, "gate");
	const thread_id thread = spawn_thread(
		[](void* data) -> status_t { return acquire_sem(*static_cast<sem_id*>(data)); }, "gated",
		B_NORMAL_PRIORITY, const_cast<sem_id*>(&gate));
	ASSERT_EQ(resume_thread(thread), B_OK);
	// The closed gate keeps the thread from ending, so the three refusals below concern a thread
	// that has started and is still alive.
	EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_STATE);
	EXPECT_EQ(suspend_thread(thread), B_NOT_ALLOWED) << "another running thread cannot be stopped";
	EXPECT_EQ(kill_thread(thread), B_NOT_ALLOWED);
	release_sem(gate);
	status_t value = B_ERROR;
	ASSERT_EQ(wait_for_thread(thread, &value), B_OK);
	// The value is what acquire_sem returned in the thread, so it got through the gate normally.
	EXPECT_EQ(value, B_OK);
	delete_sem(gate);
}

TEST(Thread, KillingAnUnstartedThreadKeepsItsFunctionFromRunning)
{
	Shared shared;
	const thread_id thread = spawn_thread(CountAndReturn, "killed", B_NORMAL_PRIORITY, &shared);
	ASSERT_EQ(kill_thread(thread), B_OK);
	status_t value = B_OK;
	// A killed thread still has to be collected. The value started as B_OK, so B_INTERRUPTED must
	// have come from the wait.
	ASSERT_EQ(wait_for_thread(thread, &value), B_OK);
	EXPECT_EQ(value, B_INTERRUPTED);
	EXPECT_EQ(shared.runs.load(), 0);
}

// Sets the flag when it is destroyed, which shows whether the stack of a thread that leaves early
// is unwound.
struct Unwound {
	bool* flag;
	~Unwound() { *flag = true; }
};

struct ExitRecord {
	bool unwound = false;
	std::string callbacks;
};

status_t ExitEarly(void* data)
{
	auto* record = static_cast<ExitRecord*>(data);
	// Each callback appends its word to the record, so the finished string shows the order:
	// registered first and second, they give "second first ".
	on_exit_thread(
		[](void* data) { static_cast<ExitRecord*>(data)->callbacks += "first "; }, record);
	on_exit_thread(
		[](void* data) { static_cast<ExitRecord*>(data)->callbacks += "second "; }, record);
	Unwound guard{&record->unwound};
	// The function doesn't return a value because this call doesn't come back. The guard above is
	// destroyed only if exit_thread unwinds the stack.
	exit_thread(7);
}

TEST(Thread, ExitThreadUnwindsAndRunsExitCallbacksLastFirst)
{
	ExitRecord record;
	const thread_id thread = spawn_thread(ExitEarly, "exiting", B_NORMAL_PRIORITY, &record);
	resume_thread(thread);
	status_t value = B_ERROR;
	ASSERT_EQ(wait_for_thread(thread, &value), B_OK);
	EXPECT_EQ(value, 7);
	EXPECT_TRUE(record.unwound);
	EXPECT_EQ(record.callbacks, "second first ");
}

TEST(Thread, SelfSuspendedThreadSleepsUntilResumed)
{
	std::atomic<bool> woke{false};
	const thread_id thread = spawn_thread(
		[](void* data) -> status_t {
			// A thread may suspend itself, while suspending another running thread is refused. The
			// store below happens only after someone resumes it.
			suspend_thread(find_thread(nullptr));
			static_cast<std::atomic<bool>*>(data)->store(true);
			return B_OK;
		},
		"sleeper", B_NORMAL_PRIORITY, &woke);
	resume_thread(thread);
	thread_info info{};
	const bigtime_t end = system_time() + 60000000;
	// Waits at most 60 seconds for the thread to put itself to sleep; the assertion below tells
	// the two ways out apart.
	while (get_thread_info(thread, &info) == B_OK && info.state != B_THREAD_SUSPENDED &&
		system_time() < end)
		std::this_thread::yield();
	ASSERT_EQ(info.state, B_THREAD_SUSPENDED);
	EXPECT_FALSE(woke.load());
	ASSERT_EQ(resume_thread(thread), B_OK);
	ASSERT_EQ(wait_for_thread(thread, nullptr), B_OK);
	EXPECT_TRUE(woke.load());
}

TEST(Thread, NamesAreFoundAndChanged)
{
	const sem_id gate = create_sem(0, "names");
	const thread_id thread = spawn_thread(
		[](void* data) -> status_t { return acquire_sem(*static_cast<sem_id*>(data)); },
		"a rather long thread name", B_NORMAL_PRIORITY, const_cast<sem_id*>(&gate));
	// The name has 25 characters and Linux keeps only 15 for a thread, so finding it whole shows
	// that the name isn't taken from there. The thread is still suspended during all the lookups.
	EXPECT_EQ(find_thread("a rather long thread name"), thread);
	ASSERT_EQ(rename_thread(thread, "renamed"), B_OK);
	EXPECT_EQ(find_thread("renamed"), thread);
	EXPECT_EQ(find_thread("a rather long thread name"), B_NAME_NOT_FOUND);
	thread_info info;
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_STREQ(info.name, "renamed");
	EXPECT_EQ(info.team, getpid());
	resume_thread(thread);
	// It doesn't matter whether the thread has reached the gate yet: the unit stays in the
	// semaphore until it is taken.
	release_sem(gate);
	wait_for_thread(thread, nullptr);
	delete_sem(gate);
}

TEST(Thread, OtherThreadsOfTheProcessAreKnown)
{
	thread_info info;
	ASSERT_EQ(get_thread_info(find_thread(nullptr), &info), B_OK);
	EXPECT_EQ(info.state, B_THREAD_RUNNING);
	int32 cookie = 0;
	int found = 0;
	// The walk must list the calling thread exactly once; neither a missing nor a repeated entry
	// passes.
	while (get_next_thread_info(0, &cookie, &info) == B_OK)
		found += info.thread == find_thread(nullptr);
	EXPECT_EQ(found, 1);
	EXPECT_EQ(get_thread_info(-5, &info), B_BAD_THREAD_ID);
	// A thread waiting for itself would never wake, so the call is refused.
	EXPECT_EQ(wait_for_thread(find_thread(nullptr), nullptr), B_WOULD_BLOCK);
	EXPECT_EQ(spawn_thread(nullptr, "none", B_NORMAL_PRIORITY, nullptr), B_BAD_VALUE);
}

TEST(Thread, WaitingForAThreadMadeElsewhere)
{
	const sem_id gate = create_sem(0, "elsewhere");
	std::atomic<thread_id> id{-1};
	// This thread isn't made by spawn_thread. It publishes its id, then stays at the gate so that
	// it can't end before the main thread waits for it.
	std::thread plain([&] {
		id = find_thread(nullptr);
		acquire_sem(gate);
	});
	while (id.load() < 0)
		std::this_thread::yield();
	// Opens the gate once the main thread sleeps in wait_for_thread.
	const thread_id waiter = find_thread(nullptr);
	std::thread opener([&] {
		thread_info info{};
		const bigtime_t end = system_time() + 60000000;
		// If the waiting state never shows, the gate is opened after 60 seconds all the same, so
		// the test can't hang here.
		while (get_thread_info(waiter, &info) == B_OK && info.state != B_THREAD_WAITING &&
			system_time() < end)
			std::this_thread::yield();
		release_sem(gate);
	});
	EXPECT_EQ(wait_for_thread(id.load(), nullptr), B_OK);
	plain.join();
	opener.join();
	delete_sem(gate);
}

struct Mail {
	int32 code = 0;
	char text[16] = {};
	thread_id sender = -1;
};

TEST(Thread, DataPassesThroughTheMailboxOneMessageAtATime)
{
	// The receiver writes straight into this array, which is therefore read only after the wait
	// for the thread.
	Mail mail[2];
	const thread_id thread = spawn_thread(
		[](void* data) -> status_t {
			auto* mail = static_cast<Mail*>(data);
			for (int i = 0; i < 2; i++)
				mail[i].code = receive_data(&mail[i].sender, mail[i].text, sizeof(mail[i].text));
			return B_OK;
		},
		"receiver", B_NORMAL_PRIORITY, mail);
	EXPECT_FALSE(has_data(thread));
	// Before the thread runs: the first fills the mailbox, the second waits for room.
	ASSERT_EQ(send_data(thread, 'one ', "hello", 6), B_OK);
	EXPECT_TRUE(has_data(thread));
	// This message comes from another thread, so only the first message's sender is compared with
	// the main thread's id.
	std::thread second([&] { EXPECT_EQ(send_data(thread, 'two ', "world!", 7), B_OK); });
	resume_thread(thread);
	// The join has to follow the resume: until the receiver empties the mailbox, the second sender
	// is stuck and the join would never return.
	second.join();
	ASSERT_EQ(wait_for_thread(thread, nullptr), B_OK);
	EXPECT_EQ(mail[0].code, 'one ');
	EXPECT_STREQ(mail[0].text, "hello");
	EXPECT_EQ(mail[0].sender, find_thread(nullptr));
	EXPECT_EQ(mail[1].code, 'two ');
	EXPECT_STREQ(mail[1].text, "world!");
	EXPECT_EQ(send_data(thread, 1, nullptr, 0), B_BAD_THREAD_ID);
}

TEST(Thread, ReceiveCutsALongMessageToTheBuffer)
{
	// The buffer is said to hold 3 bytes. The fourth must keep its 'x', which shows that nothing
	// is written past the limit, not even a closing zero.
	char small[4] = {'x', 'x', 'x', 'x'};
	thread_id sender = -1;
	const thread_id self = find_thread(nullptr);
	std::thread other([&] { EXPECT_EQ(send_data(self, 9, "abcdefgh", 8), B_OK); });
	// This waits until a message comes, so it doesn't matter whether the sender has run yet. The
	// sender gets B_OK although five of its eight bytes are dropped.
	const int32 code = receive_data(&sender, small, 3);
	other.join();
	EXPECT_EQ(code, 9);
	EXPECT_EQ(std::string(small, 4), "abcx");
}

} // namespace

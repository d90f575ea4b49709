// The looper's lock: recursive and thread-owned, safe on loopers that are gone, and its hooks.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <Autolock.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

using namespace looper_testing;

namespace {

// Checks the looper's recursive lock from several threads, and the two protected hooks tied to
// dispatching and unlocking. RecordingLooper serves the tests of ownership, waiting and quitting,
// while HookLooper logs its hooks and handled messages with the thread and lock state at that
// moment. Run() gives up the lock a new looper is made with, so the log of a running HookLooper
// begins with one outside unlock. Where a test must know that other threads are waiting, it spins
// on CountLockRequests(), which counts the holder as well as the waiters.
constexpr uint32 kTest = 'test';
constexpr uint32 kLockTwice = 'lck2';

// Records when its two hooks run, and whether the lock is held and which message is current.
class HookLooper : public BLooper {
public:
	// One log entry. The hook is 'M' for MessageReceived(), 'D' for _DidDispatchMessage() and 'U'
	// for _WillUnlockFromOutside(), whose entries have a what of 0.
	struct Call {
		char hook;
		uint32 what;
		bool locked;
		thread_id thread;
	};

	void MessageReceived(BMessage* message) override
	{
		// The lock is already held during a dispatch, so this pair nests inside it and must add no
		// 'U' to the log.
		if (message->what == kLockTwice) {
			// Unlocking in the looper's own thread is not an unlock from outside.
			Lock();
			Unlock();
		}
		_Add('M', message->what);
	}

	std::vector<Call> Calls() const
	{
		// The copy is made under the mutex, so the caller can walk it while the looper's thread
		// goes on adding entries.
		std::scoped_lock guard(fMutex);
		return fCalls;
	}

	// Takes the log's mutex and not the looper's lock: giving that lock up from a test's thread
	// would add a 'U' and change the very count asked for.
	int32 CountOutsideUnlocks() const
	{
		std::scoped_lock guard(fMutex);
		int32 count = 0;
		for (const Call& call : fCalls)
			count += call.hook == 'U' ? 1 : 0;
		return count;
	}

protected:
	void _DidDispatchMessage() override
	{
		// A handler can detach the current message during the dispatch, which leaves none here;
		// the entry then gets 0.
		_Add('D', CurrentMessage() != nullptr ? CurrentMessage()->what : 0);
	}

	// Called while the lock is still held, so the entry records locked as true.
	void _WillUnlockFromOutside() override { _Add('U', 0); }

private:
	void _Add(char hook, uint32 what)
	{
		std::scoped_lock guard(fMutex);
		// IsLocked() answers for the calling thread, so the entry tells whether the thread running
		// the hook holds the lock.
		fCalls.push_back({hook, what, IsLocked(), find_thread(nullptr)});
	}

	// Guards fCalls, which the looper's thread and the test's threads both use. It is mutable so
	// that the const readers can take it.
	mutable std::mutex fMutex;
	std::vector<Call> fCalls;
};

} // namespace

TEST(LooperLockTest, LockNestsInTheOwningThread)
{
	auto* looper = new RecordingLooper;
	looper->Run();
	ASSERT_TRUE(looper->Lock());
	ASSERT_TRUE(looper->Lock());
	EXPECT_EQ(looper->CountLocks(), 2);
	// Nesting adds to the depth but not to the requests: the owner counts once however often it
	// locks.
	EXPECT_EQ(looper->CountLockRequests(), 1);
	looper->Unlock();
	EXPECT_TRUE(looper->IsLocked());
	EXPECT_EQ(looper->CountLocks(), 1);
	looper->Unlock();
	EXPECT_FALSE(looper->IsLocked());
	EXPECT_EQ(looper->LockingThread(), -1);
	EXPECT_EQ(looper->CountLocks(), 0);
	QuitLooper(looper);
}

TEST(LooperLockTest, LockIsOwnedByOneThreadAtATime)
{
	auto* looper = new RecordingLooper;
	looper->Run();
	ASSERT_TRUE(looper->Lock());

	status_t whileHeld = B_ERROR;
	// Starts as the wrong answer, so the check below passes only if the other thread really wrote
	// false.
	bool lockedThere = true;
	std::thread other([&] {
		whileHeld = looper->LockWithTimeout(1000);
		lockedThere = looper->IsLocked();
	});
	other.join();
	EXPECT_EQ(whileHeld, B_TIMED_OUT);
	EXPECT_FALSE(lockedThere);
	EXPECT_EQ(looper->LockingThread(), find_thread(nullptr));

	// A thread waiting for the lock counts as a request and gets the lock once it is free.
	Event acquired;
	std::thread waiter([&] {
		if (looper->Lock()) {
			acquired.Set();
			looper->Unlock();
		}
	});
	// Two requests are this thread's hold and the waiter. Without this wait the check below could
	// pass just because the waiter had not started.
	while (looper->CountLockRequests() < 2)
		std::this_thread::yield();
	EXPECT_FALSE(acquired.IsSet());
	looper->Unlock();
	waiter.join();
	EXPECT_TRUE(acquired.IsSet());
	QuitLooper(looper);
}

TEST(LooperLockTest, UnlockByAThreadThatDoesNotHoldTheLockIsRefused)
{
	// In this style the child process of a death test starts the test afresh. A plain fork would
	// copy only the calling thread and leave the looper without its own.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	auto* looper = new RecordingLooper;
	looper->Run();
	ASSERT_TRUE(looper->Lock());
	// The join keeps the statement going until the thread has made its attempt. With NDEBUG the
	// call runs in this process, and the depth must stay at 1.
	EXPECT_DEBUG_DEATH(std::thread([looper] { looper->Unlock(); }).join(), "does not hold");
	EXPECT_TRUE(looper->IsLocked());
	EXPECT_EQ(looper->CountLocks(), 1);
	looper->Quit();
}

TEST(LooperLockTest, AutolockHoldsTheLooperForItsScope)
{
	auto* looper = new RecordingLooper;
	looper->Run();
	{
		BAutolock lock(looper);
		EXPECT_TRUE(lock.IsLocked());
		EXPECT_TRUE(looper->IsLocked());
	}
	EXPECT_FALSE(looper->IsLocked());
	QuitLooper(looper);
}

TEST(LooperLockTest, ThreadsWaitingForTheLockOfAQuittingLooperGiveUp)
{
	Deletion deletion;
	auto* looper = new RecordingLooper(&deletion);
	looper->Run();
	const BMessenger messenger(looper);
	ASSERT_TRUE(looper->Lock());

	bool lockedDirectly = true;
	bool lockedThroughMessenger = true;
	std::thread direct([&] { lockedDirectly = looper->Lock(); });
	std::thread throughMessenger([&] { lockedThroughMessenger = messenger.LockTarget(); });
	// Three requests are this thread's hold and both waiters. Quitting sooner could let the direct
	// thread call Lock() through a pointer to a deleted looper.
	while (looper->CountLockRequests() < 3)
		std::this_thread::yield();
	looper->Quit();
	direct.join();
	throughMessenger.join();
	EXPECT_FALSE(lockedDirectly);
	EXPECT_FALSE(lockedThroughMessenger);
	EXPECT_TRUE(deletion.done.IsSet());

	// Later attempts through the messenger fail at once.
	EXPECT_FALSE(messenger.LockTarget());
	EXPECT_EQ(messenger.LockTargetWithTimeout(0), B_BAD_PORT_ID);
}

TEST(LooperLockTest, PostDispatchHookFollowsEachMessageWithTheLockHeld)
{
	auto* looper = new HookLooper;
	const thread_id thread = looper->Run();
	ASSERT_EQ(looper->PostMessage('one '), B_OK);
	ASSERT_EQ(looper->PostMessage('two '), B_OK);
	WaitIdle();

	ASSERT_TRUE(looper->Lock());
	const std::vector<HookLooper::Call> calls = looper->Calls();
	// The Unlock() of Run(), from the thread that made the looper, came first.
	ASSERT_EQ(calls.size(), 5u);
	EXPECT_EQ(calls[0].hook, 'U');
	// The log should read U, M, D, M, D. The loop below compares entries 1 to 4 with these, hence
	// the index i + 1.
	const char expectedHooks[] = {'M', 'D', 'M', 'D'};
	const uint32 expectedWhats[] = {'one ', 'one ', 'two ', 'two '};
	for (size_t i = 0; i < 4; i++) {
		const HookLooper::Call& call = calls[i + 1];
		EXPECT_EQ(call.hook, expectedHooks[i]) << i;
		EXPECT_EQ(call.what, expectedWhats[i]) << i;
		EXPECT_TRUE(call.locked) << i;
		EXPECT_EQ(call.thread, thread) << i;
	}
	looper->Quit();
}

TEST(LooperLockTest, OutsideUnlockHookFiresOnTheOutermostUnlockOfOtherThreadsOnly)
{
	auto* looper = new HookLooper;
	looper->Run();
	ASSERT_EQ(looper->CountOutsideUnlocks(), 1);

	ASSERT_TRUE(looper->Lock());
	ASSERT_TRUE(looper->Lock());
	// The depth goes from 2 to 1 and the lock stays held, so the hook is silent. The next Unlock()
	// is the outermost one and takes the count from 1 to 2.
	looper->Unlock();
	EXPECT_EQ(looper->CountOutsideUnlocks(), 1);
	looper->Unlock();
	EXPECT_EQ(looper->CountOutsideUnlocks(), 2);

	ASSERT_EQ(looper->PostMessage(kLockTwice), B_OK);
	WaitIdle();
	EXPECT_EQ(looper->CountOutsideUnlocks(), 2);

	// The autolock's release in a third thread is outside the looper's own thread too, which makes
	// the count 3.
	std::thread other([&] { BAutolock lock(looper); });
	other.join();
	EXPECT_EQ(looper->CountOutsideUnlocks(), 3);

	ASSERT_TRUE(looper->Lock());
	const std::vector<HookLooper::Call> calls = looper->Calls();
	for (const HookLooper::Call& call : calls) {
		if (call.hook == 'U') {
			EXPECT_TRUE(call.locked);
			EXPECT_NE(call.thread, looper->Thread());
		}
	}
	// Quitting gives the lock up without the hook.
	looper->Quit();
}

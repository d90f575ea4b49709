// The roster's WaitIdle(): it waits for every queued and dispatching message, and for declared
// work.
#include <gtest/gtest.h>

#include <Looper.h>
#include <LooperRoster.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

using namespace looper_testing;
using saffron::LooperRoster;

namespace {

// Checks the count of pending work in the roster that the whole process shares. WaitIdle(0) on the
// roster serves as a poll: B_TIMED_OUT while a running looper has messages or declared work is
// open, B_OK otherwise. RelayLooper moves work from one looper to the next, and BlockingLooper
// holds a dispatch open so that a test can look at the roster in the middle of it. As the state is
// shared, a test has to finish its work before the next one starts.
constexpr uint32 kTest = 'test';
constexpr uint32 kWait = 'wait';
constexpr uint32 kAskIdle = 'idle';

// Forwards each message it handles to another looper, so work moves on before it ends.
class RelayLooper : public RecordingLooper {
public:
	explicit RelayLooper(BLooper* next) :
		fNext(next)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		RecordingLooper::MessageReceived(message);
		// Sent while this looper's own message is still being dispatched, so the pending work
		// cannot fall to zero between two loopers.
		BMessenger(fNext).SendMessage(message);
	}

private:
	// Not owned. It must stay alive as long as messages can still arrive here.
	BLooper* fNext;
};

// Blocks in kWait until released; asks for idleness from its own thread on kAskIdle.
class BlockingLooper : public RecordingLooper {
public:
	void MessageReceived(BMessage* message) override
	{
		if (message->what == kWait) {
			entered.Set();
			// Holds the looper's thread inside the dispatch, with the looper locked, until the
			// test sets the event.
			EXPECT_TRUE(release.Wait());
		} else if (message->what == kAskIdle) {
			askedFromInside = LooperRoster::Default().WaitIdle(0);
		}
		RecordingLooper::MessageReceived(message);
	}

	Event entered;
	Event release;
	// Written in the looper's thread. It starts as B_ERROR, so a message that never arrived cannot
	// pass for an answer.
	status_t askedFromInside = B_ERROR;
};

} // namespace

TEST(LooperRosterTest, WaitIdleReturnsOnceEveryPostedMessageIsHandled)
{
	auto* last = new RecordingLooper;
	auto* middle = new RelayLooper(last);
	auto* first = new RelayLooper(middle);
	last->Run();
	middle->Run();
	first->Run();
	for (int32 i = 0; i < 200; i++) {
		BMessage message = Numbered(kTest, i);
		ASSERT_EQ(first->PostMessage(&message), B_OK);
	}
	WaitIdle();
	EXPECT_EQ(last->recorder.Count(), 200u);
	EXPECT_EQ(LooperRoster::Default().PendingWork(), 0);
	// Quit from front to back, so no relay is left pointing at a deleted looper.
	QuitLooper(first);
	QuitLooper(middle);
	QuitLooper(last);
}

TEST(LooperRosterTest, WaitIdleWaitsForTheMessageBeingDispatched)
{
	auto* looper = new BlockingLooper;
	looper->Run();
	ASSERT_EQ(looper->PostMessage(kWait), B_OK);
	// From here on the message has left the queue and is being handled, so the timeout below comes
	// from the dispatch alone.
	ASSERT_TRUE(looper->entered.Wait());
	EXPECT_EQ(LooperRoster::Default().WaitIdle(0), B_TIMED_OUT);
	looper->release.Set();
	WaitIdle();
	EXPECT_EQ(looper->recorder.Count(), 1u);
	QuitLooper(looper);
}

TEST(LooperRosterTest, MessagesWaitingForALoopThatDoesNotRunAreNotPending)
{
	auto* looper = new RecordingLooper;
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	// Counting this message would make idleness impossible, since nothing takes it off the queue
	// before Run().
	EXPECT_EQ(LooperRoster::Default().WaitIdle(0), B_OK);
	looper->Run();
	WaitIdle();
	EXPECT_EQ(looper->recorder.Count(), 1u);
	QuitLooper(looper);
}

TEST(LooperRosterTest, DeclaredWorkKeepsTheKitBusyUntilItEnds)
{
	LooperRoster& roster = LooperRoster::Default();
	// Must be matched by EndWork(), or the roster would stay busy for later tests.
	roster.BeginWork();
	EXPECT_EQ(roster.WaitIdle(0), B_TIMED_OUT);
	EXPECT_EQ(roster.WaitIdle(1000), B_TIMED_OUT);
	roster.EndWork();
	EXPECT_EQ(roster.WaitIdle(0), B_OK);
}

TEST(LooperRosterTest, QuittingDropsQueuedMessagesFromThePendingWork)
{
	auto* looper = new BlockingLooper;
	looper->Run();
	ASSERT_EQ(looper->PostMessage(kWait), B_OK);
	ASSERT_TRUE(looper->entered.Wait());
	for (int32 i = 0; i < 10; i++)
		ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	Event quit;
	// Quitting needs the lock that the blocked dispatch holds. Done in this thread, it would wait
	// forever and release would never be set.
	std::thread quitter([&] {
		QuitLooper(looper);
		quit.Set();
	});
	looper->release.Set();
	quitter.join();
	EXPECT_TRUE(quit.IsSet());
	// The loop may handle some of the ten messages before the quitter gets the lock. Handled or
	// dropped, they must all leave the pending work.
	WaitIdle();
}

TEST(LooperRosterTest, WaitIdleFromALoopersOwnThreadRefusesToWaitForItself)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The whole scenario runs inside the statement. A debug build dies in the looper's thread;
	// with NDEBUG the call returns and must have given B_WOULD_BLOCK.
	EXPECT_DEBUG_DEATH(
		{
			auto* looper = new BlockingLooper;
			looper->Run();
			ASSERT_EQ(looper->PostMessage(kAskIdle), B_OK);
			WaitIdle();
			ASSERT_TRUE(looper->Lock());
			EXPECT_EQ(looper->askedFromInside, B_WOULD_BLOCK);
			looper->Quit();
		},
		"own thread");
}

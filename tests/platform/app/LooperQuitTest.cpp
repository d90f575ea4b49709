// BLooper::Quit from the looper's own thread, from another thread and before Run; QuitRequested.
#include <thread>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

using namespace looper_testing;

namespace {

// Checks in which thread Quit() deletes a looper, whether the lock is held then, and what becomes
// of messages still queued. Each watched looper reports its end to a Deletion on the test's stack,
// which outlives it. When another thread does the deleting the test waits for done; when the
// test's own Quit() does it, done must be set on return. Once a looper may be gone, the tests ask
// a BMessenger about it and leave the old pointer alone.
constexpr uint32 kTest = 'test';
constexpr uint32 kQuitYourself = 'quit';
constexpr uint32 kQuitTheOther = 'othr';

struct QuitDeletion : Deletion {
	// The hook that called Quit() went on to its end.
	bool hookFinished = false;
};

// Quits itself from its own thread when told to.
class SelfQuittingLooper : public RecordingLooper {
public:
	explicit SelfQuittingLooper(QuitDeletion* deletion) :
		RecordingLooper(deletion),
		fDeletion(deletion)
	{
	}

	// Runs ahead of the base class destructor and copies the flag out, since the member itself is
	// about to go.
	~SelfQuittingLooper() override { fDeletion->hookFinished = fHookFinished; }

	void MessageReceived(BMessage* message) override
	{
		// Recorded before quitting, so the quit message is the one counted in deletion.handled.
		RecordingLooper::MessageReceived(message);
		if (message->what == kQuitYourself) {
			// In the looper's own thread Quit() returns and the object lives until the dispatch is
			// over, which is why the member may still be written on the next line.
			Quit();
			fHookFinished = true;
		}
	}

private:
	QuitDeletion* fDeletion;
	bool fHookFinished = false;
};

// Answers QuitRequested() as told and counts the questions.
class ReluctantLooper : public RecordingLooper {
public:
	ReluctantLooper(Deletion* deletion, bool agrees) :
		RecordingLooper(deletion),
		fAgrees(agrees)
	{
	}

	bool QuitRequested() override
	{
		// Runs in the looper's thread. The test reads the count with the looper's lock held.
		asked++;
		return fAgrees;
	}

	int32 asked = 0;

private:
	const bool fAgrees;
};

// Quits another looper from its own thread, with that looper's lock held.
class QuittingOthersLooper : public RecordingLooper {
public:
	explicit QuittingOthersLooper(BLooper* victim) :
		fVictim(victim)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		// Quit() needs the victim's lock. The order of the test matters: other messages never
		// touch the victim, and a failed Lock() skips the quit.
		if (message->what == kQuitTheOther && fVictim->Lock())
			fVictim->Quit();
		// Recorded after the quit, so the message in the recorder also shows that this looper
		// carried on past it.
		RecordingLooper::MessageReceived(message);
	}

private:
	// Not owned, and dangling once the victim has quit. It must not be told to quit the same
	// victim twice.
	BLooper* fVictim;
};

} // namespace

TEST(LooperQuitTest, QuitFromItsOwnThreadDeletesTheLooperThereAfterTheDispatch)
{
	QuitDeletion deletion;
	auto* looper = new SelfQuittingLooper(&deletion);
	const BMessenger messenger(looper);
	// Both messages are queued before the loop starts, so the second is certain to be waiting
	// behind the quit.
	ASSERT_EQ(looper->PostMessage(kQuitYourself), B_OK);
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	const thread_id thread = looper->Run();

	ASSERT_TRUE(deletion.done.Wait());
	EXPECT_EQ(deletion.thread, thread);
	EXPECT_TRUE(deletion.locked);
	EXPECT_TRUE(deletion.hookFinished);
	// The message queued behind the quit is dropped.
	EXPECT_EQ(deletion.handled, 1u);
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_EQ(messenger.SendMessage(kTest), B_BAD_PORT_ID);
	WaitIdle();
}

TEST(LooperQuitTest, QuitFromAnotherThreadDeletesTheLooperBeforeReturning)
{
	Deletion deletion;
	auto* looper = new RecordingLooper(&deletion);
	const BMessenger messenger(looper);
	const thread_id thread = looper->Run();
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	ASSERT_TRUE(looper->Lock());
	// The looper is deleted by the time this returns, so done is checked without waiting. Whether
	// kTest was handled first is left open, as the loop may or may not have got to it.
	looper->Quit();

	EXPECT_TRUE(deletion.done.IsSet());
	EXPECT_EQ(deletion.thread, find_thread(nullptr));
	EXPECT_TRUE(deletion.locked);
	EXPECT_EQ(BLooper::LooperForThread(thread), nullptr);
	EXPECT_FALSE(messenger.IsValid());
	WaitIdle();
}

TEST(LooperQuitTest, QuitWhileTheLoopWaitsForTheLockDoesNotDeadlock)
{
	Deletion deletion;
	auto* looper = new RecordingLooper(&deletion);
	looper->Run();
	ASSERT_TRUE(looper->Lock());
	// Posted with the lock already held, so the loop can take the message but cannot dispatch it.
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	// The loop takes the message and then waits for the lock this thread holds.
	while (looper->CountLockRequests() < 2)
		std::this_thread::yield();
	// The message is off the queue by now, yet it must be dropped and not handled, so the count
	// stays at 0.
	looper->Quit();

	EXPECT_TRUE(deletion.done.IsSet());
	EXPECT_EQ(deletion.handled, 0u);
	WaitIdle();
}

TEST(LooperQuitTest, QuitBeforeRunDeletesTheLooperAtOnce)
{
	Deletion deletion;
	auto* looper = new RecordingLooper(&deletion);
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	// No Lock() is needed, as this thread still holds the one the looper was made with. No loop
	// ever ran, so the queued message goes unhandled.
	looper->Quit();

	EXPECT_TRUE(deletion.done.IsSet());
	EXPECT_EQ(deletion.thread, find_thread(nullptr));
	EXPECT_TRUE(deletion.locked);
	EXPECT_EQ(deletion.handled, 0u);
}

TEST(LooperQuitTest, LooperThreadCanQuitAnotherLooper)
{
	Deletion deletion;
	auto* victim = new RecordingLooper(&deletion);
	victim->Run();
	auto* killer = new QuittingOthersLooper(victim);
	const thread_id killerThread = killer->Run();
	ASSERT_EQ(killer->PostMessage(kQuitTheOther), B_OK);

	ASSERT_TRUE(deletion.done.Wait());
	EXPECT_EQ(deletion.thread, killerThread);
	EXPECT_TRUE(deletion.locked);
	// The victim's deletion is announced while the killer is still inside MessageReceived(). Only
	// after this wait is its own message sure to be recorded.
	WaitIdle();
	EXPECT_EQ(killer->recorder.Count(), 1u);
	QuitLooper(killer);
}

TEST(LooperQuitTest, QuitRequestedFalseKeepsTheLooperAlive)
{
	Deletion deletion;
	auto* looper = new ReluctantLooper(&deletion, false);
	const BMessenger messenger(looper);
	looper->Run();
	ASSERT_EQ(looper->PostMessage(B_QUIT_REQUESTED), B_OK);
	// Queued behind the refused request, so its arrival shows that the loop went on.
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	WaitIdle();

	EXPECT_FALSE(deletion.done.IsSet());
	EXPECT_TRUE(messenger.IsValid());
	ASSERT_TRUE(looper->Lock());
	EXPECT_EQ(looper->asked, 1);
	// The quit request is not handed to MessageReceived.
	const std::vector<Received> received = looper->recorder.Messages();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].what, kTest);
	looper->Quit();
	EXPECT_TRUE(deletion.done.IsSet());
}

TEST(LooperQuitTest, QuitRequestedTrueQuitsTheLooperInItsThread)
{
	Deletion deletion;
	auto* looper = new ReluctantLooper(&deletion, true);
	const thread_id thread = looper->Run();
	// Sent through a messenger this time, where the test above posts to the looper directly.
	ASSERT_EQ(BMessenger(looper).SendMessage(B_QUIT_REQUESTED), B_OK);

	ASSERT_TRUE(deletion.done.Wait());
	EXPECT_EQ(deletion.thread, thread);
	WaitIdle();
}

// BLooper: posting copies, delivery order, the current message, handlers and targeting, Run.
#include <memory>

#include <gtest/gtest.h>

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

using namespace looper_testing;

namespace {

// Checks how a looper queues, orders and dispatches messages, picks their handler and keeps its
// list of handlers. Most tests follow one path: make a looper, which starts out locked by this
// thread, add handlers, Run(), post, WaitIdle(), then read the recorders. Some post before Run()
// on purpose, because the queue then stands still and its contents are certain. Handlers on the
// stack are mostly removed before the looper quits, which needs the lock once the loop is running.
constexpr uint32 kTest = 'test';

// A handler that takes the message away from its looper during the dispatch.
class DetachingHandler : public BHandler {
public:
	void MessageReceived(BMessage* message) override
	{
		// The unique_ptr takes over the message, so the looper must not delete it after the
		// dispatch as well.
		detached.reset(Looper()->DetachCurrentMessage());
		// Compares addresses: the detached message has to be the very object being dispatched, not
		// a copy.
		sameAsDispatched = detached.get() == message;
		currentNullAfterDetach = Looper()->CurrentMessage() == nullptr;
	}

	// Filled in the looper's thread and read by the test after WaitIdle(). It keeps the message
	// alive beyond the dispatch.
	std::unique_ptr<BMessage> detached;
	bool sameAsDispatched = false;
	bool currentNullAfterDetach = false;
};

} // namespace

TEST(LooperTest, NewLooperIsLockedByItsMakerUntilRun)
{
	auto* looper = new RecordingLooper;
	EXPECT_TRUE(looper->IsLocked());
	EXPECT_EQ(looper->LockingThread(), find_thread(nullptr));
	EXPECT_EQ(looper->CountLocks(), 1);
	// No thread exists before Run(), and -1 stands for that.
	EXPECT_EQ(looper->Thread(), -1);

	const thread_id thread = looper->Run();
	EXPECT_FALSE(looper->IsLocked());
	EXPECT_NE(thread, find_thread(nullptr));
	EXPECT_EQ(looper->Thread(), thread);
	QuitLooper(looper);
}

TEST(LooperTest, RunningALooperTwiceIsRefused)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	auto* looper = new RecordingLooper;
	const thread_id thread = looper->Run();
	ASSERT_TRUE(looper->Lock());
	thread_id again = -1;
	// In a debug build the assignment could only happen in the child process, so again keeps its
	// -1 here. With NDEBUG the call runs in place and returns the thread that is already running.
	EXPECT_DEBUG_DEATH(again = looper->Run(), "twice");
#ifdef NDEBUG
	EXPECT_EQ(again, thread);
#else
	EXPECT_EQ(again, -1);
#endif
	EXPECT_EQ(looper->Thread(), thread);
	looper->Quit();
}

TEST(LooperTest, PostMessageQueuesACopyAndTheCallerKeepsItsMessage)
{
	auto* looper = new RecordingLooper;
	BMessage message = Numbered(kTest, 1);
	ASSERT_EQ(looper->PostMessage(&message), B_OK);
	// Posting, changing and posting again queues 1 and then 2. The 3 set afterwards is never
	// posted, so it would show up only if the queue held the caller's message itself.
	message.ReplaceInt32("value", 2);
	ASSERT_EQ(looper->PostMessage(&message), B_OK);
	message.ReplaceInt32("value", 3);
	looper->Run();
	WaitIdle();

	EXPECT_EQ(looper->recorder.Values(), (std::vector<int32>{1, 2}));
	EXPECT_EQ(message.FindInt32("value"), 3);
	QuitLooper(looper);
}

TEST(LooperTest, MessagesPostedBeforeRunWaitForIt)
{
	auto* looper = new RecordingLooper;
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	ASSERT_EQ(looper->PostMessage('more'), B_OK);
	// Nothing can be handled yet, since the loop that empties the queue does not exist.
	EXPECT_EQ(looper->recorder.Count(), 0u);
	looper->Run();
	WaitIdle();

	const std::vector<Received> received = looper->recorder.Messages();
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[0].what, kTest);
	EXPECT_EQ(received[1].what, uint32('more'));
	QuitLooper(looper);
}

TEST(LooperTest, MessagesArriveInTheOrderTheyWerePosted)
{
	auto* looper = new RecordingLooper;
	looper->Run();
	std::vector<int32> expected;
	for (int32 i = 0; i < 500; i++) {
		BMessage message = Numbered(kTest, i);
		ASSERT_EQ(looper->PostMessage(&message), B_OK);
		expected.push_back(i);
	}
	// All 500 values must be handled before the comparison, which checks both that none is missing
	// and that none has changed places.
	WaitIdle();
	EXPECT_EQ(looper->recorder.Values(), expected);
	QuitLooper(looper);
}

TEST(LooperTest, HooksRunInTheLoopersThreadWithTheLockAndTheCurrentMessage)
{
	auto* looper = new RecordingLooper;
	const thread_id thread = looper->Run();
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	WaitIdle();

	const std::vector<Received> received = looper->recorder.Messages();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].thread, thread);
	EXPECT_TRUE(received[0].locked);
	EXPECT_TRUE(received[0].current);

	// With the lock held no dispatch can be under way, so there must be no current message.
	ASSERT_TRUE(looper->Lock());
	EXPECT_EQ(looper->CurrentMessage(), nullptr);
	looper->Quit();
}

TEST(LooperTest, DetachedCurrentMessageBelongsToTheCaller)
{
	auto* looper = new RecordingLooper;
	DetachingHandler handler;
	looper->AddHandler(&handler);
	looper->Run();
	BMessage message = Numbered(kTest, 7);
	// The handler gets a copy, so the detached message is a different object from the one on this
	// stack but has the same value, 7.
	ASSERT_EQ(looper->PostMessage(&message, &handler), B_OK);
	WaitIdle();

	ASSERT_NE(handler.detached, nullptr);
	EXPECT_TRUE(handler.sameAsDispatched);
	EXPECT_TRUE(handler.currentNullAfterDetach);
	EXPECT_EQ(handler.detached->FindInt32("value"), 7);
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&handler);
	looper->Quit();
}

TEST(LooperTest, MessageWithoutHandlerGoesToThePreferredHandlerElseTheLooper)
{
	auto* looper = new RecordingLooper;
	RecordingHandler preferred;
	looper->AddHandler(&preferred);
	looper->Run();

	// Posted without naming a handler while none is preferred, so it falls to the looper, although
	// another handler has been added.
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	WaitIdle();
	EXPECT_EQ(looper->recorder.Count(), 1u);
	EXPECT_EQ(preferred.recorder.Count(), 0u);

	// The loop is running now, so its handlers may be changed only with the lock held.
	ASSERT_TRUE(looper->Lock());
	looper->SetPreferredHandler(&preferred);
	EXPECT_EQ(looper->PreferredHandler(), &preferred);
	looper->Unlock();
	ASSERT_EQ(looper->PostMessage(kTest), B_OK);
	// A message for the looper itself still reaches it.
	BMessage direct(kTest);
	// Naming the looper goes around the preferred handler. Of the three messages one goes to the
	// preferred handler and two to the looper.
	ASSERT_EQ(looper->PostMessage(&direct, looper), B_OK);
	WaitIdle();
	EXPECT_EQ(preferred.recorder.Count(), 1u);
	EXPECT_EQ(looper->recorder.Count(), 2u);

	ASSERT_TRUE(looper->Lock());
	// Removing the preferred handler must also clear that role, or later messages without a
	// handler would go to one that has left.
	looper->RemoveHandler(&preferred);
	EXPECT_EQ(looper->PreferredHandler(), nullptr);
	looper->Quit();
}

TEST(LooperTest, PreferredHandlerMustBeOneOfTheLoopersHandlers)
{
	auto* looper = new RecordingLooper;
	BHandler stranger;
	// The stranger was never added, so the call has no effect and the preferred handler stays
	// null.
	looper->SetPreferredHandler(&stranger);
	EXPECT_EQ(looper->PreferredHandler(), nullptr);
	looper->Quit();
}

TEST(LooperTest, PostMessageRejectsBadArguments)
{
	auto* looper = new RecordingLooper;
	auto* other = new RecordingLooper;
	BHandler foreign;
	other->AddHandler(&foreign);
	BMessage message(kTest);

	EXPECT_EQ(looper->PostMessage(nullptr), B_BAD_VALUE);
	EXPECT_EQ(looper->PostMessage(&message, &foreign), B_MISMATCHED_VALUES);
	BHandler loose;
	// A handler with no looper at all is refused with the same error as one that belongs to
	// another looper.
	EXPECT_EQ(looper->PostMessage(&message, &loose), B_MISMATCHED_VALUES);

	other->RemoveHandler(&foreign);
	other->Quit();
	looper->Quit();
}

TEST(LooperTest, MessagesForAHandlerGoOnlyToIt)
{
	auto* looper = new RecordingLooper;
	RecordingHandler first;
	RecordingHandler second;
	looper->AddHandler(&first);
	looper->AddHandler(&second);
	looper->Run();

	BMessage one = Numbered(kTest, 1);
	BMessage two = Numbered(kTest, 2);
	// Neither handler is linked to the other, and each keeps its message, so nothing reaches the
	// looper's recorder.
	ASSERT_EQ(looper->PostMessage(&one, &first), B_OK);
	ASSERT_EQ(looper->PostMessage(&two, &second), B_OK);
	WaitIdle();
	EXPECT_EQ(first.recorder.Values(), std::vector<int32>{1});
	EXPECT_EQ(second.recorder.Values(), std::vector<int32>{2});
	EXPECT_EQ(looper->recorder.Count(), 0u);

	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&first);
	looper->RemoveHandler(&second);
	looper->Quit();
}

TEST(LooperTest, MessagesForADeletedHandlerAreDropped)
{
	auto* looper = new RecordingLooper;
	auto* doomed = new RecordingHandler;
	RecordingHandler survivor;
	looper->AddHandler(doomed);
	looper->AddHandler(&survivor);
	BMessage message(kTest);
	// The handler is still alive, so posting succeeds. It is the delivery that has to notice the
	// deletion.
	ASSERT_EQ(looper->PostMessage(&message, doomed), B_OK);
	// Queued behind the doomed one, to show that the loop drops that message and goes on to the
	// next.
	ASSERT_EQ(looper->PostMessage(&message, &survivor), B_OK);
	// The looper is still locked by this thread, as deleting one of its handlers needs.
	delete doomed;
	// The looper itself and the survivor.
	EXPECT_EQ(looper->CountHandlers(), 2);
	looper->Run();
	WaitIdle();

	EXPECT_EQ(survivor.recorder.Count(), 1u);
	// A dropped message must not fall back to the looper either.
	EXPECT_EQ(looper->recorder.Count(), 0u);
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&survivor);
	looper->Quit();
}

TEST(LooperTest, HandlerListStartsWithTheLooperItself)
{
	auto* looper = new RecordingLooper;
	BHandler first;
	BHandler second;
	EXPECT_EQ(looper->CountHandlers(), 1);
	EXPECT_EQ(looper->HandlerAt(0), looper);
	EXPECT_EQ(looper->Looper(), looper);

	looper->AddHandler(&first);
	looper->AddHandler(&second);
	// Adding a handler a second time changes nothing: the list stays looper, first, second, with
	// second at index 2.
	looper->AddHandler(&first);
	EXPECT_EQ(looper->CountHandlers(), 3);
	EXPECT_EQ(looper->IndexOf(&second), 2);
	EXPECT_EQ(looper->HandlerAt(3), nullptr);
	EXPECT_EQ(looper->HandlerAt(-1), nullptr);
	EXPECT_EQ(first.Looper(), looper);

	// The looper has to stay in its own list, so removing it is refused.
	EXPECT_FALSE(looper->RemoveHandler(looper));
	EXPECT_TRUE(looper->RemoveHandler(&first));
	EXPECT_FALSE(looper->RemoveHandler(&first));
	EXPECT_EQ(first.Looper(), nullptr);
	EXPECT_EQ(looper->IndexOf(&first), -1);
	// The list closes the gap, so second moves from index 2 to 1. An index does not survive a
	// removal.
	EXPECT_EQ(looper->IndexOf(&second), 1);
	looper->Quit();
	// It was still in the list when the looper quit, and must not keep a pointer to it.
	EXPECT_EQ(second.Looper(), nullptr);
}

TEST(LooperTest, LooperForThreadFindsRunningLoopers)
{
	auto* looper = new RecordingLooper;
	// This thread made the looper and holds its lock, but that does not make it the looper's
	// thread.
	EXPECT_EQ(BLooper::LooperForThread(find_thread(nullptr)), nullptr);
	const thread_id thread = looper->Run();
	EXPECT_EQ(BLooper::LooperForThread(thread), looper);
	EXPECT_EQ(BLooper::LooperForThread(-1), nullptr);
	QuitLooper(looper);
	EXPECT_EQ(BLooper::LooperForThread(thread), nullptr);
}

TEST(LooperTest, PostingNeverFailsForWantOfRoom)
{
	// A capacity of 1, with a loop that does not run while the messages are posted: a queue bound
	// by that number would be full after the first.
	auto* looper = new BLooper("tiny", B_NORMAL_PRIORITY, 1);
	RecordingHandler handler;
	looper->AddHandler(&handler);
	const BMessenger messenger(&handler);
	for (int32 i = 0; i < 1000; i++) {
		BMessage message = Numbered(kTest, i);
		// Even numbers are posted to the looper, odd ones go through the messenger with a timeout
		// of 0, so neither way may need to wait for room. The cast gives the null reply handler a
		// type and so picks the overload.
		ASSERT_EQ(i % 2 == 0 ? looper->PostMessage(&message, &handler)
							 : messenger.SendMessage(&message, static_cast<BHandler*>(nullptr), 0),
			B_OK)
			<< i;
	}
	looper->Run();
	WaitIdle();
	EXPECT_EQ(handler.recorder.Count(), 1000u);
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&handler);
	looper->Quit();
}

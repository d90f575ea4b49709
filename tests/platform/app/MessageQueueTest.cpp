// Message queues: one of the application's own, and a looper's, which its loop takes from.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <Looper.h>
#include <Message.h>
#include <MessageQueue.h>

#include "LooperTesting.h"

namespace {

using looper_testing::Event;

TEST(MessageQueue, FindsByIndexAndByWhatAndHandsMessagesOut)
{
	BMessageQueue queue;
	EXPECT_TRUE(queue.IsEmpty());
	BMessage* first = new BMessage('aaaa');
	BMessage* second = new BMessage('bbbb');
	BMessage* third = new BMessage('aaaa');
	queue.AddMessage(first);
	queue.AddMessage(second);
	queue.AddMessage(third);
	queue.AddMessage(nullptr);
	EXPECT_EQ(queue.CountMessages(), 3);
	EXPECT_EQ(queue.FindMessage(int32(0)), first);
	EXPECT_EQ(queue.FindMessage(int32(2)), third);
	EXPECT_EQ(queue.FindMessage(int32(3)), nullptr);
	EXPECT_EQ(queue.FindMessage(int32(-1)), nullptr);
	EXPECT_EQ(queue.FindMessage('aaaa', 0), first);
	EXPECT_EQ(queue.FindMessage('aaaa', 1), third);
	EXPECT_EQ(queue.FindMessage('aaaa', 2), nullptr);
	EXPECT_EQ(queue.FindMessage('cccc', 0), nullptr);
	EXPECT_TRUE(queue.IsNextMessage(first));
	EXPECT_FALSE(queue.IsNextMessage(second));

	// Removed, the message is the caller's again; a message not queued is left alone.
	queue.RemoveMessage(second);
	EXPECT_EQ(queue.CountMessages(), 2);
	EXPECT_EQ(queue.FindMessage(int32(1)), third);
	queue.RemoveMessage(second);
	EXPECT_EQ(queue.CountMessages(), 2);
	delete second;

	BMessage* next = queue.NextMessage();
	EXPECT_EQ(next, first);
	delete next;
	EXPECT_EQ(queue.CountMessages(), 1);
	// The queue deletes what it still holds (the sanitizers see a leak otherwise).
}

TEST(MessageQueue, NextMessageOfAnEmptyQueueIsNull)
{
	BMessageQueue queue;
	EXPECT_EQ(queue.NextMessage(), nullptr);
	EXPECT_EQ(queue.FindMessage(int32(0)), nullptr);
	EXPECT_FALSE(queue.IsNextMessage(nullptr));
}

TEST(MessageQueue, TheLockIsRecursiveAndOwnedByItsThread)
{
	BMessageQueue queue;
	EXPECT_FALSE(queue.IsLocked());
	ASSERT_TRUE(queue.Lock());
	ASSERT_TRUE(queue.Lock());
	EXPECT_TRUE(queue.IsLocked());
	bool lockedThere = true;
	std::thread([&] { lockedThere = queue.IsLocked(); }).join();
	EXPECT_FALSE(lockedThere);
	queue.Unlock();
	EXPECT_TRUE(queue.IsLocked());
	queue.Unlock();
	EXPECT_FALSE(queue.IsLocked());
}

// A looper that records the what codes it handles.
class RecordingLooper : public BLooper {
public:
	void MessageReceived(BMessage* message) override
	{
		fHandled.push_back(message->what);
		if (message->what == 'last')
			fDone.Set();
	}

	std::vector<uint32> fHandled;
	Event fDone;
};

TEST(MessageQueue, ALoopersQueueHoldsWhatWasPostedBeforeItRuns)
{
	auto* looper = new RecordingLooper;
	looper->PostMessage('post');
	BMessageQueue* queue = looper->MessageQueue();
	ASSERT_NE(queue, nullptr);
	EXPECT_EQ(queue->CountMessages(), 1);
	ASSERT_NE(queue->FindMessage('post', 0), nullptr);

	// Added to the queue, a message is dispatched like a posted one; taken out, it is not.
	queue->AddMessage(new BMessage('add '));
	BMessage* removed = new BMessage('gone');
	queue->AddMessage(removed);
	queue->RemoveMessage(removed);
	delete removed;
	queue->AddMessage(new BMessage('last'));
	looper->Run();
	ASSERT_TRUE(looper->fDone.Wait());
	looper_testing::WaitIdle();
	ASSERT_TRUE(looper->Lock());
	EXPECT_EQ(looper->fHandled, (std::vector<uint32>{'post', 'add ', 'last'}));
	EXPECT_TRUE(looper->MessageQueue()->IsEmpty());
	looper->Quit();
}

TEST(MessageQueue, TheLoopTakesNothingWhileAnotherThreadHoldsTheQueue)
{
	auto* looper = new RecordingLooper;
	looper->Run();
	BMessageQueue* queue = looper->MessageQueue();
	ASSERT_TRUE(queue->Lock());
	looper->PostMessage('frst');
	looper->PostMessage('last');
	// Posting does not wait for the queue's lock, and the loop leaves both where they are.
	EXPECT_EQ(queue->CountMessages(), 2);
	BMessage* first = queue->FindMessage(int32(0));
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->what, static_cast<uint32>('frst'));
	queue->RemoveMessage(first);
	delete first;
	queue->Unlock();
	ASSERT_TRUE(looper->fDone.Wait());
	looper_testing::WaitIdle();
	ASSERT_TRUE(looper->Lock());
	EXPECT_EQ(looper->fHandled, (std::vector<uint32>{'last'}));
	looper->Quit();
}

} // namespace

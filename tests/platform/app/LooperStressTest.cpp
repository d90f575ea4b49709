// Many senders, one looper and a thread that keeps taking its lock: nothing lost, order kept.
// Half the senders post to the looper, half send through a messenger.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

using namespace looper_testing;

namespace {

constexpr uint32 kTest = 'test';
constexpr int32 kSenders = 16;
constexpr int32 kMessagesPerSender = 20000;
constexpr int32 kLockRounds = 5000;

// Counts messages per sender and notes any that arrive out of order.
class CountingLooper : public BLooper {
public:
	CountingLooper() :
		fNext(kSenders, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		const int32 sender = message->FindInt32("sender");
		const int32 sequence = message->FindInt32("sequence");
		if (sender < 0 || sender >= kSenders || sequence != fNext[sender])
			fOutOfOrder++;
		else
			fNext[sender]++;
	}

	// These read the loop's state: call them with the lock held.
	int32 Received(int32 sender) const { return fNext[sender]; }
	int32 OutOfOrder() const { return fOutOfOrder; }
	int32 OutsideUnlocks() const { return fOutsideUnlocks; }

protected:
	void _WillUnlockFromOutside() override { fOutsideUnlocks++; }

private:
	std::vector<int32> fNext;
	int32 fOutOfOrder = 0;
	int32 fOutsideUnlocks = 0;
};

} // namespace

TEST(LooperStressTest, ManySendersAndALockerLoseNothingAndKeepEachSendersOrder)
{
	auto* looper = new CountingLooper;
	looper->Run();
	const BMessenger messenger(looper);

	std::vector<std::thread> senders;
	std::vector<int32> failures(kSenders, 0);
	for (int32 sender = 0; sender < kSenders; sender++) {
		senders.emplace_back([looper, &messenger, &failures, sender] {
			BMessage message(kTest);
			message.AddInt32("sender", sender);
			message.AddInt32("sequence", 0);
			for (int32 i = 0; i < kMessagesPerSender; i++) {
				message.ReplaceInt32("sequence", i);
				const status_t status = sender % 2 == 0 ? looper->PostMessage(&message)
														: messenger.SendMessage(&message);
				if (status != B_OK)
					failures[sender]++;
			}
		});
	}
	int32 lockFailures = 0;
	int32 currentWhileLocked = 0;
	std::thread locker([&] {
		for (int32 i = 0; i < kLockRounds; i++) {
			if (!looper->Lock()) {
				lockFailures++;
				continue;
			}
			if (looper->CurrentMessage() != nullptr)
				currentWhileLocked++;
			looper->Unlock();
		}
	});
	for (std::thread& sender : senders)
		sender.join();
	locker.join();
	WaitIdle();

	ASSERT_TRUE(looper->Lock());
	for (int32 sender = 0; sender < kSenders; sender++) {
		EXPECT_EQ(failures[sender], 0) << sender;
		EXPECT_EQ(looper->Received(sender), kMessagesPerSender) << sender;
	}
	EXPECT_EQ(looper->OutOfOrder(), 0);
	EXPECT_EQ(lockFailures, 0);
	EXPECT_EQ(currentWhileLocked, 0);
	// Run()'s unlock and each round of the locker.
	EXPECT_EQ(looper->OutsideUnlocks(), kLockRounds + 1);
	looper->Quit();
}

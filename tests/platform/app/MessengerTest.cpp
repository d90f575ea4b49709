// BMessenger: targets and their validity, sending, locking the target, comparing and copying.
#include <thread>

#include <gtest/gtest.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

using namespace looper_testing;

namespace {

constexpr uint32 kTest = 'test';

} // namespace

TEST(MessengerTest, DefaultMessengerTargetsNothing)
{
	const BMessenger messenger;
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_FALSE(messenger.IsTargetLocal());
	EXPECT_EQ(messenger.SendMessage(kTest), B_BAD_PORT_ID);
	// A non-null mark that is never dereferenced; it shows that Target writes null when there is
	// no looper.
	BLooper* looper = reinterpret_cast<BLooper*>(1);
	EXPECT_EQ(messenger.Target(&looper), nullptr);
	EXPECT_EQ(looper, nullptr);
	EXPECT_FALSE(messenger.LockTarget());
	EXPECT_EQ(messenger, BMessenger());
}

TEST(MessengerTest, ConstructorReportsWhyATargetIsRefused)
{
	auto* looper = new RecordingLooper;
	auto* other = new RecordingLooper;
	BHandler attached;
	BHandler loose;
	// No Lock call is needed, because a new looper stays locked by the thread that made it until
	// Run.
	looper->AddHandler(&attached);

	struct Case {
		const char* name;
		const BHandler* handler;
		const BLooper* looper;
		status_t result;
	};
	// A handler must belong to a looper, and a looper given with it must be that same one. With a
	// looper alone, no handler is needed.
	const Case cases[] = {
		{"nothing", nullptr, nullptr, B_BAD_VALUE},
		{"loose handler", &loose, nullptr, B_BAD_HANDLER},
		{"handler of another looper", &attached, other, B_MISMATCHED_VALUES},
		{"handler", &attached, nullptr, B_OK},
		{"handler and its looper", &attached, looper, B_OK},
		{"looper", nullptr, looper, B_OK},
		{"looper as handler", looper, nullptr, B_OK},
	};
	for (const Case& test : cases) {
		// No row expects B_ERROR, so a constructor that leaves the result unwritten fails.
		status_t result = B_ERROR;
		const BMessenger messenger(test.handler, test.looper, &result);
		EXPECT_EQ(result, test.result) << test.name;
		EXPECT_EQ(messenger.IsValid(), test.result == B_OK) << test.name;
	}

	// The handler is on the stack, so it is detached before Quit deletes its looper.
	looper->RemoveHandler(&attached);
	other->Quit();
	looper->Quit();
}

TEST(MessengerTest, SendsCopiesToItsTarget)
{
	auto* looper = new RecordingLooper;
	RecordingHandler handler;
	looper->AddHandler(&handler);
	looper->SetPreferredHandler(&handler);
	looper->Run();

	const BMessenger toHandler(&handler);
	const BMessenger toLooper(looper);
	// A null handler with a looper means the looper's preferred handler, while the messenger above
	// targets the looper itself.
	const BMessenger toPreferred(nullptr, looper);
	BMessage message = Numbered(kTest, 1);
	ASSERT_EQ(toHandler.SendMessage(&message), B_OK);
	// The same object is changed and sent again. If sending kept a reference instead of a copy,
	// earlier deliveries could show a later value.
	message.ReplaceInt32("value", 2);
	ASSERT_EQ(toLooper.SendMessage(&message), B_OK);
	message.ReplaceInt32("value", 3);
	ASSERT_EQ(toPreferred.SendMessage(&message), B_OK);
	EXPECT_EQ(toHandler.SendMessage(nullptr), B_BAD_VALUE);
	WaitIdle();

	// 1 went to the handler directly and 3 through its role as preferred handler; 2 stayed with
	// the looper.
	EXPECT_EQ(handler.recorder.Values(), (std::vector<int32>{1, 3}));
	EXPECT_EQ(looper->recorder.Values(), std::vector<int32>{2});
	// Run gave up the initial lock, so it is taken again before the handler is removed and the
	// looper quits.
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&handler);
	looper->Quit();
}

TEST(MessengerTest, TargetNamesTheHandlerAndItsLooper)
{
	auto* looper = new RecordingLooper;
	// On the heap, so that it can be deleted below while its looper lives on.
	auto* handler = new BHandler;
	looper->AddHandler(handler);

	BLooper* found = nullptr;
	EXPECT_EQ(BMessenger(handler).Target(&found), handler);
	EXPECT_EQ(found, looper);
	// Cleared so that the previous answer cannot satisfy the next check.
	found = nullptr;
	EXPECT_EQ(BMessenger(nullptr, looper).Target(&found), nullptr);
	EXPECT_EQ(found, looper);
	EXPECT_EQ(BMessenger(looper).Target(nullptr), looper);

	// A messenger to a deleted handler still reaches the looper, but names no handler.
	const BMessenger toDeleted(handler);
	delete handler;
	EXPECT_TRUE(toDeleted.IsValid());
	EXPECT_EQ(toDeleted.Target(&found), nullptr);
	EXPECT_EQ(found, looper);
	// Accepted into the queue although the handler is gone. Once the looper runs, the message must
	// be dropped, not handed to the looper, hence the count of 0.
	EXPECT_EQ(toDeleted.SendMessage(kTest), B_OK);
	looper->Run();
	WaitIdle();
	EXPECT_EQ(looper->recorder.Count(), 0u);
	QuitLooper(looper);
}

TEST(MessengerTest, MessengersCompareByTargetAndCopy)
{
	auto* looper = new RecordingLooper;
	BHandler handler;
	looper->AddHandler(&handler);

	const BMessenger toHandler(&handler);
	const BMessenger toLooper(looper);
	const BMessenger toPreferred(nullptr, looper);
	BMessenger copy(toHandler);
	EXPECT_EQ(copy, toHandler);
	EXPECT_EQ(BMessenger(&handler, looper), toHandler);
	EXPECT_NE(toHandler, toLooper);
	// Both lead to the same looper but name different targets, the looper itself and its preferred
	// handler.
	EXPECT_NE(toLooper, toPreferred);
	copy = toLooper;
	EXPECT_EQ(copy, toLooper);
	EXPECT_TRUE(copy.IsTargetLocal());

	looper->RemoveHandler(&handler);
	looper->Quit();
	// Comparing must not need the looper, which no longer exists here.
	EXPECT_EQ(copy, toLooper);
}

TEST(MessengerTest, MessengerIsInvalidOnceItsLooperQuits)
{
	auto* looper = new RecordingLooper;
	const BMessenger messenger(looper);
	looper->Run();
	EXPECT_TRUE(messenger.IsValid());
	QuitLooper(looper);

	EXPECT_FALSE(messenger.IsValid());
	// Being local describes where the target was, so it outlasts the target's validity.
	EXPECT_TRUE(messenger.IsTargetLocal());
	EXPECT_EQ(messenger.SendMessage(kTest), B_BAD_PORT_ID);
	BLooper* found = reinterpret_cast<BLooper*>(1);
	EXPECT_EQ(messenger.Target(&found), nullptr);
	EXPECT_EQ(found, nullptr);
	EXPECT_FALSE(messenger.LockTarget());
}

TEST(MessengerTest, LockTargetLocksTheLooper)
{
	auto* looper = new RecordingLooper;
	looper->Run();
	const BMessenger messenger(looper);
	ASSERT_TRUE(messenger.LockTarget());
	EXPECT_TRUE(looper->IsLocked());
	status_t status = B_ERROR;
	// Uses another thread because the owner of a looper's lock may take it again. The wait is 1000
	// microseconds.
	std::thread other([&] { status = messenger.LockTargetWithTimeout(1000); });
	// Joining first makes it sound to read status, which the other thread writes.
	other.join();
	EXPECT_EQ(status, B_TIMED_OUT);
	// Quit needs the looper locked; LockTarget has done that for this thread.
	looper->Quit();
}

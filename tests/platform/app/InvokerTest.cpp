// BInvoker: the model message it owns, its target, and what Invoke() sends.
#include <gtest/gtest.h>

#include <Invoker.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

using namespace looper_testing;

namespace {

// Checks who owns an invoker's messages and where Invoke() sends them. The invoker deletes its
// model message when another replaces it and when it is destroyed itself, so the models here are
// made with new and not deleted by the tests. Sent messages are read from the recorder of a
// running looper after WaitIdle().
constexpr uint32 kModel = 'modl';

// Counts its own destructions.
class CountedMessage : public BMessage {
public:
	CountedMessage(uint32 what, int32* deletions) :
		BMessage(what),
		fDeletions(deletions)
	{
	}

	// Counts even when the message is deleted through a BMessage pointer, because the base
	// destructor is virtual.
	~CountedMessage() override { (*fDeletions)++; }

private:
	// Not owned. The counter has to outlive the message, whose destructor writes to it.
	int32* fDeletions;
};

} // namespace

TEST(InvokerTest, InvokeSendsACopyOfTheModelMessage)
{
	auto* looper = new RecordingLooper;
	looper->Run();
	BMessage* model = new BMessage(Numbered(kModel, 1));
	BInvoker invoker(model, looper);
	EXPECT_EQ(invoker.Message(), model);
	EXPECT_EQ(invoker.Command(), kModel);

	ASSERT_EQ(invoker.Invoke(), B_OK);
	// The model changes between two calls, so the copies can be told apart: the first arrives with
	// 1 even if the looper handles it after this line, the second with 2.
	model->ReplaceInt32("value", 2);
	ASSERT_EQ(invoker.Invoke(), B_OK);
	BMessage other = Numbered('othr', 3);
	// A message passed in is sent instead of the model and stays the caller's, so one on the stack
	// will do. The model remains in place.
	ASSERT_EQ(invoker.Invoke(&other), B_OK);
	WaitIdle();

	const std::vector<Received> received = looper->recorder.Messages();
	ASSERT_EQ(received.size(), 3u);
	EXPECT_EQ(received[0].what, kModel);
	EXPECT_EQ(received[0].value, 1);
	EXPECT_EQ(received[1].value, 2);
	EXPECT_EQ(received[2].what, uint32('othr'));
	EXPECT_EQ(invoker.Message(), model);
	QuitLooper(looper);
}

TEST(InvokerTest, InvokeNeedsAMessageAndAValidTarget)
{
	BInvoker empty;
	EXPECT_EQ(empty.Message(), nullptr);
	EXPECT_EQ(empty.Command(), 0u);
	EXPECT_EQ(empty.Invoke(), B_BAD_VALUE);

	// With a message but no target the error becomes B_BAD_PORT_ID, the same one a target that has
	// quit gives below.
	BInvoker untargeted(new BMessage(kModel), nullptr);
	EXPECT_EQ(untargeted.Invoke(), B_BAD_PORT_ID);

	auto* looper = new RecordingLooper;
	looper->Run();
	BInvoker invoker(new BMessage(kModel), BMessenger(looper));
	EXPECT_TRUE(invoker.IsTargetLocal());
	EXPECT_EQ(invoker.Invoke(), B_OK);
	QuitLooper(looper);
	EXPECT_EQ(invoker.Invoke(), B_BAD_PORT_ID);
}

TEST(InvokerTest, SetMessageDeletesThePreviousOne)
{
	int32 deletions = 0;
	auto* first = new CountedMessage(kModel, &deletions);
	{
		BInvoker invoker(first, nullptr);
		// Setting the current message again must not delete it, or the invoker would be left with
		// a dangling pointer.
		EXPECT_EQ(invoker.SetMessage(first), B_OK);
		EXPECT_EQ(deletions, 0);
		EXPECT_EQ(invoker.SetMessage(new CountedMessage('scnd', &deletions)), B_OK);
		EXPECT_EQ(deletions, 1);
		EXPECT_EQ(invoker.Command(), uint32('scnd'));
		EXPECT_EQ(invoker.SetMessage(nullptr), B_OK);
		EXPECT_EQ(deletions, 2);
		// This one is still set at the end of the scope, so the invoker's destructor raises the
		// count from 2 to 3.
		EXPECT_EQ(invoker.SetMessage(new CountedMessage('thrd', &deletions)), B_OK);
	}
	EXPECT_EQ(deletions, 3);
}

TEST(InvokerTest, SetTargetFollowsTheMessengerRules)
{
	auto* looper = new RecordingLooper;
	auto* other = new RecordingLooper;
	BHandler handler;
	looper->AddHandler(&handler);
	BInvoker invoker;

	EXPECT_EQ(invoker.SetTarget(&handler), B_OK);
	BLooper* found = nullptr;
	EXPECT_EQ(invoker.Target(&found), &handler);
	EXPECT_EQ(found, looper);
	EXPECT_EQ(invoker.Messenger(), BMessenger(&handler));

	// The handler belongs to the first looper, so the pair does not match. The failed call leaves
	// an invalid target and does not keep the earlier one.
	EXPECT_EQ(invoker.SetTarget(&handler, other), B_MISMATCHED_VALUES);
	EXPECT_FALSE(invoker.Messenger().IsValid());
	// A target of just a looper has no handler, so Target() returns null and reports the looper
	// through its argument.
	EXPECT_EQ(invoker.SetTarget(nullptr, looper), B_OK);
	EXPECT_EQ(invoker.Target(&found), nullptr);
	EXPECT_EQ(found, looper);
	// Here the looper is given as a handler, so Target() returns it, unlike the target of just a
	// looper above.
	EXPECT_EQ(invoker.SetTarget(BMessenger(other)), B_OK);
	EXPECT_EQ(invoker.Target(nullptr), other);
	EXPECT_EQ(invoker.SetTarget(nullptr, nullptr), B_OK);
	EXPECT_FALSE(invoker.IsTargetLocal());

	looper->RemoveHandler(&handler);
	other->Quit();
	looper->Quit();
}

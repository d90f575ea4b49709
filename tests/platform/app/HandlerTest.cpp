// BHandler: names, the chain of next handlers, leaving a looper, and locking the looper.
#include <thread>

#include <gtest/gtest.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "LooperTesting.h"

using namespace looper_testing;

namespace {

// Checks what a BHandler does by itself and as a member of a BLooper. A new looper is locked by
// the thread that made it, so the tests add handlers and set links before Run() without a Lock(),
// and take the lock again afterwards to remove handlers or to call Quit(). Messages are posted to
// a handler, WaitIdle() lets the looper's thread finish them, and the recorders then show where
// each one ended up.
constexpr uint32 kTest = 'test';

} // namespace

TEST(HandlerTest, NameIsCopiedAndNullWithoutOne)
{
	char name[] = "view";
	BHandler named(name);
	// Changing the caller's buffer after construction proves the copy: a handler that kept the
	// pointer would now be named "xiew".
	name[0] = 'x';
	EXPECT_STREQ(named.Name(), "view");
	named.SetName("other");
	EXPECT_STREQ(named.Name(), "other");
	named.SetName(nullptr);
	EXPECT_EQ(named.Name(), nullptr);
	EXPECT_EQ(BHandler().Name(), nullptr);
}

TEST(HandlerTest, UnhandledMessagesPassToTheLooperByDefault)
{
	auto* looper = new RecordingLooper;
	BHandler plain;
	looper->AddHandler(&plain);
	// AddHandler() alone made this link. A handler that does not deal with a message hands it
	// along it, so value 5 ends up in the looper's recorder.
	EXPECT_EQ(plain.NextHandler(), looper);
	EXPECT_EQ(looper->NextHandler(), nullptr);
	looper->Run();

	BMessage message = Numbered(kTest, 5);
	ASSERT_EQ(looper->PostMessage(&message, &plain), B_OK);
	WaitIdle();
	EXPECT_EQ(looper->recorder.Values(), std::vector<int32>{5});

	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&plain);
	looper->Quit();
}

TEST(HandlerTest, NextHandlerChainCarriesTheMessageOn)
{
	auto* looper = new RecordingLooper;
	BHandler first;
	BHandler second;
	RecordingHandler last;
	looper->AddHandler(&first);
	looper->AddHandler(&second);
	looper->AddHandler(&last);
	// The chain is now first, second, last. The two plain handlers pass the message on and the
	// last one keeps it, so the looper sees nothing.
	first.SetNextHandler(&second);
	second.SetNextHandler(&last);
	looper->Run();

	BMessage message = Numbered(kTest, 1);
	ASSERT_EQ(looper->PostMessage(&message, &first), B_OK);
	WaitIdle();
	EXPECT_EQ(last.recorder.Values(), std::vector<int32>{1});
	EXPECT_EQ(looper->recorder.Count(), 0u);

	// Removing a link joins its neighbours.
	ASSERT_TRUE(looper->Lock());
	ASSERT_TRUE(looper->RemoveHandler(&second));
	EXPECT_EQ(first.NextHandler(), &last);
	EXPECT_EQ(second.NextHandler(), nullptr);
	looper->RemoveHandler(&first);
	looper->RemoveHandler(&last);
	looper->Quit();
}

TEST(HandlerTest, NextHandlerOfAnotherLooperIsRefused)
{
	auto* looper = new RecordingLooper;
	auto* other = new RecordingLooper;
	BHandler mine;
	BHandler theirs;
	looper->AddHandler(&mine);
	other->AddHandler(&theirs);
	// A debug build runs this statement in a child process, so the parent's handler is untouched.
	// With NDEBUG it runs in place, and the refused call must leave the old link. The next check
	// holds either way.
	EXPECT_DEBUG_DEATH(mine.SetNextHandler(&theirs), "another looper");
	EXPECT_EQ(mine.NextHandler(), looper);

	looper->RemoveHandler(&mine);
	other->RemoveHandler(&theirs);
	other->Quit();
	looper->Quit();
}

TEST(HandlerTest, DeletedHandlerLeavesItsLooper)
{
	auto* looper = new RecordingLooper;
	auto* handler = new BHandler("doomed");
	looper->AddHandler(handler);
	looper->SetPreferredHandler(handler);
	// Two, because the looper counts as the first of its own handlers.
	ASSERT_EQ(looper->CountHandlers(), 2);
	delete handler;
	EXPECT_EQ(looper->CountHandlers(), 1);
	EXPECT_EQ(looper->PreferredHandler(), nullptr);
	looper->Quit();
}

TEST(HandlerTest, HandlerOutlivingItsLooperIsLeftWithout)
{
	auto* looper = new RecordingLooper;
	BHandler handler;
	looper->AddHandler(&handler);
	looper->Run();
	EXPECT_TRUE(handler.LockLooper());
	EXPECT_TRUE(looper->IsLocked());
	handler.UnlockLooper();
	EXPECT_FALSE(looper->IsLocked());

	// The handler is not removed first, so quitting itself has to clear its looper and next
	// handler. Locking through it must then fail instead of reaching for the deleted looper.
	QuitLooper(looper);
	EXPECT_EQ(handler.Looper(), nullptr);
	EXPECT_EQ(handler.NextHandler(), nullptr);
	EXPECT_FALSE(handler.LockLooper());
	EXPECT_EQ(handler.LockLooperWithTimeout(0), B_BAD_VALUE);
}

TEST(HandlerTest, LockLooperWaitsLikeTheLoopersLock)
{
	auto* looper = new RecordingLooper;
	BHandler handler;
	looper->AddHandler(&handler);
	looper->Run();
	ASSERT_TRUE(looper->Lock());
	status_t status = B_ERROR;
	// This needs a second thread, since the lock nests in the thread that owns it and would
	// succeed here at once.
	std::thread other([&] { status = handler.LockLooperWithTimeout(1000); });
	other.join();
	EXPECT_EQ(status, B_TIMED_OUT);
	looper->RemoveHandler(&handler);
	looper->Quit();
}

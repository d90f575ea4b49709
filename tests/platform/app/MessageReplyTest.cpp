// Replies: synchronous sends and their answers, timeouts, B_NO_REPLY, reply handlers, self-sends.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

namespace {

using looper_testing::Event;
using looper_testing::Recorder;

constexpr uint32 kPing = 'ping';
constexpr uint32 kPong = 'pong';

// A handler whose MessageReceived runs the test's code.
class ScriptedHandler : public BHandler {
public:
	// The script runs on the looper's thread, so what it captures by reference must outlive the
	// looper. The tests declare those variables before their ScriptedLooper, which is therefore
	// destroyed first.
	explicit ScriptedHandler(std::function<void(BHandler*, BMessage*)> script) :
		BHandler("scripted"),
		fScript(std::move(script))
	{
	}
	void MessageReceived(BMessage* message) override { fScript(this, message); }

private:
	std::function<void(BHandler*, BMessage*)> fScript;
};

// A running looper holding one scripted handler, quit at the end of the test.
class ScriptedLooper {
public:
	explicit ScriptedLooper(std::function<void(BHandler*, BMessage*)> script) :
		fLooper(new BLooper("replies")),
		fHandler(std::move(script))
	{
		fLooper->AddHandler(&fHandler);
		fLooper->Run();
	}
	// The handler is a member, destroyed right after this body, so it has to leave the looper
	// first. Quit needs the lock held and deletes the looper, which is why fLooper is not deleted
	// here.
	~ScriptedLooper()
	{
		if (fLooper->Lock()) {
			fLooper->RemoveHandler(&fHandler);
			fLooper->Quit();
		}
	}
	// Targets the handler and not the looper, so that what is sent reaches the script.
	BMessenger Messenger() const { return BMessenger(&fHandler); }
	BLooper* Looper() const { return fLooper; }

private:
	BLooper* fLooper;
	ScriptedHandler fHandler;
};

TEST(MessageReply, SynchronousSendGetsTheReply)
{
	bool waiting = false;
	bool waitingAfter = true;
	Event checked;
	ScriptedLooper looper([&](BHandler*, BMessage* message) {
		waiting = message->IsSourceWaiting();
		BMessage pong(kPong);
		pong.AddInt32("value", message->FindInt32("value") + 1);
		EXPECT_EQ(message->SendReply(&pong), B_OK);
		// A message takes one reply. The second is refused, and the sender keeps the first.
		EXPECT_EQ(message->SendReply(&pong), B_DUPLICATE_REPLY);
		waitingAfter = message->IsSourceWaiting();
		EXPECT_FALSE(message->IsSourceRemote());
		EXPECT_FALSE(message->ReturnAddress().IsValid());
		checked.Set();
	});
	BMessage ping(kPing);
	ping.AddInt32("value", 41);
	BMessage reply;
	ASSERT_EQ(looper.Messenger().SendMessage(&ping, &reply), B_OK);
	EXPECT_EQ(reply.what, kPong);
	EXPECT_EQ(reply.FindInt32("value"), 42);
	EXPECT_TRUE(reply.IsReply());
	ASSERT_NE(reply.Previous(), nullptr);
	EXPECT_EQ(reply.Previous()->what, kPing);
	// The reply frees this thread while the script may still be at its later checks. Both flags
	// can be read only after the event, which the script sets last.
	ASSERT_TRUE(checked.Wait());
	EXPECT_TRUE(waiting);
	EXPECT_FALSE(waitingAfter);
}

TEST(MessageReply, UnansweredMessageGivesNoReply)
{
	ScriptedLooper looper([](BHandler*, BMessage*) {});
	BMessage reply('old ');
	// B_OK says only that the message was delivered. That nobody answered shows in the reply's
	// what code, which replaces 'old ' here, so a caller has to check both.
	ASSERT_EQ(looper.Messenger().SendMessage(kPing, &reply), B_OK);
	EXPECT_EQ(reply.what, B_NO_REPLY);
}

TEST(MessageReply, ReplyTimeoutEndsTheWaitAndALateReplyIsDropped)
{
	std::unique_ptr<BMessage> kept;
	Event held;
	ScriptedLooper looper([&](BHandler* handler, BMessage*) {
		// Detached, the message outlives its dispatch. Left to the looper, it would be deleted
		// unanswered and the sender would get B_NO_REPLY instead of running into its timeout.
		kept.reset(handler->Looper()->DetachCurrentMessage());
		held.Set();
	});
	BMessage ping(kPing);
	BMessage reply('old ');
	const bigtime_t start = system_time();
	// Delivery may take for ever, but the reply gets 20000 microseconds, or 20 ms. On a timeout
	// the reply message is left untouched, still 'old '.
	EXPECT_EQ(
		looper.Messenger().SendMessage(&ping, &reply, B_INFINITE_TIMEOUT, 20000), B_TIMED_OUT);
	EXPECT_GE(system_time() - start, 20000);
	EXPECT_EQ(reply.what, 'old ');
	ASSERT_TRUE(held.Wait());
	// A looper is locked while it dispatches, so with the lock held the test does not use the
	// detached message in the middle of a dispatch.
	ASSERT_TRUE(looper.Looper()->Lock());
	EXPECT_FALSE(kept->IsSourceWaiting());
	BMessage late(kPong);
	// B_OK although the sender has given up: the result does not tell that anyone received the
	// reply.
	EXPECT_EQ(kept->SendReply(&late), B_OK);
	kept.reset();
	looper.Looper()->Unlock();
}

TEST(MessageReply, AMessageDetachedAndAnsweredLaterReachesTheWaiter)
{
	std::unique_ptr<BMessage> kept;
	// Runs twice. The ping is put aside and 'late' is posted to the same handler; handling 'late'
	// then answers the ping, after the ping's own dispatch has ended. The sender waits through
	// both.
	ScriptedLooper looper([&](BHandler* handler, BMessage* message) {
		if (message->what == kPing) {
			kept.reset(handler->Looper()->DetachCurrentMessage());
			handler->Looper()->PostMessage('late', handler);
		} else {
			BMessage pong(kPong);
			kept->SendReply(&pong);
			kept.reset();
		}
	});
	BMessage reply;
	ASSERT_EQ(looper.Messenger().SendMessage(kPing, &reply), B_OK);
	EXPECT_EQ(reply.what, kPong);
}

TEST(MessageReply, SynchronousSendToTheOwnLooperWouldBlock)
{
	status_t result = B_OK;
	Event done;
	ScriptedLooper looper([&](BHandler* handler, BMessage*) {
		BMessage reply;
		// The reply could come only from the thread that would be waiting for it, so the send is
		// refused at once instead of hanging.
		result = BMessenger(handler).SendMessage('self', &reply);
		done.Set();
	});
	// Sent without a reply message, so this call does not wait for the script; the event does that
	// before the result is read.
	looper.Messenger().SendMessage(kPing);
	ASSERT_TRUE(done.Wait());
	EXPECT_EQ(result, B_WOULD_BLOCK);
}

TEST(MessageReply, RepliesGoToTheReplyHandler)
{
	Recorder replies;
	BMessenger returnAddress;
	ScriptedLooper answering([&](BHandler*, BMessage* message) {
		returnAddress = message->ReturnAddress();
		BMessage pong(kPong);
		EXPECT_EQ(message->SendReply(&pong), B_OK);
	});
	ScriptedLooper asking([&](BHandler* handler, BMessage* message) {
		EXPECT_TRUE(message->IsReply());
		EXPECT_TRUE(message->WasDelivered());
		replies.Record(handler, message);
	});
	BMessenger replyTo = asking.Messenger();
	BHandler* replyHandler = replyTo.Target(nullptr);
	ASSERT_NE(replyHandler, nullptr);
	BMessage ping(kPing);
	// With a reply handler the send returns without waiting, and the answer arrives as a message
	// in the other looper's script.
	ASSERT_EQ(answering.Messenger().SendMessage(&ping, replyHandler), B_OK);
	ASSERT_TRUE(replies.WaitFor(1));
	EXPECT_EQ(replies.Messages()[0].what, kPong);
	// The answering script stores the address before it sends its reply, so once the reply is
	// recorded the address can be read here.
	EXPECT_TRUE(returnAddress == replyTo);
	// Through a looper's PostMessage too.
	ASSERT_EQ(
		answering.Looper()->PostMessage(kPing, answering.Messenger().Target(nullptr), replyHandler),
		B_OK);
	ASSERT_TRUE(replies.WaitFor(2));
}

TEST(MessageReply, AMessageNeverDeliveredCannotBeAnswered)
{
	BMessage message(kPing);
	BMessage reply(kPong);
	EXPECT_FALSE(message.WasDelivered());
	EXPECT_FALSE(message.IsReply());
	EXPECT_EQ(message.Previous(), nullptr);
	EXPECT_EQ(message.SendReply(&reply), B_BAD_REPLY);
	EXPECT_FALSE(message.ReturnAddress().IsValid());
}

TEST(MessageReply, AReplyCanBeAnsweredInTurn)
{
	// The script blocks in SendReply until the test answers the pong with 'thx '. Its last check
	// may run after the test body ends, but the looper's destructor has to get the lock first,
	// which waits for the script to return.
	ScriptedLooper looper([&](BHandler*, BMessage* message) {
		BMessage pong(kPong);
		BMessage answer;
		ASSERT_EQ(message->SendReply(&pong, &answer), B_OK);
		EXPECT_EQ(answer.what, 'thx ');
	});
	BMessage reply;
	ASSERT_EQ(looper.Messenger().SendMessage(kPing, &reply), B_OK);
	EXPECT_EQ(reply.what, kPong);
	EXPECT_TRUE(reply.IsSourceWaiting());
	EXPECT_EQ(reply.SendReply('thx '), B_OK);
}

TEST(MessageReply, SynchronousQuitRequestAnswersWithTheResult)
{
	class Refusing : public BLooper {
	public:
		bool QuitRequested() override { return fAgree; }
		bool fAgree = false;
	};
	auto* looper = new Refusing;
	looper->Run();
	const BMessenger messenger(looper);
	BMessage reply;
	ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED, &reply), B_OK);
	EXPECT_EQ(reply.what, B_REPLY);
	EXPECT_FALSE(reply.FindBool("result"));
	EXPECT_TRUE(messenger.IsValid());
	// QuitRequested reads the flag on the looper's thread, so it is changed only under the
	// looper's lock.
	ASSERT_TRUE(looper->Lock());
	looper->fAgree = true;
	looper->Unlock();
	// Once it agrees, the looper quits and deletes itself. The pointer must not be used after
	// this, and no Quit call follows.
	ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED, &reply), B_OK);
	EXPECT_TRUE(reply.FindBool("result"));
}

TEST(MessengerItems, MessengersTravelInMessages)
{
	auto* looper = new BLooper("target");
	const BMessenger messenger(looper);
	BMessage message;
	ASSERT_EQ(message.AddMessenger("target", messenger), B_OK);
	EXPECT_TRUE(message.HasMessenger("target"));
	BMessenger found;
	ASSERT_EQ(message.FindMessenger("target", &found), B_OK);
	EXPECT_TRUE(found == messenger);
	EXPECT_TRUE(found.IsValid());
	// An empty messenger is an item too: finding it gives B_OK, and only IsValid shows that it has
	// no target.
	ASSERT_EQ(message.ReplaceMessenger("target", BMessenger()), B_OK);
	ASSERT_EQ(message.FindMessenger("target", &found), B_OK);
	EXPECT_FALSE(found.IsValid());
	EXPECT_EQ(message.FindMessenger("missing", &found), B_NAME_NOT_FOUND);
	looper->Quit();
}

} // namespace

// Observers: who receives a handler's notices, what the notices carry, and observers that go.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

namespace {

using looper_testing::QuitLooper;
using looper_testing::WaitIdle;

// The tests let one handler watch another and check which notices arrive, in which thread and with
// which fields. Subject and observer each sit in a running looper of their own, so a notice
// crosses threads and the tests call WaitIdle() before reading what came. Watching directly
// through a handler pointer takes effect at once, while watching through a messenger sends a
// request that the subject's looper must handle first. NoticeHandler keeps what it receives under
// a lock, since the looper's thread writes while the test reads.
constexpr uint32 kColour = 'colr';
constexpr uint32 kSize = 'size';
constexpr uint32 kOriginal = 'orig';

// Keeps a copy of every message it receives, and the thread it came in.
class NoticeHandler : public BHandler {
public:
	void MessageReceived(BMessage* message) override
	{
		std::scoped_lock guard(fMutex);
		// Stores a copy, so the record does not depend on how long the looper keeps the message.
		// The thread is added under the same lock, which keeps both lists matched by index.
		fMessages.push_back(*message);
		fThreads.push_back(find_thread(nullptr));
	}
	std::vector<BMessage> Messages()
	{
		std::scoped_lock guard(fMutex);
		return fMessages;
	}
	// The B_OBSERVE_WHAT_CHANGE of each notice, in order.
	std::vector<uint32> Changes()
	{
		std::vector<uint32> changes;
		// Walks a copy, so the lock is not held meanwhile. Messages that are not notices, or that
		// lack the change code, are left out.
		for (const BMessage& message : Messages()) {
			int32 what = 0;
			if (message.what == B_OBSERVER_NOTICE_CHANGE &&
				message.FindInt32(B_OBSERVE_WHAT_CHANGE, &what) == B_OK)
				changes.push_back(static_cast<uint32>(what));
		}
		return changes;
	}
	std::vector<thread_id> Threads()
	{
		std::scoped_lock guard(fMutex);
		return fThreads;
	}

private:
	std::mutex fMutex;
	std::vector<BMessage> fMessages;
	std::vector<thread_id> fThreads;
};

// A running looper holding one handler; quits on destruction.
class Place {
public:
	// The place does not own the handler. Tests pass members and locals, which must outlive the
	// looper.
	explicit Place(BHandler* handler) :
		fLooper(new BLooper("observer place"))
	{
		// The looper does not run yet, so no lock is taken. Tests that add a handler later lock
		// the running looper first.
		fLooper->AddHandler(handler);
		fThread = fLooper->Run();
	}
	~Place()
	{
		if (fLooper != nullptr)
			Quit();
	}
	BLooper* Looper() const { return fLooper; }
	thread_id Thread() const { return fThread; }
	void Quit()
	{
		QuitLooper(fLooper);
		// Marks the place as finished, so that the destructor does not quit the same looper twice.
		fLooper = nullptr;
	}

private:
	BLooper* fLooper;
	thread_id fThread;
};

class HandlerObserverTest : public testing::Test {
protected:
	HandlerObserverTest() :
		fSubjectPlace(&fSubject),
		fObserverPlace(&fObserver)
	{
	}
	~HandlerObserverTest() override
	{
		// Both loopers stop before any member is destroyed, so no thread can still deliver to a
		// handler that is going away.
		fObserverPlace.Quit();
		fSubjectPlace.Quit();
	}

	// The handlers are declared before the places, so they exist when the places take their
	// addresses and are destroyed after them.
	NoticeHandler fSubject;
	NoticeHandler fObserver;
	Place fSubjectPlace;
	Place fObserverPlace;
};

TEST_F(HandlerObserverTest, NoticeArrivesInTheObserversThreadWithTheChangeAndTheOriginalWhat)
{
	ASSERT_EQ(fSubject.StartWatching(&fObserver, kColour), B_OK);
	EXPECT_TRUE(fSubject.IsWatched());
	BMessage notice(kOriginal);
	notice.AddInt32("value", 7);
	// Called from the test's thread, which is neither looper's, so the thread check below proves
	// where the notice was handled.
	fSubject.SendNotices(kColour, &notice);
	WaitIdle();

	const std::vector<BMessage> messages = fObserver.Messages();
	// Stops the test when nothing arrived, since the next line takes the first message.
	ASSERT_EQ(messages.size(), 1u);
	const BMessage& got = messages[0];
	EXPECT_EQ(got.what, static_cast<uint32>(B_OBSERVER_NOTICE_CHANGE));
	int32 change = 0;
	int32 original = 0;
	int32 value = 0;
	ASSERT_EQ(got.FindInt32(B_OBSERVE_WHAT_CHANGE, &change), B_OK);
	ASSERT_EQ(got.FindInt32(B_OBSERVE_ORIGINAL_WHAT, &original), B_OK);
	ASSERT_EQ(got.FindInt32("value", &value), B_OK);
	EXPECT_EQ(static_cast<uint32>(change), kColour);
	EXPECT_EQ(static_cast<uint32>(original), kOriginal);
	EXPECT_EQ(value, 7);
	EXPECT_EQ(fObserver.Threads(), std::vector<thread_id>{fObserverPlace.Thread()});
	// The caller's message is left as it was.
	EXPECT_EQ(notice.what, kOriginal);
	EXPECT_FALSE(notice.HasInt32(B_OBSERVE_WHAT_CHANGE));
}

TEST_F(HandlerObserverTest, NoticeWithoutMessageCarriesOnlyTheChange)
{
	ASSERT_EQ(fSubject.StartWatching(&fObserver, kSize), B_OK);
	fSubject.SendNotices(kSize);
	WaitIdle();
	const std::vector<BMessage> messages = fObserver.Messages();
	ASSERT_EQ(messages.size(), 1u);
	EXPECT_EQ(messages[0].what, static_cast<uint32>(B_OBSERVER_NOTICE_CHANGE));
	EXPECT_EQ(fObserver.Changes(), std::vector<uint32>{kSize});
	// With no message given there is no original code to report, so the field is absent rather
	// than zero.
	EXPECT_FALSE(messages[0].HasInt32(B_OBSERVE_ORIGINAL_WHAT));
}

TEST_F(HandlerObserverTest, NoticeSentOnIsReAddressed)
{
	// A notice handed on by a second subject names the second change, once.
	NoticeHandler relay;
	fSubjectPlace.Looper()->Lock();
	fSubjectPlace.Looper()->AddHandler(&relay);
	fSubjectPlace.Looper()->Unlock();
	ASSERT_EQ(relay.StartWatching(&fObserver, kSize), B_OK);
	BMessage first(kOriginal);
	// Makes the message look like a notice already received from a first subject, with kColour as
	// its change.
	first.AddInt32(B_OBSERVE_WHAT_CHANGE, static_cast<int32>(kColour));
	relay.SendNotices(kSize, &first);
	WaitIdle();
	const std::vector<BMessage> messages = fObserver.Messages();
	ASSERT_EQ(messages.size(), 1u);
	int32 changes = 0;
	type_code type;
	ASSERT_EQ(messages[0].GetInfo(B_OBSERVE_WHAT_CHANGE, &type, &changes), B_OK);
	// The new code must replace the old one. Adding it beside the old would give a count of 2, and
	// a reader taking the first value would see kColour.
	EXPECT_EQ(changes, 1);
	EXPECT_EQ(fObserver.Changes(), std::vector<uint32>{kSize});
	fSubjectPlace.Looper()->Lock();
	// relay is a local, destroyed before the fixture's looper, so it is taken out while that
	// looper is locked.
	fSubjectPlace.Looper()->RemoveHandler(&relay);
	fSubjectPlace.Looper()->Unlock();
}

// One row: codes to start watching, then codes to stop, then the changes expected when kColour and
// kSize are sent in that order. For "twoStopOne" both are started and kColour is stopped, so only
// kSize arrives and the subject is still watched. The name becomes part of the test's name, so it
// holds only letters.
struct WatchCase {
	const char* name;
	std::vector<uint32> start;
	std::vector<uint32> stop;
	std::vector<uint32> received;
	bool watched;
};

class HandlerObserverWatchTest : public HandlerObserverTest,
								 public testing::WithParamInterface<WatchCase> {};

TEST_P(HandlerObserverWatchTest, ObserverReceivesTheCodesItStillWatches)
{
	const WatchCase& watch = GetParam();
	for (uint32 what : watch.start)
		ASSERT_EQ(fSubject.StartWatching(&fObserver, what), B_OK);
	for (uint32 what : watch.stop)
		EXPECT_EQ(fSubject.StopWatching(&fObserver, what), B_OK);
	// Needs no wait, because the calls above act directly on the subject.
	EXPECT_EQ(fSubject.IsWatched(), watch.watched);
	fSubject.SendNotices(kColour);
	fSubject.SendNotices(kSize);
	WaitIdle();
	EXPECT_EQ(fObserver.Changes(), watch.received);
}

// Watching a code twice still brings one notice. Watching all is a separate entry: stopping
// kColour beside it takes nothing away, but stopping all also ends the watches on single codes.
INSTANTIATE_TEST_SUITE_P(Watches, HandlerObserverWatchTest,
	testing::Values(WatchCase{"one", {kColour}, {}, {kColour}, true},
		WatchCase{"twice", {kColour, kColour}, {}, {kColour}, true},
		WatchCase{"all", {B_OBSERVER_OBSERVE_ALL}, {}, {kColour, kSize}, true},
		WatchCase{"twoStopOne", {kColour, kSize}, {kColour}, {kSize}, true},
		WatchCase{"oneStopped", {kColour}, {kColour}, {}, false},
		WatchCase{"allStopped", {B_OBSERVER_OBSERVE_ALL}, {B_OBSERVER_OBSERVE_ALL}, {}, false},
		WatchCase{
			"allStopOne", {B_OBSERVER_OBSERVE_ALL, kColour}, {kColour}, {kColour, kSize}, true},
		WatchCase{"codesStoppedByAll", {kColour, kSize}, {B_OBSERVER_OBSERVE_ALL}, {}, false}),
	[](const testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

TEST_F(HandlerObserverTest, StartAndStopWatchingAllByHandler)
{
	ASSERT_EQ(fSubject.StartWatchingAll(&fObserver), B_OK);
	fSubject.SendNotices(kColour);
	WaitIdle();
	ASSERT_EQ(fSubject.StopWatchingAll(&fObserver), B_OK);
	// Sent after the watch ended, so only the earlier kColour may be recorded.
	fSubject.SendNotices(kSize);
	WaitIdle();
	EXPECT_EQ(fObserver.Changes(), std::vector<uint32>{kColour});
	EXPECT_FALSE(fSubject.IsWatched());
}

TEST_F(HandlerObserverTest, EveryObserverOfTheCodeReceivesIt)
{
	NoticeHandler second;
	// Declared after its handler, so it quits the looper before the handler is destroyed.
	Place secondPlace(&second);
	ASSERT_EQ(fSubject.StartWatching(&fObserver, kColour), B_OK);
	ASSERT_EQ(fSubject.StartWatching(&second, kColour), B_OK);
	fSubject.SendNotices(kColour);
	WaitIdle();
	EXPECT_EQ(fObserver.Changes(), std::vector<uint32>{kColour});
	EXPECT_EQ(second.Changes(), std::vector<uint32>{kColour});
}

TEST_F(HandlerObserverTest, WatchingByMessengerTakesEffectWhenTheSubjectHandlesIt)
{
	// The roles are turned round: the observer calls, and the messenger names the subject.
	ASSERT_EQ(fObserver.StartWatching(BMessenger(&fSubject), kColour), B_OK);
	WaitIdle();
	EXPECT_TRUE(fSubject.IsWatched());
	// The request went to the kit, not to the subject's hooks.
	EXPECT_TRUE(fSubject.Messages().empty());
	fSubject.SendNotices(kColour);
	WaitIdle();
	ASSERT_EQ(fObserver.StopWatching(BMessenger(&fSubject), kColour), B_OK);
	// Stopping by messenger is also just a request, so the subject may count as watched until it
	// has been handled.
	WaitIdle();
	EXPECT_FALSE(fSubject.IsWatched());
	fSubject.SendNotices(kColour);
	WaitIdle();
	EXPECT_EQ(fObserver.Changes(), std::vector<uint32>{kColour});
}

TEST_F(HandlerObserverTest, WatchingAllOfALoopersPreferredHandlerByMessenger)
{
	BLooper* looper = fSubjectPlace.Looper();
	// No handler is named and the looper has no preferred one set, so the looper itself becomes
	// the subject.
	ASSERT_EQ(fObserver.StartWatchingAll(BMessenger(nullptr, looper)), B_OK);
	WaitIdle();
	ASSERT_TRUE(looper->Lock());
	EXPECT_TRUE(looper->IsWatched());
	looper->SendNotices(kSize);
	looper->Unlock();
	WaitIdle();
	EXPECT_EQ(fObserver.Changes(), std::vector<uint32>{kSize});
	ASSERT_EQ(fObserver.StopWatchingAll(BMessenger(nullptr, looper)), B_OK);
	WaitIdle();
	EXPECT_FALSE(looper->IsWatched());
}

TEST_F(HandlerObserverTest, WatchesMadeEitherWayEndEitherWay)
{
	// Begun by pointer and ended by messenger, then the reverse. This works only if both ways
	// identify the observer alike.
	ASSERT_EQ(fSubject.StartWatching(&fObserver, kColour), B_OK);
	ASSERT_EQ(fObserver.StopWatching(BMessenger(&fSubject), kColour), B_OK);
	WaitIdle();
	EXPECT_FALSE(fSubject.IsWatched());
	ASSERT_EQ(fObserver.StartWatching(BMessenger(&fSubject), kSize), B_OK);
	WaitIdle();
	EXPECT_EQ(fSubject.StopWatching(&fObserver, kSize), B_OK);
	EXPECT_FALSE(fSubject.IsWatched());
}

TEST_F(HandlerObserverTest, ObserverDeletedIsDropped)
{
	auto gone = std::make_unique<NoticeHandler>();
	fObserverPlace.Looper()->Lock();
	fObserverPlace.Looper()->AddHandler(gone.get());
	fObserverPlace.Looper()->Unlock();
	ASSERT_EQ(fSubject.StartWatching(gone.get(), kColour), B_OK);
	ASSERT_EQ(fSubject.StartWatching(&fObserver, kColour), B_OK);
	// The handler still belongs to a running looper, so that looper is locked while the handler is
	// destroyed.
	fObserverPlace.Looper()->Lock();
	gone.reset();
	fObserverPlace.Looper()->Unlock();
	fSubject.SendNotices(kColour);
	WaitIdle();
	EXPECT_EQ(fObserver.Changes(), std::vector<uint32>{kColour});
	ASSERT_EQ(fSubject.StopWatching(&fObserver, kColour), B_OK);
	// The deleted observer was never stopped, yet it no longer counts once the living one has
	// stopped.
	EXPECT_FALSE(fSubject.IsWatched());
}

TEST_F(HandlerObserverTest, ObserverWhoseLooperQuitIsDropped)
{
	NoticeHandler far;
	Place farPlace(&far);
	ASSERT_EQ(fSubject.StartWatchingAll(&far), B_OK);
	EXPECT_TRUE(fSubject.IsWatched());
	farPlace.Quit();
	// Already false before any notice is sent, so the lost observer does not need a failed
	// delivery to be dropped. The handler object itself still exists here.
	EXPECT_FALSE(fSubject.IsWatched());
	fSubject.SendNotices(kColour);
	WaitIdle();
	EXPECT_TRUE(far.Messages().empty());
}

TEST_F(HandlerObserverTest, SubjectDeletedWhileWatchedLeavesObserversAlone)
{
	auto subject = std::make_unique<NoticeHandler>();
	ASSERT_EQ(subject->StartWatching(&fObserver, kColour), B_OK);
	subject->SendNotices(kColour);
	// The notice was sent before the subject went, so it must arrive without needing the subject
	// again.
	subject.reset();
	WaitIdle();
	EXPECT_EQ(fObserver.Changes(), std::vector<uint32>{kColour});
}

TEST_F(HandlerObserverTest, BadObserversAndTargetsAreRefused)
{
	NoticeHandler loose;
	// The cast chooses the overload that takes a handler; the other one takes a messenger.
	EXPECT_EQ(fSubject.StartWatching(static_cast<BHandler*>(nullptr), kColour), B_BAD_VALUE);
	EXPECT_EQ(fSubject.StartWatchingAll(static_cast<BHandler*>(nullptr)), B_BAD_VALUE);
	// A handler outside a looper has no thread in which a notice could reach it.
	EXPECT_EQ(fSubject.StartWatching(&loose, kColour), B_BAD_HANDLER);
	EXPECT_EQ(fSubject.StopWatching(&fObserver, kColour), B_BAD_VALUE);
	ASSERT_EQ(fSubject.StartWatching(&fObserver, kColour), B_OK);
	// The observer is known but not for this code, so the call fails just as it does for an
	// unknown observer.
	EXPECT_EQ(fSubject.StopWatching(&fObserver, kSize), B_BAD_VALUE);
	// A handler outside any looper cannot be reached by notices.
	EXPECT_EQ(loose.StartWatching(BMessenger(&fSubject), kColour), B_BAD_HANDLER);
	EXPECT_EQ(fObserver.StartWatching(BMessenger(), kColour), B_BAD_PORT_ID);
	EXPECT_FALSE(loose.IsWatched());
}

TEST_F(HandlerObserverTest, WatchingAndNoticesFromManyThreadsAtOnce)
{
	constexpr int kThreads = 4;
	constexpr int kRounds = 200;
	std::vector<std::thread> threads;
	for (int i = 0; i < kThreads; i++) {
		// Takes i by value, because the loop changes it while the threads already run.
		threads.emplace_back([this, i] {
			for (int round = 0; round < kRounds; round++) {
				// Threads 0 and 2 start and stop the same watch while 1 and 3 send notices and
				// ask. Results are ignored: one thread's stop may end the watch the other has just
				// begun, so its own stop can fail.
				if (i % 2 == 0) {
					fSubject.StartWatching(&fObserver, kColour);
					fSubject.StopWatching(&fObserver, kColour);
				} else {
					fSubject.SendNotices(kColour);
					fSubject.IsWatched();
				}
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	// How many notices came depends on timing and may be none, so only their content is checked.
	WaitIdle();
	// Whatever arrived is a whole notice of the code watched.
	for (uint32 change : fObserver.Changes())
		EXPECT_EQ(change, kColour);
}

} // namespace

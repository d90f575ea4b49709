// Message filters: common and handler filters skipping, passing and redirecting messages.
#include <gtest/gtest.h>

#include <Handler.h>
#include <List.h>
#include <Looper.h>
#include <Message.h>
#include <MessageFilter.h>

#include "LooperTesting.h"

namespace {

using looper_testing::RecordingHandler;
using looper_testing::WaitIdle;

// Posts commands to a looper with two recording handlers and checks which handler each one
// reached. A test installs its filters before Run(), posts, and waits for the looper to go idle
// before it reads the recorders, since dispatching happens in the looper's thread. A filter acts
// through its return value, which can end the delivery, and through the target pointer, which can
// move it to another handler.
constexpr uint32 kKept = 'keep';
constexpr uint32 kDropped = 'drop';

// It ignores its arguments, so what gets dropped depends only on the criteria of the filter that
// carries it.
filter_result SkipIt(BMessage*, BHandler**, BMessageFilter*)
{
	return B_SKIP_MESSAGE;
}

// Counts what it sees and sends it on to `fTo` when set.
class CountingFilter : public BMessageFilter {
public:
	CountingFilter(message_delivery delivery, message_source source) :
		BMessageFilter(delivery, source)
	{
	}
	filter_result Filter(BMessage* message, BHandler** target) override
	{
		fSeen++;
		// Without a write here the message keeps the handler it was posted to.
		if (fTo != nullptr)
			*target = fTo;
		return B_DISPATCH_MESSAGE;
	}
	int fSeen = 0;
	BHandler* fTo = nullptr;
};

class MessageFilterTest : public testing::Test {
protected:
	MessageFilterTest() :
		fLooper(new BLooper("filtered"))
	{
		fLooper->AddHandler(&fHandler);
		fLooper->AddHandler(&fOther);
	}
	// The handlers are members, destroyed after this body, so they are detached first and the
	// looper keeps no pointers to them. Quit() needs the lock and deletes the looper, so it comes
	// last.
	~MessageFilterTest() override
	{
		if (fLooper->Lock()) {
			fLooper->RemoveHandler(&fHandler);
			fLooper->RemoveHandler(&fOther);
			fLooper->Quit();
		}
	}

	// A failed ASSERT_EQ leaves only this helper, not the test that called it.
	void Post(uint32 what) { ASSERT_EQ(fLooper->PostMessage(what, &fHandler), B_OK); }

	BLooper* fLooper;
	RecordingHandler fHandler;
	RecordingHandler fOther;
};

TEST_F(MessageFilterTest, ACommonFilterSkipsItsCommandAndPassesTheRest)
{
	fLooper->AddCommonFilter(new BMessageFilter(kDropped, SkipIt));
	fLooper->Run();
	Post(kDropped);
	Post(kKept);
	Post(kDropped);
	WaitIdle();
	// This must be an ASSERT, as the next line indexes the first element.
	ASSERT_EQ(fHandler.recorder.Count(), 1u);
	EXPECT_EQ(fHandler.recorder.Messages()[0].what, kKept);
}

TEST_F(MessageFilterTest, AHandlerFilterSeesOnlyItsHandlersMessages)
{
	fHandler.AddFilter(new BMessageFilter(B_ANY_DELIVERY, B_ANY_SOURCE, SkipIt));
	fLooper->Run();
	Post(kKept);
	ASSERT_EQ(fLooper->PostMessage(kKept, &fOther), B_OK);
	WaitIdle();
	EXPECT_EQ(fHandler.recorder.Count(), 0u);
	EXPECT_EQ(fOther.recorder.Count(), 1u);
	ASSERT_NE(fHandler.FilterList(), nullptr);
	EXPECT_EQ(fHandler.FilterList()->CountItems(), 1);
}

TEST_F(MessageFilterTest, DeliveryAndSourceDecideWhatAFilterSees)
{
	// A posted message counts as programmed delivery from a local source. The first filter matches
	// on both, the second fails on delivery and the third on source.
	auto* programmed = new CountingFilter(B_PROGRAMMED_DELIVERY, B_LOCAL_SOURCE);
	auto* dropped = new CountingFilter(B_DROPPED_DELIVERY, B_ANY_SOURCE);
	auto* remote = new CountingFilter(B_ANY_DELIVERY, B_REMOTE_SOURCE);
	fLooper->AddCommonFilter(programmed);
	fLooper->AddCommonFilter(dropped);
	fLooper->AddCommonFilter(remote);
	EXPECT_EQ(programmed->Looper(), fLooper);
	EXPECT_TRUE(programmed->FiltersAnyCommand());
	fLooper->Run();
	Post(kKept);
	Post(kDropped);
	WaitIdle();
	// The looper is still running, so the counters and the filter list are used under its lock.
	ASSERT_TRUE(fLooper->Lock());
	EXPECT_EQ(programmed->fSeen, 2);
	EXPECT_EQ(dropped->fSeen, 0);
	EXPECT_EQ(remote->fSeen, 0);
	EXPECT_EQ(fHandler.recorder.Count(), 2u);
	EXPECT_TRUE(fLooper->RemoveCommonFilter(remote));
	EXPECT_FALSE(fLooper->RemoveCommonFilter(remote));
	EXPECT_EQ(fLooper->CommonFilterList()->CountItems(), 2);
	fLooper->Unlock();
	// Removal hands the filter back to the caller; the other two stay with the looper.
	delete remote;
}

TEST_F(MessageFilterTest, AFilterMayRedirectTheMessage)
{
	auto* redirect = new CountingFilter(B_ANY_DELIVERY, B_ANY_SOURCE);
	redirect->fTo = &fOther;
	fLooper->AddCommonFilter(redirect);
	fLooper->Run();
	Post(kKept);
	WaitIdle();
	EXPECT_EQ(fHandler.recorder.Count(), 0u);
	EXPECT_EQ(fOther.recorder.Count(), 1u);
}

TEST_F(MessageFilterTest, SettingAFilterListReplacesTheOldFilters)
{
	// If this filter survived the replacement, kKept would be skipped and the recorder would stay
	// empty.
	fLooper->AddCommonFilter(new BMessageFilter(kKept, SkipIt));
	auto* list = new BList;
	list->AddItem(new BMessageFilter(kDropped, SkipIt));
	fLooper->SetCommonFilterList(list);
	EXPECT_EQ(fLooper->CommonFilterList(), list);
	fLooper->Run();
	Post(kKept);
	Post(kDropped);
	WaitIdle();
	ASSERT_EQ(fHandler.recorder.Count(), 1u);
	EXPECT_EQ(fHandler.recorder.Messages()[0].what, kKept);
}

} // namespace

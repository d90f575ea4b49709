// BMessageRunner: how many copies it posts, stopping when deleted, rescheduling, refused set-ups.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include <Looper.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>

#include "LooperTesting.h"

using namespace looper_testing;

namespace {

constexpr uint32 kTick = 'tick';
constexpr uint32 kWitness = 'witn';
constexpr bigtime_t kShort = 1000;
// Times are in microseconds. An hour is 3,600,000,000 of them, more than a 32-bit int holds, hence
// the LL. It stands for a tick that does not come during a test.
constexpr bigtime_t kHour = 3600LL * 1000000;

// A running looper that records what it gets, quit at the end of each test.
class MessageRunnerTest : public testing::Test {
protected:
	void SetUp() override
	{
		fLooper = new RecordingLooper;
		fLooper->Run();
	}

	// Runners are locals of the test bodies, so they are gone before this quits the looper they
	// post to.
	void TearDown() override { QuitLooper(fLooper); }

	BMessenger Target() const { return BMessenger(fLooper); }

	size_t CountOf(uint32 what) const
	{
		size_t count = 0;
		for (const Received& received : fLooper->recorder.Messages())
			count += received.what == what;
		return count;
	}

	RecordingLooper* fLooper = nullptr;
};

} // namespace

TEST_F(MessageRunnerTest, PostsCopiesOfItsMessageExactlyCountTimes)
{
	BMessage message = Numbered(kTick, 7);
	BMessageRunner runner(Target(), &message, kShort, 3);
	ASSERT_EQ(runner.InitCheck(), B_OK);
	// Changed after the runner was made, yet each of the three messages still carries 7: the
	// runner posts from its own copy.
	message.ReplaceInt32("value", 8);

	ASSERT_TRUE(fLooper->recorder.WaitFor(3));
	// A runner that has posted its last message no longer runs, so it can post no more.
	EXPECT_EQ(runner.GetInfo(nullptr, nullptr), B_BAD_VALUE);
	WaitIdle();
	EXPECT_EQ(fLooper->recorder.Values(), (std::vector<int32>{7, 7, 7}));
}

TEST_F(MessageRunnerTest, DeletingTheRunnerStopsIt)
{
	const BMessage tick(kTick);
	auto runner = std::make_unique<BMessageRunner>(Target(), &tick, kShort);
	ASSERT_EQ(runner->InitCheck(), B_OK);
	ASSERT_TRUE(fLooper->recorder.WaitFor(2));
	runner.reset();
	// A tick posted just before the deletion may still be on its way, so the count to compare with
	// is taken only after the looper has settled.
	WaitIdle();
	const size_t ticks = CountOf(kTick);

	// A second runner on the same schedule keeps posting meanwhile; the deleted one stays quiet.
	const BMessage witness(kWitness);
	BMessageRunner other(Target(), &witness, kShort, 5);
	ASSERT_EQ(other.InitCheck(), B_OK);
	// The recorder counts messages of both kinds. With 2 ticks so far this waits for 7 in all, and
	// the separate counts below then show that the new ones were all witnesses.
	ASSERT_TRUE(fLooper->recorder.WaitFor(ticks + 5));
	WaitIdle();
	EXPECT_EQ(CountOf(kTick), ticks);
	EXPECT_EQ(CountOf(kWitness), 5u);
}

TEST_F(MessageRunnerTest, SeveralRunnersEachKeepTheirOwnCount)
{
	const BMessage first(kTick);
	const BMessage second(kWitness);
	BMessageRunner fast(Target(), &first, kShort, 6);
	BMessageRunner slow(Target(), &second, 3 * kShort, 2);
	// Shares the what code of the fast runner but is first due in an hour. If it posted early, the
	// tick count would be 7 instead of 6.
	BMessageRunner idle(Target(), &first, kHour);
	ASSERT_EQ(fast.InitCheck(), B_OK);
	ASSERT_EQ(slow.InitCheck(), B_OK);
	ASSERT_EQ(idle.InitCheck(), B_OK);

	// Six ticks from the fast runner and two witnesses from the slow one.
	ASSERT_TRUE(fLooper->recorder.WaitFor(8));
	EXPECT_EQ(fast.GetInfo(nullptr, nullptr), B_BAD_VALUE);
	EXPECT_EQ(slow.GetInfo(nullptr, nullptr), B_BAD_VALUE);
	WaitIdle();
	EXPECT_EQ(CountOf(kTick), 6u);
	EXPECT_EQ(CountOf(kWitness), 2u);
}

TEST_F(MessageRunnerTest, GetInfoReportsTheIntervalAndTheMessagesLeft)
{
	const BMessage tick(kTick);
	// With an hour between messages none goes out during the test, so the count left stays at
	// exactly 4.
	BMessageRunner counted(Target(), &tick, kHour, 4);
	BMessageRunner endless(Target(), &tick, kHour);
	bigtime_t interval = 0;
	int32 count = 0;
	ASSERT_EQ(counted.GetInfo(&interval, &count), B_OK);
	EXPECT_EQ(interval, kHour);
	EXPECT_EQ(count, 4);
	ASSERT_EQ(endless.GetInfo(&interval, &count), B_OK);
	// A runner made without a count has no end and reports -1.
	EXPECT_EQ(count, -1);

	ASSERT_EQ(counted.SetCount(9), B_OK);
	ASSERT_EQ(counted.SetInterval(2 * kHour), B_OK);
	ASSERT_EQ(counted.GetInfo(&interval, &count), B_OK);
	EXPECT_EQ(interval, 2 * kHour);
	EXPECT_EQ(count, 9);
}

TEST_F(MessageRunnerTest, ShorterIntervalWakesTheTimerAtOnce)
{
	// Without the new schedule the first message would be an hour away.
	const BMessage tick(kTick);
	BMessageRunner runner(Target(), &tick, kHour, 2);
	ASSERT_EQ(runner.SetInterval(kShort), B_OK);
	ASSERT_TRUE(fLooper->recorder.WaitFor(2));
}

TEST_F(MessageRunnerTest, SetCountLimitsAnEndlessRunner)
{
	const BMessage tick(kTick);
	BMessageRunner runner(Target(), &tick, kHour);
	// The count is set while the next tick is still an hour away. With the short interval first,
	// ticks could go out before the limit and the total would not be exactly 2.
	ASSERT_EQ(runner.SetCount(2), B_OK);
	ASSERT_EQ(runner.SetInterval(kShort), B_OK);
	ASSERT_TRUE(fLooper->recorder.WaitFor(2));
	EXPECT_EQ(runner.GetInfo(nullptr, nullptr), B_BAD_VALUE);
	WaitIdle();
	EXPECT_EQ(CountOf(kTick), 2u);
	// A runner that has used up its count has ended for good; neither a new count nor a new
	// interval starts it again.
	EXPECT_EQ(runner.SetCount(3), B_BAD_VALUE);
	EXPECT_EQ(runner.SetInterval(kShort), B_BAD_VALUE);
}

TEST_F(MessageRunnerTest, BadSetUpIsRefusedAndTheRunnerDoesNothing)
{
	const BMessage tick(kTick);
	struct Case {
		const char* name;
		BMessenger target;
		const BMessage* message;
		bigtime_t interval;
		int32 count;
	};
	// Each case spoils one argument of an otherwise valid set-up, so a refusal can come only from
	// that one.
	const Case cases[] = {
		{"no message", Target(), nullptr, kShort, 1},
		{"zero interval", Target(), &tick, 0, 1},
		{"negative interval", Target(), &tick, -5, 1},
		{"zero count", Target(), &tick, kShort, 0},
		{"no target", BMessenger(), &tick, kShort, 1},
	};
	for (const Case& test : cases) {
		BMessageRunner runner(test.target, test.message, test.interval, test.count);
		EXPECT_EQ(runner.InitCheck(), B_BAD_VALUE) << test.name;
		EXPECT_EQ(runner.SetInterval(kShort), B_BAD_VALUE) << test.name;
		EXPECT_EQ(runner.SetCount(1), B_BAD_VALUE) << test.name;
		EXPECT_EQ(runner.GetInfo(nullptr, nullptr), B_BAD_VALUE) << test.name;
	}

	// On a working runner a refused change alters nothing: GetInfo still finds it running.
	BMessageRunner runner(Target(), &tick, kShort);
	EXPECT_EQ(runner.SetInterval(0), B_BAD_VALUE);
	EXPECT_EQ(runner.SetCount(0), B_BAD_VALUE);
	EXPECT_EQ(runner.GetInfo(nullptr, nullptr), B_OK);
}

TEST_F(MessageRunnerTest, RunnerWhoseTargetIsGoneEnds)
{
	auto* gone = new RecordingLooper;
	gone->Run();
	const BMessage tick(kTick);
	BMessageRunner runner(BMessenger(gone), &tick, kShort);
	ASSERT_EQ(runner.InitCheck(), B_OK);
	// One message has to arrive first, to show that the runner worked before its target went away.
	ASSERT_TRUE(gone->recorder.WaitFor(1));
	QuitLooper(gone);

	// The next post fails and ends the runner; the witness's messages show that time goes on.
	const BMessage witness(kWitness);
	BMessageRunner other(Target(), &witness, kShort);
	// Each turn waits for one more witness, so the loop goes at the timer's pace instead of
	// spinning, and a failed wait ends the test.
	while (runner.GetInfo(nullptr, nullptr) == B_OK)
		ASSERT_TRUE(fLooper->recorder.WaitFor(fLooper->recorder.Count() + 1));
	EXPECT_EQ(runner.SetCount(1), B_BAD_VALUE);
}

TEST(MessageRunnerExitTest, ProcessExitsCleanlyWhileRunnersRun)
{
	// In this style the child process starts the test program afresh instead of going on from a
	// bare fork, which would carry over only the forking thread.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			auto* looper = new RecordingLooper;
			looper->Run();
			const BMessage tick(kTick);
			// Left running on purpose: the timer's thread must be ended at exit.
			static BMessageRunner* sRunning = new BMessageRunner(BMessenger(looper), &tick, kShort);
			ASSERT_EQ(sRunning->InitCheck(), B_OK);
			ASSERT_TRUE(looper->recorder.WaitFor(1));
			exit(0);
		},
		testing::ExitedWithCode(0), "");
}

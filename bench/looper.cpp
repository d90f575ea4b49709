// Loopers: a message bounced between two loopers, and a stream of posts to one.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sched.h>
#include <thread>

#include <Looper.h>
#include <Message.h>

#include "Measure.h"

namespace {

constexpr uint32 kBall = 'ball';
// Round trips or posts per timed batch, so that starting and ending a batch costs little.
constexpr int64_t kBatch = 2000;

// A count that one thread raises and another waits to reach.
class Countdown {
public:
	void Reset(int64_t target)
	{
		std::scoped_lock guard(fMutex);
		fTarget = target;
		fDone = false;
	}
	void Finish()
	{
		std::scoped_lock guard(fMutex);
		fDone = true;
		fChanged.notify_one();
	}
	void Wait()
	{
		std::unique_lock guard(fMutex);
		fChanged.wait(guard, [this] { return fDone; });
	}
	int64_t Target() const { return fTarget; }

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	int64_t fTarget = 0;
	bool fDone = true;
};

// Sends every message it receives on to its partner; the first player also counts round trips.
class Player : public BLooper {
public:
	Player(const char* name, Countdown* countdown) :
		BLooper(name),
		fCountdown(countdown)
	{
	}

	void SetPartner(BLooper* partner) { fPartner = partner; }

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kBall)
			return BLooper::MessageReceived(message);
		if (fCountdown != nullptr && ++fReturns >= fCountdown->Target()) {
			fReturns = 0;
			fCountdown->Finish();
			return;
		}
		fPartner->PostMessage(message);
	}

private:
	Countdown* fCountdown;
	BLooper* fPartner = nullptr;
	int64_t fReturns = 0;
};

// Two threads passing a ball back and forth, each with a mailbox of its own: a flag under a
// mutex and a condition variable, notified after the mutex is released.
class RawPingPong {
public:
	RawPingPong() :
		fFirst([this] { _Play(0); }),
		fSecond([this] { _Play(1); })
	{
	}
	~RawPingPong()
	{
		fQuit = true;
		fMailboxes[0].Deliver();
		fMailboxes[1].Deliver();
		fFirst.join();
		fSecond.join();
	}

	// Plays `count` round trips, first to second and back, and returns when they are done.
	void Play(int64_t count)
	{
		fCountdown.Reset(count);
		fMailboxes[1].Deliver();
		fCountdown.Wait();
	}

private:
	struct Mailbox {
		std::mutex mutex;
		std::condition_variable arrived;
		bool full = false;

		void Deliver()
		{
			{
				std::scoped_lock guard(mutex);
				full = true;
			}
			arrived.notify_one();
		}
		void Take()
		{
			std::unique_lock guard(mutex);
			arrived.wait(guard, [this] { return full; });
			full = false;
		}
	};

	void _Play(int player)
	{
		int64_t returns = 0;
		for (;;) {
			fMailboxes[player].Take();
			if (fQuit)
				return;
			if (player == 0 && ++returns >= fCountdown.Target()) {
				returns = 0;
				fCountdown.Finish();
				continue;
			}
			fMailboxes[1 - player].Deliver();
		}
	}

	std::atomic<bool> fQuit = false;
	Mailbox fMailboxes[2];
	Countdown fCountdown;
	std::thread fFirst;
	std::thread fSecond;
};

// Keeps the calling thread, and the threads it starts, on the processor it runs on now, for as long
// as it lives.
class OneProcessor {
public:
	OneProcessor()
	{
		sched_getaffinity(0, sizeof(fBefore), &fBefore);
		cpu_set_t one;
		CPU_ZERO(&one);
		CPU_SET(sched_getcpu(), &one);
		sched_setaffinity(0, sizeof(one), &one);
	}
	~OneProcessor() { sched_setaffinity(0, sizeof(fBefore), &fBefore); }

private:
	cpu_set_t fBefore;
};

// With the argument 1 every thread shares one processor, so the figure is the cost of handing
// the message over rather than the time an idle processor takes to wake up, which varies from run
// to run on a shared machine by more than the work measured.
void RoundTrip(benchmark::State& state)
{
	std::optional<OneProcessor> pinned;
	if (state.range(0) == 1)
		pinned.emplace();
	Countdown countdown;
	Player* ping = new Player("ping", &countdown);
	Player* pong = new Player("pong", nullptr);
	ping->SetPartner(pong);
	pong->SetPartner(ping);
	ping->Run();
	pong->Run();
	RawPingPong raw;
	BMessage ball(kBall);
	saffron::bench::MeasureAgainst(
		state, kBatch,
		[&] {
			countdown.Reset(kBatch);
			pong->PostMessage(&ball);
			countdown.Wait();
		},
		[&] { raw.Play(kBatch); });
	state.SetLabel("target: ratio <= 2");
	for (BLooper* looper : {static_cast<BLooper*>(ping), static_cast<BLooper*>(pong)}) {
		looper->Lock();
		looper->Quit();
	}
}

// Counts what it receives; tells the countdown when the batch is complete.
class Counter : public BLooper {
public:
	explicit Counter(Countdown* countdown) :
		BLooper("counter"),
		fCountdown(countdown)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kBall)
			return BLooper::MessageReceived(message);
		if (++fCount >= fCountdown->Target()) {
			fCount = 0;
			fCountdown->Finish();
		}
	}

private:
	Countdown* fCountdown;
	int64_t fCount = 0;
};

void OneWayPosts(benchmark::State& state)
{
	Countdown countdown;
	Counter* counter = new Counter(&countdown);
	counter->Run();
	BMessage ball(kBall);
	while (state.KeepRunningBatch(kBatch)) {
		countdown.Reset(kBatch);
		for (int64_t i = 0; i < kBatch; i++)
			counter->PostMessage(&ball);
		countdown.Wait();
	}
	state.SetItemsProcessed(int64_t(state.iterations()));
	state.SetLabel("target: >= 1M items/s");
	counter->Lock();
	counter->Quit();
}

} // namespace

BENCHMARK(RoundTrip)->ArgName("one_cpu")->Arg(1)->Arg(0)->UseManualTime()->Unit(
	benchmark::kMicrosecond);
BENCHMARK(OneWayPosts)->UseRealTime()->Unit(benchmark::kMicrosecond);

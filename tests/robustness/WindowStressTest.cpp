// Many senders, one shown window and a thread that keeps locking it and drawing: nothing lost,
// each sender's order kept, no deadlock, and what the locker drew reaches the screen.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <LooperRoster.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

#include "common/DesktopTesting.h"

using namespace saffron::test;

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif

constexpr uint32 kSequenced = 'sequ';
constexpr int32 kSenders = 16;
// Under ThreadSanitizer the full count takes well over a minute and gigabytes of queue; a tenth
// keeps the suite quick on a two-core machine, and the senders, the dispatch and the locker
// still interleave throughout.
constexpr int32 kMessagesPerSender = kThreadSanitizer ? 10000 : 100000;
constexpr int64 kMessages = int64(kSenders) * kMessagesPerSender;
// Far beyond what the test needs anywhere; reaching it means something is stuck.
constexpr std::chrono::seconds kDeadline(120);

const BRect kFrame(100, 100, 139, 119);
const BRect kCanvasFrame(10, 5, 19, 14);

// A colour of its own for every round of the locker, so the screen tells which round it shows.
rgb_color ColorOfRound(int64 round)
{
	return make_color(uint8(round), uint8(round >> 8), uint8(round >> 16));
}

// Records, per sender, the next sequence number it expects, and counts the messages that break
// the order; nothing is allocated per message.
class SequenceWindow : public BWindow {
public:
	SequenceWindow() :
		BWindow(kFrame, "stress", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0),
		fNext(kSenders, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kSequenced) {
			BWindow::MessageReceived(message);
			return;
		}
		int32 sender = -1;
		int32 sequence = -1;
		message->FindInt32("sender", &sender);
		message->FindInt32("sequence", &sequence);
		fReceived++;
		if (sender < 0 || sender >= kSenders) {
			fOutOfOrder++;
			return;
		}
		// After a break the sender's count picks up from what came, so one fault counts once.
		if (sequence != fNext[sender])
			fOutOfOrder++;
		fNext[sender] = sequence + 1;
	}

	// These read the loop's state: call them with the lock held.
	int32 Next(int32 sender) const { return fNext[sender]; }
	int64 Received() const { return fReceived; }
	int64 OutOfOrder() const { return fOutOfOrder; }

private:
	std::vector<int32> fNext;
	int64 fReceived = 0;
	int64 fOutOfOrder = 0;
};

// What the locker saw, read once it has ended.
struct LockerReport {
	int64 rounds = 0;
	int64 lockFailures = 0;
	// Rounds that found a message being dispatched although they held the lock.
	int64 dispatchingWhileLocked = 0;
};

// A flag raised once, waited for with a deadline.
class Finish {
public:
	void Raise()
	{
		std::scoped_lock guard(fMutex);
		fRaised = true;
		fRaisedChanged.notify_all();
	}

	[[nodiscard]] bool Wait(std::chrono::seconds deadline)
	{
		std::unique_lock guard(fMutex);
		return fRaisedChanged.wait_for(guard, deadline, [this] { return fRaised; });
	}

private:
	std::mutex fMutex;
	std::condition_variable fRaisedChanged;
	bool fRaised = false;
};

// Threads caught in a deadlock cannot be joined, and the application's teardown would wait for
// the window for ever: record the failure with what can still be seen, and end the program.
[[noreturn]] void FailStuck(BWindow* window)
{
	ADD_FAILURE() << "not done within " << kDeadline.count() << " s; the window's lock is held by "
				  << "thread " << window->LockingThread() << " with " << window->CountLockRequests()
				  << " threads holding or waiting for it, and "
				  << saffron::LooperRoster::Default().PendingWork()
				  << " messages are pending or being dispatched";
	fflush(stdout);
	fflush(stderr);
	std::_Exit(EXIT_FAILURE);
}

class WindowStressTest : public DesktopTest {};

} // namespace

TEST_F(WindowStressTest, ManySendersAndADrawingLockerLoseNothingAndKeepEachSendersOrder)
{
	auto* window = new SequenceWindow;
	auto* canvas = new BView(kCanvasFrame, "canvas", B_FOLLOW_NONE, 0);
	window->AddChild(canvas);
	window->Show();
	saffron::Desktop::WaitIdle();
	WindowPtr quitter(window);

	Finish finish;
	LockerReport report;
	std::thread locker([&] {
		for (bool delivered = false; !delivered;) {
			if (!window->Lock()) {
				report.lockFailures++;
				break;
			}
			if (window->CurrentMessage() != nullptr)
				report.dispatchingWhileLocked++;
			// The outermost Unlock flushes this while the window's thread dispatches and flushes
			// on its own.
			canvas->SetHighColor(ColorOfRound(report.rounds));
			canvas->FillRect(canvas->Bounds());
			report.rounds++;
			delivered = window->Received() >= kMessages;
			window->Unlock();
		}
		finish.Raise();
	});

	std::vector<std::thread> senders;
	std::vector<int32> postFailures(kSenders, 0);
	for (int32 sender = 0; sender < kSenders; sender++) {
		senders.emplace_back([window, &postFailures, sender] {
			BMessage message(kSequenced);
			message.AddInt32("sender", sender);
			message.AddInt32("sequence", 0);
			for (int32 sequence = 0; sequence < kMessagesPerSender; sequence++) {
				message.ReplaceInt32("sequence", sequence);
				if (window->PostMessage(&message) != B_OK)
					postFailures[sender]++;
			}
		});
	}

	if (!finish.Wait(kDeadline))
		FailStuck(window);
	locker.join();
	for (std::thread& sender : senders)
		sender.join();
	saffron::Desktop::WaitIdle();

	EXPECT_EQ(report.lockFailures, 0);
	EXPECT_EQ(report.dispatchingWhileLocked, 0);
	ASSERT_TRUE(window->Lock());
	for (int32 sender = 0; sender < kSenders; sender++) {
		EXPECT_EQ(postFailures[sender], 0) << "sender " << sender;
		EXPECT_EQ(window->Next(sender), kMessagesPerSender) << "sender " << sender;
	}
	EXPECT_EQ(window->Received(), kMessages);
	EXPECT_EQ(window->OutOfOrder(), 0);
	const BRect onScreen = canvas->ConvertToScreen(canvas->Bounds());
	window->Unlock();

	const Image shown = ReadScreen(onScreen);
	EXPECT_EQ(shown.Count(ColorOfRound(report.rounds - 1)), shown.Width() * shown.Height());
}

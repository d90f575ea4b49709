// Waiting for the desktop to go idle while holding windows' locks: the work behind them is done.
#include <atomic>

#include <gtest/gtest.h>

#include <Handler.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include "common/DesktopTesting.h"

namespace {

using saffron::test::DesktopTest;

// Checks that waiting for idle lets windows' threads work although the caller holds those windows'
// locks. Each test takes the locks, queues work that a window's own thread must do, waits, and
// then looks at the locks and at what the work left behind. The work is queued under the lock so
// that the thread cannot do it before the wait begins.
constexpr uint32 kCount = 'cnt ';

// Counts the messages of one kind that reach it.
class CountingView : public BView {
public:
	CountingView(BRect frame) :
		BView(frame, "counting", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kCount)
			count++;
		else
			BView::MessageReceived(message);
	}

	// Atomic because the window's thread adds to it and the test's thread reads it.
	std::atomic<int32> count{0};
};

class WaitIdleLockedTest : public DesktopTest {};

TEST_F(WaitIdleLockedTest, MessagesForALockedWindowAreHandledAndTheLockIsBackAsDeep)
{
	CountingView* view = nullptr;
	auto window = saffron::test::ShowWindow(BRect(50, 50, 89, 89), [&](BWindow* shown) {
		view = new CountingView(shown->Bounds());
		shown->AddChild(view);
	});
	ASSERT_TRUE(window->Lock());
	// The lock nests. Giving up one level of the two would still keep the window's thread out, so
	// the wait has to give up both and take both back.
	ASSERT_TRUE(window->Lock());
	window->PostMessage(kCount, view);
	window->PostMessage(kCount, view);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(view->count.load(), 2);
	EXPECT_TRUE(window->IsLocked());
	EXPECT_EQ(window->CountLocks(), 2);
	window->Unlock();
	window->Unlock();
}

TEST_F(WaitIdleLockedTest, UpdatesOfEveryLockedWindowReachTheScreen)
{
	const rgb_color red = {255, 0, 0, 255};
	const rgb_color blue = {0, 0, 255, 255};
	BView* left = nullptr;
	BView* right = nullptr;
	auto first = saffron::test::ShowWindow(BRect(100, 50, 109, 59), [&](BWindow* shown) {
		left = new BView(shown->Bounds(), "left", B_FOLLOW_NONE, B_WILL_DRAW);
		shown->AddChild(left);
	});
	auto second = saffron::test::ShowWindow(BRect(120, 50, 129, 59), [&](BWindow* shown) {
		right = new BView(shown->Bounds(), "right", B_FOLLOW_NONE, B_WILL_DRAW);
		shown->AddChild(right);
	});
	ASSERT_TRUE(first->Lock());
	ASSERT_TRUE(second->Lock());
	left->SetViewColor(red);
	left->Invalidate();
	right->SetViewColor(blue);
	right->Invalidate();
	saffron::Desktop::WaitIdle();
	EXPECT_TRUE(first->IsLocked());
	EXPECT_TRUE(second->IsLocked());
	second->Unlock();
	first->Unlock();
	// Frames include both edges, so 100 to 109 by 50 to 59 is 10 x 10 pixels, and a count of 100
	// means that none was missed.
	EXPECT_EQ(saffron::test::ReadScreen(BRect(100, 50, 109, 59)).Count(red), 100);
	EXPECT_EQ(saffron::test::ReadScreen(BRect(120, 50, 129, 59)).Count(blue), 100);
}

TEST_F(WaitIdleLockedTest, WindowQuitWhileTheCallerWaitsIsNotLockedAgain)
{
	auto window = saffron::test::ShowWindow(BRect(50, 100, 59, 109), [](BWindow*) {});
	// The window deletes itself when it quits, so the smart pointer must not own it any longer.
	BWindow* going = window.release();
	ASSERT_TRUE(going->Lock());
	// The window quits itself in its own thread once it gets the message; the wait lets it.
	going->PostMessage(B_QUIT_REQUESTED);
	saffron::Desktop::WaitIdle();
	EXPECT_FALSE(going->Lock());
}

} // namespace

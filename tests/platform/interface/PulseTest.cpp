// Pulses: views that ask for them get Pulse() in their window's thread, at the window's rate.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Application.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// Checks pulse delivery with live windows and a running application. A view counts pulses under a
// mutex while the test thread sleeps on a condition variable until enough have come or this limit
// runs out. The window tests keep an application object alive around them; the application test
// runs its loop in the test thread and lets a helper thread end it.
constexpr auto kPatience = std::chrono::seconds(60);

// Counts its pulses and the thread they came in; `wanted` pulses raise the flag.
class PulsingView : public BView {
public:
	PulsingView(uint32 flags) :
		BView(BRect(0, 0, 9, 9), "pulsing", B_FOLLOW_NONE, flags)
	{
	}

	void Pulse() override
	{
		std::scoped_lock guard(fMutex);
		fPulses++;
		// One pulse in another thread or without the lock clears the flag for good, since its old
		// value is part of the condition.
		fInWindowThread = fInWindowThread && Window() != nullptr &&
			find_thread(nullptr) == Window()->Thread() && Window()->IsLocked();
		fChanged.notify_all();
	}

	bool WaitForPulses(int count)
	{
		std::unique_lock guard(fMutex);
		// The predicate is checked before sleeping, so earlier pulses count too. On timeout its
		// last value is returned: false means too few pulses.
		return fChanged.wait_for(guard, kPatience, [&] { return fPulses >= count; });
	}

	int Pulses()
	{
		std::scoped_lock guard(fMutex);
		return fPulses;
	}

	bool InWindowThread()
	{
		std::scoped_lock guard(fMutex);
		return fInWindowThread;
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	int fPulses = 0;
	bool fInWindowThread = true;
};

class PulseTest : public testing::Test {
protected:
	PulseTest() :
		fApplication("application/x-vnd.saffron-pulse-test")
	{
	}

	BApplication fApplication;
};

TEST_F(PulseTest, ViewsThatAskForPulsesGetThemInTheWindowThread)
{
	BWindow* window = new BWindow(BRect(10, 10, 49, 49), "pulses", B_TITLED_WINDOW, 0);
	auto* pulsing = new PulsingView(B_WILL_DRAW | B_PULSE_NEEDED);
	auto* quiet = new PulsingView(B_WILL_DRAW);
	window->AddChild(pulsing);
	pulsing->AddChild(quiet);
	window->SetPulseRate(2000);
	EXPECT_EQ(window->PulseRate(), 2000);
	window->Show();
	ASSERT_TRUE(pulsing->WaitForPulses(5));
	EXPECT_TRUE(pulsing->InWindowThread());
	ASSERT_TRUE(window->Lock());
	// Read before Quit(), which deletes the window together with its views.
	EXPECT_EQ(quiet->Pulses(), 0);
	window->Quit();
}

TEST_F(PulseTest, RateZeroStopsThePulses)
{
	BWindow* window = new BWindow(BRect(10, 10, 49, 49), "stopped", B_TITLED_WINDOW, 0);
	auto* pulsing = new PulsingView(B_PULSE_NEEDED);
	window->AddChild(pulsing);
	window->SetPulseRate(1000);
	window->Show();
	ASSERT_TRUE(pulsing->WaitForPulses(1));
	ASSERT_TRUE(window->Lock());
	window->SetPulseRate(0);
	// The window's thread needs this lock to dispatch pulses, so it is released before the wait
	// for idle.
	window->Unlock();
	// Pulses already queued are dispatched; none come after them, while a second window,
	// served by the same timer, pulses twenty times.
	saffron::Desktop::WaitIdle();
	const int settled = pulsing->Pulses();
	BWindow* other = new BWindow(BRect(60, 10, 99, 49), "going on", B_TITLED_WINDOW, 0);
	auto* going = new PulsingView(B_PULSE_NEEDED);
	other->AddChild(going);
	other->SetPulseRate(1000);
	other->Show();
	ASSERT_TRUE(going->WaitForPulses(20));
	EXPECT_EQ(pulsing->Pulses(), settled);
	ASSERT_TRUE(other->Lock());
	other->Quit();
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

// Counts the application's pulses; each pulse releases a semaphore the test waits on.
class PulsingApplication : public BApplication {
public:
	PulsingApplication() :
		BApplication("application/x-vnd.saffron-pulsing-app")
	{
	}
	void Pulse() override { release_sem(fPulsed); }
	void ReadyToRun() override { SetPulseRate(1000); }
	sem_id fPulsed = create_sem(0, "pulsed");
};

TEST(ApplicationPulse, ApplicationPulsesOnceItsRateIsSet)
{
	PulsingApplication* application = new PulsingApplication;
	EXPECT_EQ(application->PulseRate(), 0);
	std::thread stopper([&] {
		// Takes three releases at once, including those made before this wait began. The timeout
		// is in microseconds: 60 seconds.
		EXPECT_EQ(acquire_sem_etc(application->fPulsed, 3, B_RELATIVE_TIMEOUT, 60000000), B_OK);
		// Sent even when the wait fails, since EXPECT_EQ does not return, so that Run() can still
		// end.
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	});
	application->Run();
	stopper.join();
	delete_sem(application->fPulsed);
	delete application;
}

} // namespace

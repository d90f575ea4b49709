// BApplication: be_app and be_app_messenger, Run in the calling thread, quitting and cleaning up.
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Application.h>
#include <Looper.h>
#include <LooperRoster.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperTesting.h"

using namespace looper_testing;

namespace {

// The tests check what creating, running, quitting and destroying an application does to be_app,
// its messenger and the other loopers. TestApplication records the codes it handles, and the tests
// compare that list once Run() has returned. Run() blocks the calling thread, so whatever ends it
// is arranged beforehand: a queued quit request, an earlier Quit(), or a thread started from
// onReady. Each application lives in a scope of its own, because a second one is refused while the
// first exists.
constexpr char kSignature[] = "application/x-vnd.saffron-test";
constexpr uint32 kReady = 'RTR!';
constexpr uint32 kTest = 'test';

// Records, in order, ReadyToRun() (as kReady) and the messages it handles.
class TestApplication : public BApplication {
public:
	TestApplication() :
		BApplication(kSignature)
	{
	}

	void ReadyToRun() override
	{
		order.push_back(kReady);
		readyThread = find_thread(nullptr);
		// The hook is optional; calling an empty std::function would throw.
		if (onReady)
			onReady();
	}

	void MessageReceived(BMessage* message) override { order.push_back(message->what); }

	std::function<void()> onReady;
	// Needs no lock: the loop runs in the test's own thread, and the tests read this after Run()
	// returns.
	std::vector<uint32> order;
	thread_id readyThread = -1;
};

} // namespace

TEST(ApplicationTest, MessengerIsValidExactlyWhileAnApplicationExists)
{
	EXPECT_EQ(be_app, nullptr);
	EXPECT_FALSE(be_app_messenger.IsValid());
	BMessenger kept;
	{
		TestApplication app;
		EXPECT_EQ(be_app, &app);
		EXPECT_TRUE(be_app_messenger.IsValid());
		BLooper* target = nullptr;
		// No handler but a looper means the messenger addresses the application as a looper and
		// not one fixed handler.
		EXPECT_EQ(be_app_messenger.Target(&target), nullptr);
		EXPECT_EQ(target, &app);
		// A copy that outlives the application must turn invalid as well, not just the global
		// messenger.
		kept = be_app_messenger;
	}
	EXPECT_EQ(be_app, nullptr);
	EXPECT_FALSE(be_app_messenger.IsValid());
	EXPECT_FALSE(kept.IsValid());
}

TEST(ApplicationTest, RunHandlesMessagesInTheCallingThreadBeginningWithReadyToRun)
{
	TestApplication app;
	ASSERT_EQ(app.InitCheck(), B_OK);
	EXPECT_STREQ(app.Signature(), kSignature);
	ASSERT_EQ(app.PostMessage(kTest), B_OK);
	// Queued behind kTest, so that message is handled first and Run() can then return. The request
	// itself does not show up in the recorded order.
	ASSERT_EQ(be_app_messenger.SendMessage(B_QUIT_REQUESTED), B_OK);

	EXPECT_EQ(app.Run(), find_thread(nullptr));
	EXPECT_EQ(app.readyThread, find_thread(nullptr));
	EXPECT_EQ(app.order, (std::vector<uint32>{kReady, kTest}));
	EXPECT_FALSE(app.IsLocked());
	// The application outlives its loop; its messenger stays valid until it is destroyed.
	EXPECT_TRUE(be_app_messenger.IsValid());
}

TEST(ApplicationTest, QuitFromAnotherThreadMakesRunReturn)
{
	TestApplication app;
	std::thread quitter;
	// Started from ReadyToRun(), so Run() is certainly under way when the other thread quits it.
	app.onReady = [&] {
		quitter = std::thread([] {
			ASSERT_TRUE(be_app->Lock());
			be_app->Quit();
			// The application object survives Quit(), so the lock can still be released here.
			be_app->Unlock();
		});
	};
	app.Run();
	quitter.join();
	EXPECT_EQ(app.order, std::vector<uint32>{kReady});
	WaitIdle();
}

TEST(ApplicationTest, QuitBeforeRunMakesRunReturnAtOnce)
{
	TestApplication app;
	app.Quit();
	EXPECT_EQ(app.Run(), find_thread(nullptr));
	// Even ReadyToRun() is left out when the quit came first.
	EXPECT_TRUE(app.order.empty());
}

TEST(ApplicationTest, ThreadWaitingForTheApplicationIsReleasedOnceOneExists)
{
	Event released;
	// As a help bubble's constructor waits.
	std::thread poller([&] {
		while (!be_app_messenger.IsValid())
			snooze(1000);
		released.Set();
	});
	EXPECT_FALSE(released.IsSet());
	{
		TestApplication app;
		EXPECT_TRUE(released.Wait());
	}
	poller.join();
}

TEST(ApplicationTest, DestroyingTheApplicationQuitsAndDeletesEveryOtherLooper)
{
	Deletion running;
	Deletion idle;
	{
		TestApplication app;
		auto* first = new RecordingLooper(&running);
		first->Run();
		ASSERT_EQ(first->PostMessage(kTest), B_OK);
		// Never run and not kept: the application's destructor has to find and delete it.
		new RecordingLooper(&idle);
	}
	EXPECT_TRUE(running.done.IsSet());
	EXPECT_TRUE(running.locked);
	// The looper had a thread of its own, yet its destructor ran in the thread that destroyed the
	// application.
	EXPECT_EQ(running.thread, find_thread(nullptr));
	EXPECT_TRUE(idle.done.IsSet());
	EXPECT_EQ(saffron::LooperRoster::Default().CountLoopers(), 0);
}

TEST(ApplicationTest, SignatureMustBeAnApplicationType)
{
	struct Case {
		const char* signature;
		status_t result;
	};
	// "application/" fails for want of a subtype, and the last row shows that upper case is
	// accepted.
	const Case cases[] = {
		{nullptr, B_BAD_VALUE},
		{"", B_BAD_VALUE},
		{"application/", B_BAD_VALUE},
		{"text/plain", B_BAD_VALUE},
		{"x-vnd.saffron-test", B_BAD_VALUE},
		{"Application/x-vnd.Saffron-Test", B_OK},
	};
	for (const Case& test : cases) {
		// Starts as an error that no row expects, so a constructor that leaves it unset is
		// noticed.
		status_t result = B_ERROR;
		BApplication app(test.signature, &result);
		const char* name = test.signature != nullptr ? test.signature : "(null)";
		EXPECT_EQ(result, test.result) << name;
		EXPECT_EQ(app.InitCheck(), test.result) << name;
		EXPECT_EQ(be_app == &app, test.result == B_OK) << name;
		EXPECT_EQ(be_app_messenger.IsValid(), test.result == B_OK) << name;
		if (test.result != B_OK) {
			// Only for refused signatures, where Run() returns the error. A valid application
			// would wait here, as nothing tells it to quit.
			EXPECT_EQ(app.Run(), test.result) << name;
		}
	}
}

TEST(ApplicationTest, SecondApplicationWhileOneExistsIsRefused)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	TestApplication app;
	status_t result = B_OK;
	// In a debug build the statement runs in a child process that must die, so result here stays
	// unchanged. With NDEBUG it runs in this process, which is why the code is checked only then.
	EXPECT_DEBUG_DEATH({ BApplication second(kSignature, &result); }, "another application");
#ifdef NDEBUG
	EXPECT_EQ(result, B_ALREADY_RUNNING);
#endif
	EXPECT_EQ(be_app, &app);
	EXPECT_TRUE(be_app_messenger.IsValid());
}

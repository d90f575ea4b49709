// The application's life: the first messages of Run(), quit requests asked of every window, and
// windows that quit the application when they close.
#include <algorithm>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Application.h>
#include <Message.h>
#include <Messenger.h>
#include <Window.h>

#include "LooperTesting.h"

namespace {

// Each test lets an application and its windows write text entries into a shared Journal, then
// compares their order with the expected list. The windows append from their own threads and the
// application from the thread that calls Run(), so the journal locks itself. RunWith() gives the
// test's thread to Run() and sends the quit requests from a second thread. The journal must
// outlive the application and its windows, since windows write to it even from their destructors.
// Deletion entries are filtered out before comparing, because a window's end may fall between two
// other entries.
constexpr uint32 kFirst = 'frst';

// What happened, in order, from any thread.
class Journal {
public:
	void Add(const std::string& entry)
	{
		std::scoped_lock guard(fMutex);
		fEntries.push_back(entry);
	}
	std::vector<std::string> Entries()
	{
		std::scoped_lock guard(fMutex);
		return fEntries;
	}
	// Without what Run() begins with.
	std::vector<std::string> AfterStart()
	{
		// Filters the copy, so the lock is not held here and the journal keeps its full record.
		std::vector<std::string> entries = Entries();
		// rfind with position 0 matches only at the start: "argv first-argument" is dropped, while
		// "application asked" stays.
		std::erase_if(entries, [](const std::string& entry) {
			return entry == "ready" || entry.rfind("argv", 0) == 0;
		});
		return entries;
	}

private:
	std::mutex fMutex;
	std::vector<std::string> fEntries;
};

class JournalApplication : public BApplication {
public:
	explicit JournalApplication(Journal* journal) :
		BApplication("application/x-vnd.saffron-life-test"),
		fJournal(journal)
	{
	}
	void ArgvReceived(int32 argc, char** argv) override
	{
		std::string entry = "argv";
		// Starts at 1 to leave out the program name. With {program, first-argument} the entry
		// becomes "argv first-argument", with no arguments it is plain "argv".
		for (int32 i = 1; i < argc; i++)
			entry += std::string(" ") + argv[i];
		fJournal->Add(entry);
	}
	void ReadyToRun() override { fJournal->Add("ready"); }
	void MessageReceived(BMessage* message) override
	{
		if (message->what == kFirst) {
			fJournal->Add("first");
			// Quits directly instead of sending a quit request, so Run() returns without
			// "application asked" being noted.
			Quit();
			return;
		}
		BApplication::MessageReceived(message);
	}
	bool QuitRequested() override
	{
		// Windows are asked before this hook, so the entry is absent when one of them refuses and
		// comes last when all agree.
		fJournal->Add("application asked");
		return true;
	}

private:
	Journal* fJournal;
};

// Only the CTest entry that gives the program arguments runs this (see tests.cmake).
TEST(ApplicationArguments, ArgvReceivedThenReadyToRunThenTheFirstMessage)
{
	// The kernel ends each argument here with a zero byte, so getline with '\0' as delimiter reads
	// one argument per call, the program name first.
	std::ifstream cmdline("/proc/self/cmdline");
	std::string program;
	std::getline(cmdline, program, '\0');
	std::string argument;
	std::vector<std::string> arguments;
	while (std::getline(cmdline, argument, '\0'))
		arguments.push_back(argument);
	// Skipping returns from the test before an application is made.
	if (std::find(arguments.begin(), arguments.end(), "first-argument") == arguments.end())
		GTEST_SKIP() << "run with the argument first-argument";
	Journal journal;
	JournalApplication application(&journal);
	// Posted before the loop starts, so the message is already waiting when Run() begins. The test
	// shows that argv and ready still go ahead of it.
	application.PostMessage(kFirst);
	application.Run();
	const std::vector<std::string> entries = journal.Entries();
	// Must be an assertion that stops the test, since the lines below index three entries.
	ASSERT_EQ(entries.size(), 3u);
	EXPECT_NE(entries[0].find("first-argument"), std::string::npos) << entries[0];
	EXPECT_EQ(entries[0].rfind("argv", 0), 0u) << entries[0];
	EXPECT_EQ(entries[1], "ready");
	EXPECT_EQ(entries[2], "first");
}

TEST(ApplicationLife, ReadyToRunComesBeforeMessagesPostedBeforeRun)
{
	std::ifstream cmdline("/proc/self/cmdline");
	std::string program;
	std::getline(cmdline, program, '\0');
	std::string argument;
	// True when a second string can be read, which means at least one argument follows the program
	// name.
	const bool hasArguments = static_cast<bool>(std::getline(cmdline, argument, '\0'));
	Journal journal;
	JournalApplication application(&journal);
	application.PostMessage(kFirst);
	application.Run();
	std::vector<std::string> entries = journal.Entries();
	// With arguments, the argv entry comes first. Dropping it lets one expected list serve both
	// ways of running the program.
	if (hasArguments)
		entries.erase(entries.begin());
	EXPECT_EQ(entries, (std::vector<std::string>{"ready", "first"}));
}

// A window that answers a quit request as told and notes where it was asked.
class AnsweringWindow : public BWindow {
public:
	AnsweringWindow(const char* name, bool agree, Journal* journal, uint32 flags = 0) :
		BWindow(BRect(10, 10, 59, 59), name, B_TITLED_WINDOW, flags),
		fAgree(agree),
		fJournal(journal)
	{
	}
	bool QuitRequested() override
	{
		// True only in the window's own looper thread with its lock held. A window that was never
		// shown has no such thread, so it reports "asked elsewhere".
		const bool own = find_thread(nullptr) == Thread() && IsLocked();
		fJournal->Add(std::string(Name()) + (own ? " asked in its thread" : " asked elsewhere"));
		return fAgree;
	}
	// Name() still works here because the BWindow part is destroyed after this body.
	~AnsweringWindow() override { fJournal->Add(std::string(Name()) + " deleted"); }

	// Read in the window's thread under its lock, so a test that changes it while the window runs
	// must hold that lock too.
	bool fAgree;

private:
	Journal* fJournal;
};

// Runs the application in this thread while `script` runs in another, once ReadyToRun came.
void RunWith(BApplication* application, const std::function<void()>& script)
{
	// The lambda captures by reference, so the join below must come before this function returns.
	std::thread driver([&] {
		// A synchronous message: the application answers once it runs.
		BMessage reply;
		ASSERT_EQ(be_app_messenger.SendMessage('wake', &reply), B_OK);
		script();
	});
	// Blocks until the application quits, so a script has to end with a request that makes it
	// quit.
	application->Run();
	driver.join();
}

TEST(ApplicationLife, AWindowThatRefusesStopsTheQuitAndKeepsWhatComesAfter)
{
	Journal journal;
	auto* application = new JournalApplication(&journal);
	auto* first = new AnsweringWindow("first", true, &journal);
	auto* refusing = new AnsweringWindow("refusing", false, &journal);
	auto* last = new AnsweringWindow("last", true, &journal);
	for (BWindow* window : {static_cast<BWindow*>(first), static_cast<BWindow*>(refusing),
			 static_cast<BWindow*>(last)})
		window->Show();
	// The window pointers dangle once a window has quit. The messengers can still be asked whether
	// their target exists.
	const BMessenger firstMessenger(first);
	const BMessenger refusingMessenger(refusing);
	const BMessenger lastMessenger(last);
	EXPECT_EQ(application->CountWindows(), 3);
	EXPECT_EQ(application->WindowAt(1), refusing);
	EXPECT_EQ(application->WindowAt(3), nullptr);

	RunWith(application, [&] {
		BMessage reply;
		// Asking for a reply makes the script wait for the outcome. The refusal comes back as
		// "result" false.
		ASSERT_EQ(be_app_messenger.SendMessage(B_QUIT_REQUESTED, &reply), B_OK);
		EXPECT_FALSE(reply.FindBool("result"));
		// The reply alone does not show that the first window is gone, so the test waits before
		// checking.
		looper_testing::WaitIdle();
		EXPECT_FALSE(firstMessenger.IsValid()) << "the window that agreed quit";
		EXPECT_TRUE(refusingMessenger.IsValid());
		EXPECT_TRUE(lastMessenger.IsValid()) << "nothing after the refusal is torn down";
		std::vector<std::string> entries = journal.AfterStart();
		EXPECT_NE(std::find(entries.begin(), entries.end(), "first deleted"), entries.end());
		// Its place is not fixed: the first window may be deleted before or after the refusing one
		// is asked. Only its presence is checked, then it is taken out.
		std::erase(entries, "first deleted");
		EXPECT_EQ(entries,
			(std::vector<std::string>{
				"first asked in its thread", "refusing asked in its thread"}));

		// Locking through the messenger checks that the window still exists before the pointer is
		// used.
		ASSERT_TRUE(refusingMessenger.LockTarget());
		refusing->fAgree = true;
		refusing->Unlock();
		// The first window is gone, so this round asks only the refusing one again, then the last
		// one, then the application.
		ASSERT_EQ(be_app_messenger.SendMessage(B_QUIT_REQUESTED, &reply), B_OK);
		EXPECT_TRUE(reply.FindBool("result"));
	});
	std::vector<std::string> entries = journal.AfterStart();
	std::erase_if(entries,
		[](const std::string& entry) { return entry.find(" deleted") != std::string::npos; });
	// The first two entries belong to the refused request and the other three to the second. The
	// last window appears once because the first request stopped before it.
	EXPECT_EQ(entries,
		(std::vector<std::string>{"first asked in its thread", "refusing asked in its thread",
			"refusing asked in its thread", "last asked in its thread", "application asked"}));
	// Run() has returned, but the object stays until deleted here. After that no window's
	// messenger may be valid.
	delete application;
	EXPECT_FALSE(refusingMessenger.IsValid());
	EXPECT_FALSE(lastMessenger.IsValid());
}

TEST(ApplicationLife, WhenEveryWindowAgreesEachIsAskedInItsThreadThenRunReturns)
{
	Journal journal;
	auto* application = new JournalApplication(&journal);
	// Created in this order, which is also the order in which they are expected to be asked.
	for (const char* name : {"one", "two"})
		(new AnsweringWindow(name, true, &journal))->Show();
	// A window that never ran has no thread: it is asked in the application's.
	new AnsweringWindow("hidden", true, &journal);
	// No reply is awaited, so the script ends at once and the driver thread can be joined after
	// Run() returns.
	RunWith(application, [&] { be_app_messenger.SendMessage(B_QUIT_REQUESTED); });
	std::vector<std::string> entries = journal.AfterStart();
	std::erase_if(entries,
		[](const std::string& entry) { return entry.find(" deleted") != std::string::npos; });
	EXPECT_EQ(entries,
		(std::vector<std::string>{"one asked in its thread", "two asked in its thread",
			"hidden asked elsewhere", "application asked"}));
	delete application;
	// Counts the hidden window as well: although it never ran, it must be gone with the
	// application.
	EXPECT_EQ(saffron::LooperRoster::Default().CountLoopers(), 0);
}

TEST(ApplicationLife, ClosingAQuitOnCloseWindowQuitsTheApplication)
{
	Journal journal;
	auto* application = new JournalApplication(&journal);
	auto* plain = new AnsweringWindow("plain", true, &journal);
	// The flag is the only difference from the plain window, so it alone makes this close reach
	// the application.
	auto* main = new AnsweringWindow("main", true, &journal, B_QUIT_ON_WINDOW_CLOSE);
	plain->Show();
	main->Show();
	const BMessenger mainMessenger(main);
	// The close box sends the window B_QUIT_REQUESTED.
	RunWith(application, [&] { mainMessenger.SendMessage(B_QUIT_REQUESTED); });
	std::vector<std::string> entries = journal.AfterStart();
	std::erase_if(entries,
		[](const std::string& entry) { return entry.find(" deleted") != std::string::npos; });
	// The main window is asked first because the message went to it. It is not asked again when
	// the application then asks the rest.
	EXPECT_EQ(entries,
		(std::vector<std::string>{
			"main asked in its thread", "plain asked in its thread", "application asked"}));
	delete application;
}

} // namespace

namespace {

// Notes each AppActivated apart from the journal of quitting.
class ActivationApplication : public JournalApplication {
public:
	using JournalApplication::JournalApplication;
	void AppActivated(bool active) override { activations.Add(active ? "active" : "inactive"); }

	// Filled by the application and read by the script in another thread, which Journal's lock
	// allows. It goes with the application, so it must be read before the delete.
	Journal activations;
};

TEST(ApplicationLife, AppActivatedComesWhenTheFirstWindowGetsTheFocusAndTheLastLosesIt)
{
	Journal journal;
	auto* application = new ActivationApplication(&journal);
	RunWith(application, [&] {
		// Made in this thread, which holds them until they are shown.
		auto* first = new AnsweringWindow("first", true, &journal);
		// Stays hidden for now, so the first check sees the focus of one window only.
		auto* second = new AnsweringWindow("second", true, &journal);
		first->Show();
		looper_testing::WaitIdle();
		EXPECT_EQ(application->activations.Entries(), std::vector<std::string>{"active"});
		// The focus going from one of the application's windows to another tells it nothing.
		second->Show();
		second->Hide();
		looper_testing::WaitIdle();
		// Hiding the second window gives the focus back to the first, so neither step adds an
		// entry.
		EXPECT_TRUE(first->IsActive());
		EXPECT_EQ(application->activations.Entries(), std::vector<std::string>{"active"});
		// No shown window is left to take the focus, so this time the application is told.
		first->Hide();
		looper_testing::WaitIdle();
		EXPECT_EQ(
			application->activations.Entries(), (std::vector<std::string>{"active", "inactive"}));
		first->Show();
		looper_testing::WaitIdle();
		EXPECT_EQ(application->activations.Entries(),
			(std::vector<std::string>{"active", "inactive", "active"}));
		// Ends Run(); without it RunWith() would not return.
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	});
	delete application;
}

} // namespace

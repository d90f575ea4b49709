// Launching: a program file with arguments or entry references, a program by its signature, and
// the errors for what cannot be launched.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Application.h>
#include <List.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Node.h>
#include <Roster.h>
#include <TypeConstants.h>

#include "RosterTesting.h"

namespace {

using roster_testing::kSignature;
using roster_testing::Lines;
using roster_testing::RefFor;
using roster_testing::WaitForEnd;
using roster_testing::WriteScript;
using saffron::test::TempDirectory;

// Writes its name and arguments, one a line, to the file named by its first argument, then
// waits for a line on the pipe named by its second.
constexpr char kWaitingHelper[] =
	"out=\"$1\"\n"
	"printf '%s\\n' \"$0\" \"$@\" > \"$out.part\" && mv \"$out.part\" "
	"\"$out\"\n"
	"read line < \"$2\"\n";
// Writes its arguments to "out" beside itself.
constexpr char kWritingHelper[] =
	"printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/out.part\" && mv \"$(dirname \"$0\")/out.part\" "
	"\"$(dirname \"$0\")/out\"\n";

// Each test builds its own application, so the roster knows this process under kSignature while
// the test runs, and its own scratch folder for helpers and their output.
class RosterLaunchTest : public testing::Test {
protected:
	RosterLaunchTest() :
		fApplication(kSignature)
	{
	}

	BApplication fApplication;
	TempDirectory fScratch;
};

TEST_F(RosterLaunchTest, ProgramFileRunsWithItsArgumentsAndIsKnownWhileItRuns)
{
	// The helper stops at the pipe, so every query between Launch() and the write below meets a
	// program that is still running.
	const std::string helper = WriteScript(fScratch, "helper", kWaitingHelper);
	const std::string out = fScratch / "out";
	const std::string go = fScratch / "go";
	// The FIFO must exist before the launch, because the helper opens it for reading by name.
	ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
	// Held open for reading and writing, so opening it never waits for the helper.
	const int pipe = open(go.c_str(), O_RDWR);
	ASSERT_GE(pipe, 0);
	const entry_ref ref = RefFor(helper);
	// The helper reads the first two as $1 and $2. The other two show that a space does not split
	// an argument and that bytes outside ASCII pass unchanged.
	const char* const args[] = {out.c_str(), go.c_str(), "two words", "\xc3\xbc"};
	team_id team = -1;
	ASSERT_EQ(be_roster->Launch(&ref, 4, args, &team), B_OK);
	ASSERT_GT(team, 0);
	EXPECT_NE(team, getpid());

	app_info info;
	ASSERT_EQ(be_roster->GetRunningAppInfo(team, &info), B_OK);
	EXPECT_EQ(info.team, team);
	EXPECT_EQ(info.ref, ref);
	// A plain script carries no signature, so it is reported with an empty one and with these
	// flags.
	EXPECT_EQ(info.flags, static_cast<uint32>(B_MULTIPLE_LAUNCH | B_ARGV_ONLY));
	EXPECT_STREQ(info.signature, "");
	EXPECT_TRUE(be_roster->IsRunning(&ref));
	EXPECT_EQ(be_roster->TeamFor(&ref), team);
	BList teams;
	be_roster->GetAppList(&teams);
	// The list holds team ids in place of pointers, so the id is widened to pointer size before
	// the comparison.
	EXPECT_TRUE(teams.HasItem(reinterpret_cast<void*>(static_cast<intptr_t>(team))));

	// The newline completes the helper's read, which is its last command, so it then exits.
	ASSERT_EQ(write(pipe, "go\n", 3), 3);
	// The assertion inside WaitForEnd() returns from that function alone. After a timeout the test
	// goes on and the checks below fail as well.
	WaitForEnd(team);
	close(pipe);
	// The shell sees the script's path as $0, and printf repeats its format for each argument: one
	// line for the path and four for the arguments.
	EXPECT_EQ(Lines(out), (std::vector<std::string>{helper, out, go, "two words", "\xc3\xbc"}));
	EXPECT_FALSE(be_roster->IsRunning(&ref));
	EXPECT_EQ(be_roster->GetRunningAppInfo(team, &info), B_BAD_TEAM_ID);
}

TEST_F(RosterLaunchTest, EntryReferencesArriveAsFileArguments)
{
	// This helper finds its output folder from $0, so its argument list holds nothing but what the
	// roster made of the references.
	const std::string helper = WriteScript(fScratch, "helper", kWritingHelper);
	saffron::test::WriteWholeFile(fScratch / "first document", "1");
	saffron::test::WriteWholeFile(fScratch / "second", "2");
	BMessage refs(B_REFS_RECEIVED);
	const entry_ref first = RefFor(fScratch / "first document");
	const entry_ref second = RefFor(fScratch / "second");
	refs.AddRef("refs", &first);
	refs.AddRef("refs", &second);
	const entry_ref ref = RefFor(helper);
	team_id team = -1;
	ASSERT_EQ(be_roster->Launch(&ref, &refs, &team), B_OK);
	WaitForEnd(team);
	// References turn into full paths in the order they were added, and the space in the first
	// name does not split it in two.
	EXPECT_EQ(Lines(fScratch / "out"),
		(std::vector<std::string>{fScratch / "first document", fScratch / "second"}));
}

TEST_F(RosterLaunchTest, ListOfMessagesGivesEveryReference)
{
	const std::string helper = WriteScript(fScratch, "helper", kWritingHelper);
	saffron::test::WriteWholeFile(fScratch / "a", "");
	saffron::test::WriteWholeFile(fScratch / "b", "");
	BMessage one(B_REFS_RECEIVED);
	BMessage two(B_REFS_RECEIVED);
	const entry_ref a = RefFor(fScratch / "a");
	const entry_ref b = RefFor(fScratch / "b");
	one.AddRef("refs", &a);
	two.AddRef("refs", &b);
	BList messages;
	// A BList stores the pointers alone, so both messages have to outlive the Launch() call.
	messages.AddItem(&one);
	messages.AddItem(&two);
	const entry_ref ref = RefFor(helper);
	team_id team = -1;
	ASSERT_EQ(be_roster->Launch(&ref, &messages, &team), B_OK);
	WaitForEnd(team);
	// One path comes from each message, in the order of the list.
	EXPECT_EQ(Lines(fScratch / "out"), (std::vector<std::string>{fScratch / "a", fScratch / "b"}));
}

TEST_F(RosterLaunchTest, OwnSignatureLaunchesThisProgramWhichGetsItsArguments)
{
	entry_ref own;
	ASSERT_EQ(be_roster->FindApp(kSignature, &own), B_OK);
	app_info self;
	ASSERT_EQ(be_roster->GetRunningAppInfo(getpid(), &self), B_OK);
	// Looking up the signature and asking about the running process must lead to the same file, or
	// the launch below would start some other program.
	EXPECT_EQ(own, self.ref);

	const std::string out = fScratch / "out";
	// The filter keeps the launched copy to the single child test. Without it the copy would run
	// this test too and launch yet another copy.
	const std::string filter = "--gtest_filter=RosterChild.ReceivesItsArguments";
	const char* const args[] = {filter.c_str(), out.c_str(), "third"};
	team_id team = -1;
	ASSERT_EQ(be_roster->Launch(kSignature, 3, args, &team), B_OK);
	WaitForEnd(team);
	// What the launched application's ArgvReceived() saw, after its own name.
	EXPECT_EQ(Lines(out), (std::vector<std::string>{filter, out, "third"}));
	// The child runs under a signature of its own, and by now it has ended, so kSignature still
	// means this process.
	EXPECT_EQ(be_roster->TeamFor(kSignature), getpid());
}

// Run by the test above in the launched program, with the arguments it was given.
TEST(RosterChild, ReceivesItsArguments)
{
	// In the launched copy GoogleTest has removed the filter, which leaves the output path at
	// index 0 and "third" at index 1.
	if (roster_testing::gArguments.empty())
		GTEST_SKIP() << "runs only when launched by the roster";
	// Stands in for a real application, to record the arguments as the application kit delivers
	// them rather than as main() got them.
	class Child : public BApplication {
	public:
		Child() :
			BApplication("application/x-vnd.saffron-roster-child")
		{
		}
		// Starts at 1 to leave out the program's name. The filter is still among these arguments,
		// although GoogleTest took it out of gArguments, so the parent expects three lines.
		void ArgvReceived(int32 argc, char** argv) override
		{
			for (int32 i = 1; i < argc; i++)
				fLines += std::string(argv[i]) + "\n";
		}
		// The arguments are delivered before ReadyToRun(), so quitting here loses none of them.
		void ReadyToRun() override { Quit(); }
		std::string fLines;
	};
	Child child;
	child.Run();
	// Written after Run() has returned, when fLines is complete. The parent reads the file once
	// this process has ended.
	saffron::test::WriteWholeFile(roster_testing::gArguments[0], child.fLines);
}

TEST_F(RosterLaunchTest, SignatureCarriedByAProgramInThePathLaunchesIt)
{
	constexpr char kHelperSignature[] = "application/x-vnd.saffron-roster-helper";
	const std::string helper = WriteScript(fScratch, "signed-helper", kWritingHelper);
	BNode node(helper.c_str());
	ASSERT_EQ(node.InitCheck(), B_OK);
	// The terminating null is stored with the signature, so both the size given and the size
	// expected back are the length plus one.
	ASSERT_EQ(node.WriteAttr("BEOS:APP_SIG", B_MIME_STRING_TYPE, 0, kHelperSignature,
				  strlen(kHelperSignature) + 1),
		static_cast<ssize_t>(strlen(kHelperSignature) + 1));
	const char* path = getenv("PATH");
	// Copied at once, because the setenv() below may invalidate the pointer getenv() returned.
	const std::string saved = path != nullptr ? path : "";
	// The scratch folder goes in front and the old path stays behind it, since the helper still
	// needs dirname and mv.
	setenv("PATH", (fScratch.Path() + ":" + saved).c_str(), 1);

	entry_ref found;
	// Both results are kept and checked after the path is restored. A failing ASSERT here would
	// leave the test early, with the changed path still set for later tests.
	const status_t findStatus = be_roster->FindApp(kHelperSignature, &found);
	const char* const args[] = {"signed"};
	team_id team = -1;
	const status_t launchStatus = be_roster->Launch(kHelperSignature, 1, args, &team);
	setenv("PATH", saved.c_str(), 1);

	ASSERT_EQ(findStatus, B_OK);
	EXPECT_EQ(found, RefFor(helper));
	ASSERT_EQ(launchStatus, B_OK);
	WaitForEnd(team);
	EXPECT_EQ(Lines(fScratch / "out"), std::vector<std::string>{"signed"});
	// Not found once its folder is out of the path.
	EXPECT_EQ(be_roster->FindApp(kHelperSignature, &found), B_LAUNCH_FAILED_APP_NOT_FOUND);
}

// One file that cannot be launched: how to make it, and the status Launch() must give for it.
struct LaunchError {
	const char* name;
	// Made in the scratch folder; the reference launched is to `target`.
	std::function<void(const TempDirectory&)> make;
	const char* target;
	status_t expected;
};

class RosterLaunchErrorTest : public RosterLaunchTest,
							  public testing::WithParamInterface<LaunchError> {};

TEST_P(RosterLaunchErrorTest, FileThatCannotBeLaunchedGivesItsError)
{
	const LaunchError& error = GetParam();
	error.make(fScratch);
	// A reference may name an entry that does not exist, in a folder that does.
	const entry_ref ref = RefFor(fScratch / error.target);
	team_id team = -1;
	// The cast picks the overload that takes a message; a bare nullptr would not say which pointer
	// type is meant.
	EXPECT_EQ(
		be_roster->Launch(&ref, static_cast<const BMessage*>(nullptr), &team), error.expected);
	// A failed launch must leave the caller's team as it was.
	EXPECT_EQ(team, -1);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, RosterLaunchErrorTest,
	testing::Values(
		LaunchError{"missing", [](const TempDirectory&) {}, "nothing", B_ENTRY_NOT_FOUND},
		LaunchError{"document",
			[](const TempDirectory& scratch) {
				saffron::test::WriteWholeFile(scratch / "notes.txt", "text");
			},
			"notes.txt", B_LAUNCH_FAILED_NO_PREFERRED_APP},
		LaunchError{"folder",
			[](const TempDirectory& scratch) { mkdir((scratch / "folder").c_str(), 0755); },
			"folder", B_LAUNCH_FAILED_NO_PREFERRED_APP},
		LaunchError{"notAProgram",
			[](const TempDirectory& scratch) {
				// The length is given explicitly; the bytes are neither a script with a "#!" line
				// nor a program image.
				saffron::test::WriteWholeFile(scratch / "garbage", std::string("\x01\x02\x03", 3));
				// The execute permission sets this case apart from notes.txt: the file counts as a
				// program and fails on being executed, instead of lacking a preferred application.
				chmod((scratch / "garbage").c_str(), 0755);
			},
			"garbage", B_LAUNCH_FAILED_EXECUTABLE},
		LaunchError{"danglingLink",
			[](const TempDirectory& scratch) {
				// The link's target is never created, so the link itself exists but resolves to
				// nothing.
				symlink((scratch / "gone").c_str(), (scratch / "link").c_str());
			},
			"link", B_LAUNCH_FAILED_NO_RESOLVE_LINK}),
	[](const testing::TestParamInfo<LaunchError>& info) { return info.param.name; });

TEST_F(RosterLaunchTest, WhatCannotBeLaunchedLaunchesNothing)
{
	// A program that would launch, so the cases using it can fail only through their other
	// arguments.
	const std::string helper = WriteScript(fScratch, "helper", kWritingHelper);
	const entry_ref ref = RefFor(helper);
	BMessage other('othr');
	BList withOther;
	BMessage refs(B_REFS_RECEIVED);
	// The first message is acceptable by itself; the second must make the whole list fail.
	withOther.AddItem(&refs);
	withOther.AddItem(&other);
	const char* const args[] = {"x"};
	struct Case {
		const char* name;
		// A function for each case, because the cases call different overloads of Launch().
		std::function<status_t(team_id*)> launch;
		status_t expected;
	};
	const std::vector<Case> cases = {
		{"no signature",
			[&](team_id* team) {
				return be_roster->Launch(static_cast<const char*>(nullptr), 1, args, team);
			},
			B_BAD_VALUE},
		{"not a type", [&](team_id* team) { return be_roster->Launch("no type", 1, args, team); },
			B_BAD_VALUE},
		{"unknown application",
			[&](team_id* team) {
				return be_roster->Launch("application/x-vnd.saffron-nobody", 1, args, team);
			},
			B_LAUNCH_FAILED_APP_NOT_FOUND},
		{"document type",
			[&](team_id* team) { return be_roster->Launch("text/plain", 1, args, team); },
			B_LAUNCH_FAILED_NO_PREFERRED_APP},
		{"no reference",
			[&](team_id* team) {
				return be_roster->Launch(static_cast<const entry_ref*>(nullptr), 1, args, team);
			},
			B_BAD_VALUE},
		{"negative count", [&](team_id* team) { return be_roster->Launch(&ref, -1, args, team); },
			B_BAD_VALUE},
		{"missing arguments",
			[&](team_id* team) { return be_roster->Launch(&ref, 2, nullptr, team); }, B_BAD_VALUE},
		{"message for another process",
			[&](team_id* team) { return be_roster->Launch(&ref, &other, team); }, B_BAD_VALUE},
		{"list with such a message",
			[&](team_id* team) {
				return be_roster->Launch(&ref, static_cast<const BList*>(&withOther), team);
			},
			B_BAD_VALUE},
		{"message by signature",
			[&](team_id* team) { return be_roster->Launch(kSignature, &other, team); },
			B_BAD_VALUE},
	};
	for (const Case& each : cases) {
		team_id team = -1;
		EXPECT_EQ(each.launch(&team), each.expected) << each.name;
		EXPECT_EQ(team, -1) << each.name;
	}
	entry_ref found;
	EXPECT_EQ(be_roster->FindApp(nullptr, &found), B_BAD_VALUE);
	EXPECT_EQ(be_roster->FindApp(kSignature, nullptr), B_BAD_VALUE);
	// The helper writes this file whenever it runs, so its absence shows that no refused call
	// started it.
	EXPECT_EQ(access((fScratch / "out").c_str(), F_OK), -1);
}

TEST_F(RosterLaunchTest, ProgramGetsOnlyTheStandardDescriptors)
{
	// Says whether the descriptor named by its argument is open in it.
	const std::string helper = WriteScript(fScratch, "helper",
		"if [ -e /proc/$$/fd/$1 ]; then echo open; else echo closed; fi > \"$(dirname "
		"\"$0\")/out\"\n");
	// Opened without O_CLOEXEC, so a plain fork and exec would hand it on to the helper.
	const int inherited = open(fScratch.Path().c_str(), O_RDONLY);
	// The number must lie above 2, or the helper would find its own standard descriptor under it.
	ASSERT_GT(inherited, STDERR_FILENO);
	const std::string number = std::to_string(inherited);
	const char* const args[] = {number.c_str()};
	const entry_ref ref = RefFor(helper);
	team_id team = -1;
	ASSERT_EQ(be_roster->Launch(&ref, 1, args, &team), B_OK);
	// Closed only after Launch() has returned, so the descriptor was open here throughout the
	// launch.
	close(inherited);
	WaitForEnd(team);
	EXPECT_EQ(Lines(fScratch / "out"), std::vector<std::string>{"closed"});
}

// Keeps a copy of every message it receives.
class Watcher : public BHandler {
public:
	// Runs in the looper's thread while the test waits in another, so the list is guarded. The
	// message is copied because the looper deletes it after dispatch.
	void MessageReceived(BMessage* message) override
	{
		std::scoped_lock guard(fMutex);
		fMessages.push_back(*message);
		fArrived.notify_all();
	}
	// The first `count` messages; fewer when the patience ran out.
	std::vector<BMessage> WaitFor(size_t count)
	{
		// The condition is tested before sleeping, so messages that came before the call count
		// too. The result is a copy of all messages kept so far, taken under the lock.
		std::unique_lock guard(fMutex);
		fArrived.wait_for(guard, std::chrono::microseconds(roster_testing::kPatience),
			[&] { return fMessages.size() >= count; });
		return fMessages;
	}

private:
	std::mutex fMutex;
	std::condition_variable fArrived;
	std::vector<BMessage> fMessages;
};

TEST_F(RosterLaunchTest, WatchersHearOfTheStartAndEndOfLaunchedPrograms)
{
	Watcher both;
	Watcher quits;
	// On the heap, because Quit() deletes a looper.
	BLooper* looper = new BLooper("roster watchers");
	looper->AddHandler(&both);
	looper->AddHandler(&quits);
	looper->Run();
	// Watching starts before the launch, so the start message cannot be missed. This watcher hears
	// of both events, the next one of ends alone.
	ASSERT_EQ(be_roster->StartWatching(BMessenger(&both)), B_OK);
	ASSERT_EQ(be_roster->StartWatching(BMessenger(&quits), B_REQUEST_QUIT), B_OK);

	const std::string helper = WriteScript(fScratch, "helper", kWritingHelper);
	const entry_ref ref = RefFor(helper);
	team_id team = -1;
	ASSERT_EQ(be_roster->Launch(&ref, 0, nullptr, &team), B_OK);
	// Waiting for the end message also makes sure that the helper has finished.
	const std::vector<BMessage> heard = both.WaitFor(2);
	const std::vector<BMessage> quit = quits.WaitFor(1);
	EXPECT_EQ(be_roster->StopWatching(BMessenger(&both)), B_OK);
	EXPECT_EQ(be_roster->StopWatching(BMessenger(&quits)), B_OK);
	// A messenger that no longer watches, or is not valid, is refused.
	EXPECT_EQ(be_roster->StopWatching(BMessenger(&quits)), B_BAD_VALUE);
	EXPECT_EQ(be_roster->StartWatching(BMessenger()), B_BAD_VALUE);
	ASSERT_TRUE(looper->Lock());
	// The handlers live on the test's stack, so they are detached before the looper goes.
	// RemoveHandler() and Quit() both need the lock, and Quit() takes it away with the looper.
	looper->RemoveHandler(&both);
	looper->RemoveHandler(&quits);
	looper->Quit();

	// Stops the test here if a message is missing, before the list is indexed.
	ASSERT_EQ(heard.size(), 2u);
	EXPECT_EQ(heard[0].what, static_cast<uint32>(B_SOME_APP_LAUNCHED));
	EXPECT_EQ(heard[1].what, static_cast<uint32>(B_SOME_APP_QUIT));
	ASSERT_EQ(quit.size(), 1u);
	EXPECT_EQ(quit[0].what, static_cast<uint32>(B_SOME_APP_QUIT));
	for (const BMessage& message : heard) {
		int32 value = 0;
		EXPECT_EQ(message.FindInt32("be:team", &value), B_OK);
		EXPECT_EQ(value, team);
		// The main thread of a Linux process has the process's id, so thread and team are equal.
		EXPECT_EQ(message.FindInt32("be:thread", &value), B_OK);
		EXPECT_EQ(value, team);
		EXPECT_EQ(message.FindInt32("be:flags", &value), B_OK);
		EXPECT_EQ(value, static_cast<int32>(B_MULTIPLE_LAUNCH | B_ARGV_ONLY));
		const char* signature = nullptr;
		EXPECT_EQ(message.FindString("be:signature", &signature), B_OK);
		EXPECT_STREQ(signature, "");
		entry_ref got;
		EXPECT_EQ(message.FindRef("be:ref", &got), B_OK);
		EXPECT_EQ(got, ref);
	}
}

TEST_F(RosterLaunchTest, TeamIsOptional)
{
	const std::string helper = WriteScript(fScratch, "helper", kWritingHelper);
	const entry_ref ref = RefFor(helper);
	ASSERT_EQ(be_roster->Launch(&ref), B_OK);
	// The one launched program still running, if it is, is the helper.
	BList teams;
	be_roster->GetAppList(&teams);
	// Item 0 is this program, which must not be waited for. If the helper has already ended, the
	// list has one item and the loop does nothing.
	for (int32 i = 1; i < teams.CountItems(); i++)
		WaitForEnd(static_cast<team_id>(reinterpret_cast<intptr_t>(teams.ItemAt(i))));
	// printf without arguments writes its format once: one empty line.
	EXPECT_EQ(Lines(fScratch / "out"), std::vector<std::string>{""});
	EXPECT_EQ(access((fScratch / "out").c_str(), F_OK), 0);
}

} // namespace

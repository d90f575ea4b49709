// Teams: programs started held by load_image, resumed, waited for and killed; what get_team_info
// and get_next_team_info tell of this team and of a started one.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <OS.h>
#include <image.h>

namespace {

// The program most tests here load. Its first argument chooses what it does, and its exit status
// carries the answer back.
const char* const kHelper = SAFFRON_TEAM_HELPER;

// The vector ends without a null pointer, so the count alone tells load_image where the arguments
// stop. With no environment given, the team gets this process's own.
thread_id Load(std::vector<const char*> arguments, const char** environment = nullptr)
{
	return load_image(int32(arguments.size()), arguments.data(), environment);
}

// The state letter /proc gives of a process ('T' for stopped), or '?' when it has none.
char ProcessState(pid_t process)
{
	std::ifstream file("/proc/" + std::to_string(process) + "/stat");
	std::string line;
	std::getline(file, line);
	// The line reads "12 (name) T ...", and the name may itself hold blanks and parentheses. Only
	// the last ')' surely ends it; the state letter stands two characters further on.
	const size_t close = line.rfind(')');
	return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

// The threads /proc counts in this process.
int32 ThreadsNow()
{
	std::ifstream file("/proc/self/status");
	std::string line;
	while (std::getline(file, line)) {
		// Searching backwards from position 0 can only match at the start of the line. The label
		// is 8 characters long, and stoi skips the blank space after it.
		if (line.rfind("Threads:", 0) == 0)
			return int32(std::stoi(line.substr(8)));
	}
	return -1;
}

// This team's info, taken while no thread came or went (the reapers of teams started before may
// still be ending): the count /proc gave just before and just after, else -1.
int32 SteadyTeamInfo(team_info* info)
{
	// Equal counts around the call mean the info can be compared with them. After 1000 unsteady
	// attempts the result is -1, which the caller must check before using the info.
	for (int attempt = 0; attempt < 1000; attempt++) {
		const int32 before = ThreadsNow();
		if (get_team_info(B_CURRENT_TEAM, info) != B_OK)
			return -1;
		if (ThreadsNow() == before)
			return before;
	}
	return -1;
}

std::string ExecutableOf(pid_t process)
{
	// readlink adds no closing zero, so the string is built from the returned length. A failure
	// gives an empty string.
	char path[4096] = {};
	const ssize_t length =
		readlink(("/proc/" + std::to_string(process) + "/exe").c_str(), path, sizeof(path) - 1);
	return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// A temporary folder for files that are not programs, removed with what it holds.
class Scratch {
public:
	Scratch()
	{
		// mkdtemp writes the folder's real name over the X's, so the pattern must be an array that
		// can be changed.
		char pattern[] = "/tmp/saffron-team-XXXXXX";
		fFolder = mkdtemp(pattern);
	}
	~Scratch()
	{
		for (const std::string& file : fFiles)
			unlink(file.c_str());
		// rmdir removes only an empty folder, so the files have to go first.
		rmdir(fFolder.c_str());
	}

	std::string Write(const char* name, const char* contents, mode_t mode)
	{
		const std::string path = fFolder + "/" + name;
		// The temporary stream is closed at the end of this statement. That matters for scripts
		// and programs: Linux refuses to execute a file still open for writing.
		std::ofstream(path) << contents;
		// chmod sets the mode exactly, while the mode given at creation would be narrowed by the
		// umask.
		chmod(path.c_str(), mode);
		fFiles.push_back(path);
		return path;
	}
	const std::string& Folder() const { return fFolder; }

private:
	std::string fFolder;
	std::vector<std::string> fFiles;
};

TEST(Team, LoadedTeamIsHeldUntilResumedAndGivesItsExitStatus)
{
	const thread_id team = Load({kHelper, "exit", "7"});
	ASSERT_GT(team, 0);
	// The program is loaded already, and stopped.
	EXPECT_EQ(ProcessState(team), 'T');
	char real[4096];
	// The exe link in /proc holds the resolved path, so the helper's path is resolved too. A match
	// shows that the process already runs the helper and is no longer a copy of this one.
	ASSERT_NE(realpath(kHelper, real), nullptr);
	EXPECT_EQ(ExecutableOf(team), real);

	ASSERT_EQ(resume_thread(team), B_OK);
	// The team may be running or have ended by now. Until its status is collected the id stays
	// known, so the error is about the state and not the id.
	EXPECT_EQ(resume_thread(team), B_BAD_THREAD_STATE);
	status_t status = B_ERROR;
	ASSERT_EQ(wait_for_thread(team, &status), B_OK);
	EXPECT_EQ(status, 7);
	// The status is given once; the team is gone.
	EXPECT_EQ(wait_for_thread(team, &status), B_BAD_THREAD_ID);
	EXPECT_EQ(resume_thread(team), B_BAD_THREAD_ID);
	team_info info;
	EXPECT_EQ(get_team_info(team, &info), B_BAD_TEAM_ID);
}

TEST(Team, WaitingForAHeldTeamStartsIt)
{
	const thread_id team = Load({kHelper, "argc", "a", "b"});
	ASSERT_GT(team, 0);
	status_t status = B_ERROR;
	// Nothing resumed the team, so this call would never return if waiting didn't start it. The
	// helper returns its argc: its own path, "argc", "a" and "b" make 4.
	ASSERT_EQ(wait_for_thread(team, &status), B_OK);
	EXPECT_EQ(status, 4);
}

TEST(Team, OnlyTheFirstArgcArgumentsArePassed)
{
	const char* arguments[] = {kHelper, "argc", "kept", "dropped", nullptr};
	// The count of 3 ends the list before "dropped", although the array goes on, so the helper
	// sees an argc of 3.
	const thread_id team = load_image(3, arguments, nullptr);
	ASSERT_GT(team, 0);
	status_t status = B_ERROR;
	ASSERT_EQ(wait_for_thread(team, &status), B_OK);
	EXPECT_EQ(status, 3);
}

TEST(Team, TheTeamGetsTheEnvironmentGiven)
{
	struct Case {
		const char* variable;
		const char* value;
		status_t expected;
	};
	// HOME is left out on purpose: the helper finds no such variable and returns 1, which shows
	// that the given environment replaces this process's and isn't added to it.
	const char* environment[] = {"SAFFRON_TEAM_TEST=given", "OTHER=1", nullptr};
	for (const Case& each :
		{Case{"SAFFRON_TEAM_TEST", "given", 0}, Case{"OTHER", "1", 0}, Case{"HOME", "", 1}}) {
		const thread_id team = Load({kHelper, "env", each.variable, each.value}, environment);
		ASSERT_GT(team, 0);
		status_t status = B_ERROR;
		ASSERT_EQ(wait_for_thread(team, &status), B_OK);
		EXPECT_EQ(status, each.expected) << each.variable;
	}
}

TEST(Team, WithoutAnEnvironmentTheTeamGetsThisProcesssOne)
{
	const char* path = getenv("PATH");
	ASSERT_NE(path, nullptr);
	// The helper returns 0 only if its PATH equals the value passed as its argument, which is this
	// process's own.
	const thread_id team = Load({kHelper, "env", "PATH", path});
	ASSERT_GT(team, 0);
	status_t status = B_ERROR;
	ASSERT_EQ(wait_for_thread(team, &status), B_OK);
	EXPECT_EQ(status, 0);
}

TEST(Team, TheTeamStartsWithTheStandardDescriptorsAndDefaultSignals)
{
	// What this process holds that a new team must not inherit.
	const int inherited = open("/dev/null", O_RDONLY);
	// A number of 0 to 2 would be one of the standard descriptors, which the helper doesn't count,
	// and the test would prove nothing.
	ASSERT_GT(inherited, STDERR_FILENO);
	struct sigaction ignore = {};
	// An ignored signal stays ignored across exec, as does the mask of blocked ones, whereas a
	// caught signal goes back to its default by itself. So load_image has to reset these two.
	ignore.sa_handler = SIG_IGN;
	struct sigaction oldUsr1;
	struct sigaction oldPipe;
	sigaction(SIGUSR1, &ignore, &oldUsr1);
	sigaction(SIGPIPE, &ignore, &oldPipe);
	sigset_t blocked;
	sigemptyset(&blocked);
	sigaddset(&blocked, SIGUSR2);
	sigset_t oldMask;
	pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);

	status_t descriptors = B_ERROR;
	status_t signals = B_ERROR;
	// Both teams are loaded while the descriptor is open and the signals are changed; they can run
	// later, since what they inherit is settled here.
	const thread_id first = Load({kHelper, "descriptors"});
	const thread_id second = Load({kHelper, "signals"});

	// Everything is put back before the first ASSERT below, because a failing one returns at once
	// and would leave the changes to the tests that follow.
	pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
	sigaction(SIGUSR1, &oldUsr1, nullptr);
	sigaction(SIGPIPE, &oldPipe, nullptr);
	close(inherited);

	ASSERT_GT(first, 0);
	ASSERT_GT(second, 0);
	ASSERT_EQ(wait_for_thread(first, &descriptors), B_OK);
	ASSERT_EQ(wait_for_thread(second, &signals), B_OK);
	EXPECT_EQ(descriptors, 0);
	// The helper's result is made of bits: 1 for a blocked signal, 2 for one ignored or caught, 3
	// for both.
	EXPECT_EQ(signals, 0);
}

TEST(Team, AProgramNameIsLookedForInPath)
{
	struct Case {
		const char* program;
		status_t expected;
	};
	// Neither name has a slash, so both must be found through PATH. Their different exit statuses
	// show that the program named is the one that ran.
	for (const Case& each : {Case{"true", 0}, Case{"false", 1}}) {
		const thread_id team = Load({each.program});
		ASSERT_GT(team, 0) << each.program;
		status_t status = B_ERROR;
		ASSERT_EQ(wait_for_thread(team, &status), B_OK);
		EXPECT_EQ(status, each.expected) << each.program;
	}
}

TEST(Team, WhatCannotBeStartedGivesThePlatformsErrors)
{
	Scratch scratch;
	// The file has its execute bit but is neither a binary nor a script with an interpreter line,
	// so its contents are the reason for the refusal.
	const std::string text = scratch.Write("text", "no program here\n", 0755);
	// This would be a proper script with mode 0755; only the missing execute bit stops it.
	const std::string unrunnable = scratch.Write("unrunnable", "#!/bin/sh\nexit 0\n", 0644);
	const std::string missing = scratch.Folder() + "/missing";
	struct Case {
		std::string program;
		status_t expected;
	};
	const Case cases[] = {
		{missing, B_ENTRY_NOT_FOUND},
		{"saffron-no-such-program-anywhere", B_ENTRY_NOT_FOUND},
		{text, B_NOT_AN_EXECUTABLE},
		{scratch.Folder(), B_NOT_AN_EXECUTABLE},
		{"", B_BAD_VALUE},
	};
	for (const Case& each : cases)
		EXPECT_EQ(Load({each.program.c_str()}), each.expected) << each.program;
	// Even root runs only files with an execute bit.
	EXPECT_EQ(Load({unrunnable.c_str()}), B_PERMISSION_DENIED);
	EXPECT_EQ(load_image(0, nullptr, nullptr), B_BAD_VALUE);
	// The count of 2 takes in the null pointer, which may not stand among the counted arguments.
	const char* withNull[] = {kHelper, nullptr};
	EXPECT_EQ(load_image(2, withNull, nullptr), B_BAD_VALUE);
}

TEST(Team, AScriptIsStartedByItsInterpreter)
{
	Scratch scratch;
	const std::string script = scratch.Write("script", "#!/bin/sh\nexit 5\n", 0755);
	const thread_id team = Load({script.c_str()});
	ASSERT_GT(team, 0);
	status_t status = B_ERROR;
	ASSERT_EQ(wait_for_thread(team, &status), B_OK);
	// The 5 comes from the script's own exit line, so the shell really read the file.
	EXPECT_EQ(status, 5);
}

TEST(Team, KillingATeamEndsIt)
{
	// The helper pauses for ever in this mode, so the wait below returns only if the kill worked.
	const thread_id running = Load({kHelper, "wait"});
	ASSERT_GT(running, 0);
	ASSERT_EQ(resume_thread(running), B_OK);
	EXPECT_EQ(kill_team(running), B_OK);
	status_t status = B_OK;
	ASSERT_EQ(wait_for_thread(running, &status), B_OK);
	// A killed team has no exit status of its own, and the waiter gets B_INTERRUPTED in its place.
	// Once that is collected, the id is unknown.
	EXPECT_EQ(status, B_INTERRUPTED);
	EXPECT_EQ(kill_team(running), B_BAD_TEAM_ID);

	// Killing the main thread of a held team ends the team without it ever running.
	const thread_id held = Load({kHelper, "exit", "0"});
	ASSERT_GT(held, 0);
	EXPECT_EQ(kill_thread(held), B_OK);
	ASSERT_EQ(wait_for_thread(held, &status), B_OK);
	// Had the helper run, the status would have been the 0 it was asked for.
	EXPECT_EQ(status, B_INTERRUPTED);
	EXPECT_EQ(kill_thread(held), B_BAD_THREAD_ID);
}

status_t Idle(void*)
{
	return B_OK;
}

TEST(Team, OnlyTeamsCanBeKilled)
{
	// A thread's id is not a team's, though Linux would signal the thread's process for it.
	const thread_id thread = spawn_thread(Idle, "not a team", B_NORMAL_PRIORITY, nullptr);
	ASSERT_GT(thread, 0);
	EXPECT_EQ(kill_team(thread), B_BAD_TEAM_ID);
	team_info info;
	EXPECT_EQ(get_team_info(thread, &info), B_BAD_TEAM_ID);
	// The thread was never resumed, so this wait starts it and then collects it.
	ASSERT_EQ(wait_for_thread(thread, nullptr), B_OK);

	// The system team is a known team that may not be killed, hence a different error from that
	// for an id no team has.
	EXPECT_EQ(kill_team(B_SYSTEM_TEAM), B_NOT_ALLOWED);
	EXPECT_EQ(kill_team(-5), B_BAD_TEAM_ID);
	EXPECT_EQ(get_team_info(-5, &info), B_BAD_TEAM_ID);
	EXPECT_EQ(_get_team_info(B_CURRENT_TEAM, nullptr, sizeof(team_info)), B_BAD_VALUE);
}

TEST(Team, TheCurrentTeamIsThisProcess)
{
	team_info info;
	ASSERT_EQ(get_team_info(B_CURRENT_TEAM, &info), B_OK);
	EXPECT_EQ(info.team, getpid());
	EXPECT_EQ(info.parent, getppid());
	EXPECT_EQ(info.uid, geteuid());
	EXPECT_EQ(info.gid, getegid());
	EXPECT_EQ(info.group_id, getpgrp());
	EXPECT_EQ(info.session_id, getsid(0));
	EXPECT_EQ(info.debugger_nub_thread, -1);
	EXPECT_GE(info.argc, 1);
	// Each image takes up at least one area, and the process has others besides, such as its
	// stack, so the numbers can't be equal.
	EXPECT_GT(info.area_count, info.image_count);
	EXPECT_LE(info.start_time, system_time());

	// The images are those the image calls list.
	int32 images = 0;
	int32 cookie = 0;
	image_info image;
	while (get_next_image_info(B_CURRENT_TEAM, &cookie, &image) == B_OK)
		images++;
	EXPECT_EQ(info.image_count, images);

	// The threads are those /proc counts, a spawned one among them.
	team_info steady;
	const int32 threads = SteadyTeamInfo(&steady);
	ASSERT_GT(threads, 0);
	EXPECT_EQ(steady.thread_count, threads);
	const thread_id thread = spawn_thread(Idle, "counted", B_NORMAL_PRIORITY, nullptr);
	ASSERT_GT(thread, 0);
	team_info more;
	const int32 moreThreads = SteadyTeamInfo(&more);
	EXPECT_EQ(more.thread_count, moreThreads);
	// The spawned thread hasn't been resumed but counts already; with the thread running this test
	// that makes at least two.
	EXPECT_GE(moreThreads, 2);
	ASSERT_EQ(wait_for_thread(thread, nullptr), B_OK);
}

TEST(Team, ALoadedTeamIsDescribedFromItsArguments)
{
	// The two clock readings around the load give the range in which the start time must lie.
	const bigtime_t before = system_time();
	const thread_id team = Load({kHelper, "wait", "one", "two"});
	ASSERT_GT(team, 0);
	const bigtime_t after = system_time();
	team_info info;
	ASSERT_EQ(get_team_info(team, &info), B_OK);
	EXPECT_EQ(info.team, team);
	EXPECT_EQ(info.parent, getpid());
	// The team is still held, and a program that hasn't begun to run has only its main thread.
	EXPECT_EQ(info.thread_count, 1);
	EXPECT_EQ(info.argc, 4);
	// The arguments are joined with single blanks and cut to 63 characters, which leaves room for
	// the closing zero.
	EXPECT_EQ(std::string(info.args), (std::string(kHelper) + " wait one two").substr(0, 63));
	EXPECT_STREQ(info.name, "teamhelper");
	// /proc counts in clock ticks of 10 ms at most.
	EXPECT_GE(info.start_time, before - 20000);
	EXPECT_LE(info.start_time, after + 20000);

	// The walk finds it and this team, in rising order, and ends.
	bool foundTeam = false;
	bool foundSelf = false;
	team_id last = 0;
	int32 cookie = 0;
	team_info each;
	while (get_next_team_info(&cookie, &each) == B_OK) {
		// Each id must be greater than the one before, which also rules out a team being listed
		// twice.
		EXPECT_GT(each.team, last);
		last = each.team;
		foundTeam |= each.team == team;
		foundSelf |= each.team == getpid();
	}
	EXPECT_TRUE(foundTeam);
	EXPECT_TRUE(foundSelf);
	// The cookie stays at the end, so asking again fails again and doesn't start a new walk.
	EXPECT_EQ(get_next_team_info(&cookie, &each), B_BAD_VALUE);

	ASSERT_EQ(kill_team(team), B_OK);
	ASSERT_EQ(wait_for_thread(team, nullptr), B_OK);
}

TEST(Team, ArgumentsTooLongForTheFieldAreCut)
{
	// At 200 characters this argument alone is longer than the field, so the cut happens however
	// short the helper's path is.
	const std::string longArgument(200, 'x');
	const thread_id team = Load({kHelper, "wait", longArgument.c_str()});
	ASSERT_GT(team, 0);
	team_info info;
	ASSERT_EQ(get_team_info(team, &info), B_OK);
	EXPECT_EQ(strlen(info.args), sizeof(info.args) - 1);
	EXPECT_EQ(
		std::string(info.args), (std::string(kHelper) + " wait " + longArgument).substr(0, 63));
	ASSERT_EQ(kill_team(team), B_OK);
	ASSERT_EQ(wait_for_thread(team, nullptr), B_OK);
}

} // namespace

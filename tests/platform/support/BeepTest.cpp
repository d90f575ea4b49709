// The beep: the terminal's bell where there is one, and an error where nothing can ring.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <Beep.h>

#include "common/TempDirectory.h"

extern char** environ;

namespace {

// Set in the copy of this program that the last test starts without a terminal.
constexpr char kChildVariable[] = "SAFFRON_BEEP_CHILD";
// A bound for waits that should end at once.
constexpr int kPatienceMilliseconds = 60 * 1000;

// Calls `ring` with standard error on a new terminal; true when the terminal got one bell.
::testing::AssertionResult RingsTheTerminal(const std::function<status_t()>& ring)
{
	const int master = posix_openpt(O_RDWR | O_NOCTTY);
	if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
		return ::testing::AssertionFailure() << "no terminal to ring";
	const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
	if (terminal < 0)
		return ::testing::AssertionFailure() << "no terminal to ring";
	fflush(stderr);
	const int savedError = dup(STDERR_FILENO);
	dup2(terminal, STDERR_FILENO);
	const status_t status = ring();
	dup2(savedError, STDERR_FILENO);
	close(savedError);

	pollfd ready{master, POLLIN, 0};
	char bell = 0;
	const bool rung = status == B_OK && poll(&ready, 1, kPatienceMilliseconds) == 1 &&
		read(master, &bell, 1) == 1 && bell == '\a';
	close(terminal);
	close(master);
	if (!rung)
		return ::testing::AssertionFailure() << "status " << status << ", bell " << int(bell);
	return ::testing::AssertionSuccess();
}

TEST(Beep, RingsTheTerminalOfStandardErrorOnTheHeadlessDisplay)
{
	setenv("SAFFRON_DISPLAY", "headless", 1);
	EXPECT_TRUE(RingsTheTerminal([] { return beep(); }));
}

TEST(Beep, EveryNamedEventRingsTheBell)
{
	setenv("SAFFRON_DISPLAY", "headless", 1);
	EXPECT_EQ(add_system_beep_event("Job done"), B_OK);
	EXPECT_TRUE(RingsTheTerminal([] { return system_beep("Job done"); }));
	EXPECT_TRUE(RingsTheTerminal([] { return system_beep("Beep"); }));
}

TEST(Beep, EventsWithoutANameAreRefusedAndRingNothing)
{
	for (const char* name : {static_cast<const char*>(nullptr), ""}) {
		EXPECT_EQ(add_system_beep_event(name), B_BAD_VALUE);
		EXPECT_EQ(system_beep(name), B_BAD_VALUE);
	}
}

TEST(Beep, SaysSoWhenNothingCanRing)
{
	setenv("SAFFRON_DISPLAY", "headless", 1);
	if (getenv(kChildVariable) == nullptr) {
		// This test again, in a new session (no controlling terminal), its output in a file.
		saffron::test::TempDirectory scratch;
		const std::string output = scratch / "output";
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(
			&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
		posix_spawnattr_t attributes;
		posix_spawnattr_init(&attributes);
		posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
		std::string program = "/proc/self/exe";
		std::string filter = "--gtest_filter=Beep.SaysSoWhenNothingCanRing";
		char* argv[] = {program.data(), filter.data(), nullptr};
		setenv(kChildVariable, "1", 1);
		pid_t child = -1;
		const int spawned =
			posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
		unsetenv(kChildVariable);
		posix_spawn_file_actions_destroy(&actions);
		posix_spawnattr_destroy(&attributes);
		ASSERT_EQ(spawned, 0);
		int wait = 0;
		ASSERT_EQ(waitpid(child, &wait, 0), child);
		const std::string said = saffron::test::ReadText(output);
		ASSERT_TRUE(WIFEXITED(wait));
		EXPECT_EQ(WEXITSTATUS(wait), 0) << said;
		EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
		return;
	}
	ASSERT_EQ(isatty(STDERR_FILENO), 0);
	EXPECT_EQ(beep(), B_ERROR);
}

} // namespace

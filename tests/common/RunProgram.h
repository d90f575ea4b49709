// Test helper: runs a program to its end, with its standard output and error caught in files.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "common/TempDirectory.h"

extern char** environ;

namespace saffron::test {

struct ProgramRun {
	// The exit status, or -1 when the program did not exit by itself (a crash) or did not start.
	int status = -1;
	std::string out;
	std::string err;
};

// Runs `arguments` (the program's path first) with its output in files inside `scratch`.
inline ProgramRun RunProgram(std::vector<std::string> arguments, const TempDirectory& scratch)
{
	std::vector<char*> argv;
	for (std::string& argument : arguments)
		argv.push_back(argument.data());
	argv.push_back(nullptr);

	const std::string outPath = scratch / ".stdout";
	const std::string errPath = scratch / ".stderr";
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(
		&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_addopen(
		&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	ProgramRun run;
	pid_t pid;
	const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (spawned != 0)
		return run;
	int wait;
	if (waitpid(pid, &wait, 0) == pid && WIFEXITED(wait))
		run.status = WEXITSTATUS(wait);
	run.out = ReadText(outPath);
	run.err = ReadText(errPath);
	return run;
}

} // namespace saffron::test

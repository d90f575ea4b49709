// Starting programs as new teams, and the teams load_image started, for the thread calls.
#pragma once

#include <optional>
#include <sys/types.h>

#include "OS.h"

namespace saffron {

enum class ProgramStart {
	// The program runs at once.
	kRunning,
	// The program is loaded and stopped before its first instruction, until it gets SIGCONT.
	kHeld,
};

// Starts the program file at `path` (not searched for) with `argv` and `envp`, both ending in a
// null, as a program started from a shell: with only descriptors 0-2 of this process, every
// signal at its default action and none blocked. Gives 0 and the child's id, or the errno of
// what failed (fork, or the execve, whose error comes back before this returns); a child that
// failed is reaped here. The caller reaps a started child. EPERM for a held start where the
// system does not let a process be traced by its parent.
[[nodiscard]] int StartProgram(
	const char* path, char* const argv[], char* const envp[], ProgramStart start, pid_t* _child);

// What the thread calls do with the id of a team load_image started (its main thread's id):
// nothing when the id is not such a team's.
std::optional<status_t> ResumeLoadedTeam(thread_id thread);
std::optional<status_t> WaitForLoadedTeam(thread_id thread, status_t* _exitValue);
std::optional<status_t> KillLoadedTeam(thread_id thread);

} // namespace saffron

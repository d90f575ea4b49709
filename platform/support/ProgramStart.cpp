// Starting a program file as a child process with a clean descriptor table and signal state.
#include "TeamPrivate.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace saffron {

namespace {

void Reap(pid_t child)
{
	while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
	}
}

// The errno the child wrote before it gave up; 0 when it wrote none (its execve succeeded).
int ReadChildError(int descriptor)
{
	int error = 0;
	ssize_t length;
	while ((length = read(descriptor, &error, sizeof(error))) < 0 && errno == EINTR) {
	}
	return length == sizeof(error) ? error : 0;
}

// In the child, between fork and execve: only calls that are safe there.
[[noreturn]] void RunChild(const char* path, char* const argv[], char* const envp[],
	ProgramStart start, int errorDescriptor)
{
	int error = 0;
	if (start == ProgramStart::kHeld && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
		error = errno;
	} else {
		// Every signal blocked since the fork, so none reaches a handler of the parent's here.
		struct sigaction action = {};
		action.sa_handler = SIG_DFL;
		sigemptyset(&action.sa_mask);
		for (int signal = 1; signal < NSIG; signal++)
			sigaction(signal, &action, nullptr);
		close_range(STDERR_FILENO + 1, errorDescriptor - 1, 0);
		close_range(errorDescriptor + 1, ~0U, 0);
		sigset_t none;
		sigemptyset(&none);
		sigprocmask(SIG_SETMASK, &none, nullptr);
		execve(path, argv, envp);
		error = errno;
	}
	while (write(errorDescriptor, &error, sizeof(error)) < 0 && errno == EINTR) {
	}
	_exit(127);
}

// Waits for a held child to stop at its execve: 0, or the errno of why it never got there, with
// `_gone` set when the child has ended and been reaped (its id may then be another's already).
int WaitForExecStop(pid_t child, int errorDescriptor, bool* _gone)
{
	for (;;) {
		int status;
		if (waitpid(child, &status, 0) < 0) {
			if (errno == EINTR)
				continue;
			*_gone = true;
			return errno;
		}
		if (!WIFSTOPPED(status)) {
			*_gone = true;
			const int error = ReadChildError(errorDescriptor);
			return error != 0 ? error : ECHILD;
		}
		if (WSTOPSIG(status) == SIGTRAP)
			return 0;
		// A signal that came before the execve: the child gets it as it would untraced.
		ptrace(PTRACE_CONT, child, nullptr, WSTOPSIG(status));
	}
}

// Waits until the child let go with SIGSTOP has stopped: 0, or ECHILD when it ended first.
int WaitForStop(pid_t child, bool* _gone)
{
	int status;
	int result;
	while ((result = waitpid(child, &status, WUNTRACED)) < 0 && errno == EINTR) {
	}
	if (result == child && WIFSTOPPED(status))
		return 0;
	*_gone = true;
	return ECHILD;
}

} // namespace

int StartProgram(
	const char* path, char* const argv[], char* const envp[], ProgramStart start, pid_t* _child)
{
	int errorPipe[2];
	if (pipe2(errorPipe, O_CLOEXEC) != 0)
		return errno;
	// The child keeps the write end above the standard descriptors, where it closes the rest.
	if (errorPipe[1] <= STDERR_FILENO) {
		const int moved = fcntl(errorPipe[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
		const int error = errno;
		close(errorPipe[1]);
		if (moved < 0) {
			close(errorPipe[0]);
			return error;
		}
		errorPipe[1] = moved;
	}
	sigset_t all;
	sigset_t old;
	sigfillset(&all);
	pthread_sigmask(SIG_SETMASK, &all, &old);
	const pid_t child = fork();
	if (child == 0)
		RunChild(path, argv, envp, start, errorPipe[1]);
	const int forkError = errno;
	pthread_sigmask(SIG_SETMASK, &old, nullptr);
	close(errorPipe[1]);
	if (child < 0) {
		close(errorPipe[0]);
		return forkError;
	}

	int error = 0;
	if (start == ProgramStart::kHeld) {
		bool gone = false;
		error = WaitForExecStop(child, errorPipe[0], &gone);
		// Let go of the child, stopped as a SIGSTOP stops it, until it gets SIGCONT.
		if (error == 0 && ptrace(PTRACE_DETACH, child, nullptr, SIGSTOP) != 0) {
			error = errno;
			kill(child, SIGKILL);
		}
		if (error == 0)
			error = WaitForStop(child, &gone);
		if (error != 0 && !gone)
			Reap(child);
	} else {
		error = ReadChildError(errorPipe[0]);
		if (error != 0)
			Reap(child);
	}
	close(errorPipe[0]);
	if (error == 0)
		*_child = child;
	return error;
}

} // namespace saffron

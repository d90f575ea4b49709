// The program the team tests start: what it is asked for (its first argument) decides its exit
// status, so that a test learns what the new team saw.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <initializer_list>
#include <unistd.h>

namespace {

// The descriptors open beyond 0-2, not counting the one that lists them.
int CountExtraDescriptors()
{
	DIR* folder = opendir("/proc/self/fd");
	if (folder == nullptr)
		return 100;
	int count = 0;
	while (dirent* entry = readdir(folder)) {
		const int descriptor = atoi(entry->d_name);
		if (entry->d_name[0] != '.' && descriptor > 2 && descriptor != dirfd(folder))
			count++;
	}
	closedir(folder);
	return count;
}

// 0 when no signal is blocked and the usual ones are neither ignored nor caught; else which of
// those failed. (A sanitizer's runtime catches the fault signals itself, so those are left out.)
int CheckSignals()
{
	int result = 0;
	sigset_t blocked;
	sigprocmask(SIG_SETMASK, nullptr, &blocked);
	for (int signal = 1; signal < SIGRTMIN; signal++) {
		if (sigismember(&blocked, signal) == 1)
			result |= 1;
	}
	for (int signal : {SIGHUP, SIGINT, SIGPIPE, SIGTERM, SIGUSR1, SIGUSR2, SIGCHLD}) {
		struct sigaction action;
		if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_DFL)
			result |= 2;
	}
	return result;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 2)
		return 100;
	const char* what = argv[1];
	if (strcmp(what, "exit") == 0 && argc == 3)
		return atoi(argv[2]);
	if (strcmp(what, "argc") == 0)
		return argc;
	if (strcmp(what, "env") == 0 && argc == 4) {
		const char* value = getenv(argv[2]);
		return value != nullptr && strcmp(value, argv[3]) == 0 ? 0 : 1;
	}
	if (strcmp(what, "descriptors") == 0)
		return CountExtraDescriptors();
	if (strcmp(what, "signals") == 0)
		return CheckSignals();
	if (strcmp(what, "wait") == 0) {
		for (;;)
			pause();
	}
	return 101;
}

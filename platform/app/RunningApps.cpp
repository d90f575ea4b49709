// The roster's list of running applications, and the threads that reap launched programs.
#include "RosterPrivate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <future>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <Roster.h>

#include "WaitFor.h"

extern char** environ;

namespace {

status_t LaunchStatus(int error)
{
	switch (error) {
	case ENOENT:
	case ENOTDIR:
		return B_ENTRY_NOT_FOUND;
	case EACCES:
	case EPERM:
		return B_PERMISSION_DENIED;
	case ENOEXEC:
	case ELIBBAD:
		return B_LAUNCH_FAILED_EXECUTABLE;
	case ENOMEM:
		return B_NO_MEMORY;
	default:
		return B_LAUNCH_FAILED;
	}
}

} // namespace

namespace saffron {

RunningApps& RunningApps::Default()
{
	static RunningApps* const sDefault = new RunningApps();
	return *sDefault;
}

void RunningApps::SetApplication(const char* signature)
{
	RunningApp self{static_cast<team_id>(getpid()), find_thread(nullptr), B_MULTIPLE_LAUNCH,
		OwnProgramPath(), signature != nullptr ? signature : ""};
	std::scoped_lock guard(fMutex);
	fSelf = std::move(self);
}

void RunningApps::ClearApplication()
{
	std::scoped_lock guard(fMutex);
	fSelf.reset();
}

status_t RunningApps::Spawn(const std::string& path, const std::vector<std::string>& arguments,
	const std::string& signature, team_id* _team)
{
	// The reaper is made first, so that a program is never started without one.
	std::promise<team_id> started;
	std::future<team_id> team = started.get_future();
	try {
		std::thread([this, team = std::move(team)]() mutable {
			team_id launched = -1;
			try {
				launched = team.get();
			} catch (const std::future_error&) {
				// Given up before the program was started.
			}
			if (launched > 0)
				_Reap(launched);
		}).detach();
	} catch (const std::system_error&) {
		return B_NO_MORE_THREADS;
	}
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);
	pid_t pid = -1;
	const int error = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
	if (error != 0) {
		started.set_value(-1);
		return LaunchStatus(error);
	}
	{
		std::scoped_lock guard(fMutex);
		fLaunched.push_back(RunningApp{pid, pid, B_MULTIPLE_LAUNCH | B_ARGV_ONLY, path, signature});
	}
	started.set_value(pid);
	*_team = pid;
	return B_OK;
}

std::vector<RunningApp> RunningApps::List()
{
	std::scoped_lock guard(fMutex);
	std::vector<RunningApp> apps;
	if (fSelf)
		apps.push_back(*fSelf);
	apps.insert(apps.end(), fLaunched.begin(), fLaunched.end());
	return apps;
}

status_t RunningApps::WaitForEnd(team_id team, bigtime_t timeout)
{
	std::unique_lock guard(fMutex);
	const bool ended = WaitFor(fEnded, guard, timeout, [&] {
		return std::none_of(fLaunched.begin(), fLaunched.end(),
			[&](const RunningApp& app) { return app.team == team; });
	});
	return ended ? B_OK : B_TIMED_OUT;
}

void RunningApps::_Reap(team_id team)
{
	int status;
	// ECHILD: reaped by someone else (SIGCHLD ignored, or the application's own wait).
	while (waitpid(team, &status, 0) < 0 && errno == EINTR) {
	}
	std::scoped_lock guard(fMutex);
	std::erase_if(fLaunched, [&](const RunningApp& app) { return app.team == team; });
	fEnded.notify_all();
}

std::string OwnProgramPath()
{
	char path[PATH_MAX];
	if (realpath("/proc/self/exe", path) == nullptr)
		return std::string();
	return path;
}

} // namespace saffron

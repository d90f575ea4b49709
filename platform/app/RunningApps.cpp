// The roster's list of running applications, and the threads that reap launched programs.
#include "RosterPrivate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <future>
#include <strings.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <AppDefs.h>
#include <Entry.h>
#include <Message.h>
#include <Roster.h>

#include "WaitFor.h"
#include "support/TeamPrivate.h"

// Keeps one mutex-guarded list of this program and the programs it launched, with a detached
// thread per launch that waits for the child to end. Spawn makes that thread first, starts and
// lists the program, tells the watchers, and only then hands the thread the team. _Reap takes the
// entry out, wakes WaitForEnd and tells the watchers of the end. _Tell locks the mutex itself, so
// it must be called without it.
extern char** environ;

namespace {

// An errno without a case of its own, such as E2BIG for an overlong argument list, becomes
// B_LAUNCH_FAILED.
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
	// Built before the lock is taken, so looking up the program's path holds up no other caller.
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
	// The thread takes the future and blocks in get(); the promise stays here, and if Spawn is
	// left by an exception before set_value, its destruction makes get() throw.
	std::future<team_id> team = started.get_future();
	try {
		std::thread([this, team = std::move(team)]() mutable {
			team_id launched = -1;
			try {
				launched = team.get();
			} catch (const std::future_error&) {
				// Given up before the program was started.
			}
			// Both ways of giving up leave -1, which must not reach _Reap: waitpid(-1) would
			// collect any child of this process.
			if (launched > 0)
				_Reap(launched);
		}).detach();
	} catch (const std::system_error&) {
		return B_NO_MORE_THREADS;
	}
	std::vector<char*> argv;
	// The pointers borrow the strings in `arguments`, which must stay unchanged until StartProgram
	// returns.
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);
	pid_t pid = -1;
	const int error =
		StartProgram(path.c_str(), argv.data(), environ, ProgramStart::kRunning, &pid);
	if (error != 0) {
		// Lets the waiting thread end without reaping anything.
		started.set_value(-1);
		return LaunchStatus(error);
	}
	// On Linux a process's first thread has the process id as its thread id, so pid serves as
	// both.
	const RunningApp launched{pid, pid, B_MULTIPLE_LAUNCH | B_ARGV_ONLY, path, signature};
	{
		std::scoped_lock guard(fMutex);
		fLaunched.push_back(launched);
	}
	// Before the reaper may tell of its end.
	_Tell(B_REQUEST_LAUNCHED, launched);
	// Even a program that has already ended was listed first, since _Reap cannot erase the entry
	// until this value is set.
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

std::string RunningApps::ProgramFor(const char* signature)
{
	std::scoped_lock guard(fMutex);
	// Case is ignored: an application made as application/x-Demo is found by application/x-demo.
	if (!fSelf || strcasecmp(fSelf->signature.c_str(), signature) != 0)
		return std::string();
	return fSelf->path;
}

status_t RunningApps::WaitForEnd(team_id team, bigtime_t timeout)
{
	std::unique_lock guard(fMutex);
	// The condition is tested before any waiting, so an unlisted team gives B_OK even with a
	// timeout of 0. The entry goes before the quit message is sent, so this can return before
	// watchers hear of it.
	const bool ended = WaitFor(fEnded, guard, timeout, [&] {
		return std::none_of(fLaunched.begin(), fLaunched.end(),
			[&](const RunningApp& app) { return app.team == team; });
	});
	return ended ? B_OK : B_TIMED_OUT;
}

void RunningApps::AddWatcher(const BMessenger& target, uint32 events)
{
	std::scoped_lock guard(fMutex);
	for (Watcher& watcher : fWatchers) {
		if (watcher.target == target) {
			watcher.events = events;
			return;
		}
	}
	fWatchers.push_back(Watcher{target, events});
}

bool RunningApps::RemoveWatcher(const BMessenger& target)
{
	std::scoped_lock guard(fMutex);
	return std::erase_if(fWatchers, [&](const Watcher& each) { return each.target == target; }) > 0;
}

void RunningApps::_Reap(team_id team)
{
	int status;
	// ECHILD: reaped by someone else (SIGCHLD ignored, or the application's own wait).
	while (waitpid(team, &status, 0) < 0 && errno == EINTR) {
	}
	// A copy, because _Tell needs the entry after it is erased and the lock released.
	std::optional<RunningApp> ended;
	{
		std::scoped_lock guard(fMutex);
		auto found = std::find_if(fLaunched.begin(), fLaunched.end(),
			[&](const RunningApp& app) { return app.team == team; });
		if (found != fLaunched.end()) {
			ended = *found;
			fLaunched.erase(found);
		}
		// Wakes all waiters, as each may be waiting for a different team and tests for its own.
		fEnded.notify_all();
	}
	if (ended)
		_Tell(B_REQUEST_QUIT, *ended);
}

void RunningApps::_Tell(uint32 event, const RunningApp& app)
{
	std::vector<BMessenger> targets;
	{
		std::scoped_lock guard(fMutex);
		for (const Watcher& watcher : fWatchers) {
			if ((watcher.events & event) != 0)
				targets.push_back(watcher.target);
		}
	}
	if (targets.empty())
		return;
	BMessage message(event == B_REQUEST_LAUNCHED ? B_SOME_APP_LAUNCHED : B_SOME_APP_QUIT);
	message.AddString("be:signature", app.signature.c_str());
	message.AddInt32("be:team", app.team);
	message.AddInt32("be:thread", app.thread);
	message.AddInt32("be:flags", static_cast<int32>(app.flags));
	entry_ref ref;
	if (get_ref_for_path(app.path.c_str(), &ref) == B_OK)
		message.AddRef("be:ref", &ref);
	std::vector<BMessenger> gone;
	for (const BMessenger& target : targets) {
		if (target.SendMessage(&message) == B_BAD_PORT_ID)
			gone.push_back(target);
	}
	// The lock was released while sending, so fWatchers may have changed; the dead targets are
	// looked up again by value.
	std::scoped_lock guard(fMutex);
	for (const BMessenger& target : gone)
		std::erase_if(fWatchers, [&](const Watcher& each) { return each.target == target; });
}

std::string RealPath(const char* path)
{
	char real[PATH_MAX];
	return realpath(path, real) != nullptr ? std::string(real) : std::string();
}

std::string OwnProgramPath()
{
	return RealPath("/proc/self/exe");
}

} // namespace saffron

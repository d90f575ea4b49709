// The running applications the roster knows: this program and the programs it launched.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <Messenger.h>
#include <OS.h>
#include <SupportDefs.h>

namespace saffron {

struct RunningApp {
	team_id team;
	thread_id thread;
	uint32 flags;
	// The program file, its real path.
	std::string path;
	// Empty when not known.
	std::string signature;
};

// Launched programs are reaped by a thread of their own as they end, so none is left a zombie
// and each leaves the list when it ends. Never destroyed, so those threads may outlive main().
class RunningApps {
public:
	static RunningApps& Default();

	RunningApps(const RunningApps&) = delete;
	RunningApps& operator=(const RunningApps&) = delete;

	// This program, once its application is made (in the thread that made it), until it goes.
	void SetApplication(const char* signature);
	void ClearApplication();
	// Starts the program at `path` with `arguments` (its name first) and the caller's environment,
	// and lists it until it ends. B_OK and the team; B_NO_MORE_THREADS (nothing started) without
	// a thread to reap it with; B_ENTRY_NOT_FOUND, B_PERMISSION_DENIED,
	// B_LAUNCH_FAILED_EXECUTABLE (not a program the system can run), B_NO_MEMORY or
	// B_LAUNCH_FAILED when the system refuses.
	status_t Spawn(const std::string& path, const std::vector<std::string>& arguments,
		const std::string& signature, team_id* team);
	// This program first, then the launched ones still running, oldest first.
	std::vector<RunningApp> List();
	// This program's file when it runs an application with `signature`; else empty.
	std::string ProgramFor(const char* signature);
	// Watchers of the launched programs' starts and ends (B_REQUEST_LAUNCHED, B_REQUEST_QUIT).
	void AddWatcher(const BMessenger& target, uint32 events);
	bool RemoveWatcher(const BMessenger& target);
	// Waits until `team`, launched here, has ended: B_OK (at once for a team not running);
	// B_TIMED_OUT.
	status_t WaitForEnd(team_id team, bigtime_t timeout);

private:
	RunningApps() = default;
	~RunningApps() = delete;

	struct Watcher {
		BMessenger target;
		uint32 events;
	};

	void _Reap(team_id team);
	// Posts B_SOME_APP_LAUNCHED (B_REQUEST_LAUNCHED) or B_SOME_APP_QUIT to the watchers of it.
	void _Tell(uint32 event, const RunningApp& app);

	std::mutex fMutex;
	std::condition_variable fEnded;
	std::optional<RunningApp> fSelf;
	std::vector<RunningApp> fLaunched;
	std::vector<Watcher> fWatchers;
};

// `path` with every link followed, absolute; empty when it leads nowhere.
std::string RealPath(const char* path);
// The real path of this program's file; empty when the system does not say.
std::string OwnProgramPath();

} // namespace saffron

// Teams: programs started with load_image, held until resumed and reaped as they end; killing
// teams and what /proc tells of them.
#include "image.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "KernelPrivate.h"
#include "OS.h"
#include "TeamPrivate.h"

extern char** environ;

namespace saffron {

namespace {

// The teams load_image started, from their start until a waiter has their exit value. Each is
// reaped by a thread of its own as it ends, so none is left a zombie. Never destroyed, so those
// threads may outlive main().
class LoadedTeams {
public:
	static LoadedTeams& Default()
	{
		static LoadedTeams* const sDefault = new LoadedTeams();
		return *sDefault;
	}

	// Lists the held team and starts its reaper: B_OK, or B_NO_MORE_THREADS when there is no
	// thread to reap it with (the team is then killed and reaped here).
	status_t Add(pid_t team)
	{
		{
			std::scoped_lock guard(fMutex);
			fTeams[team] = Team{};
		}
		try {
			std::thread([this, team] { _Reap(team); }).detach();
		} catch (const std::system_error&) {
			{
				std::scoped_lock guard(fMutex);
				fTeams.erase(team);
			}
			kill(team, SIGKILL);
			while (waitpid(team, nullptr, 0) < 0 && errno == EINTR) {
			}
			return B_NO_MORE_THREADS;
		}
		return B_OK;
	}

	std::optional<status_t> Resume(pid_t team) { return _Signal(team, SIGCONT); }
	std::optional<status_t> Kill(pid_t team) { return _Signal(team, SIGKILL); }

	std::optional<status_t> Wait(pid_t team, status_t* _exitValue)
	{
		std::unique_lock guard(fMutex);
		auto found = fTeams.find(team);
		if (found == fTeams.end())
			return std::nullopt;
		if (found->second.held) {
			found->second.held = false;
			kill(team, SIGCONT);
		}
		fChanged.wait(guard, [&] {
			found = fTeams.find(team);
			return found == fTeams.end() || found->second.ended;
		});
		// Another waiter took the value first.
		if (found == fTeams.end())
			return B_BAD_THREAD_ID;
		if (_exitValue != nullptr)
			*_exitValue = found->second.exitValue;
		fTeams.erase(found);
		return B_OK;
	}

private:
	struct Team {
		bool held = true;
		bool ended = false;
		status_t exitValue = B_OK;
	};

	LoadedTeams() = default;
	~LoadedTeams() = delete;

	// SIGCONT resumes a held team (B_BAD_THREAD_STATE for one that runs), SIGKILL ends a team
	// held or not; B_BAD_THREAD_ID once it has ended.
	std::optional<status_t> _Signal(pid_t team, int signal)
	{
		std::scoped_lock guard(fMutex);
		auto found = fTeams.find(team);
		if (found == fTeams.end())
			return std::nullopt;
		if (found->second.ended)
			return B_BAD_THREAD_ID;
		if (signal == SIGCONT && !found->second.held)
			return B_BAD_THREAD_STATE;
		found->second.held = false;
		kill(team, signal);
		return B_OK;
	}

	void _Reap(pid_t team)
	{
		int status = 0;
		int result;
		while ((result = waitpid(team, &status, 0)) < 0 && errno == EINTR) {
		}
		// Reaped elsewhere (SIGCHLD ignored, or the application's own wait): no status is known.
		status_t value = B_ERROR;
		if (result == team && WIFEXITED(status))
			value = WEXITSTATUS(status);
		else if (result == team && WIFSIGNALED(status))
			value = B_INTERRUPTED;
		std::scoped_lock guard(fMutex);
		auto found = fTeams.find(team);
		if (found != fTeams.end()) {
			found->second.ended = true;
			found->second.exitValue = value;
		}
		fChanged.notify_all();
	}

	std::mutex fMutex;
	std::condition_variable fChanged;
	std::map<pid_t, Team> fTeams;
};

status_t LoadError(int error)
{
	switch (error) {
	case ENOENT:
	case ENOTDIR:
	case ENAMETOOLONG:
	case ELOOP:
		return B_ENTRY_NOT_FOUND;
	case EACCES:
		return B_PERMISSION_DENIED;
	case EPERM:
		return B_NOT_ALLOWED;
	case ENOEXEC:
	case ELIBBAD:
	case EISDIR:
	case ETXTBSY:
		return B_NOT_AN_EXECUTABLE;
	case E2BIG:
		return B_BAD_VALUE;
	case ENOMEM:
		return B_NO_MEMORY;
	case EAGAIN:
		return B_NO_MORE_TEAMS;
	default:
		return B_ERROR;
	}
}

bool IsRegularFile(const std::string& path)
{
	struct stat status;
	return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The program file for `name`: itself when it holds a '/', else the first executable file of
// that name in PATH's folders (an empty entry is the current folder), or failing that the first
// file of that name, which execve then refuses.
bool FindProgram(const char* name, std::string* _path)
{
	if (strchr(name, '/') != nullptr) {
		*_path = name;
		return true;
	}
	const char* search = getenv("PATH");
	std::stringstream folders(search != nullptr ? search : "/bin:/usr/bin");
	std::string folder;
	std::string firstFile;
	while (std::getline(folders, folder, ':')) {
		const std::string path = (folder.empty() ? "." : folder) + "/" + name;
		if (!IsRegularFile(path))
			continue;
		if (access(path.c_str(), X_OK) == 0) {
			*_path = path;
			return true;
		}
		if (firstFile.empty())
			firstFile = path;
	}
	*_path = firstFile;
	return !firstFile.empty();
}

std::string ReadAll(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream contents;
	contents << file.rdbuf();
	return contents.str();
}

// A team's /proc/<id>/stat after its name, as the kernel writes it.
struct TeamStat {
	char state = '?';
	pid_t parent = 0;
	pid_t group = 0;
	pid_t session = 0;
	long threads = 0;
	unsigned long long startTicks = 0;
};

bool ReadTeamStat(const std::string& folder, TeamStat* _stat)
{
	const std::string line = ReadAll(folder + "/stat");
	// The name, in parentheses, may hold spaces and parentheses; the fields after it do not.
	const size_t close = line.rfind(')');
	if (close == std::string::npos)
		return false;
	return sscanf(line.c_str() + close + 1,
			   " %c %d %d %d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %ld %*d %llu",
			   &_stat->state, &_stat->parent, &_stat->group, &_stat->session, &_stat->threads,
			   &_stat->startTicks) == 6;
}

// The value of a "Key:\t..." line of /proc/<id>/status, empty when absent.
std::string StatusField(const std::string& status, const char* key)
{
	std::istringstream lines(status);
	std::string line;
	const size_t length = strlen(key);
	while (std::getline(lines, line)) {
		if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':')
			return line.substr(length + 1);
	}
	return std::string();
}

// The moment, on system_time()'s clock, that a number of clock ticks since boot stands for.
bigtime_t SystemTimeOfBootTicks(unsigned long long ticks)
{
	const long perSecond = sysconf(_SC_CLK_TCK);
	timespec boot;
	clock_gettime(CLOCK_BOOTTIME, &boot);
	// The boot-time clock also counts time suspended, which system_time() does not.
	const bigtime_t sinceBoot = bigtime_t(boot.tv_sec) * 1000000 + boot.tv_nsec / 1000;
	const bigtime_t at = perSecond > 0 ? bigtime_t(ticks) * 1000000 / perSecond : 0;
	return at - (sinceBoot - system_time());
}

// Counts the mappings of /proc/<id>/maps and the distinct objects mapped executable.
void CountMappings(const std::string& folder, team_info* info)
{
	std::ifstream maps(folder + "/maps");
	std::string line;
	std::set<std::string> images;
	while (std::getline(maps, line)) {
		info->area_count++;
		char permissions[8] = {};
		int nameAt = 0;
		if (sscanf(line.c_str(), "%*s %7s %*s %*s %*s %n", permissions, &nameAt) < 1)
			continue;
		const std::string name = nameAt > 0 ? line.substr(size_t(nameAt)) : std::string();
		if (permissions[2] == 'x' && (name.starts_with("/") || name == "[vdso]"))
			images.insert(name);
	}
	info->image_count = int32(images.size());
}

status_t FillTeamInfo(pid_t team, team_info* info)
{
	const std::string folder = "/proc/" + std::to_string(team);
	const std::string status = ReadAll(folder + "/status");
	TeamStat stat;
	// A thread's id that is not a team's has a folder too, hidden from the listing.
	if (status.empty() || atoi(StatusField(status, "Tgid").c_str()) != team ||
		!ReadTeamStat(folder, &stat) || stat.state == 'Z' || stat.state == 'X')
		return B_BAD_TEAM_ID;
	*info = team_info{};
	info->team = team;
	info->thread_count = int32(stat.threads);
	info->debugger_nub_thread = -1;
	info->debugger_nub_port = -1;
	info->group_id = stat.group;
	info->session_id = stat.session;
	info->parent = stat.parent;
	info->start_time = SystemTimeOfBootTicks(stat.startTicks);
	unsigned realId = 0;
	unsigned effectiveId = 0;
	if (sscanf(StatusField(status, "Uid").c_str(), "%u %u", &realId, &effectiveId) == 2) {
		info->real_uid = realId;
		info->uid = effectiveId;
	}
	if (sscanf(StatusField(status, "Gid").c_str(), "%u %u", &realId, &effectiveId) == 2) {
		info->real_gid = realId;
		info->gid = effectiveId;
	}
	std::string name = StatusField(status, "Name");
	name.erase(0, name.find_first_not_of(" \t"));
	CopyKernelName(info->name, name.c_str());

	// The arguments, each ended by a null.
	std::string arguments = ReadAll(folder + "/cmdline");
	info->argc = int32(std::count(arguments.begin(), arguments.end(), '\0'));
	if (!arguments.empty() && arguments.back() == '\0')
		arguments.pop_back();
	std::replace(arguments.begin(), arguments.end(), '\0', ' ');
	snprintf(info->args, sizeof(info->args), "%s", arguments.c_str());
	CountMappings(folder, info);
	return B_OK;
}

pid_t TeamOf(team_id team)
{
	return team == B_CURRENT_TEAM ? getpid() : team;
}

} // namespace

std::optional<status_t> ResumeLoadedTeam(thread_id thread)
{
	return LoadedTeams::Default().Resume(thread);
}

std::optional<status_t> WaitForLoadedTeam(thread_id thread, status_t* _exitValue)
{
	return LoadedTeams::Default().Wait(thread, _exitValue);
}

std::optional<status_t> KillLoadedTeam(thread_id thread)
{
	return LoadedTeams::Default().Kill(thread);
}

} // namespace saffron

thread_id load_image(int32 argc, const char** argv, const char** environment)
{
	if (argc < 1 || argv == nullptr ||
		std::any_of(argv, argv + argc, [](const char* argument) { return argument == nullptr; }) ||
		argv[0][0] == '\0')
		return B_BAD_VALUE;
	std::string path;
	if (!saffron::FindProgram(argv[0], &path))
		return B_ENTRY_NOT_FOUND;
	// execve refuses a folder as it refuses a file it may not run; a folder is no program.
	struct stat status;
	if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
		return B_NOT_AN_EXECUTABLE;
	std::vector<char*> arguments;
	for (int32 i = 0; i < argc; i++)
		arguments.push_back(const_cast<char*>(argv[i]));
	arguments.push_back(nullptr);
	char* const* variables =
		environment != nullptr ? const_cast<char* const*>(environment) : environ;
	pid_t team = -1;
	const int error = saffron::StartProgram(
		path.c_str(), arguments.data(), variables, saffron::ProgramStart::kHeld, &team);
	if (error != 0)
		return saffron::LoadError(error);
	const status_t listed = saffron::LoadedTeams::Default().Add(team);
	return listed == B_OK ? team : static_cast<thread_id>(listed);
}

status_t kill_team(team_id team)
{
	const pid_t process = saffron::TeamOf(team);
	if (process <= 0)
		return B_BAD_TEAM_ID;
	if (process == B_SYSTEM_TEAM)
		return B_NOT_ALLOWED;
	team_info info;
	if (saffron::FillTeamInfo(process, &info) != B_OK)
		return B_BAD_TEAM_ID;
	if (kill(process, SIGKILL) != 0)
		return errno == EPERM ? static_cast<status_t>(B_NOT_ALLOWED) : B_BAD_TEAM_ID;
	return B_OK;
}

status_t _get_team_info(team_id team, team_info* info, size_t size)
{
	if (info == nullptr || size < sizeof(team_info))
		return B_BAD_VALUE;
	const pid_t process = saffron::TeamOf(team);
	if (process <= 0)
		return B_BAD_TEAM_ID;
	return saffron::FillTeamInfo(process, info);
}

status_t _get_next_team_info(int32* cookie, team_info* info, size_t size)
{
	if (cookie == nullptr || info == nullptr || size < sizeof(team_info))
		return B_BAD_VALUE;
	const std::vector<int32> teams = saffron::NumberedEntries("/proc");
	// The cookie is the last id given, so teams that come and go between calls do not shift the
	// others.
	for (int32 id : teams) {
		if (id > *cookie && saffron::FillTeamInfo(id, info) == B_OK) {
			*cookie = id;
			return B_OK;
		}
	}
	return B_BAD_VALUE;
}

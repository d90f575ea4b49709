// Threads: spawning born-suspended threads, waiting for them, their names, states and mailboxes.
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KernelPrivate.h"
#include "OS.h"
#include "TeamPrivate.h"

namespace saffron {

namespace {

// Linux keeps 15 bytes of a thread's name.
constexpr size_t kKernelNameLength = 15;

thread_id CurrentThreadId()
{
	thread_local const thread_id sId = static_cast<thread_id>(syscall(SYS_gettid));
	return sId;
}

std::string TaskPath(thread_id thread, const char* file)
{
	return "/proc/self/task/" + std::to_string(thread) + "/" + file;
}

bool TaskExists(thread_id thread)
{
	return thread > 0 && access(TaskPath(thread, "").c_str(), F_OK) == 0;
}

std::string TaskName(thread_id thread)
{
	std::ifstream comm(TaskPath(thread, "comm"));
	std::string name;
	std::getline(comm, name);
	return name;
}

// The kernel's view of a task: its state letter and its user and system times.
struct TaskStat {
	char state = '?';
	bigtime_t userTime = 0;
	bigtime_t kernelTime = 0;
};

TaskStat ReadTaskStat(thread_id thread)
{
	TaskStat stat;
	std::ifstream file(TaskPath(thread, "stat"));
	std::string line;
	std::getline(file, line);
	// The name, in parentheses, may hold spaces; the fields after it do not.
	const size_t close = line.rfind(')');
	if (close == std::string::npos)
		return stat;
	unsigned long user = 0;
	unsigned long system = 0;
	if (sscanf(line.c_str() + close + 1, " %c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu",
			&stat.state, &user, &system) >= 1) {
		const long ticks = sysconf(_SC_CLK_TCK);
		if (ticks > 0) {
			stat.userTime = static_cast<bigtime_t>(user) * 1000000 / ticks;
			stat.kernelTime = static_cast<bigtime_t>(system) * 1000000 / ticks;
		}
	}
	return stat;
}

// One thread known to the kernel calls: every spawned thread, and any other thread of the
// process once it uses its mailbox, registers exit callbacks or is a looper's.
struct ThreadRecord {
	enum class State { kBorn, kRunning, kSuspended, kEnded };

	std::mutex mutex;
	std::condition_variable changed;
	thread_id id = -1;
	std::string name;
	int32 priority = B_NORMAL_PRIORITY;
	bool spawned = false;
	State state = State::kRunning;
	bool killed = false;
	bool exitValueSet = false;
	status_t exitValue = B_OK;
	// A waiter took the exit value; the record is forgotten.
	bool collected = false;
	bool receiving = false;
	thread_func function = nullptr;
	void* data = nullptr;

	// The mailbox: one message at a time.
	bool hasData = false;
	int32 code = 0;
	std::vector<char> bytes;
	thread_id sender = -1;
};

class ThreadTable {
public:
	static ThreadTable& Default()
	{
		// Never destroyed: threads still ending at exit use it.
		static ThreadTable* sTable = new ThreadTable;
		return *sTable;
	}

	std::shared_ptr<ThreadRecord> Find(thread_id id)
	{
		std::scoped_lock guard(fMutex);
		auto found = fRecords.find(id);
		return found != fRecords.end() ? found->second : nullptr;
	}

	void Put(const std::shared_ptr<ThreadRecord>& record)
	{
		std::scoped_lock guard(fMutex);
		// The kernel reuses the ids of ended threads: the newer thread wins.
		fRecords[record->id] = record;
		_SweepIfLarge();
	}

	// The record of another live thread of the process, made when it has none yet.
	std::shared_ptr<ThreadRecord> FindOrAdopt(thread_id id)
	{
		std::shared_ptr<ThreadRecord> record = Find(id);
		if (record != nullptr || !TaskExists(id))
			return record;
		return FindOrMake(id);
	}

	// The record of a live thread, made in one step so that two threads asking at once (the
	// thread itself and a sender) get the same one. A record of an ended thread whose id the
	// kernel gave again is replaced.
	std::shared_ptr<ThreadRecord> FindOrMake(thread_id id)
	{
		std::scoped_lock guard(fMutex);
		std::shared_ptr<ThreadRecord>& slot = fRecords[id];
		if (slot != nullptr) {
			std::scoped_lock recordGuard(slot->mutex);
			if (slot->state != ThreadRecord::State::kEnded)
				return slot;
		}
		slot = std::make_shared<ThreadRecord>();
		slot->id = id;
		std::shared_ptr<ThreadRecord> record = slot;
		_SweepIfLarge();
		return record;
	}

	std::shared_ptr<ThreadRecord> FindByName(const char* name)
	{
		std::scoped_lock guard(fMutex);
		for (const auto& [id, record] : fRecords) {
			std::scoped_lock recordGuard(record->mutex);
			if (record->state != ThreadRecord::State::kEnded && record->name == name)
				return record;
		}
		return nullptr;
	}

private:
	ThreadTable() = default;

	// Ended threads stay known while their task lingers, so that they are not taken for new
	// threads of the process; those whose task is gone are forgotten once the table has doubled.
	void _SweepIfLarge()
	{
		if (fRecords.size() < fSweepAt)
			return;
		std::erase_if(fRecords, [](const auto& entry) {
			std::scoped_lock guard(entry.second->mutex);
			return entry.second->state == ThreadRecord::State::kEnded &&
				(entry.second->collected || !entry.second->spawned) && !TaskExists(entry.first);
		});
		fSweepAt = std::max<size_t>(64, 2 * fRecords.size());
	}

	std::mutex fMutex;
	std::unordered_map<thread_id, std::shared_ptr<ThreadRecord>> fRecords;
	size_t fSweepAt = 64;
};

// The callbacks on_exit_thread registered in this thread, run once when it ends.
class ExitCallbacks {
public:
	~ExitCallbacks() { Run(); }

	void Add(void (*callback)(void*), void* data) { fCallbacks.emplace_back(callback, data); }
	void Run()
	{
		while (!fCallbacks.empty()) {
			const auto [callback, data] = fCallbacks.back();
			fCallbacks.pop_back();
			callback(data);
		}
	}

private:
	std::vector<std::pair<void (*)(void*), void*>> fCallbacks;
};

thread_local ExitCallbacks tExitCallbacks;

void MarkEnded(ThreadRecord& record, status_t value)
{
	std::scoped_lock guard(record.mutex);
	if (!record.exitValueSet) {
		record.exitValue = value;
		record.exitValueSet = true;
	}
	record.state = ThreadRecord::State::kEnded;
	record.changed.notify_all();
}

// The calling thread's record. For a thread not spawned here it is made at first use and
// marked ended, and forgotten, when the thread ends.
class SelfRecord {
public:
	~SelfRecord()
	{
		if (fRecord == nullptr || fRecord->spawned)
			return;
		MarkEnded(*fRecord, B_OK);
	}

	const std::shared_ptr<ThreadRecord>& Get()
	{
		if (fRecord == nullptr)
			fRecord = ThreadTable::Default().FindOrMake(CurrentThreadId());
		return fRecord;
	}

	void Set(std::shared_ptr<ThreadRecord> record) { fRecord = std::move(record); }

private:
	std::shared_ptr<ThreadRecord> fRecord;
};

thread_local SelfRecord tSelf;

// Marks a spawned thread ended when its function returns or exit_thread unwinds it.
class EndOfThread {
public:
	explicit EndOfThread(ThreadRecord& record) :
		fRecord(record)
	{
	}
	~EndOfThread()
	{
		tExitCallbacks.Run();
		MarkEnded(fRecord, B_OK);
	}

private:
	ThreadRecord& fRecord;
};

void* ThreadEntry(void* argument)
{
	std::shared_ptr<ThreadRecord> record(
		std::move(*static_cast<std::shared_ptr<ThreadRecord>*>(argument)));
	delete static_cast<std::shared_ptr<ThreadRecord>*>(argument);
	tSelf.Set(record);
	{
		std::unique_lock guard(record->mutex);
		pthread_setname_np(pthread_self(), record->name.substr(0, kKernelNameLength).c_str());
		record->id = CurrentThreadId();
		record->changed.notify_all();
		record->changed.wait(guard, [&] { return record->state != ThreadRecord::State::kBorn; });
		if (record->killed) {
			guard.unlock();
			MarkEnded(*record, B_INTERRUPTED);
			return nullptr;
		}
	}
	EndOfThread end(*record);
	const status_t value = record->function(record->data);
	std::scoped_lock guard(record->mutex);
	if (!record->exitValueSet) {
		record->exitValue = value;
		record->exitValueSet = true;
	}
	return nullptr;
}

void SetKernelName(thread_id thread, const std::string& name)
{
	const std::string shortName = name.substr(0, kKernelNameLength);
	if (thread == CurrentThreadId()) {
		pthread_setname_np(pthread_self(), shortName.c_str());
		return;
	}
	std::ofstream comm(TaskPath(thread, "comm"));
	comm << shortName;
}

} // namespace

void CopyKernelName(char (&into)[B_OS_NAME_LENGTH], const char* name)
{
	strncpy(into, name != nullptr ? name : "", B_OS_NAME_LENGTH - 1);
	into[B_OS_NAME_LENGTH - 1] = '\0';
}

} // namespace saffron

using saffron::ThreadRecord;
using saffron::ThreadTable;
using State = saffron::ThreadRecord::State;

thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data)
{
	if (function == nullptr)
		return B_BAD_VALUE;
	auto record = std::make_shared<ThreadRecord>();
	record->name = name != nullptr ? name : "thread";
	record->priority = priority;
	record->spawned = true;
	record->state = State::kBorn;
	record->function = function;
	record->data = data;

	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
	pthread_t handle;
	auto* argument = new std::shared_ptr<ThreadRecord>(record);
	const int error = pthread_create(&handle, &attributes, saffron::ThreadEntry, argument);
	pthread_attr_destroy(&attributes);
	if (error != 0) {
		delete argument;
		return error == ENOMEM ? static_cast<status_t>(B_NO_MEMORY) : B_NO_MORE_THREADS;
	}
	thread_id id;
	{
		std::unique_lock guard(record->mutex);
		record->changed.wait(guard, [&] { return record->id >= 0; });
		id = record->id;
	}
	ThreadTable::Default().Put(record);
	return id;
}

status_t resume_thread(thread_id thread)
{
	if (std::optional<status_t> team = saffron::ResumeLoadedTeam(thread))
		return *team;
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().Find(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	std::scoped_lock guard(record->mutex);
	switch (record->state) {
	case State::kBorn:
	case State::kSuspended:
		record->state = State::kRunning;
		record->changed.notify_all();
		return B_OK;
	case State::kRunning:
		return B_BAD_THREAD_STATE;
	case State::kEnded:
		break;
	}
	return B_BAD_THREAD_ID;
}

status_t suspend_thread(thread_id thread)
{
	if (thread == find_thread(nullptr)) {
		const std::shared_ptr<ThreadRecord>& record = saffron::tSelf.Get();
		std::unique_lock guard(record->mutex);
		record->state = State::kSuspended;
		record->changed.wait(guard, [&] { return record->state != State::kSuspended; });
		return B_OK;
	}
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().Find(thread);
	if (record == nullptr)
		return saffron::TaskExists(thread) ? static_cast<status_t>(B_NOT_ALLOWED) : B_BAD_THREAD_ID;
	std::scoped_lock guard(record->mutex);
	switch (record->state) {
	case State::kBorn:
	case State::kSuspended:
		return B_OK;
	case State::kRunning:
		return B_NOT_ALLOWED;
	case State::kEnded:
		break;
	}
	return B_BAD_THREAD_ID;
}

status_t wait_for_thread(thread_id thread, status_t* exitValue)
{
	if (thread == find_thread(nullptr))
		return B_WOULD_BLOCK;
	if (std::optional<status_t> team = saffron::WaitForLoadedTeam(thread, exitValue))
		return *team;
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().FindOrAdopt(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	std::unique_lock guard(record->mutex);
	if (record->collected || (!record->spawned && record->state == State::kEnded))
		return B_BAD_THREAD_ID;
	if (record->state == State::kBorn) {
		record->state = State::kRunning;
		record->changed.notify_all();
	}
	if (!record->spawned && record->state != State::kEnded) {
		// A thread made elsewhere (a looper's, or a plain std::thread) that has not used the
		// kernel calls: its record cannot be marked when it ends, so its task is watched.
		while (record->state != State::kEnded) {
			if (!saffron::TaskExists(thread)) {
				record->state = State::kEnded;
				break;
			}
			record->changed.wait_for(guard, std::chrono::milliseconds(1));
		}
	}
	record->changed.wait(guard, [&] { return record->state == State::kEnded; });
	if (exitValue != nullptr)
		*exitValue = record->exitValue;
	// The value is collected once; the record stays until its task is gone (see the table).
	record->collected = true;
	return B_OK;
}

void exit_thread(status_t status)
{
	const std::shared_ptr<ThreadRecord>& record = saffron::tSelf.Get();
	{
		std::scoped_lock guard(record->mutex);
		record->exitValue = status;
		record->exitValueSet = true;
	}
	// Unwinds the stack, so destructors run, then ends the thread.
	pthread_exit(nullptr);
}

status_t kill_thread(thread_id thread)
{
	if (thread == find_thread(nullptr))
		exit_thread(B_INTERRUPTED);
	if (std::optional<status_t> team = saffron::KillLoadedTeam(thread))
		return *team;
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().Find(thread);
	if (record == nullptr)
		return saffron::TaskExists(thread) ? static_cast<status_t>(B_NOT_ALLOWED) : B_BAD_THREAD_ID;
	std::scoped_lock guard(record->mutex);
	if (record->state == State::kEnded)
		return B_BAD_THREAD_ID;
	if (record->state != State::kBorn)
		return B_NOT_ALLOWED;
	record->killed = true;
	record->state = State::kRunning;
	record->changed.notify_all();
	return B_OK;
}

thread_id find_thread(const char* name)
{
	if (name == nullptr)
		return saffron::CurrentThreadId();
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().FindByName(name);
	if (record != nullptr)
		return record->id;
	if (strlen(name) > saffron::kKernelNameLength)
		return B_NAME_NOT_FOUND;
	DIR* tasks = opendir("/proc/self/task");
	if (tasks == nullptr)
		return B_NAME_NOT_FOUND;
	thread_id found = B_NAME_NOT_FOUND;
	while (dirent* entry = readdir(tasks)) {
		const thread_id id = atoi(entry->d_name);
		if (id > 0 && saffron::TaskName(id) == name) {
			found = id;
			break;
		}
	}
	closedir(tasks);
	return found;
}

status_t rename_thread(thread_id thread, const char* newName)
{
	if (newName == nullptr)
		return B_BAD_VALUE;
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().FindOrAdopt(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	{
		std::scoped_lock guard(record->mutex);
		if (record->state == State::kEnded)
			return B_BAD_THREAD_ID;
		record->name = newName;
	}
	saffron::SetKernelName(thread, newName);
	return B_OK;
}

status_t set_thread_priority(thread_id thread, int32 newPriority)
{
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().FindOrAdopt(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	std::scoped_lock guard(record->mutex);
	const int32 old = record->priority;
	record->priority = newPriority;
	return old;
}

status_t get_thread_info(thread_id thread, thread_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().Find(thread);
	bool known = saffron::TaskExists(thread);
	if (record != nullptr && !known) {
		std::scoped_lock guard(record->mutex);
		known = record->state != State::kEnded;
	}
	if (!known)
		return B_BAD_THREAD_ID;
	*info = thread_info{};
	info->thread = thread;
	info->team = getpid();
	info->priority = B_NORMAL_PRIORITY;
	info->sem = -1;
	const saffron::TaskStat stat = saffron::ReadTaskStat(thread);
	info->user_time = stat.userTime;
	info->kernel_time = stat.kernelTime;
	info->state = stat.state == 'R' ? B_THREAD_RUNNING : B_THREAD_WAITING;
	std::string name = saffron::TaskName(thread);
	if (record != nullptr) {
		std::scoped_lock guard(record->mutex);
		if (!record->name.empty())
			name = record->name;
		info->priority = record->priority;
		if (record->state == State::kBorn || record->state == State::kSuspended)
			info->state = B_THREAD_SUSPENDED;
		else if (record->receiving)
			info->state = B_THREAD_RECEIVING;
	}
	saffron::CopyKernelName(info->name, name.c_str());
	return B_OK;
}

status_t get_next_thread_info(team_id team, int32* cookie, thread_info* info)
{
	if (cookie == nullptr || info == nullptr || (team != 0 && team != getpid()))
		return B_BAD_VALUE;
	const std::vector<int32> threads = saffron::NumberedEntries("/proc/self/task");
	// The cookie is the last id given, so threads that come and go between calls do not shift
	// the others.
	for (thread_id id : threads) {
		if (id > *cookie && get_thread_info(id, info) == B_OK) {
			*cookie = id;
			return B_OK;
		}
	}
	return B_BAD_VALUE;
}

status_t on_exit_thread(void (*callback)(void*), void* data)
{
	if (callback == nullptr)
		return B_BAD_VALUE;
	saffron::tExitCallbacks.Add(callback, data);
	return B_OK;
}

status_t send_data(thread_id thread, int32 code, const void* buffer, size_t bufferSize)
{
	if (buffer == nullptr && bufferSize > 0)
		return B_BAD_VALUE;
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().FindOrAdopt(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	std::unique_lock guard(record->mutex);
	record->changed.wait(guard, [&] { return !record->hasData || record->state == State::kEnded; });
	if (record->state == State::kEnded)
		return B_BAD_THREAD_ID;
	const char* bytes = static_cast<const char*>(buffer);
	record->bytes.assign(bytes, bytes + bufferSize);
	record->code = code;
	record->sender = find_thread(nullptr);
	record->hasData = true;
	record->changed.notify_all();
	return B_OK;
}

int32 receive_data(thread_id* sender, void* buffer, size_t bufferSize)
{
	const std::shared_ptr<ThreadRecord>& record = saffron::tSelf.Get();
	std::unique_lock guard(record->mutex);
	record->receiving = true;
	record->changed.wait(guard, [&] { return record->hasData; });
	record->receiving = false;
	if (buffer != nullptr)
		memcpy(buffer, record->bytes.data(), std::min(bufferSize, record->bytes.size()));
	if (sender != nullptr)
		*sender = record->sender;
	record->hasData = false;
	record->bytes.clear();
	record->changed.notify_all();
	return record->code;
}

bool has_data(thread_id thread)
{
	std::shared_ptr<ThreadRecord> record = ThreadTable::Default().Find(thread);
	if (record == nullptr)
		return false;
	std::scoped_lock guard(record->mutex);
	return record->hasData;
}

// Counting semaphores that serve their waiters in order, with timeouts and deletion.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <unordered_map>

#include "KernelPrivate.h"
#include "OS.h"

namespace saffron {

namespace {

// Keeps counting semaphores in a process-wide table from ids to shared objects. Calls on an id
// look it up under the table's lock and then work under the semaphore's own lock, without holding
// both. An acquirer that cannot be served at once queues a record on its own stack and sleeps; a
// release raises the count and hands it out from the front of the queue. Deletion takes the id out
// of the table before waking the sleepers, whose shared pointers keep the object alive until they
// have left.
constexpr uint32 kMaxSemaphores = 65536;

struct Semaphore {
	// One waiting acquirer, served when it reaches the front and the count covers it.
	struct Waiter {
		int32 count;
		bool granted = false;
	};

	std::mutex mutex;
	std::condition_variable changed;
	std::string name;
	int32 available = 0;
	// Points at records on the waiting threads' stacks, so each must be out of the queue before
	// its acquire_sem_etc returns.
	std::deque<Waiter*> waiters;
	bool deleted = false;
	thread_id latestHolder = -1;

	// Hands the count to waiters in order; a waiter that wants more than there is holds up
	// those behind it, so a large request is not starved by small ones.
	void Serve()
	{
		bool woke = false;
		// With 3 available and waiters for 2, 2 and 1, the first is served; the second needs more
		// than the 1 left, so the third waits too.
		while (!waiters.empty() && available >= waiters.front()->count) {
			available -= waiters.front()->count;
			waiters.front()->granted = true;
			waiters.pop_front();
			woke = true;
		}
		// All waiters share one condition variable and each tests its own record, so waking a
		// single thread could wake the wrong one.
		if (woke)
			changed.notify_all();
	}

	// Goes below zero while threads wait: 1 available with waiters for 3 and 2 gives -4.
	int32 Count() const
	{
		int32 count = available;
		for (const Waiter* waiter : waiters)
			count -= waiter->count;
		return count;
	}
};

class SemaphoreTable {
public:
	static SemaphoreTable& Default()
	{
		// Never deleted, so calls made while statics are destroyed at exit still find it.
		static SemaphoreTable* sTable = new SemaphoreTable;
		return *sTable;
	}

	sem_id Add(std::shared_ptr<Semaphore> semaphore)
	{
		std::scoped_lock guard(fMutex);
		if (fSemaphores.size() >= kMaxSemaphores)
			return B_NO_MORE_SEMS;
		// Ids are not reused until the counter wraps, so a stale id rarely names a new one.
		do {
			fNextId = fNextId == INT32_MAX ? 1 : fNextId + 1;
		} while (fSemaphores.count(fNextId) != 0);
		fSemaphores.emplace(fNextId, std::move(semaphore));
		return fNextId;
	}

	std::shared_ptr<Semaphore> Find(sem_id id)
	{
		std::scoped_lock guard(fMutex);
		auto found = fSemaphores.find(id);
		return found != fSemaphores.end() ? found->second : nullptr;
	}

	// Lookup and removal share one hold of the lock, so of two threads deleting the same id only
	// one gets the semaphore.
	std::shared_ptr<Semaphore> Take(sem_id id)
	{
		std::scoped_lock guard(fMutex);
		auto found = fSemaphores.find(id);
		if (found == fSemaphores.end())
			return nullptr;
		std::shared_ptr<Semaphore> semaphore = std::move(found->second);
		fSemaphores.erase(found);
		return semaphore;
	}

	uint32 Count()
	{
		std::scoped_lock guard(fMutex);
		return static_cast<uint32>(fSemaphores.size());
	}

private:
	SemaphoreTable() = default;

	std::mutex fMutex;
	std::unordered_map<sem_id, std::shared_ptr<Semaphore>> fSemaphores;
	sem_id fNextId = 0;
};

} // namespace

uint32 CountSemaphores()
{
	return SemaphoreTable::Default().Count();
}

uint32 MaxSemaphores()
{
	return kMaxSemaphores;
}

} // namespace saffron

using saffron::Semaphore;
using saffron::SemaphoreTable;

sem_id create_sem(int32 count, const char* name)
{
	if (count < 0)
		return B_BAD_VALUE;
	auto semaphore = std::make_shared<Semaphore>();
	semaphore->available = count;
	semaphore->name = name != nullptr ? name : "unnamed semaphore";
	return SemaphoreTable::Default().Add(std::move(semaphore));
}

status_t delete_sem(sem_id sem)
{
	std::shared_ptr<Semaphore> semaphore = SemaphoreTable::Default().Take(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	std::scoped_lock guard(semaphore->mutex);
	semaphore->deleted = true;
	// The woken waiters return without removing their records, so the queue must drop them here.
	semaphore->waiters.clear();
	semaphore->changed.notify_all();
	return B_OK;
}

status_t acquire_sem(sem_id sem)
{
	return acquire_sem_etc(sem, 1, 0, 0);
}

status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout)
{
	if (count < 1)
		return B_BAD_VALUE;
	std::shared_ptr<Semaphore> semaphore = SemaphoreTable::Default().Find(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	const saffron::Deadline deadline = saffron::Deadline::From(flags, timeout);
	std::unique_lock guard(semaphore->mutex);
	// The semaphore may have been deleted between the lookup and the lock.
	if (semaphore->deleted)
		return B_BAD_SEM_ID;
	// The queue must be empty as well, or a newcomer would overtake those already waiting.
	if (semaphore->waiters.empty() && semaphore->available >= count) {
		semaphore->available -= count;
		semaphore->latestHolder = find_thread(nullptr);
		return B_OK;
	}
	Semaphore::Waiter waiter{count};
	semaphore->waiters.push_back(&waiter);
	const status_t status = deadline.Wait(
		semaphore->changed, guard, [&] { return waiter.granted || semaphore->deleted; });
	// Tested before the grant: a waiter served but not yet awake when the semaphore is deleted
	// also reports the deletion.
	if (semaphore->deleted)
		return B_BAD_SEM_ID;
	if (waiter.granted) {
		semaphore->latestHolder = find_thread(nullptr);
		return B_OK;
	}
	// Given up: those behind may now be served.
	std::erase(semaphore->waiters, &waiter);
	semaphore->Serve();
	return status;
}

status_t release_sem(sem_id sem)
{
	return release_sem_etc(sem, 1, 0);
}

status_t release_sem_etc(sem_id sem, int32 count, uint32 flags)
{
	if (count < 1 && (flags & B_RELEASE_ALL) == 0)
		return B_BAD_VALUE;
	std::shared_ptr<Semaphore> semaphore = SemaphoreTable::Default().Find(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	std::scoped_lock guard(semaphore->mutex);
	if (semaphore->deleted)
		return B_BAD_SEM_ID;
	if ((flags & B_RELEASE_IF_WAITING_ONLY) != 0 && semaphore->waiters.empty())
		return B_OK;
	if ((flags & B_RELEASE_ALL) != 0) {
		// The grants take nothing from `available`: with 1 available and waiters for 3 and 2, the
		// reported count goes from -4 to 1.
		for (Semaphore::Waiter* waiter : semaphore->waiters)
			waiter->granted = true;
		semaphore->waiters.clear();
		semaphore->changed.notify_all();
		return B_OK;
	}
	// `available` is never negative, so this subtraction cannot overflow, as adding first could.
	if (count > INT32_MAX - semaphore->available)
		return B_BAD_VALUE;
	semaphore->available += count;
	semaphore->Serve();
	return B_OK;
}

status_t get_sem_count(sem_id sem, int32* count)
{
	if (count == nullptr)
		return B_BAD_VALUE;
	std::shared_ptr<Semaphore> semaphore = SemaphoreTable::Default().Find(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	std::scoped_lock guard(semaphore->mutex);
	*count = semaphore->Count();
	return B_OK;
}

status_t get_sem_info(sem_id sem, sem_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::shared_ptr<Semaphore> semaphore = SemaphoreTable::Default().Find(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	std::scoped_lock guard(semaphore->mutex);
	*info = sem_info{};
	info->sem = sem;
	info->team = getpid();
	saffron::CopyKernelName(info->name, semaphore->name.c_str());
	info->count = semaphore->Count();
	info->latest_holder = semaphore->latestHolder;
	return B_OK;
}

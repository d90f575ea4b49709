// The roster of live loopers and handlers, and the count of pending work behind WaitIdle().
#include "LooperRoster.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <vector>

#include <Looper.h>

#include "LooperPort.h"
#include "MessengerAccess.h"
#include "WaitFor.h"

namespace saffron {

LooperRoster& LooperRoster::Default()
{
	static LooperRoster* sRoster = new LooperRoster;
	return *sRoster;
}

LooperRoster::LooperRoster() :
	fNextLooperId(1),
	fNextHandlerToken(kPreferredHandlerToken + 1),
	fPendingWork(0)
{
}

int64 LooperRoster::AddLooper(BLooper* looper, int32 token, std::shared_ptr<LooperPort> port)
{
	std::scoped_lock guard(fMutex);
	const int64 id = fNextLooperId++;
	fLoopers.emplace(id, LooperEntry{looper, token, std::move(port)});
	fLooperIds[looper] = id;
	return id;
}

void LooperRoster::RemoveLooper(int64 id)
{
	std::shared_ptr<LooperPort> port;
	{
		std::scoped_lock guard(fMutex);
		auto found = fLoopers.find(id);
		if (found == fLoopers.end())
			return;
		port = std::move(found->second.port);
		fLooperIds.erase(found->second.looper);
		fLoopers.erase(found);
	}
	fLooperRemoved.notify_all();
}

const LooperRoster::LooperEntry* LooperRoster::_Find(const BLooper* looper) const
{
	auto id = fLooperIds.find(looper);
	if (id == fLooperIds.end())
		return nullptr;
	return &fLoopers.at(id->second);
}

std::shared_ptr<LooperPort> LooperRoster::PortFor(int64 id) const
{
	std::shared_lock guard(fMutex);
	auto found = fLoopers.find(id);
	if (found == fLoopers.end() || found->second.port->IsClosed())
		return nullptr;
	return found->second.port;
}

std::shared_ptr<LooperPort> LooperRoster::PortFor(const BLooper* looper) const
{
	std::shared_lock guard(fMutex);
	const LooperEntry* entry = _Find(looper);
	return entry != nullptr ? entry->port : nullptr;
}

int64 LooperRoster::IdOf(const BLooper* looper) const
{
	std::shared_lock guard(fMutex);
	const LooperEntry* entry = _Find(looper);
	return entry != nullptr && !entry->port->IsClosed() ? fLooperIds.at(looper) : 0;
}

BLooper* LooperRoster::LooperFor(int64 id) const
{
	std::shared_lock guard(fMutex);
	auto found = fLoopers.find(id);
	if (found == fLoopers.end() || found->second.port->IsClosed())
		return nullptr;
	return found->second.looper;
}

BMessenger LooperRoster::MessengerFor(int64 id) const
{
	std::shared_lock guard(fMutex);
	auto found = fLoopers.find(id);
	if (found == fLoopers.end() || found->second.port->IsClosed())
		return BMessenger();
	return MessengerAccess::Make(id, found->second.token);
}

BLooper* LooperRoster::LooperForThread(thread_id thread) const
{
	if (thread < 0)
		return nullptr;
	std::shared_lock guard(fMutex);
	for (const auto& [id, entry] : fLoopers) {
		if (entry.port->Thread() == thread && !entry.port->IsClosed())
			return entry.looper;
	}
	return nullptr;
}

int32 LooperRoster::CountLoopers() const
{
	std::shared_lock guard(fMutex);
	return static_cast<int32>(fLoopers.size());
}

std::vector<int64> LooperRoster::LooperIds() const
{
	std::vector<int64> ids;
	{
		std::shared_lock guard(fMutex);
		for (const auto& [id, entry] : fLoopers) {
			if (!entry.port->IsClosed())
				ids.push_back(id);
		}
	}
	std::sort(ids.begin(), ids.end());
	return ids;
}

void LooperRoster::QuitAll(const BLooper* except)
{
	// A looper whose Quit() declines is tried once, not for ever.
	std::unordered_set<int64> tried;
	for (;;) {
		int64 id = 0;
		BLooper* looper = nullptr;
		std::shared_ptr<LooperPort> port;
		{
			std::shared_lock guard(fMutex);
			for (const auto& [candidate, entry] : fLoopers) {
				if (entry.looper != except && !entry.port->IsClosed() &&
					tried.count(candidate) == 0) {
					id = candidate;
					looper = entry.looper;
					port = entry.port;
					break;
				}
			}
		}
		if (looper == nullptr)
			break;
		tried.insert(id);
		// Holding the lock of an open port, the looper cannot be deleted under us: every
		// deletion closes the port with the lock held first.
		if (port->Lock(B_INFINITE_TIMEOUT) != B_OK)
			continue;
		looper->Quit();
	}

	std::shared_lock guard(fMutex);
	fLooperRemoved.wait(guard, [this, except] {
		for (const auto& [id, entry] : fLoopers) {
			if (entry.looper != except && entry.port->IsClosed())
				return false;
		}
		return true;
	});
}

int32 LooperRoster::AddHandler(BHandler* handler)
{
	std::scoped_lock guard(fMutex);
	const int32 token = fNextHandlerToken++;
	fHandlers.emplace(token, handler);
	return token;
}

void LooperRoster::RemoveHandler(int32 token)
{
	std::scoped_lock guard(fMutex);
	fHandlers.erase(token);
}

BHandler* LooperRoster::HandlerFor(int32 token) const
{
	std::shared_lock guard(fMutex);
	auto found = fHandlers.find(token);
	return found != fHandlers.end() ? found->second : nullptr;
}

BHandler* LooperRoster::HandlerFor(int32 token, const BLooper* looper) const
{
	std::shared_lock guard(fMutex);
	auto found = fHandlers.find(token);
	if (found == fHandlers.end() || found->second->Looper() != looper)
		return nullptr;
	return found->second;
}

status_t LooperRoster::WaitIdle(bigtime_t timeout)
{
	const std::shared_ptr<LooperPort> own = PortFor(LooperForThread(find_thread(nullptr)));
	const bool dispatching = own != nullptr && own->IsRunning();
	assert(!dispatching && "LooperRoster::WaitIdle from a running looper's own thread");
	if (dispatching)
		return B_WOULD_BLOCK;

	// Work queued at a looper the caller holds could not be done while it waits: the caller's
	// locks are given back (as its outermost Unlock() would, so a window shows what the caller
	// drew) and taken again before returning, unless the looper went meanwhile.
	struct Held {
		BLooper* looper;
		std::shared_ptr<LooperPort> port;
		int32 count;
	};
	std::vector<Held> held;
	{
		std::shared_lock guard(fMutex);
		for (const auto& [id, entry] : fLoopers) {
			// A closing looper's own destructor keeps its lock to the end.
			if (entry.port->IsLockedByCaller() && !entry.port->IsClosed())
				held.push_back({entry.looper, entry.port, entry.port->CountLocks()});
		}
	}
	// Holding their locks, the caller keeps these loopers alive until it lets go.
	for (const Held& each : held) {
		for (int32 i = 0; i < each.count; i++)
			each.looper->Unlock();
	}

	bool idle;
	{
		std::unique_lock guard(fIdleMutex);
		idle = WaitFor(fIdle, guard, timeout, [this] { return fPendingWork.load() == 0; });
	}

	for (const Held& each : held) {
		for (int32 i = 0; i < each.count; i++) {
			if (each.port->Lock(B_INFINITE_TIMEOUT) != B_OK)
				break;
		}
	}
	return idle ? B_OK : B_TIMED_OUT;
}

void LooperRoster::BeginWork(int64 count)
{
	fPendingWork.fetch_add(count);
}

void LooperRoster::EndWork(int64 count)
{
	const int64 before = fPendingWork.fetch_sub(count);
	assert(before >= count && "LooperRoster::EndWork without matching BeginWork");
	if (before == count) {
		// Taken so that a waiter between testing and waiting cannot miss the wake-up.
		std::scoped_lock guard(fIdleMutex);
		fIdle.notify_all();
	}
}

} // namespace saffron

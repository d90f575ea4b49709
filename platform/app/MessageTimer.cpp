// The shared timer thread behind BMessageRunner.
#include "MessageTimer.h"

#include <algorithm>
#include <system_error>

namespace saffron {

namespace {

// Stops the timer's thread when the process exits, so it never runs beside the static
// destructors that follow.
struct StopAtExit {
	// If no runner was ever made, Default() creates the timer here and Stop() finds no thread to
	// join.
	~StopAtExit() { MessageTimer::Default().Stop(); }
} sStopAtExit;

} // namespace

MessageTimer& MessageTimer::Default()
{
	static MessageTimer* sTimer = new MessageTimer;
	return *sTimer;
}

MessageTimer::MessageTimer() :
	fNextId(1),
	fStopped(false)
{
}

status_t MessageTimer::Add(
	const BMessenger& target, const BMessage& message, bigtime_t interval, int32 count, int64* _id)
{
	std::scoped_lock guard(fMutex);
	// Tested under the mutex that Stop() sets it under, so no thread can be started after Stop()
	// has taken the old one away.
	if (fStopped)
		return B_NOT_ALLOWED;
	if (!fThread.joinable()) {
		try {
			// The new thread blocks on fMutex until Add() returns, so its first pass already sees
			// the entry added below.
			fThread = std::thread(&MessageTimer::_Run, this);
		} catch (const std::system_error&) {
			return B_NO_MEMORY;
		}
	}
	Entry entry;
	entry.target = target;
	entry.message = std::make_unique<BMessage>(message);
	entry.interval = std::chrono::microseconds(interval);
	entry.remaining = count;
	entry.due = Clock::now() + entry.interval;
	// Ids start at 1, which leaves 0 free for a runner to mean that it has no entry.
	const int64 id = fNextId++;
	fEntries.emplace(id, std::move(entry));
	// The thread may be asleep until a later entry is due, or with no deadline at all; waking it
	// makes it work out the earliest time again.
	fChanged.notify_all();
	*_id = id;
	return B_OK;
}

void MessageTimer::Remove(int64 id)
{
	std::scoped_lock guard(fMutex);
	fEntries.erase(id);
	fChanged.notify_all();
}

status_t MessageTimer::SetInterval(int64 id, bigtime_t interval)
{
	std::scoped_lock guard(fMutex);
	Entry* entry = _Running(id);
	if (entry == nullptr)
		return B_BAD_VALUE;
	entry->interval = std::chrono::microseconds(interval);
	entry->due = Clock::now() + entry->interval;
	fChanged.notify_all();
	return B_OK;
}

status_t MessageTimer::SetCount(int64 id, int32 count)
{
	std::scoped_lock guard(fMutex);
	Entry* entry = _Running(id);
	if (entry == nullptr)
		return B_BAD_VALUE;
	// The due time is unchanged, so the thread need not be woken.
	entry->remaining = count;
	return B_OK;
}

status_t MessageTimer::GetInfo(int64 id, bigtime_t* interval, int32* count)
{
	std::scoped_lock guard(fMutex);
	Entry* entry = _Running(id);
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (interval != nullptr)
		*interval = std::chrono::duration_cast<std::chrono::microseconds>(entry->interval).count();
	if (count != nullptr)
		*count = entry->remaining < 0 ? -1 : entry->remaining;
	return B_OK;
}

void MessageTimer::Stop()
{
	std::thread thread;
	{
		std::scoped_lock guard(fMutex);
		fStopped = true;
		fChanged.notify_all();
		// Taken out under the lock but joined outside it: _Run needs fMutex to leave its wait, so
		// joining with it held would deadlock. A second Stop() finds nothing to join.
		thread = std::move(fThread);
	}
	if (thread.joinable())
		thread.join();
}

void MessageTimer::_Run()
{
	// Held for the whole loop except inside the waits, which release it so that other threads can
	// change the entries.
	std::unique_lock guard(fMutex);
	while (!fStopped) {
		const Clock::time_point now = Clock::now();
		_PostDue(now);

		Clock::time_point next = Clock::time_point::max();
		for (const auto& [id, entry] : fEntries) {
			if (!entry.ended)
				next = std::min(next, entry.due);
		}
		// No entry is left to post, so only a change can end the wait. An early wake-up does no
		// harm, as each pass starts from the clock again.
		if (next == Clock::time_point::max())
			fChanged.wait(guard);
		else
			fChanged.wait_until(guard, next);
	}
}

void MessageTimer::_PostDue(Clock::time_point now)
{
	for (auto& [id, entry] : fEntries) {
		if (entry.ended || entry.due > now)
			continue;
		if (entry.target.SendMessage(entry.message.get()) != B_OK) {
			// The target is gone for good: a messenger never becomes valid again.
			entry.ended = true;
			continue;
		}
		// A count of 2 goes to 1 on the first post and to 0 on the second, which ends the entry. A
		// negative count fails the first test and is never decremented.
		if (entry.remaining > 0 && --entry.remaining == 0) {
			entry.ended = true;
			continue;
		}
		// With an interval of 50 ms and a message due at 100 ms, posting at 120 gives 150. Posting
		// at 260 also gives 150 at first, which has passed, so the next is due at 310.
		entry.due += entry.interval;
		if (entry.due <= now)
			entry.due = now + entry.interval;
	}
}

MessageTimer::Entry* MessageTimer::_Running(int64 id)
{
	auto found = fEntries.find(id);
	if (found == fEntries.end() || found->second.ended)
		return nullptr;
	// The pointer is good only while the caller holds fMutex, since Remove() may erase the entry
	// as soon as it is released.
	return &found->second;
}

} // namespace saffron

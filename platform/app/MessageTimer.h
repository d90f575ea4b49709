// The one timer thread of the process, which posts the messages of every BMessageRunner.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <SupportDefs.h>

namespace saffron {

// Each runner is one entry, named by an id that is never reused. The thread waits on a condition
// variable until the earliest entry is due or the entries change, and posts with the timer's
// mutex held: removing an entry therefore waits for a post in progress, and nothing is posted for
// an entry once Remove() has returned. Posting never blocks (queues have no fixed capacity), so
// holding the mutex meanwhile is short.
//
// An entry that has posted its last message, or whose target is gone, stays until its runner
// removes it but counts as ended.
//
// The timer is made at first use and never destroyed, so runners deleted late in the exit still
// find it; its thread starts with the first entry and is stopped and joined at exit.
class MessageTimer {
public:
	static MessageTimer& Default();

	MessageTimer(const MessageTimer&) = delete;
	MessageTimer& operator=(const MessageTimer&) = delete;

	// Adds an entry whose first message is due `interval` from now; `count` negative posts for
	// ever. The caller has checked the arguments. B_OK and the id in `_id`; B_NOT_ALLOWED once
	// stopped; B_NO_MEMORY when the thread cannot be started.
	status_t Add(const BMessenger& target, const BMessage& message, bigtime_t interval, int32 count,
		int64* _id);
	void Remove(int64 id);

	// B_BAD_VALUE for an entry that has ended or does not exist.
	status_t SetInterval(int64 id, bigtime_t interval);
	status_t SetCount(int64 id, int32 count);
	status_t GetInfo(int64 id, bigtime_t* interval, int32* count);

	// Ends the thread and joins it; entries post nothing afterwards and no entry can be added.
	void Stop();

private:
	using Clock = std::chrono::steady_clock;

	struct Entry {
		BMessenger target;
		std::unique_ptr<BMessage> message;
		Clock::duration interval;
		// Messages still to post; negative: no end.
		int32 remaining;
		Clock::time_point due;
		bool ended = false;
	};

	MessageTimer();
	~MessageTimer() = delete;

	void _Run();
	// Posts for every entry that is due at `now` and schedules its next message.
	void _PostDue(Clock::time_point now);
	// The entry with `id` while it has not ended, or null.
	Entry* _Running(int64 id);

	std::mutex fMutex;
	std::condition_variable fChanged;
	std::map<int64, Entry> fEntries;
	int64 fNextId;
	std::thread fThread;
	bool fStopped;
};

} // namespace saffron

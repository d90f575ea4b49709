// A timer that posts copies of a message to a target at a fixed interval.
#pragma once

#include <Messenger.h>
#include <OS.h>
#include <SupportDefs.h>

class BMessage;

// A runner posts a copy of its message to its target every `interval` microseconds, the first one
// interval after it is made, `count` times or, with a negative count, until it is deleted.
// Deleting it stops it: once the destructor has returned, nothing more is posted. Every runner of
// the process is served by one shared timer thread, which sleeps until the next runner is due and
// is stopped at exit.
//
// The timer keeps to its schedule: each message is due one interval after the previous one was
// due, so the runner does not drift; when the timer falls more than an interval behind, it posts
// once and goes on from then rather than posting the messages it missed all at once.
class _EXPORT BMessageRunner {
public:
	// Keeps a copy of `message`; the caller keeps `message`. InitCheck() says whether the runner
	// runs: B_BAD_VALUE without a message, with an interval that is not positive, a count of 0 or a
	// target that is not valid; B_NOT_ALLOWED once the process is exiting.
	BMessageRunner(
		BMessenger target, const BMessage* message, bigtime_t interval, int32 count = -1);
	virtual ~BMessageRunner();

	BMessageRunner(const BMessageRunner&) = delete;
	BMessageRunner& operator=(const BMessageRunner&) = delete;

	status_t InitCheck() const;

	// The next message is due `interval` microseconds from now, and the ones after it at that
	// interval. B_BAD_VALUE when the interval is not positive or the runner no longer runs (it was
	// never set up, has posted its last message, or its target is gone).
	status_t SetInterval(bigtime_t interval);
	// Posts `count` more messages, or with a negative count keeps posting for ever; the schedule
	// is unchanged. B_BAD_VALUE for a count of 0 or when the runner no longer runs.
	status_t SetCount(int32 count);
	// The interval and the number of messages still to post (-1: no end). B_BAD_VALUE when the
	// runner no longer runs.
	status_t GetInfo(bigtime_t* interval, int32* count) const;

private:
	// The runner's entry at the timer, 0 when it never got one.
	int64 fId;
	status_t fInitStatus;
};

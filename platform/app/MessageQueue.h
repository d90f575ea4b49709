// A queue of messages: a looper's own (BLooper::MessageQueue), or one an application keeps.
#pragma once

#include <memory>

#include <Message.h>
#include <SupportDefs.h>

class BLooper;

namespace saffron {
class LooperPort;
} // namespace saffron

// The queue owns the messages in it. A looper's queue is the one its loop takes messages from,
// oldest first, so a handler can look at what waits (a view's MouseMoved skipping a move when a
// newer one is queued: Window()->MessageQueue()->FindMessage(B_MOUSE_MOVED, 0)), take messages
// out or add some. Every call takes the queue's lock for its own span; a caller that keeps a
// message pointer across calls, or wants several calls to see the same queue, holds Lock() (the
// loop takes no message meanwhile). Messages posted meanwhile still join at the end.
class _EXPORT BMessageQueue {
public:
	BMessageQueue();
	// Deletes the messages still queued.
	virtual ~BMessageQueue();

	BMessageQueue(const BMessageQueue&) = delete;
	BMessageQueue& operator=(const BMessageQueue&) = delete;

	// The queue takes ownership of `message` and puts it at the end; in a looper's queue it goes
	// to the looper's preferred handler.
	void AddMessage(BMessage* message);
	// Takes `message` out of the queue without deleting it: the caller owns it again.
	void RemoveMessage(BMessage* message);
	int32 CountMessages() const;
	bool IsEmpty() const;
	// The message at `index` (0 is the oldest), or the `index`-th of those whose what code is
	// `what`; null when there is none. The queue keeps it. A what code alone reads as an index:
	// give the index too, FindMessage(B_MOUSE_MOVED, 0).
	BMessage* FindMessage(int32 index) const;
	BMessage* FindMessage(uint32 what, int32 index = 0) const;
	// Takes the oldest message out of the queue, which the caller then owns; null when empty.
	BMessage* NextMessage();
	// Whether `message` is the oldest message queued.
	bool IsNextMessage(const BMessage* message) const;

	// The queue's lock, recursive. Lock() always succeeds.
	bool Lock();
	void Unlock();
	bool IsLocked() const;

private:
	friend class BLooper;

	// A looper's queue: the messages its port holds.
	explicit BMessageQueue(std::shared_ptr<saffron::LooperPort> port);

	const std::shared_ptr<saffron::LooperPort> fPort;
};

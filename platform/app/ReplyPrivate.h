// Where a message's reply goes: a thread waiting for it, or a messenger.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include <Message.h>
#include <Messenger.h>

namespace saffron {

// What a synchronous sender waits on: the reply, once one is given or the message is gone.
struct ReplySlot {
	std::mutex mutex;
	std::condition_variable arrived;
	std::unique_ptr<BMessage> reply;
	// The sender stopped waiting (its timeout passed); a late reply is dropped.
	bool abandoned = false;

	// Hands `reply` to the waiter; false when it no longer waits or already has a reply.
	bool Deliver(std::unique_ptr<BMessage> reply);
	bool IsWaiting();
};

// Kept by a message that was sent expecting a reply, or that is itself a reply. Not copied with
// the message. When a message whose sender waits is deleted unanswered, the sender gets
// B_NO_REPLY.
struct MessageOrigin {
	~MessageOrigin();

	std::shared_ptr<ReplySlot> waiter;
	BMessenger replyTo;
	bool replied = false;
	bool isReply = false;
	// The message this one answers.
	std::unique_ptr<BMessage> previous;
};

// The reply state BMessage keeps to itself.
class ReplyAccess {
public:
	static std::shared_ptr<MessageOrigin>& Origin(BMessage* message) { return message->fOrigin; }
	static const MessageOrigin* Origin(const BMessage* message) { return message->fOrigin.get(); }
	static void SetDelivered(BMessage* message) { message->fDelivered = true; }
};

// Queues a copy of `message` at `target`, carrying `origin` (which may be null).
status_t PostWithOrigin(
	const BMessage& message, const BMessenger& target, std::shared_ptr<MessageOrigin> origin);
// Waits at most `timeout` microseconds (negative: for ever) for the reply in `slot` and puts it
// in `reply`: B_OK or B_TIMED_OUT.
status_t AwaitReply(const std::shared_ptr<ReplySlot>& slot, BMessage* reply, bigtime_t timeout);

} // namespace saffron

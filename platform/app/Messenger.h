// A messenger: a copyable address of a handler in a looper, safe to use after the target is gone.
#pragma once

#include <atomic>
#include <memory>

#include <OS.h>
#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;
class BMessenger;

namespace saffron {
class MessengerAccess;
class ObserverList;
struct MessageOrigin;
status_t PostWithOrigin(
	const BMessage& message, const BMessenger& target, std::shared_ptr<MessageOrigin> origin);
} // namespace saffron

// A messenger names its target by the looper's id and the handler's token, never by pointer, so
// it may outlive the target: once the looper has quit it is no longer valid and sending fails.
// Reading a messenger while another thread assigns it is safe (the kit assigns
// be_app_messenger while other threads poll it), though the reader may see either value.
class _EXPORT BMessenger {
public:
	// Targets nothing; not valid.
	constexpr BMessenger() noexcept :
		fLooperId(0),
		fHandlerToken(0)
	{
	}

	// Targets `handler` (in `looper`, when given, which must be the handler's looper), or,
	// without a handler, `looper`'s preferred handler. `result` gets B_OK; B_BAD_VALUE when
	// neither is given or the looper is gone; B_BAD_HANDLER when the handler belongs to no
	// looper; B_MISMATCHED_VALUES when it belongs to another. On failure the messenger is
	// not valid.
	BMessenger(
		const BHandler* handler, const BLooper* looper = nullptr, status_t* result = nullptr);
	BMessenger(const BMessenger& other) noexcept;
	BMessenger& operator=(const BMessenger& other) noexcept;
	~BMessenger() = default;

	// True while the target's looper exists and has not begun to quit.
	bool IsValid() const;
	// True when the messenger was made for a looper of this process, as every target here is.
	bool IsTargetLocal() const { return fLooperId.load() != 0; }

	// The target handler (null when it stands for the preferred handler or is gone) and, in
	// `looper` if given, its looper (null when gone). The pointers may go stale at once
	// unless the looper is locked.
	BHandler* Target(BLooper** looper) const;
	// Locks the target's looper; false when it is gone.
	bool LockTarget() const;
	// B_OK, B_TIMED_OUT, or B_BAD_PORT_ID when the looper is gone.
	status_t LockTargetWithTimeout(bigtime_t timeout) const;

	// Queues a copy of `message` at the target; the caller keeps `message`. B_OK; B_BAD_VALUE
	// without a message; B_BAD_PORT_ID when the target is gone or the messenger targets nothing.
	// Queues have no fixed capacity, so sending never waits and `timeout` is accepted for
	// compatibility. A reply to the message goes to `replyTo`, or without one to the
	// application.
	status_t SendMessage(uint32 what, BHandler* replyTo = nullptr) const;
	status_t SendMessage(BMessage* message, BHandler* replyTo = nullptr,
		bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	status_t SendMessage(
		BMessage* message, BMessenger replyTo, bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	// Sends and waits for the reply, which replaces `reply`'s content: B_OK and the reply (a
	// B_NO_REPLY message when the receiver deleted the message unanswered); B_TIMED_OUT when
	// `replyTimeout` passed first; B_WOULD_BLOCK when the target's loop runs in the calling
	// thread, which could never answer while it waits. `deliveryTimeout` is accepted as
	// `timeout` above.
	status_t SendMessage(uint32 what, BMessage* reply) const;
	status_t SendMessage(BMessage* message, BMessage* reply,
		bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
		bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

	// Same looper and same handler (or both the preferred handler).
	bool operator==(const BMessenger& other) const;
	bool operator!=(const BMessenger& other) const { return !(*this == other); }

private:
	friend class saffron::MessengerAccess;
	friend class saffron::ObserverList;
	friend status_t saffron::PostWithOrigin(
		const BMessage&, const BMessenger&, std::shared_ptr<saffron::MessageOrigin>);

	// 0: no looper. Loopers' ids start at 1 and are never reused.
	std::atomic<int64> fLooperId;
	// 0: the looper's preferred handler. Handlers' tokens start at 1 and are never reused.
	std::atomic<int32> fHandlerToken;
};

// As on the platform, a messenger's header makes the message complete too. Included last:
// <Message.h> itself needs BMessenger.
#include <Message.h>

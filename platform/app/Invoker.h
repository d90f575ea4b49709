// An invoker: a model message and a target to which copies of it are sent.
#pragma once

#include <Messenger.h>
#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class _EXPORT BInvoker {
public:
	// No message and no target.
	BInvoker();
	// The invoker takes ownership of `message` (which may be null).
	BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = nullptr);
	BInvoker(BMessage* message, BMessenger target);
	virtual ~BInvoker();

	BInvoker(const BInvoker&) = delete;
	BInvoker& operator=(const BInvoker&) = delete;

	// Takes ownership of `message` and deletes the previous one (unless it is the same).
	virtual status_t SetMessage(BMessage* message);
	// The model message, owned by the invoker; null when there is none.
	BMessage* Message() const { return fMessage; }
	// The model message's what code, 0 without one.
	uint32 Command() const;

	// Targets `handler` (in `looper`), or `looper`'s preferred handler; the same rules and
	// results as BMessenger's constructor, except that two nulls clear the target (B_OK). On
	// failure the invoker has no target.
	virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr);
	virtual status_t SetTarget(BMessenger messenger);
	bool IsTargetLocal() const { return fMessenger.IsTargetLocal(); }
	// As BMessenger::Target().
	BHandler* Target(BLooper** looper = nullptr) const;
	BMessenger Messenger() const { return fMessenger; }

	// Sends a copy of `message`, or of Message() without one, to the target; the caller keeps
	// `message`. B_BAD_VALUE when there is no message; B_BAD_PORT_ID without a valid target;
	// otherwise what BMessenger::SendMessage() says.
	virtual status_t Invoke(BMessage* message = nullptr);

private:
	BMessage* fMessage;
	BMessenger fMessenger;
};

// Messengers: targets by looper id and handler token, looked up in the roster at every use.
#include "Messenger.h"

#include <memory>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "LooperPort.h"
#include "LooperRoster.h"
#include "ReplyPrivate.h"
#include "WaitFor.h"
#include "support/AllocationPrivate.h"

using saffron::kPreferredHandlerToken;
using saffron::LooperPort;
using saffron::LooperRoster;
using saffron::MessageOrigin;
using saffron::ReplyAccess;
using saffron::ReplySlot;
using saffron::UnlessOutOfMemory;

// Resolves a messenger's looper id to a port at each use, then locks that port or posts to it.
// Each send ends in PostWithOrigin, which queues a copy carrying a MessageOrigin that says where
// the answer goes: nowhere in particular, to a messenger, or into a ReplySlot. A synchronous send
// then sleeps in AwaitReply until the slot is filled or time runs out. The assertion ties the
// roster's constant to the plain 0 that the default constructor stores.
static_assert(kPreferredHandlerToken == 0, "a default messenger's token is the preferred handler");

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* _result) :
	BMessenger()
{
	status_t result = B_OK;
	int32 token = kPreferredHandlerToken;
	if (handler != nullptr) {
		const BLooper* handlerLooper = handler->Looper();
		if (handlerLooper == nullptr)
			result = B_BAD_HANDLER;
		else if (looper != nullptr && looper != handlerLooper)
			result = B_MISMATCHED_VALUES;
		// The handler's own looper replaces the argument, which may have been null; when the two
		// conflict, `result` already keeps the value from being used.
		looper = handlerLooper;
		token = handler->fToken;
	} else if (looper == nullptr) {
		result = B_BAD_VALUE;
	}
	if (result == B_OK) {
		const int64 id = LooperRoster::Default().IdOf(looper);
		// The roster does not know the looper, so the messenger keeps the zeros set by the default
		// constructor.
		if (id == 0) {
			result = B_BAD_VALUE;
		} else {
			// The token goes in before the id is released, so a thread that acquires the new id
			// also sees the token belonging to it.
			fHandlerToken.store(token);
			fLooperId.store(id, std::memory_order_release);
		}
	}
	if (_result != nullptr)
		*_result = result;
}

BMessenger::BMessenger(const BMessenger& other) noexcept :
	fLooperId(other.fLooperId.load(std::memory_order_acquire)),
	fHandlerToken(other.fHandlerToken.load())
{
}

BMessenger& BMessenger::operator=(const BMessenger& other) noexcept
{
	if (this != &other) {
		// The token first: a reader that sees the new looper sees its token.
		fHandlerToken.store(other.fHandlerToken.load());
		fLooperId.store(other.fLooperId.load(std::memory_order_acquire), std::memory_order_release);
	}
	return *this;
}

bool BMessenger::IsValid() const
{
	const int64 id = fLooperId.load(std::memory_order_acquire);
	return id != 0 && LooperRoster::Default().PortFor(id) != nullptr;
}

BHandler* BMessenger::Target(BLooper** _looper) const
{
	LooperRoster& roster = LooperRoster::Default();
	BLooper* looper = roster.LooperFor(fLooperId.load(std::memory_order_acquire));
	if (_looper != nullptr)
		*_looper = looper;
	const int32 token = fHandlerToken.load();
	if (looper == nullptr || token == kPreferredHandlerToken)
		return nullptr;
	BHandler* handler = roster.HandlerFor(token);
	// A handler can move to another looper after the messenger was made; it is then no longer this
	// target, though `_looper` has been filled in.
	return handler != nullptr && handler->Looper() == looper ? handler : nullptr;
}

bool BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	// The shared pointer keeps the port alive through the wait, even if the looper quits
	// meanwhile.
	const std::shared_ptr<LooperPort> port =
		LooperRoster::Default().PortFor(fLooperId.load(std::memory_order_acquire));
	if (port == nullptr)
		return B_BAD_PORT_ID;
	const status_t status = port->Lock(timeout);
	// The port's B_BAD_VALUE is reported as B_BAD_PORT_ID, the same answer as for a looper that
	// was gone before the call.
	return status == B_BAD_VALUE ? B_BAD_PORT_ID : status;
}

status_t BMessenger::SendMessage(uint32 what, BHandler* replyTo) const
{
	BMessage message(what);
	return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t timeout) const
{
	BMessenger replyMessenger;
	// A handler without a looper cannot receive anything, so it counts as no reply target and
	// answers go to the application.
	if (replyTo != nullptr && replyTo->Looper() != nullptr)
		replyMessenger = BMessenger(replyTo);
	return SendMessage(message, replyMessenger, timeout);
}

status_t BMessenger::SendMessage(BMessage* message, BMessenger replyTo, bigtime_t) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	return UnlessOutOfMemory(B_NO_MEMORY, [&] {
		std::shared_ptr<MessageOrigin> origin;
		// Without a reply target no origin is made; ReturnAddress() reads a null origin as the
		// application.
		if (replyTo != BMessenger()) {
			origin = std::make_shared<MessageOrigin>();
			origin->replyTo = replyTo;
		}
		return saffron::PostWithOrigin(*message, *this, std::move(origin));
	});
}

status_t BMessenger::SendMessage(uint32 what, BMessage* reply) const
{
	BMessage message(what);
	return SendMessage(&message, reply);
}

status_t BMessenger::SendMessage(
	BMessage* message, BMessage* reply, bigtime_t, bigtime_t replyTimeout) const
{
	if (message == nullptr || reply == nullptr)
		return B_BAD_VALUE;
	const std::shared_ptr<LooperPort> port =
		LooperRoster::Default().PortFor(fLooperId.load(std::memory_order_acquire));
	if (port == nullptr)
		return B_BAD_PORT_ID;
	if (port->Thread() == find_thread(nullptr) && port->IsRunning())
		return B_WOULD_BLOCK;
	return UnlessOutOfMemory(B_NO_MEMORY, [&] {
		auto slot = std::make_shared<ReplySlot>();
		auto origin = std::make_shared<MessageOrigin>();
		// Sender and origin share the slot, so it lasts until both are done with it, even if the
		// sender times out first.
		origin->waiter = slot;
		// The origin is moved, not copied: if this function kept a share, the origin's destructor
		// could not run while we wait, and a message deleted unanswered would never bring its
		// B_NO_REPLY.
		const status_t status = saffron::PostWithOrigin(*message, *this, std::move(origin));
		if (status != B_OK)
			return status;
		return saffron::AwaitReply(slot, reply, replyTimeout);
	});
}

namespace saffron {

status_t PostWithOrigin(
	const BMessage& message, const BMessenger& target, std::shared_ptr<MessageOrigin> origin)
{
	const std::shared_ptr<LooperPort> port =
		LooperRoster::Default().PortFor(target.fLooperId.load(std::memory_order_acquire));
	if (port == nullptr)
		return B_BAD_PORT_ID;
	// Out of memory, nothing is queued.
	return UnlessOutOfMemory(B_NO_MEMORY, [&] {
		auto copy = std::make_unique<BMessage>(message);
		// Replaces whatever origin the copy has, also with null, so a received message that is
		// sent on does not carry its old return address.
		ReplyAccess::Origin(copy.get()) = std::move(origin);
		return port->Post({std::move(copy), target.fHandlerToken.load()});
	});
}

status_t AwaitReply(const std::shared_ptr<ReplySlot>& slot, BMessage* reply, bigtime_t timeout)
{
	std::unique_lock guard(slot->mutex);
	// The condition is tested under the slot's mutex, so a reply delivered before the wait began
	// is not missed.
	if (!WaitFor(slot->arrived, guard, timeout, [&] { return slot->reply != nullptr; })) {
		// Set while the mutex is still held, so a late Deliver() sees it and returns false instead
		// of storing a reply nobody will read.
		slot->abandoned = true;
		return B_TIMED_OUT;
	}
	*reply = *slot->reply;
	// The reply's own return address goes with it, so the caller can answer it in turn.
	ReplyAccess::Origin(reply) = std::move(ReplyAccess::Origin(slot->reply.get()));
	// SendReply refuses a message not marked as delivered, so without this the caller could not
	// answer the reply.
	ReplyAccess::SetDelivered(reply);
	slot->reply.reset();
	return B_OK;
}

} // namespace saffron

bool BMessenger::operator==(const BMessenger& other) const
{
	// Compares the numbers without asking the roster: two messengers for the same target stay
	// equal after its looper has quit.
	return fLooperId.load() == other.fLooperId.load() &&
		fHandlerToken.load() == other.fHandlerToken.load();
}

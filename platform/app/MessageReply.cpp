// Replies: return addresses, synchronous waits for an answer, and B_NO_REPLY for unanswered ones.
#include <Message.h>

#include <Application.h>
#include <Handler.h>
#include <Looper.h>
#include <Messenger.h>

#include "ReplyPrivate.h"

using saffron::MessageOrigin;
using saffron::ReplyAccess;
using saffron::ReplySlot;

namespace saffron {

// Gives a delivered message its answers along one of two paths, chosen by whether its
// MessageOrigin has a waiter. With a waiter, SendReply puts a copy of the answer straight into the
// sender's ReplySlot; without one, it posts the copy to ReturnAddress(). MakeReply gives that copy
// an origin of its own, which IsReply, Previous and an answer to the answer read later. The slot's
// mutex guards `reply` and `abandoned`, and the origin's `replied` flag keeps a waiting sender
// from being answered twice.
bool ReplySlot::Deliver(std::unique_ptr<BMessage> message)
{
	std::scoped_lock guard(mutex);
	// The first message wins: a second one, or one that comes after the waiter gave up, is dropped
	// here with the pointer that owned it.
	if (abandoned || reply != nullptr)
		return false;
	reply = std::move(message);
	arrived.notify_all();
	return true;
}

bool ReplySlot::IsWaiting()
{
	std::scoped_lock guard(mutex);
	return !abandoned && reply == nullptr;
}

MessageOrigin::~MessageOrigin()
{
	// Runs when the last owner of the origin lets go of it. Without this a sender waiting with no
	// timeout would sleep for ever once its message was deleted unanswered.
	if (waiter != nullptr && !replied)
		waiter->Deliver(std::make_unique<BMessage>(B_NO_REPLY));
}

} // namespace saffron

namespace {

// A copy of `reply` that answers `original`: marked as a reply, with the original beside it.
std::unique_ptr<BMessage> MakeReply(const BMessage& reply, const BMessage& original)
{
	auto copy = std::make_unique<BMessage>(reply);
	auto origin = std::make_shared<MessageOrigin>();
	origin->isReply = true;
	origin->previous = std::make_unique<BMessage>(original);
	ReplyAccess::Origin(copy.get()) = std::move(origin);
	return copy;
}

} // namespace

status_t BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
	BMessenger messenger;
	if (replyTo != nullptr)
		messenger = BMessenger(replyTo);
	return SendReply(reply, messenger, timeout);
}

status_t BMessage::SendReply(BMessage* reply, BMessenger replyTo, bigtime_t timeout)
{
	if (reply == nullptr)
		return B_BAD_VALUE;
	// Only a message that came through delivery has a sender to answer; one the program built
	// itself is refused.
	if (!fDelivered)
		return B_BAD_REPLY;
	MessageOrigin* origin = fOrigin.get();
	if (origin != nullptr && origin->waiter != nullptr) {
		if (origin->replied)
			return B_DUPLICATE_REPLY;
		std::unique_ptr<BMessage> answer = MakeReply(*reply, *this);
		ReplyAccess::Origin(answer.get())->replyTo = replyTo;
		// Set before the answer is handed over, so the origin's destructor does not add a
		// B_NO_REPLY of its own.
		origin->replied = true;
		// A sender that gave up waiting gets nothing, as a sender that has gone would.
		origin->waiter->Deliver(std::move(answer));
		return B_OK;
	}
	const BMessenger target = ReturnAddress();
	if (!target.IsValid())
		return B_BAD_REPLY;
	std::unique_ptr<BMessage> answer = MakeReply(*reply, *this);
	ReplyAccess::Origin(answer.get())->replyTo = replyTo;
	if (origin != nullptr)
		origin->replied = true;
	return saffron::PostWithOrigin(*answer, target, std::move(ReplyAccess::Origin(answer.get())));
}

status_t BMessage::SendReply(uint32 command, BHandler* replyTo)
{
	BMessage reply(command);
	return SendReply(&reply, replyTo);
}

status_t BMessage::SendReply(uint32 command, BMessage* replyToReply)
{
	BMessage reply(command);
	return SendReply(&reply, replyToReply);
}

status_t BMessage::SendReply(
	BMessage* reply, BMessage* replyToReply, bigtime_t sendTimeout, bigtime_t replyTimeout)
{
	if (reply == nullptr || replyToReply == nullptr)
		return B_BAD_VALUE;
	if (!fDelivered)
		return B_BAD_REPLY;
	MessageOrigin* origin = fOrigin.get();
	if (origin != nullptr && origin->waiter != nullptr) {
		// The waiting sender answers into a slot of our own.
		if (origin->replied)
			return B_DUPLICATE_REPLY;
		// The answer carries this new slot as its waiter, so whoever receives the answer replies
		// into it. Two slots are in play: the sender's, filled below, and this one, waited on
		// afterwards.
		auto slot = std::make_shared<ReplySlot>();
		std::unique_ptr<BMessage> answer = MakeReply(*reply, *this);
		ReplyAccess::Origin(answer.get())->waiter = slot;
		origin->replied = true;
		// Waiting makes sense only if the answer arrived: a sender that timed out will never fill
		// our slot.
		if (!origin->waiter->Deliver(std::move(answer)))
			return B_BAD_REPLY;
		return saffron::AwaitReply(slot, replyToReply, replyTimeout);
	}
	const BMessenger target = ReturnAddress();
	if (!target.IsValid())
		return B_BAD_REPLY;
	if (origin != nullptr)
		origin->replied = true;
	auto slot = std::make_shared<ReplySlot>();
	std::unique_ptr<BMessage> answer = MakeReply(*reply, *this);
	ReplyAccess::Origin(answer.get())->waiter = slot;
	const status_t status =
		saffron::PostWithOrigin(*answer, target, std::move(ReplyAccess::Origin(answer.get())));
	if (status != B_OK)
		return status;
	return saffron::AwaitReply(slot, replyToReply, replyTimeout);
}

bool BMessage::IsSourceWaiting() const
{
	const MessageOrigin* origin = fOrigin.get();
	return origin != nullptr && origin->waiter != nullptr && !origin->replied &&
		origin->waiter->IsWaiting();
}

bool BMessage::IsSourceRemote() const
{
	return false;
}

BMessenger BMessage::ReturnAddress() const
{
	if (!fDelivered)
		return BMessenger();
	const MessageOrigin* origin = fOrigin.get();
	// A waiting sender has no address to post to; its answer must go through the slot.
	if (origin != nullptr && origin->waiter != nullptr)
		return BMessenger();
	if (origin != nullptr && origin->replyTo != BMessenger())
		return origin->replyTo;
	// Reached when the sender named no reply target, so the answer goes to the application.
	return be_app_messenger;
}

bool BMessage::WasDelivered() const
{
	return fDelivered;
}

bool BMessage::IsReply() const
{
	return fOrigin != nullptr && fOrigin->isReply;
}

const BMessage* BMessage::Previous() const
{
	return fOrigin != nullptr ? fOrigin->previous.get() : nullptr;
}

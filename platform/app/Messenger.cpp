// Messengers: targets by looper id and handler token, looked up in the roster at every use.
#include "Messenger.h"

#include <memory>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "LooperPort.h"
#include "LooperRoster.h"

using saffron::kPreferredHandlerToken;
using saffron::LooperPort;
using saffron::LooperRoster;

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
		looper = handlerLooper;
		token = handler->fToken;
	} else if (looper == nullptr) {
		result = B_BAD_VALUE;
	}
	if (result == B_OK) {
		const int64 id = LooperRoster::Default().IdOf(looper);
		if (id == 0) {
			result = B_BAD_VALUE;
		} else {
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
	return handler != nullptr && handler->Looper() == looper ? handler : nullptr;
}

bool BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	const std::shared_ptr<LooperPort> port =
		LooperRoster::Default().PortFor(fLooperId.load(std::memory_order_acquire));
	if (port == nullptr)
		return B_BAD_PORT_ID;
	const status_t status = port->Lock(timeout);
	return status == B_BAD_VALUE ? B_BAD_PORT_ID : status;
}

status_t BMessenger::SendMessage(uint32 what, BHandler* replyTo) const
{
	BMessage message(what);
	return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler*, bigtime_t) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	const std::shared_ptr<LooperPort> port =
		LooperRoster::Default().PortFor(fLooperId.load(std::memory_order_acquire));
	if (port == nullptr)
		return B_BAD_PORT_ID;
	return port->Post({std::make_unique<BMessage>(*message), fHandlerToken.load()});
}

bool BMessenger::operator==(const BMessenger& other) const
{
	return fLooperId.load() == other.fLooperId.load() &&
		fHandlerToken.load() == other.fHandlerToken.load();
}

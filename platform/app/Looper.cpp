// Loopers: posting, the loop and its thread, handlers, the lock, and quitting.
#include "Looper.h"

#include <algorithm>
#include <cassert>
#include <future>
#include <pthread.h>
#include <string>

#include <AppDefs.h>
#include <Message.h>

#include <List.h>

#include "FilterPrivate.h"
#include "LooperPort.h"
#include "LooperRoster.h"
#include "ReplyPrivate.h"
#include "ScriptingPrivate.h"
#include "support/AllocationPrivate.h"

using saffron::kPreferredHandlerToken;
using saffron::LooperPort;
using saffron::LooperRoster;

namespace {

// Linux keeps 15 bytes of a thread's name.
constexpr size_t kThreadNameLength = 15;

} // namespace

BLooper::BLooper(const char* name, int32 priority, int32 portCapacity) :
	BHandler(name),
	fPort(std::make_shared<LooperPort>()),
	fId(0),
	fPreferredHandler(nullptr),
	fRunCalled(false),
	fDeleteWhenDone(false),
	fQueue(new BMessageQueue(fPort)),
	fPriority(priority),
	fPortCapacity(portCapacity)
{
	// A new looper is locked by the thread that makes it; Run() gives the lock back.
	fPort->Lock(B_INFINITE_TIMEOUT);
	fPort->SetName(Name());
	fId = LooperRoster::Default().AddLooper(this, fToken, fPort);
	AddHandler(this);
}

namespace {

int32 ArchivedInt32(const BMessage* data, const char* name, int32 fallback)
{
	int32 value;
	return data != nullptr && data->FindInt32(name, &value) == B_OK ? value : fallback;
}

const char* ArchivedName(const BMessage* data)
{
	const char* name = nullptr;
	return data != nullptr && data->FindString("_name", &name) == B_OK ? name : nullptr;
}

} // namespace

BLooper::BLooper(BMessage* data) :
	BLooper(ArchivedName(data), ArchivedInt32(data, "_prio", B_NORMAL_PRIORITY),
		ArchivedInt32(data, "_port_cap", B_LOOPER_PORT_DEFAULT_CAPACITY))
{
}

BArchivable* BLooper::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BLooper"))
		return nullptr;
	return new BLooper(data);
}

status_t BLooper::Archive(BMessage* data, bool deep) const
{
	status_t status = BHandler::Archive(data, deep);
	if (status == B_OK)
		status = data->AddInt32("_prio", fPriority);
	if (status == B_OK)
		status = data->AddInt32("_port_cap", fPortCapacity);
	return status;
}

BLooper::~BLooper()
{
	assert(!fThread.joinable() && "BLooper deleted while its loop runs: call Quit() instead");
	fPort->Close();
	if (fThread.joinable()) {
		if (fThread.get_id() == std::this_thread::get_id())
			fThread.detach();
		else
			fThread.join();
	}
	for (BHandler* handler : fHandlers) {
		handler->fLooper.store(nullptr);
		handler->fNextHandler = nullptr;
	}
	fHandlers.clear();
	fPreferredHandler = nullptr;
	fCurrentMessage.reset();
	saffron::DeleteFilters(fCommonFilters);
	LooperRoster::Default().RemoveLooper(fId);
}

status_t BLooper::PostMessage(uint32 what)
{
	BMessage message(what);
	return PostMessage(&message);
}

status_t BLooper::PostMessage(uint32 what, BHandler* handler, BHandler* replyTo)
{
	BMessage message(what);
	return PostMessage(&message, handler, replyTo);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	if (handler != nullptr && handler->Looper() != this)
		return B_MISMATCHED_VALUES;
	const int32 token = handler != nullptr ? handler->fToken : kPreferredHandlerToken;
	// Out of memory, nothing is queued.
	return saffron::UnlessOutOfMemory(B_NO_MEMORY, [&] {
		auto copy = std::make_unique<BMessage>(*message);
		if (replyTo != nullptr && replyTo->Looper() != nullptr) {
			auto origin = std::make_shared<saffron::MessageOrigin>();
			origin->replyTo = BMessenger(replyTo);
			saffron::ReplyAccess::Origin(copy.get()) = std::move(origin);
		}
		return fPort->Post({std::move(copy), token});
	});
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_QUIT_REQUESTED) {
		const bool agreed = QuitRequested();
		if (message->IsSourceWaiting()) {
			BMessage reply(B_REPLY);
			reply.AddBool("result", agreed);
			message->SendReply(&reply);
		}
		if (agreed)
			Quit();
		return;
	}
	if (handler != nullptr)
		handler->MessageReceived(message);
}

BMessage* BLooper::DetachCurrentMessage()
{
	return fCurrentMessage.release();
}

void BLooper::AddHandler(BHandler* handler)
{
	assert(IsLocked() && "BLooper::AddHandler needs the looper's lock");
	if (handler == nullptr)
		return;
	BLooper* owner = handler->Looper();
	assert((owner == nullptr || owner == this) &&
		"BLooper::AddHandler of a handler that belongs to another looper");
	if (owner != nullptr)
		return;
	handler->fLooper.store(this);
	fHandlers.push_back(handler);
	if (handler != this)
		handler->fNextHandler = this;
}

bool BLooper::RemoveHandler(BHandler* handler)
{
	assert(IsLocked() && "BLooper::RemoveHandler needs the looper's lock");
	if (handler == nullptr || handler == this || handler->Looper() != this)
		return false;
	std::erase(fHandlers, handler);
	BHandler* next = handler->fNextHandler;
	if (next == nullptr || next->Looper() != this)
		next = this;
	for (BHandler* other : fHandlers) {
		if (other->fNextHandler == handler)
			other->fNextHandler = other != next ? next : nullptr;
	}
	if (fPreferredHandler == handler)
		fPreferredHandler = nullptr;
	handler->fLooper.store(nullptr);
	handler->fNextHandler = nullptr;
	return true;
}

int32 BLooper::CountHandlers() const
{
	assert(IsLocked() && "BLooper::CountHandlers needs the looper's lock");
	return static_cast<int32>(fHandlers.size());
}

BHandler* BLooper::HandlerAt(int32 index) const
{
	assert(IsLocked() && "BLooper::HandlerAt needs the looper's lock");
	if (index < 0 || index >= static_cast<int32>(fHandlers.size()))
		return nullptr;
	return fHandlers[index];
}

int32 BLooper::IndexOf(BHandler* handler) const
{
	assert(IsLocked() && "BLooper::IndexOf needs the looper's lock");
	auto found = std::find(fHandlers.begin(), fHandlers.end(), handler);
	return found != fHandlers.end() ? static_cast<int32>(found - fHandlers.begin()) : -1;
}

void BLooper::SetPreferredHandler(BHandler* handler)
{
	assert(IsLocked() && "BLooper::SetPreferredHandler needs the looper's lock");
	fPreferredHandler = handler != nullptr && handler->Looper() == this ? handler : nullptr;
}

thread_id BLooper::Run()
{
	assert(!fRunCalled && "BLooper::Run called twice");
	if (fRunCalled)
		return Thread();
	assert(IsLocked() && "BLooper::Run needs the lock the looper was made with");
	fRunCalled = true;

	std::promise<thread_id> started;
	std::future<thread_id> thread = started.get_future();
	fThread = std::thread([this, &started] {
		const thread_id self = find_thread(nullptr);
		fPort->Start(self);
		started.set_value(self);
		_Loop();
	});
	std::string name = Name() != nullptr ? Name() : "looper";
	name.resize(std::min(name.size(), kThreadNameLength));
	pthread_setname_np(fThread.native_handle(), name.c_str());

	const thread_id id = thread.get();
	// The loop cannot dispatch before this: it needs the lock the caller holds.
	if (IsLocked())
		Unlock();
	return id;
}

void BLooper::Quit()
{
	assert(IsLocked() && "BLooper::Quit needs the looper's lock");
	if (!fRunCalled) {
		fPort->Close();
		delete this;
		return;
	}
	if (find_thread(nullptr) == fPort->Thread()) {
		fDeleteWhenDone = true;
		return;
	}
	// The loop needs no lock to see the closed port and end, so the caller keeps the lock
	// through the join and the destructor runs with it held.
	fPort->Close();
	if (fThread.joinable())
		fThread.join();
	delete this;
}

bool BLooper::QuitRequested()
{
	return true;
}

bool BLooper::Lock()
{
	return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

void BLooper::Unlock()
{
	if (fPort->IsLockedByCaller() && fPort->CountLocks() == 1 &&
		find_thread(nullptr) != fPort->Thread())
		_WillUnlockFromOutside();
	fPort->Unlock();
}

status_t BLooper::LockWithTimeout(bigtime_t timeout)
{
	// Looked up by address, so that locking a looper that is gone fails instead of crashing.
	const std::shared_ptr<LooperPort> port = LooperRoster::Default().PortFor(this);
	if (port == nullptr)
		return B_BAD_VALUE;
	return port->Lock(timeout);
}

bool BLooper::IsLocked() const
{
	return fPort->IsLockedByCaller();
}

thread_id BLooper::LockingThread() const
{
	return fPort->LockingThread();
}

int32 BLooper::CountLocks() const
{
	return fPort->CountLocks();
}

int32 BLooper::CountLockRequests() const
{
	return fPort->CountLockRequests();
}

thread_id BLooper::Thread() const
{
	return fPort->Thread();
}

BLooper* BLooper::LooperForThread(thread_id thread)
{
	return LooperRoster::Default().LooperForThread(thread);
}

void BLooper::_DidDispatchMessage() {}

void BLooper::_WillUnlockFromOutside() {}

BHandler* BLooper::_HandlerForToken(int32 token)
{
	if (token == kPreferredHandlerToken)
		return fPreferredHandler != nullptr ? fPreferredHandler : this;
	for (BHandler* handler : fHandlers) {
		if (handler->fToken == token)
			return handler;
	}
	return nullptr;
}

void BLooper::_Loop()
{
	// A copy: the port outlives the looper when a dispatch makes it delete itself.
	const std::shared_ptr<LooperPort> port = fPort;
	LooperPort::Entry entry;
	while (port->Next(&entry)) {
		if (port->Lock(B_INFINITE_TIMEOUT) != B_OK) {
			// Closed by a Quit() from another thread while this thread waited for the lock.
			port->Done();
			return;
		}
		if (port->IsStopRequested()) {
			port->PutBack(std::move(entry));
			port->Unlock();
			break;
		}
		_Dispatch(std::move(entry.message), entry.handlerToken);
		if (fDeleteWhenDone) {
			_DeleteFromOwnThread();
			port->Done();
			return;
		}
		port->Unlock();
		port->Done();
	}
	port->Stopped();
}

void BLooper::_Dispatch(std::unique_ptr<BMessage> message, int32 handlerToken)
{
	BHandler* handler = _HandlerForToken(handlerToken);
	if (handler == nullptr)
		return;
	saffron::ReplyAccess::SetDelivered(message.get());
	fCurrentMessage = std::move(message);
	BMessage* current = fCurrentMessage.get();
	// Requests to watch a handler are the kit's own and pass no filter. A scripted message goes
	// to the handler its specifiers name, unless resolving them answered it already. A filter
	// may send the message to another handler of this looper, or stop it.
	if (!handler->_TakeObserverRequest(*current) &&
		(!current->HasSpecifiers() ||
			(handler = saffron::ResolveScriptedTarget(this, handler, current)) != nullptr) &&
		saffron::RunFilters(fCommonFilters.get(), current, &handler) && handler->Looper() == this &&
		saffron::RunFilters(handler->fFilters.get(), current, &handler) &&
		handler->Looper() == this)
		DispatchMessage(current, handler);
	_DidDispatchMessage();
	fCurrentMessage.reset();
}

void BLooper::_DeleteFromOwnThread()
{
	// Closed with the lock held, so no other thread can take the lock and quit it again.
	fPort->Close();
	fThread.detach();
	delete this;
}

// Handlers: names, the chain of next handlers and the lock of the looper they belong to.
#include "Handler.h"

#include <cassert>

#include <Looper.h>

#include <List.h>

#include "FilterPrivate.h"
#include "LooperPort.h"
#include "LooperRoster.h"
#include "ObserverPrivate.h"
#include "ScriptingPrivate.h"

// Gives an object an identity in the looper roster for its whole life, a place in a looper's chain
// of handlers, and access to that looper's lock. A message is tried as scripting first, then
// passed along the chain unless it carries specifiers. The looper pointer is atomic and read
// without the lock, so taking the lock includes checking the pointer again.
BHandler::BHandler(const char* name) :
	fToken(saffron::LooperRoster::Default().AddHandler(this)),
	fLooper(nullptr),
	fNextHandler(nullptr),
	fObservers(nullptr)
{
	SetName(name);
}

BHandler::BHandler(BMessage* data) :
	BHandler(static_cast<const char*>(nullptr))
{
	const char* name = nullptr;
	if (data != nullptr && data->FindString("_name", &name) == B_OK)
		SetName(name);
}

BArchivable* BHandler::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BHandler"))
		return nullptr;
	return new BHandler(data);
}

status_t BHandler::Archive(BMessage* data, bool deep) const
{
	status_t status = BArchivable::Archive(data, deep);
	// An unnamed handler writes no field and so comes back unnamed; an empty name counts as a name
	// and is written.
	if (status == B_OK && fName)
		status = data->AddString("_name", fName->c_str());
	return status;
}

BHandler::~BHandler()
{
	BLooper* looper = fLooper.load();
	// A looper that is its own handler must not be called here: its BLooper part is already
	// destroyed when this base destructor runs.
	if (looper != nullptr && looper != this)
		looper->RemoveHandler(this);
	saffron::LooperRoster::Default().RemoveHandler(fToken);
	saffron::DeleteFilters(fFilters);
	delete fObservers.load();
}

const char* BHandler::Name() const
{
	return fName ? fName->c_str() : nullptr;
}

void BHandler::SetName(const char* name)
{
	if (name != nullptr)
		fName = name;
	else
		fName.reset();
	// A looper's port keeps a copy, for finding it by name without its lock.
	BLooper* looper = fLooper.load();
	if (looper == this) {
		const std::shared_ptr<saffron::LooperPort> port =
			saffron::LooperRoster::Default().PortFor(looper);
		if (port != nullptr)
			port->SetName(name);
	}
}

void BHandler::MessageReceived(BMessage* message)
{
	if (message == nullptr)
		return;
	if (saffron::HandleHandlerScripting(this, message))
		return;
	// A scripted message was resolved to this handler: the next one would answer for itself.
	if (fNextHandler != nullptr && !message->HasSpecifiers())
		fNextHandler->MessageReceived(message);
	else
		saffron::RefuseUnhandledScripting(message);
}

void BHandler::SetNextHandler(BHandler* handler)
{
	BLooper* looper = fLooper.load();
	assert(looper != nullptr && "BHandler::SetNextHandler on a handler without a looper");
	assert((looper == nullptr || looper->IsLocked()) &&
		"BHandler::SetNextHandler needs the looper's lock");
	assert(handler != this && "BHandler::SetNextHandler to the handler itself");
	assert((handler == nullptr || handler->Looper() == looper) &&
		"BHandler::SetNextHandler to a handler of another looper");
	// With NDEBUG the asserts are gone, and this test then leaves the chain unchanged.
	if (looper == nullptr || handler == this || (handler != nullptr && handler->Looper() != looper))
		return;
	fNextHandler = handler;
}

bool BHandler::LockLooper()
{
	return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	BLooper* looper = fLooper.load();
	if (looper == nullptr)
		return B_BAD_VALUE;
	const status_t status = looper->LockWithTimeout(timeout);
	if (status != B_OK)
		return status;
	// While this thread waited, the handler may have left looper A or moved to B. The lock just
	// taken is A's, so it is given back and the call fails.
	if (fLooper.load() != looper) {
		looper->Unlock();
		return B_MISMATCHED_VALUES;
	}
	return B_OK;
}

void BHandler::UnlockLooper()
{
	// Unlocks the looper the handler belongs to now; if the handler was moved or removed since
	// LockLooper(), the former looper must be unlocked directly.
	BLooper* looper = fLooper.load();
	assert(looper != nullptr && "BHandler::UnlockLooper on a handler without a looper");
	if (looper != nullptr)
		looper->Unlock();
}

// BClipboard: local copies of named clipboards, their content in the process or the display.
#include "Clipboard.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <AppDefs.h>
#include <Application.h>

#include "ClipboardStore.h"

namespace saffron {

// Moves clipboard content between each object's private message and one shared place chosen by
// name: the provider's store for "system" if there is one, otherwise an entry in a process-wide
// registry. Lock() fetches the content with its change count, edits touch the private message, and
// Commit() writes it back and notifies the watchers. Source and watchers stay in the registry in
// both cases. Its mutex is released before watchers are messaged and is not held during calls into
// the store.
ClipboardStore::~ClipboardStore() = default;

namespace {

// One clipboard of the process, by name.
struct Shared {
	BMessage data;
	uint32 count = 0;
	BMessenger source;
	std::vector<BMessenger> watchers;
};

struct Registry {
	std::mutex lock;
	std::map<std::string, Shared> clipboards;
	ClipboardStore* (*provider)() = nullptr;
	bool providerAsked = false;
	ClipboardStore* system = nullptr;
};

Registry& TheRegistry()
{
	static Registry registry;
	return registry;
}

// The display's store for "system", or null; asked for once. The store is called without the
// registry's lock: the display thread takes that lock itself when it tells watchers.
ClipboardStore* StoreFor(const std::string& name)
{
	if (name != "system")
		return nullptr;
	Registry& registry = TheRegistry();
	ClipboardStore* (*provider)() = nullptr;
	{
		std::scoped_lock guard(registry.lock);
		// Without a provider nothing is marked as asked, so one set later still gets its call;
		// until then "system" lives in the registry like other names.
		if (registry.providerAsked || registry.provider == nullptr)
			return registry.system;
		registry.providerAsked = true;
		provider = registry.provider;
	}
	ClipboardStore* store = provider();
	std::scoped_lock guard(registry.lock);
	registry.system = store;
	return store;
}

void Notify(const std::vector<BMessenger>& watchers, const char* name)
{
	BMessage note(B_CLIPBOARD_CHANGED);
	note.AddString("be:clipboard", name);
	for (const BMessenger& watcher : watchers)
		watcher.SendMessage(&note);
}

} // namespace

void SetSystemClipboardProvider(ClipboardStore* (*provider)())
{
	Registry& registry = TheRegistry();
	std::scoped_lock guard(registry.lock);
	registry.provider = provider;
}

void NotifyClipboardWatchers(const char* name)
{
	Registry& registry = TheRegistry();
	std::vector<BMessenger> watchers;
	{
		std::scoped_lock guard(registry.lock);
		// Copied so that the sending needs no lock. A name not seen before gets an empty entry
		// here and notifies nobody.
		watchers = registry.clipboards[name].watchers;
	}
	Notify(watchers, name);
}

} // namespace saffron

using saffron::TheRegistry;

namespace {

// The system clipboard lives as long as the process.
BClipboard sSystemClipboard("system");

} // namespace

BClipboard* be_clipboard = &sSystemClipboard;

BClipboard::BClipboard(const char* name, bool transient) :
	fName(name != nullptr ? name : "system"),
	fData(std::make_unique<BMessage>()),
	fCount(0)
{
}

BClipboard::~BClipboard() = default;

const char* BClipboard::Name() const
{
	return fName.String();
}

uint32 BClipboard::LocalCount() const
{
	return fCount;
}

uint32 BClipboard::SystemCount() const
{
	const std::string name(fName.String());
	if (saffron::ClipboardStore* store = saffron::StoreFor(name))
		return store->Count();
	auto& registry = TheRegistry();
	std::scoped_lock guard(registry.lock);
	return registry.clipboards[name].count;
}

status_t BClipboard::StartWatching(BMessenger target)
{
	if (!target.IsValid())
		return B_BAD_VALUE;
	auto& registry = TheRegistry();
	std::scoped_lock guard(registry.lock);
	registry.clipboards[fName.String()].watchers.push_back(target);
	return B_OK;
}

status_t BClipboard::StopWatching(BMessenger target)
{
	auto& registry = TheRegistry();
	std::scoped_lock guard(registry.lock);
	auto& watchers = registry.clipboards[fName.String()].watchers;
	// Drops every entry equal to the target: one added twice gets two notices for a change, and a
	// single call here ends both.
	const auto end = std::remove(watchers.begin(), watchers.end(), target);
	if (end == watchers.end())
		return B_BAD_VALUE;
	watchers.erase(end, watchers.end());
	return B_OK;
}

bool BClipboard::Lock()
{
	// This lock belongs to the one object, so another BClipboard of the same name can commit while
	// it is held; Commit(true) detects that by the counts.
	if (!fLock.Lock())
		return false;
	// The outermost lock alone fetches. After Lock() and Clear(), a nested Lock() makes the depth
	// 2 and leaves the uncommitted edits alone.
	if (fLock.CountLocks() == 1)
		_Fetch();
	return true;
}

void BClipboard::Unlock()
{
	fLock.Unlock();
}

bool BClipboard::IsLocked() const
{
	return fLock.IsLocked();
}

status_t BClipboard::Clear()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	fData->MakeEmpty();
	return B_OK;
}

status_t BClipboard::Commit()
{
	return Commit(false);
}

status_t BClipboard::Commit(bool failIfChanged)
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	const std::string name(fName.String());
	saffron::ClipboardStore* store = saffron::StoreFor(name);
	if (store != nullptr) {
		// If the fetch saw count 3 and the store now says 4, the commit stops before anything is
		// written.
		if (failIfChanged && store->Count() != fCount)
			return B_ERROR;
		if (status_t status = store->Write(*fData); status != B_OK)
			return status;
		fCount = store->Count();
	}
	auto& registry = TheRegistry();
	std::vector<BMessenger> watchers;
	{
		std::scoped_lock guard(registry.lock);
		saffron::Shared& shared = registry.clipboards[name];
		if (store == nullptr) {
			// Compared and raised under one hold of the registry's lock, so no other commit slips
			// in between. From 4 on both sides, both counts become 5.
			if (failIfChanged && shared.count != fCount)
				return B_ERROR;
			shared.data = *fData;
			fCount = ++shared.count;
		}
		fDataSource = be_app_messenger;
		shared.source = fDataSource;
		// Watchers gone since are forgotten.
		std::erase_if(
			shared.watchers, [](const BMessenger& watcher) { return !watcher.IsValid(); });
		watchers = shared.watchers;
	}
	saffron::Notify(watchers, fName.String());
	return B_OK;
}

status_t BClipboard::Revert()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	// Takes the content as it is now, which may be newer than what Lock() fetched.
	_Fetch();
	return B_OK;
}

BMessenger BClipboard::DataSource() const
{
	return fDataSource;
}

BMessage* BClipboard::Data() const
{
	return IsLocked() ? fData.get() : nullptr;
}

void BClipboard::_Fetch()
{
	const std::string name(fName.String());
	saffron::ClipboardStore* store = saffron::StoreFor(name);
	if (store != nullptr) {
		fData->MakeEmpty();
		store->Read(fData.get());
		fCount = store->Count();
	}
	auto& registry = TheRegistry();
	std::scoped_lock guard(registry.lock);
	saffron::Shared& shared = registry.clipboards[name];
	fDataSource = shared.source;
	// With a store, data and count were read from it above; Commit() does not put them in the
	// registry then, so copying the entry would overwrite them.
	if (store != nullptr)
		return;
	*fData = shared.data;
	fCount = shared.count;
}

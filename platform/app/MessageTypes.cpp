// Message items of the kit's own types: entry references and messengers.
#include <Message.h>

#include <cstring>
#include <string>
#include <unistd.h>

#include <Entry.h>

#include "MessengerAccess.h"
#include "storage/EntryPrivate.h"
#include "support/AllocationPrivate.h"

namespace {

// A messenger's item: its looper id, its handler token and the process, 16 bytes. A messenger
// read in another process names nothing there.
struct FlatMessenger {
	int64 looper;
	int32 token;
	// The id of the process that wrote the item, compared when it is read back.
	int32 team;
};
// The struct is stored as raw bytes, so its size is part of the item's format: 8 + 4 + 4 bytes
// leave no room for padding.
static_assert(sizeof(FlatMessenger) == 16);

FlatMessenger FlattenMessenger(const BMessenger& messenger)
{
	return FlatMessenger{saffron::MessengerAccess::LooperId(messenger),
		saffron::MessengerAccess::HandlerToken(messenger), static_cast<int32>(getpid())};
}

BMessenger UnflattenMessenger(const FlatMessenger& flat)
{
	// Looper ids and handler tokens are counted within one process, so the same numbers from
	// another could name an unrelated target here.
	if (flat.team != static_cast<int32>(getpid()))
		return BMessenger();
	// The looper may have quit since the item was written; that shows only when the messenger is
	// used or asked IsValid().
	return saffron::MessengerAccess::Make(flat.looper, flat.token);
}

} // namespace

using saffron::FlattenRef;
using saffron::UnlessOutOfMemory;

status_t BMessage::AddRef(const char* name, const entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	// Building the string can run out of memory; the wrapper turns that into B_NO_MEMORY instead
	// of letting the exception reach the caller.
	return UnlessOutOfMemory(B_NO_MEMORY, [&]() -> status_t {
		const std::string bytes = FlattenRef(*ref);
		// An empty result means the ref could not be flattened, and it must not be stored as an
		// item.
		if (bytes.empty())
			return B_BAD_VALUE;
		// Not of fixed size, because flattened refs differ in length.
		return AddData(name, B_REF_TYPE, bytes.data(), static_cast<ssize_t>(bytes.size()), false);
	});
}

status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	const void* data = nullptr;
	ssize_t size = 0;
	// `data` points into this message's own storage, so it is read at once and not kept.
	const status_t status = FindData(name, B_REF_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	return saffron::UnflattenRef(data, size_t(size), ref);
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}

status_t BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	return UnlessOutOfMemory(B_NO_MEMORY, [&]() -> status_t {
		// Flattened before the message is touched, so a ref that cannot be flattened leaves the
		// old item in place.
		const std::string bytes = FlattenRef(*ref);
		if (bytes.empty())
			return B_BAD_VALUE;
		return ReplaceData(
			name, B_REF_TYPE, index, bytes.data(), static_cast<ssize_t>(bytes.size()));
	});
}

status_t BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
	return ReplaceRef(name, 0, ref);
}

bool BMessage::HasRef(const char* name, int32 index) const
{
	// Tests for an item of this type without unflattening it, so FindRef may still fail on the
	// same item.
	return HasData(name, B_REF_TYPE, index);
}

status_t BMessage::AddMessenger(const char* name, BMessenger messenger)
{
	const FlatMessenger flat = FlattenMessenger(messenger);
	// Every messenger item has the same 16 bytes, hence the fixed size.
	return AddData(name, B_MESSENGER_TYPE, &flat, sizeof(flat), true);
}

status_t BMessage::FindMessenger(const char* name, int32 index, BMessenger* messenger) const
{
	if (messenger == nullptr)
		return B_BAD_VALUE;
	const void* data = nullptr;
	ssize_t size = 0;
	const status_t status = FindData(name, B_MESSENGER_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// AddData can store any number of bytes under this type, so the size is checked before 16 of
	// them are copied.
	if (size != static_cast<ssize_t>(sizeof(FlatMessenger)))
		return B_BAD_DATA;
	FlatMessenger flat;
	// Copied out rather than read through a cast pointer, as the item's bytes need not be aligned
	// for an int64.
	memcpy(&flat, data, sizeof(flat));
	*messenger = UnflattenMessenger(flat);
	// B_OK means that the item was read, not that the target exists: an item from another process
	// gives a messenger that is not valid.
	return B_OK;
}

status_t BMessage::FindMessenger(const char* name, BMessenger* messenger) const
{
	return FindMessenger(name, 0, messenger);
}

status_t BMessage::ReplaceMessenger(const char* name, int32 index, BMessenger messenger)
{
	const FlatMessenger flat = FlattenMessenger(messenger);
	// Takes a new snapshot with the current process id, whatever process wrote the old item.
	return ReplaceData(name, B_MESSENGER_TYPE, index, &flat, sizeof(flat));
}

status_t BMessage::ReplaceMessenger(const char* name, BMessenger messenger)
{
	return ReplaceMessenger(name, 0, messenger);
}

bool BMessage::HasMessenger(const char* name, int32 index) const
{
	// True also for an item written by another process, which FindMessenger turns into a messenger
	// without a target.
	return HasData(name, B_MESSENGER_TYPE, index);
}

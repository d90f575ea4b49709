// Message items of the kit's own types: messengers.
#include <Message.h>

#include <cstring>
#include <unistd.h>

namespace {

// A messenger's item: its looper id, its handler token and the process, 16 bytes. A messenger
// read in another process names nothing there.
struct FlatMessenger {
	int64 looper;
	int32 token;
	int32 team;
};
static_assert(sizeof(FlatMessenger) == 16);

} // namespace

namespace saffron {

// BMessenger's two fields, which it lets this file read and set.
class MessengerAccess {
public:
	static FlatMessenger Flatten(const BMessenger& messenger)
	{
		return FlatMessenger{messenger.fLooperId.load(), messenger.fHandlerToken.load(),
			static_cast<int32>(getpid())};
	}
	static BMessenger Unflatten(const FlatMessenger& flat)
	{
		BMessenger messenger;
		if (flat.team == static_cast<int32>(getpid())) {
			messenger.fHandlerToken.store(flat.token);
			messenger.fLooperId.store(flat.looper);
		}
		return messenger;
	}
};

} // namespace saffron

using saffron::MessengerAccess;

status_t BMessage::AddMessenger(const char* name, BMessenger messenger)
{
	const FlatMessenger flat = MessengerAccess::Flatten(messenger);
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
	if (size != static_cast<ssize_t>(sizeof(FlatMessenger)))
		return B_BAD_DATA;
	FlatMessenger flat;
	memcpy(&flat, data, sizeof(flat));
	*messenger = MessengerAccess::Unflatten(flat);
	return B_OK;
}

status_t BMessage::FindMessenger(const char* name, BMessenger* messenger) const
{
	return FindMessenger(name, 0, messenger);
}

status_t BMessage::ReplaceMessenger(const char* name, int32 index, BMessenger messenger)
{
	const FlatMessenger flat = MessengerAccess::Flatten(messenger);
	return ReplaceData(name, B_MESSENGER_TYPE, index, &flat, sizeof(flat));
}

status_t BMessage::ReplaceMessenger(const char* name, BMessenger messenger)
{
	return ReplaceMessenger(name, 0, messenger);
}

bool BMessage::HasMessenger(const char* name, int32 index) const
{
	return HasData(name, B_MESSENGER_TYPE, index);
}

// The way into BMessenger's two fields for the kit's own code.
#pragma once

#include <Messenger.h>

namespace saffron {

// Messengers made from, and read back as, a looper's id and a handler's token: what messages
// carry when flattened, and what the kit holds where it must not touch a looper to name it.
class MessengerAccess {
public:
	static BMessenger Make(int64 looperId, int32 handlerToken)
	{
		BMessenger messenger;
		messenger.fHandlerToken.store(handlerToken);
		messenger.fLooperId.store(looperId);
		return messenger;
	}
	static int64 LooperId(const BMessenger& messenger) { return messenger.fLooperId.load(); }
	static int32 HandlerToken(const BMessenger& messenger)
	{
		return messenger.fHandlerToken.load();
	}
};

} // namespace saffron

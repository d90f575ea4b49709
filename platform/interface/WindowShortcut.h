// One keyboard shortcut of a window: the key and modifiers it answers and what it sends where.
#pragma once

#include <memory>

#include <Handler.h>
#include <Message.h>
#include <Messenger.h>
#include <Window.h>

struct BWindow::Shortcut {
	// Who gets the message.
	enum class Target { kHandler, kFocus, kApplication };

	// Lower case for letters.
	uint32 key;
	// B_COMMAND_KEY and any of Shift, Control and Option.
	uint32 modifiers;
	std::unique_ptr<BMessage> message;
	Target target;
	// For kHandler; a handler gone since gets nothing.
	BMessenger handler;
};

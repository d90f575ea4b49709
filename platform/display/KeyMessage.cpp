// The kit's key messages.
#include "KeyMessage.h"

#include <cstring>

#include <AppDefs.h>
#include <OS.h>

namespace saffron::display {

// Builds each kind of key message as a fresh BMessage returned by value, keeping no state between
// calls: the builders stamp the current system_time() and store their unsigned codes as int32, and
// a null `bytes` counts as an empty string.
BMessage KeyMessage(
	uint32 what, const char* bytes, uint32 key, uint32 rawChar, uint32 modifiers, int32 repeat)
{
	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddInt32("modifiers", static_cast<int32>(modifiers));
	message.AddInt32("key", static_cast<int32>(key));
	message.AddInt32("raw_char", static_cast<int32>(rawChar));
	const size_t length = bytes != nullptr ? strlen(bytes) : 0;
	// The bytes go in one by one under the same name, signed: "é" (0xC3 0xA9) gives the two items
	// -61 and -87.
	for (size_t i = 0; i < length; i++)
		message.AddInt8("byte", static_cast<int8>(bytes[i]));
	message.AddString("bytes", bytes != nullptr ? bytes : "");
	if (repeat > 0)
		message.AddInt32("be:key_repeat", repeat);
	return message;
}

BMessage UnmappedKeyMessage(uint32 what, uint32 key, uint32 modifiers)
{
	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddInt32("modifiers", static_cast<int32>(modifiers));
	message.AddInt32("key", static_cast<int32>(key));
	return message;
}

BMessage ModifiersChangedMessage(uint32 modifiers, uint32 oldModifiers)
{
	BMessage message(B_MODIFIERS_CHANGED);
	message.AddInt64("when", system_time());
	message.AddInt32("modifiers", static_cast<int32>(modifiers));
	message.AddInt32("be:old_modifiers", static_cast<int32>(oldModifiers));
	return message;
}

} // namespace saffron::display

// The flattened layout of messages: writing, and reading that never trusts the bytes.
#pragma once

#include <vector>

#include <Message.h>

namespace saffron {

class MessageFormat {
public:
	static ssize_t FlattenedSize(const BMessage& message);
	// Appends the flattened message to `out`.
	static status_t Flatten(const BMessage& message, std::vector<uint8>& out);
	// Reads one message from the first `size` bytes of `data` into `message`, which is changed
	// only on success; `_used` gets the message's length.
	static status_t Unflatten(BMessage& message, const uint8* data, size_t size, size_t* _used);
};

} // namespace saffron

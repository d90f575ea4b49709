// Placeholder until the flattened layout lands: every call fails plainly.
#include "MessageFormat.h"

#include <DataIO.h>

namespace saffron {

ssize_t
MessageFormat::FlattenedSize(const BMessage&)
{
	return B_UNSUPPORTED;
}

status_t
MessageFormat::Flatten(const BMessage&, std::vector<uint8>&)
{
	return B_UNSUPPORTED;
}

status_t
MessageFormat::Unflatten(BMessage&, const uint8*, size_t, size_t*)
{
	return B_UNSUPPORTED;
}

} // namespace saffron

ssize_t
BMessage::FlattenedSize() const
{
	return saffron::MessageFormat::FlattenedSize(*this);
}

status_t
BMessage::Flatten(char*, ssize_t) const
{
	return B_UNSUPPORTED;
}

status_t
BMessage::Flatten(BDataIO*, ssize_t*) const
{
	return B_UNSUPPORTED;
}

status_t
BMessage::Unflatten(const char*)
{
	return B_UNSUPPORTED;
}

status_t
BMessage::Unflatten(const char*, ssize_t)
{
	return B_UNSUPPORTED;
}

status_t
BMessage::Unflatten(BDataIO*)
{
	return B_UNSUPPORTED;
}

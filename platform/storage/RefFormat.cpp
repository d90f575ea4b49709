// The bytes of an entry reference in messages and flattened paths.
#include <cstring>

#include <Entry.h>

#include "EntryPrivate.h"

namespace saffron {

std::string FlattenRef(const entry_ref& ref)
{
	if (ref.name == nullptr)
		return std::string();
	const int32 device = static_cast<int32>(ref.device);
	const int64 directory = static_cast<int64>(ref.directory);
	std::string bytes(kFlatRefHeader, '\0');
	memcpy(bytes.data(), &device, sizeof(device));
	memcpy(bytes.data() + sizeof(device), &directory, sizeof(directory));
	bytes.append(ref.name, strlen(ref.name) + 1);
	return bytes;
}

status_t UnflattenRef(const void* data, size_t size, entry_ref* ref)
{
	const char* bytes = static_cast<const char*>(data);
	if (bytes == nullptr || size < kFlatRefHeader + 2 || bytes[size - 1] != '\0')
		return B_BAD_DATA;
	int32 device;
	int64 directory;
	memcpy(&device, bytes, sizeof(device));
	memcpy(&directory, bytes + sizeof(device), sizeof(directory));
	ref->device = device;
	ref->directory = static_cast<ino_t>(directory);
	return ref->set_name(bytes + kFlatRefHeader);
}

} // namespace saffron

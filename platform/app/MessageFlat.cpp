// Message fields that hold flattened objects.
#include <Message.h>

#include <vector>

#include <Flattenable.h>

#include "support/AllocationPrivate.h"

namespace {

// The object's flattened bytes in `bytes`.
status_t FlattenObject(const BFlattenable& object, std::vector<char>& bytes)
{
	const ssize_t size = object.FlattenedSize();
	// A negative size is an error code; it has to leave here, since the cast below would turn -1
	// into SIZE_MAX.
	if (size < 0)
		return status_t(size);
	return saffron::UnlessOutOfMemory(B_NO_MEMORY, [&]() -> status_t {
		// For size 0 the vector stays empty and data() may be null, so Flatten can get a null
		// buffer.
		bytes.resize(size_t(size));
		return object.Flatten(bytes.data(), size);
	});
}

} // namespace

// The unnamed third argument has no effect.
status_t BMessage::AddFlat(const char* name, const BFlattenable* object, int32)
{
	if (object == nullptr)
		return B_BAD_VALUE;
	std::vector<char> bytes;
	const status_t status = FlattenObject(*object, bytes);
	if (status != B_OK)
		return status;
	return AddData(
		name, object->TypeCode(), bytes.data(), ssize_t(bytes.size()), object->IsFixedSize());
}

status_t BMessage::AddFlat(const char* name, BFlattenable* object, int32 count)
{
	// The cast picks the const overload; without it this method would call itself without end.
	return AddFlat(name, static_cast<const BFlattenable*>(object), count);
}

status_t BMessage::FindFlat(const char* name, int32 index, BFlattenable* object) const
{
	if (object == nullptr)
		return B_BAD_VALUE;
	type_code type;
	int32 count;
	status_t status = GetInfo(name, &type, &count);
	if (status != B_OK)
		return status;
	// The object judges the field's stored type, so it may accept types other than its own
	// TypeCode().
	if (!object->AllowsTypeCode(type))
		return B_BAD_TYPE;
	const void* data = nullptr;
	ssize_t size = 0;
	// Asks with the type found above. Any failure up to here returns before Unflatten touches the
	// object.
	status = FindData(name, type, index, &data, &size);
	if (status != B_OK)
		return status;
	return object->Unflatten(type, data, size);
}

status_t BMessage::FindFlat(const char* name, BFlattenable* object) const
{
	return FindFlat(name, 0, object);
}

status_t BMessage::ReplaceFlat(const char* name, int32 index, BFlattenable* object)
{
	if (object == nullptr)
		return B_BAD_VALUE;
	std::vector<char> bytes;
	// Flattening comes first, so an object that fails to flatten leaves the field as it was.
	const status_t status = FlattenObject(*object, bytes);
	if (status != B_OK)
		return status;
	return ReplaceData(name, object->TypeCode(), index, bytes.data(), ssize_t(bytes.size()));
}

status_t BMessage::ReplaceFlat(const char* name, BFlattenable* object)
{
	return ReplaceFlat(name, 0, object);
}

bool BMessage::HasFlat(const char* name, int32 index, const BFlattenable* object) const
{
	// A null object gives false, as there is no type to look for.
	return object != nullptr && HasData(name, object->TypeCode(), index);
}

bool BMessage::HasFlat(const char* name, const BFlattenable* object) const
{
	return HasFlat(name, 0, object);
}

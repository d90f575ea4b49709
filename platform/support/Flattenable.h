// An object that can be turned into a run of bytes and back, as message fields carry it.
#pragma once

#include <SupportDefs.h>
#include <TypeConstants.h>

// A subclass names its type code and writes and reads its own layout; BMessage::AddFlat and
// FindFlat store that layout as a field of the type code.
class _EXPORT BFlattenable {
public:
	virtual ~BFlattenable();

	// Whether every object of the class flattens to the same number of bytes.
	virtual bool IsFixedSize() const = 0;
	virtual type_code TypeCode() const = 0;
	virtual ssize_t FlattenedSize() const = 0;
	// Writes the object into `buffer`, which holds `size` bytes; B_BAD_VALUE when it is too small.
	virtual status_t Flatten(void* buffer, ssize_t size) const = 0;
	// Whether Unflatten reads data of type `code`; by default only TypeCode() itself.
	virtual bool AllowsTypeCode(type_code code) const;
	// Replaces the object's contents with what `size` bytes of `buffer` hold; a failure leaves
	// the object as it was.
	virtual status_t Unflatten(type_code code, const void* buffer, ssize_t size) = 0;
};

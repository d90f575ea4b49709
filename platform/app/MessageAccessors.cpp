// BMessage's Get and Set calls: one value read with a default, or set in place or added.
#include "Message.h"

namespace {

// Gives each value type getters that fall back to the caller's default, and a setter that
// overwrites item 0 of an existing field or adds the field. The plain types come from one macro
// whose bodies go through two templates; these receive BMessage's own find, add and replace calls
// as member pointers, whose types pick the right overload. Strings use the same templates by hand,
// while pointers and raw data spell out the steps whose signatures don't fit.
template <typename Type> using FindCall = status_t (BMessage::*)(const char*, int32, Type*) const;

template <typename Type>
Type ValueOr(
	const BMessage& message, FindCall<Type> find, const char* name, int32 index, Type defaultValue)
{
	// Left unset because it is read only after the find call returned B_OK; any other status gives
	// the default, so a caller can't tell a failed lookup from a stored value equal to it.
	Type value;
	return (message.*find)(name, index, &value) == B_OK ? value : defaultValue;
}

template <typename Type> using AddCall = status_t (BMessage::*)(const char*, Type);
template <typename Type> using ReplaceCall = status_t (BMessage::*)(const char*, int32, Type);

// The field's first item replaced when the field holds `type`, else the value added.
template <typename Type>
status_t SetValue(BMessage& message, type_code type, const char* name, Type value,
	AddCall<Type> add, ReplaceCall<Type> replace)
{
	type_code found;
	if (message.GetInfo(name, &found) != B_OK)
		return (message.*add)(name, value);
	// Only item 0 changes: setting 9 on a field that holds 5 and 6 leaves 9 and 6. A field of
	// another type is left as it was.
	return found == type ? (message.*replace)(name, 0, value) : B_BAD_TYPE;
}

} // namespace

// `Type` is what the templates hold and the getters return, `Argument` how the public calls take
// it: by reference for the structs. Add and Replace still need overloads that take `Type` by
// value, since the member pointers are declared so.
#define SAFFRON_GET_AND_SET(Name, Type, Argument, code) \
	Type BMessage::Get##Name(const char* name, Argument defaultValue) const \
	{ \
		return ValueOr<Type>(*this, &BMessage::Find##Name, name, 0, defaultValue); \
	} \
	Type BMessage::Get##Name(const char* name, int32 index, Argument defaultValue) const \
	{ \
		return ValueOr<Type>(*this, &BMessage::Find##Name, name, index, defaultValue); \
	} \
	status_t BMessage::Set##Name(const char* name, Argument value) \
	{ \
		return SetValue<Type>( \
			*this, code, name, value, &BMessage::Add##Name, &BMessage::Replace##Name); \
	}

SAFFRON_GET_AND_SET(Bool, bool, bool, B_BOOL_TYPE)
SAFFRON_GET_AND_SET(Int8, int8, int8, B_INT8_TYPE)
SAFFRON_GET_AND_SET(UInt8, uint8, uint8, B_UINT8_TYPE)
SAFFRON_GET_AND_SET(Int16, int16, int16, B_INT16_TYPE)
SAFFRON_GET_AND_SET(UInt16, uint16, uint16, B_UINT16_TYPE)
SAFFRON_GET_AND_SET(Int32, int32, int32, B_INT32_TYPE)
SAFFRON_GET_AND_SET(UInt32, uint32, uint32, B_UINT32_TYPE)
SAFFRON_GET_AND_SET(Int64, int64, int64, B_INT64_TYPE)
SAFFRON_GET_AND_SET(UInt64, uint64, uint64, B_UINT64_TYPE)
SAFFRON_GET_AND_SET(Float, float, float, B_FLOAT_TYPE)
SAFFRON_GET_AND_SET(Double, double, double, B_DOUBLE_TYPE)
SAFFRON_GET_AND_SET(Point, BPoint, const BPoint&, B_POINT_TYPE)
SAFFRON_GET_AND_SET(Rect, BRect, const BRect&, B_RECT_TYPE)
SAFFRON_GET_AND_SET(Size, BSize, const BSize&, B_SIZE_TYPE)
SAFFRON_GET_AND_SET(Color, rgb_color, const rgb_color&, B_RGB_COLOR_TYPE)

const void* BMessage::GetPointer(const char* name, const void* defaultValue) const
{
	return GetPointer(name, 0, defaultValue);
}

const void* BMessage::GetPointer(const char* name, int32 index, const void* defaultValue) const
{
	// FindPointer fills a plain void*, so ValueOr, which would pass the address of a const void*,
	// can't be used here.
	void* pointer;
	return FindPointer(name, index, &pointer) == B_OK ? pointer : defaultValue;
}

status_t BMessage::SetPointer(const char* name, const void* value)
{
	return SetValue<const void*>(
		*this, B_POINTER_TYPE, name, value, &BMessage::AddPointer, &BMessage::ReplacePointer);
}

const char* BMessage::GetString(const char* name, const char* defaultValue) const
{
	return GetString(name, 0, defaultValue);
}

const char* BMessage::GetString(const char* name, int32 index, const char* defaultValue) const
{
	return ValueOr<const char*>(*this, &BMessage::FindString, name, index, defaultValue);
}

status_t BMessage::SetString(const char* name, const char* value)
{
	return SetValue<const char*>(
		*this, B_STRING_TYPE, name, value, &BMessage::AddString, &BMessage::ReplaceString);
}

status_t BMessage::SetString(const char* name, const BString& value)
{
	return SetString(name, value.String());
}

status_t BMessage::SetData(const char* name, type_code type, const void* data, ssize_t numBytes,
	bool fixedSize, int32 count)
{
	// `fixedSize` and `count` matter only when the field is added; for an existing field they are
	// ignored.
	type_code found;
	if (GetInfo(name, &found) != B_OK)
		return AddData(name, type, data, numBytes, fixedSize, count);
	return found == type ? ReplaceData(name, type, 0, data, numBytes) : B_BAD_TYPE;
}

// Messages: fields, typed items, copying and printing. The flattened layout is MessageFormat's.
#include "Message.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "MessageField.h"
#include "support/AllocationPrivate.h"

using saffron::MessageField;
using saffron::UnlessOutOfMemory;

namespace {

// A string item holds its terminating zero, so that it flattens into a readable message.
bool IsTerminatedString(const void* data, ssize_t size)
{
	// The size is tested first because AddData and ReplaceData let a null pointer through when the
	// length is 0; without the test, data[-1] would be read.
	return size > 0 && static_cast<const char*>(data)[size - 1] == '\0';
}

} // namespace

BMessage::BMessage() :
	what(0)
{
}

BMessage::BMessage(uint32 what) :
	what(what)
{
}

// The reply state is not listed here, so fOrigin and fDelivered take their defaults: a copy of a
// delivered message counts as never delivered.
BMessage::BMessage(const BMessage& other) :
	what(other.what),
	fFields(other.fFields)
{
}

// The target keeps its own fOrigin and fDelivered. Assigning over a delivered message changes its
// contents, not where its reply goes.
BMessage& BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		// The fields first: out of memory, the message is left as it was.
		fFields = other.fFields;
		what = other.what;
	}
	return *this;
}

BMessage::~BMessage() = default;

// Throws instead of returning null, since a plain new expression does not test the result before
// it runs the constructor. The memory comes from malloc and must go back through the operator
// delete below.
void* BMessage::operator new(size_t size)
{
	void* memory = malloc(size);
	if (memory == nullptr)
		throw std::bad_alloc();
	return memory;
}

void BMessage::operator delete(void* pointer, size_t)
{
	free(pointer);
}

MessageField* BMessage::_FindField(const char* name)
{
	// Casting the const away is sound because this overload is chosen only for a message that is
	// not const.
	return const_cast<MessageField*>(static_cast<const BMessage*>(this)->_FindField(name));
}

inline const MessageField* BMessage::_FindField(const char* name) const
{
	// A null name looks the same as a missing one to callers; those that report the two
	// differently, such as GetInfo, test the name again.
	if (name == nullptr)
		return nullptr;
	size_t length;
	const uint32 hash = saffron::NameHash(name, &length);
	return _FindField(name, length, hash);
}

// For callers that already have the length and hash: AddData and AddMessage need both to check the
// name and perhaps to add the field, and so hash it only once.
const MessageField* BMessage::_FindField(const char* name, size_t length, uint32 hash) const
{
	return fFields.Find(name, length, hash);
}

// The order of the tests decides which error is given: asking a string field for an int32 at index
// 9 gives B_BAD_TYPE, not B_BAD_INDEX. B_ANY_TYPE accepts a field of whatever type, and `_field`
// is written only on B_OK.
inline status_t BMessage::_FindItem(
	const char* name, type_code type, int32 index, const MessageField** _field) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	const MessageField* field = _FindField(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->type != type)
		return B_BAD_TYPE;
	if (!field->HasItem(index))
		return B_BAD_INDEX;
	*_field = field;
	return B_OK;
}

// Field enumeration and statistics.

status_t BMessage::GetInfo(type_code typeRequested, int32 index, char** nameFound,
	type_code* typeFound, int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	// Each out pointer may be null. The name is handed out without a copy, so the caller must
	// neither change nor free it, nor use it once the field is gone.
	auto report = [&](const MessageField& field) {
		if (nameFound != nullptr)
			*nameFound = const_cast<char*>(field.name.String());
		if (typeFound != nullptr)
			*typeFound = field.type;
		if (countFound != nullptr)
			*countFound = field.CountItems();
		return B_OK;
	};
	// Any type: the field of that number, without a walk, so that going through all the fields
	// of a large message stays linear.
	if (typeRequested == B_ANY_TYPE) {
		// An empty message gives B_BAD_TYPE rather than B_BAD_INDEX, as the walk below does when
		// no field matches. Callers counting the index up may therefore see either code at the
		// end.
		if (fFields.IsEmpty())
			return B_BAD_TYPE;
		if (static_cast<size_t>(index) >= fFields.Count())
			return B_BAD_INDEX;
		return report(fFields.At(static_cast<size_t>(index)));
	}
	int32 seen = 0;
	for (const MessageField& field : fFields) {
		if (typeRequested != B_ANY_TYPE && field.type != typeRequested)
			continue;
		// `seen` counts matching fields only. With fields of int32, string and int32, index 1 for
		// int32 skips the string and reports the third field; index 2 ends with seen at 2 and
		// gives B_BAD_INDEX. A type with no field leaves seen at 0 and gives B_BAD_TYPE.
		if (seen++ == index)
			return report(field);
	}
	return seen == 0 ? B_BAD_TYPE : B_BAD_INDEX;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	const MessageField* field = _FindField(name);
	if (field == nullptr)
		return name == nullptr ? B_BAD_VALUE : B_NAME_NOT_FOUND;
	if (typeFound != nullptr)
		*typeFound = field->type;
	if (countFound != nullptr)
		*countFound = field->CountItems();
	return B_OK;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const
{
	const MessageField* field = _FindField(name);
	if (field == nullptr)
		return name == nullptr ? B_BAD_VALUE : B_NAME_NOT_FOUND;
	if (typeFound != nullptr)
		*typeFound = field->type;
	if (fixedSize != nullptr)
		*fixedSize = field->fixedSize;
	return B_OK;
}

int32 BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const MessageField& field : fFields) {
		// Counts fields, not items: one int32 field holding five items adds 1.
		if (type == B_ANY_TYPE || field.type == type)
			count++;
	}
	return count;
}

bool BMessage::IsEmpty() const
{
	return fFields.IsEmpty();
}

status_t BMessage::RemoveName(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	MessageField* field = _FindField(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	// This ends every item of the field, so pointers that FindData or FindString gave into it must
	// not be used afterwards.
	fFields.Erase(field);
	return B_OK;
}

status_t BMessage::RemoveData(const char* name, int32 index)
{
	const MessageField* found;
	status_t status = _FindItem(name, B_ANY_TYPE, index, &found);
	if (status != B_OK)
		return status;
	MessageField* field = const_cast<MessageField*>(found);
	field->RemoveItem(index);
	// A field does not stay behind without items: removing the last one removes the name too, so
	// GetInfo, CountNames and IsEmpty do not see an empty field.
	if (field->CountItems() == 0)
		fFields.Erase(field);
	return B_OK;
}

status_t BMessage::MakeEmpty()
{
	// Only the fields go; `what` and the reply state stay as they are.
	fFields.Clear();
	return B_OK;
}

// Raw items.

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
	bool isFixedSize, int32 count)
{
	// B_ANY_TYPE is the wildcard of the lookups, so it cannot be the type of a stored field. Null
	// data is accepted only with a length of 0.
	if (name == nullptr || numBytes < 0 || (data == nullptr && numBytes > 0) || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	size_t length;
	const uint32 hash = saffron::NameHash(name, &length);
	// Names are 1 to 255 bytes long, not counting the terminator; AddMessage keeps the same
	// limits.
	if (length == 0 || length > 255)
		return B_BAD_VALUE;
	if (type == B_MESSAGE_TYPE) {
		// Nested messages are stored as BMessage objects, not bytes, so the flattened form is read
		// first and then added through AddMessage, which checks the field's type. Bytes that do
		// not unflatten leave this message unchanged.
		BMessage message;
		status_t status = message.Unflatten(static_cast<const char*>(data), numBytes);
		return status == B_OK ? AddMessage(name, &message) : status;
	}
	// The length must include the terminator: "abc" is added with numBytes 4. FindString hands the
	// stored bytes out as a C string and depends on this.
	if (type == B_STRING_TYPE && !IsTerminatedString(data, numBytes))
		return B_BAD_VALUE;
	MessageField* field = const_cast<MessageField*>(_FindField(name, length, hash));
	if (field != nullptr && field->type != type)
		return B_BAD_TYPE;
	const size_t size = static_cast<size_t>(numBytes);
	const bool created = field == nullptr;
	if (created) {
		const size_t typeSize = saffron::FixedSizeOfType(type);
		// The first item settles the layout for the whole field; later calls follow the field and
		// their isFixedSize is ignored. A type with a known size is fixed even if the caller
		// passes false, while isFixedSize has no effect on strings, whose lengths differ.
		const bool fixed = typeSize != 0 || (isFixedSize && type != B_STRING_TYPE);
		if (typeSize != 0 && size != typeSize)
			return B_BAD_VALUE;
		// Fixed items lie packed in one buffer and are found by index times size, so items of 0
		// bytes could not be told apart.
		if (fixed && size == 0)
			return B_BAD_VALUE;
		// The field is made only after the checks on the new item have passed, so a refused value
		// does not leave an empty field behind.
		if (UnlessOutOfMemory(false, [&] {
				field = &fFields.Add(name, length, hash);
				return true;
			}) == false)
			return B_NO_MEMORY;
		field->type = type;
		field->fixedSize = fixed;
		field->itemSize = fixed ? size : 0;
	} else if (field->fixedSize && size != field->itemSize) {
		return B_BAD_VALUE;
	}
	// Each step below either completes or changes nothing; a field made for the item goes again.
	const status_t status = UnlessOutOfMemory(B_NO_MEMORY, [&] {
		const uint8* bytes = static_cast<const uint8*>(data);
		if (field->fixedSize) {
			// `count` is only a hint about how many items will follow: a first item of 4 bytes
			// with count 100 reserves 400 bytes, but this call still appends one item. It has no
			// effect once the field exists.
			if (created && count > 1)
				field->fixedData.Reserve(size * static_cast<size_t>(count));
			field->fixedData.Append(bytes, size);
		} else {
			field->variableItems.emplace_back(reinterpret_cast<const char*>(bytes), size);
		}
		return B_OK;
	});
	if (status != B_OK && created)
		fFields.Erase(field);
	return status;
}

status_t BMessage::FindData(
	const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const
{
	if (data == nullptr)
		return B_BAD_VALUE;
	const MessageField* field;
	status_t status = _FindItem(name, type, index, &field);
	if (status != B_OK)
		return status;
	// A nested message has no flat bytes to point at, so FindMessage must be used. HasData still
	// answers true for such an item, as it does not come through here.
	if (field->type == B_MESSAGE_TYPE)
		return B_BAD_TYPE;
	// The pointer leads to the item's storage, not to a copy made for the caller, so it should not
	// be kept across changes to the message.
	size_t size;
	*data = field->ItemData(index, &size);
	if (numBytes != nullptr)
		*numBytes = static_cast<ssize_t>(size);
	return B_OK;
}

status_t BMessage::FindData(
	const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

status_t BMessage::ReplaceData(
	const char* name, type_code type, int32 index, const void* data, ssize_t numBytes)
{
	if (numBytes < 0 || (data == nullptr && numBytes > 0))
		return B_BAD_VALUE;
	const MessageField* found;
	status_t status = _FindItem(name, type, index, &found);
	if (status != B_OK)
		return status;
	MessageField* field = const_cast<MessageField*>(found);
	const size_t size = static_cast<size_t>(numBytes);
	// The tests from here on use the field's type, not the argument, because the caller may have
	// passed B_ANY_TYPE.
	if (field->type == B_STRING_TYPE && !IsTerminatedString(data, numBytes))
		return B_BAD_VALUE;
	if (field->type == B_MESSAGE_TYPE) {
		BMessage message;
		// Unflattened into a local message first, so that bad bytes leave the old item in place.
		status = message.Unflatten(static_cast<const char*>(data), numBytes);
		if (status != B_OK)
			return status;
		return UnlessOutOfMemory(B_NO_MEMORY, [&] {
			field->messages[static_cast<size_t>(index)] = message;
			return B_OK;
		});
	}
	if (field->fixedSize) {
		if (size != field->itemSize)
			return B_BAD_VALUE;
		// The new bytes go over the old ones in place, which is why the size must match: index 2
		// with items of 4 bytes writes bytes 8 to 11. _FindItem has already checked the index.
		memcpy(field->fixedData.Data() + static_cast<size_t>(index) * size, data, size);
		return B_OK;
	}
	// A string assigned anew either takes the bytes or keeps its own.
	return UnlessOutOfMemory(B_NO_MEMORY, [&] {
		field->variableItems[static_cast<size_t>(index)].assign(
			static_cast<const char*>(data), size);
		return B_OK;
	});
}

status_t BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}

bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
	const MessageField* field;
	return _FindItem(name, type, index, &field) == B_OK;
}

// Fixed-size items.

status_t BMessage::_AddFixed(const char* name, type_code type, const void* data, size_t size)
{
	// The size passed is that of the C++ type; for a type code with a known size, AddData refuses
	// an item whose size differs.
	return AddData(name, type, data, static_cast<ssize_t>(size), true, 1);
}

// Inline, so that each typed Find copies its item with a size the compiler knows.
inline status_t BMessage::_FindFixed(
	const char* name, type_code type, int32 index, void* out, size_t size) const
{
	// Tested before the lookup, so a null `out` gives B_BAD_VALUE even when the field is missing.
	// FindBool relies on this.
	if (out == nullptr)
		return B_BAD_VALUE;
	const MessageField* field;
	status_t status = _FindItem(name, type, index, &field);
	if (status != B_OK)
		return status;
	size_t itemSize;
	const void* item = field->ItemData(index, &itemSize);
	// Keeps the copy below within the item when the stored size is not that of the C++ type; `out`
	// is then left untouched.
	if (itemSize != size)
		return B_BAD_DATA;
	// Copied bytewise, as an item inside a packed buffer need not be aligned for its type.
	memcpy(out, item, size);
	return B_OK;
}

status_t BMessage::_ReplaceFixed(
	const char* name, type_code type, int32 index, const void* data, size_t size)
{
	return ReplaceData(name, type, index, data, static_cast<ssize_t>(size));
}

// Defines six members for one type: Add, two forms each of Find and Replace, and Has. The forms
// without an index work on item 0. Values are stored as the raw bytes of Type, so Type must be one
// that can be copied with memcpy.
#define SAFFRON_FIXED_TYPE(Name, Type, code) \
	status_t BMessage::Add##Name(const char* name, Type value) \
	{ \
		return _AddFixed(name, code, &value, sizeof(Type)); \
	} \
	status_t BMessage::Find##Name(const char* name, int32 index, Type* value) const \
	{ \
		return _FindFixed(name, code, index, value, sizeof(Type)); \
	} \
	status_t BMessage::Find##Name(const char* name, Type* value) const \
	{ \
		return _FindFixed(name, code, 0, value, sizeof(Type)); \
	} \
	status_t BMessage::Replace##Name(const char* name, int32 index, Type value) \
	{ \
		return _ReplaceFixed(name, code, index, &value, sizeof(Type)); \
	} \
	status_t BMessage::Replace##Name(const char* name, Type value) \
	{ \
		return _ReplaceFixed(name, code, 0, &value, sizeof(Type)); \
	} \
	bool BMessage::Has##Name(const char* name, int32 index) const \
	{ \
		return HasData(name, code, index); \
	}

// Defines the Find that returns its value. Every failure gives Type{}, so a stored zero and a
// missing item look alike; use Has or the status form to tell them apart.
#define SAFFRON_VALUE_FORM(Name, Type, code) \
	Type BMessage::Find##Name(const char* name, int32 index) const \
	{ \
		Type value{}; \
		if (_FindFixed(name, code, index, &value, sizeof(Type)) != B_OK) \
			return Type{}; \
		return value; \
	}

// A type needs a line in the second list only if the header declares a value-returning Find for
// it; UInt8, UInt16, UInt64, Size and Color have none.
SAFFRON_FIXED_TYPE(Int8, int8, B_INT8_TYPE)
SAFFRON_FIXED_TYPE(UInt8, uint8, B_UINT8_TYPE)
SAFFRON_FIXED_TYPE(UInt16, uint16, B_UINT16_TYPE)
SAFFRON_FIXED_TYPE(UInt64, uint64, B_UINT64_TYPE)
SAFFRON_FIXED_TYPE(Size, BSize, B_SIZE_TYPE)
SAFFRON_FIXED_TYPE(Int16, int16, B_INT16_TYPE)
SAFFRON_FIXED_TYPE(Int32, int32, B_INT32_TYPE)
SAFFRON_FIXED_TYPE(Int64, int64, B_INT64_TYPE)
SAFFRON_FIXED_TYPE(UInt32, uint32, B_UINT32_TYPE)
SAFFRON_FIXED_TYPE(Float, float, B_FLOAT_TYPE)
SAFFRON_FIXED_TYPE(Double, double, B_DOUBLE_TYPE)
SAFFRON_FIXED_TYPE(Point, BPoint, B_POINT_TYPE)
SAFFRON_FIXED_TYPE(Rect, BRect, B_RECT_TYPE)
SAFFRON_FIXED_TYPE(Color, rgb_color, B_RGB_COLOR_TYPE)

SAFFRON_VALUE_FORM(Int8, int8, B_INT8_TYPE)
SAFFRON_VALUE_FORM(Int16, int16, B_INT16_TYPE)
SAFFRON_VALUE_FORM(Int32, int32, B_INT32_TYPE)
SAFFRON_VALUE_FORM(Int64, int64, B_INT64_TYPE)
SAFFRON_VALUE_FORM(UInt32, uint32, B_UINT32_TYPE)
SAFFRON_VALUE_FORM(Float, float, B_FLOAT_TYPE)
SAFFRON_VALUE_FORM(Double, double, B_DOUBLE_TYPE)
SAFFRON_VALUE_FORM(Point, BPoint, B_POINT_TYPE)
SAFFRON_VALUE_FORM(Rect, BRect, B_RECT_TYPE)

// A bool item is one byte, 0 or 1.

status_t BMessage::AddBool(const char* name, bool value)
{
	const uint8 byte = value ? 1 : 0;
	return _AddFixed(name, B_BOOL_TYPE, &byte, 1);
}

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const
{
	uint8 byte;
	// A null `value` is passed on as a null `out`, which makes _FindFixed fail with B_BAD_VALUE,
	// so the write below is not reached.
	status_t status = _FindFixed(name, B_BOOL_TYPE, index, value != nullptr ? &byte : nullptr, 1);
	if (status == B_OK)
		*value = byte != 0;
	return status;
}

status_t BMessage::FindBool(const char* name, bool* value) const
{
	return FindBool(name, 0, value);
}

bool BMessage::FindBool(const char* name, int32 index) const
{
	bool value = false;
	return FindBool(name, index, &value) == B_OK && value;
}

status_t BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
	const uint8 byte = value ? 1 : 0;
	return _ReplaceFixed(name, B_BOOL_TYPE, index, &byte, 1);
}

status_t BMessage::ReplaceBool(const char* name, bool value)
{
	return ReplaceBool(name, 0, value);
}

bool BMessage::HasBool(const char* name, int32 index) const
{
	return HasData(name, B_BOOL_TYPE, index);
}

// Pointers are fixed-size items of the process's pointer width; they never leave the process.

status_t BMessage::AddPointer(const char* name, const void* pointer)
{
	// The address of the parameter is passed, so the item is the pointer value itself. What it
	// points at is neither copied nor owned, and must outlive its use by the receiver.
	return _AddFixed(name, B_POINTER_TYPE, &pointer, sizeof(pointer));
}

status_t BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
	return _FindFixed(name, B_POINTER_TYPE, index, pointer, sizeof(void*));
}

status_t BMessage::FindPointer(const char* name, void** pointer) const
{
	return FindPointer(name, 0, pointer);
}

status_t BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
	return _ReplaceFixed(name, B_POINTER_TYPE, index, &pointer, sizeof(pointer));
}

status_t BMessage::ReplacePointer(const char* name, const void* pointer)
{
	return ReplacePointer(name, 0, pointer);
}

bool BMessage::HasPointer(const char* name, int32 index) const
{
	return HasData(name, B_POINTER_TYPE, index);
}

// Strings: variable-size items that hold their terminating zero.

status_t BMessage::AddString(const char* name, const char* value)
{
	if (value == nullptr)
		return B_BAD_VALUE;
	// The terminator is counted in: "abc" becomes an item of 4 bytes and an empty string one of 1
	// byte.
	return AddData(name, B_STRING_TYPE, value, static_cast<ssize_t>(strlen(value) + 1), false);
}

status_t BMessage::AddString(const char* name, const BString& value)
{
	// Goes by way of the C string, so the text is stored up to its first zero byte.
	return AddString(name, value.String());
}

status_t BMessage::FindString(const char* name, int32 index, const char** value) const
{
	if (value == nullptr)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_STRING_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// Tested again on reading, because MessageFormat is a friend and can fill fields without
	// passing AddData's check.
	if (size <= 0 || static_cast<const char*>(data)[size - 1] != '\0')
		return B_BAD_DATA;
	*value = static_cast<const char*>(data);
	return B_OK;
}

status_t BMessage::FindString(const char* name, const char** value) const
{
	return FindString(name, 0, value);
}

status_t BMessage::FindString(const char* name, int32 index, BString* value) const
{
	if (value == nullptr)
		return B_BAD_VALUE;
	const char* text;
	status_t status = FindString(name, index, &text);
	// The caller's string is changed only on success.
	if (status == B_OK)
		value->SetTo(text);
	return status;
}

status_t BMessage::FindString(const char* name, BString* value) const
{
	return FindString(name, 0, value);
}

const char* BMessage::FindString(const char* name, int32 index) const
{
	const char* text = nullptr;
	return FindString(name, index, &text) == B_OK ? text : nullptr;
}

status_t BMessage::ReplaceString(const char* name, int32 index, const char* value)
{
	if (value == nullptr)
		return B_BAD_VALUE;
	return ReplaceData(name, B_STRING_TYPE, index, value, static_cast<ssize_t>(strlen(value) + 1));
}

status_t BMessage::ReplaceString(const char* name, const char* value)
{
	return ReplaceString(name, 0, value);
}

status_t BMessage::ReplaceString(const char* name, int32 index, const BString& value)
{
	return ReplaceString(name, index, value.String());
}

status_t BMessage::ReplaceString(const char* name, const BString& value)
{
	return ReplaceString(name, 0, value.String());
}

bool BMessage::HasString(const char* name, int32 index) const
{
	return HasData(name, B_STRING_TYPE, index);
}

// Messages inside messages are kept as messages and flattened only with their container.

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (name == nullptr || message == nullptr)
		return B_BAD_VALUE;
	// A message added to itself goes in as it was before the call.
	if (message == this) {
		// The copy is a different object, so the inner call takes the normal path below. The
		// wrapper is here for the copy itself, which may run out of memory before that call
		// begins.
		return UnlessOutOfMemory(B_NO_MEMORY, [&] {
			const BMessage before(*this);
			return AddMessage(name, &before);
		});
	}
	size_t length;
	const uint32 hash = saffron::NameHash(name, &length);
	if (length == 0 || length > 255)
		return B_BAD_VALUE;
	MessageField* field = const_cast<MessageField*>(_FindField(name, length, hash));
	if (field != nullptr && field->type != B_MESSAGE_TYPE)
		return B_BAD_TYPE;
	// Out of memory, the message is left as it was: a field made for the item goes again.
	return UnlessOutOfMemory(B_NO_MEMORY, [&] {
		// Noted before `field` is set, so that the handler below erases only a field made by this
		// call, not one that already held items.
		const bool created = field == nullptr;
		if (created) {
			field = &fFields.Add(name, length, hash);
			field->type = B_MESSAGE_TYPE;
		}
		try {
			field->messages.push_back(*message);
		} catch (...) {
			if (created)
				fFields.Erase(field);
			// Thrown on so that UnlessOutOfMemory can turn it into B_NO_MEMORY; the handler only
			// takes back the empty field.
			throw;
		}
		return B_OK;
	});
}

status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	const MessageField* field;
	status_t status = _FindItem(name, B_MESSAGE_TYPE, index, &field);
	if (status == B_OK)
		*message = field->messages[static_cast<size_t>(index)];
	return status;
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}

status_t BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	// Assigning the message straight into one of its own items would change the source while it is
	// being copied.
	if (message == this) {
		return UnlessOutOfMemory(B_NO_MEMORY, [&] {
			const BMessage before(*this);
			return ReplaceMessage(name, index, &before);
		});
	}
	const MessageField* field;
	status_t status = _FindItem(name, B_MESSAGE_TYPE, index, &field);
	if (status != B_OK)
		return status;
	return UnlessOutOfMemory(B_NO_MEMORY, [&] {
		const_cast<MessageField*>(field)->messages[static_cast<size_t>(index)] = *message;
		return B_OK;
	});
}

status_t BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}

bool BMessage::HasMessage(const char* name, int32 index) const
{
	return HasData(name, B_MESSAGE_TYPE, index);
}

// Printing, for debugging.

namespace {

void PrintTypeCode(type_code code)
{
	// Goes from the highest byte to the lowest: 0x41424344 prints as ABCD, and 1 prints as four
	// dots. The mask keeps c within 0 to 255, the range isprint accepts.
	for (int shift = 24; shift >= 0; shift -= 8) {
		const int c = static_cast<int>((code >> shift) & 0xff);
		putchar(isprint(c) ? c : '.');
	}
}

void PrintItem(const MessageField& field, int32 index, int indent)
{
	size_t size;
	const void* data = field.ItemData(index, &size);
	// The argument only names the type to read; its value is overwritten. The copy avoids reading
	// through a pointer that may not be aligned, and needs the item to hold at least sizeof(value)
	// bytes.
	auto fixed = [&](auto value) {
		memcpy(&value, data, sizeof(value));
		return value;
	};
	switch (field.type) {
	case B_INT8_TYPE:
		// The int8 is promoted to int when passed to printf, so it prints as a number and not as a
		// character.
		printf("int8(%d)", fixed(int8()));
		break;
	case B_INT16_TYPE:
		printf("int16(%d)", fixed(int16()));
		break;
	case B_INT32_TYPE:
		printf("int32(%d)", static_cast<int>(fixed(int32())));
		break;
	case B_INT64_TYPE:
		printf("int64(%lld)", static_cast<long long>(fixed(int64())));
		break;
	case B_UINT32_TYPE:
		printf("uint32(%u)", static_cast<unsigned>(fixed(uint32())));
		break;
	case B_BOOL_TYPE:
		// Read as uint8 because AddBool stores one byte whatever the size of bool.
		printf("bool(%s)", fixed(uint8()) != 0 ? "true" : "false");
		break;
	case B_FLOAT_TYPE:
		printf("float(%.4f)", fixed(float()));
		break;
	case B_DOUBLE_TYPE:
		printf("double(%.8f)", fixed(double()));
		break;
	case B_POINT_TYPE: {
		BPoint p = fixed(BPoint());
		printf("BPoint(x:%.1f, y:%.1f)", p.x, p.y);
		break;
	}
	case B_RECT_TYPE: {
		BRect r = fixed(BRect());
		printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)", r.left, r.top, r.right, r.bottom);
		break;
	}
	case B_RGB_COLOR_TYPE: {
		rgb_color c = fixed(rgb_color());
		printf("rgb_color(%u, %u, %u, %u)", c.red, c.green, c.blue, c.alpha);
		break;
	}
	case B_STRING_TYPE:
		// The precision leaves out the terminator while the count includes it: "abc" prints with 4
		// bytes. The test for 0 is needed because size is unsigned and size - 1 would wrap around.
		printf("string(\"%.*s\", %zu bytes)", static_cast<int>(size > 0 ? size - 1 : 0),
			static_cast<const char*>(data), size);
		break;
	case B_MESSAGE_TYPE:
		printf("message:\n");
		(void)indent;
		// Calls back into PrintToStream, so deeper levels print with the same margin as the outer
		// one, and the newline added after each item leaves a blank line behind the nested closing
		// brace.
		field.messages[static_cast<size_t>(index)].PrintToStream();
		break;
	// Types without a case above, such as uint8, uint16, uint64, sizes and pointers, show only
	// their length.
	default:
		printf("(%zu bytes)", size);
		break;
	}
}

} // namespace

void BMessage::PrintToStream() const
{
	printf("BMessage(");
	PrintTypeCode(what);
	printf(") {\n");
	for (const MessageField& field : fFields) {
		for (int32 i = 0; i < field.CountItems(); i++) {
			printf("        %s", field.name.String());
			// The index appears only where a name holds several items, as in "x[1] = int32(5)".
			if (field.CountItems() > 1)
				printf("[%d]", static_cast<int>(i));
			printf(" = ");
			PrintItem(field, i, 8);
			printf("\n");
		}
	}
	printf("}\n");
}

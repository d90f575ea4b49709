// Scripting specifiers of a message: adding them, and stepping through them as they are resolved.
#include <Message.h>

#include "MessageField.h"

namespace {

// Keeps a message's scripting specifiers as message items in one field, with fCurrentSpecifier as
// a cursor into it. The AddSpecifier overloads build a specifier and end in the one that appends
// it and moves the cursor to it. Resolving runs backwards, from the last specifier added to the
// first, with GetCurrentSpecifier reading and PopSpecifier stepping down. Popping removes nothing
// from the field, so SetCurrentSpecifier can move the cursor back up.
constexpr const char* kSpecifiersField = "specifiers";

} // namespace

status_t BMessage::AddSpecifier(const char* property)
{
	if (property == nullptr)
		return B_BAD_VALUE;
	BMessage specifier(B_DIRECT_SPECIFIER);
	specifier.AddString("property", property);
	return AddSpecifier(&specifier);
}

status_t BMessage::AddSpecifier(const char* property, int32 index)
{
	if (property == nullptr)
		return B_BAD_VALUE;
	BMessage specifier(B_INDEX_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddInt32("index", index);
	return AddSpecifier(&specifier);
}

status_t BMessage::AddSpecifier(const char* property, int32 index, int32 range)
{
	// Only a negative range is refused: a range of 0 and an index of any sign are stored as given.
	if (property == nullptr || range < 0)
		return B_BAD_VALUE;
	BMessage specifier(B_RANGE_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddInt32("index", index);
	specifier.AddInt32("range", range);
	return AddSpecifier(&specifier);
}

status_t BMessage::AddSpecifier(const char* property, const char* name)
{
	if (property == nullptr || name == nullptr)
		return B_BAD_VALUE;
	BMessage specifier(B_NAME_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddString("name", name);
	return AddSpecifier(&specifier);
}

status_t BMessage::AddSpecifier(const BMessage* specifier)
{
	if (specifier == nullptr)
		return B_BAD_VALUE;
	const status_t status = AddMessage(kSpecifiersField, specifier);
	if (status != B_OK)
		return status;
	int32 count = 0;
	GetInfo(kSpecifiersField, nullptr, &count);
	// The cursor goes to the new item wherever it stood before: with three specifiers and the
	// cursor popped to 1, adding a fourth sets it to 3.
	fCurrentSpecifier = count - 1;
	return B_OK;
}

status_t BMessage::SetCurrentSpecifier(int32 index)
{
	type_code type = 0;
	int32 count = 0;
	if (GetInfo(kSpecifiersField, &type, &count) != B_OK || type != B_MESSAGE_TYPE || index < 0 ||
		index >= count)
		return B_BAD_INDEX;
	fCurrentSpecifier = index;
	return B_OK;
}

status_t BMessage::GetCurrentSpecifier(
	int32* index, BMessage* specifier, int32* what, const char** property) const
{
	// Written before the checks, so the caller gets the cursor even when the call fails.
	if (index != nullptr)
		*index = fCurrentSpecifier;
	// The field may have been changed by hand since: the index is checked each time.
	size_t length;
	const uint32 hash = saffron::NameHash(kSpecifiersField, &length);
	const saffron::MessageField* field = _FindField(kSpecifiersField, length, hash);
	if (field == nullptr || field->type != B_MESSAGE_TYPE || !field->HasItem(fCurrentSpecifier))
		return B_BAD_SCRIPT_SYNTAX;
	// HasItem must have accepted the cursor before this cast, which would turn -1 into a huge
	// index.
	const BMessage& current = field->messages[static_cast<size_t>(fCurrentSpecifier)];
	const char* name = nullptr;
	if (current.FindString("property", &name) != B_OK)
		return B_BAD_SCRIPT_SYNTAX;
	if (specifier != nullptr)
		*specifier = current;
	if (what != nullptr)
		*what = static_cast<int32>(current.what);
	// The name comes from the specifier stored in this message, not from the caller's copy, so it
	// is good only while that field is left alone.
	if (property != nullptr)
		*property = name;
	return B_OK;
}

bool BMessage::HasSpecifiers() const
{
	type_code type = 0;
	int32 count = 0;
	return fCurrentSpecifier >= 0 && GetInfo(kSpecifiersField, &type, &count) == B_OK &&
		type == B_MESSAGE_TYPE && fCurrentSpecifier < count;
}

status_t BMessage::PopSpecifier()
{
	if (fCurrentSpecifier < 0)
		return B_BAD_VALUE;
	// From 0 this goes to -1, which means all specifiers are used up: HasSpecifiers is then false
	// and the next pop fails.
	fCurrentSpecifier--;
	return B_OK;
}

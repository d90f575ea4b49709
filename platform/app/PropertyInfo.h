// A table of the scripting properties a handler supports, which it matches specifiers against.
#pragma once

#include <memory>
#include <vector>

#include <Message.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

namespace saffron {
struct PropertyInfoStore;
} // namespace saffron

// A compound value: up to five named fields of the given types. An unused pair has a null name.
struct compound_type {
	struct field_pair {
		const char* name;
		type_code type;
	};
	field_pair pairs[5];
};

// One property: its name, the commands it answers (B_GET_PROPERTY ...) and the specifier forms
// it takes (B_DIRECT_SPECIFIER ...), each list ended by 0 or by its last slot, with an empty list
// meaning any; a line of usage; a number for the handler's own use (FindMatch hands it back);
// and the types of its values. A table of properties ends with an entry whose name is null.
struct property_info {
	const char* name;
	uint32 commands[10];
	uint32 specifiers[10];
	const char* usage;
	uint32 extra_data;
	uint32 types[10];
	compound_type ctypes[3];
	uint32 _reserved[10];
};

enum value_kind {
	B_COMMAND_KIND = 0,
	B_TYPE_CODE_KIND = 1,
};

// A command or type code the handler defines, with its name and usage. A table of them ends with
// an entry whose name is null.
struct value_info {
	const char* name;
	uint32 value;
	value_kind kind;
	const char* usage;
	uint32 extra_data;
	uint32 _reserved[10];
};

// Flattened (as the "messages" of a B_GET_SUPPORTED_SUITES reply carry it, type code
// B_PROPERTY_INFO_TYPE), little-endian: the property count (int32) and flags (int32: 1 when value
// information follows); each property's name and usage (zero-terminated, a null one as an empty
// string), extra data (uint32), then its commands, specifiers and types, each as a count (int32)
// and that many uint32 values, and its compound types as a count, each a count of pairs, each
// pair a name and a type code; with the value flag, the value count and each value's name, value
// (uint32), kind (int32), usage and extra data. Unflatten checks every count and string against
// the bytes there are.
class _EXPORT BPropertyInfo {
public:
	// The tables stay the caller's, unless `freeOnDelete` is set: then the destructor releases
	// both arrays with free() (the strings they point to stay the caller's).
	BPropertyInfo(property_info* properties = nullptr, value_info* values = nullptr,
		bool freeOnDelete = false);
	virtual ~BPropertyInfo();

	BPropertyInfo(const BPropertyInfo&) = delete;
	BPropertyInfo& operator=(const BPropertyInfo&) = delete;

	// The index of the first property that matches the specifier `specifier` of form `form` for
	// `property` at position `index` of `message`'s specifiers, or -1. At position 0 (the last
	// specifier to resolve, which the command acts on) the message's what code must be one of
	// the property's commands; further out only the form must match. With `data`, the match's
	// extra_data goes into the uint32 it points to.
	virtual int32 FindMatch(BMessage* message, int32 index, BMessage* specifier, int32 form,
		const char* property, void* data = nullptr) const;

	virtual bool IsFixedSize() const;
	virtual type_code TypeCode() const;
	virtual ssize_t FlattenedSize() const;
	// B_BAD_VALUE when `buffer` is null or smaller than FlattenedSize().
	virtual status_t Flatten(void* buffer, ssize_t size) const;
	virtual bool AllowsTypeCode(type_code code) const;
	// Replaces the tables with the ones read, which this object then owns; B_BAD_TYPE for another
	// type code, B_BAD_DATA for bytes that hold no such tables, leaving the object as it was.
	virtual status_t Unflatten(type_code code, const void* buffer, ssize_t size);

	const property_info* Properties() const { return fProperties; }
	const value_info* Values() const { return fValues; }
	int32 CountProperties() const { return fPropertyCount; }
	int32 CountValues() const { return fValueCount; }

	void PrintToStream() const;

protected:
	// Whether `what` is one of the property's commands (any, at positions past 0).
	static bool FindCommand(uint32 what, int32 index, property_info* property);
	// Whether `form` is one of the property's specifier forms.
	static bool FindSpecifier(uint32 form, property_info* property);

private:
	std::vector<uint8> _Flattened() const;
	void _FreeTables();

	property_info* fProperties;
	value_info* fValues;
	int32 fPropertyCount;
	int32 fValueCount;
	bool fFreeOnDelete;
	// The tables Unflatten read, with their strings.
	std::unique_ptr<saffron::PropertyInfoStore> fStore;
};

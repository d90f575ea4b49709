// Property tables: matching specifiers against them, printing, and their flattened form.
#include "PropertyInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "support/AllocationPrivate.h"

namespace saffron {

// Tables read by Unflatten and the strings they point to, each ended by a null-named entry.
struct PropertyInfoStore {
	// A deque never moves its strings when one is added at the end, so the c_str() pointers
	// already put in the tables stay valid while more are read. In a vector, growth could move
	// short strings and leave those pointers dangling.
	std::deque<std::string> strings;
	// Sized once before any entry is read, since BPropertyInfo keeps plain pointers into these
	// arrays.
	std::vector<property_info> properties;
	std::vector<value_info> values;
};

} // namespace saffron

namespace {

constexpr int32 kHasValues = 1;
// These three limits repeat the array sizes in property_info and compound_type. They bound both
// the walks over a table and the counts accepted from flattened bytes, so they must change
// together with the header.
constexpr int32 kListLength = 10;
constexpr int32 kCompoundCount = 3;
constexpr int32 kPairCount = 5;

// The entries of a list ended by 0 or by its last slot.
int32 ListLength(const uint32* list)
{
	// The bound is tested before the entry is read, so a list with all ten slots used, which has
	// no closing 0, is not read past its end.
	int32 length = 0;
	while (length < kListLength && list[length] != 0)
		length++;
	return length;
}

int32 PairCount(const compound_type& compound)
{
	int32 count = 0;
	while (count < kPairCount && compound.pairs[count].name != nullptr)
		count++;
	return count;
}

int32 CompoundCount(const property_info& property)
{
	// A compound without a named first pair ends the list, so used compounds must come first: with
	// slots 0 and 2 filled and slot 1 empty, the count is 1.
	int32 count = 0;
	while (count < kCompoundCount && PairCount(property.ctypes[count]) > 0)
		count++;
	return count;
}

class Writer {
public:
	void Word(uint32 value)
	{
		// Low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
		for (int shift = 0; shift < 32; shift += 8)
			fBytes.push_back(static_cast<uint8>(value >> shift));
	}
	void String(const char* text)
	{
		// A null string and an empty one both give a single zero byte, so a null usage comes back
		// from Unflatten as an empty string.
		if (text != nullptr)
			fBytes.insert(fBytes.end(), text, text + strlen(text));
		fBytes.push_back(0);
	}
	void List(const uint32* list)
	{
		const int32 length = ListLength(list);
		Word(static_cast<uint32>(length));
		for (int32 i = 0; i < length; i++)
			Word(list[i]);
	}
	// Moves the bytes out instead of copying them, so this is the last call on a writer.
	std::vector<uint8> Take() { return std::move(fBytes); }

private:
	std::vector<uint8> fBytes;
};

// Reads inside `size` bytes only; every read checks what remains first.
class Reader {
public:
	Reader(const uint8* data, size_t size, saffron::PropertyInfoStore& store) :
		fData(data),
		fSize(size),
		fStore(store)
	{
	}

	bool Word(uint32* value)
	{
		// fPosition never passes fSize, so this subtraction can't wrap. A failed read leaves the
		// position where it was.
		if (fSize - fPosition < 4)
			return false;
		*value = 0;
		for (int i = 0; i < 4; i++)
			*value |= static_cast<uint32>(fData[fPosition + i]) << (8 * i);
		fPosition += 4;
		return true;
	}
	// A count that may not exceed `limit`.
	bool Count(int32 limit, int32* count)
	{
		uint32 value = 0;
		// The comparison is unsigned, so a count stored as -1 reads as 0xFFFFFFFF and is refused
		// as too large. `limit` itself must not be negative.
		if (!Word(&value) || value > static_cast<uint32>(limit))
			return false;
		*count = static_cast<int32>(value);
		return true;
	}
	bool String(const char** text)
	{
		// The search covers only the bytes that are left, so a string without its closing zero
		// fails instead of running past the buffer.
		const void* end = memchr(fData + fPosition, 0, fSize - fPosition);
		if (end == nullptr)
			return false;
		const size_t length = static_cast<const uint8*>(end) - (fData + fPosition);
		// The text is copied into the store, so the tables don't depend on the caller's buffer
		// after Unflatten returns.
		fStore.strings.emplace_back(reinterpret_cast<const char*>(fData + fPosition), length);
		*text = fStore.strings.back().c_str();
		fPosition += length + 1;
		return true;
	}
	bool List(uint32* list)
	{
		int32 length = 0;
		if (!Count(kListLength, &length))
			return false;
		for (int32 i = 0; i < length; i++) {
			// A 0 inside the list is refused because ListLength would stop there and hide the
			// entries after it. Slots past `length` aren't written: they must already be zero,
			// which the value-initialized entries in Unflatten ensure.
			if (!Word(&list[i]) || list[i] == 0)
				return false;
		}
		return true;
	}
	// Each entry takes at least `smallest` bytes, so a count larger than the rest could hold is
	// refused before anything is allocated for it.
	bool Fits(int32 count, size_t smallest) const
	{
		// Dividing what remains avoids a product that could overflow. With 50 bytes left and 22
		// per entry, 2 entries fit and a count of 3 is refused.
		return static_cast<size_t>(count) <= (fSize - fPosition) / smallest;
	}
	bool AtEnd() const { return fPosition == fSize; }

private:
	const uint8* fData;
	size_t fSize;
	size_t fPosition = 0;
	saffron::PropertyInfoStore& fStore;
};

bool ReadProperty(Reader& reader, property_info* property)
{
	// The reads follow the order in which _Flattened writes, not the order of the struct's fields,
	// and || stops at the first one that fails. Changing one side means changing the other.
	if (!reader.String(&property->name) || !reader.String(&property->usage) ||
		!reader.Word(&property->extra_data) || !reader.List(property->commands) ||
		!reader.List(property->specifiers) || !reader.List(property->types))
		return false;
	int32 compounds = 0;
	if (!reader.Count(kCompoundCount, &compounds))
		return false;
	for (int32 i = 0; i < compounds; i++) {
		int32 pairs = 0;
		// A compound without pairs is refused because CompoundCount takes it as the end of the
		// list, and _Flattened never writes one.
		if (!reader.Count(kPairCount, &pairs) || pairs == 0)
			return false;
		for (int32 j = 0; j < pairs; j++) {
			compound_type::field_pair& pair = property->ctypes[i].pairs[j];
			if (!reader.String(&pair.name) || !reader.Word(&pair.type))
				return false;
		}
	}
	return true;
}

bool ReadValue(Reader& reader, value_info* value)
{
	uint32 kind = 0;
	if (!reader.String(&value->name) || !reader.Word(&value->value) || !reader.Word(&kind) ||
		!reader.String(&value->usage) || !reader.Word(&value->extra_data))
		return false;
	// Checked while still a plain number, so only the two declared kinds are ever cast to
	// value_kind.
	if (kind != B_COMMAND_KIND && kind != B_TYPE_CODE_KIND)
		return false;
	value->kind = static_cast<value_kind>(kind);
	return true;
}

std::string FourCharacters(uint32 code)
{
	std::string text;
	// Starts with the high byte, so the text reads as the code is written in source: 0x41424300
	// gives "ABC.", with the unprintable last byte shown as a dot.
	for (int shift = 24; shift >= 0; shift -= 8) {
		const char c = static_cast<char>(code >> shift);
		text += c >= 0x20 && c < 0x7f ? c : '.';
	}
	return text;
}

} // namespace

BPropertyInfo::BPropertyInfo(property_info* properties, value_info* values, bool freeOnDelete) :
	fProperties(properties),
	fValues(values),
	fPropertyCount(0),
	fValueCount(0),
	fFreeOnDelete(freeOnDelete)
{
	// The terminating entry isn't counted, and a null table counts as empty. The counts are taken
	// here once; later walks use them and don't look for the terminator again.
	while (fProperties != nullptr && fProperties[fPropertyCount].name != nullptr)
		fPropertyCount++;
	while (fValues != nullptr && fValues[fValueCount].name != nullptr)
		fValueCount++;
}

BPropertyInfo::~BPropertyInfo()
{
	_FreeTables();
}

int32 BPropertyInfo::FindMatch(BMessage* message, int32 index, BMessage* specifier, int32 form,
	const char* property, void* data) const
{
	if (message == nullptr || property == nullptr)
		return -1;
	for (int32 i = 0; i < fPropertyCount; i++) {
		property_info* candidate = &fProperties[i];
		// Name, command and form must all match in the same entry, and the first such entry wins.
		// A table can therefore list one name several times with different commands, and the order
		// of its entries matters.
		if (strcmp(candidate->name, property) != 0 ||
			!FindCommand(message->what, index, candidate) ||
			!FindSpecifier(static_cast<uint32>(form), candidate))
			continue;
		// Written only on a match; otherwise the caller's number keeps its value.
		if (data != nullptr)
			*static_cast<uint32*>(data) = candidate->extra_data;
		return i;
	}
	return -1;
}

bool BPropertyInfo::IsFixedSize() const
{
	return false;
}

type_code BPropertyInfo::TypeCode() const
{
	return B_PROPERTY_INFO_TYPE;
}

ssize_t BPropertyInfo::FlattenedSize() const
{
	// Builds the whole flattened form just to measure it, so the size can't drift from what
	// Flatten writes. It costs as much as flattening.
	return saffron::UnlessOutOfMemory(static_cast<ssize_t>(B_NO_MEMORY),
		[&] { return static_cast<ssize_t>(_Flattened().size()); });
}

status_t BPropertyInfo::Flatten(void* buffer, ssize_t size) const
{
	if (buffer == nullptr || size < 0)
		return B_BAD_VALUE;
	return saffron::UnlessOutOfMemory(B_NO_MEMORY, [&] {
		const std::vector<uint8> bytes = _Flattened();
		// The size is checked before the copy, so a buffer that is too small is left untouched.
		if (bytes.size() > static_cast<size_t>(size))
			return B_BAD_VALUE;
		memcpy(buffer, bytes.data(), bytes.size());
		return B_OK;
	});
}

bool BPropertyInfo::AllowsTypeCode(type_code code) const
{
	return code == B_PROPERTY_INFO_TYPE;
}

status_t BPropertyInfo::Unflatten(type_code code, const void* buffer, ssize_t size)
{
	if (!AllowsTypeCode(code))
		return B_BAD_TYPE;
	if (buffer == nullptr || size < 0)
		return B_BAD_VALUE;
	return saffron::UnlessOutOfMemory(B_NO_MEMORY, [&] {
		// Everything is read into a separate store, and the object's own tables are replaced only
		// after the last check, so bad data at any point leaves them in use.
		auto store = std::make_unique<saffron::PropertyInfoStore>();
		Reader reader(static_cast<const uint8*>(buffer), static_cast<size_t>(size), *store);
		// The smallest property: two empty strings and five words; the smallest value: two empty
		// strings and four words.
		constexpr size_t kSmallestProperty = 2 + 5 * 4;
		constexpr size_t kSmallestValue = 2 + 4 * 4;
		uint32 count = 0;
		uint32 flags = 0;
		// The order matters: `count` is known to fit an int32 before it is cast, and Fits bounds
		// it by the bytes left before the resize below allocates for it.
		if (!reader.Word(&count) || !reader.Word(&flags) || (flags & ~kHasValues) != 0 ||
			count > INT32_MAX || !reader.Fits(static_cast<int32>(count), kSmallestProperty))
			return B_BAD_DATA;
		// One entry more than was read: for 2 properties there are 3, and the last keeps its null
		// name and ends the table.
		store->properties.resize(count + 1, property_info{});
		for (uint32 i = 0; i < count; i++) {
			if (!ReadProperty(reader, &store->properties[i]))
				return B_BAD_DATA;
		}
		if ((flags & kHasValues) != 0) {
			uint32 values = 0;
			// A value count of 0 is refused, since a table without values is written with the flag
			// clear.
			if (!reader.Word(&values) || values == 0 || values > INT32_MAX ||
				!reader.Fits(static_cast<int32>(values), kSmallestValue))
				return B_BAD_DATA;
			store->values.resize(values + 1, value_info{});
			for (uint32 i = 0; i < values; i++) {
				if (!ReadValue(reader, &store->values[i]))
					return B_BAD_DATA;
			}
		}
		// Bytes left over after the last entry make the whole input bad.
		if (!reader.AtEnd())
			return B_BAD_DATA;
		// This must run before the new store is moved in, because it resets fStore, and before
		// fFreeOnDelete is cleared, because that flag says whether the old arrays need free().
		_FreeTables();
		fStore = std::move(store);
		fProperties = fStore->properties.data();
		fPropertyCount = static_cast<int32>(count);
		// Without values the vector is empty and has no terminator, so Values() gives null. The
		// property table always has at least its terminator.
		fValues = fStore->values.empty() ? nullptr : fStore->values.data();
		fValueCount = fStore->values.empty() ? 0 : static_cast<int32>(fStore->values.size() - 1);
		// The arrays now belong to the store's vectors, so they must not be passed to free().
		fFreeOnDelete = false;
		return B_OK;
	});
}

void BPropertyInfo::PrintToStream() const
{
	printf("%-20s %-24s %-24s %s\n", "property", "commands", "specifiers", "types");
	for (int32 i = 0; i < fPropertyCount; i++) {
		const property_info& property = fProperties[i];
		std::string commands;
		std::string specifiers;
		std::string types;
		for (int32 j = 0; j < ListLength(property.commands); j++)
			commands += FourCharacters(property.commands[j]) + " ";
		for (int32 j = 0; j < ListLength(property.specifiers); j++)
			specifiers += std::to_string(property.specifiers[j]) + " ";
		for (int32 j = 0; j < ListLength(property.types); j++)
			types += FourCharacters(property.types[j]) + " ";
		printf("%-20s %-24s %-24s %s\n", property.name, commands.c_str(), specifiers.c_str(),
			types.c_str());
		// Usage can be null in a caller's table and empty in one that was unflattened; both print
		// no line.
		if (property.usage != nullptr && property.usage[0] != '\0')
			printf("    %s\n", property.usage);
	}
	for (int32 i = 0; i < fValueCount; i++) {
		const value_info& value = fValues[i];
		printf("%-20s %s %s\n", value.name, FourCharacters(value.value).c_str(),
			value.kind == B_COMMAND_KIND ? "command" : "type code");
		if (value.usage != nullptr && value.usage[0] != '\0')
			printf("    %s\n", value.usage);
	}
}

bool BPropertyInfo::FindCommand(uint32 what, int32 index, property_info* property)
{
	// An empty list accepts any command, and so does every index other than 0.
	if (index != 0 || property->commands[0] == 0)
		return true;
	for (int32 i = 0; i < ListLength(property->commands); i++) {
		if (property->commands[i] == what)
			return true;
	}
	return false;
}

bool BPropertyInfo::FindSpecifier(uint32 form, property_info* property)
{
	if (property->specifiers[0] == 0)
		return true;
	for (int32 i = 0; i < ListLength(property->specifiers); i++) {
		if (property->specifiers[i] == form)
			return true;
	}
	return false;
}

std::vector<uint8> BPropertyInfo::_Flattened() const
{
	Writer writer;
	writer.Word(static_cast<uint32>(fPropertyCount));
	// The flag and the value section below depend on the same test, as Unflatten expects both or
	// neither.
	writer.Word(fValueCount > 0 ? kHasValues : 0);
	for (int32 i = 0; i < fPropertyCount; i++) {
		const property_info& property = fProperties[i];
		writer.String(property.name);
		writer.String(property.usage);
		writer.Word(property.extra_data);
		writer.List(property.commands);
		writer.List(property.specifiers);
		writer.List(property.types);
		const int32 compounds = CompoundCount(property);
		writer.Word(static_cast<uint32>(compounds));
		for (int32 j = 0; j < compounds; j++) {
			const int32 pairs = PairCount(property.ctypes[j]);
			writer.Word(static_cast<uint32>(pairs));
			for (int32 k = 0; k < pairs; k++) {
				writer.String(property.ctypes[j].pairs[k].name);
				writer.Word(property.ctypes[j].pairs[k].type);
			}
		}
	}
	if (fValueCount > 0) {
		writer.Word(static_cast<uint32>(fValueCount));
		for (int32 i = 0; i < fValueCount; i++) {
			const value_info& value = fValues[i];
			writer.String(value.name);
			writer.Word(value.value);
			writer.Word(static_cast<uint32>(value.kind));
			writer.String(value.usage);
			writer.Word(value.extra_data);
		}
	}
	return writer.Take();
}

void BPropertyInfo::_FreeTables()
{
	// free() is for arrays handed to the constructor with the flag set; it accepts null, so either
	// table may be absent.
	if (fFreeOnDelete) {
		free(fProperties);
		free(fValues);
	}
	// After Unflatten the table pointers lead into this store, so they are cleared along with it.
	fStore.reset();
	fProperties = nullptr;
	fValues = nullptr;
	fPropertyCount = 0;
	fValueCount = 0;
}

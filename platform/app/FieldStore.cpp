// A message's fields in order, and the hash index kept beside them.
#include "FieldStore.h"

#include <utility>

#include "MessageField.h"

namespace saffron {

FieldStore::FieldStore() :
	fLast(0)
{
}

FieldStore::FieldStore(const FieldStore& other) :
	fFields(other.fFields),
	fSlots(other.fSlots),
	fLast(0)
{
}

FieldStore& FieldStore::operator=(const FieldStore& other)
{
	if (this != &other) {
		fFields = other.fFields;
		fSlots = other.fSlots;
		fLast.store(0, std::memory_order_relaxed);
	}
	return *this;
}

FieldStore::~FieldStore() = default;

size_t FieldStore::Count() const
{
	return fFields.size();
}

bool FieldStore::IsEmpty() const
{
	return fFields.empty();
}

MessageField& FieldStore::At(size_t index)
{
	return fFields[index];
}

const MessageField& FieldStore::At(size_t index) const
{
	return fFields[index];
}

MessageField* FieldStore::begin()
{
	return fFields.data();
}

MessageField* FieldStore::end()
{
	return fFields.data() + fFields.size();
}

const MessageField* FieldStore::begin() const
{
	return fFields.data();
}

const MessageField* FieldStore::end() const
{
	return fFields.data() + fFields.size();
}

const MessageField* FieldStore::Find(const char* name, size_t length, uint32 hash) const
{
	const size_t count = fFields.size();
	const size_t last = fLast.load(std::memory_order_relaxed);
	if (last < count && fFields[last].IsNamed(name, length, hash))
		return &fFields[last];
	if (fSlots.empty()) {
		for (size_t i = 0; i < count; i++) {
			if (fFields[i].IsNamed(name, length, hash)) {
				fLast.store(i, std::memory_order_relaxed);
				return &fFields[i];
			}
		}
		return nullptr;
	}
	const size_t mask = fSlots.size() - 1;
	for (size_t slot = hash & mask; fSlots[slot] != 0; slot = (slot + 1) & mask) {
		const size_t i = fSlots[slot] - 1;
		if (fFields[i].IsNamed(name, length, hash)) {
			fLast.store(i, std::memory_order_relaxed);
			return &fFields[i];
		}
	}
	return nullptr;
}

MessageField* FieldStore::Find(const char* name, size_t length, uint32 hash)
{
	return const_cast<MessageField*>(std::as_const(*this).Find(name, length, hash));
}

MessageField& FieldStore::Append(MessageField&& field)
{
	fFields.push_back(std::move(field));
	const size_t index = fFields.size() - 1;
	if (!fSlots.empty() && 2 * fFields.size() <= fSlots.size())
		_Index(index);
	else if (fFields.size() >= kIndexedFrom)
		_Rebuild();
	fLast.store(index, std::memory_order_relaxed);
	return fFields.back();
}

MessageField& FieldStore::Add(const char* name, size_t length, uint32 hash)
{
	MessageField field;
	field.SetName(name, length, hash);
	return Append(std::move(field));
}

void FieldStore::Erase(const MessageField* field)
{
	const size_t index = static_cast<size_t>(field - fFields.data());
	const bool wasLast = index + 1 == fFields.size();
	if (!fSlots.empty() && wasLast)
		_Unindex(index);
	fFields.erase(fFields.begin() + static_cast<ptrdiff_t>(index));
	// The fields behind the removed one moved down, so their numbers in the table changed.
	if (fFields.size() < kIndexedFrom)
		fSlots.clear();
	else if (!wasLast)
		_Rebuild();
}

void FieldStore::Clear()
{
	fFields.clear();
	fSlots.clear();
}

void FieldStore::Swap(FieldStore& other)
{
	fFields.swap(other.fFields);
	fSlots.swap(other.fSlots);
	fLast.store(0, std::memory_order_relaxed);
	other.fLast.store(0, std::memory_order_relaxed);
}

// The slot where the field numbered by `slot`'s entry starts its search.
size_t FieldStore::_Home(uint32 slot) const
{
	return fFields[slot - 1].nameHash & (fSlots.size() - 1);
}

void FieldStore::_Index(size_t field)
{
	const size_t mask = fSlots.size() - 1;
	size_t slot = fFields[field].nameHash & mask;
	while (fSlots[slot] != 0)
		slot = (slot + 1) & mask;
	fSlots[slot] = static_cast<uint32>(field + 1);
}

void FieldStore::_Rebuild()
{
	size_t size = 16;
	while (size < 4 * fFields.size())
		size *= 2;
	fSlots.assign(size, 0);
	for (size_t i = 0; i < fFields.size(); i++)
		_Index(i);
}

// Takes the field out of the table and moves up the entries behind it that searched past it.
void FieldStore::_Unindex(size_t field)
{
	const size_t mask = fSlots.size() - 1;
	size_t hole = fFields[field].nameHash & mask;
	while (fSlots[hole] != field + 1)
		hole = (hole + 1) & mask;
	for (size_t next = (hole + 1) & mask; fSlots[next] != 0; next = (next + 1) & mask) {
		const size_t home = _Home(fSlots[next]);
		// An entry stays when its home lies cyclically after the hole and at or before it.
		const bool stays =
			hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
		if (stays)
			continue;
		fSlots[hole] = fSlots[next];
		hole = next;
	}
	fSlots[hole] = 0;
}

} // namespace saffron

// A message's fields in order, and the hash index kept beside them.
#include "FieldStore.h"

#include <algorithm>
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

// A copy swapped in: when the copy runs out of memory, the fields and their index stay as
// they were, together.
FieldStore& FieldStore::operator=(const FieldStore& other)
{
	if (this != &other) {
		FieldStore copy(other);
		Swap(copy);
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
	for (size_t slot = hash & mask; fSlots[slot].field != 0; slot = (slot + 1) & mask) {
		if (fSlots[slot].hash != hash)
			continue;
		const size_t i = fSlots[slot].field - 1;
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
	try {
		_Appended();
	} catch (...) {
		fFields.pop_back();
		throw;
	}
	return fFields.back();
}

MessageField& FieldStore::Add(const char* name, size_t length, uint32 hash)
{
	fFields.emplace_back();
	try {
		fFields.back().SetName(name, length, hash);
		_Appended();
	} catch (...) {
		fFields.pop_back();
		throw;
	}
	return fFields.back();
}

// Indexes the field just appended.
void FieldStore::_Appended()
{
	const size_t index = fFields.size() - 1;
	if (!fSlots.empty()) {
		if (2 * fFields.size() > fSlots.size())
			_Grow();
		_Index(static_cast<uint32>(index + 1), fFields.back().nameHash);
	} else if (fFields.size() >= kIndexedFrom) {
		_Rebuild();
	}
	fLast.store(index, std::memory_order_relaxed);
}

void FieldStore::Reserve(size_t count)
{
	if (count <= fFields.capacity())
		return;
	fFields.reserve(count);
	if (count < kIndexedFrom)
		return;
	size_t size = fSlots.empty() ? 16 : fSlots.size();
	while (size < 4 * count)
		size *= 2;
	if (size == fSlots.size())
		return;
	std::vector<Slot> old(size);
	old.swap(fSlots);
	if (old.empty()) {
		for (size_t i = 0; i < fFields.size(); i++)
			_Index(static_cast<uint32>(i + 1), fFields[i].nameHash);
		return;
	}
	for (const Slot& slot : old) {
		if (slot.field != 0)
			_Index(slot.field, slot.hash);
	}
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

void FieldStore::_Index(uint32 field, uint32 hash)
{
	const size_t mask = fSlots.size() - 1;
	size_t slot = hash & mask;
	while (fSlots[slot].field != 0)
		slot = (slot + 1) & mask;
	fSlots[slot] = {field, hash};
}

void FieldStore::_Rebuild()
{
	if (2 * fFields.size() <= fSlots.size()) {
		// In place where the table is large enough, as after a removal, which so cannot fail.
		std::fill(fSlots.begin(), fSlots.end(), Slot());
	} else {
		size_t size = 16;
		while (size < 4 * fFields.size())
			size *= 2;
		// A new table swapped in, so that running out of memory leaves the old one.
		std::vector<Slot> slots(size);
		fSlots.swap(slots);
	}
	for (size_t i = 0; i < fFields.size(); i++)
		_Index(static_cast<uint32>(i + 1), fFields[i].nameHash);
}

// Doubles the table from its own entries, whose hashes are at hand there.
void FieldStore::_Grow()
{
	std::vector<Slot> old(2 * fSlots.size());
	old.swap(fSlots);
	for (const Slot& slot : old) {
		if (slot.field != 0)
			_Index(slot.field, slot.hash);
	}
}

// Takes the field out of the table and moves up the entries behind it that searched past it.
void FieldStore::_Unindex(size_t field)
{
	const size_t mask = fSlots.size() - 1;
	size_t hole = fFields[field].nameHash & mask;
	while (fSlots[hole].field != field + 1)
		hole = (hole + 1) & mask;
	for (size_t next = (hole + 1) & mask; fSlots[next].field != 0; next = (next + 1) & mask) {
		const size_t home = fSlots[next].hash & mask;
		// An entry stays when its home lies cyclically after the hole and at or before it.
		const bool stays =
			hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
		if (stays)
			continue;
		fSlots[hole] = fSlots[next];
		hole = next;
	}
	fSlots[hole] = Slot();
}

} // namespace saffron

// The fields of a message in their order, with a hash index that finds a name without a scan.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include <SupportDefs.h>

namespace saffron {

struct MessageField;

// Every field of a message is added, found and removed here, so the index always matches the
// fields. Fields keep the order they were added in. A message of a few fields is scanned; from
// kIndexedFrom fields on, an open-addressing table of field numbers finds a name in constant
// time on average. Every change keeps the table up to date, so a lookup only reads and threads
// may look names up in one message together.
class FieldStore {
public:
	static constexpr size_t kIndexedFrom = 8;

	FieldStore();
	FieldStore(const FieldStore& other);
	// Throws std::bad_alloc, and then holds what it held.
	FieldStore& operator=(const FieldStore& other);
	~FieldStore();

	size_t Count() const;
	bool IsEmpty() const;
	MessageField& At(size_t index);
	const MessageField& At(size_t index) const;
	MessageField* begin();
	MessageField* end();
	const MessageField* begin() const;
	const MessageField* end() const;

	// The field called `name`, `length` bytes whose NameHash is `hash`, or null.
	const MessageField* Find(const char* name, size_t length, uint32 hash) const;
	MessageField* Find(const char* name, size_t length, uint32 hash);

	// Appends `field`, whose name (set with SetName) no field holds yet. Throws std::bad_alloc,
	// and then holds the fields it held.
	MessageField& Append(MessageField&& field);
	// Appends an empty field of that name, which no field holds yet. Throws std::bad_alloc,
	// and then holds the fields it held.
	MessageField& Add(const char* name, size_t length, uint32 hash);
	// Makes room for `count` fields in all, so that adding them moves none. Throws
	// std::bad_alloc.
	void Reserve(size_t count);
	// Removes the field, which must be one of these; the others keep their order.
	void Erase(const MessageField* field);
	void Clear();
	void Swap(FieldStore& other);

private:
	// A field's number plus one (0 for a free slot) and its name's hash, so that a search and a
	// rebuild need not look at fields of other names.
	struct Slot {
		uint32 field = 0;
		uint32 hash = 0;
	};

	void _Appended();
	void _Index(uint32 field, uint32 hash);
	void _Rebuild();
	void _Grow();
	void _Unindex(size_t field);

	std::vector<MessageField> fFields;
	// Open addressing with linear probing; the size is a power of two at least twice the
	// fields'. Empty below kIndexedFrom fields.
	std::vector<Slot> fSlots;
	// The field found or added last, tried first: callers mostly look a name up again right
	// after adding or finding it. Any value is safe, as the name is compared.
	mutable std::atomic<size_t> fLast;
};

} // namespace saffron

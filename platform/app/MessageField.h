// One named field of a message: its type and its items.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <Message.h>

namespace saffron {

// The bytes of a field's fixed-size items, back to back: up to kInline of them inside the
// object, more on the heap. Most fields hold one small item, which then costs no allocation.
class ItemBytes {
public:
	static constexpr size_t kInline = 16;

	ItemBytes() = default;
	ItemBytes(const ItemBytes& other);
	ItemBytes(ItemBytes&& other) noexcept;
	ItemBytes& operator=(const ItemBytes& other);
	ItemBytes& operator=(ItemBytes&& other) noexcept;

	const uint8* Data() const { return fHeap != nullptr ? fHeap.get() : fInline; }
	uint8* Data() { return fHeap != nullptr ? fHeap.get() : fInline; }
	size_t Size() const { return fSize; }

	// Makes room for `capacity` bytes in all. Throws std::bad_alloc, as the appends may.
	void Reserve(size_t capacity);
	void Append(const uint8* bytes, size_t count);
	void Assign(const uint8* bytes, size_t count);
	// Removes `count` bytes from `offset` on, which must lie inside.
	void Erase(size_t offset, size_t count);

private:
	size_t fSize = 0;
	size_t fCapacity = kInline;
	std::unique_ptr<uint8[]> fHeap;
	uint8 fInline[kInline] = {};
};

struct MessageField {
	// Set with SetName, which keeps the hash that lookups compare first.
	BString name;
	uint32 nameHash = 0;
	type_code type = 0;
	// Fixed-size fields keep their items back to back in fixedData, each itemSize bytes long.
	bool fixedSize = false;
	size_t itemSize = 0;
	ItemBytes fixedData;
	// Variable-size items; a string item holds its terminating zero.
	std::vector<std::string> variableItems;
	// Items of B_MESSAGE_TYPE.
	std::vector<BMessage> messages;

	// `hash` is the name's NameHash.
	void SetName(const char* text, size_t length, uint32 hash);
	// Whether the field is called `text`, `length` bytes whose NameHash is `hash`.
	bool
	IsNamed(const char* text, size_t length, uint32 hash) const
	{
		return nameHash == hash && static_cast<size_t>(name.Length()) == length &&
		       memcmp(name.String(), text, length) == 0;
	}

	int32 CountItems() const;
	bool
	HasItem(int32 index) const
	{
		if (index < 0)
			return false;
		// Without the division CountItems needs: finding an item should cost little.
		if (type != B_MESSAGE_TYPE && fixedSize)
			return itemSize != 0 && (static_cast<size_t>(index) + 1) * itemSize <= fixedData.Size();
		return index < CountItems();
	}
	// The item's bytes; a message item has none here (see messages).
	const void*
	ItemData(int32 index, size_t* size) const
	{
		if (!HasItem(index) || type == B_MESSAGE_TYPE) {
			*size = 0;
			return nullptr;
		}
		if (fixedSize) {
			*size = itemSize;
			return fixedData.Data() + static_cast<size_t>(index) * itemSize;
		}
		const std::string& item = variableItems[static_cast<size_t>(index)];
		*size = item.size();
		return item.data();
	}
	void RemoveItem(int32 index);
};

// The hash of a field name of `length` bytes.
uint32 NameHash(const char* text, size_t length);
// The hash and, in `_length`, the length of a name that ends with a zero.
uint32 NameHash(const char* text, size_t* _length);

// The item size of the types whose items all have one size, or 0 for variable-size types.
size_t FixedSizeOfType(type_code type);

} // namespace saffron

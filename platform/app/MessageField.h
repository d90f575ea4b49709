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
	void Append(const uint8* bytes, size_t count)
	{
		if (fSize + count > fCapacity)
			Reserve(fSize + count > 2 * fCapacity ? fSize + count : 2 * fCapacity);
		memcpy(Data() + fSize, bytes, count);
		fSize += count;
	}
	void Assign(const uint8* bytes, size_t count);
	// Removes `count` bytes from `offset` on, which must lie inside.
	void Erase(size_t offset, size_t count);

private:
	size_t fSize = 0;
	size_t fCapacity = kInline;
	std::unique_ptr<uint8[]> fHeap;
	uint8 fInline[kInline] = {};
};

// The hash of a field name of `length` bytes: a word of eight bytes at a time, each multiplied
// in, so that a name takes a step or two. A name of eight bytes or more ends with its last eight,
// which may overlap the word before; a shorter one is one word of its bytes. The last step
// spreads every byte over the low bits too, which the field index takes its slots from.
inline uint32 NameHash(const char* text, size_t length)
{
	auto mix = [](uint64 hash, uint64 word) {
		hash = (hash ^ word) * 0x9e3779b97f4a7c15ull;
		return hash ^ (hash >> 29);
	};
	auto finish = [](uint64 hash) {
		hash = (hash ^ (hash >> 32)) * 0xd6e8feb86659fd93ull;
		return static_cast<uint32>(hash ^ (hash >> 32));
	};
	uint64 hash = length;
	if (length < sizeof(uint64)) {
		uint64 word = 0;
		for (size_t i = 0; i < length; i++)
			word |= static_cast<uint64>(static_cast<uint8>(text[i])) << (8 * i);
		return finish(mix(hash, word));
	}
	uint64 word;
	size_t offset = 0;
	for (; offset + sizeof(word) <= length; offset += sizeof(word)) {
		memcpy(&word, text + offset, sizeof(word));
		hash = mix(hash, word);
	}
	if (offset < length) {
		memcpy(&word, text + length - sizeof(word), sizeof(word));
		hash = mix(hash, word);
	}
	return finish(hash);
}

// The hash and, in `_length`, the length of a name that ends with a zero.
inline uint32 NameHash(const char* text, size_t* _length)
{
	*_length = strlen(text);
	return NameHash(text, *_length);
}

// memcmp() == 0 for names, which are short: words of eight bytes, the last one overlapping the
// one before, rather than a call.
inline bool SameBytes(const char* a, const char* b, size_t length)
{
	if (length < sizeof(uint64) || length > 4 * sizeof(uint64))
		return memcmp(a, b, length) == 0;
	uint64 left;
	uint64 right;
	for (size_t offset = 0; offset + sizeof(left) < length; offset += sizeof(left)) {
		memcpy(&left, a + offset, sizeof(left));
		memcpy(&right, b + offset, sizeof(right));
		if (left != right)
			return false;
	}
	memcpy(&left, a + length - sizeof(left), sizeof(left));
	memcpy(&right, b + length - sizeof(right), sizeof(right));
	return left == right;
}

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
	bool IsNamed(const char* text, size_t length, uint32 hash) const
	{
		return nameHash == hash && static_cast<size_t>(name.Length()) == length &&
			SameBytes(name.String(), text, length);
	}

	int32 CountItems() const;
	bool HasItem(int32 index) const
	{
		if (index < 0)
			return false;
		// Without the division CountItems needs: finding an item should cost little.
		if (type != B_MESSAGE_TYPE && fixedSize)
			return itemSize != 0 && (static_cast<size_t>(index) + 1) * itemSize <= fixedData.Size();
		return index < CountItems();
	}
	// The item's bytes; a message item has none here (see messages).
	const void* ItemData(int32 index, size_t* size) const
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

// The item size of the types whose items all have one size, or 0 for variable-size types.
size_t FixedSizeOfType(type_code type);

} // namespace saffron

// Items of a message field.
#include "MessageField.h"

#include <cstring>

namespace saffron {

// Keeps a field's items in one of three stores: a vector of messages, one packed byte buffer for
// fixed-size items, or a vector of strings. Counting and removing test for the message type first
// and `fixedSize` second, so both look at the same store. The byte buffer treats a null fHeap as
// the sign that its bytes are inline.
ItemBytes::ItemBytes(const ItemBytes& other)
{
	Assign(other.Data(), other.Size());
}

ItemBytes::ItemBytes(ItemBytes&& other) noexcept
{
	*this = std::move(other);
}

ItemBytes& ItemBytes::operator=(const ItemBytes& other)
{
	// Assigning an object to itself would have memcpy copy a range onto itself.
	if (this != &other)
		Assign(other.Data(), other.Size());
	return *this;
}

ItemBytes& ItemBytes::operator=(ItemBytes&& other) noexcept
{
	if (this == &other)
		return *this;
	// Taking the heap first settles where the bytes are: null here means they were inline and need
	// copying.
	fHeap = std::move(other.fHeap);
	fCapacity = other.fCapacity;
	fSize = other.fSize;
	// The whole inline room, which the compiler copies in two moves.
	if (fHeap == nullptr)
		memcpy(fInline, other.fInline, kInline);
	// The source has lost its heap, so its capacity must drop to the inline room, or a later
	// Append would write past it.
	other.fSize = 0;
	other.fCapacity = kInline;
	return *this;
}

void ItemBytes::Reserve(size_t capacity)
{
	if (capacity <= fCapacity)
		return;
	std::unique_ptr<uint8[]> heap(new uint8[capacity]);
	// The copy comes before fHeap is replaced, as that frees the block Data() may point to.
	memcpy(heap.get(), Data(), fSize);
	fHeap = std::move(heap);
	fCapacity = capacity;
}

void ItemBytes::Assign(const uint8* bytes, size_t count)
{
	fSize = 0;
	Append(bytes, count);
}

void ItemBytes::Erase(size_t offset, size_t count)
{
	uint8* data = Data();
	// The ranges may overlap, hence memmove. With 12 bytes, erasing 4 at offset 4 moves the last 4
	// down and leaves 8.
	memmove(data + offset, data + offset + count, fSize - offset - count);
	fSize -= count;
}

void MessageField::SetName(const char* text, size_t length, uint32 hash)
{
	name.SetTo(text, static_cast<int32>(length));
	nameHash = hash;
}

int32 MessageField::CountItems() const
{
	if (type == B_MESSAGE_TYPE)
		return static_cast<int32>(messages.size());
	if (fixedSize)
		return itemSize == 0 ? 0 : static_cast<int32>(fixedData.Size() / itemSize);
	return static_cast<int32>(variableItems.size());
}

void MessageField::RemoveItem(int32 index)
{
	if (!HasItem(index))
		return;
	if (type == B_MESSAGE_TYPE)
		messages.erase(messages.begin() + index);
	else if (fixedSize)
		fixedData.Erase(static_cast<size_t>(index) * itemSize, itemSize);
	else
		variableItems.erase(variableItems.begin() + index);
}

size_t FixedSizeOfType(type_code type)
{
	switch (type) {
	case B_INT8_TYPE:
	case B_UINT8_TYPE:
	case B_BOOL_TYPE:
	case B_CHAR_TYPE:
		return 1;
	case B_INT16_TYPE:
	case B_UINT16_TYPE:
		return 2;
	case B_INT32_TYPE:
	case B_UINT32_TYPE:
	case B_FLOAT_TYPE:
	case B_RGB_COLOR_TYPE:
		return 4;
	case B_INT64_TYPE:
	case B_UINT64_TYPE:
	case B_DOUBLE_TYPE:
	case B_POINT_TYPE:
	case B_SIZE_TYPE:
	case B_TIME_TYPE:
		return 8;
	case B_POINTER_TYPE:
		return sizeof(void*);
	case B_RECT_TYPE:
		return 16;
	default:
		return 0;
	}
}

} // namespace saffron

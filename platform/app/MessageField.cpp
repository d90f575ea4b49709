// Items of a message field.
#include "MessageField.h"

namespace saffron {

int32
MessageField::CountItems() const
{
	if (type == B_MESSAGE_TYPE)
		return static_cast<int32>(messages.size());
	if (fixedSize)
		return itemSize == 0 ? 0 : static_cast<int32>(fixedData.size() / itemSize);
	return static_cast<int32>(variableItems.size());
}

const void*
MessageField::ItemData(int32 index, size_t* size) const
{
	if (index < 0 || index >= CountItems() || type == B_MESSAGE_TYPE) {
		*size = 0;
		return nullptr;
	}
	if (fixedSize) {
		*size = itemSize;
		return fixedData.data() + static_cast<size_t>(index) * itemSize;
	}
	const std::string& item = variableItems[static_cast<size_t>(index)];
	*size = item.size();
	return item.data();
}

void
MessageField::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return;
	if (type == B_MESSAGE_TYPE) {
		messages.erase(messages.begin() + index);
	} else if (fixedSize) {
		auto first = fixedData.begin() + static_cast<ptrdiff_t>(index * itemSize);
		fixedData.erase(first, first + static_cast<ptrdiff_t>(itemSize));
	} else {
		variableItems.erase(variableItems.begin() + index);
	}
}

size_t
FixedSizeOfType(type_code type)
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

// swap_data: values of a type swapped in place between byte orders.
#include "ByteOrder.h"

#include <cstring>

namespace {

// The size of the values of the type that swap_data reverses one by one: 1 for the types of
// single bytes, 0 for a type it does not know.
size_t SwappedSize(type_code type)
{
	switch (type) {
	case B_BOOL_TYPE:
	case B_CHAR_TYPE:
	case B_INT8_TYPE:
	case B_UINT8_TYPE:
	case B_STRING_TYPE:
	case B_ASCII_TYPE:
	case B_RAW_TYPE:
	case B_RGB_COLOR_TYPE:
	case B_MIME_TYPE:
		return 1;
	case B_INT16_TYPE:
	case B_UINT16_TYPE:
		return 2;
	case B_INT32_TYPE:
	case B_UINT32_TYPE:
	case B_FLOAT_TYPE:
	// Points, rectangles and sizes are floats, each swapped by itself.
	case B_POINT_TYPE:
	case B_RECT_TYPE:
		return 4;
	case B_INT64_TYPE:
	case B_UINT64_TYPE:
	case B_DOUBLE_TYPE:
	case B_OFF_T_TYPE:
	case B_TIME_TYPE:
		return 8;
	case B_SIZE_T_TYPE:
	case B_SSIZE_T_TYPE:
		return sizeof(size_t);
	default:
		return 0;
	}
}

bool SwapsOnThisHost(swap_action action)
{
	switch (action) {
	case B_SWAP_HOST_TO_LENDIAN:
	case B_SWAP_LENDIAN_TO_HOST:
		return B_HOST_IS_BENDIAN;
	case B_SWAP_HOST_TO_BENDIAN:
	case B_SWAP_BENDIAN_TO_HOST:
		return B_HOST_IS_LENDIAN;
	case B_SWAP_ALWAYS:
		return true;
	}
	return false;
}

void ReverseEach(uint8* bytes, size_t length, size_t size)
{
	for (size_t at = 0; at < length; at += size) {
		for (size_t low = at, high = at + size - 1; low < high; low++, high--) {
			const uint8 byte = bytes[low];
			bytes[low] = bytes[high];
			bytes[high] = byte;
		}
	}
}

} // namespace

bool is_type_swapped(type_code type)
{
	return SwappedSize(type) > 1;
}

status_t swap_data(type_code type, void* data, size_t length, swap_action action)
{
	const size_t size = SwappedSize(type);
	if (data == nullptr || size == 0 || length % size != 0)
		return B_BAD_VALUE;
	if (size > 1 && SwapsOnThisHost(action))
		ReverseEach(static_cast<uint8*>(data), length, size);
	return B_OK;
}

// Byte order: the host's, swapping values to and from little- and big-endian, swap_data.
#pragma once

#include <endian.h>

#include <SupportDefs.h>
#include <TypeConstants.h>

#if __BYTE_ORDER == __LITTLE_ENDIAN
#define B_HOST_IS_LENDIAN 1
#define B_HOST_IS_BENDIAN 0
#else
#define B_HOST_IS_LENDIAN 0
#define B_HOST_IS_BENDIAN 1
#endif

typedef enum {
	B_SWAP_HOST_TO_LENDIAN,
	B_SWAP_HOST_TO_BENDIAN,
	B_SWAP_LENDIAN_TO_HOST,
	B_SWAP_BENDIAN_TO_HOST,
	B_SWAP_ALWAYS,
} swap_action;

#ifdef __cplusplus
extern "C" {
#endif

// Swaps, in place, each value of `type` in the `length` bytes at `data` when `action` asks for
// it on this host: the 16-, 32- and 64-bit integers, floats, doubles, off_t, size_t, ssize_t,
// time, points, rectangles and sizes. Data of single bytes (bool, char, int8, uint8, strings, text,
// MIME strings, raw data, colours) is left as it is. B_BAD_VALUE for a null `data`, a length
// that is not a whole number of values, or another type.
_EXPORT status_t swap_data(type_code type, void* data, size_t length, swap_action action);
// Whether swap_data changes values of the type: those it swaps.
_EXPORT bool is_type_swapped(type_code type);

#ifdef __cplusplus
}
#endif

static inline uint16 __swap_int16(uint16 value)
{
	return __builtin_bswap16(value);
}

static inline uint32 __swap_int32(uint32 value)
{
	return __builtin_bswap32(value);
}

static inline uint64 __swap_int64(uint64 value)
{
	return __builtin_bswap64(value);
}

static inline float __swap_float(float value)
{
	uint32 bits;
	__builtin_memcpy(&bits, &value, sizeof(bits));
	bits = __builtin_bswap32(bits);
	__builtin_memcpy(&value, &bits, sizeof(bits));
	return value;
}

static inline double __swap_double(double value)
{
	uint64 bits;
	__builtin_memcpy(&bits, &value, sizeof(bits));
	bits = __builtin_bswap64(bits);
	__builtin_memcpy(&value, &bits, sizeof(bits));
	return value;
}

#define B_SWAP_INT16(value) __swap_int16(value)
#define B_SWAP_INT32(value) __swap_int32(value)
#define B_SWAP_INT64(value) __swap_int64(value)
#define B_SWAP_FLOAT(value) __swap_float(value)
#define B_SWAP_DOUBLE(value) __swap_double(value)

#if B_HOST_IS_LENDIAN
#define B_HOST_TO_LENDIAN_INT16(value) (uint16)(value)
#define B_HOST_TO_LENDIAN_INT32(value) (uint32)(value)
#define B_HOST_TO_LENDIAN_INT64(value) (uint64)(value)
#define B_HOST_TO_LENDIAN_FLOAT(value) (float)(value)
#define B_HOST_TO_LENDIAN_DOUBLE(value) (double)(value)
#define B_HOST_TO_BENDIAN_INT16(value) __swap_int16(value)
#define B_HOST_TO_BENDIAN_INT32(value) __swap_int32(value)
#define B_HOST_TO_BENDIAN_INT64(value) __swap_int64(value)
#define B_HOST_TO_BENDIAN_FLOAT(value) __swap_float(value)
#define B_HOST_TO_BENDIAN_DOUBLE(value) __swap_double(value)
#else
#define B_HOST_TO_LENDIAN_INT16(value) __swap_int16(value)
#define B_HOST_TO_LENDIAN_INT32(value) __swap_int32(value)
#define B_HOST_TO_LENDIAN_INT64(value) __swap_int64(value)
#define B_HOST_TO_LENDIAN_FLOAT(value) __swap_float(value)
#define B_HOST_TO_LENDIAN_DOUBLE(value) __swap_double(value)
#define B_HOST_TO_BENDIAN_INT16(value) (uint16)(value)
#define B_HOST_TO_BENDIAN_INT32(value) (uint32)(value)
#define B_HOST_TO_BENDIAN_INT64(value) (uint64)(value)
#define B_HOST_TO_BENDIAN_FLOAT(value) (float)(value)
#define B_HOST_TO_BENDIAN_DOUBLE(value) (double)(value)
#endif

// Converting from an order to the host's is the same swap as converting to it.
#define B_LENDIAN_TO_HOST_INT16(value) B_HOST_TO_LENDIAN_INT16(value)
#define B_LENDIAN_TO_HOST_INT32(value) B_HOST_TO_LENDIAN_INT32(value)
#define B_LENDIAN_TO_HOST_INT64(value) B_HOST_TO_LENDIAN_INT64(value)
#define B_LENDIAN_TO_HOST_FLOAT(value) B_HOST_TO_LENDIAN_FLOAT(value)
#define B_LENDIAN_TO_HOST_DOUBLE(value) B_HOST_TO_LENDIAN_DOUBLE(value)
#define B_BENDIAN_TO_HOST_INT16(value) B_HOST_TO_BENDIAN_INT16(value)
#define B_BENDIAN_TO_HOST_INT32(value) B_HOST_TO_BENDIAN_INT32(value)
#define B_BENDIAN_TO_HOST_INT64(value) B_HOST_TO_BENDIAN_INT64(value)
#define B_BENDIAN_TO_HOST_FLOAT(value) B_HOST_TO_BENDIAN_FLOAT(value)
#define B_BENDIAN_TO_HOST_DOUBLE(value) B_HOST_TO_BENDIAN_DOUBLE(value)

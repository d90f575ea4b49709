// Byte order: the conversion macros against known bytes, and swap_data by type and action.
#include <cstring>

#include <gtest/gtest.h>

#include <ByteOrder.h>

namespace {

// Checks the conversion macros by the bytes they leave in memory and by round trips, then
// swap_data, which converts a buffer in place as a run of equal-sized values. The type code sets
// the width of each value and the action decides whether this host needs a swap. The expected
// results hold on hosts of either byte order.
TEST(ByteOrder, MacrosGiveTheBytesOfEachOrder)
{
	const uint32 big = B_HOST_TO_BENDIAN_INT32(0x01020304u);
	const uint8 bigBytes[4] = {1, 2, 3, 4};
	EXPECT_EQ(memcmp(&big, bigBytes, 4), 0);
	const uint16 little = B_HOST_TO_LENDIAN_INT16(0x0102);
	const uint8 littleBytes[2] = {2, 1};
	EXPECT_EQ(memcmp(&little, littleBytes, 2), 0);
	EXPECT_EQ(B_BENDIAN_TO_HOST_INT64(B_HOST_TO_BENDIAN_INT64(0x0102030405060708ull)),
		0x0102030405060708ull);
	EXPECT_EQ(B_SWAP_INT32(0x01020304u), 0x04030201u);
	EXPECT_EQ(B_SWAP_FLOAT(B_SWAP_FLOAT(1.5f)), 1.5f);
	EXPECT_EQ(B_LENDIAN_TO_HOST_DOUBLE(B_HOST_TO_LENDIAN_DOUBLE(-2.25)), -2.25);
	EXPECT_NE(B_HOST_IS_LENDIAN, B_HOST_IS_BENDIAN);
}

TEST(ByteOrder, SwapDataReversesEachValueOfItsType)
{
	struct Case {
		type_code type;
		size_t size;
	};
	// The size is the width of one swapped unit, not of the whole type: rectangles and points are
	// swapped four bytes at a time.
	for (const Case& what : {Case{B_INT16_TYPE, 2}, Case{B_UINT32_TYPE, 4}, Case{B_FLOAT_TYPE, 4},
			 Case{B_RECT_TYPE, 4}, Case{B_POINT_TYPE, 4}, Case{B_INT64_TYPE, 8},
			 Case{B_DOUBLE_TYPE, 8}, Case{B_OFF_T_TYPE, 8}, Case{B_SIZE_T_TYPE, sizeof(size_t)}}) {
		// Sixteen bytes hold a whole number of units for each size in the table.
		uint8 data[16];
		for (uint8 i = 0; i < 16; i++)
			data[i] = i;
		EXPECT_TRUE(is_type_swapped(what.type));
		ASSERT_EQ(swap_data(what.type, data, sizeof(data), B_SWAP_ALWAYS), B_OK);
		// Each byte must land mirrored inside its own unit. For size 4, position 5 is in the unit
		// starting at 4 and must hold 4 + (3 - 1) = 6.
		for (size_t i = 0; i < 16; i++)
			EXPECT_EQ(data[i], (i / what.size) * what.size + (what.size - 1 - i % what.size))
				<< what.size << " at " << i;
	}
}

TEST(ByteOrder, SwapDataSwapsOnlyWhereTheOrdersDiffer)
{
	const uint32 value = 0x01020304u;
	const swap_action differing =
		B_HOST_IS_LENDIAN ? B_SWAP_HOST_TO_BENDIAN : B_SWAP_HOST_TO_LENDIAN;
	const swap_action same = B_HOST_IS_LENDIAN ? B_SWAP_LENDIAN_TO_HOST : B_SWAP_BENDIAN_TO_HOST;
	uint32 data = value;
	ASSERT_EQ(swap_data(B_INT32_TYPE, &data, sizeof(data), same), B_OK);
	EXPECT_EQ(data, value);
	ASSERT_EQ(swap_data(B_INT32_TYPE, &data, sizeof(data), differing), B_OK);
	EXPECT_EQ(data, 0x04030201u);
}

TEST(ByteOrder, BytesStayAndWhatCannotBeSwappedIsRefused)
{
	char text[] = "abcd";
	EXPECT_FALSE(is_type_swapped(B_STRING_TYPE));
	EXPECT_EQ(swap_data(B_STRING_TYPE, text, 5, B_SWAP_ALWAYS), B_OK);
	EXPECT_STREQ(text, "abcd");
	uint32 data[2] = {1, 2};
	EXPECT_FALSE(is_type_swapped(B_MESSAGE_TYPE));
	EXPECT_EQ(swap_data(B_MESSAGE_TYPE, data, sizeof(data), B_SWAP_ALWAYS), B_BAD_VALUE);
	// Six bytes are one and a half int32 values, so the call is refused before the first value is
	// touched, as the last check shows.
	EXPECT_EQ(swap_data(B_INT32_TYPE, data, 6, B_SWAP_ALWAYS), B_BAD_VALUE);
	EXPECT_EQ(swap_data(B_INT32_TYPE, nullptr, 4, B_SWAP_ALWAYS), B_BAD_VALUE);
	EXPECT_EQ(data[0], 1u);
}

} // namespace

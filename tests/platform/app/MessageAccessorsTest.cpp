// BMessage's Get and Set calls and the unsigned and size items: defaults for missing, mistyped
// and out-of-range items; Set replacing the first item, adding to an empty name and refusing a
// field of another type; the new items flattened and read back.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <Message.h>

namespace {

// Checks that typed accessors treat a name as an indexed list of items of one type. Two tests work
// on a live message; the last sends one through a buffer into a second message, so its checks see
// only what the bytes carried. Same compares colours channel by channel, alpha included.
bool Same(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

TEST(MessageAccessors, GetGivesTheItemOrTheDefault)
{
	BMessage message;
	// Two items under one name take the indexes 0 and 1, so index 2 is the first one out of range.
	message.AddInt32("count", 7);
	message.AddInt32("count", 8);
	message.AddString("name", "alpha");
	message.AddBool("on", true);
	message.AddRect("frame", BRect(1, 2, 3, 4));
	message.AddSize("size", BSize(5, 6));
	message.AddColor("color", rgb_color{1, 2, 3, 4});
	// This value needs 41 bits. Cut to 32 bits it would read as 0, which is also the default asked
	// for below, so either failure shows.
	message.AddUInt64("big", 1ull << 40);

	EXPECT_EQ(message.GetInt32("count", -1), 7);
	// With three arguments the index comes before the default.
	EXPECT_EQ(message.GetInt32("count", 1, -1), 8);
	EXPECT_EQ(message.GetInt32("count", 2, -1), -1); // past the last item
	EXPECT_EQ(message.GetInt32("missing", -1), -1); // no such field
	// An int32 field is not widened to answer an int64 request.
	EXPECT_EQ(message.GetInt64("count", -1), -1); // another type
	EXPECT_STREQ(message.GetString("name"), "alpha");
	EXPECT_STREQ(message.GetString("missing", "beta"), "beta");
	EXPECT_EQ(message.GetString("missing"), nullptr);
	EXPECT_TRUE(message.GetBool("on"));
	EXPECT_FALSE(message.GetBool("missing"));
	EXPECT_TRUE(message.GetBool("missing", true));
	EXPECT_EQ(message.GetRect("frame"), BRect(1, 2, 3, 4));
	EXPECT_EQ(message.GetSize("size"), BSize(5, 6));
	EXPECT_TRUE(Same(message.GetColor("color", rgb_color{}), rgb_color{1, 2, 3, 4}));
	EXPECT_EQ(message.GetUInt64("big", 0), 1ull << 40);
	EXPECT_EQ(message.GetPoint("missing", BPoint(9, 9)), BPoint(9, 9));
	EXPECT_EQ(message.GetPointer("missing", &message), &message);
}

TEST(MessageAccessors, SetReplacesTheFirstItemOrAdds)
{
	BMessage message;
	ASSERT_EQ(message.SetInt32("count", 1), B_OK);
	EXPECT_EQ(message.GetInt32("count", 0), 1);
	message.AddInt32("count", 2);
	// Only index 0 changes: the items 1, 2 become 3, 2 and the count stays 2.
	ASSERT_EQ(message.SetInt32("count", 3), B_OK);
	int32 type_count = 0;
	type_code type;
	ASSERT_EQ(message.GetInfo("count", &type, &type_count), B_OK);
	EXPECT_EQ(type_count, 2);
	EXPECT_EQ(message.GetInt32("count", 0, 0), 3);
	EXPECT_EQ(message.GetInt32("count", 1, 0), 2);

	// The read after this call shows that a refused Set leaves the stored item as it was.
	EXPECT_EQ(message.SetString("count", "three"), B_BAD_TYPE);
	EXPECT_EQ(message.GetInt32("count", 0), 3);

	// The BString overload creates the field and the C string overload then replaces its item, so
	// both must use the same type.
	ASSERT_EQ(message.SetString("name", BString("first")), B_OK);
	ASSERT_EQ(message.SetString("name", "second"), B_OK);
	EXPECT_STREQ(message.GetString("name"), "second");
	ASSERT_EQ(message.SetColor("color", rgb_color{9, 8, 7, 6}), B_OK);
	EXPECT_TRUE(Same(message.GetColor("color", rgb_color{}), rgb_color{9, 8, 7, 6}));
	ASSERT_EQ(message.SetPointer("self", &message), B_OK);
	EXPECT_EQ(message.GetPointer("self"), &message);

	const char raw[] = "abc";
	// The length 3 leaves out the array's terminator, so the bytes read back must be bounded by
	// the returned size.
	ASSERT_EQ(message.SetData("raw", B_RAW_TYPE, raw, 3), B_OK);
	ASSERT_EQ(message.SetData("raw", B_RAW_TYPE, "xyz", 3), B_OK);
	const void* data = nullptr;
	ssize_t size = 0;
	ASSERT_EQ(message.FindData("raw", B_RAW_TYPE, &data, &size), B_OK);
	EXPECT_EQ(std::string(static_cast<const char*>(data), size_t(size)), "xyz");
	// Two bytes cover "x" and its terminator, so the item itself is a proper string and only the
	// type is at odds with the field.
	EXPECT_EQ(message.SetData("raw", B_STRING_TYPE, "x", 2), B_BAD_TYPE);
}

TEST(MessageAccessors, UnsignedAndSizeItemsFlattenAndComeBack)
{
	BMessage message('test');
	// 200 and 60000 lie above the signed limits of their widths, 127 and 32767, so a sign mix-up
	// would show.
	message.AddUInt8("u8", 200);
	message.AddUInt16("u16", 60000);
	message.AddUInt64("u64", ~0ull);
	message.AddSize("size", BSize(10.5f, 20));
	ASSERT_EQ(message.ReplaceUInt16("u16", 0, 61000), B_OK);
	// The buffer must be sized after the last change to the message.
	std::vector<char> flat(size_t(message.FlattenedSize()));
	ASSERT_EQ(message.Flatten(flat.data(), ssize_t(flat.size())), B_OK);

	BMessage back;
	ASSERT_EQ(back.Unflatten(flat.data(), ssize_t(flat.size())), B_OK);
	uint8 u8 = 0;
	uint16 u16 = 0;
	uint64 u64 = 0;
	BSize size;
	ASSERT_EQ(back.FindUInt8("u8", &u8), B_OK);
	ASSERT_EQ(back.FindUInt16("u16", &u16), B_OK);
	ASSERT_EQ(back.FindUInt64("u64", &u64), B_OK);
	ASSERT_EQ(back.FindSize("size", &size), B_OK);
	EXPECT_EQ(u8, 200);
	EXPECT_EQ(u16, 61000);
	EXPECT_EQ(u64, ~0ull);
	EXPECT_EQ(size, BSize(10.5f, 20));
	EXPECT_TRUE(back.HasSize("size"));
	// The name exists, but as a uint16: the type has to match too.
	EXPECT_FALSE(back.HasUInt8("u16"));
	// A size item is two floats: other lengths are refused.
	EXPECT_NE(back.AddData("size", B_SIZE_TYPE, "abc", 3), B_OK);
}

} // namespace

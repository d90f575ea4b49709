// Pointer fields of a message: added, found, replaced and copied as the value they hold.
#include <gtest/gtest.h>

#include <Message.h>

namespace {

TEST(MessagePointerTest, AddFindReplaceAndCopy)
{
	int first = 1, second = 2;
	BMessage message('ptrs');
	ASSERT_EQ(message.AddPointer("target", &first), B_OK);
	ASSERT_EQ(message.AddPointer("target", &second), B_OK);
	// Null is stored like any other value. The find below gives B_OK and a null pointer for it, so
	// only the status tells a held null from a missing item.
	ASSERT_EQ(message.AddPointer("none", nullptr), B_OK);
	EXPECT_TRUE(message.HasPointer("target", 1));
	EXPECT_FALSE(message.HasPointer("target", 2));
	EXPECT_TRUE(message.HasPointer("none"));

	type_code type = 0;
	int32 count = 0;
	ASSERT_EQ(message.GetInfo("target", &type, &count), B_OK);
	EXPECT_EQ(type, static_cast<type_code>(B_POINTER_TYPE));
	EXPECT_EQ(count, 2);

	void* found = nullptr;
	ASSERT_EQ(message.FindPointer("target", &found), B_OK);
	EXPECT_EQ(found, &first);
	ASSERT_EQ(message.FindPointer("target", 1, &found), B_OK);
	EXPECT_EQ(found, &second);
	ASSERT_EQ(message.FindPointer("none", &found), B_OK);
	EXPECT_EQ(found, nullptr);
	// A name that is there with too high an index gives B_BAD_INDEX, while a name without a field
	// gives B_NAME_NOT_FOUND.
	EXPECT_EQ(message.FindPointer("target", 2, &found), B_BAD_INDEX);
	EXPECT_EQ(message.FindPointer("missing", &found), B_NAME_NOT_FOUND);

	// Item 1 becomes &first, then the call without an index changes item 0 to &second. The two
	// items have traded places, and the copy is checked for that order.
	ASSERT_EQ(message.ReplacePointer("target", 1, &first), B_OK);
	ASSERT_EQ(message.ReplacePointer("target", &second), B_OK);
	EXPECT_EQ(message.ReplacePointer("target", 5, &second), B_BAD_INDEX);

	const BMessage copy(message);
	ASSERT_EQ(copy.FindPointer("target", 0, &found), B_OK);
	EXPECT_EQ(found, &second);
	ASSERT_EQ(copy.FindPointer("target", 1, &found), B_OK);
	EXPECT_EQ(found, &first);

	// Another type under the name is not a pointer.
	message.AddInt32("number", 7);
	EXPECT_EQ(message.FindPointer("number", &found), B_BAD_TYPE);
	EXPECT_FALSE(message.HasPointer("number"));
}

} // namespace

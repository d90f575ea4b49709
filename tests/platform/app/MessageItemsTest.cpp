// Items and names of a message: many items under a name, removals, copies, look-ups after changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <Message.h>

namespace {

// Counts of items on both sides of the few that a field keeps without the heap.
class MessageItemCountTest : public ::testing::TestWithParam<int32> {};

std::vector<int32> ItemsOf(const BMessage& message, const char* name)
{
	std::vector<int32> items;
	int32 value;
	for (int32 i = 0; message.FindInt32(name, i, &value) == B_OK; i++)
		items.push_back(value);
	return items;
}

TEST_P(MessageItemCountTest, ItemsSurviveCopiesAndRemovals)
{
	const int32 count = GetParam();
	BMessage message;
	std::vector<int32> expected;
	for (int32 i = 0; i < count; i++) {
		ASSERT_EQ(message.AddInt32("items", i * 7 - 3), B_OK);
		expected.push_back(i * 7 - 3);
	}
	EXPECT_EQ(ItemsOf(message, "items"), expected);

	BMessage copy(message);
	BMessage assigned;
	assigned.AddInt32("other", 1);
	assigned = message;
	// The middle item goes from the original only.
	ASSERT_EQ(message.RemoveData("items", count / 2), B_OK);
	EXPECT_EQ(ItemsOf(copy, "items"), expected);
	EXPECT_EQ(ItemsOf(assigned, "items"), expected);
	EXPECT_FALSE(assigned.HasInt32("other"));
	expected.erase(expected.begin() + count / 2);
	EXPECT_EQ(ItemsOf(message, "items"), expected);

	// Replacing reaches the item it names, and reading back through a flattened copy agrees.
	if (!expected.empty()) {
		ASSERT_EQ(message.ReplaceInt32("items", int32(expected.size()) - 1, 99), B_OK);
		expected.back() = 99;
	}
	std::vector<char> flat(size_t(message.FlattenedSize()));
	ASSERT_EQ(message.Flatten(flat.data(), ssize_t(flat.size())), B_OK);
	BMessage read;
	ASSERT_EQ(read.Unflatten(flat.data(), ssize_t(flat.size())), B_OK);
	EXPECT_EQ(ItemsOf(read, "items"), expected);
}

INSTANTIATE_TEST_SUITE_P(InlineAndHeap, MessageItemCountTest, ::testing::Values(1, 4, 5, 9, 64));

TEST(MessageItemsTest, RectsFillTheRoomOfOneItemAndMoreGoBeyondIt)
{
	BMessage message;
	const BRect first(1, 2, 3, 4);
	const BRect second(-5, 6.5f, 70, 80);
	ASSERT_EQ(message.AddRect("frame", first), B_OK);
	ASSERT_EQ(message.AddRect("frame", second), B_OK);
	BMessage copy = message;
	BRect found;
	ASSERT_EQ(copy.FindRect("frame", 0, &found), B_OK);
	EXPECT_EQ(found, first);
	ASSERT_EQ(copy.FindRect("frame", 1, &found), B_OK);
	EXPECT_EQ(found, second);
	EXPECT_EQ(copy.FindRect("frame", 2, &found), B_BAD_INDEX);
}

// Names of one length that differ in one byte, found after every kind of change to the fields.
TEST(MessageItemsTest, NamesAreFoundAfterFieldsComeAndGo)
{
	BMessage message;
	const std::vector<std::string> names = {"setting_00", "setting_01", "setting_10", "a",
		"a_much_longer_name_than_eight_bytes", "a_much_longer_name_than_eight_bytez"};
	for (size_t i = 0; i < names.size(); i++)
		ASSERT_EQ(message.AddInt32(names[i].c_str(), int32(i)), B_OK);
	for (size_t i = 0; i < names.size(); i++)
		EXPECT_EQ(message.FindInt32(names[i].c_str()), int32(i)) << names[i];

	// Look one up, then remove a field before it: the others move, and each is still found.
	EXPECT_EQ(message.FindInt32("setting_10"), 2);
	ASSERT_EQ(message.RemoveName("setting_00"), B_OK);
	EXPECT_FALSE(message.HasInt32("setting_00"));
	for (size_t i = 1; i < names.size(); i++)
		EXPECT_EQ(message.FindInt32(names[i].c_str()), int32(i)) << names[i];
	ASSERT_EQ(message.RemoveName("a_much_longer_name_than_eight_bytez"), B_OK);
	EXPECT_EQ(message.FindInt32("a_much_longer_name_than_eight_bytes"), 4);
	EXPECT_FALSE(message.HasInt32("a_much_longer_name_than_eight_bytez"));
	EXPECT_FALSE(message.HasInt32("setting_0"));
	EXPECT_FALSE(message.HasInt32("setting_000"));

	// A name used again after its removal makes a new field at the end.
	ASSERT_EQ(message.AddString("setting_00", "back"), B_OK);
	EXPECT_STREQ(message.FindString("setting_00"), "back");
	EXPECT_EQ(message.FindInt32("setting_01"), 1);
}

TEST(MessageItemsTest, AllNamesAreFoundInACopyMadeAfterALookUp)
{
	BMessage message;
	for (int32 i = 0; i < 20; i++)
		message.AddInt32(("name" + std::to_string(i)).c_str(), i);
	EXPECT_EQ(message.FindInt32("name17"), 17);
	BMessage copy(message);
	copy.RemoveName("name0");
	for (int32 i = 1; i < 20; i++)
		EXPECT_EQ(copy.FindInt32(("name" + std::to_string(i)).c_str()), i);
	EXPECT_EQ(message.FindInt32("name0"), 0);
}

} // namespace

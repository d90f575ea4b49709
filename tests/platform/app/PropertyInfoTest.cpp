// Property tables: matching specifiers, and the flattened form read back and refused when broken.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <Message.h>
#include <PropertyInfo.h>

namespace {

// The empty last entry ends the table. An entry without commands accepts any command, and one
// without specifiers accepts any form. Item appears twice so that a search has to go on past a
// matching name, and the extra data differs by entry to show which one was found.
property_info sProperties[] = {
	{"Value", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The value.", 11,
		{B_INT32_TYPE}, {}, {}},
	{"Item", {}, {B_INDEX_SPECIFIER, B_REVERSE_INDEX_SPECIFIER}, "An item.", 22, {}, {}, {}},
	{"Item", {B_COUNT_PROPERTIES}, {B_DIRECT_SPECIFIER}, "How many items.", 33, {B_INT32_TYPE}, {},
		{}},
	{"Point", {B_GET_PROPERTY}, {}, "A point.", 44, {},
		{{{{"x", B_FLOAT_TYPE}, {"y", B_FLOAT_TYPE}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}}},
		{}},
	{},
};

// Ended by an empty entry, like the properties.
value_info sValues[] = {
	{"Reset", 'rset', B_COMMAND_KIND, "Starts again.", 5, {}},
	{},
};

// One query against sProperties and its expected answer.
struct MatchCase {
	const char* name;
	uint32 what;
	// Position of the specifier in the message; the entry's commands count only at 0.
	int32 position;
	int32 form;
	const char* property;
	// Index of the matching entry in sProperties, or -1 for none.
	int32 expected;
	// The entry's extra data, or 0 where nothing matches.
	uint32 extra;
};

// For CountItemsIsTheSecondEntry, entry 1 has the right name but does not list the direct form, so
// the search goes on to entry 2 and gives 33. In OutsideTheCommandIsNotChecked, position 1 lets
// B_DELETE_PROPERTY match Value, which lists only get and set.
const MatchCase kMatchCases[] = {
	{"GetValue", B_GET_PROPERTY, 0, B_DIRECT_SPECIFIER, "Value", 0, 11},
	{"SetValue", B_SET_PROPERTY, 0, B_DIRECT_SPECIFIER, "Value", 0, 11},
	{"CountIsNotAValueCommand", B_COUNT_PROPERTIES, 0, B_DIRECT_SPECIFIER, "Value", -1, 0},
	{"ValueByIndexIsNotAForm", B_GET_PROPERTY, 0, B_INDEX_SPECIFIER, "Value", -1, 0},
	{"ItemByIndexTakesAnyCommand", B_EXECUTE_PROPERTY, 0, B_INDEX_SPECIFIER, "Item", 1, 22},
	{"ItemByReverseIndex", B_GET_PROPERTY, 0, B_REVERSE_INDEX_SPECIFIER, "Item", 1, 22},
	{"CountItemsIsTheSecondEntry", B_COUNT_PROPERTIES, 0, B_DIRECT_SPECIFIER, "Item", 2, 33},
	{"OutsideTheCommandIsNotChecked", B_DELETE_PROPERTY, 1, B_DIRECT_SPECIFIER, "Value", 0, 11},
	{"AnyFormWhenNoneIsListed", B_GET_PROPERTY, 0, B_NAME_SPECIFIER, "Point", 3, 44},
	{"NamesAreExact", B_GET_PROPERTY, 0, B_DIRECT_SPECIFIER, "value", -1, 0},
	{"UnknownProperty", B_GET_PROPERTY, 0, B_DIRECT_SPECIFIER, "Colour", -1, 0},
};

class PropertyMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(PropertyMatch, FindMatchGivesTheEntryAndItsExtraData)
{
	const MatchCase& test = GetParam();
	BPropertyInfo info(sProperties);
	BMessage message(test.what);
	BMessage specifier(static_cast<uint32>(test.form));
	// Stays 0 when nothing matches, as the rows with -1 expect.
	uint32 extra = 0;
	EXPECT_EQ(info.FindMatch(&message, test.position, &specifier, test.form, test.property, &extra),
		test.expected);
	EXPECT_EQ(extra, test.extra);
}

INSTANTIATE_TEST_SUITE_P(PropertyInfo, PropertyMatch, testing::ValuesIn(kMatchCases),
	[](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

TEST(PropertyInfo, CountsTheTablesUpToTheirEnd)
{
	BPropertyInfo info(sProperties, sValues);
	// The empty end entries are not counted.
	EXPECT_EQ(info.CountProperties(), 4);
	EXPECT_EQ(info.CountValues(), 1);
	EXPECT_EQ(info.TypeCode(), static_cast<type_code>(B_PROPERTY_INFO_TYPE));
	EXPECT_TRUE(info.AllowsTypeCode(B_PROPERTY_INFO_TYPE));
	EXPECT_FALSE(info.AllowsTypeCode(B_MESSAGE_TYPE));
	EXPECT_FALSE(info.IsFixedSize());
	BPropertyInfo empty;
	EXPECT_EQ(empty.CountProperties(), 0);
	BMessage message(B_GET_PROPERTY);
	// A default object has no table at all, and searching it must give -1.
	EXPECT_EQ(empty.FindMatch(&message, 0, nullptr, B_DIRECT_SPECIFIER, "Value"), -1);
}

// Fills a buffer of exactly the announced size, so a wrong FlattenedSize fails here. EXPECT is
// used because an ASSERT cannot return from a function that has a result.
std::vector<char> Flattened(const BPropertyInfo& info)
{
	std::vector<char> bytes(static_cast<size_t>(info.FlattenedSize()));
	EXPECT_EQ(info.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size())), B_OK);
	return bytes;
}

TEST(PropertyInfo, FlattenedTablesReadBackWhole)
{
	BPropertyInfo original(sProperties, sValues);
	const std::vector<char> bytes = Flattened(original);
	BPropertyInfo read;
	ASSERT_EQ(read.Unflatten(B_PROPERTY_INFO_TYPE, bytes.data(), bytes.size()), B_OK);
	ASSERT_EQ(read.CountProperties(), 4);
	ASSERT_EQ(read.CountValues(), 1);
	for (int32 i = 0; i < 4; i++) {
		const property_info& a = sProperties[i];
		const property_info& b = read.Properties()[i];
		EXPECT_STREQ(a.name, b.name);
		EXPECT_STREQ(a.usage, b.usage);
		EXPECT_EQ(a.extra_data, b.extra_data);
		// Compares the whole arrays, including unused slots, so leftover values behind the last
		// command would be noticed.
		EXPECT_EQ(memcmp(a.commands, b.commands, sizeof(a.commands)), 0);
		EXPECT_EQ(memcmp(a.specifiers, b.specifiers, sizeof(a.specifiers)), 0);
		EXPECT_EQ(memcmp(a.types, b.types, sizeof(a.types)), 0);
	}
	EXPECT_STREQ(read.Properties()[3].ctypes[0].pairs[1].name, "y");
	EXPECT_EQ(read.Properties()[3].ctypes[0].pairs[1].type, static_cast<type_code>(B_FLOAT_TYPE));
	// Entry 3 is Point, with the two pairs x and y; a null name must end them after reading too.
	EXPECT_EQ(read.Properties()[3].ctypes[0].pairs[2].name, nullptr);
	// The end entry has to be rebuilt behind the four properties, or code walking the table would
	// run past it.
	EXPECT_EQ(read.Properties()[4].name, nullptr);
	EXPECT_STREQ(read.Values()[0].name, "Reset");
	EXPECT_EQ(read.Values()[0].value, static_cast<uint32>('rset'));
	EXPECT_EQ(read.Values()[0].kind, B_COMMAND_KIND);
	EXPECT_EQ(read.Values()[0].extra_data, 5u);
	// What was read flattens to the same bytes, and matches as the original.
	EXPECT_EQ(Flattened(read), bytes);
	BMessage message(B_COUNT_PROPERTIES);
	// The tables read back keep their order, so Item by direct form is again entry 2.
	EXPECT_EQ(read.FindMatch(&message, 0, nullptr, B_DIRECT_SPECIFIER, "Item"), 2);
}

TEST(PropertyInfo, FlattenRefusesASmallBuffer)
{
	BPropertyInfo info(sProperties);
	std::vector<char> bytes(static_cast<size_t>(info.FlattenedSize()));
	// One byte too few must be refused, not filled as far as it goes.
	EXPECT_EQ(info.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size()) - 1), B_BAD_VALUE);
	EXPECT_EQ(info.Flatten(nullptr, 100), B_BAD_VALUE);
}

TEST(PropertyInfo, EveryCutOfTheBytesIsRefusedAndLeavesTheTablesAsTheyWere)
{
	const std::vector<char> bytes = Flattened(BPropertyInfo(sProperties, sValues));
	for (size_t size = 0; size < bytes.size(); size++) {
		// Starts with properties but no values, while the bytes hold both, so a partly applied
		// read would show.
		BPropertyInfo info(sProperties);
		EXPECT_EQ(info.Unflatten(B_PROPERTY_INFO_TYPE, bytes.data(), size), B_BAD_DATA) << size;
		EXPECT_EQ(info.CountProperties(), 4);
		// Compares addresses: after a refusal the object still uses the caller's own table, not a
		// copy of it.
		EXPECT_EQ(info.Properties(), sProperties);
	}
}

TEST(PropertyInfo, HostileCountsAndTrailingBytesAreRefused)
{
	std::vector<char> bytes = Flattened(BPropertyInfo(sProperties));
	BPropertyInfo info;
	// A property count far beyond the bytes.
	std::vector<char> huge = bytes;
	// Raises the count's last byte, so the reader must check the count against the bytes it has
	// before relying on it.
	huge[3] = 0x7f;
	EXPECT_EQ(info.Unflatten(B_PROPERTY_INFO_TYPE, huge.data(), huge.size()), B_BAD_DATA);
	// Unknown flags.
	std::vector<char> flags = bytes;
	flags[4] = 0x04;
	EXPECT_EQ(info.Unflatten(B_PROPERTY_INFO_TYPE, flags.data(), flags.size()), B_BAD_DATA);
	// A byte after the end.
	std::vector<char> longer = bytes;
	// The tables themselves are still complete; the read must also end exactly at the last byte.
	longer.push_back(0);
	EXPECT_EQ(info.Unflatten(B_PROPERTY_INFO_TYPE, longer.data(), longer.size()), B_BAD_DATA);
	// Unchanged bytes under another type code fail with an error of their own.
	EXPECT_EQ(info.Unflatten(B_MESSAGE_TYPE, bytes.data(), bytes.size()), B_BAD_TYPE);
	// One object took all four refusals and must still be empty.
	EXPECT_EQ(info.CountProperties(), 0);
}

} // namespace

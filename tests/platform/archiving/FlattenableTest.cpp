// Flattenable objects in message fields: string lists, paths and an application's own type.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <Entry.h>
#include <Flattenable.h>
#include <Message.h>
#include <Path.h>
#include <StringList.h>

#include "common/TempDirectory.h"

namespace {

// Stores objects in message fields with AddFlat and reads them back with FindFlat, in one test
// through the flattened message as well. The object's type code becomes the type of the field, and
// on reading the object decides which codes and bytes it accepts. Strings builds the lists to
// store and compare, and Pair plays the application's own type. Objects that are read into often
// hold a value beforehand, so that a refused read can be seen to leave it and a good one to
// replace it.
BStringList Strings(std::initializer_list<const char*> strings)
{
	BStringList list;
	for (const char* string : strings)
		list.Add(string);
	return list;
}

// An application's fixed-size type that also reads an older type code.
class Pair : public BFlattenable {
public:
	static constexpr type_code kType = 'PAIR';
	// Accepted when reading but never written, since TypeCode returns only kType.
	static constexpr type_code kOldType = 'PAI0';

	bool IsFixedSize() const override { return true; }
	type_code TypeCode() const override { return kType; }
	ssize_t FlattenedSize() const override { return 2 * sizeof(int32); }
	status_t Flatten(void* buffer, ssize_t size) const override
	{
		// A larger buffer is fine, and only the first 8 bytes are written. Unflatten is stricter
		// and wants exactly 8.
		if (size < FlattenedSize())
			return B_BAD_VALUE;
		const int32 values[2] = {first, second};
		// Copies bytes because the buffer need not be aligned for int32.
		memcpy(buffer, values, sizeof(values));
		return B_OK;
	}
	bool AllowsTypeCode(type_code code) const override { return code == kType || code == kOldType; }
	status_t Unflatten(type_code code, const void* buffer, ssize_t size) override
	{
		// Both checks come before any member is assigned, so refused data leaves the pair as it
		// was.
		if (!AllowsTypeCode(code) || size != FlattenedSize())
			return B_BAD_DATA;
		int32 values[2];
		memcpy(values, buffer, sizeof(values));
		first = values[0];
		second = values[1];
		return B_OK;
	}

	int32 first = 0;
	int32 second = 0;
};

TEST(FlattenableTest, StringListFlattensToItsNullTerminatedStrings)
{
	const BStringList list = Strings({"ab", "", "c"});
	EXPECT_EQ(list.TypeCode(), B_STRING_LIST_TYPE);
	EXPECT_FALSE(list.IsFixedSize());
	// "ab" takes 3 bytes with its null, the empty string 1 and "c" 2, which makes 6.
	ASSERT_EQ(list.FlattenedSize(), 6);
	char bytes[6];
	ASSERT_EQ(list.Flatten(bytes, sizeof(bytes)), B_OK);
	// Compares all six bytes with memcmp, since a string comparison would stop at the first null.
	EXPECT_EQ(memcmp(bytes, "ab\0\0c\0", 6), 0);
	// One byte too few is refused as a whole, not filled with the strings that fit.
	EXPECT_EQ(list.Flatten(bytes, 5), B_BAD_VALUE);
}

TEST(FlattenableTest, StringListComesBackThroughAMessageAndItsFlattening)
{
	const BStringList list = Strings({"one", "two words", "", "three"});
	BMessage message('strl');
	ASSERT_EQ(message.AddFlat("names", &list), B_OK);
	EXPECT_TRUE(message.HasFlat("names", &list));
	type_code type;
	ASSERT_EQ(message.GetInfo("names", &type), B_OK);
	EXPECT_EQ(type, B_STRING_LIST_TYPE);

	std::vector<char> flat(size_t(message.FlattenedSize()));
	ASSERT_EQ(message.Flatten(flat.data(), ssize_t(flat.size())), B_OK);
	BMessage read;
	ASSERT_EQ(read.Unflatten(flat.data(), ssize_t(flat.size())), B_OK);
	// Starts with an entry of its own, so a read that appended to the list instead of replacing it
	// would fail the comparison.
	BStringList copy = Strings({"left over"});
	ASSERT_EQ(read.FindFlat("names", &copy), B_OK);
	EXPECT_EQ(copy, list);
}

TEST(FlattenableTest, ReplaceFlatAndIndexes)
{
	BStringList first = Strings({"a"});
	BStringList second = Strings({"b", "c"});
	BMessage message;
	ASSERT_EQ(message.AddFlat("lists", &first), B_OK);
	// Adding under the same name again appends, so the field now has items 0 and 1.
	ASSERT_EQ(message.AddFlat("lists", &first), B_OK);
	ASSERT_EQ(message.ReplaceFlat("lists", 1, &second), B_OK);
	BStringList read;
	ASSERT_EQ(message.FindFlat("lists", 1, &read), B_OK);
	EXPECT_EQ(read, second);
	// Without an index the first item is read, which the replacement of item 1 must not have
	// touched.
	ASSERT_EQ(message.FindFlat("lists", &read), B_OK);
	EXPECT_EQ(read, first);
	// A field that exists but is too short gives B_BAD_INDEX; only a missing field gives
	// B_NAME_NOT_FOUND.
	EXPECT_EQ(message.FindFlat("lists", 2, &read), B_BAD_INDEX);
	EXPECT_FALSE(message.HasFlat("lists", 2, &read));
	EXPECT_EQ(message.ReplaceFlat("lists", 5, &second), B_BAD_INDEX);
	EXPECT_EQ(message.FindFlat("none", &read), B_NAME_NOT_FOUND);
	EXPECT_EQ(message.AddFlat("lists", static_cast<BFlattenable*>(nullptr)), B_BAD_VALUE);
}

TEST(FlattenableTest, FindFlatRefusesAFieldOfAnotherTypeAndLeavesTheObject)
{
	BMessage message;
	message.AddString("names", "not a list");
	BStringList list = Strings({"kept"});
	EXPECT_EQ(message.FindFlat("names", &list), B_BAD_TYPE);
	EXPECT_EQ(list, Strings({"kept"}));

	// The bytes of a list that do not end with a null byte hold no list.
	message.AddData("broken", B_STRING_LIST_TYPE, "abc", 3, false);
	EXPECT_EQ(message.FindFlat("broken", &list), B_BAD_DATA);
	EXPECT_EQ(list, Strings({"kept"}));
	// No bytes at all are the empty list.
	message.AddData("empty", B_STRING_LIST_TYPE, "", 0, false);
	EXPECT_EQ(message.FindFlat("empty", &list), B_OK);
	// The list still held "kept" before this read, so success must have cleared it.
	EXPECT_TRUE(list.IsEmpty());
}

TEST(FlattenableTest, ObjectsReadEveryTypeTheyAllow)
{
	Pair pair;
	pair.first = 3;
	pair.second = -4;
	BMessage message;
	ASSERT_EQ(message.AddFlat("pair", &pair), B_OK);
	const int32 old[2] = {7, 8};
	// Stored as raw data because AddFlat would use the current code. The layout is the same two
	// int32 values.
	ASSERT_EQ(message.AddData("old", Pair::kOldType, old, sizeof(old)), B_OK);
	Pair read;
	ASSERT_EQ(message.FindFlat("pair", &read), B_OK);
	EXPECT_EQ(read.first, 3);
	EXPECT_EQ(read.second, -4);
	// Reuses the object that holds 3 and -4, so both members must be overwritten.
	ASSERT_EQ(message.FindFlat("old", &read), B_OK);
	EXPECT_EQ(read.first, 7);
	EXPECT_EQ(read.second, 8);
	bool fixedSize = false;
	type_code type;
	ASSERT_EQ(message.GetInfo("pair", &type, &fixedSize), B_OK);
	// The flag comes from IsFixedSize of the pair, carried over by AddFlat.
	EXPECT_TRUE(fixedSize);
}

TEST(FlattenableTest, PathComesBackAsTheSamePath)
{
	saffron::test::TempDirectory directory;
	ASSERT_TRUE(directory.IsValid());
	// The entry need not exist; its directory must.
	const BPath path((directory / "not-yet").c_str());
	EXPECT_EQ(path.TypeCode(), B_REF_TYPE);
	BMessage message;
	ASSERT_EQ(message.AddFlat("path", &path), B_OK);
	BPath read;
	ASSERT_EQ(message.FindFlat("path", &read), B_OK);
	EXPECT_EQ(read, path);

	// A flattened path is an entry reference, so the reference readers take it too.
	entry_ref ref;
	ASSERT_EQ(message.FindRef("path", &ref), B_OK);
	EXPECT_STREQ(ref.name, "not-yet");
	BPath fromRef(&ref);
	EXPECT_EQ(fromRef, path);
}

TEST(FlattenableTest, UninitialisedPathComesBackUninitialised)
{
	BPath none;
	BMessage message;
	ASSERT_EQ(message.AddFlat("path", &none), B_OK);
	// Begins as a valid path, so B_NO_INIT afterwards shows that the read reset it.
	BPath read("/tmp");
	ASSERT_EQ(message.FindFlat("path", &read), B_OK);
	EXPECT_EQ(read.InitCheck(), B_NO_INIT);
}

TEST(FlattenableTest, PathWhoseDirectoryIsMissingDoesNotFlatten)
{
	saffron::test::TempDirectory directory;
	const BPath path((directory / "missing/leaf").c_str());
	// A negative size is an error code: "missing" does not exist, so there is no directory for the
	// reference to point into.
	EXPECT_LT(path.FlattenedSize(), 0);
	BMessage message;
	EXPECT_NE(message.AddFlat("path", &path), B_OK);
	// The failed AddFlat must not leave an empty or partial field behind.
	EXPECT_FALSE(message.HasFlat("path", &path));
}

TEST(FlattenableTest, MalformedReferenceBytesLeaveThePath)
{
	BPath path("/tmp");
	// Five bytes, "abcd" and its null: properly terminated but too short for a reference.
	const char shortBytes[5] = "abcd";
	EXPECT_EQ(path.Unflatten(B_REF_TYPE, shortBytes, sizeof(shortBytes)), B_BAD_DATA);
	char unterminated[16];
	// Fills all 16 bytes, so no null ends the name and a reader must stop at the given size.
	memset(unterminated, 'x', sizeof(unterminated));
	EXPECT_EQ(path.Unflatten(B_REF_TYPE, unterminated, sizeof(unterminated)), B_BAD_DATA);
	// A type that a path does not take is B_BAD_VALUE, unlike bad bytes of the right type.
	EXPECT_EQ(path.Unflatten(B_STRING_TYPE, "", 1), B_BAD_VALUE);
	EXPECT_STREQ(path.Path(), "/tmp");
}

} // namespace

// Messages of many names: every name is found after any change, the field order stays, and a
// message added to itself goes in as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <Message.h>

#include "FlatBuilder.h"

using namespace saffron::test;

namespace {

std::string NameOf(int32 number)
{
	return "name_" + std::to_string(number);
}

// The names of the message's fields in their order.
std::vector<std::string> FieldOrder(const BMessage& message)
{
	std::vector<std::string> names;
	char* name;
	type_code type;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type) == B_OK; i++)
		names.push_back(name);
	return names;
}

} // namespace

TEST(MessageManyFieldsTest, HundredThousandNamesAreAddedFoundAndReadBack)
{
	constexpr int32 kNames = 100000;
	BMessage message('many');
	for (int32 i = 0; i < kNames; i++)
		ASSERT_EQ(message.AddInt32(NameOf(i).c_str(), i), B_OK) << i;
	for (int32 i = 0; i < kNames; i++)
		ASSERT_EQ(message.FindInt32(NameOf(i).c_str()), i) << i;
	EXPECT_FALSE(message.HasInt32(NameOf(kNames).c_str()));
	// Adding under a name that is there adds an item, not a field.
	ASSERT_EQ(message.AddInt32(NameOf(5).c_str(), -5), B_OK);
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), kNames);

	const Bytes flat = Flattened(message);
	ASSERT_FALSE(flat.empty());
	BMessage read;
	ASSERT_EQ(read.Unflatten(
				  reinterpret_cast<const char*>(flat.data()), static_cast<ssize_t>(flat.size())),
		B_OK);
	ASSERT_EQ(read.CountNames(B_ANY_TYPE), kNames);
	for (int32 i = 0; i < kNames; i++)
		ASSERT_EQ(read.FindInt32(NameOf(i).c_str()), i) << i;
	EXPECT_EQ(read.FindInt32(NameOf(5).c_str(), 1), -5);
	for (int32 i : {0, 1, 7, 8, 9, 4999, kNames - 1}) {
		char* name;
		type_code type;
		ASSERT_EQ(read.GetInfo(B_INT32_TYPE, i, &name, &type), B_OK);
		EXPECT_EQ(name, NameOf(i));
	}
	EXPECT_EQ(Flattened(read), flat);
}

// Random adds, removals, replacements, copies and emptyings, through the few-fields scan and the
// indexed many-fields form both ways, against a list of the names there should be.
TEST(MessageManyFieldsTest, EveryNameIsFoundAfterAnyChangeAndTheOrderStays)
{
	std::mt19937 random(7);
	BMessage message;
	std::vector<std::string> names;
	std::vector<int32> values;
	int32 next = 0;
	for (int step = 0; step < 3000; step++) {
		SCOPED_TRACE("step " + std::to_string(step));
		const int choice = static_cast<int>(random() % 100);
		// Grows to some tens of fields, with a few emptyings on the way.
		if (choice < 55 || names.empty()) {
			names.push_back(NameOf(next));
			values.push_back(next);
			ASSERT_EQ(message.AddInt32(names.back().c_str(), next), B_OK);
			next++;
		} else if (choice < 80) {
			const size_t at = random() % names.size();
			ASSERT_EQ(message.RemoveName(names[at].c_str()), B_OK);
			EXPECT_EQ(message.RemoveName(names[at].c_str()), B_NAME_NOT_FOUND);
			names.erase(names.begin() + static_cast<ptrdiff_t>(at));
			values.erase(values.begin() + static_cast<ptrdiff_t>(at));
		} else if (choice < 85) {
			// The last field, through the removal of its only item.
			ASSERT_EQ(message.RemoveData(names.back().c_str(), 0), B_OK);
			names.pop_back();
			values.pop_back();
		} else if (choice < 95) {
			const size_t at = random() % names.size();
			values[at] = -values[at] - 1;
			ASSERT_EQ(message.ReplaceInt32(names[at].c_str(), values[at]), B_OK);
		} else if (choice < 99) {
			BMessage copy(message);
			message = BMessage();
			message = copy;
		} else {
			message.MakeEmpty();
			names.clear();
			values.clear();
		}
		ASSERT_EQ(FieldOrder(message), names);
		for (size_t i = 0; i < names.size(); i++) {
			ASSERT_TRUE(message.HasInt32(names[i].c_str())) << names[i];
			ASSERT_EQ(message.FindInt32(names[i].c_str()), values[i]) << names[i];
		}
		ASSERT_FALSE(message.HasInt32(NameOf(next).c_str()));
	}
}

TEST(MessageManyFieldsTest, NameRepeatedAmongManyFieldsJoinsItsFirstField)
{
	FlatBuilder builder;
	for (uint8 i = 0; i < 20; i++)
		builder.Fixed(B_INT32_TYPE, NameOf(i), {i, 0, 0, 0}, 1);
	builder.Fixed(B_INT32_TYPE, NameOf(3), {33, 0, 0, 0}, 1);
	const Bytes bytes = builder.Finish();
	BMessage message;
	ASSERT_EQ(message.Unflatten(
				  reinterpret_cast<const char*>(bytes.data()), static_cast<ssize_t>(bytes.size())),
		B_OK);
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 20);
	EXPECT_EQ(message.FindInt32(NameOf(3).c_str(), 0), 3);
	EXPECT_EQ(message.FindInt32(NameOf(3).c_str(), 1), 33);
	EXPECT_EQ(FieldOrder(message)[3], NameOf(3));

	// With another type the whole message is refused and the one held stays.
	const Bytes clash =
		FlatBuilder(builder).Fixed(B_FLOAT_TYPE, NameOf(19), {0, 0, 0, 0}, 1).Finish();
	BMessage kept('keep');
	kept.AddBool("b", true);
	EXPECT_EQ(kept.Unflatten(
				  reinterpret_cast<const char*>(clash.data()), static_cast<ssize_t>(clash.size())),
		B_BAD_DATA);
	EXPECT_EQ(kept.what, 'keep');
	EXPECT_EQ(kept.CountNames(B_ANY_TYPE), 1);
}

TEST(MessageManyFieldsTest, MessageAddedToItselfGoesInAsItWas)
{
	BMessage message('self');
	message.AddInt32("a", 1);
	message.AddString("b", "two");
	ASSERT_EQ(message.AddMessage("self", &message), B_OK);
	EXPECT_EQ(FieldOrder(message), (std::vector<std::string>{"a", "b", "self"}));

	BMessage inner;
	ASSERT_EQ(message.FindMessage("self", &inner), B_OK);
	EXPECT_EQ(inner.what, 'self');
	EXPECT_EQ(FieldOrder(inner), (std::vector<std::string>{"a", "b"}));

	const Bytes flat = Flattened(message);
	ASSERT_FALSE(flat.empty());
	BMessage read;
	ASSERT_EQ(read.Unflatten(
				  reinterpret_cast<const char*>(flat.data()), static_cast<ssize_t>(flat.size())),
		B_OK);
	EXPECT_EQ(Flattened(read), flat);

	// Replacing with itself puts in the message as it was, its own "self" field included.
	ASSERT_EQ(message.ReplaceMessage("self", &message), B_OK);
	ASSERT_EQ(message.FindMessage("self", &inner), B_OK);
	EXPECT_EQ(FieldOrder(inner), (std::vector<std::string>{"a", "b", "self"}));
	BMessage innermost;
	ASSERT_EQ(inner.FindMessage("self", &innermost), B_OK);
	EXPECT_EQ(FieldOrder(innermost), (std::vector<std::string>{"a", "b"}));
	const Bytes again = Flattened(message);
	ASSERT_FALSE(again.empty());
	EXPECT_EQ(read.Unflatten(
				  reinterpret_cast<const char*>(again.data()), static_cast<ssize_t>(again.size())),
		B_OK);
}

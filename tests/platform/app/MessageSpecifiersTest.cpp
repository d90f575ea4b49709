// Specifiers of a scripted message: their forms and fields, and stepping through them.
#include <cstring>

#include <gtest/gtest.h>

#include <Message.h>

namespace {

// One way of adding a specifier and what must be stored for it. An index or range of -1, or a null
// specifierName, means the field must be absent, not that it holds that value.
struct SpecifierCase {
	const char* name;
	void (*add)(BMessage*);
	int32 form;
	int32 index;
	int32 range;
	const char* specifierName;
};

// Each row's first string becomes part of a gtest name, so it must be unique here and hold no
// spaces.
const SpecifierCase kSpecifierCases[] = {
	{"Direct", [](BMessage* m) { m->AddSpecifier("Title"); }, B_DIRECT_SPECIFIER, -1, -1, nullptr},
	{"Index", [](BMessage* m) { m->AddSpecifier("Title", 3); }, B_INDEX_SPECIFIER, 3, -1, nullptr},
	{"Range", [](BMessage* m) { m->AddSpecifier("Title", 2, 5); }, B_RANGE_SPECIFIER, 2, 5,
		nullptr},
	{"Name", [](BMessage* m) { m->AddSpecifier("Title", "main"); }, B_NAME_SPECIFIER, -1, -1,
		"main"},
	{"ReverseIndexByHand",
		[](BMessage* m) {
			// Built field by field, so the overload that takes a whole message meets the same
			// expectations as those given a property name.
			BMessage specifier(B_REVERSE_INDEX_SPECIFIER);
			specifier.AddString("property", "Title");
			specifier.AddInt32("index", 1);
			m->AddSpecifier(&specifier);
		},
		B_REVERSE_INDEX_SPECIFIER, 1, -1, nullptr},
};

class SpecifierForms : public testing::TestWithParam<SpecifierCase> {};

TEST_P(SpecifierForms, AddSpecifierStoresTheFormAndItsFields)
{
	const SpecifierCase& test = GetParam();
	BMessage message(B_GET_PROPERTY);
	EXPECT_FALSE(message.HasSpecifiers());
	test.add(&message);
	ASSERT_TRUE(message.HasSpecifiers());

	// Neither a valid index nor the -1 that a failed lookup reports, so a call that writes nothing
	// is noticed.
	int32 index = -2;
	BMessage specifier;
	int32 form = 0;
	const char* property = nullptr;
	ASSERT_EQ(message.GetCurrentSpecifier(&index, &specifier, &form, &property), B_OK);
	EXPECT_EQ(index, 0);
	EXPECT_EQ(form, test.form);
	EXPECT_EQ(specifier.what, static_cast<uint32>(test.form));
	ASSERT_NE(property, nullptr);
	EXPECT_STREQ(property, "Title");
	EXPECT_STREQ(specifier.FindString("property"), "Title");
	// Presence is compared for each row, so a stray field fails too: the Range row wants index 2
	// and range 5, the Direct row wants neither.
	EXPECT_EQ(specifier.HasInt32("index"), test.index >= 0);
	if (test.index >= 0) {
		EXPECT_EQ(specifier.FindInt32("index"), test.index);
	}
	EXPECT_EQ(specifier.HasInt32("range"), test.range >= 0);
	if (test.range >= 0) {
		EXPECT_EQ(specifier.FindInt32("range"), test.range);
	}
	if (test.specifierName != nullptr) {
		EXPECT_STREQ(specifier.FindString("name"), test.specifierName);
	} else {
		EXPECT_FALSE(specifier.HasString("name"));
	}
}

INSTANTIATE_TEST_SUITE_P(MessageSpecifiers, SpecifierForms, testing::ValuesIn(kSpecifierCases),
	[](const testing::TestParamInfo<SpecifierCase>& info) { return info.param.name; });

TEST(MessageSpecifiers, TheLastAddedIsCurrentAndPoppingStepsBackToTheFirst)
{
	BMessage message(B_GET_PROPERTY);
	message.AddSpecifier("Frame");
	message.AddSpecifier("View", "button");
	message.AddSpecifier("Window", 0);

	const char* expected[] = {"Window", "View", "Frame"};
	// Specifiers keep the order of adding, Frame at 0, View at 1 and Window at 2, and the newest
	// is current first. The steps therefore expect indices 2, 1 and 0.
	for (int32 step = 0; step < 3; step++) {
		int32 index = -1;
		const char* property = nullptr;
		ASSERT_EQ(message.GetCurrentSpecifier(&index, nullptr, nullptr, &property), B_OK);
		EXPECT_EQ(index, 2 - step);
		EXPECT_STREQ(property, expected[step]);
		EXPECT_EQ(message.PopSpecifier(), B_OK);
	}
	EXPECT_FALSE(message.HasSpecifiers());
	// A failed lookup must still write the index, replacing 7 with -1.
	int32 index = 7;
	EXPECT_EQ(message.GetCurrentSpecifier(&index), B_BAD_SCRIPT_SYNTAX);
	EXPECT_EQ(index, -1);
	EXPECT_EQ(message.PopSpecifier(), B_BAD_VALUE);
}

TEST(MessageSpecifiers, SetCurrentSpecifierAcceptsOnlyExistingIndices)
{
	BMessage message(B_GET_PROPERTY);
	EXPECT_EQ(message.SetCurrentSpecifier(0), B_BAD_INDEX);
	message.AddSpecifier("Frame");
	message.AddSpecifier("Window", 1);
	message.PopSpecifier();
	message.PopSpecifier();
	// Popping moves the current position but removes nothing: both specifiers are still stored, so
	// index 1 can be made current again.
	EXPECT_EQ(message.SetCurrentSpecifier(1), B_OK);
	const char* property = nullptr;
	ASSERT_EQ(message.GetCurrentSpecifier(nullptr, nullptr, nullptr, &property), B_OK);
	EXPECT_STREQ(property, "Window");
	EXPECT_EQ(message.SetCurrentSpecifier(2), B_BAD_INDEX);
	EXPECT_EQ(message.SetCurrentSpecifier(-1), B_BAD_INDEX);
}

TEST(MessageSpecifiers, NullArgumentsAreRefused)
{
	BMessage message(B_GET_PROPERTY);
	// The cast picks an overload; a bare nullptr would fit both the string and the message
	// pointer.
	EXPECT_EQ(message.AddSpecifier(static_cast<const char*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(message.AddSpecifier(nullptr, 1), B_BAD_VALUE);
	EXPECT_EQ(message.AddSpecifier("Window", static_cast<const char*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(message.AddSpecifier(static_cast<const BMessage*>(nullptr)), B_BAD_VALUE);
	// Not a null but a negative range, which is refused in the same way.
	EXPECT_EQ(message.AddSpecifier("Text", 0, -1), B_BAD_VALUE);
	EXPECT_FALSE(message.HasSpecifiers());
}

TEST(MessageSpecifiers, ASpecifierWithoutAPropertyIsBadSyntax)
{
	BMessage message(B_GET_PROPERTY);
	BMessage specifier(B_INDEX_SPECIFIER);
	specifier.AddInt32("index", 0);
	// Adding does not look for a property; its absence shows only when the specifier is read.
	ASSERT_EQ(message.AddSpecifier(&specifier), B_OK);
	EXPECT_EQ(message.GetCurrentSpecifier(nullptr), B_BAD_SCRIPT_SYNTAX);
}

TEST(MessageSpecifiers, RemovingTheFieldByHandLeavesNoCurrentSpecifier)
{
	BMessage message(B_GET_PROPERTY);
	message.AddSpecifier("Frame");
	message.AddSpecifier("Window", 0);
	// Specifiers live in an ordinary field of this name. Removing it bypasses PopSpecifier, so the
	// remembered position must not outlive the data it points into.
	message.RemoveName("specifiers");
	EXPECT_FALSE(message.HasSpecifiers());
	EXPECT_EQ(message.GetCurrentSpecifier(nullptr), B_BAD_SCRIPT_SYNTAX);
}

TEST(MessageSpecifiers, ACopyKeepsTheCurrentSpecifier)
{
	BMessage message(B_GET_PROPERTY);
	message.AddSpecifier("Frame");
	message.AddSpecifier("Window", 0);
	// Makes Frame current while Window stays stored at 1. A copy that started again from the last
	// specifier would report 1 instead of 0.
	message.PopSpecifier();
	const BMessage copy(message);
	BMessage assigned;
	assigned = message;
	// The cast gives both pointers one type, without which the list's element type could not be
	// deduced.
	for (const BMessage* each : {&copy, static_cast<const BMessage*>(&assigned)}) {
		int32 index = -1;
		const char* property = nullptr;
		ASSERT_EQ(each->GetCurrentSpecifier(&index, nullptr, nullptr, &property), B_OK);
		EXPECT_EQ(index, 0);
		EXPECT_STREQ(property, "Frame");
	}
}

TEST(MessageSpecifiers, AMessageReadFromBytesStartsAtItsLastSpecifier)
{
	BMessage message(B_GET_PROPERTY);
	message.AddSpecifier("Frame");
	message.AddSpecifier("Window", 0);
	const ssize_t size = message.FlattenedSize();
	std::vector<char> bytes(static_cast<size_t>(size));
	ASSERT_EQ(message.Flatten(bytes.data(), size), B_OK);

	// A message that had stepped past all of its own specifiers reads the new ones from the last.
	BMessage read(B_GET_PROPERTY);
	// Leaves this message with a stored specifier but no current one, a position that Unflatten
	// must replace.
	read.AddSpecifier("Hidden");
	read.PopSpecifier();
	ASSERT_EQ(read.Unflatten(bytes.data(), size), B_OK);
	int32 index = -1;
	const char* property = nullptr;
	ASSERT_EQ(read.GetCurrentSpecifier(&index, nullptr, nullptr, &property), B_OK);
	EXPECT_EQ(index, 1);
	EXPECT_STREQ(property, "Window");

	read.MakeEmpty();
	EXPECT_FALSE(read.HasSpecifiers());
}

} // namespace

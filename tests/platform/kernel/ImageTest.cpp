// Images: the program and its libraries listed with their segments, add-ons loaded and unloaded,
// symbols found only in the image asked and only of the kind asked.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <image.h>

namespace {

// Checks the image calls on the running test program, on its libc and on add-ons taken from the
// kAddOns folder. Walks start with a cookie of 0 and call get_next_image_info until it stops
// giving B_OK; the ids they yield, like those from load_add_on, are what the calls for info,
// symbols and unloading take. Addresses are checked by calling or reading through them, by
// comparing them with the program's own, or with InText against an image's text segment. Loads are
// counted, so an add-on needs one unload_add_on for each load_add_on.
const std::string kAddOns = SAFFRON_TEST_ADDONS;

bool InText(const image_info& info, const void* address)
{
	const char* text = static_cast<const char*>(info.text);
	const char* at = static_cast<const char*>(address);
	return at >= text && at < text + info.text_size;
}

TEST(Image, TheProgramComesFirstWithItsOwnCode)
{
	int32 cookie = 0;
	image_info program;
	ASSERT_EQ(get_next_image_info(0, &cookie, &program), B_OK);
	EXPECT_EQ(program.type, B_APP_IMAGE);
	char path[MAXPATHLEN] = {};
	// readlink adds no terminating null; the zeroed buffer and the byte held back supply it.
	ASSERT_GT(readlink("/proc/self/exe", path, sizeof(path) - 1), 0);
	EXPECT_STREQ(program.name, path);
	// InText is compiled into this program, so its own address must lie in the program's text.
	EXPECT_TRUE(InText(program, reinterpret_cast<const void*>(&InText)));
	EXPECT_GT(program.data_size, 0);

	image_info again;
	ASSERT_EQ(get_image_info(program.id, &again), B_OK);
	EXPECT_EQ(again.id, program.id);
	EXPECT_EQ(again.text, program.text);
	EXPECT_EQ(again.node, program.node);
}

TEST(Image, TheWalkListsEachLibraryOnceUnderIdsThatStay)
{
	std::set<image_id> ids;
	image_id libc = -1;
	int32 cookie = 0;
	image_info info;
	while (get_next_image_info(0, &cookie, &info) == B_OK) {
		// insert gives false for an id that is already in the set, that is, an image listed twice.
		EXPECT_TRUE(ids.insert(info.id).second) << info.name;
		// The leading slash ties the match to the start of a file name: "/usr/lib/libc.so.6" fits,
		// "/usr/lib/libcrypt.so.1" does not.
		if (strstr(info.name, "/libc.so") != nullptr) {
			libc = info.id;
			EXPECT_EQ(info.type, B_LIBRARY_IMAGE);
			// getpid: a call that sanitizers do not take over.
			EXPECT_TRUE(InText(info, reinterpret_cast<const void*>(&getpid)));
		}
	}
	EXPECT_EQ(get_next_image_info(0, &cookie, &info), B_BAD_VALUE);
	ASSERT_GE(libc, 0);

	cookie = 0;
	std::set<image_id> second;
	while (get_next_image_info(0, &cookie, &info) == B_OK)
		second.insert(info.id);
	// Walking again must give the same ids, not new ones for the same images.
	EXPECT_EQ(second, ids);

	void* found = nullptr;
	ASSERT_EQ(get_image_symbol(libc, "getpid", B_SYMBOL_TYPE_TEXT, &found), B_OK);
	EXPECT_EQ(found, reinterpret_cast<void*>(&getpid));
	// The name exists, but as a function; asked for as data it counts as not found.
	EXPECT_EQ(get_image_symbol(libc, "getpid", B_SYMBOL_TYPE_DATA, &found), B_ENTRY_NOT_FOUND);
}

TEST(Image, AnAddOnLoadsWithItsSymbolsAndUnloadsOncePerLoad)
{
	const std::string path = kAddOns + "/answer.so";
	const image_id addOn = load_add_on(path.c_str());
	ASSERT_GT(addOn, 0);
	// A second load gives the same id and adds to the count, which is why two unloads succeed
	// below.
	EXPECT_EQ(load_add_on(path.c_str()), addOn);

	image_info info;
	ASSERT_EQ(get_image_info(addOn, &info), B_OK);
	EXPECT_EQ(info.type, B_ADD_ON_IMAGE);
	EXPECT_STREQ(info.name, path.c_str());

	void* answer = nullptr;
	ASSERT_EQ(get_image_symbol(addOn, "add_on_answer", B_SYMBOL_TYPE_TEXT, &answer), B_OK);
	EXPECT_TRUE(InText(info, answer));
	// Calling through the address proves that it is the function's real place in memory.
	EXPECT_EQ(reinterpret_cast<int (*)()>(answer)(), 42);
	void* value = nullptr;
	ASSERT_EQ(get_image_symbol(addOn, "add_on_value", B_SYMBOL_TYPE_ANY, &value), B_OK);
	EXPECT_EQ(*static_cast<int*>(value), 7);

	struct Case {
		const char* name;
		int32 type;
	};
	// The wrong kind, a name it lacks, and one that only a library it uses has.
	for (const Case& wrong :
		{Case{"add_on_value", B_SYMBOL_TYPE_TEXT}, Case{"add_on_answer", B_SYMBOL_TYPE_DATA},
			Case{"no_such_symbol", B_SYMBOL_TYPE_ANY}, Case{"malloc", B_SYMBOL_TYPE_ANY}}) {
		// Preset to an address no lookup would give, to show that a failed one leaves the caller's
		// pointer alone.
		void* location = &info;
		EXPECT_EQ(get_image_symbol(addOn, wrong.name, wrong.type, &location), B_ENTRY_NOT_FOUND)
			<< wrong.name;
		EXPECT_EQ(location, &info) << wrong.name;
	}

	EXPECT_EQ(unload_add_on(addOn), B_OK);
	// One of the two loads is still held, so the symbols can still be found; a third unload has no
	// load left to undo.
	EXPECT_EQ(get_image_symbol(addOn, "add_on_answer", B_SYMBOL_TYPE_TEXT, &answer), B_OK);
	EXPECT_EQ(unload_add_on(addOn), B_OK);
	EXPECT_EQ(unload_add_on(addOn), B_BAD_IMAGE_ID);
}

TEST(Image, WhatCannotBeLoadedSaysWhy)
{
	const std::string text = testing::TempDir() + "/not-an-add-on.so";
	// The unnamed stream is closed at the end of this statement, so the text is in the file before
	// it is loaded.
	std::ofstream(text) << "plain text\n";
	struct Case {
		std::string path;
		status_t error;
	};
	const Case cases[] = {
		{"", B_BAD_VALUE},
		{kAddOns + "/missing.so", B_ENTRY_NOT_FOUND},
		// A bare name is taken from the current folder, not searched for on the library path.
		{"libc.so.6", B_ENTRY_NOT_FOUND},
		{text, B_NOT_AN_EXECUTABLE},
		{kAddOns, B_NOT_AN_EXECUTABLE},
		{kAddOns + "/unresolved.so", B_MISSING_SYMBOL},
	};
	for (const Case& what : cases)
		EXPECT_EQ(load_add_on(what.path.c_str()), what.error) << what.path;
	EXPECT_EQ(load_add_on(nullptr), B_BAD_VALUE);
	remove(text.c_str());
}

TEST(Image, UnknownIdsAndBadArgumentsAreRefused)
{
	image_info info;
	void* location = nullptr;
	int32 cookie = 0;
	EXPECT_EQ(get_image_info(999999, &info), B_BAD_IMAGE_ID);
	EXPECT_EQ(get_image_symbol(999999, "malloc", B_SYMBOL_TYPE_ANY, &location), B_BAD_IMAGE_ID);
	EXPECT_EQ(unload_add_on(999999), B_BAD_IMAGE_ID);
	EXPECT_EQ(get_next_image_info(getpid() + 1, &cookie, &info), B_BAD_VALUE);
	// A cookie below zero is refused and not taken as the start.
	cookie = -1;
	EXPECT_EQ(get_next_image_info(0, &cookie, &info), B_BAD_VALUE);
	EXPECT_EQ(_get_image_info(1, &info, sizeof(info) - 1), B_BAD_VALUE);
	// Sets the cookie back from -1 within the call. This gives the id of a real image, so the two
	// refusals after it are due to the null arguments.
	ASSERT_EQ(get_next_image_info(0, &(cookie = 0), &info), B_OK);
	EXPECT_EQ(get_image_symbol(info.id, nullptr, B_SYMBOL_TYPE_ANY, &location), B_BAD_VALUE);
	EXPECT_EQ(get_image_symbol(info.id, "malloc", B_SYMBOL_TYPE_ANY, nullptr), B_BAD_VALUE);
}

} // namespace

// Walking an image's exported symbols one by one: an add-on's functions and variables where the
// lookup by name finds them, libc's without old versions, names cut to the buffer.
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include <image.h>

namespace {

const std::string kAddOns = SAFFRON_TEST_ADDONS;

struct Symbol {
	int32 type;
	void* location;
};

// Every symbol the walk gives, by name; `repeated` counts names that came more than once.
std::map<std::string, Symbol> Walk(image_id image, int32* repeated)
{
	std::map<std::string, Symbol> symbols;
	*repeated = 0;
	char name[256];
	int32 length = sizeof(name);
	int32 type = 0;
	void* location = nullptr;
	for (int32 n = 0; get_nth_image_symbol(image, n, name, &length, &type, &location) == B_OK;
		 n++) {
		EXPECT_EQ(length, int32(strlen(name)));
		if (!symbols.emplace(name, Symbol{type, location}).second)
			(*repeated)++;
		length = sizeof(name);
	}
	return symbols;
}

image_id LibcImage()
{
	int32 cookie = 0;
	image_info info;
	while (get_next_image_info(B_CURRENT_TEAM, &cookie, &info) == B_OK) {
		if (strstr(info.name, "/libc.so") != nullptr)
			return info.id;
	}
	return -1;
}

TEST(ImageSymbolWalk, AnAddOnsSymbolsAreWhereTheLookupFindsThem)
{
	const image_id addOn = load_add_on((kAddOns + "/answer.so").c_str());
	ASSERT_GT(addOn, 0);
	int32 repeated = 0;
	const std::map<std::string, Symbol> symbols = Walk(addOn, &repeated);
	EXPECT_EQ(repeated, 0);
	ASSERT_EQ(symbols.count("add_on_answer"), 1u);
	ASSERT_EQ(symbols.count("add_on_value"), 1u);
	// Only what it exports: its hidden helpers and what it uses from libraries are not there.
	EXPECT_EQ(symbols.count("malloc"), 0u);

	const Symbol& answer = symbols.at("add_on_answer");
	EXPECT_EQ(answer.type, B_SYMBOL_TYPE_TEXT);
	EXPECT_EQ(reinterpret_cast<int (*)()>(answer.location)(), 42);
	const Symbol& value = symbols.at("add_on_value");
	EXPECT_EQ(value.type, B_SYMBOL_TYPE_DATA);
	EXPECT_EQ(*static_cast<int*>(value.location), 7);
	for (const auto& [name, symbol] : symbols) {
		void* found = nullptr;
		ASSERT_EQ(get_image_symbol(addOn, name.c_str(), symbol.type, &found), B_OK) << name;
		EXPECT_EQ(found, symbol.location) << name;
	}

	// Past the last, and before the first.
	char name[64];
	int32 length = sizeof(name);
	int32 type;
	void* location;
	EXPECT_EQ(get_nth_image_symbol(addOn, int32(symbols.size()), name, &length, &type, &location),
		B_BAD_INDEX);
	EXPECT_EQ(get_nth_image_symbol(addOn, -1, name, &length, &type, &location), B_BAD_INDEX);
	EXPECT_EQ(unload_add_on(addOn), B_OK);
}

TEST(ImageSymbolWalk, LibcListsEachNameOnceWithThePickedImplementations)
{
	const image_id libc = LibcImage();
	ASSERT_GT(libc, 0);
	int32 repeated = 0;
	const std::map<std::string, Symbol> symbols = Walk(libc, &repeated);
	// memcpy has an old version beside the current one; only the current one is listed.
	EXPECT_EQ(repeated, 0);
	EXPECT_GT(symbols.size(), 1000u);
	ASSERT_EQ(symbols.count("getpid"), 1u);
	EXPECT_EQ(symbols.at("getpid").type, B_SYMBOL_TYPE_TEXT);
	// getpid: a call that sanitizers do not take over.
	EXPECT_EQ(symbols.at("getpid").location, reinterpret_cast<void*>(&getpid));
	ASSERT_EQ(symbols.count("environ"), 1u);
	EXPECT_EQ(symbols.at("environ").type, B_SYMBOL_TYPE_DATA);
	// strlen's implementation is picked as libc loads: the walk gives the pick, not the picker.
	ASSERT_EQ(symbols.count("strlen"), 1u);
	using Length = size_t (*)(const char*);
	EXPECT_EQ(reinterpret_cast<Length>(symbols.at("strlen").location)("saffron"), 7u);
}

TEST(ImageSymbolWalk, EveryLoadedImageCanBeWalkedToItsEnd)
{
	bool sawSystemImage = false;
	int32 cookie = 0;
	image_info info;
	while (get_next_image_info(B_CURRENT_TEAM, &cookie, &info) == B_OK) {
		int32 repeated = 0;
		const std::map<std::string, Symbol> symbols = Walk(info.id, &repeated);
		EXPECT_EQ(repeated, 0) << info.name;
		if (info.type != B_SYSTEM_IMAGE)
			continue;
		// The object the kernel maps into every process, with no file: its dynamic section is
		// read as it is mapped, its pointers not made absolute.
		sawSystemImage = true;
		ASSERT_EQ(symbols.count("__vdso_clock_gettime"), 1u);
		const char* text = static_cast<const char*>(info.text);
		const char* at = static_cast<const char*>(symbols.at("__vdso_clock_gettime").location);
		EXPECT_TRUE(at >= text && at < text + info.text_size);
	}
	EXPECT_TRUE(sawSystemImage);
}

TEST(ImageSymbolWalk, ANameIsCutToTheBufferAndItsLengthGiven)
{
	const image_id addOn = load_add_on((kAddOns + "/answer.so").c_str());
	ASSERT_GT(addOn, 0);
	struct Case {
		int32 bufferSize;
		const char* expected;
	};
	for (const Case& each : {Case{5, "add_"}, Case{1, ""}, Case{64, nullptr}}) {
		for (int32 n = 0;; n++) {
			char full[64];
			int32 fullLength = sizeof(full);
			int32 type;
			void* location;
			if (get_nth_image_symbol(addOn, n, full, &fullLength, &type, &location) != B_OK)
				break;
			if (strcmp(full, "add_on_answer") != 0)
				continue;
			char cut[80];
			memset(cut, 'x', sizeof(cut));
			int32 length = each.bufferSize;
			ASSERT_EQ(get_nth_image_symbol(addOn, n, cut, &length, &type, &location), B_OK);
			EXPECT_STREQ(cut, each.expected != nullptr ? each.expected : "add_on_answer");
			EXPECT_EQ(length, int32(strlen("add_on_answer")));
			// Nothing beyond the buffer is written.
			EXPECT_EQ(cut[each.bufferSize], 'x');
		}
	}
	EXPECT_EQ(unload_add_on(addOn), B_OK);
}

TEST(ImageSymbolWalk, UnknownImagesAndNullArgumentsAreRefused)
{
	char name[64];
	int32 length = sizeof(name);
	int32 type;
	void* location;
	EXPECT_EQ(get_nth_image_symbol(999999, 0, name, &length, &type, &location), B_BAD_IMAGE_ID);
	const image_id libc = LibcImage();
	ASSERT_GT(libc, 0);
	EXPECT_EQ(get_nth_image_symbol(libc, 0, nullptr, &length, &type, &location), B_BAD_VALUE);
	EXPECT_EQ(get_nth_image_symbol(libc, 0, name, nullptr, &type, &location), B_BAD_VALUE);
	EXPECT_EQ(get_nth_image_symbol(libc, 0, name, &length, nullptr, &location), B_BAD_VALUE);
	EXPECT_EQ(get_nth_image_symbol(libc, 0, name, &length, &type, nullptr), B_BAD_VALUE);
}

} // namespace

// find_directory: the XDG locations under a set home and configuration folder.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <Entry.h>
#include <FindDirectory.h>
#include <Path.h>

#include "common/TempDirectory.h"

namespace {

using saffron::test::TempDirectory;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
	// The old value is copied before the change, because the text getenv returns may not survive
	// setenv. A null value removes the variable.
	ScopedVariable(const char* name, const char* value) :
		fName(name)
	{
		const char* old = getenv(name);
		fHad = old != nullptr;
		if (fHad)
			fOld = old;
		if (value != nullptr)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}
	// Local objects are destroyed in reverse order, so several of these in one test undo their
	// changes last to first.
	~ScopedVariable()
	{
		if (fHad)
			setenv(fName, fOld.c_str(), 1);
		else
			unsetenv(fName);
	}

private:
	// Just the pointer is kept, so the name must outlive the object. String literals do.
	const char* fName;
	// Tells a variable that was unset from one that was set to an empty text.
	bool fHad;
	std::string fOld;
};

struct Location {
	directory_which which;
	// Below the scratch home; "CONFIG" stands for the set XDG_CONFIG_HOME.
	const char* expected;
};

class FindDirectoryTest : public testing::TestWithParam<Location> {};

TEST_P(FindDirectoryTest, FindsTheXdgLocation)
{
	// The folders are declared before the variables, so the environment is put back before they go
	// away.
	TempDirectory home;
	TempDirectory config;
	ScopedVariable setHome("HOME", home.Path().c_str());
	ScopedVariable setConfig("XDG_CONFIG_HOME", config.Path().c_str());
	ScopedVariable data("XDG_DATA_HOME", nullptr);
	// The XDG rules ask for absolute paths, so a relative value is passed over and the default
	// below the home is expected.
	ScopedVariable cache("XDG_CACHE_HOME", "relative/ignored");
	BPath path;
	ASSERT_EQ(find_directory(GetParam().which, &path), B_OK);
	const std::string expected = GetParam().expected;
	// The search at position 0 tests the start of the text alone. "CONFIG" has six letters, and
	// what follows them is added to the configuration folder.
	const std::string full = expected.rfind("CONFIG", 0) == 0 ? config.Path() + expected.substr(6)
															  : home.Path() + expected;
	EXPECT_EQ(std::string(path.Path()), BPath(full.c_str()).Path());
}

INSTANTIATE_TEST_SUITE_P(Locations, FindDirectoryTest,
	testing::Values(Location{B_USER_DIRECTORY, ""}, Location{B_USER_SETTINGS_DIRECTORY, "CONFIG"},
		Location{B_USER_CONFIG_DIRECTORY, "CONFIG"},
		Location{B_USER_DATA_DIRECTORY, "/.local/share"},
		Location{B_USER_CACHE_DIRECTORY, "/.cache"},
		Location{B_USER_FONTS_DIRECTORY, "/.local/share/fonts"},
		Location{B_TRASH_DIRECTORY, "/.local/share/Trash"},
		Location{B_DESKTOP_DIRECTORY, "/Desktop"}));

TEST(FindDirectory, CreatesAMissingFolderPrivately)
{
	TempDirectory home;
	ScopedVariable setHome("HOME", home.Path().c_str());
	// Two levels are missing here, "made" and "config", and both have to be created.
	ScopedVariable config("XDG_CONFIG_HOME", (home.Path() + "/made/config").c_str());
	BPath path;
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, false), B_OK);
	EXPECT_FALSE(BEntry(path.Path()).Exists()) << "not made unless asked";
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
	BEntry made(path.Path());
	EXPECT_TRUE(made.IsDirectory());
	mode_t permissions = 0;
	made.GetPermissions(&permissions);
	EXPECT_EQ(permissions, 0700u);
	// Eight bytes cannot hold a path that ends in "/made/config", so the form with a buffer must
	// report the lack of room.
	char buffer[8];
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, -1, false, buffer, sizeof(buffer)),
		B_NAME_TOO_LONG);
}

TEST(FindDirectory, SystemFoldersAndUnknownOnes)
{
	// A value set by the caller's environment could lead elsewhere, so it is removed to get
	// "/tmp".
	ScopedVariable temp("TMPDIR", nullptr);
	BPath path;
	ASSERT_EQ(find_directory(B_SYSTEM_TEMP_DIRECTORY, &path), B_OK);
	EXPECT_STREQ(path.Path(), "/tmp");
	ASSERT_EQ(find_directory(B_SYSTEM_ETC_DIRECTORY, &path), B_OK);
	EXPECT_STREQ(path.Path(), "/etc");
	EXPECT_EQ(find_directory(B_USER_DESKBAR_DIRECTORY, &path), B_BAD_VALUE);
	// A missing result object is a bad argument even for a location that is known.
	EXPECT_EQ(find_directory(B_USER_DIRECTORY, nullptr), B_BAD_VALUE);
}

} // namespace

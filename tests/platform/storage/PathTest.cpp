// BPath: joining, making absolute, normalising, leaves and parents.
#include <gtest/gtest.h>

#include <unistd.h>

#include <Path.h>

namespace {

// Checks BPath as a matter of text: the paths in these tests need not exist on disk. A table
// drives the constructor with path, leaf and the normalize flag, and single tests cover appending,
// copying, leaves, parents and the errors. Relative paths are completed from the working
// directory, which this helper asks for at run time so that the table does not depend on where the
// tests are started.
std::string WorkingDirectory()
{
	char buffer[4096];
	return getcwd(buffer, sizeof(buffer)) != nullptr ? buffer : "";
}

// One row of the table. A null leaf and an empty one both mean that nothing is appended.
struct PathCase {
	const char* path;
	const char* leaf;
	bool normalize;
	// With "$" standing for the working directory.
	const char* expected;
};

class PathSetToTest : public testing::TestWithParam<PathCase> {};

} // namespace

TEST_P(PathSetToTest, BuildsTheAbsolutePath)
{
	const PathCase& test = GetParam();
	std::string expected = test.expected;
	// With /work as the working directory, "$/relative" becomes "/work/relative", and "$" alone
	// becomes "/work".
	if (expected[0] == '$')
		expected = WorkingDirectory() + expected.substr(1);
	BPath path(test.path, test.leaf, test.normalize);
	// Must stop here on failure: Path() would be null, and std::string cannot be built from that.
	ASSERT_EQ(path.InitCheck(), B_OK);
	EXPECT_EQ(std::string(path.Path()), expected);
}

// Without normalizing only slashes at the end go, while "//", "." and ".." inside stay. With it,
// "/a/./b/../c" loses the dot, ".." takes b away, and "/a/c" is left. Going up from the root stays
// at the root.
INSTANTIATE_TEST_SUITE_P(Table, PathSetToTest,
	testing::Values(PathCase{"/tmp", nullptr, false, "/tmp"},
		PathCase{"/tmp/", nullptr, false, "/tmp"}, PathCase{"/", nullptr, false, "/"},
		PathCase{"///", nullptr, false, "/"}, PathCase{"/tmp", "settings", false, "/tmp/settings"},
		PathCase{"/tmp/", "settings", false, "/tmp/settings"}, PathCase{"/", "etc", false, "/etc"},
		PathCase{"/tmp", "", false, "/tmp"}, PathCase{"/tmp", "a/b", false, "/tmp/a/b"},
		PathCase{"/a/./b/../c", nullptr, false, "/a/./b/../c"},
		PathCase{"/a//b", nullptr, false, "/a//b"}, PathCase{"/a/./b/../c", nullptr, true, "/a/c"},
		PathCase{"/a//b///c/", nullptr, true, "/a/b/c"}, PathCase{"/..", nullptr, true, "/"},
		PathCase{"/a/b", "../../..", true, "/"}, PathCase{"/a/b", "./c/..", true, "/a/b"},
		PathCase{"relative", nullptr, false, "$/relative"},
		PathCase{"relative/", "leaf", false, "$/relative/leaf"},
		PathCase{".", nullptr, true, "$"}));

TEST(PathTest, NullOrEmptyPathLeavesItUninitialised)
{
	// The cast gives both elements the same type; with a bare nullptr the list could not be
	// deduced.
	for (const char* text : {static_cast<const char*>(nullptr), ""}) {
		BPath path(text);
		EXPECT_EQ(path.InitCheck(), B_BAD_VALUE);
		EXPECT_EQ(path.Path(), nullptr);
		EXPECT_EQ(path.Leaf(), nullptr);
	}
	BPath fresh;
	EXPECT_EQ(fresh.InitCheck(), B_NO_INIT);
	EXPECT_EQ(fresh.Path(), nullptr);
	// An object without a path is not started by Append, not even with a valid leaf.
	EXPECT_EQ(fresh.Append("leaf"), B_NO_INIT);
	EXPECT_EQ(fresh.Path(), nullptr);
}

TEST(PathTest, AbsoluteLeafIsRefused)
{
	BPath path("/tmp", "/etc");
	EXPECT_EQ(path.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(path.Path(), nullptr);

	BPath directory("/tmp");
	// A failed Append keeps the path it had, whereas the failed constructor above leaves none.
	EXPECT_EQ(directory.Append("/etc"), B_BAD_VALUE);
	EXPECT_STREQ(directory.Path(), "/tmp");
}

TEST(PathTest, AppendAddsOneComponentAndCanNormalise)
{
	BPath path("/home/user");
	EXPECT_EQ(path.Append("settings"), B_OK);
	EXPECT_STREQ(path.Path(), "/home/user/settings");
	EXPECT_EQ(path.Append("../other", false), B_OK);
	EXPECT_STREQ(path.Path(), "/home/user/settings/../other");
	// Normalizing works on the whole path and not just on the new part, so the "settings/.." kept
	// by the call before disappears now.
	EXPECT_EQ(path.Append(".", true), B_OK);
	EXPECT_STREQ(path.Path(), "/home/user/other");
	// A null leaf appends nothing and counts as success.
	EXPECT_EQ(path.Append(nullptr), B_OK);
	EXPECT_STREQ(path.Path(), "/home/user/other");
}

TEST(PathTest, CopiesAreIndependent)
{
	BPath original("/etc");
	BPath copy(original);
	// Changing or unsetting one object must not show in the other, so each needs its own storage
	// for the string.
	copy.Append("hosts");
	EXPECT_STREQ(original.Path(), "/etc");
	EXPECT_STREQ(copy.Path(), "/etc/hosts");
	original = copy;
	EXPECT_STREQ(original.Path(), "/etc/hosts");
	EXPECT_TRUE(original == copy);
	copy.Unset();
	EXPECT_EQ(copy.InitCheck(), B_NO_INIT);
	EXPECT_EQ(copy.Path(), nullptr);
	EXPECT_TRUE(original != copy);
}

TEST(PathTest, LeafIsTheLastComponent)
{
	EXPECT_STREQ(BPath("/a/b/settings").Leaf(), "settings");
	EXPECT_STREQ(BPath("/a/").Leaf(), "a");
	// The root has an empty leaf, not a null one; null is kept for objects without a path.
	EXPECT_STREQ(BPath("/").Leaf(), "");
}

TEST(PathTest, ParentDropsTheLastComponent)
{
	BPath parent;
	EXPECT_EQ(BPath("/a/b/c").GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/a/b");
	EXPECT_EQ(BPath("/a").GetParent(&parent), B_OK);
	// The parent of a top-level entry is the root, so the slash must not be cut off with the name.
	EXPECT_STREQ(parent.Path(), "/");
	// Both slashes go with the leaf; otherwise "/a/" would be left.
	EXPECT_EQ(BPath("/a//b").GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/a");
	EXPECT_EQ(BPath("/").GetParent(&parent), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BPath().GetParent(&parent), B_NO_INIT);
	EXPECT_EQ(BPath("/a").GetParent(nullptr), B_BAD_VALUE);
}

TEST(PathTest, OverlongPathIsRefused)
{
	const std::string longLeaf(B_PATH_NAME_LENGTH, 'a');
	BPath path("/tmp", longLeaf.c_str());
	EXPECT_EQ(path.InitCheck(), B_NAME_TOO_LONG);
	EXPECT_EQ(path.Path(), nullptr);
	// "/tmp/" adds 5 characters, so the path has B_PATH_NAME_LENGTH - 1 of them, and the
	// terminator takes the last place.
	const std::string fits(B_PATH_NAME_LENGTH - 6, 'a');
	EXPECT_EQ(BPath("/tmp", fits.c_str()).InitCheck(), B_OK);
}

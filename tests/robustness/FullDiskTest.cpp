// A write that runs out of space leaves the old settings file as it was and says so; the next
// write that fits goes through.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

#include <settings/Save.h>

#include "common/RunProgram.h"
#include "common/TempDirectory.h"

using namespace saffron::test;
namespace fs = std::filesystem;

namespace {

// A small file system of its own, where the machine lets the test mount one.
class FullDiskTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		fDisk = fDirectory / "disk";
		ASSERT_TRUE(fs::create_directory(fDisk));
		// Mounting usually needs privileges. On failure the test is skipped with fMounted still
		// false, so TearDown leaves the mount alone.
		if (mount("tmpfs", fDisk.c_str(), "tmpfs", 0, "size=64k") != 0) {
			GTEST_SKIP() << "cannot mount a small file system here (" << strerror(errno)
						 << "); the full-disk behaviour is not tested";
		}
		fMounted = true;
		fPath = fDisk + "/app.settings";
		MSave save(nullptr);
		save.AddInt32(fPath.c_str(), "count", 1, true);
		save.AddString(fPath.c_str(), "title", "kept", true);
		ASSERT_EQ(save.Status(), B_OK);
		fBefore = ReadText(fPath);
	}

	void TearDown() override
	{
		// MNT_DETACH takes the mount out of the tree even if something still uses it, and does so
		// before fDirectory is destroyed.
		if (fMounted)
			umount2(fDisk.c_str(), MNT_DETACH);
	}

	std::vector<std::string> Entries() const
	{
		std::vector<std::string> names;
		for (const auto& entry : fs::directory_iterator(fDisk))
			names.push_back(entry.path().filename());
		return names;
	}

	// The listing must show the settings file alone, so a partly written file left behind by the
	// failed write fails here too.
	void ExpectUnchanged() const
	{
		EXPECT_EQ(ReadText(fPath), fBefore);
		EXPECT_EQ(Entries(), std::vector<std::string>{"app.settings"});
	}

	TempDirectory fDirectory;
	std::string fDisk;
	std::string fPath;
	std::string fBefore;
	bool fMounted = false;
};

} // namespace

TEST_F(FullDiskTest, ValueLargerThanTheSpaceLeavesTheOldFile)
{
	// 100 KiB cannot fit on a 64 KiB disk, however little the settings file itself takes.
	const std::string big(100 * 1024, 'B');
	MSave save(nullptr);
	save.AddString(fPath.c_str(), "big", big.c_str(), true);
	EXPECT_EQ(save.Status(), B_DEVICE_FULL);
	ExpectUnchanged();

	// The store whose write just failed must manage the small one; a second store reads the
	// result, so the check does not rest on what the first holds in memory.
	MSave fresh(nullptr);
	save.AddInt32(fPath.c_str(), "count", 2, true);
	EXPECT_EQ(save.Status(), B_OK);
	int32 count = 0;
	BString title;
	fresh.FindInt32(fPath.c_str(), "count", &count, -1);
	fresh.FindString(fPath.c_str(), "title", &title, "");
	EXPECT_EQ(count, 2);
	EXPECT_EQ(title, "kept");
}

TEST_F(FullDiskTest, FileWrittenInPlaceIsNotTouchedWhenTheSpaceIsShort)
{
	// With a second hard link, renaming a new file over the path would part the two names. Both
	// must still show the old bytes; ExpectUnchanged would not do here, as it allows one entry
	// only.
	ASSERT_EQ(link(fPath.c_str(), (fDisk + "/second-name").c_str()), 0);
	const std::string big(100 * 1024, 'B');
	MSave save(nullptr);
	save.AddString(fPath.c_str(), "big", big.c_str(), true);
	EXPECT_EQ(save.Status(), B_DEVICE_FULL);
	EXPECT_EQ(ReadText(fPath), fBefore);
	EXPECT_EQ(ReadText(fDisk + "/second-name"), fBefore);
}

TEST_F(FullDiskTest, InspectorSaysTheWriteFailedAndLeavesTheFile)
{
	const std::string big(100 * 1024, 'B');
	// The value travels as one program argument; its 102400 bytes stay below Linux's usual limit
	// of 131072 for a single argument.
	const ProgramRun run = RunProgram({SAFFRON_BINARY_DIR "/tools/saffron/saffron", "settings",
										  "set", fPath, "big", "string", big},
		fDirectory);
	EXPECT_EQ(run.status, 2);
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.err, fPath + ": cannot write: device full\n");
	ExpectUnchanged();
}

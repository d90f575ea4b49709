// BVolume and BVolumeRoster: the mounted file systems as the mount table and statvfs give them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <Directory.h>
#include <Entry.h>
#include <Path.h>
#include <Volume.h>
#include <VolumeRoster.h>

#include "common/TempDirectory.h"

using saffron::test::TempDirectory;

namespace {

// Compares volume objects with what stat and statvfs report for the same paths, so the expected
// numbers come from the running system. This helper gives the device number that the tests match
// on. Volumes are reached in three ways: from a roster, from an entry and straight from a device
// number. The roster keeps a position that each successful call moves on, until it is rewound.
dev_t DeviceOf(const char* path)
{
	struct stat stat;
	EXPECT_EQ(::stat(path, &stat), 0) << path;
	return stat.st_dev;
}

} // namespace

TEST(VolumeTest, TheBootVolumeIsTheRootFoldersFileSystem)
{
	BVolumeRoster roster;
	BVolume boot;
	ASSERT_EQ(roster.GetBootVolume(&boot), B_OK);
	EXPECT_EQ(boot.InitCheck(), B_OK);
	EXPECT_EQ(boot.Device(), DeviceOf("/"));

	// Goes from volume to directory to entry to path, so the root is confirmed by its path as well
	// as by its device number.
	BDirectory root;
	ASSERT_EQ(boot.GetRootDirectory(&root), B_OK);
	BEntry entry;
	ASSERT_EQ(root.GetEntry(&entry), B_OK);
	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	EXPECT_STREQ(path.Path(), "/");
	char name[B_FILE_NAME_LENGTH];
	EXPECT_EQ(boot.GetName(name), B_OK);
	EXPECT_NE(name[0], '\0');
}

TEST(VolumeTest, SizesAreStatvfsInBytes)
{
	BVolume boot;
	ASSERT_EQ(BVolumeRoster().GetBootVolume(&boot), B_OK);
	struct statvfs info;
	ASSERT_EQ(statvfs("/", &info), 0);
	// statvfs counts f_blocks in units of f_frsize, so capacity is their product; both are widened
	// to off_t before multiplying.
	EXPECT_EQ(boot.BlockSize(), off_t(info.f_frsize));
	EXPECT_EQ(boot.Capacity(), off_t(info.f_blocks) * off_t(info.f_frsize));
	EXPECT_GT(boot.Capacity(), 0);
	// Free space can change between two calls, so it is only bounded, not compared with info.
	EXPECT_GE(boot.FreeBytes(), 0);
	EXPECT_LE(boot.FreeBytes(), boot.Capacity());
	EXPECT_EQ(boot.IsReadOnly(), (info.f_flag & ST_RDONLY) != 0);
}

TEST(VolumeTest, AFilesVolumeIsTheOneOfItsDevice)
{
	TempDirectory scratch;
	ASSERT_TRUE(scratch.IsValid());
	BEntry entry(scratch.Path().c_str());
	BVolume volume;
	ASSERT_EQ(entry.GetVolume(&volume), B_OK);
	EXPECT_EQ(volume.Device(), DeviceOf(scratch.Path().c_str()));
	EXPECT_EQ(volume, BVolume(DeviceOf(scratch.Path().c_str())));
}

TEST(VolumeTest, MemoryFileSystemsAreNotPersistent)
{
	BVolume proc(DeviceOf("/proc"));
	ASSERT_EQ(proc.InitCheck(), B_OK);
	EXPECT_FALSE(proc.IsPersistent());
	EXPECT_FALSE(proc.IsShared());
	EXPECT_FALSE(proc.KnowsQuery());
	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(proc.GetName(name), B_OK);
	EXPECT_STREQ(name, "proc");
}

TEST(VolumeTest, AVolumeThatIsNotThereIsRefused)
{
	BVolume unset;
	EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
	// The size call has no separate status, so the error code comes back as the size itself.
	EXPECT_EQ(unset.Capacity(), B_NO_INIT);
	char name[B_FILE_NAME_LENGTH];
	EXPECT_EQ(unset.GetName(name), B_NO_INIT);
	BDirectory directory;
	EXPECT_EQ(unset.GetRootDirectory(&directory), B_NO_INIT);

	// No device has every bit set.
	BVolume missing(static_cast<dev_t>(-1));
	EXPECT_EQ(missing.InitCheck(), B_BAD_VALUE);
	EXPECT_NE(missing, BVolume(DeviceOf("/")));
}

TEST(VolumeTest, TheRosterListsEveryDeviceOnceThenStops)
{
	BVolumeRoster roster;
	std::set<dev_t> devices;
	BVolume volume;
	// insert().second is false for a number already in the set, which catches a device listed
	// twice.
	while (roster.GetNextVolume(&volume) == B_OK)
		EXPECT_TRUE(devices.insert(volume.Device()).second) << volume.Device();
	EXPECT_TRUE(devices.contains(DeviceOf("/")));
	EXPECT_TRUE(devices.contains(DeviceOf("/proc")));
	// The loop ended on a failing call; asking again must still fail until Rewind().
	EXPECT_EQ(roster.GetNextVolume(&volume), B_BAD_VALUE);

	roster.Rewind();
	ASSERT_EQ(roster.GetNextVolume(&volume), B_OK);
	EXPECT_TRUE(devices.contains(volume.Device()));
}

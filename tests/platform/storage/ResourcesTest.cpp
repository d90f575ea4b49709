// Resources kept in files of their own and after a program's bytes.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Application.h>
#include <File.h>
#include <Resources.h>

#include "common/TempDirectory.h"

namespace {

using saffron::test::ReadWholeFile;
using saffron::test::TempDirectory;
using saffron::test::WriteWholeFile;

// Checks BResources, which holds resources by type and id in memory and stores them in a file. A
// change reaches the file when the object is destroyed or unset, so tests close one object, by a
// block or by Unset, before they open the next to read back. An empty file, a container and a
// program are accepted as they are; other content is refused unless the caller asks to clobber it.
// The last two tests look at the running program itself, whose resources can be changed in memory
// but not written.
constexpr type_code kText = 'CSTR';
constexpr type_code kIcon = 'VICN';

std::string Text(BResources& resources, type_code type, int32 id)
{
	size_t size = 0;
	const void* data = resources.LoadResource(type, id, &size);
	return data != nullptr ? std::string(static_cast<const char*>(data), size) : "<none>";
}

class ResourcesTest : public ::testing::Test {
protected:
	TempDirectory fDirectory;
	// Built from fDirectory, so it has to be declared after it: members are initialised in the
	// order of their declaration.
	const std::string fPath = fDirectory / "app.rsrc";
};

TEST_F(ResourcesTest, WhatIsAddedIsReadBackAfterReopening)
{
	// Opening does not create the file. An empty one has to be there first, and that is a valid
	// start.
	BResources missing(fPath.c_str());
	EXPECT_EQ(missing.InitCheck(), B_ENTRY_NOT_FOUND);
	WriteWholeFile(fPath, "");
	{
		BResources resources(fPath.c_str());
		ASSERT_EQ(resources.InitCheck(), B_OK);
		ASSERT_EQ(resources.AddResource(kText, 1, "hello", 5, "greeting"), B_OK);
		// The same id under another type is a resource of its own and does not replace the text
		// with id 1.
		ASSERT_EQ(resources.AddResource(kIcon, 1, "\0\1\2", 3), B_OK);
		// No data and no length is allowed; the resource still exists and is found after
		// reopening.
		ASSERT_EQ(resources.AddResource(kText, 2, nullptr, 0), B_OK);
	}
	BResources resources(fPath.c_str());
	ASSERT_EQ(resources.InitCheck(), B_OK);
	EXPECT_EQ(Text(resources, kText, 1), "hello");
	EXPECT_EQ(Text(resources, kIcon, 1), std::string("\0\1\2", 3));
	EXPECT_TRUE(resources.HasResource(kText, 2));
	EXPECT_EQ(Text(resources, kText, 2), "");
	size_t size = 0;
	EXPECT_NE(resources.LoadResource(kText, "greeting", &size), nullptr);
	EXPECT_EQ(size, 5u);
	// A name is looked up within its type, so the text's name does not find an icon.
	EXPECT_EQ(resources.LoadResource(kIcon, "greeting", &size), nullptr);
	EXPECT_EQ(resources.LoadResource(kText, 3, &size), nullptr);
	// A miss also sets the size back, so a caller does not see a length left over from an earlier
	// call.
	EXPECT_EQ(size, 0u);
}

TEST_F(ResourcesTest, ResourcesAreFoundByIndexTypeIdNameAndPointer)
{
	WriteWholeFile(fPath, "");
	BResources resources(fPath.c_str());
	resources.AddResource(kText, 7, "a", 1, "first");
	resources.AddResource(kIcon, 3, "bb", 2);
	resources.AddResource(kText, 9, "ccc", 3, "third");
	type_code type = 0;
	int32 id = 0;
	const char* name = nullptr;
	size_t length = 0;
	// Indices count from 0 in the order of adding, so 1 is the icon. It was added without a name
	// and gives null for it.
	ASSERT_TRUE(resources.GetResourceInfo(1, &type, &id, &name, &length));
	EXPECT_EQ(type, kIcon);
	EXPECT_EQ(id, 3);
	EXPECT_EQ(name, nullptr);
	EXPECT_EQ(length, 2u);
	EXPECT_FALSE(resources.GetResourceInfo(3, &type, &id, &name, &length));
	// Here the index counts only resources of the given type: the icon in between is skipped, and
	// 1 is the text with id 9.
	ASSERT_TRUE(resources.GetResourceInfo(kText, 1, &id, &name, &length));
	EXPECT_EQ(id, 9);
	EXPECT_STREQ(name, "third");
	ASSERT_TRUE(resources.GetResourceInfo(kText, "first", &id, &length));
	EXPECT_EQ(id, 7);
	ASSERT_TRUE(resources.GetResourceInfo(kText, 9, &name, &length));
	EXPECT_EQ(length, 3u);
	// The pointer handed out by LoadResource is itself a key: it leads back to type, id, length
	// and name. A pointer from elsewhere finds nothing.
	const void* data = resources.LoadResource(kIcon, 3, nullptr);
	ASSERT_TRUE(resources.GetResourceInfo(data, &type, &id, &length, &name));
	EXPECT_EQ(type, kIcon);
	EXPECT_FALSE(resources.GetResourceInfo("elsewhere", &type, &id, &length, &name));
}

TEST_F(ResourcesTest, ResourcesAreReplacedRemovedWrittenIntoAndCopied)
{
	WriteWholeFile(fPath, "");
	BResources resources(fPath.c_str());
	resources.AddResource(kText, 1, "old", 3);
	// Adding with a type and id already in use replaces the data.
	resources.AddResource(kText, 1, "new", 3);
	EXPECT_EQ(Text(resources, kText, 1), "new");
	// Writing past the end makes the resource grow. It had 3 bytes; 2 written at offset 4 make it
	// 6, and the skipped byte at offset 3 becomes zero.
	ASSERT_EQ(resources.WriteResource(kText, 1, "!!", 4, 2), B_OK);
	EXPECT_EQ(Text(resources, kText, 1), std::string("new\0!!", 6));
	char part[2] = {};
	EXPECT_EQ(resources.ReadResource(kText, 1, part, 1, 2), B_OK);
	EXPECT_EQ(std::string(part, 2), "ew");
	// Offset 5 and 2 bytes would end at 7, past the 6 there are. The read is refused and not
	// shortened.
	EXPECT_EQ(resources.ReadResource(kText, 1, part, 5, 2), B_BAD_VALUE);
	size_t length = 0;
	// Unlike LoadResource, this returns a copy that belongs to the caller, hence the free below.
	void* copy = resources.FindResource(kText, 1, &length);
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(length, 6u);
	EXPECT_EQ(memcmp(copy, "new", 3), 0);
	free(copy);
	EXPECT_EQ(resources.RemoveResource(resources.LoadResource(kText, 1, nullptr)), B_OK);
	EXPECT_FALSE(resources.HasResource(kText, 1));
	EXPECT_EQ(resources.RemoveResource(kText, 1), B_BAD_VALUE);
	// Writing does not create a resource; it must have been added before.
	EXPECT_EQ(resources.WriteResource(kText, 1, "x", 0, 1), B_BAD_VALUE);
}

TEST_F(ResourcesTest, AProgramKeepsItsBytesAndStillRuns)
{
	const std::string program = fDirectory / "true";
	std::filesystem::copy_file("/bin/true", program);
	const std::vector<unsigned char> before = ReadWholeFile(program);
	{
		BResources resources(program.c_str());
		ASSERT_EQ(resources.InitCheck(), B_OK);
		ASSERT_EQ(resources.AddResource(kText, 1, "hi", 2), B_OK);
	}
	const std::vector<unsigned char> after = ReadWholeFile(program);
	// Must hold before the comparison, which walks through after for the whole length of before.
	ASSERT_GT(after.size(), before.size());
	EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
	// Runs the changed copy; the program must still start and return success with the resources
	// behind it.
	EXPECT_EQ(std::system(program.c_str()), 0);
	// Dropped resources leave the program as it was.
	{
		// The second argument drops the resources already there, although this is a program and
		// its own bytes have to stay.
		BResources resources(program.c_str(), true);
		ASSERT_EQ(resources.InitCheck(), B_OK);
		EXPECT_FALSE(resources.HasResource(kText, 1));
	}
	BResources reopened(program.c_str());
	EXPECT_FALSE(reopened.HasResource(kText, 1));
	// The file does not shrink back completely: 32 bytes remain after the program's own.
	EXPECT_EQ(ReadWholeFile(program).size(), before.size() + 32);
}

TEST_F(ResourcesTest, AFileOfOtherContentIsRefusedUnlessClobbered)
{
	WriteWholeFile(fPath, "plain text, no resources");
	BResources resources(fPath.c_str());
	EXPECT_EQ(resources.InitCheck(), B_BAD_DATA);
	// After the refusal the object holds no file, so nothing can be added to it.
	EXPECT_EQ(resources.AddResource(kText, 1, "x", 1), B_NO_INIT);
	// Closing after a failed open must not write anything; the text is compared next.
	resources.Unset();
	EXPECT_EQ(saffron::test::ReadText(fPath), "plain text, no resources");

	// Now the caller gives up the old content, and the same file is accepted.
	ASSERT_EQ(resources.SetTo(fPath.c_str(), true), B_OK);
	resources.AddResource(kText, 1, "x", 1);
	resources.Unset();
	BResources reopened(fPath.c_str());
	EXPECT_EQ(Text(reopened, kText, 1), "x");
}

TEST_F(ResourcesTest, ADamagedContainerIsRefusedAndLeftAsItWas)
{
	WriteWholeFile(fPath, "");
	{
		BResources resources(fPath.c_str());
		resources.AddResource(kText, 1, "hello", 5);
	}
	std::vector<unsigned char> bytes = ReadWholeFile(fPath);
	// The data length of the one resource now reaches past the container.
	bytes[16] = 0xff;
	WriteWholeFile(fPath, std::string(bytes.begin(), bytes.end()));
	BResources resources(fPath.c_str());
	EXPECT_EQ(resources.InitCheck(), B_BAD_DATA);
	resources.Unset();
	// Neither the failed open nor Unset may rewrite the file, so that damaged data is not lost for
	// good.
	EXPECT_EQ(ReadWholeFile(fPath), bytes);
}

TEST_F(ResourcesTest, ChangesToAFileOpenedReadOnlyAreNotAllowedToSync)
{
	WriteWholeFile(fPath, "");
	BFile file(fPath.c_str(), B_READ_ONLY);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	// Adding works in memory even here; only writing to the file is refused.
	resources.AddResource(kText, 1, "x", 1);
	EXPECT_EQ(resources.Sync(), B_NOT_ALLOWED);
}

TEST_F(ResourcesTest, WriteToAndMergeFromCarryEveryResource)
{
	WriteWholeFile(fPath, "");
	const std::string other = fDirectory / "other.rsrc";
	WriteWholeFile(other, "");
	BResources resources(fPath.c_str());
	resources.AddResource(kText, 1, "one", 3);
	BFile target(other.c_str(), B_READ_WRITE);
	ASSERT_EQ(resources.WriteTo(&target), B_OK);
	resources.Unset();

	// Unset has stored "one" in this file as well. It is emptied so that "one" can reach merged
	// only from the other file.
	WriteWholeFile(fPath, "");
	BResources merged(fPath.c_str());
	merged.AddResource(kText, 2, "two", 3);
	BFile from(other.c_str(), B_READ_ONLY);
	ASSERT_EQ(merged.MergeFrom(&from), B_OK);
	EXPECT_EQ(Text(merged, kText, 1), "one");
	// Merging adds to what is there; the object's own resource stays.
	EXPECT_EQ(Text(merged, kText, 2), "two");
}

TEST(AppResourcesTest, AnImageIsFoundByACodePointerInIt)
{
	BResources resources;
	// Text is a function of this program, so its address lies in the program's own image, and that
	// is the file opened.
	ASSERT_EQ(resources.SetToImage(reinterpret_cast<const void*>(&Text)), B_OK);
	EXPECT_FALSE(resources.File().IsWritable());
	EXPECT_EQ(resources.SetToImage(nullptr), B_BAD_VALUE);
	// The cast picks the overload for image ids, and no image has a negative one. The failure also
	// ends the earlier success, as InitCheck shows.
	EXPECT_NE(resources.SetToImage(image_id(-5)), B_OK);
	EXPECT_NE(resources.InitCheck(), B_OK);
}

TEST(AppResourcesTest, TheProgramsOwnResourcesAreThereAndEmpty)
{
	BResources* resources = BApplication::AppResources();
	ASSERT_NE(resources, nullptr);
	EXPECT_EQ(resources->InitCheck(), B_OK);
	// Index 0 already finds nothing, so there are no resources; the outputs may be null as none is
	// wanted.
	EXPECT_FALSE(resources->GetResourceInfo(0, nullptr, nullptr, nullptr, nullptr));
	EXPECT_EQ(resources->AddResource(kText, 1, "x", 1), B_OK);
	EXPECT_EQ(resources->Sync(), B_NOT_ALLOWED);
	// Takes the test's resource out again, because the object belongs to the application and not
	// to this test.
	resources->RemoveResource(kText, 1);
}

} // namespace

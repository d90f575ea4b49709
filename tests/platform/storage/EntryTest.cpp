// Entries, directories, links and attributes in a scratch folder.
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>
#include <set>
#include <vector>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <Directory.h>
#include <AppDefs.h>
#include <Entry.h>
#include <File.h>
#include <Message.h>
#include <Node.h>
#include <Path.h>
#include <String.h>
#include <SymLink.h>
#include <TypeConstants.h>

#include "common/TempDirectory.h"

namespace {

using saffron::test::TempDirectory;

// Creates the file or empties an existing one, then writes the text without its terminating zero,
// so "12345" gives a file of five bytes. The default text leaves an empty file. A failed ASSERT
// here leaves just this helper: the test is marked as failed, but its body goes on after the call.
void Touch(const std::string& path, const char* text = "")
{
	const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	ASSERT_GE(descriptor, 0) << path;
	ASSERT_EQ(write(descriptor, text, strlen(text)), static_cast<ssize_t>(strlen(text)));
	close(descriptor);
}

class StorageTest : public testing::Test {
protected:
	// A fatal failure in SetUp keeps the test body from running, so no test works with paths below
	// an invalid folder.
	void SetUp() override { ASSERT_TRUE(fScratch.IsValid()); }

	// The framework builds a new fixture object for each test, so every test starts with its own
	// folder and names can be reused between tests.
	TempDirectory fScratch;
};

TEST_F(StorageTest, AnEntryNamesAPathThatNeedNotExist)
{
	// The entry is made before its file. The same object is asked again after Touch, so Exists and
	// the later calls have to look at the disk each time and not at an answer kept from
	// construction.
	BEntry entry((fScratch / "later").c_str());
	ASSERT_EQ(entry.InitCheck(), B_OK);
	EXPECT_FALSE(entry.Exists());
	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(entry.GetName(name), B_OK);
	EXPECT_STREQ(name, "later");
	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	EXPECT_STREQ(path.Leaf(), "later");
	Touch(fScratch / "later", "12345");
	EXPECT_TRUE(entry.Exists());
	EXPECT_TRUE(entry.IsFile());
	EXPECT_FALSE(entry.IsDirectory());
	off_t size = 0;
	ASSERT_EQ(entry.GetSize(&size), B_OK);
	EXPECT_EQ(size, 5);
	mode_t permissions = 0;
	ASSERT_EQ(entry.SetPermissions(0600), B_OK);
	ASSERT_EQ(entry.GetPermissions(&permissions), B_OK);
	EXPECT_EQ(permissions, 0600u);
	// A time far in the past cannot be mistaken for the one the file got when it was written a
	// moment ago.
	ASSERT_EQ(entry.SetModificationTime(1000000000), B_OK);
	time_t modified = 0;
	ASSERT_EQ(entry.GetModificationTime(&modified), B_OK);
	EXPECT_EQ(modified, 1000000000);

	// Just the last part of a path may be missing. "later" sits in an existing folder and passes
	// InitCheck, while "no/such" fails because the folder "no" is not there.
	BEntry missingFolder((fScratch / "no/such").c_str());
	EXPECT_EQ(missingFolder.InitCheck(), B_ENTRY_NOT_FOUND);
	// An entry that was never set reports B_NO_INIT, which keeps it apart from one whose lookup
	// failed.
	BEntry none;
	EXPECT_EQ(none.InitCheck(), B_NO_INIT);
}

// One entry object follows its file through two renames, two moves and the removal. Each step
// starts from the name the step before left, so the order cannot be changed freely.
TEST_F(StorageTest, ParentsRenamesMovesAndRemoval)
{
	ASSERT_EQ(mkdir((fScratch / "a").c_str(), 0755), 0);
	ASSERT_EQ(mkdir((fScratch / "b").c_str(), 0755), 0);
	Touch(fScratch / "a/file");
	Touch(fScratch / "a/other");
	BEntry entry((fScratch / "a/file").c_str());
	BEntry parent;
	ASSERT_EQ(entry.GetParent(&parent), B_OK);
	char name[B_FILE_NAME_LENGTH];
	parent.GetName(name);
	EXPECT_STREQ(name, "a");
	EXPECT_TRUE(parent.IsDirectory());

	// Without the second argument an occupied name is refused and nothing is renamed, so the next
	// call still starts from "file". Passing true, as further down, replaces the existing "other".
	EXPECT_EQ(entry.Rename("other"), B_FILE_EXISTS);
	ASSERT_EQ(entry.Rename("renamed"), B_OK);
	entry.GetName(name);
	EXPECT_STREQ(name, "renamed");
	EXPECT_EQ(access((fScratch / "a/renamed").c_str(), F_OK), 0);
	ASSERT_EQ(entry.Rename("other", true), B_OK);
	EXPECT_NE(access((fScratch / "a/renamed").c_str(), F_OK), 0);

	// Moving without a name keeps the current leaf, so a/other becomes b/other. The second call
	// stays in the same folder and gives a new name, which makes it a rename to b/moved.
	BDirectory b((fScratch / "b").c_str());
	ASSERT_EQ(entry.MoveTo(&b), B_OK);
	EXPECT_EQ(access((fScratch / "b/other").c_str(), F_OK), 0);
	ASSERT_EQ(entry.MoveTo(&b, "moved"), B_OK);
	EXPECT_EQ(access((fScratch / "b/moved").c_str(), F_OK), 0);

	// The folder still holds "moved", so it cannot be removed yet. Removing the entry first
	// empties it, and then the same call succeeds.
	BEntry folder((fScratch / "b").c_str());
	EXPECT_EQ(folder.Remove(), B_DIRECTORY_NOT_EMPTY);
	ASSERT_EQ(entry.Remove(), B_OK);
	EXPECT_FALSE(entry.Exists());
	ASSERT_EQ(folder.Remove(), B_OK);
	EXPECT_FALSE(folder.Exists());

	// The root has nothing above it, which is reported as an entry that was not found and not as
	// the root itself.
	BEntry root("/");
	EXPECT_EQ(root.GetParent(&parent), B_ENTRY_NOT_FOUND);
}

TEST_F(StorageTest, EntryReferencesLeadBackToTheirEntry)
{
	Touch(fScratch / "referred");
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path((fScratch / "referred").c_str(), &ref), B_OK);
	EXPECT_STREQ(ref.name, "referred");
	// A reference holds the device and inode of the containing folder plus the leaf name, so it is
	// compared with the stat of the folder and not with that of the file.
	struct stat folder;
	ASSERT_EQ(stat(fScratch.Path().c_str(), &folder), 0);
	EXPECT_EQ(ref.directory, folder.st_ino);
	EXPECT_EQ(ref.device, folder.st_dev);

	BEntry entry(&ref);
	ASSERT_EQ(entry.InitCheck(), B_OK);
	EXPECT_TRUE(entry.Exists());
	BPath path(&ref);
	ASSERT_EQ(path.InitCheck(), B_OK);
	// The expected path goes through BPath as well, so whatever that class does to the text of a
	// path applies to both sides of the comparison.
	BPath expected((fScratch / "referred").c_str());
	EXPECT_STREQ(path.Path(), expected.Path());
	BPath fromEntry(&entry);
	EXPECT_TRUE(fromEntry == expected);

	entry_ref again;
	ASSERT_EQ(entry.GetRef(&again), B_OK);
	EXPECT_TRUE(again == ref);
	entry_ref copy(ref);
	EXPECT_TRUE(copy == ref);
	// Naming the copy must leave the original alone, otherwise the two would still be equal.
	// Device and folder are the same, so the order is decided by name, and "another" sorts before
	// "referred".
	copy.set_name("another");
	EXPECT_TRUE(copy != ref);
	EXPECT_TRUE(copy < ref) << "by name when the folder is the same";

	// The inode is moved far from the real folder's, so the reference has a usable name but no
	// folder to find it in. The failure shows up when the entry is initialized.
	entry_ref unknown(folder.st_dev, folder.st_ino + 1000000, "x");
	BEntry lost(&unknown);
	EXPECT_EQ(lost.InitCheck(), B_ENTRY_NOT_FOUND);
}

TEST_F(StorageTest, DirectoriesListCountAndCreate)
{
	BDirectory directory(fScratch.Path().c_str());
	ASSERT_EQ(directory.InitCheck(), B_OK);
	// A fresh folder counts as empty, so "." and ".." are left out of the count. The listing
	// further down leaves them out too.
	EXPECT_EQ(directory.CountEntries(), 0);
	BFile file;
	ASSERT_EQ(directory.CreateFile("made", &file), B_OK);
	EXPECT_EQ(file.InitCheck(), B_OK);
	// With true as the last argument an existing name is an error, and the null pointer says that
	// no opened file is wanted. CreateDirectory refuses an existing name without being told to.
	EXPECT_EQ(directory.CreateFile("made", nullptr, true), B_FILE_EXISTS);
	BDirectory sub;
	ASSERT_EQ(directory.CreateDirectory("sub", &sub), B_OK);
	EXPECT_EQ(sub.InitCheck(), B_OK);
	EXPECT_EQ(directory.CreateDirectory("sub", nullptr), B_FILE_EXISTS);
	BSymLink link;
	// The target is stored as text and is read relative to the folder that holds the link, so
	// "made" means the file created above.
	ASSERT_EQ(directory.CreateSymLink("link", "made", &link), B_OK);
	EXPECT_EQ(directory.CountEntries(), 3);

	// A set is used because a directory gives its entries in no promised order.
	std::set<std::string> names;
	BEntry entry;
	while (directory.GetNextEntry(&entry) == B_OK) {
		char name[B_FILE_NAME_LENGTH];
		entry.GetName(name);
		names.insert(name);
	}
	EXPECT_EQ(names, (std::set<std::string>{"made", "sub", "link"}));
	EXPECT_EQ(directory.GetNextEntry(&entry), B_ENTRY_NOT_FOUND);
	// The loop above ran to the end, where further calls keep failing. Without the rewind the next
	// loop, which walks the same directory object, would find nothing to count.
	ASSERT_EQ(directory.Rewind(), B_OK);
	entry_ref ref;
	int refs = 0;
	while (directory.GetNextRef(&ref) == B_OK)
		refs++;
	EXPECT_EQ(refs, 3);

	EXPECT_TRUE(directory.Contains("made", B_FILE_NODE));
	EXPECT_FALSE(directory.Contains("made", B_DIRECTORY_NODE));
	EXPECT_TRUE(directory.Contains("sub"));
	EXPECT_TRUE(directory.Contains("link", B_SYMLINK_NODE));
	EXPECT_FALSE(directory.Contains("absent"));
	// "/" does exist, but it does not lie inside this folder. An absolute path outside must not
	// count as contained.
	EXPECT_FALSE(directory.Contains("/"));
	ASSERT_EQ(directory.FindEntry("sub", &entry), B_OK);
	EXPECT_TRUE(entry.IsDirectory());
	EXPECT_EQ(directory.FindEntry("absent", &entry), B_ENTRY_NOT_FOUND);
	// The last argument asks for links to be followed, so the entry ends up naming "made", a
	// regular file, and not "link".
	ASSERT_EQ(directory.FindEntry("link", &entry, true), B_OK);
	EXPECT_TRUE(entry.IsFile()) << "a followed link is its target";

	BDirectory notOne((fScratch / "made").c_str());
	EXPECT_EQ(notOne.InitCheck(), B_NOT_A_DIRECTORY);
	EXPECT_FALSE(directory.IsRootDirectory());
	EXPECT_TRUE(BDirectory("/").IsRootDirectory());
}

TEST_F(StorageTest, SymbolicLinksTellWhereTheyLead)
{
	Touch(fScratch / "target");
	ASSERT_EQ(symlink("target", (fScratch / "relative").c_str()), 0);
	ASSERT_EQ(symlink((fScratch / "target").c_str(), (fScratch / "absolute").c_str()), 0);
	BSymLink relative((fScratch / "relative").c_str());
	ASSERT_EQ(relative.InitCheck(), B_OK);
	EXPECT_TRUE(relative.IsSymLink());
	char buffer[B_PATH_NAME_LENGTH];
	// The result is the length of the target, six for "target", without the terminating zero. The
	// comparison below relies on the buffer being terminated all the same.
	EXPECT_EQ(relative.ReadLink(buffer, sizeof(buffer)), 6);
	EXPECT_STREQ(buffer, "target");
	EXPECT_FALSE(relative.IsAbsolute());
	BPath linked;
	BDirectory folder(fScratch.Path().c_str());
	// Success is a positive length here and not B_OK. A relative target needs the folder as its
	// starting point to become a full path.
	ASSERT_GT(relative.MakeLinkedPath(&folder, &linked), 0);
	EXPECT_STREQ(linked.Leaf(), "target");
	BSymLink absolute((fScratch / "absolute").c_str());
	EXPECT_TRUE(absolute.IsAbsolute());

	// By default an entry names the link itself. With true it names the target, and GetName then
	// gives the target's name as well.
	BEntry unfollowed((fScratch / "relative").c_str());
	EXPECT_TRUE(unfollowed.IsSymLink());
	BEntry followed((fScratch / "relative").c_str(), true);
	EXPECT_TRUE(followed.IsFile());
	char name[B_FILE_NAME_LENGTH];
	followed.GetName(name);
	EXPECT_STREQ(name, "target");

	BSymLink notALink((fScratch / "target").c_str());
	EXPECT_EQ(notALink.ReadLink(buffer, sizeof(buffer)), B_BAD_VALUE);
}

TEST_F(StorageTest, AttributesKeepTheirTypesAndValues)
{
	Touch(fScratch / "attributed");
	BNode node((fScratch / "attributed").c_str());
	ASSERT_EQ(node.InitCheck(), B_OK);
	const int32 number = 1234;
	// WriteAttr returns the number of bytes written, four for an int32, while WriteAttrString
	// returns a status.
	ASSERT_EQ(node.WriteAttr("count", B_INT32_TYPE, 0, &number, sizeof(number)), 4);
	const BString text("text/plain");
	ASSERT_EQ(node.WriteAttrString("BEOS:TYPE", &text), B_OK);

	attr_info info;
	ASSERT_EQ(node.GetAttrInfo("count", &info), B_OK);
	EXPECT_EQ(info.type, static_cast<uint32>(B_INT32_TYPE));
	EXPECT_EQ(info.size, 4);
	ASSERT_EQ(node.GetAttrInfo("BEOS:TYPE", &info), B_OK);
	EXPECT_EQ(info.type, static_cast<uint32>(B_STRING_TYPE));
	int32 read = 0;
	EXPECT_EQ(node.ReadAttr("count", B_INT32_TYPE, 0, &read, sizeof(read)), 4);
	EXPECT_EQ(read, 1234);
	BString readText;
	ASSERT_EQ(node.ReadAttrString("BEOS:TYPE", &readText), B_OK);
	EXPECT_EQ(readText, "text/plain");

	// Writing at an offset extends the value; reading from one gives its tail.
	ASSERT_EQ(node.WriteAttr("bytes", B_RAW_TYPE, 0, "abc", 3), 3);
	// "abc" fills bytes 0 to 2 and "xy" goes to 5 and 6. The gap at 3 and 4 reads as zeros, which
	// makes seven bytes in all.
	ASSERT_EQ(node.WriteAttr("bytes", B_RAW_TYPE, 5, "xy", 2), 2);
	char bytes[8] = {};
	EXPECT_EQ(node.ReadAttr("bytes", B_RAW_TYPE, 0, bytes, sizeof(bytes)), 7);
	// Both strings are built with an explicit length, because a plain C string would end at the
	// first zero of the gap.
	EXPECT_EQ(std::string(bytes, 7), std::string("abc\0\0xy", 7));
	EXPECT_EQ(node.ReadAttr("bytes", B_RAW_TYPE, 5, bytes, sizeof(bytes)), 2);

	std::set<std::string> names;
	char name[B_ATTR_NAME_LENGTH];
	while (node.GetNextAttrName(name) == B_OK)
		names.insert(name);
	EXPECT_EQ(names, (std::set<std::string>{"count", "BEOS:TYPE", "bytes"}))
		<< "types are kept beside the values, not shown as attributes";
	// The loop used up the list of names, so it has to be rewound before a name can be read again.
	ASSERT_EQ(node.RewindAttrs(), B_OK);
	EXPECT_EQ(node.GetNextAttrName(name), B_OK);

	// The type must move along with the value, and the old name must be gone afterwards.
	ASSERT_EQ(node.RenameAttr("count", "total"), B_OK);
	ASSERT_EQ(node.GetAttrInfo("total", &info), B_OK);
	EXPECT_EQ(info.type, static_cast<uint32>(B_INT32_TYPE));
	EXPECT_EQ(node.GetAttrInfo("count", &info), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(node.RemoveAttr("total"), B_OK);
	EXPECT_EQ(node.RemoveAttr("total"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(node.ReadAttr("total", B_INT32_TYPE, 0, &read, sizeof(read)), B_ENTRY_NOT_FOUND);
	// "BEOS:TYPE" was accepted above, so a colon alone is not what gets this name refused.
	EXPECT_EQ(node.WriteAttr("bad:type", B_RAW_TYPE, 0, "x", 1), B_BAD_VALUE);

	// Another program sees the value as it is, under the user namespace.
	char raw[16] = {};
	// The stored value is eleven bytes: the ten characters of "text/plain" and the terminating
	// zero.
	EXPECT_EQ(getxattr((fScratch / "attributed").c_str(), "user.BEOS:TYPE", raw, sizeof(raw)), 11);
	EXPECT_STREQ(raw, "text/plain");
}

TEST_F(StorageTest, CreateDirectoryMakesEveryMissingFolder)
{
	const std::string deep = fScratch / "one/two/three";
	ASSERT_EQ(create_directory(deep.c_str(), 0755), B_OK);
	EXPECT_TRUE(BEntry(deep.c_str()).IsDirectory());
	// An existing folder is a success here, unlike with BDirectory::CreateDirectory.
	EXPECT_EQ(create_directory(deep.c_str(), 0755), B_OK) << "already there";
	Touch(fScratch / "file");
	// A regular file in the middle of the path cannot hold a folder, so nothing can be made below
	// it.
	EXPECT_EQ(create_directory((fScratch / "file/below").c_str(), 0755), B_NOT_A_DIRECTORY);
}

} // namespace

namespace {

TEST(MessageRefs, EntryReferencesTravelInMessages)
{
	// This test has no fixture and brings its own scratch folder, which lives until the end of the
	// body.
	TempDirectory scratch;
	Touch(scratch / "sent");
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path((scratch / "sent").c_str(), &ref), B_OK);
	BMessage message(B_REFS_RECEIVED);
	ASSERT_EQ(message.AddRef("refs", &ref), B_OK);
	EXPECT_TRUE(message.HasRef("refs"));
	entry_ref found;
	ASSERT_EQ(message.FindRef("refs", &found), B_OK);
	EXPECT_TRUE(found == ref);
	// Through the flattened form too.
	BMessage copy;
	// The buffer is sized from FlattenedSize first, so that Flatten has room for the whole
	// message.
	std::vector<char> flat(message.FlattenedSize());
	ASSERT_EQ(message.Flatten(flat.data(), flat.size()), B_OK);
	ASSERT_EQ(copy.Unflatten(flat.data(), flat.size()), B_OK);
	ASSERT_EQ(copy.FindRef("refs", 0, &found), B_OK);
	EXPECT_TRUE(found == ref);
	BEntry entry(&found);
	EXPECT_TRUE(entry.Exists());
	// No file named "other" is ever made. A message stores the parts of a reference without asking
	// whether they lead to anything.
	entry_ref other(ref.device, ref.directory, "other");
	ASSERT_EQ(message.ReplaceRef("refs", &other), B_OK);
	ASSERT_EQ(message.FindRef("refs", &found), B_OK);
	EXPECT_STREQ(found.name, "other");
	// A reference that was never set is refused when it is added, so it cannot reach a receiver.
	entry_ref empty;
	EXPECT_EQ(message.AddRef("refs", &empty), B_BAD_VALUE);
	EXPECT_EQ(message.FindRef("missing", &found), B_NAME_NOT_FOUND);
}

} // namespace

// BFile as a node: opened by reference, entry or directory, its attributes and stat through the
// open file, copies, and the node calls that open it read-only.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <String.h>

#include "common/TempDirectory.h"

using namespace saffron::test;

namespace {

class FileNodeTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fDirectory.IsValid()); }

	// Gives the full path of a name in this test's scratch folder.
	std::string Path(const std::string& leaf) const { return fDirectory / leaf; }

	TempDirectory fDirectory;
};

} // namespace

TEST_F(FileNodeTest, OpensByReferenceEntryAndDirectory)
{
	WriteWholeFile(Path("data"), "abc");
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(Path("data").c_str(), &ref), B_OK);
	const BEntry entry(Path("data").c_str());
	const BDirectory directory(fDirectory.Path().c_str());

	// Each object opens the file for itself and has its own position, so all three read "abc" from
	// the start.
	BFile byRef(&ref, B_READ_ONLY);
	BFile byEntry(&entry, B_READ_ONLY);
	BFile inDirectory(&directory, "data", B_READ_WRITE);
	for (BFile* file : {&byRef, &byEntry, &inDirectory}) {
		ASSERT_EQ(file->InitCheck(), B_OK);
		char buffer[4] = {};
		EXPECT_EQ(file->Read(buffer, 3), 3);
		EXPECT_STREQ(buffer, "abc");
	}
	// Equality is about the node on disk. One object is read-only and the other read-write, and
	// they still compare equal.
	EXPECT_TRUE(byRef == inDirectory) << "the same node";

	BFile created(&directory, "made", B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(created.InitCheck(), B_OK);
	EXPECT_EQ(created.Write("xy", 2), 2);
	created.Unset();
	EXPECT_EQ(ReadText(Path("made")), "xy");

	// The cast picks the overload for references, since a bare nullptr would fit several pointer
	// types. The failed call also drops the file that was open, so the object is no longer
	// readable.
	EXPECT_EQ(byRef.SetTo(static_cast<const entry_ref*>(nullptr), B_READ_ONLY), B_BAD_VALUE);
	EXPECT_EQ(byRef.InitCheck(), B_BAD_VALUE);
	EXPECT_FALSE(byRef.IsReadable());
	// The folder "missing" does not exist, so the entry is already invalid, and SetTo passes the
	// failure on.
	const BEntry nowhere(Path("missing/data").c_str());
	EXPECT_EQ(byEntry.SetTo(&nowhere, B_READ_ONLY), B_ENTRY_NOT_FOUND);
}

TEST_F(FileNodeTest, AttributesAndStatComeThroughTheOpenFile)
{
	BFile file(Path("attributed").c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	ASSERT_EQ(file.Write("12345", 5), 5);
	const BString type("text/plain");
	ASSERT_EQ(file.WriteAttrString("BEOS:TYPE", &type), B_OK);

	// A second, separate opening of the same file sees the attribute while the first is still
	// open.
	BNode node(Path("attributed").c_str());
	BString read;
	ASSERT_EQ(node.ReadAttrString("BEOS:TYPE", &read), B_OK);
	EXPECT_STREQ(read.String(), "text/plain");

	off_t size = 0;
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 5);
	BNode* asNode = &file;
	// Cleared so that the call through the base class has to fill it in again.
	size = 0;
	ASSERT_EQ(asNode->GetSize(&size), B_OK) << "the stat size is the same";
	EXPECT_EQ(size, 5);
	EXPECT_TRUE(file.IsFile());
	EXPECT_TRUE(*asNode == node);
	// The lock belongs to the node and not to the object, so another opening of the same file is
	// told it is busy.
	EXPECT_EQ(file.Lock(), B_OK);
	EXPECT_EQ(node.Lock(), B_BUSY) << "the file holds the node's lock";
	EXPECT_EQ(file.Unlock(), B_OK);
}

TEST_F(FileNodeTest, NodeFormsOfSetToOpenTheFileReadOnly)
{
	WriteWholeFile(Path("plain"), "text");
	BFile file(Path("plain").c_str(), B_READ_WRITE);
	ASSERT_TRUE(file.IsWritable());
	BNode* node = &file;
	// The call goes through the base class and names no mode. It must still reach BFile's own
	// state, which changes from writable to read-only.
	ASSERT_EQ(node->SetTo(Path("plain").c_str()), B_OK);
	EXPECT_TRUE(file.IsReadable());
	EXPECT_FALSE(file.IsWritable());
	EXPECT_EQ(file.Write("x", 1), B_NOT_ALLOWED);

	const BEntry entry(Path("plain").c_str());
	ASSERT_EQ(file.SetTo(&entry), B_OK);
	EXPECT_FALSE(file.IsWritable());
	// Unset through the base pointer must clear the mode too, or the file would still claim to be
	// readable.
	node->Unset();
	EXPECT_FALSE(file.IsReadable());
	EXPECT_EQ(file.InitCheck(), B_NO_INIT);
	EXPECT_EQ(ReadText(Path("plain")), "text");
}

TEST_F(FileNodeTest, CopiesShareTheFileAndItsMode)
{
	BFile file(Path("shared").c_str(), B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	BFile copy(file);
	ASSERT_EQ(copy.InitCheck(), B_OK);
	EXPECT_TRUE(copy.IsWritable());
	EXPECT_FALSE(copy.IsReadable());
	EXPECT_TRUE(copy == file);
	EXPECT_EQ(file.Write("one", 3), 3);
	// Both objects write through one position: "one" fills bytes 0 to 2 and "two" continues at 3.
	// With separate positions it would overwrite "one".
	EXPECT_EQ(copy.Write("two", 3), 3) << "written after, at the shared position";
	file.Unset();
	EXPECT_EQ(copy.Write("!", 1), 1) << "the copy stays open";

	BFile assigned;
	assigned = copy;
	EXPECT_TRUE(assigned.IsWritable());
	copy.Unset();
	assigned.Unset();
	EXPECT_EQ(ReadText(Path("shared")), "onetwo!");

	BFile empty;
	// Assigning an unset file leaves the target unset, whatever it held before.
	assigned = empty;
	EXPECT_EQ(assigned.InitCheck(), B_NO_INIT);
}

TEST_F(FileNodeTest, FileWorksAsAPositionedStream)
{
	BFile file(Path("stream").c_str(), B_READ_WRITE | B_CREATE_FILE);
	BPositionIO* stream = &file;
	ASSERT_EQ(stream->Write("hello", 5), 5);
	off_t size = 0;
	ASSERT_EQ(stream->GetSize(&size), B_OK);
	EXPECT_EQ(size, 5);
	char buffer[6] = {};
	EXPECT_EQ(stream->ReadAt(0, buffer, 5), 5);
	EXPECT_STREQ(buffer, "hello");
	BDataIO* data = &file;
	// ReadAt left the position at 5, where the first write ended, so this byte goes to offset 5
	// and the position becomes 6.
	EXPECT_EQ(data->Write("!", 1), 1);
	EXPECT_EQ(stream->Position(), 6);
}

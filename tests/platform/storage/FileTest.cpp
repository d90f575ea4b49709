// BFile: open modes, positioned reading and writing, sizes and the kit's error codes.
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <File.h>

#include "common/TempDirectory.h"

using namespace saffron::test;
namespace fs = std::filesystem;

namespace {

class FileTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fDirectory.IsValid()); }

	std::string Path(const std::string& leaf) const { return fDirectory / leaf; }

	TempDirectory fDirectory;
};

// One row of the mode table: the file before, the mode it is opened with and what is left on disk.
// In both optional fields an empty string means an existing file of no bytes, which is not the
// same as no file.
struct ModeCase {
	const char* description;
	// Contents of the file before opening, or none for a missing file.
	std::optional<std::string> before;
	uint32 mode;
	status_t status;
	// Contents afterwards, or none when the file must not exist.
	std::optional<std::string> after;
};

// This class does not derive from FileTest, so the test body makes its own scratch folder for each
// row.
class FileModeTest : public testing::TestWithParam<ModeCase> {};

} // namespace

TEST_P(FileModeTest, OpensCreatesAndErasesAsTheModeSays)
{
	const ModeCase& test = GetParam();
	TempDirectory directory;
	const std::string path = directory / "file";
	if (test.before)
		WriteWholeFile(path, *test.before);

	BFile file(path.c_str(), test.mode);
	EXPECT_EQ(file.InitCheck(), test.status);
	// The file is closed before the disk is looked at, so the check sees the final state.
	file.Unset();
	if (test.after) {
		ASSERT_TRUE(fs::exists(path));
		EXPECT_EQ(ReadText(path), *test.after);
	} else {
		EXPECT_FALSE(fs::exists(path));
	}
}

// The mode 0x202 is B_READ_WRITE with B_CREATE_FILE. Rows that fail on an existing file expect
// "hello" afterwards, so a bad mode has to be turned down before anything is erased. B_ERASE_FILE
// needs write access, and B_FAIL_IF_EXISTS creates a missing file even without B_CREATE_FILE.
INSTANTIATE_TEST_SUITE_P(Modes, FileModeTest,
	testing::Values(
		ModeCase{"missing, read only", std::nullopt, B_READ_ONLY, B_ENTRY_NOT_FOUND, std::nullopt},
		ModeCase{
			"missing, read-write", std::nullopt, B_READ_WRITE, B_ENTRY_NOT_FOUND, std::nullopt},
		ModeCase{"missing, created", std::nullopt, B_READ_WRITE | B_CREATE_FILE, B_OK, ""},
		ModeCase{"missing, created exclusively", std::nullopt,
			B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_OK, ""},
		ModeCase{"missing, fail-if-exists alone creates", std::nullopt,
			B_WRITE_ONLY | B_FAIL_IF_EXISTS, B_OK, ""},
		ModeCase{"existing, read only", "hello", B_READ_ONLY, B_OK, "hello"},
		ModeCase{"existing, 0x202 keeps every byte", "hello", 0x202, B_OK, "hello"},
		ModeCase{"existing, erased", "hello", B_WRITE_ONLY | B_ERASE_FILE, B_OK, ""},
		ModeCase{"existing, created exclusively", "hello",
			B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_FILE_EXISTS, "hello"},
		ModeCase{"existing, erased while read only", "hello", B_READ_ONLY | B_ERASE_FILE,
			B_BAD_VALUE, "hello"},
		ModeCase{"existing, access mode 3", "hello", 3, B_BAD_VALUE, "hello"},
		ModeCase{"existing, unknown flag", "hello", B_READ_WRITE | 0x4000, B_BAD_VALUE, "hello"}));

// The values are fixed because modes are also written as plain numbers, such as 0x202 in these
// tests. They differ from Linux's own open flags, so a mode cannot be handed to open unchanged.
TEST(FileModeConstantsTest, HaveTheirPlatformValues)
{
	EXPECT_EQ(B_READ_ONLY, 0);
	EXPECT_EQ(B_WRITE_ONLY, 1);
	EXPECT_EQ(B_READ_WRITE, 2);
	EXPECT_EQ(B_CREATE_FILE, 0x200);
	EXPECT_EQ(B_ERASE_FILE, 0x400);
	EXPECT_EQ(B_FAIL_IF_EXISTS, 0x800);
	EXPECT_EQ(B_OPEN_AT_END, 0x1000);
}

TEST_F(FileTest, ReopeningReadWriteCreateStartsAtZeroAndTruncatesNothing)
{
	const std::string path = Path("settings");
	WriteWholeFile(path, "0123456789");
	BFile file;
	ASSERT_EQ(file.SetTo(path.c_str(), 0x202), B_OK);
	EXPECT_EQ(file.Position(), 0);
	EXPECT_EQ(file.Write("ab", 2), 2);
	// Setting the file again closes the first opening and starts over at offset 0. The two bytes
	// written before stay, and so does the rest: "0123456789" has become "ab23456789".
	ASSERT_EQ(file.SetTo(path.c_str(), 0x202), B_OK);
	EXPECT_EQ(file.Position(), 0);
	char buffer[16] = {};
	// The buffer is larger than the file, so the read comes back short with 10. The zeros it was
	// filled with end the string.
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 10);
	EXPECT_STREQ(buffer, "ab23456789");
}

TEST_F(FileTest, OpenAtEndAppendsEveryWrite)
{
	const std::string path = Path("log");
	WriteWholeFile(path, "one");
	BFile file(path.c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
	ASSERT_EQ(file.InitCheck(), B_OK);
	// Moving to the start has no effect on where the data goes. In this mode a write lands at the
	// end, giving "onetwo" and not "two".
	file.Seek(0, SEEK_SET);
	EXPECT_EQ(file.Write("two", 3), 3);
	file.Unset();
	EXPECT_EQ(ReadText(path), "onetwo");
}

TEST_F(FileTest, PositionedCallsLeaveThePositionAndStreamCallsMoveIt)
{
	BFile file(Path("data").c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	EXPECT_EQ(file.Write("abcdef", 6), 6);
	EXPECT_EQ(file.Position(), 6);
	// Replaces bytes 1 and 2, so "abcdef" becomes "aXYdef", while the stream position stays at 6.
	EXPECT_EQ(file.WriteAt(1, "XY", 2), 2);
	EXPECT_EQ(file.Position(), 6);
	char buffer[8] = {};
	EXPECT_EQ(file.ReadAt(0, buffer, 4), 4);
	EXPECT_STREQ(buffer, "aXYd");
	EXPECT_EQ(file.Position(), 6);

	// Seek returns the new position: two back from the end of six bytes is 4, which leaves "ef" to
	// read.
	EXPECT_EQ(file.Seek(-2, SEEK_END), 4);
	memset(buffer, 0, sizeof(buffer));
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 2);
	EXPECT_STREQ(buffer, "ef");
	// Reading at the end gives 0 and is not an error.
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0);
	EXPECT_EQ(file.Seek(-1, SEEK_CUR), 5);
	EXPECT_EQ(file.Seek(0, 99), B_BAD_VALUE);
	// A position before the start is refused, but the test asks for no particular error code.
	EXPECT_LT(file.Seek(-1, SEEK_SET), 0);
	EXPECT_EQ(file.ReadAt(-1, buffer, 1), B_BAD_VALUE);
}

TEST_F(FileTest, SetSizeCutsAndExtendsWithZeros)
{
	BFile file(Path("sized").c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.Write("abcdef", 6), 6);
	off_t size = -1;
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 6);
	ASSERT_EQ(file.SetSize(2), B_OK);
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 2);
	// Growing from two bytes to four must give zeros. The "cd" that was cut off may not come back.
	ASSERT_EQ(file.SetSize(4), B_OK);
	// Filled with other characters first, so the zeros compared below can come from nowhere but
	// the file.
	char buffer[4] = {'x', 'x', 'x', 'x'};
	EXPECT_EQ(file.ReadAt(0, buffer, 4), 4);
	EXPECT_EQ(std::string(buffer, 4), std::string("ab\0\0", 4));
	EXPECT_EQ(file.SetSize(-1), B_BAD_VALUE);
	EXPECT_EQ(file.GetSize(nullptr), B_BAD_VALUE);
}

TEST_F(FileTest, LargeWritesArriveWhole)
{
	// Three mebibytes, large enough that a write cut short would show in the returned count.
	std::string data(3 << 20, '\0');
	// The first term repeats every 256 bytes and the second adds one more for each 4096-byte
	// block. Neighbouring blocks therefore differ, and a block that was skipped or written twice
	// changes the contents.
	for (size_t i = 0; i < data.size(); i++)
		data[i] = static_cast<char>(i * 31 + i / 4096);
	BFile file(Path("large").c_str(), B_WRITE_ONLY | B_CREATE_FILE);
	EXPECT_EQ(file.Write(data.data(), data.size()), static_cast<ssize_t>(data.size()));
	// The offset is the current size, so the second copy follows the first without a gap and the
	// file ends up twice as long.
	EXPECT_EQ(file.WriteAt(static_cast<off_t>(data.size()), data.data(), data.size()),
		static_cast<ssize_t>(data.size()));
	file.Unset();
	EXPECT_EQ(ReadText(Path("large")), data + data);
}

TEST_F(FileTest, AccessModeGuardsReadsAndWrites)
{
	WriteWholeFile(Path("ro"), "abc");
	BFile readOnly(Path("ro").c_str(), B_READ_ONLY);
	EXPECT_TRUE(readOnly.IsReadable());
	EXPECT_FALSE(readOnly.IsWritable());
	EXPECT_EQ(readOnly.Write("x", 1), B_NOT_ALLOWED);
	EXPECT_EQ(readOnly.WriteAt(0, "x", 1), B_NOT_ALLOWED);
	EXPECT_EQ(readOnly.SetSize(0), B_NOT_ALLOWED);

	// Opening for writing without B_ERASE_FILE keeps the contents. The last check covers this as
	// well as the refused writes above.
	BFile writeOnly(Path("ro").c_str(), B_WRITE_ONLY);
	char c;
	EXPECT_EQ(writeOnly.Read(&c, 1), B_NOT_ALLOWED);
	EXPECT_EQ(ReadText(Path("ro")), "abc");
}

TEST_F(FileTest, UnsetFileRefusesEverything)
{
	BFile file;
	// InitCheck says why there is no open file, while the calls that need one answer B_FILE_ERROR.
	EXPECT_EQ(file.InitCheck(), B_NO_INIT);
	char c;
	EXPECT_EQ(file.Read(&c, 1), B_FILE_ERROR);
	EXPECT_EQ(file.Write(&c, 1), B_FILE_ERROR);
	EXPECT_EQ(file.Position(), B_FILE_ERROR);
	off_t size;
	EXPECT_EQ(file.GetSize(&size), B_FILE_ERROR);

	// A failed SetTo closes the file that was open.
	WriteWholeFile(Path("a"), "a");
	ASSERT_EQ(file.SetTo(Path("a").c_str(), B_READ_ONLY), B_OK);
	EXPECT_EQ(file.SetTo(Path("missing").c_str(), B_READ_ONLY), B_ENTRY_NOT_FOUND);
	// The reason for the failed opening is kept for InitCheck. The file "a" is closed by then, so
	// reading from it is no longer possible.
	EXPECT_EQ(file.InitCheck(), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(file.Read(&c, 1), B_FILE_ERROR);
}

namespace {

// One way for an opening to fail, with the code expected for it.
struct ErrorCase {
	const char* description;
	// The path below the test directory, which holds a file "file" and a directory "dir".
	const char* leaf;
	uint32 mode;
	status_t status;
};

class FileErrorTest : public testing::TestWithParam<ErrorCase> {};

} // namespace

TEST_P(FileErrorTest, ReportsTheKitsCode)
{
	const ErrorCase& test = GetParam();
	TempDirectory directory;
	WriteWholeFile(directory / "file", "x");
	fs::create_directory(directory / "dir");
	// The path is built from a new folder for each row, so one case cannot leave anything behind
	// for the next.
	BFile file((directory / test.leaf).c_str(), test.mode);
	EXPECT_EQ(file.InitCheck(), test.status);
}

// B_CREATE_FILE makes just the last part of a path, so a missing folder is still an error. The
// adjoining literals form a single name, longer than the 255 bytes a name may have on the usual
// Linux file systems.
INSTANTIATE_TEST_SUITE_P(Errors, FileErrorTest,
	testing::Values(ErrorCase{"missing directory", "nowhere/file", 0x202, B_ENTRY_NOT_FOUND},
		ErrorCase{"directory read only", "dir", B_READ_ONLY, B_IS_A_DIRECTORY},
		ErrorCase{"directory read-write", "dir", 0x202, B_IS_A_DIRECTORY},
		ErrorCase{"file as a directory", "file/inner", 0x202, B_NOT_A_DIRECTORY},
		ErrorCase{"name too long",
			"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
			"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
			"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
			"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
			0x202, B_NAME_TOO_LONG}));

TEST_F(FileTest, NullAndEmptyPathsOpenNothing)
{
	// The cast selects the overload that takes a path. A null path is a bad argument, while an
	// empty one is a path that leads to nothing.
	BFile file(static_cast<const char*>(nullptr), 0x202);
	EXPECT_EQ(file.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(file.SetTo("", 0x202), B_ENTRY_NOT_FOUND);
}

TEST_F(FileTest, UnwritableFileIsPermissionDenied)
{
	// The superuser may open a file whatever its permission bits say, so the check would fail
	// there.
	if (geteuid() == 0)
		GTEST_SKIP() << "permissions do not bind the superuser";
	WriteWholeFile(Path("locked"), "x");
	// Leaves the owner with read access alone, so opening for reading and writing is denied.
	chmod(Path("locked").c_str(), 0400);
	BFile file(Path("locked").c_str(), 0x202);
	EXPECT_EQ(file.InitCheck(), B_PERMISSION_DENIED);
}

TEST_F(FileTest, FullDeviceIsReportedOnWrite)
{
	// This Linux device can be opened for writing, but a write to it fails as if the disk were
	// full. The error therefore appears at Write and not at InitCheck.
	BFile file("/dev/full", B_WRITE_ONLY);
	if (file.InitCheck() != B_OK)
		GTEST_SKIP() << "no /dev/full here";
	EXPECT_EQ(file.Write("abc", 3), B_DEVICE_FULL);
}

TEST_F(FileTest, DescriptorIsClosedOnExec)
{
	const std::string path = Path("cloexec");
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	// The links in /proc/self/fd show resolved paths. A scratch folder reached through a symbolic
	// link would not match without this.
	const std::string target = fs::canonical(path).string();
	int found = 0;
	for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
		// With an error code the call does not throw if a descriptor cannot be read. It gives an
		// empty path, which does not match and is skipped.
		std::error_code error;
		if (fs::read_symlink(entry.path(), error).string() != target)
			continue;
		// The name of each link in that folder is the descriptor's number.
		const int descriptor = std::stoi(entry.path().filename().string());
		EXPECT_NE(fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0);
		found++;
	}
	// None would mean the flag was never checked, and more than one that the file was left open
	// twice.
	EXPECT_EQ(found, 1);
}

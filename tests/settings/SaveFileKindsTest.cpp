// MSave on paths that are not plain writable files: FIFOs, sockets, devices, directories, links,
// read-only files and unwritable directories; and what a write keeps of the file it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <DataIO.h>
#include <settings/Save.h>

#include "common/TempDirectory.h"

using namespace saffron::test;
namespace fs = std::filesystem;

namespace {

// The user a root test process becomes to meet permissions that root would pass.
constexpr uid_t kOtherUser = 65534;

class SaveFileKindsTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fDirectory.IsValid()); }

	std::string Path(const std::string& leaf = "app.settings") const { return fDirectory / leaf; }

	static void WriteSettings(const std::string& path, int32 count)
	{
		BMessage settings;
		settings.AddInt32("count", count);
		settings.AddString("name", "kept");
		BMallocIO stream;
		ASSERT_EQ(settings.Flatten(&stream), B_OK);
		WriteWholeFile(
			path, std::string(static_cast<const char*>(stream.Buffer()), stream.BufferLength()));
	}

	static BMessage FileMessage(const std::string& path)
	{
		const std::vector<unsigned char> bytes = ReadWholeFile(path);
		BMessage message;
		EXPECT_EQ(message.Unflatten(reinterpret_cast<const char*>(bytes.data()),
					  static_cast<ssize_t>(bytes.size())),
			B_OK)
			<< path;
		return message;
	}

	static ino_t Inode(const std::string& path)
	{
		struct stat info;
		return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
	}

	// The names in the test's directory, to show that nothing was left behind.
	std::vector<std::string> Entries() const
	{
		std::vector<std::string> names;
		for (const auto& entry : fs::directory_iterator(fDirectory.Path()))
			names.push_back(entry.path().filename());
		std::sort(names.begin(), names.end());
		return names;
	}

	// Runs `body` as a user without root's way past permissions: in a child as another user
	// when the test runs as root. The body's exit status, or -1 when it did not end normally.
	int AsPlainUser(const std::function<int()>& body)
	{
		if (geteuid() != 0)
			return body();
		// The other user must be able to reach the directory.
		chmod(fDirectory.Path().c_str(), 0755);
		const pid_t pid = fork();
		if (pid == 0) {
			if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)
				_exit(100);
			_exit(body());
		}
		int status = 0;
		waitpid(pid, &status, 0);
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}

	TempDirectory fDirectory;
};

struct OddFile {
	const char* label;
	status_t status;
	// Makes the odd file at the path; false when the machine cannot.
	bool (*make)(const std::string& path);
};

void PrintTo(const OddFile& file, std::ostream* out)
{
	*out << file.label;
}

class SaveOddFileTest : public SaveFileKindsTest, public testing::WithParamInterface<OddFile> {};

const OddFile kOddFiles[] = {
	{"Fifo", B_BAD_TYPE, [](const std::string& path) { return mkfifo(path.c_str(), 0666) == 0; }},
	{"Directory", B_IS_A_DIRECTORY,
		[](const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }},
	{"Socket", B_BAD_TYPE,
		[](const std::string& path) {
			const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
			sockaddr_un address{};
			address.sun_family = AF_UNIX;
			if (descriptor < 0 || path.size() >= sizeof(address.sun_path))
				return false;
			memcpy(address.sun_path, path.c_str(), path.size() + 1);
			const bool bound =
				bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
			close(descriptor);
			return bound;
		}},
	{"Device", B_BAD_TYPE,
		[](const std::string& path) { return symlink("/dev/null", path.c_str()) == 0; }},
};

} // namespace

TEST_P(SaveOddFileTest, IsRefusedAtOnceAndNothingIsWritten)
{
	const std::string path = Path("odd");
	if (!GetParam().make(path))
		GTEST_SKIP() << "this machine cannot make a " << GetParam().label;
	const std::vector<std::string> before = Entries();
	MSave save(nullptr);
	int32 value = 0;
	EXPECT_EQ(save.FindInt32(path.c_str(), "count", &value, 5), 0);
	EXPECT_EQ(value, 5);
	EXPECT_EQ(save.Status(), GetParam().status);
	EXPECT_EQ(save.AddInt32(path.c_str(), "count", 6, true), 0);
	EXPECT_EQ(save.Status(), GetParam().status);
	EXPECT_EQ(Entries(), before);
	struct stat info;
	ASSERT_EQ(stat(path.c_str(), &info), 0);
	EXPECT_FALSE(S_ISREG(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveOddFileTest, testing::ValuesIn(kOddFiles),
	[](const testing::TestParamInfo<OddFile>& info) { return info.param.label; });

TEST_F(SaveFileKindsTest, LinkIsFollowedAndStaysALink)
{
	fs::create_directory(Path("real"));
	const std::string target = Path("real/app.settings");
	WriteSettings(target, 1);
	ASSERT_EQ(symlink("real/app.settings", Path("link").c_str()), 0);
	ASSERT_EQ(symlink("link", Path("link-to-link").c_str()), 0);

	MSave save(nullptr);
	EXPECT_EQ(save.AddInt32(Path("link-to-link").c_str(), "count", 2, true), 0);
	EXPECT_EQ(save.Status(), B_OK);
	EXPECT_TRUE(fs::is_symlink(Path("link")));
	EXPECT_TRUE(fs::is_symlink(Path("link-to-link")));
	const BMessage stored = FileMessage(target);
	EXPECT_EQ(stored.FindInt32("count"), 2);
	EXPECT_STREQ(stored.FindString("name"), "kept");

	// A link to a file not there yet makes the file and stays a link.
	ASSERT_EQ(symlink("real/new.settings", Path("dangling").c_str()), 0);
	MSave fresh(nullptr);
	int32 value = 0;
	EXPECT_EQ(fresh.FindInt32(Path("dangling").c_str(), "count", &value, 9), 0);
	EXPECT_TRUE(fs::is_symlink(Path("dangling")));
	EXPECT_EQ(FileMessage(Path("real/new.settings")).FindInt32("count"), 9);
}

TEST_F(SaveFileKindsTest, ReplacementKeepsThePermissionBits)
{
	WriteSettings(Path(), 1);
	ASSERT_EQ(chmod(Path().c_str(), 0640), 0);
	const ino_t before = Inode(Path());
	MSave save(nullptr);
	save.AddInt32(Path().c_str(), "count", 2, true);
	EXPECT_EQ(save.Status(), B_OK);
	// A new file took the old one's place.
	EXPECT_NE(Inode(Path()), before);
	struct stat info;
	ASSERT_EQ(stat(Path().c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 07777, 0640u);
	EXPECT_EQ(FileMessage(Path()).FindInt32("count"), 2);
	EXPECT_EQ(Entries(), std::vector<std::string>{"app.settings"});
}

TEST_F(SaveFileKindsTest, UnchangedMessageLeavesTheFileAlone)
{
	WriteSettings(Path(), 4);
	const ino_t before = Inode(Path());
	const std::string bytes = ReadText(Path());
	MSave save(nullptr);
	int32 value = 0;
	EXPECT_EQ(save.FindInt32(Path().c_str(), "count", &value, 9), 0);
	EXPECT_EQ(value, 4);
	EXPECT_EQ(save.AddInt32(Path().c_str(), "count", 5, false), 0);
	EXPECT_EQ(save.Status(), B_OK);
	EXPECT_EQ(Inode(Path()), before);
	EXPECT_EQ(ReadText(Path()), bytes);
}

TEST_F(SaveFileKindsTest, FileOfSeveralHardLinksIsWrittenInPlace)
{
	WriteSettings(Path(), 1);
	ASSERT_EQ(link(Path().c_str(), Path("other-name").c_str()), 0);
	const ino_t before = Inode(Path());
	MSave save(nullptr);
	const std::string shorter = "x";
	save.AddString(Path().c_str(), "name", shorter.c_str(), true);
	EXPECT_EQ(save.Status(), B_OK);
	EXPECT_EQ(Inode(Path()), before);
	const BMessage stored = FileMessage(Path("other-name"));
	EXPECT_STREQ(stored.FindString("name"), "x");
	EXPECT_EQ(stored.FindInt32("count"), 1);
	// Cut to the message, so no old byte stays behind it.
	EXPECT_EQ(ReadText(Path()).size(), static_cast<size_t>(stored.FlattenedSize()));
}

TEST_F(SaveFileKindsTest, ReadOnlyFileIsReadAndNotWritten)
{
	WriteSettings(Path(), 42);
	ASSERT_EQ(chmod(Path().c_str(), 0444), 0);
	const std::string bytes = ReadText(Path());
	const std::string path = Path();
	const int result = AsPlainUser([&] {
		MSave save(nullptr);
		int32 value = 0;
		save.FindInt32(path.c_str(), "count", &value, 7);
		if (value != 42)
			return 1;
		if (save.Status() != B_PERMISSION_DENIED)
			return 2;
		save.AddInt32(path.c_str(), "count", 8, true);
		return save.Status() == B_PERMISSION_DENIED ? 0 : 3;
	});
	EXPECT_EQ(result, 0);
	EXPECT_EQ(ReadText(Path()), bytes);
}

TEST_F(SaveFileKindsTest, FileInADirectoryThatTakesNoNewFileIsWrittenInPlace)
{
	WriteSettings(Path(), 1);
	const ino_t before = Inode(Path());
	const std::string path = Path();
	// Root's child writes a file of its own in root's directory; anyone else closes their own.
	const bool root = geteuid() == 0;
	if (root) {
		ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0);
	}
	const int result = AsPlainUser([&] {
		if (!root && chmod(fDirectory.Path().c_str(), 0555) != 0)
			return 1;
		MSave save(nullptr);
		save.AddInt32(path.c_str(), "count", 2, true);
		return save.Status() == B_OK ? 0 : 2;
	});
	chmod(fDirectory.Path().c_str(), 0700);
	EXPECT_EQ(result, 0);
	EXPECT_EQ(Inode(Path()), before);
	const BMessage stored = FileMessage(Path());
	EXPECT_EQ(stored.FindInt32("count"), 2);
	EXPECT_STREQ(stored.FindString("name"), "kept");
}

TEST_F(SaveFileKindsTest, LockHeldTooLongIsGivenUpAndReported)
{
	WriteSettings(Path(), 1);
	const int holder = open(Path().c_str(), O_RDONLY | O_CLOEXEC);
	ASSERT_GE(holder, 0);
	ASSERT_EQ(flock(holder, LOCK_EX), 0);
	MSave save(nullptr);
	save.AddInt32(Path().c_str(), "count", 2, true);
	EXPECT_EQ(save.Status(), B_TIMED_OUT);
	close(holder);
	// The cycle went on without the lock.
	EXPECT_EQ(FileMessage(Path()).FindInt32("count"), 2);
	save.AddInt32(Path().c_str(), "count", 3, true);
	EXPECT_EQ(save.Status(), B_OK);
}

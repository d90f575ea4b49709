// Two programs changing different names of one settings file lose none of each other's values,
// and a reader meanwhile always finds a whole message.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <File.h>
#include <Message.h>
#include <settings/Save.h>

#include "common/TempDirectory.h"

using namespace saffron::test;

namespace {

constexpr int32 kWrites = 200;
const char* const kNames[] = {"first", "second"};

// Runs in a forked child and must not return into the test, so it leaves through _exit, which also
// skips the exit handlers copied from the parent. The exit status carries the store's status after
// the last write.
[[noreturn]] void Writer(const std::string& path, const char* name)
{
	MSave save(nullptr);
	for (int32 i = 0; i < kWrites; i++)
		save.AddInt32(path.c_str(), name, i, true);
	_exit(save.Status() == B_OK ? 0 : 1);
}

} // namespace

TEST(ConcurrentWritersTest, TwoProgramsWritingDifferentNamesLoseNoUpdate)
{
	TempDirectory directory;
	ASSERT_TRUE(directory.IsValid());
	const std::string path = directory / "shared.settings";
	{
		// Both names are in the file before the fork, so even the first read can demand exactly
		// two.
		MSave save(nullptr);
		for (const char* name : kNames)
			save.AddInt32(path.c_str(), name, -1, true);
	}

	pid_t writers[2];
	for (int i = 0; i < 2; i++) {
		writers[i] = fork();
		ASSERT_GE(writers[i], 0);
		if (writers[i] == 0)
			Writer(path, kNames[i]);
	}

	// Read while they write, until both are done.
	int running = 2;
	int reads = 0;
	int torn = 0;
	int statuses[2] = {-1, -1};
	while (running > 0) {
		BFile file(path.c_str(), B_READ_ONLY);
		BMessage message;
		reads++;
		// A file that cannot be opened, does not unflatten or lacks a name counts as torn.
		if (file.InitCheck() != B_OK || message.Unflatten(&file) != B_OK ||
			message.CountNames(B_ANY_TYPE) != 2)
			torn++;
		for (int i = 0; i < 2; i++) {
			int status;
			// WNOHANG returns 0 while the child runs, so reading goes on; the -1 set below keeps a
			// reaped child from being waited for again.
			if (writers[i] > 0 && waitpid(writers[i], &status, WNOHANG) == writers[i]) {
				statuses[i] = status;
				writers[i] = -1;
				running--;
			}
		}
	}
	for (int status : statuses)
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
	EXPECT_EQ(torn, 0) << "of " << reads << " reads";

	BFile file(path.c_str(), B_READ_ONLY);
	BMessage message;
	ASSERT_EQ(message.Unflatten(&file), B_OK);
	// Each writer ends with 199; a stale copy written back over the other's name could leave a
	// smaller number.
	for (const char* name : kNames)
		EXPECT_EQ(message.FindInt32(name), kWrites - 1) << name;
	RecordProperty("reads_while_writing", reads);
}

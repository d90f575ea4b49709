// A writer killed at any moment, also while it writes a value of several hundred kilobytes,
// leaves its settings file holding one whole message with every other name in it, because the
// store writes a new file and renames it over the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <File.h>
#include <Message.h>
#include <settings/Save.h>

#include "common/TempDirectory.h"

using namespace saffron::test;

namespace {

constexpr int kKills = 200;
constexpr uint32 kSeed = 20240611;
// The longest busy time before a kill; a cycle with the long value takes about a millisecond.
constexpr int kMostMicroseconds = 4000;
constexpr const char* kName = "value";
constexpr size_t kLongValue = 300 * 1024;

// The value of the writer's write number `index`: long and short by turns, each one its own,
// so a file can tell which write it holds.
std::string ValueOf(uint64 index)
{
	if (index % 2 == 1)
		return "short " + std::to_string(index);
	return std::string(kLongValue, 'L') + " " + std::to_string(index);
}

// The names the file holds besides the one the writer changes.
void AddOtherNames(MSave& save, const std::string& path)
{
	save.AddInt32(path.c_str(), "count", 42, true);
	save.AddString(path.c_str(), "title", "kept", true);
	save.AddRect(path.c_str(), "frame", BRect(1, 2, 3, 4), true);
}

// The child: rewrites the value through a store of its own, forever, and after each write tells
// the parent with one byte on the pipe.
[[noreturn]] void Writer(const std::string& path, int notify)
{
	MSave save(nullptr);
	for (uint64 index = 0;; index++) {
		save.AddString(path.c_str(), kName, ValueOf(index).c_str(), true);
		if (write(notify, "w", 1) != 1)
			_exit(1);
	}
}

void BusyFor(std::chrono::microseconds duration)
{
	const auto end = std::chrono::steady_clock::now() + duration;
	while (std::chrono::steady_clock::now() < end) {
	}
}

// Kills and reaps the child however the test leaves.
class Child {
public:
	explicit Child(pid_t pid) :
		fPid(pid)
	{
	}
	Child(const Child&) = delete;
	Child& operator=(const Child&) = delete;

	~Child()
	{
		if (fPid > 0)
			Kill();
	}

	// The wait status.
	int Kill()
	{
		kill(fPid, SIGKILL);
		int status = 0;
		waitpid(fPid, &status, 0);
		fPid = -1;
		return status;
	}

private:
	pid_t fPid;
};

uint32 Seed()
{
	const char* text = getenv("SAFFRON_KILL_SEED");
	return text != nullptr ? static_cast<uint32>(strtoul(text, nullptr, 10)) : kSeed;
}

} // namespace

TEST(KilledWriterTest, FileHoldsOneWholeMessageWithTheLastOrNextValue)
{
	TempDirectory directory;
	ASSERT_TRUE(directory.IsValid());
	const std::string path = directory / "killed.settings";
	const uint32 seed = Seed();
	// Printed so that a failure can be repeated with SAFFRON_KILL_SEED.
	printf("killed-writer seed %u\n", seed);
	SCOPED_TRACE("seed " + std::to_string(seed));
	std::mt19937 random(seed);
	std::uniform_int_distribution<int> microseconds(0, kMostMicroseconds);
	uint64 mostWrites = 0;
	{
		MSave save(nullptr);
		AddOtherNames(save, path);
	}

	for (int round = 0; round < kKills; round++) {
		SCOPED_TRACE("kill " + std::to_string(round));
		int pipeEnds[2];
		ASSERT_EQ(pipe(pipeEnds), 0);
		const pid_t pid = fork();
		ASSERT_GE(pid, 0);
		if (pid == 0) {
			close(pipeEnds[0]);
			Writer(path, pipeEnds[1]);
		}
		Child child(pid);
		close(pipeEnds[1]);

		// The first write is done: from here on the file must always hold a message.
		char byte;
		ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1);
		BusyFor(std::chrono::microseconds(microseconds(random)));
		const int status = child.Kill();
		ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

		// Writes told of, the first included; the one after them may have landed untold.
		uint64 writes = 1;
		while (read(pipeEnds[0], &byte, 1) == 1)
			writes++;
		close(pipeEnds[0]);
		mostWrites = std::max(mostWrites, writes);

		BFile file(path.c_str(), B_READ_ONLY);
		ASSERT_EQ(file.InitCheck(), B_OK);
		BMessage message;
		ASSERT_EQ(message.Unflatten(&file), B_OK);
		EXPECT_EQ(message.CountNames(B_ANY_TYPE), 4);
		EXPECT_EQ(message.FindInt32("count"), 42);
		EXPECT_STREQ(message.FindString("title"), "kept");
		EXPECT_EQ(message.FindRect("frame"), BRect(1, 2, 3, 4));
		const char* value = message.FindString(kName);
		ASSERT_NE(value, nullptr);
		EXPECT_TRUE(value == ValueOf(writes - 1) || value == ValueOf(writes))
			<< "after " << writes << " writes the file holds " << strlen(value) << " bytes";
	}
	RecordProperty("most_writes_before_a_kill", static_cast<int>(mostWrites));
}

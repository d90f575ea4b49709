// A settings file whose header declares far more bytes than it holds is refused without the
// reader ever taking that much memory: the reads run in a child under a small address-space
// limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <DataIO.h>
#include <File.h>
#include <Message.h>
#include <settings/Save.h>

#include "common/TempDirectory.h"
#include "platform/app/FlatBuilder.h"

using namespace saffron::test;

namespace {

// Room the child may take beyond what it already has.
constexpr long kHeadroom = 64L << 20;
constexpr size_t kFileSize = 4096;

// A stream that gives its bytes and cannot tell how many there are, as a pipe.
class UnsizedStream : public BDataIO {
public:
	explicit UnsizedStream(const Bytes& bytes) :
		fBytes(bytes)
	{
	}

	ssize_t Read(void* buffer, size_t size) override
	{
		const size_t count = std::min(size, fBytes.size() - fPosition);
		memcpy(buffer, fBytes.data() + fPosition, count);
		fPosition += count;
		return static_cast<ssize_t>(count);
	}

	ssize_t Write(const void*, size_t) override { return B_NOT_ALLOWED; }

private:
	const Bytes& fBytes;
	size_t fPosition = 0;
};

struct Hostile {
	uint32 declared;
	// The file's length: a page, or less than a header.
	size_t length;
};

// A settings message cut or padded to `length` bytes, its header declaring `declared` bytes.
Bytes HostileFile(const Hostile& hostile)
{
	const uint32 declared = hostile.declared;
	Bytes bytes = FlatBuilder('pref').Fixed(B_INT32_TYPE, "count", {42, 0, 0, 0}, 1).Finish();
	bytes.resize(hostile.length, 'x');
	for (size_t i = 0; i < 4; i++)
		bytes[8 + i] = static_cast<uint8>(declared >> (8 * i));
	return bytes;
}

long AddressSpaceInUse()
{
	FILE* statm = fopen("/proc/self/statm", "r");
	if (statm == nullptr)
		return -1;
	long pages = -1;
	if (fscanf(statm, "%ld", &pages) != 1)
		pages = -1;
	fclose(statm);
	return pages < 0 ? -1 : pages * sysconf(_SC_PAGESIZE);
}

// Exit statuses of the child, one per way of reading, so a failure says which one broke.
enum ChildExit {
	kAllRefused = 0,
	kNoLimit = 10,
	kBuffer,
	kMemoryStream,
	kFile,
	kUnsized,
	kStore,
};

[[noreturn]] void ReadUnderLimit(const std::string& path, const Bytes& bytes)
{
	const long used = AddressSpaceInUse();
	struct rlimit limit;
	limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(used + kHeadroom);
	if (used < 0 || setrlimit(RLIMIT_AS, &limit) != 0)
		_exit(kNoLimit);
	BMessage message;
	if (message.Unflatten(reinterpret_cast<const char*>(bytes.data()),
			static_cast<ssize_t>(bytes.size())) != B_BAD_DATA)
		_exit(kBuffer);
	BMemoryIO memory(bytes.data(), bytes.size());
	if (message.Unflatten(&memory) != B_BAD_DATA)
		_exit(kMemoryStream);
	BFile file(path.c_str(), B_READ_ONLY);
	if (message.Unflatten(&file) != B_BAD_DATA)
		_exit(kFile);
	UnsizedStream unsized(bytes);
	if (message.Unflatten(&unsized) != B_BAD_DATA)
		_exit(kUnsized);
	MSave save(nullptr);
	int32 value = 0;
	save.FindInt32(path.c_str(), "count", &value, 7);
	if (value != 7 || save.Status() != B_BAD_DATA)
		_exit(kStore);
	_exit(kAllRefused);
}

class HostileSizeTest : public testing::TestWithParam<Hostile> {};

} // namespace

TEST_P(HostileSizeTest, IsRefusedWithinASmallMemoryLimit)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
	GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
	TempDirectory directory;
	ASSERT_TRUE(directory.IsValid());
	const std::string path = directory / "hostile.settings";
	const Bytes bytes = HostileFile(GetParam());
	WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));

	const pid_t pid = fork();
	ASSERT_GE(pid, 0);
	if (pid == 0)
		ReadUnderLimit(path, bytes);
	int status = 0;
	ASSERT_EQ(waitpid(pid, &status, 0), pid);
	ASSERT_TRUE(WIFEXITED(status)) << "the child died with signal " << WTERMSIG(status);
	EXPECT_EQ(WEXITSTATUS(status), kAllRefused);
}

INSTANTIATE_TEST_SUITE_P(Declared, HostileSizeTest,
	testing::Values(Hostile{1u << 30, kFileSize}, Hostile{0x7FFFFFFFu, kFileSize},
		Hostile{0xFFFFFFFFu, kFileSize}, Hostile{kFileSize + 1, kFileSize},
		Hostile{0x65000012u, 14}, Hostile{1u << 30, 12}),
	[](const testing::TestParamInfo<Hostile>& info) {
		return std::to_string(info.param.declared) + "In" + std::to_string(info.param.length);
	});

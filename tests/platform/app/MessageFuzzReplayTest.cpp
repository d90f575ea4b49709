// The fuzz target's seeds and every input it ever found a fault with, replayed through its checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "UnflattenProperties.h"
#include "common/TempDirectory.h"

using namespace saffron::test;

namespace {

std::vector<std::string> FilesIn(const std::string& directory)
{
	std::vector<std::string> files;
	std::error_code error;
	for (const auto& entry : std::filesystem::directory_iterator(directory, error))
		files.push_back(entry.path().string());
	std::sort(files.begin(), files.end());
	return files;
}

void ExpectPropertiesHold(const std::string& path)
{
	const std::vector<unsigned char> bytes = ReadWholeFile(path);
	EXPECT_EQ(UnflattenPropertyFailure(bytes.data(), bytes.size()), "") << path;
}

} // namespace

TEST(MessageFuzzReplayTest, SeedsReadAndRoundTrip)
{
	const std::vector<std::string> seeds = FilesIn(SAFFRON_FUZZ_DIR "/corpus");
	ASSERT_FALSE(seeds.empty());
	for (const std::string& seed : seeds) {
		ExpectPropertiesHold(seed);
		const std::vector<unsigned char> bytes = ReadWholeFile(seed);
		BMessage message;
		EXPECT_EQ(message.Unflatten(reinterpret_cast<const char*>(bytes.data()),
					  static_cast<ssize_t>(bytes.size())),
			B_OK)
			<< seed;
	}
}

TEST(MessageFuzzReplayTest, EveryFindingStaysFixed)
{
	for (const std::string& finding : FilesIn(SAFFRON_FUZZ_DIR "/regressions"))
		ExpectPropertiesHold(finding);
}

// Cut and changed copies of the seeds, most of which do not read: every read keeps the rules.
// About forty of each per seed, spread over it; the fuzz target tries far more.
TEST(MessageFuzzReplayTest, DamagedSeedsKeepEveryProperty)
{
	for (const std::string& seed : FilesIn(SAFFRON_FUZZ_DIR "/corpus")) {
		const std::vector<unsigned char> bytes = ReadWholeFile(seed);
		const size_t step = std::max<size_t>(1, bytes.size() / 40);
		for (size_t cut = 0; cut < bytes.size(); cut += step)
			EXPECT_EQ(UnflattenPropertyFailure(bytes.data(), cut), "") << seed << " cut " << cut;
		std::vector<unsigned char> changed = bytes;
		for (size_t i = 0; i < changed.size(); i += step) {
			changed[i] ^= static_cast<unsigned char>(1u << (i / step % 8));
			EXPECT_EQ(UnflattenPropertyFailure(changed.data(), changed.size()), "")
				<< seed << " byte " << i;
			changed[i] = bytes[i];
		}
	}
}

// Found by the fuzz target, a fault of its own checks: a variable-size item may hold no bytes.
TEST(MessageFuzzReplayTest, EmptyRawItemReadsAsAnItemOfNoBytes)
{
	const std::vector<unsigned char> bytes =
		ReadWholeFile(SAFFRON_FUZZ_DIR "/regressions/empty-raw-item.flat");
	BMessage message;
	ASSERT_EQ(message.Unflatten(
				  reinterpret_cast<const char*>(bytes.data()), static_cast<ssize_t>(bytes.size())),
		B_OK);
	const void* data;
	ssize_t size = -1;
	EXPECT_EQ(message.FindData("raw", B_RAW_TYPE, 2, &data, &size), B_OK);
	EXPECT_EQ(size, 0);
	EXPECT_EQ(UnflattenPropertyFailure(bytes.data(), bytes.size()), "");
}

// Test helper: a fresh directory for files a test makes, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace saffron::test {

// Makes a uniquely named directory on construction and deletes the whole tree on destruction, so
// its lifetime bounds that of the files inside. An empty path marks a failed creation, which the
// destructor then skips. The free functions take full paths, such as those operator/ builds.
class TempDirectory {
public:
	TempDirectory()
	{
		const char* base = getenv("TMPDIR");
		std::string pattern =
			std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/saffron-test-XXXXXX";
		// mkdtemp overwrites the six X's in the string's own buffer, so on success pattern already
		// holds the real path.
		if (mkdtemp(pattern.data()) != nullptr)
			fPath = pattern;
	}

	// A copy would delete the same directory a second time, while the other object might still use
	// it.
	TempDirectory(const TempDirectory&) = delete;
	TempDirectory& operator=(const TempDirectory&) = delete;

	~TempDirectory()
	{
		if (fPath.empty())
			return;
		// The error_code overloads report failures here instead of throwing filesystem_error,
		// which would end the program if it left a destructor.
		std::error_code error;
		// Directories a test made unreadable are opened up again so they can go.
		std::filesystem::permissions(
			fPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
		std::filesystem::remove_all(fPath, error);
	}

	bool IsValid() const { return !fPath.empty(); }
	const std::string& Path() const { return fPath; }
	// Check IsValid() first: with an empty path, leaf "a" gives "/a", in the root directory.
	std::string operator/(const std::string& leaf) const { return fPath + "/" + leaf; }

private:
	std::string fPath;
};

// A file that cannot be opened gives an empty vector, just as an empty file does.
inline std::vector<unsigned char> ReadWholeFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::vector<unsigned char>(
		std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& contents)
{
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file << contents;
}

inline std::string ReadText(const std::string& path)
{
	const std::vector<unsigned char> bytes = ReadWholeFile(path);
	return std::string(bytes.begin(), bytes.end());
}

} // namespace saffron::test

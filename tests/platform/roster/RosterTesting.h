// Helpers for the roster's tests: the program's own arguments, helper scripts and waiting for
// launched programs.
#pragma once

#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include <Entry.h>
#include <OS.h>

#include "RosterPrivate.h"
#include "common/TempDirectory.h"

namespace roster_testing {

constexpr char kSignature[] = "application/x-vnd.saffron-roster-test";
constexpr bigtime_t kPatience = 60 * 1000000LL;

// The arguments after GoogleTest took its own: empty in an ordinary run.
extern std::vector<std::string> gArguments;

// Writes an executable shell script.
inline std::string WriteScript(
	const saffron::test::TempDirectory& scratch, const std::string& name, const std::string& body)
{
	const std::string path = scratch / name;
	saffron::test::WriteWholeFile(path, "#!/bin/sh\n" + body);
	chmod(path.c_str(), 0755);
	return path;
}

inline entry_ref RefFor(const std::string& path)
{
	entry_ref ref;
	EXPECT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK) << path;
	return ref;
}

// The lines of a text file.
inline std::vector<std::string> Lines(const std::string& path)
{
	std::vector<std::string> lines;
	std::string text = saffron::test::ReadText(path);
	size_t start = 0;
	for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
		lines.push_back(text.substr(start, end - start));
	return lines;
}

inline void WaitForEnd(team_id team)
{
	ASSERT_EQ(saffron::RunningApps::Default().WaitForEnd(team, kPatience), B_OK);
}

} // namespace roster_testing

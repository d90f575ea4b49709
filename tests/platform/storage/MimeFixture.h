// Test helper: a small shared MIME database in a scratch folder, named by the XDG variables for
// the life of the fixture, with the variables it changes put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/TempDirectory.h"

namespace saffron::test {

// Sets environment variables and restores them when it goes.
class ScopedEnvironment {
public:
	ScopedEnvironment() = default;
	ScopedEnvironment(const ScopedEnvironment&) = delete;
	ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

	~ScopedEnvironment()
	{
		for (auto it = fSaved.rbegin(); it != fSaved.rend(); ++it) {
			if (it->second)
				setenv(it->first.c_str(), it->second->c_str(), 1);
			else
				unsetenv(it->first.c_str());
		}
	}

	// A null value unsets the variable.
	void Set(const char* name, const char* value)
	{
		const char* old = getenv(name);
		fSaved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
		if (value != nullptr)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}

private:
	std::vector<std::pair<std::string, std::optional<std::string>>> fSaved;
};

// The content rules of the fixture database, in the magic file's own format.
inline std::string FixtureMagic()
{
	using namespace std::string_literals;
	return "MIME-Magic\0\n"s
		   // Anywhere from offset 2 to 9; ahead of higher priorities, which still rank first.
		   "[40:application/x-ranged]\n"
		   ">2=\0\x03RNG+8\n"s
		   // Eight bytes at the start.
		   "[80:image/png]\n"
		   ">0=\0\x08\x89PNG\r\n\x1a\n\n"s
		   "[60:application/x-ambiguous-b]\n"
		   ">0=\0\x04"
		   "AMBB\n"s
		   // A rule whose child must hold as well.
		   "[50:application/x-nested]\n"
		   ">0=\0\x02NE\n"
		   "1>4=\0\x02ST\n"s
		   // The high half of the first byte, and a zero second byte.
		   "[50:application/x-masked]\n"
		   ">0=\0\x02\xf0\0&\xf0\xff\n"s
		   // A 16-bit word in the machine's order.
		   "[30:application/x-word]\n"
		   ">0=\0\x02\x12\x34~2\n"s
		   // A part this reader does not know is ignored with its line.
		   "[20:application/x-future]\n"
		   ">0=\0\x02ZZ^9\n"s;
}

// Two database folders: a system one (XDG_DATA_DIRS) and the user's (XDG_DATA_HOME), which
// takes precedence.
class MimeFixture : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fScratch.IsValid());
		fSystem = fScratch / "system/mime";
		fHome = fScratch / "home/mime";
		std::filesystem::create_directories(fSystem + "/image");
		std::filesystem::create_directories(fSystem + "/text");
		std::filesystem::create_directories(fSystem + "/packages");
		std::filesystem::create_directories(fHome + "/text");
		WriteWholeFile(fSystem + "/globs2",
			"# generated\n"
			"50:image/png:*.png\n"
			"50:text/x-csrc:*.c:cs\n"
			"50:text/x-csrc:*.c\n"
			"50:text/x-c++src:*.C:cs\n"
			"50:text/x-c++src:*.C\n"
			"50:text/x-makefile:Makefile\n"
			"50:text/x-makefile:*.mk\n"
			"40:text/x-readme:README*\n"
			"50:application/x-compressed-tar:*.tar.gz\n"
			"50:application/gzip:*.gz\n"
			"50:application/x-ambiguous-a:*.amb\n"
			"50:application/x-ambiguous-b:*.amb\n"
			"60:image/x-heavy:*.wt\n"
			"40:image/x-light:*.wt\n"
			"not a line\n"
			"500:image/x-bad-weight:*.bad\n");
		WriteWholeFile(fSystem + "/magic", FixtureMagic());
		WriteWholeFile(fSystem + "/aliases", "image/x-png image/png\n");
		WriteWholeFile(fSystem + "/image/png.xml",
			"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
			"<mime-type xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\" "
			"type=\"image/png\">\n"
			"  <!--Created automatically. DO NOT EDIT!-->\n"
			"  <comment>PNG image</comment>\n"
			"  <comment xml:lang=\"de\">PNG-Bild</comment>\n"
			"  <comment xml:lang=\"pt_BR\">Imagem PNG</comment>\n"
			"  <acronym>PNG</acronym>\n"
			"  <expanded-acronym>Portable Network Graphics</expanded-acronym>\n"
			"  <glob pattern=\"*.png\"/>\n"
			"</mime-type>\n");
		WriteWholeFile(fSystem + "/text/x-csrc.xml",
			"<?xml version=\"1.0\"?>\n<mime-type type=\"text/x-csrc\">"
			"<comment>C source &amp; &lt;header&gt; &#x263A;&#65;</comment>"
			"<sub-class-of type=\"text/plain\"/></mime-type>\n");
		WriteWholeFile(fSystem + "/text/plain.xml",
			"<mime-type type=\"text/plain\"><glob pattern=\"*.txt\"/></mime-type>\n");
		WriteWholeFile(fSystem + "/packages/freedesktop.org.xml", "<mime-info/>\n");
		// The user's folder drops the gzip names, adds a type and describes plain text.
		WriteWholeFile(fHome + "/globs2",
			"50:application/gzip:__NOGLOBS__\n"
			"50:application/x-home:*.home\n");
		WriteWholeFile(fHome + "/text/plain.xml",
			"<mime-type type=\"text/plain\"><comment>Plain text</comment></mime-type>\n");

		fEnvironment.Set("XDG_DATA_HOME", (fScratch / "home").c_str());
		fEnvironment.Set("XDG_DATA_DIRS", (fScratch / "system").c_str());
		for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
			fEnvironment.Set(variable, nullptr);
	}

	// Names no database at all.
	void UseNoDatabase()
	{
		std::filesystem::create_directories(fScratch / "empty");
		fEnvironment.Set("XDG_DATA_HOME", (fScratch / "empty").c_str());
		fEnvironment.Set("XDG_DATA_DIRS", (fScratch / "empty").c_str());
	}

	std::string Scratch(const std::string& leaf) const { return fScratch / leaf; }

	TempDirectory fScratch;
	std::string fSystem;
	std::string fHome;
	ScopedEnvironment fEnvironment;
};

} // namespace saffron::test

// BAppFileInfo: a program file's signature, flags and versions in its attributes, where the
// roster finds the signature.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

#include <AppFileInfo.h>
#include <File.h>
#include <Roster.h>

#include "MimeFixture.h"

using namespace saffron::test;

namespace {

class AppFileInfoTest : public testing::Test {
protected:
	// The program is written and made executable before it is opened, and opened for writing too
	// because the tests store attributes through fFile. A failed step ends the set-up, and the
	// test body is then not run.
	void SetUp() override
	{
		ASSERT_TRUE(fScratch.IsValid());
		WriteWholeFile(fScratch / "program", "#!/bin/sh\nexit 0\n");
		ASSERT_EQ(chmod((fScratch / "program").c_str(), 0755), 0);
		ASSERT_EQ(fFile.SetTo((fScratch / "program").c_str(), B_READ_WRITE), B_OK);
		ASSERT_EQ(fInfo.SetTo(&fFile), B_OK);
	}

	// Members are destroyed in reverse order, so fInfo goes before the file it was given, and the
	// file before the directory it lies in.
	TempDirectory fScratch;
	BFile fFile;
	BAppFileInfo fInfo;
};

} // namespace

// An object never given a file answers B_NO_INIT to reading and writing alike, while SetTo()
// reports an unopened or null file as B_BAD_VALUE.
TEST_F(AppFileInfoTest, NeedsAnOpenFile)
{
	BAppFileInfo info;
	EXPECT_EQ(info.InitCheck(), B_NO_INIT);
	char signature[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(info.GetSignature(signature), B_NO_INIT);
	uint32 flags;
	EXPECT_EQ(info.GetAppFlags(&flags), B_NO_INIT);
	EXPECT_EQ(info.SetAppFlags(0), B_NO_INIT);
	BFile unopened;
	EXPECT_EQ(info.SetTo(&unopened), B_BAD_VALUE);
	EXPECT_EQ(info.SetTo(nullptr), B_BAD_VALUE);
}

TEST_F(AppFileInfoTest, SignatureIsWhereTheRosterFindsIt)
{
	char signature[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(fInfo.GetSignature(signature), B_ENTRY_NOT_FOUND);
	// Text that is no MIME type is refused.
	EXPECT_EQ(fInfo.SetSignature("not a signature"), B_BAD_VALUE);
	ASSERT_EQ(fInfo.SetSignature("application/x-vnd.saffron-test-program"), B_OK);
	ASSERT_EQ(fInfo.GetSignature(signature), B_OK);
	EXPECT_STREQ(signature, "application/x-vnd.saffron-test-program");

	ScopedEnvironment environment;
	// PATH is narrowed to the scratch directory before the search, so the program written by
	// SetUp() is the one to be found.
	environment.Set("PATH", fScratch.Path().c_str());
	entry_ref found;
	ASSERT_EQ(BRoster().FindApp("application/x-vnd.saffron-test-program", &found), B_OK);
	entry_ref program;
	ASSERT_EQ(get_ref_for_path((fScratch / "program").c_str(), &program), B_OK);
	EXPECT_TRUE(found == program);

	// A null signature removes the stored one, after which neither the file's info nor the roster
	// finds it.
	ASSERT_EQ(fInfo.SetSignature(nullptr), B_OK);
	EXPECT_EQ(fInfo.GetSignature(signature), B_ENTRY_NOT_FOUND);
	EXPECT_NE(BRoster().FindApp("application/x-vnd.saffron-test-program", &found), B_OK);
}

TEST_F(AppFileInfoTest, FlagsKeepTheirBits)
{
	uint32 flags = 99;
	EXPECT_EQ(fInfo.GetAppFlags(&flags), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(fInfo.SetAppFlags(B_EXCLUSIVE_LAUNCH | B_BACKGROUND_APP | B_ARGV_ONLY), B_OK);
	ASSERT_EQ(fInfo.GetAppFlags(&flags), B_OK);
	EXPECT_EQ(flags, static_cast<uint32>(B_EXCLUSIVE_LAUNCH | B_BACKGROUND_APP | B_ARGV_ONLY));
	// Looks at the attribute itself, so the stored name, type and four-byte size are fixed as well
	// as the round trip.
	attr_info attribute;
	ASSERT_EQ(fFile.GetAttrInfo("BEOS:APP_FLAGS", &attribute), B_OK);
	EXPECT_EQ(attribute.type, static_cast<uint32>('APPF'));
	EXPECT_EQ(attribute.size, 4);
	EXPECT_EQ(fInfo.GetAppFlags(nullptr), B_BAD_VALUE);

	ASSERT_EQ(fInfo.RemoveAppFlags(), B_OK);
	EXPECT_EQ(fInfo.GetAppFlags(&flags), B_ENTRY_NOT_FOUND);
	// Removing flags that are already gone still succeeds.
	EXPECT_EQ(fInfo.RemoveAppFlags(), B_OK);

	// Two bytes are too few for the four-byte flags, so reading reports bad data instead of a
	// partly filled value.
	const char shortValue[2] = {1, 2};
	ASSERT_EQ(fFile.WriteAttr("BEOS:APP_FLAGS", 'APPF', 0, shortValue, 2), 2);
	EXPECT_EQ(fInfo.GetAppFlags(&flags), B_BAD_DATA);
}

TEST_F(AppFileInfoTest, EachVersionKindHasItsPlace)
{
	version_info read;
	EXPECT_EQ(fInfo.GetVersionInfo(&read, B_APP_VERSION_KIND), B_ENTRY_NOT_FOUND);
	// Only the system kind is set at first. The attribute has a place for both kinds, so from then
	// on the application kind is found but empty, where before it was B_ENTRY_NOT_FOUND.
	version_info system = {2, 0, 1, B_FINAL_VERSION, 0, "2.0.1", "the system's"};
	ASSERT_EQ(fInfo.SetVersionInfo(&system, B_SYSTEM_VERSION_KIND), B_OK);
	ASSERT_EQ(fInfo.GetVersionInfo(&read, B_APP_VERSION_KIND), B_OK);
	EXPECT_EQ(read.major, 0u) << "the kind not set reads as zeros";
	EXPECT_STREQ(read.short_info, "");

	version_info app = {1, 2, 3, B_BETA_VERSION, 4, "1.2.3b4", "Test program 1.2.3 beta 4"};
	ASSERT_EQ(fInfo.SetVersionInfo(&app, B_APP_VERSION_KIND), B_OK);
	ASSERT_EQ(fInfo.GetVersionInfo(&read, B_APP_VERSION_KIND), B_OK);
	// All bytes can be compared because the initialiser fills the rest of each text field with
	// zeros.
	EXPECT_EQ(memcmp(&read, &app, sizeof(app)), 0);
	ASSERT_EQ(fInfo.GetVersionInfo(&read, B_SYSTEM_VERSION_KIND), B_OK);
	EXPECT_EQ(read.major, 2u) << "setting one kind keeps the other";
	EXPECT_STREQ(read.long_info, "the system's");

	attr_info attribute;
	ASSERT_EQ(fFile.GetAttrInfo("BEOS:APP_VERSION", &attribute), B_OK);
	EXPECT_EQ(attribute.type, static_cast<uint32>('APPV'));
	// Both kinds lie in one attribute, one version_info after the other.
	EXPECT_EQ(attribute.size, static_cast<off_t>(2 * sizeof(version_info)));

	EXPECT_EQ(fInfo.SetVersionInfo(nullptr, B_APP_VERSION_KIND), B_BAD_VALUE);
	// There are two kinds, numbered 0 and 1, so 2 is out of range.
	EXPECT_EQ(fInfo.GetVersionInfo(&read, static_cast<version_kind>(2)), B_BAD_VALUE);
}

// Writes the attribute directly, with no terminating zero in either text and with room for only
// one version_info. The application kind comes first and is readable, each text losing its last
// byte to the terminator; the system kind lies past the end and is not found.
TEST_F(AppFileInfoTest, UnterminatedTextsAreCutInsideTheirFields)
{
	version_info filled;
	memset(&filled, 'x', sizeof(filled));
	ASSERT_EQ(fFile.WriteAttr("BEOS:APP_VERSION", 'APPV', 0, &filled, sizeof(filled)),
		static_cast<ssize_t>(sizeof(filled)));
	version_info read;
	ASSERT_EQ(fInfo.GetVersionInfo(&read, B_APP_VERSION_KIND), B_OK);
	EXPECT_EQ(strlen(read.short_info), sizeof(read.short_info) - 1);
	EXPECT_EQ(strlen(read.long_info), sizeof(read.long_info) - 1);
	EXPECT_EQ(fInfo.GetVersionInfo(&read, B_SYSTEM_VERSION_KIND), B_ENTRY_NOT_FOUND);
}

// Catalogs: translations read from a catalog key file in the user's languages, and the source
// text wherever no catalog or no translation exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include <Application.h>
#include <Catalog.h>
#include <Locale.h>
#include <LocaleRoster.h>
#include <String.h>

#include "common/TempDirectory.h"

using saffron::test::TempDirectory;
using saffron::test::WriteWholeFile;

#undef B_TRANSLATION_CONTEXT
// Checks how a BCatalog picks its file, looks up strings and falls back to the source text, first
// directly and then through the translation macros. SetUp writes a German key file into a
// temporary data folder and points the environment there, so both the files and the preferred
// languages come from the test. Tests then change the language variables or add a file as they
// need. The macros that name no context of their own use the one defined here, which has to match
// the context column of the key file.
#define B_TRANSLATION_CONTEXT "Main window"

namespace {

constexpr const char* kSignature = "application/x-vnd.saffron-catalog-test";

// A data folder of its own with a German catalog for the test's signature, and the user's
// languages as `language` says.
class CatalogTest : public testing::Test {
protected:
	void SetUp() override
	{
		// Stops here without a folder, since the paths below are built from it.
		ASSERT_TRUE(fData.IsValid());
		setenv("XDG_DATA_HOME", fData.Path().c_str(), 1);
		// Names a folder that is not created, so catalogs installed on the machine cannot be found
		// through it.
		setenv("XDG_DATA_DIRS", (fData / "none").c_str(), 1);
		// These three take precedence over LANG, so they have to go for the LANG below to decide.
		unsetenv("LANGUAGE");
		unsetenv("LC_ALL");
		unsetenv("LC_MESSAGES");
		setenv("LANG", "de_AT.UTF-8", 1);
		// The folder is named after the signature without its "application/" part.
		const std::string folder = fData / "locale/catalogs/x-vnd.saffron-catalog-test";
		ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
		// The first line holds the version, language, signature and fingerprint; each later one
		// holds source text, context, comment and translation, separated by tabs. Tabs, line
		// breaks and backslashes inside a text are written as escapes, so that they do not end a
		// field or a line.
		WriteWholeFile(folder + "/de.catkeys",
			"1\tgerman\tx-vnd.saffron-catalog-test\t12345\n"
			"Open\tMain window\t\tÖffnen\n"
			"Open\tFile menu\t\tÖffnen…\n"
			"Close\tMain window\tthe verb\tSchließen\n"
			"Two\\tcolumns\\nand a \\\\\tMain window\t\tZwei\\tSpalten\\nund ein \\\\\n");
	}

	TempDirectory fData;
};

} // namespace

TEST_F(CatalogTest, TheCatalogOfTheFirstPreferredLanguageThatHasOneIsRead)
{
	// de_AT has none; de has one.
	BCatalog catalog(kSignature);
	ASSERT_EQ(catalog.InitCheck(), B_OK);
	// The header line is not counted.
	EXPECT_EQ(catalog.CountItems(), 4);
	BString language;
	BString signature;
	uint32 fingerprint = 0;
	EXPECT_EQ(catalog.GetLanguage(&language), B_OK);
	EXPECT_EQ(language, "german");
	EXPECT_EQ(catalog.GetSignature(&signature), B_OK);
	EXPECT_EQ(signature, "x-vnd.saffron-catalog-test");
	EXPECT_EQ(catalog.GetFingerprint(&fingerprint), B_OK);
	EXPECT_EQ(fingerprint, 12345u);
}

TEST_F(CatalogTest, StringsAreFoundByTextContextAndComment)
{
	BCatalog catalog(kSignature, "de");
	ASSERT_EQ(catalog.InitCheck(), B_OK);
	struct Case {
		const char* string;
		const char* context;
		const char* comment;
		const char* expected;
	};
	// The fallback goes one way: an unknown comment finds the entry without a comment, but "Close"
	// without a comment does not find the entry that has one.
	const Case cases[] = {
		{"Open", "Main window", nullptr, "Öffnen"},
		{"Open", "File menu", nullptr, "Öffnen…"},
		// Another context, no translation: the source text.
		{"Open", "Toolbar", nullptr, "Open"},
		{"Close", "Main window", "the verb", "Schließen"},
		{"Close", "Main window", nullptr, "Close"},
		// A comment the catalog does not know falls back to the translation without one.
		{"Open", "Main window", "a comment", "Öffnen"},
		{"Two\tcolumns\nand a \\", "Main window", nullptr, "Zwei\tSpalten\nund ein \\"},
		{"Missing", "Main window", nullptr, "Missing"},
	};
	for (const Case& each : cases) {
		EXPECT_STREQ(catalog.GetString(each.string, each.context, each.comment), each.expected)
			<< each.string << " in " << each.context;
	}
}

TEST_F(CatalogTest, WithoutACatalogEveryStringIsItsSourceText)
{
	const char* text = "Quit";
	struct Case {
		const char* what;
		const char* signature;
		const char* language;
		status_t status;
	};
	// A language given by name is the one looked for: "fr" does not fall back to the German
	// catalog that the environment would lead to. A bad signature gives B_BAD_VALUE, while a bad
	// language is answered like one that has no catalog.
	const Case cases[] = {
		{"a language without a catalog", kSignature, "fr", B_ENTRY_NOT_FOUND},
		{"an application without one", "application/x-vnd.saffron-none", nullptr,
			B_ENTRY_NOT_FOUND},
		{"a signature that would leave the folder", "application/..", nullptr, B_BAD_VALUE},
		{"a language that would leave the folder", kSignature, "../de", B_ENTRY_NOT_FOUND},
		{"no signature", nullptr, nullptr, B_BAD_VALUE},
	};
	for (const Case& each : cases) {
		BCatalog catalog(each.signature, each.language);
		EXPECT_EQ(catalog.InitCheck(), each.status) << each.what;
		// Compares pointers, not characters: the caller's own string has to come back.
		EXPECT_EQ(catalog.GetString(text, "Main window"), text) << each.what;
		EXPECT_EQ(catalog.CountItems(), 0) << each.what;
	}
	BCatalog unset;
	EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
	EXPECT_EQ(unset.GetNoAutoCollectString(text), text);
	BString language;
	EXPECT_EQ(unset.GetLanguage(&language), B_NO_INIT);
}

TEST_F(CatalogTest, ADamagedCatalogIsRefused)
{
	const std::string folder = fData / "locale/catalogs/x-vnd.saffron-catalog-test";
	// The entry has three fields where the German file has four, so no translation column is left.
	WriteWholeFile(folder + "/fr.catkeys", "1\tfrench\tx\t1\nOpen\tMain window\tOuvrir\n");
	BCatalog catalog(kSignature, "fr");
	EXPECT_EQ(catalog.InitCheck(), B_BAD_DATA);
	EXPECT_STREQ(catalog.GetString("Open", "Main window"), "Open");
}

TEST_F(CatalogTest, PreferredLanguagesComeFromTheEnvironment)
{
	struct Case {
		const char* languageList;
		const char* lang;
		std::vector<std::string> expected;
	};
	// LANGUAGE comes before LANG, and a language with a region is followed by the one without it:
	// "pt_BR:fr" with "de_DE@euro" gives pt_BR, pt, fr, de_DE, de. Encoding and modifier are cut
	// off, and English stands in when nothing usable is set.
	const Case cases[] = {
		{nullptr, "de_AT.UTF-8", {"de_AT", "de"}},
		{"pt_BR:fr", "de_DE@euro", {"pt_BR", "pt", "fr", "de_DE", "de"}},
		{nullptr, "C", {"en"}},
		{nullptr, nullptr, {"en"}},
	};
	for (const Case& each : cases) {
		// Unset rather than skip, or the value of the case before would still count.
		if (each.languageList != nullptr)
			setenv("LANGUAGE", each.languageList, 1);
		else
			unsetenv("LANGUAGE");
		if (each.lang != nullptr)
			setenv("LANG", each.lang, 1);
		else
			unsetenv("LANG");
		BMessage languages;
		ASSERT_EQ(BLocaleRoster::Default()->GetPreferredLanguages(&languages), B_OK);
		std::vector<std::string> found;
		const char* language = nullptr;
		// FindString fails at the first index past the end, which ends the loop.
		for (int32 i = 0; languages.FindString("language", i, &language) == B_OK; i++)
			found.push_back(language);
		EXPECT_EQ(found, each.expected) << (each.lang != nullptr ? each.lang : "(none)");
	}
	EXPECT_EQ(BLocaleRoster::Default()->GetPreferredLanguages(nullptr), B_BAD_VALUE);
}

TEST_F(CatalogTest, TheMacrosTranslateThroughTheApplicationsCatalog)
{
	// Before there is an application the macros give the source text.
	EXPECT_STREQ(B_TRANSLATE("Open"), "Open");
	BApplication application(kSignature);
	EXPECT_STREQ(B_TRANSLATE("Open"), "Öffnen");
	EXPECT_STREQ(B_TRANSLATE_CONTEXT("Open", "File menu"), "Öffnen…");
	EXPECT_STREQ(B_TRANSLATE_COMMENT("Close", "the verb"), "Schließen");
	EXPECT_STREQ(B_TRANSLATE_ALL("Close", "Main window", "the verb"), "Schließen");
	// Marking leaves the text as it is; the translation happens later, when the marked string goes
	// through a NOCOLLECT macro.
	const char* marked = B_TRANSLATE_MARK("Open");
	EXPECT_STREQ(marked, "Open");
	EXPECT_STREQ(B_TRANSLATE_NOCOLLECT(marked), "Öffnen");
	EXPECT_STREQ(B_TRANSLATE_NOCOLLECT_ALL(marked, "File menu", nullptr), "Öffnen…");
	// File names are shown as they are on Linux.
	EXPECT_STREQ(B_TRANSLATE_SYSTEM_NAME("Open"), "Open");
	EXPECT_STREQ(B_TRANSLATE("Not in the catalog"), "Not in the catalog");
	// Both calls have to return the same catalog object.
	EXPECT_EQ(BLocaleRoster::Default()->GetCatalog(), BLocaleRoster::Default()->GetCatalog());
}

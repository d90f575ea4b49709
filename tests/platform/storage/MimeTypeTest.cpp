// BMimeType: type strings, and the answers of a shared MIME database set up in a scratch folder
// (plus one look at the installed database, where there is one).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <Entry.h>
#include <Message.h>
#include <Mime.h>
#include <MimeType.h>

#include "MimeFixture.h"

using namespace saffron::test;

namespace {

// Checks BMimeType in two halves: the rules for type strings, which need no database, and the
// answers drawn from a MIME database that MimeFixture lays out in scratch folders. Small helpers
// turn a message field or a guess into plain strings, so that whole tables of cases can be
// compared in a loop. Several tests rewrite database files under fSystem or fHome and ask again in
// the same process, so they rely on the library noticing the change by itself. One test points the
// environment at the installed database instead, and the last one asks from several threads while
// a file is being replaced.
std::vector<std::string> Strings(const BMessage& message, const char* field)
{
	std::vector<std::string> strings;
	const char* value = nullptr;
	// FindString fails at the first index past the end, which ends the loop; a field that is not
	// there gives an empty vector.
	for (int32 i = 0; message.FindString(field, i, &value) == B_OK; i++)
		strings.push_back(value);
	return strings;
}

// Folds status and type into one string, so a failed guess shows up as "(error)" in a comparison
// instead of ending the test. Type() is read only after B_OK, since an unset type returns null and
// std::string must not be built from that.
std::string GuessName(const char* name)
{
	BMimeType type;
	if (BMimeType::GuessMimeType(name, &type) != B_OK)
		return "(error)";
	return type.Type();
}

// Guesses from content. The length is passed along, so zero bytes inside the data count, and an
// empty string is a valid question with length 0, not a null pointer.
std::string GuessData(const std::string& data)
{
	BMimeType type;
	if (BMimeType::GuessMimeType(data.data(), static_cast<int32>(data.size()), &type) != B_OK)
		return "(error)";
	return type.Type();
}

// Adds nothing of its own; it gives the database tests their suite name. GoogleTest builds a new
// fixture object for each test.
class MimeTypeTest : public MimeFixture {};

// One row of the validity table. A null type is allowed, and supertypeOnly stays false in the rows
// that are not valid.
struct ValidityCase {
	const char* type;
	bool valid;
	bool supertypeOnly;
};

class MimeTypeValidityTest : public testing::TestWithParam<ValidityCase> {};

} // namespace

TEST_P(MimeTypeValidityTest, AcceptsOnlyWellFormedTypes)
{
	const ValidityCase& test = GetParam();
	// The static check and the object must agree. A malformed string, null included, leaves the
	// object at B_BAD_VALUE, not B_NO_INIT, and the string is not kept: Type() is null.
	EXPECT_EQ(BMimeType::IsValid(test.type), test.valid);
	BMimeType type(test.type);
	EXPECT_EQ(type.InitCheck(), test.valid ? B_OK : B_BAD_VALUE);
	EXPECT_EQ(type.IsValid(), test.valid);
	EXPECT_EQ(type.IsSupertypeOnly(), test.supertypeOnly);
	if (test.valid)
		EXPECT_STREQ(type.Type(), test.type);
	else
		EXPECT_EQ(type.Type(), nullptr);
}

// A valid type is one name, or two names around a single slash. Empty halves, a second slash,
// blanks, tabs, quotes, "@" and bytes outside ASCII are refused; the last row holds an e with an
// acute accent as two UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Types, MimeTypeValidityTest,
	testing::Values(ValidityCase{"text", true, true}, ValidityCase{"text/plain", true, false},
		ValidityCase{"application/x-vnd.Be-directory", true, false},
		ValidityCase{"application/vnd.a+b_c-1.2", true, false}, ValidityCase{nullptr, false, false},
		ValidityCase{"", false, false}, ValidityCase{"/", false, false},
		ValidityCase{"text/", false, false}, ValidityCase{"/plain", false, false},
		ValidityCase{"text/plain/more", false, false}, ValidityCase{"te xt/plain", false, false},
		ValidityCase{"text/pl@in", false, false}, ValidityCase{"text/pl\"ain", false, false},
		ValidityCase{"text/\tplain", false, false},
		ValidityCase{"t\xc3\xa9xt/plain", false, false}));

TEST(MimeTypeStringTest, LengthIsBoundByTheBuffer)
{
	EXPECT_EQ(B_MIME_TYPE_LENGTH, 241);
	// "application/" takes 12 characters, so 241 - 1 - 12 = 228 times x makes 240 characters,
	// which with the terminator just fill the buffer.
	std::string type = "application/" + std::string(B_MIME_TYPE_LENGTH - 1 - 12, 'x');
	EXPECT_TRUE(BMimeType::IsValid(type.c_str()));
	// One more character makes 241, and the terminator would no longer fit.
	type += "x";
	EXPECT_FALSE(BMimeType::IsValid(type.c_str()));
}

TEST(MimeTypeStringTest, ComparesWithoutCaseAndContainsItsSubtypes)
{
	BMimeType png("image/PNG");
	BMimeType image("Image");
	BMimeType text("text/plain");
	BMimeType unset;
	EXPECT_TRUE(png == "image/png");
	EXPECT_TRUE(png == BMimeType("IMAGE/png"));
	EXPECT_TRUE(png != text);
	// Null stands for "no type": it equals an unset object and differs from a set one.
	EXPECT_FALSE(png == nullptr);
	EXPECT_TRUE(unset == nullptr);
	EXPECT_TRUE(unset == BMimeType());
	EXPECT_TRUE(unset != png);

	EXPECT_TRUE(image.Contains(&png));
	// Containment includes the type itself, for a supertype as well as for a full type, but never
	// runs upwards from image/png to image.
	EXPECT_TRUE(image.Contains(&image));
	EXPECT_TRUE(png.Contains(&png));
	EXPECT_FALSE(png.Contains(&image));
	EXPECT_FALSE(image.Contains(&text));
	BMimeType imagery("imagery/png");
	EXPECT_FALSE(image.Contains(&imagery)) << "a supertype is a whole name";
	EXPECT_FALSE(image.Contains(nullptr));
	// An unset type contains nothing, just as nothing contains a null pointer in the line above.
	EXPECT_FALSE(unset.Contains(&png));
}

TEST(MimeTypeStringTest, SupertypeAndReset)
{
	BMimeType type("image/png");
	BMimeType supertype;
	ASSERT_EQ(type.GetSupertype(&supertype), B_OK);
	EXPECT_STREQ(supertype.Type(), "image");
	EXPECT_TRUE(supertype.IsSupertypeOnly());
	// A bare supertype has none above it. The failed call must leave its output alone, because
	// type has to be image/png still when it is asked again below.
	EXPECT_EQ(supertype.GetSupertype(&type), B_BAD_VALUE);
	EXPECT_EQ(type.GetSupertype(nullptr), B_BAD_VALUE);
	// Source and target are the same object here, so the result has to be worked out before the
	// old string is given up.
	ASSERT_EQ(type.GetSupertype(&type), B_OK) << "into itself";
	EXPECT_STREQ(type.Type(), "image");

	// The argument points into the object's own storage; releasing that before copying from it
	// would read freed memory.
	ASSERT_EQ(type.SetTo(type.Type()), B_OK) << "its own string";
	EXPECT_STREQ(type.Type(), "image");
	// A refused string does not leave the old one in place: the object loses "image" and reports
	// B_BAD_VALUE from then on.
	EXPECT_EQ(type.SetType("bad type"), B_BAD_VALUE);
	EXPECT_EQ(type.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(type.Type(), nullptr);
	EXPECT_EQ(type.GetSupertype(&supertype), B_BAD_VALUE);
	// Unset clears the error too, so the object is back at B_NO_INIT like a newly made one.
	type.Unset();
	EXPECT_EQ(type.InitCheck(), B_NO_INIT);
	EXPECT_EQ(BMimeType().InitCheck(), B_NO_INIT);
}

TEST_F(MimeTypeTest, GuessesByNameAsTheGlobsSay)
{
	// Only the leaf counts, not the folders before it. Case matters where it tells types apart, as
	// in main.c and main.C, and is ignored otherwise, as in PICTURE.PNG. The longer suffix wins,
	// so backup.tar.gz is not treated like plain.gz. A name that no glob matches, the empty one
	// included, gets the generic type and not an error.
	struct {
		const char* name;
		const char* type;
	} cases[] = {
		{"picture.png", "image/png"},
		{"PICTURE.PNG", "image/png"},
		{"/some/folder/picture.png", "image/png"},
		{"main.c", "text/x-csrc"},
		{"main.C", "text/x-c++src"},
		{"Makefile", "text/x-makefile"},
		{"makefile", "text/x-makefile"},
		{"rules.mk", "text/x-makefile"},
		{"README.first", "text/x-readme"},
		{"backup.tar.gz", "application/x-compressed-tar"},
		{"plain.gz", "application/octet-stream"},
		{"scale.wt", "image/x-heavy"},
		{"file.home", "application/x-home"},
		{"file.bad", "application/octet-stream"},
		{"nothing-known", "application/octet-stream"},
		{"", "application/octet-stream"},
	};
	for (const auto& test : cases)
		EXPECT_EQ(GuessName(test.name), test.type) << test.name;
	BMimeType type;
	// The cast picks the overload for names; a bare nullptr would fit the entry_ref overload just
	// as well and not compile.
	EXPECT_EQ(BMimeType::GuessMimeType(static_cast<const char*>(nullptr), &type), B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GuessMimeType("a.png", nullptr), B_BAD_VALUE);
}

TEST_F(MimeTypeTest, GuessesContentByTheMagicRules)
{
	using namespace std::string_literals;
	// The bytes are taken from memory, so they come as 34 12 on a little-endian machine and 12 34
	// on a big-endian one, and the row that uses them holds on both.
	uint16 word = 0x1234;
	const std::string wordBytes(reinterpret_cast<const char*>(&word), sizeof(word));
	// The s suffix keeps zero bytes: "\x89PNG\0"s is five bytes long. The two range rows put RNG
	// at offset 8, which matches, and at offset 10, which does not. In the priority row the
	// signature fills bytes 0 to 7, so RNG lands at offset 8 and both rules apply. Where no rule
	// matches, data that reads as text, UTF-8 included, is text/plain; other data and no data at
	// all get the generic type.
	struct {
		const char* description;
		std::string data;
		const char* type;
	} cases[] = {
		{"signature", "\x89PNG\r\n\x1a\n and more"s, "image/png"},
		{"both rules match, the higher priority wins", "\x89PNG\r\n\x1a\nRNG"s, "image/png"},
		{"too short for the signature", "\x89PNG\0"s, "application/octet-stream"},
		{"parent and child", "NE..ST"s, "application/x-nested"},
		{"parent without its child", "NE..XX"s, "text/plain"},
		{"under the mask", "\xf7\0rest"s, "application/x-masked"},
		{"outside the mask", "\xf7\x01rest"s, "application/octet-stream"},
		{"in the range", "........RNG"s, "application/x-ranged"},
		{"past the range", "..........RNG"s, "text/plain"},
		{"a word in the machine's order", wordBytes, "application/x-word"},
		{"an unknown part ignores its rule", "ZZ"s, "text/plain"},
		{"text", "hello\tworld\r\n\xc3\xa9t\xc3\xa9\n"s, "text/plain"},
		{"binary", "\0\1\2\3"s, "application/octet-stream"},
		{"nothing", ""s, "application/octet-stream"},
	};
	for (const auto& test : cases)
		EXPECT_EQ(GuessData(test.data), test.type) << test.description;
	BMimeType type;
	// Null data with a length and a negative length are errors of the caller, unlike the empty
	// data in the table.
	EXPECT_EQ(BMimeType::GuessMimeType(nullptr, 4, &type), B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GuessMimeType("ab", -1, &type), B_BAD_VALUE);
}

TEST_F(MimeTypeTest, GuessesEntriesByKindNameAndContent)
{
	using namespace std::string_literals;
	// The content is no PNG, so this answer can only come from the name; the next file has the
	// signature and a name that says nothing.
	WriteWholeFile(Scratch("named.png"), "whatever");
	WriteWholeFile(Scratch("unnamed"), "\x89PNG\r\n\x1a\n...."s);
	// The ending alone leaves two types open. AMBB in the content settles it for the second;
	// without a match in other.amb the first one stands.
	WriteWholeFile(Scratch("tied.amb"), "AMBB");
	WriteWholeFile(Scratch("other.amb"), "none");
	WriteWholeFile(Scratch("notes"), "just words\n");
	mkdir(Scratch("folder").c_str(), 0755);
	// The link leads to a file that would be image/png, so following it would give the wrong
	// answer.
	ASSERT_EQ(symlink("named.png", Scratch("link").c_str()), 0);
	// Nobody writes to this pipe. Opening it for reading in the ordinary way would block, so the
	// kind has to be settled before any content is read.
	ASSERT_EQ(mkfifo(Scratch("pipe").c_str(), 0600), 0);
	struct {
		const char* leaf;
		const char* type;
	} cases[] = {
		{"named.png", "image/png"},
		{"unnamed", "image/png"},
		{"tied.amb", "application/x-ambiguous-b"},
		{"other.amb", "application/x-ambiguous-a"},
		{"notes", "text/plain"},
		{"folder", B_DIRECTORY_MIME_TYPE},
		{"link", B_SYMLINK_MIME_TYPE},
		{"pipe", "inode/fifo"},
	};
	for (const auto& test : cases) {
		entry_ref ref;
		// ASSERT, not EXPECT: without a reference the guess below would have nothing to work on.
		ASSERT_EQ(get_ref_for_path(Scratch(test.leaf).c_str(), &ref), B_OK);
		BMimeType type;
		ASSERT_EQ(BMimeType::GuessMimeType(&ref, &type), B_OK) << test.leaf;
		EXPECT_STREQ(type.Type(), test.type) << test.leaf;
	}
	entry_ref missing;
	// A reference can be made for an entry that does not exist as long as its folder does; the
	// error comes only with the guess.
	ASSERT_EQ(get_ref_for_path(Scratch("missing").c_str(), &missing), B_OK);
	BMimeType type;
	EXPECT_EQ(BMimeType::GuessMimeType(&missing, &type), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BMimeType::GuessMimeType(static_cast<const entry_ref*>(nullptr), &type), B_BAD_VALUE);
}

TEST_F(MimeTypeTest, DescriptionsInTheUsersLanguage)
{
	BMimeType png("image/png");
	char description[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(png.GetShortDescription(description), B_OK);
	EXPECT_STREQ(description, "PNG image");
	ASSERT_EQ(png.GetLongDescription(description), B_OK);
	EXPECT_STREQ(description, "Portable Network Graphics");

	// The environment is changed between calls on the same object, so the language has to be
	// looked up at each call and not remembered.
	fEnvironment.Set("LANG", "de_AT.UTF-8");
	ASSERT_EQ(png.GetShortDescription(description), B_OK);
	EXPECT_STREQ(description, "PNG-Bild") << "the language without its territory";
	// LC_ALL goes before LANG, which still says German here.
	fEnvironment.Set("LC_ALL", "pt_BR.UTF-8");
	ASSERT_EQ(png.GetShortDescription(description), B_OK);
	EXPECT_STREQ(description, "Imagem PNG");
	// "C" asks for the text without translation, and again hides the German LANG.
	fEnvironment.Set("LC_ALL", "C");
	ASSERT_EQ(png.GetShortDescription(description), B_OK);
	EXPECT_STREQ(description, "PNG image");

	BMimeType source("text/x-csrc");
	ASSERT_EQ(source.GetShortDescription(description), B_OK);
	// The literal is split because A is a hexadecimal digit: written together, \xbaA would be read
	// as one escape. The three bytes before it are one UTF-8 character.
	EXPECT_STREQ(description,
		"C source & <header> \xe2\x98\xba"
		"A");
	ASSERT_EQ(source.GetLongDescription(description), B_OK);
	EXPECT_STREQ(description,
		"C source & <header> \xe2\x98\xba"
		"A")
		<< "without an acronym the long description is the short one";

	// Wrong in case and an alias at once; both have to be resolved before the description is
	// found.
	BMimeType alias("IMAGE/X-PNG");
	ASSERT_EQ(alias.GetShortDescription(description), B_OK) << "an alias names its type";
	EXPECT_STREQ(description, "PNG image");
	BMimeType plain("text/plain");
	ASSERT_EQ(plain.GetShortDescription(description), B_OK);
	EXPECT_STREQ(description, "Plain text") << "the user's folder comes first";

	// The globs know this type, as scale.wt shows above, but having a glob does not give it a
	// description.
	EXPECT_EQ(BMimeType("image/x-heavy").GetShortDescription(description), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BMimeType("image/x-unknown").GetShortDescription(description), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BMimeType("image").GetShortDescription(description), B_ENTRY_NOT_FOUND);
	// An object without a type answers with its own state before any lookup, so this is not
	// B_ENTRY_NOT_FOUND.
	EXPECT_EQ(BMimeType().GetShortDescription(description), B_NO_INIT);
	EXPECT_EQ(png.GetShortDescription(nullptr), B_BAD_VALUE);
}

TEST_F(MimeTypeTest, LongDescriptionsAreCutAtACharacter)
{
	// One byte and then 200 characters of two bytes make 401 bytes, more than the buffer holds.
	// The single a shifts the pairs: 240 bytes would end in the middle of the 120th character, so
	// the cut has to fall at 1 + 119 * 2 = 239. Without the a, a plain cut at 240 would pass as
	// well.
	std::string comment = "a";
	for (int i = 0; i < 200; i++)
		comment += "\xc3\xa9";
	WriteWholeFile(fSystem + "/image/png.xml",
		"<mime-type type=\"image/png\"><comment>" + comment + "</comment></mime-type>");
	char description[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(BMimeType("image/png").GetShortDescription(description), B_OK);
	EXPECT_EQ(strlen(description), 239u) << "119 whole characters of two bytes after the a";
	EXPECT_EQ(std::string(description), comment.substr(0, 239));
}

TEST_F(MimeTypeTest, ExtensionsInstalledTypesAndSupertypes)
{
	BMessage message;
	// Put there to show that the call clears the message it is given, not just the field it fills.
	message.AddString("stale", "x");
	// Makefile and makefile lead to this type too, but only a pattern of the form *.mk yields an
	// extension.
	ASSERT_EQ(BMimeType("text/x-makefile").GetFileExtensions(&message), B_OK);
	EXPECT_EQ(Strings(message, "extensions"), std::vector<std::string>{"mk"});
	EXPECT_FALSE(message.HasString("stale")) << "emptied first";
	// The extension is all that follows the star and its dot, not just the part after the last
	// dot.
	ASSERT_EQ(BMimeType("application/x-compressed-tar").GetFileExtensions(&message), B_OK);
	EXPECT_EQ(Strings(message, "extensions"), std::vector<std::string>{"tar.gz"});
	ASSERT_EQ(BMimeType("text/x-readme").GetFileExtensions(&message), B_OK);
	EXPECT_TRUE(Strings(message, "extensions").empty()) << "README* is no extension";
	// An unknown type is an error, while the known type above, which has no extensions, gives B_OK
	// and an empty list.
	EXPECT_EQ(BMimeType("image/x-unknown").GetFileExtensions(&message), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BMimeType("image/png").GetFileExtensions(nullptr), B_BAD_VALUE);

	ASSERT_EQ(BMimeType::GetInstalledTypes(&message), B_OK);
	const std::vector<std::string> types = Strings(message, "types");
	for (const char* type :
		{"image/png", "text/plain", "text/x-csrc", "application/x-home", "application/x-nested"})
		EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
	// An alias is missing from the list, yet IsInstalled below says true for it, because it leads
	// to an installed type.
	EXPECT_EQ(std::find(types.begin(), types.end(), "image/x-png"), types.end())
		<< "aliases are no types";
	EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));

	ASSERT_EQ(BMimeType::GetInstalledTypes("text", &message), B_OK);
	// The whole list is compared, so order counts: "+" sorts before "s", which puts text/x-c++src
	// ahead of text/x-csrc.
	EXPECT_EQ(Strings(message, "types"),
		(std::vector<std::string>{
			"text/plain", "text/x-c++src", "text/x-csrc", "text/x-makefile", "text/x-readme"}));
	// The supertype must match as a whole name. The beginning of one finds nothing, and that is
	// B_OK with an empty list.
	ASSERT_EQ(BMimeType::GetInstalledTypes("tex", &message), B_OK);
	EXPECT_TRUE(Strings(message, "types").empty());

	ASSERT_EQ(BMimeType::GetInstalledSupertypes(&message), B_OK);
	// Supertypes come in a field of their own name, not in "types".
	EXPECT_EQ(Strings(message, "super_types"),
		(std::vector<std::string>{"application", "image", "text"}));

	EXPECT_TRUE(BMimeType("image/png").IsInstalled());
	EXPECT_TRUE(BMimeType("image/x-png").IsInstalled());
	EXPECT_TRUE(BMimeType("TEXT").IsInstalled());
	EXPECT_FALSE(BMimeType("video").IsInstalled());
	EXPECT_FALSE(BMimeType("image/x-unknown").IsInstalled());
	EXPECT_FALSE(BMimeType().IsInstalled());
}

TEST_F(MimeTypeTest, AChangedDatabaseIsReadAgain)
{
	// Asking first makes sure the database has been read once; otherwise the answer below could
	// come from a first reading.
	EXPECT_EQ(GuessName("file.new"), "application/octet-stream");
	// Replaces the user's globs file as a whole, so what it said before goes too. That is why
	// plain.gz changes its type as well.
	WriteWholeFile(fHome + "/globs2", "50:application/x-new:*.new\n");
	EXPECT_EQ(GuessName("file.new"), "application/x-new");
	EXPECT_EQ(GuessName("plain.gz"), "application/gzip") << "the user's folder no longer drops it";
}

TEST_F(MimeTypeTest, WithoutADatabaseOnlyTheStringsAnswer)
{
	UseNoDatabase();
	BMimeType type("image/png");
	// The string is valid by itself; only questions that need the database fail.
	EXPECT_EQ(type.InitCheck(), B_OK);
	EXPECT_FALSE(type.IsInstalled());
	char description[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(type.GetShortDescription(description), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(type.GetLongDescription(description), B_ENTRY_NOT_FOUND);
	BMessage message;
	EXPECT_EQ(type.GetFileExtensions(&message), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BMimeType::GetInstalledTypes(&message), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BMimeType::GetInstalledSupertypes(&message), B_ENTRY_NOT_FOUND);
	BMimeType guess;
	EXPECT_EQ(BMimeType::GuessMimeType("a.png", &guess), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BMimeType::GuessMimeType("data", 4, &guess), B_ENTRY_NOT_FOUND);
	// None of the failed guesses above may have written to the output.
	EXPECT_EQ(guess.InitCheck(), B_NO_INIT);

	WriteWholeFile(Scratch("file.png"), "x");
	entry_ref file;
	ASSERT_EQ(get_ref_for_path(Scratch("file.png").c_str(), &file), B_OK);
	EXPECT_EQ(BMimeType::GuessMimeType(&file, &guess), B_ENTRY_NOT_FOUND);
	entry_ref folder;
	ASSERT_EQ(get_ref_for_path(fScratch.Path().c_str(), &folder), B_OK);
	// A folder needs no lookup, while the file before it fails even with a well-known ending.
	ASSERT_EQ(BMimeType::GuessMimeType(&folder, &guess), B_OK) << "a folder is one by its kind";
	EXPECT_STREQ(guess.Type(), B_DIRECTORY_MIME_TYPE);
}

TEST_F(MimeTypeTest, DamagedDatabaseFilesAreReadAsFarAsTheyGo)
{
	using namespace std::string_literals;
	// Each value is preceded by its length in two bytes, high byte first. The first rule says 2
	// and has OK; the second says 9, but only the five bytes of SHORT are left. The reader has to
	// stop there without reading past the end and keep the section before it.
	WriteWholeFile(fSystem + "/magic",
		"MIME-Magic\0\n[50:application/x-first]\n>0=\0\x02OK\n[50:application/x-cut]\n>0=\0\x09SHORT"s);
	EXPECT_EQ(GuessData("OK"), "application/x-first");
	EXPECT_EQ(GuessData("SHORT"), "text/plain");
	// Without the header the file gives no rules at all, so OK is plain text again.
	WriteWholeFile(fSystem + "/magic", "not magic at all");
	EXPECT_EQ(GuessData("OK"), "text/plain");
	EXPECT_EQ(GuessName("picture.png"), "image/png") << "the names still count";
}

TEST(MimeTypeInstalledTest, TheSystemDatabaseKnowsCommonTypes)
{
	if (access("/usr/share/mime/globs2", R_OK) != 0)
		GTEST_SKIP() << "no shared MIME database installed";
	// An empty folder stands in for the user's own data, so entries of whoever runs the test
	// cannot change the answers.
	TempDirectory home;
	ScopedEnvironment environment;
	environment.Set("XDG_DATA_HOME", home.Path().c_str());
	environment.Set("XDG_DATA_DIRS", "/usr/share");
	environment.Set("LC_ALL", "C");
	EXPECT_EQ(GuessName("photo.png"), "image/png");
	EXPECT_EQ(GuessName("photo.JPG"), "image/jpeg");
	// The length is given because the data holds zero bytes: 8 of signature, 4 of chunk length and
	// 4 of chunk name make 16.
	EXPECT_EQ(GuessData(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), "image/png");
	EXPECT_EQ(GuessData("%PDF-1.4\n"), "application/pdf");
	char description[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(BMimeType("image/png").GetShortDescription(description), B_OK);
	// Only checks that there is some text, as the wording belongs to the installed database.
	EXPECT_GT(strlen(description), 0u);
	BMessage extensions;
	ASSERT_EQ(BMimeType("image/png").GetFileExtensions(&extensions), B_OK);
	const std::vector<std::string> found = Strings(extensions, "extensions");
	EXPECT_NE(std::find(found.begin(), found.end(), "png"), found.end());
	EXPECT_TRUE(BMimeType("text").IsInstalled());
}

TEST_F(MimeTypeTest, MagicCutAnywhereIsReadSafely)
{
	using namespace std::string_literals;
	const std::string magic = FixtureMagic();
	const std::string png = "\x89PNG\r\n\x1a\n"s;
	bool ruleRead = false;
	// Runs from the empty file up to and including the whole one, so each possible cut is tried
	// once.
	for (size_t length = 0; length <= magic.size(); length++) {
		WriteWholeFile(fSystem + "/magic", magic.substr(0, length));
		const std::string type = GuessData(png);
		// Rules before the cut are kept: once the PNG rule is whole, it stays.
		if (ruleRead)
			EXPECT_EQ(type, "image/png") << "cut at " << length;
		else
			EXPECT_TRUE(type == "image/png" || type == B_FILE_MIME_TYPE) << length << ": " << type;
		// Carries the answer over to the next length. Until the rule has been read once, both
		// answers are accepted; from then on only image/png is.
		ruleRead = type == "image/png";
	}
	EXPECT_TRUE(ruleRead);
	WriteWholeFile(fSystem + "/magic", magic);
	EXPECT_EQ(GuessData(png), "image/png");
}

TEST_F(MimeTypeTest, ThreadsAskWhileTheDatabaseChanges)
{
	// Has to be there before the threads start: without a glob for the ending they would get the
	// generic type and count it as wrong.
	WriteWholeFile(fHome + "/globs2", "50:application/x-flipped:*.flip\n");
	std::atomic<bool> stop = false;
	std::atomic<int> wrong = 0;
	std::vector<std::thread> threads;
	for (int i = 0; i < 4; i++) {
		// The lambda holds references to stop and wrong, so the threads must be joined before
		// these go out of scope.
		threads.emplace_back([&] {
			while (!stop) {
				const std::string type = GuessName("file.flip");
				if (type != "application/x-flip" && type != "application/x-flipped")
					wrong++;
				char description[B_MIME_TYPE_LENGTH];
				// The answer is not looked at; the call makes a second kind of lookup run while
				// the database is being read again.
				BMimeType("image/png").GetShortDescription(description);
			}
		});
	}
	for (int round = 0; round < 50; round++) {
		// Replaced whole, as the database's own tool does; each time of another size.
		WriteWholeFile(fHome + "/globs2.new",
			round % 2 == 0 ? "50:application/x-flip:*.flip\n"
						   : "50:application/x-flipped:*.flip\n");
		// Renaming over the old file swaps it in one step, so a reader finds the old content or
		// the new, never half of it.
		std::filesystem::rename(fHome + "/globs2.new", fHome + "/globs2");
	}
	stop = true;
	for (std::thread& thread : threads)
		thread.join();
	// Read after the joins, when no thread can add to it any more.
	EXPECT_EQ(wrong, 0);
	// The rounds count from 0 to 49, and the last one is odd, so the longer name is what stays.
	EXPECT_EQ(GuessName("file.flip"), "application/x-flipped");
}

// `saffron settings`: the inspector run as a program, its output and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <DataIO.h>
#include <Message.h>

#include "common/RunProgram.h"
#include "common/TempDirectory.h"

using namespace saffron::test;

namespace {

// Runs the built `saffron settings` on files in a scratch directory and compares its whole output,
// its error text and its status with exact expectations. Saffron starts the program, WriteMessage
// makes input files from messages built in memory, and ExpectOneErrorLine holds the shape that
// failures share. The statuses checked are 0 for success, 1 for a name that is not in the file and
// 2 for other errors. Tests of refused changes compare the file before and after, since a failed
// set must leave it as it was.
constexpr const char* kProgram = SAFFRON_BINARY_DIR "/tools/saffron/saffron";
constexpr const char* kSample = SAFFRON_TEST_DATA_DIR "/settings-sample.flat";

class SettingsCommandTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fDirectory.IsValid()); }

	// Puts the program and its subcommand before the arguments, so an empty list runs a bare
	// `saffron settings`. The status -1 is checked here once for all tests, which then need to
	// look only at the statuses the program itself gives.
	ProgramRun Saffron(std::vector<std::string> arguments)
	{
		arguments.insert(arguments.begin(), {kProgram, "settings"});
		ProgramRun run = RunProgram(std::move(arguments), fDirectory);
		EXPECT_NE(run.status, -1) << kProgram << " did not run to its end";
		return run;
	}

	std::string Path(const std::string& leaf = "test.settings") const { return fDirectory / leaf; }

	void WriteMessage(const std::string& path, const BMessage& message)
	{
		// The message is flattened in memory first and written as one string. The string is built
		// with an explicit length because the flat form contains zero bytes.
		BMallocIO stream;
		// A fatal failure in a helper leaves only the helper: the calling test goes on, with no
		// file written.
		ASSERT_EQ(message.Flatten(&stream), B_OK);
		WriteWholeFile(
			path, std::string(static_cast<const char*>(stream.Buffer()), stream.BufferLength()));
	}

	// A failure: the status, nothing on standard output and exactly one line on standard error.
	static void ExpectOneErrorLine(const ProgramRun& run, int status, const std::string& line)
	{
		EXPECT_EQ(run.status, status);
		EXPECT_EQ(run.out, "");
		// Takes the line without its newline. Comparing the whole text also rules out a second
		// line.
		EXPECT_EQ(run.err, line + "\n");
	}

	TempDirectory fDirectory;
};

} // namespace

TEST_F(SettingsCommandTest, DumpShowsTheSamplesNineFields)
{
	const ProgramRun run = Saffron({"dump", kSample});
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.err, "");
	// Makes a string of 30 x 10 = 300 characters, which dump has to print whole, neither cut nor
	// wrapped.
	std::string note;
	for (int i = 0; i < 30; i++)
		note += "0123456789";
	// A name with several items gets an index on each, a name with one item gets none. Rectangles
	// print as left, top, right, bottom, whole floats without a decimal point, and an empty string
	// still shows its quotes.
	EXPECT_EQ(run.out,
		"what 'pref'\n"
		"window rect 100 80 499 379\n"
		"count int32 42\n"
		"show_grid bool true\n"
		"zoom float 1.5\n"
		"name string \"Saffron\"\n"
		"recent[0] string \"alpha\"\n"
		"recent[1] string \"beta gamma\"\n"
		"recent[2] string \"\"\n"
		"widths[0] int32 10\n"
		"widths[1] int32 -20\n"
		"widths[2] int32 300\n"
		"widths[3] int32 2147483647\n"
		"note string \"" +
			note +
			"\"\n"
			"origin point 3.5 -2\n");
}

TEST_F(SettingsCommandTest, DumpWritesEveryTypeNestedMessagesAndBytes)
{
	// The code 1 is not four printable characters, so dump shows it as 0x00000001, where 'test'
	// appears in quotes.
	BMessage inner(1);
	inner.AddInt8("small", -3);
	inner.AddColor("color", make_color(216, 216, 216, 255));
	BMessage message('test');
	message.AddInt16("int16", -300);
	// Too large for 32 bits, so a value cut to int32 or uint32 on the way would show.
	message.AddInt64("int64", 9000000000LL);
	// Above the int32 maximum of 2147483647: read as signed it would print as -294967296.
	message.AddUInt32("uint32", 4000000000u);
	message.AddDouble("double", 0.1);
	message.AddBool("off", false);
	// Covers the named escapes, a control byte that prints as three octal digits, and UTF-8 text
	// that must come through unchanged.
	message.AddString("escapes", "tab\tquote\"back\\slash\n\x01 Søren");
	message.AddMessage("inner", &inner);
	const char raw[] = "hello, raw bytes\x7f";
	// 16 characters and the byte 0x7f make 17, and the literal's own terminating zero is left out.
	// A row of the dump holds 16 bytes, so the last one starts a second row at offset 0x10, where
	// it appears as a dot because it is not printable.
	message.AddData("raw", B_RAW_TYPE, raw, 17, false);
	// The blank in the name makes dump quote it. The type is not one it has a word for, so it
	// shows the four-character code and the bytes.
	message.AddData("own type", 'OWNT', "ab", 2);
	WriteMessage(Path(), message);

	const ProgramRun run = Saffron({"dump", Path()});
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.out,
		"what 'test'\n"
		"int16 int16 -300\n"
		"int64 int64 9000000000\n"
		"uint32 uint32 4000000000\n"
		"double double 0.1\n"
		"off bool false\n"
		"escapes string \"tab\\tquote\\\"back\\\\slash\\n\\001 Søren\"\n"
		"inner message what 0x00000001\n"
		"    small int8 -3\n"
		"    color color 216 216 216 255\n"
		"raw raw 17 bytes\n"
		"    00000000  68 65 6c 6c 6f 2c 20 72 61 77 20 62 79 74 65 73  |hello, raw bytes|\n"
		"    00000010  7f                                               |.|\n"
		"\"own type\" 'OWNT' 2 bytes\n"
		"    00000000  61 62                                            |ab|\n");
}

TEST_F(SettingsCommandTest, GetPrintsTheFirstItemsValue)
{
	// Values look as they do in dump, strings in quotes, but without name and type. "recent" and
	// "widths" hold several items, and get prints only the first of each.
	struct {
		const char* name;
		const char* value;
	} const cases[] = {
		{"count", "42\n"},
		{"window", "100 80 499 379\n"},
		{"show_grid", "true\n"},
		{"zoom", "1.5\n"},
		{"recent", "\"alpha\"\n"},
		{"widths", "10\n"},
		{"origin", "3.5 -2\n"},
	};
	for (const auto& test : cases) {
		const ProgramRun run = Saffron({"get", kSample, test.name});
		EXPECT_EQ(run.status, 0) << test.name;
		EXPECT_EQ(run.out, test.value) << test.name;
	}
}

TEST_F(SettingsCommandTest, GetOfAMissingNameExitsWithOne)
{
	// Status 1 lets a script tell an absent name from a file that cannot be read, which gives 2.
	ExpectOneErrorLine(
		Saffron({"get", kSample, "colour"}), 1, std::string(kSample) + ": no item named colour");
}

TEST_F(SettingsCommandTest, SetWritesThroughTheStoreAndDumpShowsIt)
{
	const std::string path = Path("new.settings");
	// The runs build on each other in one file. "frame" is given as a single argument and then
	// split unevenly over two, with blanks on either side of the commas, and both forms mean 1 2 3
	// 4. "count" is set twice: the dump below shows a single item with the last value, 8, still in
	// its first place, so set replaces and does not append.
	for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
			 {"set", path, "count", "int32", "-7"},
			 {"set", path, "window", "rect", "10", "20", "300.5", "400"},
			 {"set", path, "frame", "rect", "1, 2, 3, 4"},
			 {"set", path, "frame", "rect", "1,2 ,3", "4"},
			 {"set", path, "grid", "bool", "true"},
			 {"set", path, "zoom", "float", "2.75"},
			 {"set", path, "title", "string", "two words"},
			 {"set", path, "count", "int32", "8"},
		 }) {
		const ProgramRun run = Saffron(arguments);
		EXPECT_EQ(run.status, 0) << arguments[2];
		// A successful set prints nothing on either stream.
		EXPECT_EQ(run.out + run.err, "") << arguments[2];
	}
	const ProgramRun run = Saffron({"dump", path});
	EXPECT_EQ(run.status, 0);
	// The store's own message has what code 0.
	EXPECT_EQ(run.out,
		"what 0x00000000\n"
		"count int32 8\n"
		"window rect 10 20 300.5 400\n"
		"frame rect 1 2 3 4\n"
		"grid bool true\n"
		"zoom float 2.75\n"
		"title string \"two words\"\n");
}

TEST_F(SettingsCommandTest, SetRefusesBadValuesAndTypesWithoutTouchingTheFile)
{
	const std::string path = Path();
	// Gives the file an int32 item named "count", which the last entry of cases needs in order to
	// clash with its type.
	ASSERT_EQ(Saffron({"set", path, "count", "int32", "5"}).status, 0);
	const std::string before = ReadText(path);
	// Each entry breaks one rule. 2147483648 is one above the int32 range, and 1e99 is beyond what
	// a float can hold, about 3.4e38. "point" is a type the program knows but does not write,
	// while "colour" is no type at all, so their messages differ. The last value is fine in
	// itself, but the item already holds another type.
	struct {
		std::vector<std::string> arguments;
		std::string error;
	} const cases[] = {
		{{"count", "int32", "12x"},
			"saffron settings: bad int32 value: expected a whole number from -2147483648 to "
			"2147483647"},
		{{"count", "int32", "2147483648"},
			"saffron settings: bad int32 value: expected a whole number from -2147483648 to "
			"2147483647"},
		{{"on", "bool", "maybe"}, "saffron settings: bad bool value: expected true or false"},
		{{"zoom", "float", "1e99"}, "saffron settings: bad float value: expected a number"},
		{{"frame", "rect", "1", "2", "3"},
			"saffron settings: bad rect value: expected four numbers: left top right bottom"},
		{{"title", "string", "a", "b"},
			"saffron settings: bad string value: expected one argument"},
		{{"origin", "point", "1", "2"},
			"saffron settings: cannot set items of type 'point': set writes int32, rect, bool, "
			"float "
			"and string"},
		{{"x", "colour", "1"},
			"saffron settings: unknown type 'colour': set writes int32, rect, bool, float and "
			"string"},
		{{"count", "string", "text"}, path + ": count holds int32 items, not string"},
	};
	const std::string int32Error =
		"saffron settings: bad int32 value: expected a whole number from -2147483648 to "
		"2147483647";
	const std::string floatError = "saffron settings: bad float value: expected a number";
	const std::string rectError =
		"saffron settings: bad rect value: expected four numbers: left top right bottom";
	// Blanks and signs the help does not name, empty numbers and numbers that are none.
	const std::pair<std::vector<std::string>, std::string> refusals[] = {
		{{"count", "int32", " 5"}, int32Error},
		{{"count", "int32", "+5"}, int32Error},
		{{"count", "int32", "5 "}, int32Error},
		{{"count", "int32", "-"}, int32Error},
		{{"count", "int32", ""}, int32Error},
		{{"zoom", "float", " 1.5"}, floatError},
		{{"zoom", "float", "+1.5"}, floatError},
		{{"zoom", "float", "nan"}, floatError},
		{{"zoom", "float", "inf"}, floatError},
		{{"zoom", "float", "-infinity"}, floatError},
		{{"frame", "rect", "1,,2 3 4"}, rectError},
		{{"frame", "rect", "1, 2, 3,"}, rectError},
		{{"frame", "rect", ",1 2 3 4"}, rectError},
		{{"frame", "rect", "1", "", "2", "3"}, rectError},
		{{"frame", "rect", "1 2 3 4 5"}, rectError},
		{{"frame", "rect", "1 2 3 nan"}, rectError},
	};
	// The file is compared after every refusal, not once at the end, so a failure belongs to the
	// arguments that caused it.
	for (const auto& [arguments, error] : refusals) {
		std::vector<std::string> all = {"set", path};
		all.insert(all.end(), arguments.begin(), arguments.end());
		ExpectOneErrorLine(Saffron(all), 2, error);
		EXPECT_EQ(ReadText(path), before);
	}
	for (const auto& test : cases) {
		std::vector<std::string> arguments = {"set", path};
		arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
		ExpectOneErrorLine(Saffron(arguments), 2, test.error);
		EXPECT_EQ(ReadText(path), before);
	}
}

TEST_F(SettingsCommandTest, SetLeavesAFileThatIsNoSettingsFileAlone)
{
	const std::string path = Path("notes.txt");
	// The text does not begin with the format code, so the error is at byte 0. Set has to read an
	// existing file before it writes, or the user's text would be lost.
	WriteWholeFile(path, "Dear diary, ...\n");
	ExpectOneErrorLine(Saffron({"set", path, "n", "int32", "1"}), 2,
		path + ": bad data at byte 0: not a flattened message (no 'FOB1' format code)");
	EXPECT_EQ(ReadText(path), "Dear diary, ...\n");
}

TEST_F(SettingsCommandTest, SetIntoAMissingDirectoryIsAnError)
{
	// Set creates a missing file, as "new.settings" above shows, but not a missing directory.
	const std::string path = Path("missing/app.settings");
	ExpectOneErrorLine(Saffron({"set", path, "n", "int32", "1"}), 2,
		path + ": cannot open: no such file or directory");
}

TEST_F(SettingsCommandTest, BadFilesGiveOneLineSayingWhatAndWhere)
{
	BMessage message;
	message.AddString("title", "Saffron");
	BMallocIO stream;
	ASSERT_EQ(message.Flatten(&stream), B_OK);
	std::string bytes(static_cast<const char*>(stream.Buffer()), stream.BufferLength());
	// The string item's terminating zero is the byte before the end byte and the padding.
	const size_t zero = bytes.rfind('n') + 1;
	// Overwriting one byte keeps every length in the file correct, so the reader can object only
	// to the terminator and must name exactly this offset.
	bytes[zero] = '!';
	WriteWholeFile(Path("broken"), bytes);
	ExpectOneErrorLine(Saffron({"dump", Path("broken")}), 2,
		Path("broken") + ": bad data at byte " + std::to_string(zero) +
			": string item without its terminating zero");

	WriteWholeFile(Path("empty"), "");
	ExpectOneErrorLine(
		Saffron({"dump", Path("empty")}), 2, Path("empty") + ": bad data at byte 0: no data");
	ExpectOneErrorLine(Saffron({"get", Path("missing"), "x"}), 2,
		Path("missing") + ": cannot open: no such file or directory");
	ExpectOneErrorLine(Saffron({"dump", fDirectory.Path()}), 2,
		fDirectory.Path() + ": cannot open: is a directory");
}

TEST_F(SettingsCommandTest, DamagedFilesNeverCrashTheInspector)
{
	const std::string sample = ReadText(kSample);
	// A fixed seed makes the same 24 files on every run, so a failing round can be repeated.
	uint32 seed = 12345;
	// A linear congruential generator. It relies on uint32 arithmetic wrapping modulo 2^32.
	auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
	for (int round = 0; round < 24; round++) {
		// Keeps from 0 up to size - 1 bytes, so each file is cut short by at least one byte and
		// may be empty.
		std::string bytes = sample.substr(0, next() % sample.size());
		// The test for empty avoids a remainder by zero. The new byte comes from bits 16 to 23,
		// because the lowest bits of such a generator repeat after very few steps.
		for (int change = 0; change < 8 && !bytes.empty(); change++)
			bytes[next() % bytes.size()] = static_cast<char>(next() >> 16);
		WriteWholeFile(Path("random"), bytes);
		const ProgramRun run = Saffron({"dump", Path("random")});
		// Damage may happen to leave a readable file, so 0 is allowed as well as 2. The round
		// number identifies the file that failed.
		ASSERT_TRUE(run.status == 0 || run.status == 2) << round;
		if (run.status == 2) {
			EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
		}
	}
}

TEST_F(SettingsCommandTest, UsageMistakesExitWithTwo)
{
	// Every usage error ends with this pointer to the help, unlike errors about a file's contents.
	const std::string hint = " (see saffron settings --help)";
	ExpectOneErrorLine(
		Saffron({}), 2, "saffron settings: a subcommand is missing: dump, get or set" + hint);
	ExpectOneErrorLine(Saffron({"frob"}), 2, "saffron settings: unknown subcommand frob" + hint);
	ExpectOneErrorLine(Saffron({"dump"}), 2, "saffron settings: dump takes one FILE" + hint);
	ExpectOneErrorLine(
		Saffron({"get", kSample}), 2, "saffron settings: get takes a FILE and a NAME" + hint);
	// Four arguments are given, and only the VALUE is absent.
	ExpectOneErrorLine(Saffron({"set", Path(), "n", "int32"}), 2,
		"saffron settings: set takes a FILE, a NAME, a TYPE and a VALUE" + hint);
}

TEST_F(SettingsCommandTest, HelpGoesToStandardOutput)
{
	const ProgramRun run = Saffron({"--help"});
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.out.rfind("Usage: saffron settings dump FILE\n", 0), 0u);
}

TEST_F(SettingsCommandTest, FilesThatAreNotRegularFilesAreRefusedAtOnce)
{
	// Opening a FIFO for reading normally waits for a writer. A program that did so before looking
	// at the kind of file would hang here and never report it.
	ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0666), 0);
	// The link itself is no device, so the expected message shows that the program judges what a
	// link leads to.
	ASSERT_EQ(symlink("/dev/null", Path("device").c_str()), 0);
	const std::pair<std::string, std::string> files[] = {
		{Path("fifo"), "is a FIFO"},
		{Path("device"), "is a character device"},
		{fDirectory.Path(), "is a directory"},
	};
	for (const auto& [path, kind] : files) {
		const std::string line = path + ": cannot open: " + kind;
		ExpectOneErrorLine(Saffron({"dump", path}), 2, line);
		ExpectOneErrorLine(Saffron({"get", path, "n"}), 2, line);
		ExpectOneErrorLine(Saffron({"set", path, "n", "int32", "1"}), 2, line);
	}
	struct stat info;
	ASSERT_EQ(stat(Path("fifo").c_str(), &info), 0);
	// The FIFO is still there, so the refused set did not put a regular file in its place.
	EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

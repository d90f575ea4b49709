// MSave: every call is a whole cycle on the settings file, with fixed results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <DataIO.h>
#include <settings/Save.h>

#include "common/TempDirectory.h"

using namespace saffron::test;
namespace fs = std::filesystem;

namespace {

// Exercises MSave against real files in a temporary directory made anew for each test. Most tests
// make calls on fSave, then decode the file with FileMessage or read it through a second MSave, so
// that nothing fSave still holds in memory can answer for the file. WriteMessage and
// WriteWholeFile plant contents that the store did not write. The order of calls matters, because
// fSave keeps the last message it read or changed, and a call whose read fails works on that
// message. Parameterized suites cover the integer that FindFloat returns and messages of different
// lengths.
class SaveTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fDirectory.IsValid()); }

	std::string Path(const std::string& leaf = "app.settings") const { return fDirectory / leaf; }

	// The message at the start of the file.
	static BMessage FileMessage(const std::string& path)
	{
		const std::vector<unsigned char> bytes = ReadWholeFile(path);
		BMessage message;
		// This is an EXPECT because gtest's ASSERT macros return without a value and so cannot
		// stand in a function that returns a message. After a failure the caller still gets a
		// message and its own checks go on.
		EXPECT_EQ(message.Unflatten(reinterpret_cast<const char*>(bytes.data()),
					  static_cast<ssize_t>(bytes.size())),
			B_OK);
		return message;
	}

	// Builds the file with BMessage alone, so a test can start from contents that no MSave call
	// produced. A failed ASSERT leaves only this helper; the calling test goes on.
	static void WriteMessage(const std::string& path, const BMessage& message)
	{
		BMallocIO stream;
		ASSERT_EQ(message.Flatten(&stream), B_OK);
		WriteWholeFile(
			path, std::string(static_cast<const char*>(stream.Buffer()), stream.BufferLength()));
	}

	// The iterator itself holds a descriptor on /proc/self/fd while it counts, so the result
	// includes that one. Compare two counts with each other, where the extra one cancels out, and
	// do not rely on a single count.
	static int CountOpenDescriptors()
	{
		int count = 0;
		for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
			count++;
		return count;
	}

	TempDirectory fDirectory;
	// Declared after fDirectory, so it is destroyed first, while the directory object still
	// exists.
	MSave fSave{"ignored"};
};

} // namespace

TEST_F(SaveTest, FirstFindOnAMissingFileWritesTheDefault)
{
	// Starts at a value other than the default, so the 5 seen below must have been written by the
	// call.
	int32 value = -1;
	EXPECT_EQ(fSave.FindInt32(Path().c_str(), "count", &value, 5), 0);
	EXPECT_EQ(value, 5);
	ASSERT_TRUE(fs::exists(Path()));
	const BMessage stored = FileMessage(Path());
	// The store's own code is 'pref', but the message in the file has the code 0: what is written
	// is a separate message, not the store flattened.
	EXPECT_EQ(stored.what, 0u);
	EXPECT_EQ(stored.CountNames(B_ANY_TYPE), 1);
	EXPECT_EQ(stored.FindInt32("count"), 5);
	// The new file was empty, so the read failed before the value was written.
	EXPECT_EQ(fSave.Status(), B_BAD_DATA);
}

TEST_F(SaveTest, StoreIsAPrefMessageThatHoldsNothingItself)
{
	EXPECT_EQ(fSave.what, 'pref');
	// MSave can be asked for `what` and IsEmpty like a message, yet the settings never appear
	// among its own fields, even after an Add has succeeded.
	EXPECT_TRUE(fSave.IsEmpty());
	EXPECT_EQ(fSave.Status(), B_NO_INIT);
	fSave.AddInt32(Path().c_str(), "n", 1, true);
	EXPECT_TRUE(fSave.IsEmpty());
}

TEST_F(SaveTest, ConstructingOpensAndReadsNothing)
{
	const int before = CountOpenDescriptors();
	auto* save = new MSave(nullptr);
	EXPECT_EQ(CountOpenDescriptors(), before);
	EXPECT_EQ(save->Status(), B_NO_INIT);
	delete save;
	// A name given to the constructor is not opened or created either; files are touched by the
	// Find and Add calls, which take their own path.
	MSave named(Path().c_str());
	EXPECT_FALSE(fs::exists(Path()));
}

TEST_F(SaveTest, AddWithoutReplaceKeepsTheValueButRewritesTheFile)
{
	BMessage settings;
	settings.AddInt32("count", 7);
	settings.AddString("name", "Saffron");
	WriteMessage(Path(), settings);
	// The reader ignores the checksum, so clearing it shows whether the file was written again.
	std::string bytes = ReadText(Path());
	// Bytes 4 to 7 of the flattened message hold the checksum. Zeroing them also makes the file
	// differ from what the store would write, which matters because a file that already matches is
	// left alone, as UnchangedMessageLeavesTheFileAlone shows.
	bytes.replace(4, 4, 4, '\0');
	WriteWholeFile(Path(), bytes);

	EXPECT_EQ(fSave.AddInt32(Path().c_str(), "count", 9, false), 0);
	EXPECT_EQ(FileMessage(Path()).FindInt32("count"), 7);
	// The value is still 7, so a checksum that is no longer zero is the only sign that the file
	// was written again.
	EXPECT_NE(ReadText(Path()).substr(4, 4), std::string(4, '\0'));

	EXPECT_EQ(fSave.AddInt32(Path().c_str(), "count", 9, true), 0);
	const BMessage stored = FileMessage(Path());
	EXPECT_EQ(stored.FindInt32("count"), 9);
	EXPECT_STREQ(stored.FindString("name"), "Saffron");
	EXPECT_EQ(stored.CountNames(B_ANY_TYPE), 2);
	EXPECT_EQ(fSave.Status(), B_OK);
}

TEST_F(SaveTest, EveryOperationKeepsItsTypeInBothForms)
{
	const BPath directory(fDirectory.Path().c_str());
	const std::string file = Path();
	// The first five calls add each name, alternating between a full path and a directory with a
	// leaf, both of which mean the same file. The next five replace each value through the other
	// form, so each type is stored through both.
	EXPECT_EQ(fSave.AddInt32(file.c_str(), "int", -4, false), 0);
	EXPECT_EQ(fSave.AddRect(directory, "app.settings", "rect", BRect(1, 2, 3, 4), false), 0);
	EXPECT_EQ(fSave.AddBool(file.c_str(), "bool", true, false), 0);
	EXPECT_EQ(fSave.AddFloat(directory, "app.settings", "float", 0.5f, false), 0);
	EXPECT_EQ(fSave.AddString(file.c_str(), "string", "text", false), 0);
	EXPECT_EQ(fSave.AddInt32(directory, "app.settings", "int", 8, true), 0);
	EXPECT_EQ(fSave.AddRect(file.c_str(), "rect", BRect(5, 6, 7, 8), true), 0);
	EXPECT_EQ(fSave.AddBool(directory, "app.settings", "bool", false, true), 0);
	EXPECT_EQ(fSave.AddFloat(file.c_str(), "float", 1.5f, true), 0);
	EXPECT_EQ(fSave.AddString(directory, "app.settings", "string", "more", true), 0);

	// A fresh store reads the file, not its own memory.
	MSave reader(nullptr);
	int32 integer = 0;
	BRect rect;
	bool flag = true;
	float number = 0;
	BString text;
	EXPECT_EQ(reader.FindInt32(directory, "app.settings", "int", &integer, 0), 0);
	EXPECT_EQ(integer, 8);
	EXPECT_EQ(reader.FindRect(file.c_str(), "rect", &rect, BRect()), 0);
	EXPECT_EQ(rect, BRect(5, 6, 7, 8));
	EXPECT_EQ(reader.FindBool(directory, "app.settings", "bool", &flag, true), 0);
	EXPECT_FALSE(flag);
	// The returned integer is the value cut toward zero, so 1.5 gives 1, while the exact float
	// arrives through the pointer.
	EXPECT_EQ(reader.FindFloat(file.c_str(), "float", &number, 0), 1);
	EXPECT_EQ(number, 1.5f);
	EXPECT_EQ(reader.FindString(directory, "app.settings", "string", &text, ""), 0);
	EXPECT_EQ(text, "more");
	EXPECT_EQ(reader.FindInt32(file.c_str(), "int", &integer, 0), 0);
	EXPECT_EQ(reader.FindRect(directory, "app.settings", "rect", &rect, BRect()), 0);
	EXPECT_EQ(reader.FindBool(file.c_str(), "bool", &flag, true), 0);
	EXPECT_EQ(reader.FindFloat(directory, "app.settings", "float", &number, 0), 1);
	EXPECT_EQ(reader.FindString(file.c_str(), "string", &text, ""), 0);

	const BMessage stored = FileMessage(file);
	EXPECT_EQ(stored.CountNames(B_ANY_TYPE), 5);
	type_code type;
	int32 count;
	const std::pair<const char*, type_code> fields[] = {{"int", B_INT32_TYPE},
		{"rect", B_RECT_TYPE}, {"bool", B_BOOL_TYPE}, {"float", B_FLOAT_TYPE},
		{"string", B_STRING_TYPE}};
	for (const auto& [name, expectedType] : fields) {
		ASSERT_EQ(stored.GetInfo(name, &type, &count), B_OK) << name;
		EXPECT_EQ(type, expectedType) << name;
		// One value for each name shows that the second round of Adds replaced the values and did
		// not append to them.
		EXPECT_EQ(count, 1) << name;
	}
}

TEST_F(SaveTest, FindsReturnZeroWhetherOrNotTheNameWasThere)
{
	BRect rect;
	BString text;
	int32 integer;
	// In the first round the names are missing and the defaults get stored; in the second they are
	// found. The result is 0 both times, so a caller cannot tell from it whether a name existed.
	for (int round = 0; round < 2; round++) {
		EXPECT_EQ(fSave.FindRect(Path().c_str(), "frame", &rect, BRect(0, 0, 9, 9)), 0);
		EXPECT_EQ(rect, BRect(0, 0, 9, 9));
		EXPECT_EQ(fSave.FindString(Path().c_str(), "title", &text, "Untitled"), 0);
		EXPECT_EQ(text, "Untitled");
		EXPECT_EQ(fSave.FindInt32(Path().c_str(), "count", &integer, 12), 0);
		EXPECT_EQ(integer, 12);
	}
}

TEST_F(SaveTest, FindNeverReplacesAStoredValue)
{
	int32 value = 0;
	fSave.AddInt32(Path().c_str(), "count", 3, false);
	EXPECT_EQ(fSave.FindInt32(Path().c_str(), "count", &value, 99), 0);
	EXPECT_EQ(value, 3);
	EXPECT_EQ(FileMessage(Path()).FindInt32("count"), 3);
}

TEST_F(SaveTest, FindBoolReturnsOneOrZero)
{
	bool value = false;
	fSave.AddBool(Path().c_str(), "on", true, false);
	fSave.AddBool(Path().c_str(), "off", false, false);
	// The default passed is the opposite of the stored value here and for "off", so the answers
	// can only come from the file. For "new" nothing is stored, and the default true gives 1.
	EXPECT_EQ(fSave.FindBool(Path().c_str(), "on", &value, false), 1);
	EXPECT_TRUE(value);
	EXPECT_EQ(fSave.FindBool(Path().c_str(), "off", &value, true), 0);
	EXPECT_FALSE(value);
	EXPECT_EQ(fSave.FindBool(Path().c_str(), "new", &value, true), 1);
	EXPECT_TRUE(value);
}

namespace {

// A float to store and the int32 that FindFloat should return for it; the float itself must come
// back unchanged in each case.
struct FloatCase {
	float stored;
	int32 result;
};

class SaveFindFloatTest : public testing::TestWithParam<FloatCase> {};

} // namespace

TEST_P(SaveFindFloatTest, ReturnsTheValueTruncatedTowardZero)
{
	TempDirectory directory;
	const std::string path = directory / "float.settings";
	MSave save(nullptr);
	save.AddFloat(path.c_str(), "f", GetParam().stored, false);
	float out = 0;
	EXPECT_EQ(save.FindFloat(path.c_str(), "f", &out, 0.0f), GetParam().result);
	// NaN compares unequal to itself, so EXPECT_EQ would fail even when the value came back
	// correctly.
	if (std::isnan(GetParam().stored))
		EXPECT_TRUE(std::isnan(out));
	else
		EXPECT_EQ(out, GetParam().stored);
}

// Floats just below 2^31 are 128 apart, so 2147483520 is the largest one that fits an int32. The
// next, 2147483648, is clamped to INT32_MAX, while -2147483648 fits exactly. Converting an
// out-of-range float or NaN with a plain cast is undefined in C++, hence the cases for clamping
// and for NaN giving 0.
INSTANTIATE_TEST_SUITE_P(Values, SaveFindFloatTest,
	testing::Values(FloatCase{2.75f, 2}, FloatCase{-2.75f, -2}, FloatCase{0.999f, 0},
		FloatCase{-0.5f, 0}, FloatCase{2147483520.0f, 2147483520},
		FloatCase{2147483648.0f, INT32_MAX}, FloatCase{3e9f, INT32_MAX},
		FloatCase{-2147483648.0f, INT32_MIN}, FloatCase{-3e9f, INT32_MIN},
		FloatCase{std::numeric_limits<float>::infinity(), INT32_MAX},
		FloatCase{-std::numeric_limits<float>::infinity(), INT32_MIN},
		FloatCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST_F(SaveTest, DirectoryFormUsesTheLeafAndLeavesTheCallersPathAlone)
{
	BPath directory(fDirectory.Path().c_str());
	int32 value = 0;
	EXPECT_EQ(fSave.FindInt32(directory, "leaf.settings", "n", &value, 4), 0);
	EXPECT_EQ(value, 4);
	// The leaf must be joined on a copy: a caller that reuses its BPath for the next call would
	// otherwise end up with the leaf in it twice.
	EXPECT_STREQ(directory.Path(), fDirectory.Path().c_str());
	EXPECT_EQ(FileMessage(Path("leaf.settings")).FindInt32("n"), 4);
	EXPECT_EQ(fSave.AddInt32(directory, "leaf.settings", "n", 6, true), 0);
	EXPECT_STREQ(directory.Path(), fDirectory.Path().c_str());
	EXPECT_EQ(FileMessage(Path("leaf.settings")).FindInt32("n"), 6);
}

TEST_F(SaveTest, DirectoryFormWithoutAUsableLeafOpensNothing)
{
	BPath directory(fDirectory.Path().c_str());
	int32 value = 0;
	// An absolute leaf does not replace the directory, and the unset BPath in the call after it
	// does not make the leaf relative to somewhere else. Both calls still return normally.
	EXPECT_EQ(fSave.FindInt32(directory, "/etc/absolute", "n", &value, 4), 0);
	EXPECT_EQ(value, 4);
	EXPECT_EQ(fSave.FindInt32(BPath(), "leaf", "n", &value, 5), 0);
	EXPECT_TRUE(fs::is_empty(fDirectory.Path()));
}

TEST_F(SaveTest, ShorterRewriteLeavesNothingOfTheLongerValue)
{
	const std::string longText(400, 'L');
	fSave.AddString(Path().c_str(), "text", longText.c_str(), true);
	fSave.AddString(Path().c_str(), "text", "short", true);
	const std::string after = ReadText(Path());
	const BMessage stored = FileMessage(Path());
	// Unflatten reads only the message at the start and would not notice bytes after it, so the
	// length is compared as well.
	EXPECT_EQ(after.size(), static_cast<size_t>(stored.FlattenedSize()));
	EXPECT_EQ(after.find("LLLL"), std::string::npos);

	MSave other(nullptr);
	BString text;
	EXPECT_EQ(other.FindString(Path().c_str(), "text", &text, "default"), 0);
	EXPECT_EQ(text, "short");
	EXPECT_EQ(other.Status(), B_OK);
}

TEST_F(SaveTest, MissingDirectoryGivesTheDefaultAndCreatesNothing)
{
	const std::string path = fDirectory / "missing/app.settings";
	int32 value = 0;
	EXPECT_EQ(fSave.FindInt32(path.c_str(), "n", &value, 17), 0);
	EXPECT_EQ(value, 17);
	EXPECT_FALSE(fs::exists(fDirectory / "missing"));
	// The default is still handed out, so Status is the only way for the caller to learn that
	// nothing was stored.
	EXPECT_EQ(fSave.Status(), B_ENTRY_NOT_FOUND);
}

TEST_F(SaveTest, UnopenableFileLeavesTheMessageInMemory)
{
	int32 value = 0;
	fSave.AddInt32(Path().c_str(), "n", 7, true);
	const std::string unreachable = fDirectory / "missing/app.settings";
	// The path cannot be opened, so no read replaces the message from the Add, and its 7 wins over
	// the default 1. The name "other" is not in that message, so the next call gives its default
	// 2.
	EXPECT_EQ(fSave.FindInt32(unreachable.c_str(), "n", &value, 1), 0);
	EXPECT_EQ(value, 7);
	EXPECT_EQ(fSave.FindInt32(unreachable.c_str(), "other", &value, 2), 0);
	EXPECT_EQ(value, 2);
	EXPECT_FALSE(fs::exists(fDirectory / "missing"));
}

TEST_F(SaveTest, FileThatHoldsNoMessageIsReplacedWithTheMessageHeld)
{
	fSave.AddInt32(Path().c_str(), "kept", 1, true);
	const std::string junk = Path("junk.settings");
	WriteWholeFile(junk, std::string(1000, 'x'));

	int32 value = 0;
	EXPECT_EQ(fSave.FindInt32(junk.c_str(), "n", &value, 5), 0);
	EXPECT_EQ(value, 5);
	// The write that follows succeeds, as the stored message shows, yet Status still reports the
	// failed read.
	EXPECT_EQ(fSave.Status(), B_BAD_DATA);
	const BMessage stored = FileMessage(junk);
	// A failed read leaves the message as the last file left it, so that file's names come too.
	EXPECT_EQ(stored.FindInt32("kept"), 1);
	EXPECT_EQ(stored.FindInt32("n"), 5);
	EXPECT_EQ(ReadText(junk).size(), static_cast<size_t>(stored.FlattenedSize()));
}

TEST_F(SaveTest, NameOfAnotherTypeStaysAndFindGivesTheDefault)
{
	fSave.AddString(Path().c_str(), "value", "text", true);
	// Even with replace set, an int32 neither overwrites the string nor joins it under the same
	// name.
	fSave.AddInt32(Path().c_str(), "value", 5, true);
	int32 integer = -1;
	EXPECT_EQ(fSave.FindInt32(Path().c_str(), "value", &integer, 9), 0);
	EXPECT_EQ(integer, 9);
	bool flag = false;
	EXPECT_EQ(fSave.FindBool(Path().c_str(), "value", &flag, true), 1);
	const BMessage stored = FileMessage(Path());
	EXPECT_STREQ(stored.FindString("value"), "text");
	EXPECT_EQ(stored.CountNames(B_ANY_TYPE), 1);
}

TEST_F(SaveTest, OnlyTheFirstOfSeveralValuesIsReadOrChanged)
{
	BMessage settings;
	settings.AddInt32("n", 1);
	settings.AddInt32("n", 2);
	WriteMessage(Path(), settings);
	int32 value = 0;
	EXPECT_EQ(fSave.FindInt32(Path().c_str(), "n", &value, 0), 0);
	EXPECT_EQ(value, 1);
	// Replacing changes index 0 only, so the values become 10 and 2.
	fSave.AddInt32(Path().c_str(), "n", 10, true);
	const BMessage stored = FileMessage(Path());
	EXPECT_EQ(stored.FindInt32("n", 0), 10);
	EXPECT_EQ(stored.FindInt32("n", 1), 2);
}

TEST_F(SaveTest, ReadReplacesTheWholeMessageWithTheFiles)
{
	fSave.AddInt32(Path("first").c_str(), "only-in-first", 1, true);
	BMessage second;
	second.AddInt32("only-in-second", 2);
	WriteMessage(Path("second"), second);
	// This read succeeds, so unlike a failed one it drops everything held from the first file
	// before "n" is added.
	fSave.AddInt32(Path("second").c_str(), "n", 3, true);
	const BMessage stored = FileMessage(Path("second"));
	EXPECT_FALSE(stored.HasInt32("only-in-first"));
	EXPECT_EQ(stored.FindInt32("only-in-second"), 2);
	EXPECT_EQ(stored.FindInt32("n"), 3);
}

// Files on both sides of the size the store reads at once, with an old longer message's bytes
// left behind the new one.
struct FileSizeCase {
	size_t first;
	size_t second;
};

// Adds the parameter through WithParamInterface because SaveTest already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class SaveFileSizeTest : public SaveTest, public testing::WithParamInterface<FileSizeCase> {};

TEST_P(SaveFileSizeTest, TheMessageIsReadWhateverTheFilesSize)
{
	const std::string first(GetParam().first, 'F');
	const std::string second(GetParam().second, 's');
	// The text is written, a count is added in a cycle of its own, and then the text is replaced.
	// The count must survive that replacement whether the file shrinks, as from 5000 to 10
	// characters, or grows, as from 3000 to 9000.
	fSave.AddString(Path().c_str(), "text", first.c_str(), true);
	fSave.AddInt32(Path().c_str(), "count", 7, true);
	fSave.AddString(Path().c_str(), "text", second.c_str(), true);

	MSave other(nullptr);
	BString text;
	int32 count = 0;
	// If the read failed, the fresh store would answer "default", so the text proves that the
	// whole message was read.
	EXPECT_EQ(other.FindString(Path().c_str(), "text", &text, "default"), 0);
	EXPECT_EQ(other.Status(), B_OK);
	EXPECT_EQ(text, second.c_str());
	EXPECT_EQ(other.FindInt32(Path().c_str(), "count", &count, -1), 0);
	EXPECT_EQ(count, 7);
	EXPECT_EQ(FileMessage(Path()).FindString("text"), second);
}

INSTANTIATE_TEST_SUITE_P(AroundTheFirstRead, SaveFileSizeTest,
	testing::Values(FileSizeCase{100, 10}, FileSizeCase{5000, 10}, FileSizeCase{4040, 4050},
		FileSizeCase{20000, 4500}, FileSizeCase{3000, 9000}));

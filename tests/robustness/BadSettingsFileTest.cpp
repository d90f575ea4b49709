// Damaged and hostile settings files: the store falls back to its default and replaces them with
// a good file, and the inspector refuses them in one line that names the file and the byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <DataIO.h>
#include <File.h>
#include <Message.h>
#include <MessageFormat.h>
#include <settings/Save.h>

#include "common/RunProgram.h"
#include "common/TempDirectory.h"
#include "platform/app/FlatBuilder.h"

using namespace saffron::test;
using saffron::MessageFormat;

namespace {

constexpr const char* kProgram = SAFFRON_BINARY_DIR "/tools/saffron/saffron";
constexpr const char* kSample = SAFFRON_TEST_DATA_DIR "/settings-sample.flat";
constexpr size_t kSampleSize = 553;
// The name every case asks the store for; the sample holds 42 under it.
constexpr const char* kName = "count";
constexpr int32 kDefault = 7;
// Where a file must be refused: wherever the reader finds fault.
constexpr size_t kAnyByte = SIZE_MAX;

enum class Verdict {
	Refused,
	Reads,
	// A changed value byte may still leave a good file; the store and the inspector must agree.
	Either,
};

struct BadFile {
	std::string label;
	Bytes bytes;
	Verdict verdict;
	size_t byte = kAnyByte;
};

void PrintTo(const BadFile& file, std::ostream* out)
{
	*out << file.label << " (" << file.bytes.size() << " bytes)";
}

Bytes Sample()
{
	const std::vector<unsigned char> bytes = ReadWholeFile(kSample);
	return Bytes(bytes.begin(), bytes.end());
}

// The offset of a field's name in a flattened message: its bytes behind their length byte.
size_t NameAt(const Bytes& bytes, const std::string& name)
{
	Bytes pattern{static_cast<uint8>(name.size())};
	pattern.insert(pattern.end(), name.begin(), name.end());
	return static_cast<size_t>(
			   std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) -
			   bytes.begin()) +
		1;
}

void SetWord(Bytes& bytes, size_t offset, uint32 value)
{
	for (size_t i = 0; i < 4; i++)
		bytes[offset + i] = static_cast<uint8>(value >> (8 * i));
}

Bytes FlatOf(const BMessage& message)
{
	BMallocIO stream;
	if (message.Flatten(&stream) != B_OK)
		return {};
	const uint8* data = static_cast<const uint8*>(stream.Buffer());
	return Bytes(data, data + stream.BufferLength());
}

// The sample with a second note, so that its wide field has an item count.
Bytes SampleWithTwoNotes()
{
	const Bytes sample = Sample();
	BMessage message;
	message.Unflatten(
		reinterpret_cast<const char*>(sample.data()), static_cast<ssize_t>(sample.size()));
	message.AddString("note", "second");
	return FlatOf(message);
}

// The sample with 70 more int32 items, a fixed-size field too long for the narrow form.
Bytes SampleWithManyLongs()
{
	const Bytes sample = Sample();
	BMessage message;
	message.Unflatten(
		reinterpret_cast<const char*>(sample.data()), static_cast<ssize_t>(sample.size()));
	for (int32 i = 0; i < 70; i++)
		message.AddInt32("many", i);
	return FlatOf(message);
}

Bytes Word(uint32 value)
{
	Bytes bytes;
	PutWord(bytes, value);
	return bytes;
}

// Messages inside messages `depth` levels deep, written by hand since the writer refuses more
// than its limit. The outermost holds the name the store asks for.
Bytes Chain(int depth)
{
	Bytes inner = FlatBuilder('nest').Fixed(B_INT32_TYPE, "level", Word(depth), 1).Finish();
	for (int level = depth - 1; level >= 1; level--) {
		FlatBuilder outer(level == 1 ? 'pref' : 'nest');
		if (level == 1)
			outer.Fixed(B_INT32_TYPE, kName, Word(42), 1);
		outer.Fixed(B_INT32_TYPE, "level", Word(static_cast<uint32>(level)), 1);
		inner = outer.Variable(B_MESSAGE_TYPE, "inner", {Item(inner)}).Finish();
	}
	return inner;
}

// Where the message at nesting level `level` (the outermost is 1) starts.
size_t LevelAt(const Bytes& bytes, int level)
{
	const Bytes code{'1', 'B', 'O', 'F'};
	auto at = bytes.begin();
	for (int i = 0; i < level; i++) {
		at = std::search(i == 0 ? at : at + 1, bytes.end(), code.begin(), code.end());
		if (at == bytes.end())
			return kAnyByte;
	}
	return static_cast<size_t>(at - bytes.begin());
}

std::vector<BadFile> BadFiles()
{
	const Bytes sample = Sample();
	if (sample.size() != kSampleSize)
		return {};
	std::vector<BadFile> files;

	// Every cut. The reader checks the format code, then the header, then that the size the
	// header gives is there.
	for (size_t length = 0; length < sample.size(); length++) {
		const size_t byte = length == 0 ? 0 : length < 17 ? length : 8;
		files.push_back({"Truncated" + std::to_string(length),
			Bytes(sample.begin(), sample.begin() + static_cast<ptrdiff_t>(length)),
			Verdict::Refused, byte});
	}
	files.push_back({"Whole", sample, Verdict::Reads});

	// One bit of every byte. The checksum, the what code and header flags 0 still read.
	for (size_t offset = 0; offset < sample.size(); offset++) {
		const int bit = static_cast<int>(offset % 8);
		Bytes bytes = sample;
		bytes[offset] ^= static_cast<uint8>(1u << bit);
		BadFile file{
			"Flip" + std::to_string(offset) + "Bit" + std::to_string(bit), bytes, Verdict::Either};
		if (offset < 4) {
			file.verdict = Verdict::Refused;
			file.byte = 0;
		} else if (offset < 8 || (offset >= 12 && offset <= 16)) {
			file.verdict = Verdict::Reads;
		} else if (offset < 12) {
			file.verdict = Verdict::Refused;
		} else if (offset == sample.size() - 1) {
			file.verdict = Verdict::Refused;
			file.byte = offset;
		}
		files.push_back(file);
	}

	// Item counts beyond the items there are. "recent" holds three strings in a narrow field,
	// "widths" four int32s.
	const size_t recent = NameAt(sample, "recent");
	const size_t recentEnd = recent + 6 + sample[recent - 2];
	const size_t widths = NameAt(sample, "widths");
	for (uint8 count : {4, 255}) {
		Bytes bytes = sample;
		bytes[recent - 3] = count;
		files.push_back(
			{"RecentCount" + std::to_string(count), bytes, Verdict::Refused, recentEnd});
	}
	for (uint8 count : {5, 255}) {
		Bytes bytes = sample;
		bytes[widths - 3] = count;
		files.push_back(
			{"WidthsCount" + std::to_string(count), bytes, Verdict::Refused, widths - 2});
	}
	const Bytes twoNotes = SampleWithTwoNotes();
	const size_t note = NameAt(twoNotes, "note");
	const Bytes manyLongs = SampleWithManyLongs();
	const size_t many = NameAt(manyLongs, "many");
	for (uint32 count : {3u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
		Bytes bytes = twoNotes;
		SetWord(bytes, note - 9, count);
		const size_t notesEnd = note + 4 + WordAt(twoNotes, note - 5);
		files.push_back({"NoteCount" + std::to_string(count), bytes, Verdict::Refused, notesEnd});
		bytes = manyLongs;
		SetWord(bytes, many - 9, count);
		files.push_back({"ManyCount" + std::to_string(count), bytes, Verdict::Refused, many - 5});
	}

	// Data lengths beyond the data there is: the note's wide one, the widths' narrow one.
	const size_t sampleNote = NameAt(sample, "note");
	for (uint32 length : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
		Bytes bytes = sample;
		SetWord(bytes, sampleNote - 5, length);
		files.push_back(
			{"NoteLength" + std::to_string(length), bytes, Verdict::Refused, sampleNote - 5});
	}
	{
		// One byte more than its one item takes, padding included: a byte no item accounts for.
		Bytes bytes = sample;
		const uint32 length = WordAt(sample, sampleNote - 5);
		SetWord(bytes, sampleNote - 5, length + 1);
		files.push_back({"NoteLengthOneMore", bytes, Verdict::Refused, sampleNote + 4 + length});
		bytes = sample;
		bytes[widths - 2] = 255;
		files.push_back({"WidthsLength255", bytes, Verdict::Refused, widths - 2});
	}

	// A name of no bytes, in a narrow and in a wide field.
	for (const char* name : {kName, "note"}) {
		Bytes bytes = sample;
		const size_t at = NameAt(sample, name);
		bytes[at - 1] = 0;
		files.push_back(
			{std::string("NameLengthZero") + static_cast<char>(toupper(name[0])) + (name + 1),
				bytes, Verdict::Refused, at - 1});
	}

	// No end byte: something else in its place, or none with the size shortened to match.
	{
		Bytes bytes = sample;
		bytes.back() = 0x01;
		files.push_back({"EndByteNotZero", bytes, Verdict::Refused, sample.size() - 1});
		bytes = sample;
		bytes.pop_back();
		SetWord(bytes, 8, static_cast<uint32>(bytes.size()));
		files.push_back(
			{"EndByteDroppedWithItsSize", bytes, Verdict::Refused, NameAt(sample, "origin") - 2});
	}

	// Nesting at the limit reads; deeper is refused where the level too many starts.
	const int limit = MessageFormat::kMaxNesting;
	files.push_back({"Nested" + std::to_string(limit), Chain(limit), Verdict::Reads});
	for (int depth : {limit + 1, limit + 8}) {
		const Bytes bytes = Chain(depth);
		files.push_back(
			{"Nested" + std::to_string(depth), bytes, Verdict::Refused, LevelAt(bytes, limit + 1)});
	}
	return files;
}

class BadSettingsFileTest : public testing::TestWithParam<BadFile> {
protected:
	void SetUp() override { ASSERT_TRUE(fDirectory.IsValid()); }

	// The refusal: exit status 2, nothing on standard output and one line on standard error
	// that names the file and the byte. Returns the byte.
	static size_t ExpectRefusedInOneLine(const ProgramRun& run, const std::string& path)
	{
		EXPECT_EQ(run.status, 2);
		EXPECT_EQ(run.out, "");
		EXPECT_TRUE(std::count(run.err.begin(), run.err.end(), '\n') == 1 && run.err.back() == '\n')
			<< run.err;
		const std::string head = path + ": bad data at byte ";
		EXPECT_EQ(run.err.rfind(head, 0), 0u) << run.err;
		if (run.err.rfind(head, 0) != 0)
			return kAnyByte;
		size_t digits;
		const size_t byte = std::stoul(run.err.substr(head.size()), &digits);
		const std::string rest = run.err.substr(head.size() + digits);
		EXPECT_GT(rest.size(), std::string(": \n").size()) << run.err;
		EXPECT_EQ(rest.rfind(": ", 0), 0u) << run.err;
		return byte;
	}

	TempDirectory fDirectory;
};

} // namespace

TEST(BadSettingsFileTableTest, SampleIsThere)
{
	EXPECT_EQ(Sample().size(), kSampleSize);
}

TEST_P(BadSettingsFileTest, StoreFallsBackAndInspectorNamesTheByte)
{
	const BadFile& file = GetParam();
	const std::string path = fDirectory / "bad.settings";
	WriteWholeFile(path, std::string(file.bytes.begin(), file.bytes.end()));

	BMessage read;
	const bool reads = read.Unflatten(reinterpret_cast<const char*>(file.bytes.data()),
						   static_cast<ssize_t>(file.bytes.size())) == B_OK;
	if (file.verdict != Verdict::Either) {
		ASSERT_EQ(reads, file.verdict == Verdict::Reads);
	}

	// A changed value that still reads is a good file, which the inspector's own tests cover.
	if (!reads || file.verdict == Verdict::Reads) {
		const ProgramRun run = RunProgram({kProgram, "settings", "dump", path}, fDirectory);
		if (reads) {
			EXPECT_EQ(run.status, 0);
			EXPECT_EQ(run.err, "");
			EXPECT_NE(run.out, "");
		} else {
			const size_t byte = ExpectRefusedInOneLine(run, path);
			if (file.byte != kAnyByte)
				EXPECT_EQ(byte, file.byte) << run.err;
			else
				EXPECT_LE(byte, file.bytes.size()) << run.err;
		}
	}

	// What a fresh store must make of the file: the default over a file that does not read, else
	// the file's message with the default added when the name holds no int32.
	BMessage expected;
	if (reads)
		expected = read;
	if (!expected.HasInt32(kName))
		expected.AddInt32(kName, kDefault);
	int32 wanted = kDefault;
	expected.FindInt32(kName, &wanted);

	MSave save(nullptr);
	int32 out = -1;
	EXPECT_EQ(save.FindInt32(path.c_str(), kName, &out, kDefault), 0);
	EXPECT_EQ(out, wanted);
	if (!reads) {
		EXPECT_EQ(out, kDefault);
	}

	// The file now holds exactly that message, nothing of the old bytes behind it.
	const Bytes expectedFlat = FlatOf(expected);
	ASSERT_FALSE(expectedFlat.empty());
	const std::vector<unsigned char> after = ReadWholeFile(path);
	EXPECT_EQ(Bytes(after.begin(), after.end()), expectedFlat);
	BFile written(path.c_str(), B_READ_ONLY);
	BMessage again;
	ASSERT_EQ(again.Unflatten(&written), B_OK);
	EXPECT_EQ(FlatOf(again), expectedFlat);
}

INSTANTIATE_TEST_SUITE_P(Table, BadSettingsFileTest, testing::ValuesIn(BadFiles()),
	[](const testing::TestParamInfo<BadFile>& info) { return info.param.label; });

// The writer refuses what the reader would: a message nested too deep writes no byte.
TEST(BadSettingsFileTableTest, TooDeepMessageIsNotWrittenAtAll)
{
	TempDirectory directory;
	ASSERT_TRUE(directory.IsValid());
	const std::string path = directory / "deep.settings";
	const Bytes sample = Sample();
	WriteWholeFile(path, std::string(sample.begin(), sample.end()));

	for (int depth : {MessageFormat::kMaxNesting + 1, MessageFormat::kMaxNesting}) {
		BMessage message('nest');
		for (int level = depth - 1; level >= 1; level--) {
			BMessage outer('nest');
			outer.AddMessage("inner", &message);
			message = outer;
		}
		BFile file(path.c_str(), B_READ_WRITE);
		ASSERT_EQ(file.InitCheck(), B_OK);
		if (depth > MessageFormat::kMaxNesting) {
			EXPECT_EQ(message.Flatten(&file), B_BAD_VALUE);
			EXPECT_EQ(
				ReadWholeFile(path), std::vector<unsigned char>(sample.begin(), sample.end()));
		} else {
			ASSERT_EQ(message.Flatten(&file), B_OK);
			BFile back(path.c_str(), B_READ_ONLY);
			BMessage read;
			EXPECT_EQ(read.Unflatten(&back), B_OK);
			EXPECT_EQ(FlatOf(read), FlatOf(message));
		}
	}
}

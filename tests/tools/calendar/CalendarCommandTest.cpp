// `saffron calendar` run as a program: its notification lines, its picture, its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <render/PngFile.h>
#include <render/Surface.h>

#include "common/TempDirectory.h"
#include "common/RunProgram.h"

using namespace saffron::test;

namespace {

// Runs the built program as a child process with the `calendar` command and checks its exit
// status, both output streams and the PNG it saves. Calendar puts the program and command before a
// test's arguments, and Line builds the exact text expected for a click. With the default boxes
// the picture has a 20 pixel band of day names above six rows of seven 80 x 80 boxes. A click at
// x,y therefore falls in column x / 80 + 1 and row (y - 20) / 80 + 1.
constexpr const char* kProgram = SAFFRON_BINARY_DIR "/tools/saffron/saffron";

class CalendarCommandTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fScratch.IsValid()); }

	ProgramRun Calendar(std::vector<std::string> arguments)
	{
		// The vector is taken by value, so the insertion leaves the caller's arguments as they
		// were for later failure messages.
		arguments.insert(arguments.begin(), {kProgram, "calendar"});
		return RunProgram(arguments, fScratch);
	}

	std::string Path(const char* leaf) const { return fScratch / leaf; }

	TempDirectory fScratch;
};

// Ends with a newline, so lines can be joined and compared with the whole output; a missing, extra
// or reordered notification then fails the test.
std::string Line(const char* button, int day, int month = 1, int year = 2000)
{
	return std::string("button=") + button + " day=" + std::to_string(day) +
		" month=" + std::to_string(month) + " year=" + std::to_string(year) + "\n";
}

// Compares exactly and ignores alpha.
bool HasColor(
	const saffron::render::Surface& picture, int32 x, int32 y, uint8 red, uint8 green, uint8 blue)
{
	const rgb_color color = picture.ColorAt(x, y);
	return color.red == red && color.green == green && color.blue == blue;
}

} // namespace

TEST_F(CalendarCommandTest, EachClickPrintsOneNotificationLine)
{
	// Weeks start on Monday, so 1 January 2000, a Saturday, is in column 6. The click at 40,430
	// falls in column 1 of row 6, day 31. The next two hit an empty box and the name band, and
	// report the day still selected, 31. The last falls in column 4 of row 3, day 13. Button value
	// 2 is reported as secondary, and 3 as primary.
	const ProgramRun run =
		Calendar({"--year", "2000", "--month", "1", "--day", "15", "--click", "440,30", "--click",
			"40,430,2", "--click", "360,30", "--click", "300,10,3", "--click", "250,200,1"});
	EXPECT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.out,
		Line("PrimaryMouseButton", 1) + Line("SecondaryMouseButton", 31) +
			Line("PrimaryMouseButton", 31) + Line("PrimaryMouseButton", 31) +
			Line("PrimaryMouseButton", 13));
}

TEST_F(CalendarCommandTest, StyleBoxSizeAndPlaceChangeWhatAClickHits)
{
	// Clicks count from the calendar's own corner, not the screen's, so --at does not shift them.
	// At 464,268 the 560 x 500 calendar ends exactly at 1024 x 768, and 559,99 is the last pixel
	// of column 7 in row 1, day 2. The click at 80,20 is the first pixel of column 2, where 1
	// February 2000, a Tuesday, stands.
	const struct {
		std::vector<std::string> arguments;
		std::string out;
	} cases[] = {
		// In the American style 1 January 2000 stands in column 7.
		{{"--american", "--click", "500,30", "--click", "440,30"},
			Line("PrimaryMouseButton", 1) + Line("PrimaryMouseButton", 1)},
		// 40 x 30 boxes: day 1 in column 6 (200 to 239) of row 1 (20 to 49).
		{{"--box", "40x30", "--click", "220,40", "--click", "20,190"},
			Line("PrimaryMouseButton", 1) + Line("PrimaryMouseButton", 31)},
		{{"--at", "0,0", "--click", "440,30"}, Line("PrimaryMouseButton", 1)},
		// At the screen's bottom right corner.
		{{"--at", "464,268", "--click", "559,99"}, Line("PrimaryMouseButton", 2)},
		{{"--month", "2", "--click", "80,20"}, Line("PrimaryMouseButton", 1, 2)},
		{{"--year", "2024", "--month", "12", "--language", "1", "--colorful", "--click",
			 "480,20,2"},
			Line("SecondaryMouseButton", 1, 12, 2024)},
	};
	for (const auto& c : cases) {
		std::vector<std::string> arguments = c.arguments;
		// The command needs both a year and a month and refuses an option given twice, so each is
		// added only when the case lacks it. The third character tells them apart: 'y' for --year,
		// 'm' for --month.
		for (const char* date : {"--year", "--month"}) {
			if (std::find(arguments.begin(), arguments.end(), date) == arguments.end())
				arguments.insert(arguments.begin(), {date, date[2] == 'y' ? "2000" : "1"});
		}
		const ProgramRun run = Calendar(arguments);
		EXPECT_EQ(run.status, 0) << testing::PrintToString(arguments) << run.err;
		EXPECT_EQ(run.out, c.out) << testing::PrintToString(arguments);
	}
}

TEST_F(CalendarCommandTest, ThePictureIsTheCalendarAfterTheClicks)
{
	const std::string png = Path("jan2000.png");
	const ProgramRun run = Calendar(
		{"--year", "2000", "--month", "1", "--colorful", "--click", "40,430", "--png", png});
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(run.out, Line("PrimaryMouseButton", 31));
	saffron::render::Surface picture;
	ASSERT_EQ(saffron::render::PngFile::Read(png.c_str(), picture), B_OK);
	// Seven columns of 80 make 560, and the band of 20 with six rows of 80 makes 500.
	EXPECT_EQ(picture.Width(), 560);
	EXPECT_EQ(picture.Height(), 500);
	// Day 1 in column 6 (grey blue), day 3 in column 1 (light yellow), day 31 selected, the
	// empty cells and the name band on the background.
	EXPECT_TRUE(HasColor(picture, 440, 60, 179, 192, 219));
	EXPECT_TRUE(HasColor(picture, 40, 140, 225, 216, 138));
	// The selected day 31 fills x 0 to 79 and y 420 to 499. Its left edge is black and its right
	// edge, checked next, is light.
	EXPECT_TRUE(HasColor(picture, 0, 460, 0, 0, 0));
	EXPECT_TRUE(HasColor(picture, 79, 460, 230, 230, 230));
	EXPECT_TRUE(HasColor(picture, 40, 60, 216, 216, 216));
	EXPECT_TRUE(HasColor(picture, 120, 460, 216, 216, 216));
	EXPECT_TRUE(HasColor(picture, 75, 10, 216, 216, 216));
	// Counts the pixels in the first column's part of the name band that differ from the
	// background. A low threshold shows that a name was drawn without tying the test to the exact
	// shapes of the letters.
	int32 ink = 0;
	for (int32 x = 0; x < 80; x++) {
		for (int32 y = 0; y < 20; y++)
			ink += HasColor(picture, x, y, 216, 216, 216) ? 0 : 1;
	}
	EXPECT_GT(ink, 30);
}

TEST_F(CalendarCommandTest, BadArgumentsGiveOneLineAndStatusTwo)
{
	// Many cases sit just past a limit: x 560 is one beyond the last pixel, 29 February does not
	// exist in 2001, seven boxes of 200 need 1400 pixels, and 500 + 560 passes the 1024 pixel
	// width.
	const std::vector<std::vector<std::string>> cases = {
		{},
		{"--month", "1"},
		{"--year", "2000"},
		{"--year", "1999", "--month", "1"},
		{"--year", "20x0", "--month", "1"},
		{"--year", "99999999999", "--month", "1"},
		{"--year", "2000", "--month", "0"},
		{"--year", "2000", "--month", "13"},
		{"--year", "2000", "--month", " 1"},
		{"--year", "2000", "--month", "1", "--day", "0"},
		{"--year", "2000", "--month", "1", "--day", "32"},
		{"--year", "2001", "--month", "2", "--day", "29"},
		{"--year", "2000", "--month", "4", "--day", "31"},
		{"--year", "2000", "--month", "1", "--language", "12"},
		{"--year", "2000", "--month", "1", "--language", "-1"},
		{"--year", "2000", "--month", "1", "--box", "0x80"},
		{"--year", "2000", "--month", "1", "--box", "80"},
		{"--year", "2000", "--month", "1", "--box", "80x80x80"},
		{"--year", "2000", "--month", "1", "--box", "1001x80"},
		{"--year", "2000", "--month", "1", "--at", "10"},
		{"--year", "2000", "--month", "1", "--click", "560,30"},
		{"--year", "2000", "--month", "1", "--click", "-1,30"},
		{"--year", "2000", "--month", "1", "--click", "30,500"},
		{"--year", "2000", "--month", "1", "--click", "30"},
		{"--year", "2000", "--month", "1", "--click", "3,4,0"},
		{"--year", "2000", "--month", "1", "--click", "3,4,8"},
		{"--year", "2000", "--month", "1", "--click", "3,4,1,1"},
		{"--year", "2000", "--month", "1", "--png", ""},
		{"--year", "2000", "--month", "1", "--year", "2001"},
		{"--year", "2000", "--month", "1", "--colorful", "--colorful"},
		{"--year", "2000", "--month", "1", "--day"},
		{"--year", "2000", "--month", "1", "--weeks"},
		{"--year", "2000", "--month", "1", "extra"},
		// Too large for the 1024 x 768 screen, or beyond its edge.
		{"--year", "2000", "--month", "1", "--box", "200x80", "--click", "5,5"},
		{"--year", "2000", "--month", "1", "--at", "500,500", "--png", "x.png"},
		{"--year", "2000", "--month", "1", "--at", "-1,0", "--click", "5,5"},
		// Headless, with nothing to click and nothing to save.
		{"--year", "2000", "--month", "1"},
	};
	for (const auto& arguments : cases) {
		const ProgramRun run = Calendar(arguments);
		const std::string args = testing::PrintToString(arguments);
		EXPECT_EQ(run.status, 2) << args;
		// Some cases contain a valid click, so empty output shows that the arguments are all
		// checked before any click is reported.
		EXPECT_EQ(run.out, "") << args;
		// rfind with position 0 can match only at the start, which makes this a prefix test.
		EXPECT_EQ(run.err.rfind("saffron calendar: ", 0), 0u) << args << run.err;
		EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << run.err;
	}
}

TEST_F(CalendarCommandTest, APictureThatCannotBeWrittenGivesStatusOne)
{
	// The arguments themselves are valid and --png alone is enough to do, so the failure comes
	// from writing and gives status 1, not the 2 used for bad arguments.
	const ProgramRun run =
		Calendar({"--year", "2000", "--month", "1", "--png", Path("no-such-directory/x.png")});
	EXPECT_EQ(run.status, 1);
	EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
}

TEST_F(CalendarCommandTest, HelpDescribesTheCommand)
{
	// Help works without the otherwise required year and month, and goes to standard output with
	// status 0.
	const ProgramRun run = Calendar({"--help"});
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.out.rfind("Usage: saffron calendar --year Y --month M", 0), 0u) << run.out;
	for (const char* option :
		{"--day", "--american", "--colorful", "--language", "--box", "--at", "--click", "--png"})
		EXPECT_NE(run.out.find(option), std::string::npos) << option;
	EXPECT_EQ(run.err, "");
}

// `saffron gallery` run as a program: the tour's steps and pictures, and its settings kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <File.h>
#include <Message.h>
#include <Rect.h>
#include <settings/Save.h>

#include "common/RunProgram.h"
#include "common/TempDirectory.h"

using namespace saffron::test;

namespace {

// Runs the built `saffron gallery` as a separate program and judges it from outside, by its exit
// status, its two output streams, its pictures and the settings file it leaves. LinesOf cuts the
// output into lines, and StepsOf and NotificationsOf pick out the two line formats the tests
// check. The fixture points HOME and XDG_CONFIG_HOME into a scratch directory before a test runs
// the program, so even the user's own file is a temporary one. Tests that need earlier state write
// it with MSave, run the program and then read the file back.
constexpr const char* kProgram = SAFFRON_BINARY_DIR "/tools/saffron/saffron";
// The screen the tests run on (see tests/CMakeLists.txt).
constexpr uint32 kScreenWidth = 1024;
constexpr uint32 kScreenHeight = 768;

struct Step {
	int number;
	std::string what;
	std::string path;
};

// Splits at newlines and drops them. A final newline adds no empty line, while a last line without
// one is kept: "a\nb" and "a\nb\n" both give "a" and "b". Empty lines in between stay.
std::vector<std::string> LinesOf(const std::string& output)
{
	std::vector<std::string> lines;
	size_t start = 0;
	while (start < output.size()) {
		size_t end = output.find('\n', start);
		if (end == std::string::npos)
			end = output.size();
		lines.push_back(output.substr(start, end - start));
		start = end + 1;
	}
	return lines;
}

// The lines "N what: PATH.png" of the tour's output.
std::vector<Step> StepsOf(const std::string& output)
{
	std::vector<Step> steps;
	for (const std::string& line : LinesOf(output)) {
		// The first space ends the number and the last ": " starts the path, so the description
		// may itself hold spaces and colons. In "3 Click: /t/03-a.png" the space is at 1 and the
		// colon at 7, which gives 3, "Click" and "/t/03-a.png".
		const size_t space = line.find(' ');
		const size_t colon = line.rfind(": ");
		// Other output, such as the "settings: " line, is skipped here. The tests also guard the
		// code below: a non-empty run of digits before the space is what stoi needs, a colon after
		// the space keeps the length from wrapping, and the size test comes before size() - 4 is
		// computed.
		if (space == 0 || space == std::string::npos || colon == std::string::npos ||
			colon < space || line.size() < 4 || line.compare(line.size() - 4, 4, ".png") != 0 ||
			line.find_first_not_of("0123456789") != space)
			continue;
		steps.push_back(Step{std::stoi(line.substr(0, space)),
			line.substr(space + 1, colon - space - 1), line.substr(colon + 2)});
	}
	return steps;
}

// A notification line as the calendar's window prints it.
struct Notification {
	std::string button;
	int day;
	int month;
	int year;
};

std::vector<Notification> NotificationsOf(const std::string& output)
{
	std::vector<Notification> notifications;
	for (const std::string& line : LinesOf(output)) {
		char button[32];
		Notification notification;
		char rest;
		// The width 31 leaves room for the terminating zero in button. The last %c matches only if
		// something follows the year, which makes the result 5, so exactly 4 means the line ends
		// after the year.
		if (sscanf(line.c_str(), "button=%31s day=%d month=%d year=%d%c", button, &notification.day,
				&notification.month, &notification.year, &rest) == 4) {
			notification.button = button;
			notifications.push_back(notification);
		}
	}
	return notifications;
}

// The width and height in a PNG file's header, or 0 x 0 when it is not a PNG.
std::pair<uint32, uint32> PngSize(const std::string& path)
{
	const std::vector<unsigned char> bytes = ReadWholeFile(path);
	static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	// 24 bytes cover all that is read here: 8 of signature, 4 of chunk length, 4 of chunk type,
	// then width and height with 4 each. The length is tested first, so the later reads stay in
	// range.
	if (bytes.size() < 24 ||
		!std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
		std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
		return {0, 0};
	// PNG stores numbers with the high byte first: 0, 0, 4, 0 is 1024. Each byte is widened before
	// its shift, so a high byte of 128 or more does not run into the sign of an int.
	auto word = [&](size_t at) {
		return uint32(bytes[at]) << 24 | uint32(bytes[at + 1]) << 16 | uint32(bytes[at + 2]) << 8 |
			uint32(bytes[at + 3]);
	};
	return {word(16), word(20)};
}

// The settings file's message, or an empty one with what code 0 when it cannot be read.
BMessage ReadSettings(const std::string& path)
{
	BMessage settings;
	BFile file(path.c_str(), B_READ_ONLY);
	// A file that does not open leaves the message empty, so the failure shows in the caller's
	// checks of the fields.
	if (file.InitCheck() == B_OK)
		settings.Unflatten(&file);
	return settings;
}

// Googletest builds a new fixture for each test, so no pictures or settings pass from one test to
// the next through fScratch.
class GalleryCommandTest : public testing::Test {
protected:
	void SetUp() override
	{
		// A fatal failure here keeps the test body from running, so nothing is written under an
		// unusable path.
		ASSERT_TRUE(fScratch.IsValid());
		std::filesystem::create_directories(fScratch / "home");
		// Only the home directory is made. Tests that put a file at SettingsPath must first make
		// the directories above it.
		setenv("HOME", (fScratch / "home").c_str(), 1);
		setenv("XDG_CONFIG_HOME", (fScratch / "config").c_str(), 1);
	}

	ProgramRun Gallery(std::vector<std::string> arguments)
	{
		arguments.insert(arguments.begin(), {kProgram, "gallery"});
		return RunProgram(std::move(arguments), fScratch);
	}

	// Without --settings the tour keeps its state beside its pictures, as gallery.settings in the
	// same directory.
	ProgramRun Tour(const std::string& shots) { return Gallery({"--out", fScratch / shots}); }
	// A tour that keeps its state in the file `settings` names.
	ProgramRun Tour(const std::string& shots, const std::string& settings)
	{
		return Gallery({"--out", fScratch / shots, "--settings", settings});
	}

	// The user's own file.
	std::string SettingsPath() const { return fScratch / "config/saffron/gallery.settings"; }
	std::string KeptPath() const { return fScratch / "kept/gallery.settings"; }

	TempDirectory fScratch;
};

} // namespace

TEST_F(GalleryCommandTest, TourWritesAPictureOfTheWholeScreenAfterEveryStep)
{
	const ProgramRun run = Tour("shots");
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(run.err, "");

	const std::vector<Step> steps = StepsOf(run.out);
	// A lower bound, so the tour can gain steps without a change here. It also keeps the loop from
	// passing on an empty list.
	ASSERT_GE(steps.size(), 8u) << run.out;
	for (size_t i = 0; i < steps.size(); i++) {
		const Step& step = steps[i];
		// Numbers run from 1 without gaps, in the order printed.
		EXPECT_EQ(step.number, int(i + 1)) << step.what;
		const std::string leaf = std::filesystem::path(step.path).filename();
		char prefix[8];
		snprintf(prefix, sizeof(prefix), "%02d-", step.number);
		// rfind with position 0 can match only at the start, so this means "begins with": step 3
		// needs a name that starts with "03-".
		EXPECT_EQ(leaf.rfind(prefix, 0), 0u) << step.path;
		EXPECT_EQ(std::filesystem::path(step.path).parent_path(), fScratch / "shots");
		EXPECT_EQ(PngSize(step.path), std::make_pair(kScreenWidth, kScreenHeight)) << step.path;
	}
	// Only .png files count, because the tour's settings file lies in the same directory. Equal
	// totals mean that no picture was left without a step line.
	size_t pictures = 0;
	for (const auto& entry : std::filesystem::directory_iterator(fScratch / "shots"))
		pictures += entry.path().extension() == ".png";
	EXPECT_EQ(pictures, steps.size());
}

TEST_F(GalleryCommandTest, TourPrintsEveryCalendarNotificationAndKeepsTheDateAndPlace)
{
	// Nothing has made the "kept" directory yet, so the tour has to create it before it can save
	// there.
	const ProgramRun first = Tour("first", KeptPath());
	ASSERT_EQ(first.status, 0) << first.err;
	EXPECT_NE(first.out.find("settings: " + KeptPath() + " (new)\n"), std::string::npos)
		<< first.out;
	const std::vector<Notification> notifications = NotificationsOf(first.out);
	ASSERT_EQ(notifications.size(), 2u) << first.out;
	EXPECT_EQ(notifications[0].button, "PrimaryMouseButton");
	EXPECT_EQ(notifications[0].day, 14);
	EXPECT_EQ(notifications[1].button, "SecondaryMouseButton");
	EXPECT_EQ(notifications[1].day, 21);
	// Wraps at the end of the year: 6 gives 7, and 12 gives 12 % 12 + 1 = 1.
	EXPECT_EQ(notifications[1].month, notifications[0].month % 12 + 1);

	// The tour clicked day 14, moved to the next month and then clicked day 21 there.
	const BMessage saved = ReadSettings(KeptPath());
	int32 month = saved.FindInt32("month");
	int32 year = saved.FindInt32("year");
	EXPECT_EQ(saved.FindInt32("day"), 21);
	EXPECT_EQ(month, notifications[1].month);
	EXPECT_EQ(year, notifications[1].year);
	// Stops the test unless a plausible year was saved, as the texts expected from the second run
	// are built from it.
	ASSERT_GE(year, 2000);

	// A place the user gave the window, as the second run finds it.
	MSave store(nullptr);
	// Replaces the frame between the two runs. The rectangle ends at 984, 695 and so lies wholly
	// on the 1024 x 768 screen, which makes it a place the second run can use, unlike the one in
	// UnusableSavedValuesAreIgnored.
	store.AddRect(KeptPath().c_str(), "frame", BRect(5, 6, 984, 695), true);

	const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
		"August", "September", "October", "November", "December"};
	const ProgramRun second = Tour("second", KeptPath());
	ASSERT_EQ(second.status, 0) << second.err;
	const std::string restored = "settings: " + KeptPath() + " (restored 21 " + kMonths[month - 1] +
		" " + std::to_string(year) + ")\n";
	EXPECT_NE(second.out.find(restored), std::string::npos) << second.out;
	// The second tour starts where the first ended, so its first click is in that month.
	EXPECT_NE(second.out.find("button=PrimaryMouseButton day=14 month=" + std::to_string(month) +
				  " year=" + std::to_string(year)),
		std::string::npos)
		<< second.out;
	BRect frame;
	ASSERT_EQ(ReadSettings(KeptPath()).FindRect("frame", &frame), B_OK);
	EXPECT_EQ(frame.LeftTop(), BPoint(5, 6));
	// With --settings naming another file, neither run may create the user's own.
	EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(GalleryCommandTest, TourKeepsItsOwnSettingsAfreshAndLeavesTheUsersAlone)
{
	std::filesystem::create_directories(std::filesystem::path(SettingsPath()).parent_path());
	MSave store(nullptr);
	// Gives the user's file known contents, so that any rewrite would show in the comparison at
	// the end.
	store.AddInt32(SettingsPath().c_str(), "year", 2001, true);
	const std::string before = ReadText(SettingsPath());
	const std::string own = fScratch / "shots/gallery.settings";
	// Both runs use the same directory. The second therefore finds the settings the first one left
	// there and must still report "(new)".
	for (int run = 0; run < 2; run++) {
		const ProgramRun tour = Tour("shots");
		ASSERT_EQ(tour.status, 0) << tour.err;
		// Each tour starts from today, not from where the one before ended.
		EXPECT_NE(tour.out.find("settings: " + own + " (new)\n"), std::string::npos) << tour.out;
		EXPECT_EQ(ReadSettings(own).FindInt32("day"), 21);
	}
	EXPECT_EQ(ReadText(SettingsPath()), before);
}

TEST_F(GalleryCommandTest, UnusableXDisplayEndsTheGalleryWithOneLineAndStatus2)
{
	std::filesystem::create_directories(std::filesystem::path(SettingsPath()).parent_path());
	MSave store(nullptr);
	store.AddInt32(SettingsPath().c_str(), "year", 2001, true);
	const std::string before = ReadText(SettingsPath());
	// Only DISPLAY says which display: the gallery takes it as the one wanted.
	const std::string chosen =
		getenv("SAFFRON_DISPLAY") != nullptr ? getenv("SAFFRON_DISPLAY") : "";
	// The value is copied because setenv may invalidate what getenv returned. Afterwards the
	// pointer serves only to tell whether DISPLAY was set at all.
	const char* display = getenv("DISPLAY");
	const std::string xDisplay = display != nullptr ? display : "";
	unsetenv("SAFFRON_DISPLAY");
	setenv("DISPLAY", ":9999", 1);
	const ProgramRun run = Gallery({});
	// The environment belongs to the whole test process, so it is put back right after the run and
	// before any check, for the tests that follow.
	setenv("SAFFRON_DISPLAY", chosen.c_str(), 1);
	if (display != nullptr)
		setenv("DISPLAY", xDisplay.c_str(), 1);
	else
		unsetenv("DISPLAY");
	EXPECT_EQ(run.status, 2);
	EXPECT_EQ(run.err, "saffron: cannot open the X display \":9999\"\n");
	EXPECT_EQ(run.out, "");
	// The program must give up before it saves anything.
	EXPECT_EQ(ReadText(SettingsPath()), before);
}

TEST_F(GalleryCommandTest, UnusableSavedValuesAreIgnored)
{
	const std::string path = KeptPath();
	std::filesystem::create_directories(std::filesystem::path(path).parent_path());
	MSave store(nullptr);
	// The year is just below the 2000 that the check further down accepts, and there is no month
	// 13. The day is valid by itself.
	store.AddInt32(path.c_str(), "year", 1999, true);
	store.AddInt32(path.c_str(), "month", 13, true);
	store.AddInt32(path.c_str(), "day", 1, true);
	// A place off the screen: the window comes up in the middle instead.
	store.AddRect(path.c_str(), "frame", BRect(900, 700, 1879, 1389), true);

	const ProgramRun run = Tour("shots", path);
	ASSERT_EQ(run.status, 0) << run.err;
	// The file exists, so the tour still reports a restored date, but one without the bad values.
	EXPECT_NE(run.out.find("settings: " + path + " (restored "), std::string::npos) << run.out;
	EXPECT_EQ(run.out.find("1999"), std::string::npos) << run.out;
	EXPECT_EQ(run.out.find("month=13"), std::string::npos) << run.out;

	const BMessage saved = ReadSettings(path);
	EXPECT_GE(saved.FindInt32("year"), 2000);
	BRect frame;
	ASSERT_EQ(saved.FindRect("frame", &frame), B_OK);
	EXPECT_GE(frame.left, 0);
	EXPECT_GE(frame.top, 0);
	// A BRect's right and bottom name the last pixel inside, so 1023 and 767 are the largest
	// values on the screen.
	EXPECT_LE(frame.right, kScreenWidth - 1);
	EXPECT_LE(frame.bottom, kScreenHeight - 1);
	// Centred means equal margins left and right. A window 980 pixels wide would run from 22 to
	// 1001, and 1023 - 1001 is 22 again. The tolerance of 1 allows for an odd remainder.
	EXPECT_NEAR(frame.left, kScreenWidth - 1 - frame.right, 1);
}

TEST_F(GalleryCommandTest, BadUsageIsRefusedWithExitStatus2)
{
	const std::vector<std::vector<std::string>> cases = {
		{"--frobnicate"},
		{"--tour", "--interactive"},
		{"--out"},
		{"--out", "a", "--out", "b"},
		{"--interactive", "--out", "a"},
		{"--settings"},
		{"--settings", ""},
		{"--settings", "a", "--settings", "b"},
		// The tests run on the headless desktop, where there is no interactive window.
		{"--interactive"},
	};
	for (const auto& arguments : cases) {
		const ProgramRun run = Gallery(arguments);
		// Every case has at least one argument, so its first can label a failure.
		EXPECT_EQ(run.status, 2) << arguments[0];
		EXPECT_EQ(run.out, "") << arguments[0];
		EXPECT_NE(run.err.find("saffron gallery: "), std::string::npos) << arguments[0];
	}
	const ProgramRun help = Gallery({"--help"});
	EXPECT_EQ(help.status, 0);
	EXPECT_EQ(help.out.rfind("Usage: saffron gallery", 0), 0u);
}

TEST_F(GalleryCommandTest, PicturesThatCannotBeWrittenFailTheTour)
{
	// A regular file already has the name, so no directory can be made there.
	WriteWholeFile(fScratch / "taken", "a file, not a directory");
	const ProgramRun run = Gallery({"--out", fScratch / "taken"});
	// Status 1 stands for a tour that failed at its work, while bad usage and an unusable display
	// give 2.
	EXPECT_EQ(run.status, 1);
	EXPECT_NE(run.err.find("saffron gallery: cannot make "), std::string::npos) << run.err;
	EXPECT_EQ(StepsOf(run.out).size(), 0u);
}

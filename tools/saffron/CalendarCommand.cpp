// `saffron calendar`: shows a month calendar, clicks it, prints what it posts, saves its picture.
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <AppDefs.h>
#include <Application.h>
#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Screen.h>
#include <Window.h>
#include <calendar/Calender.h>
#include <calendar/MonthArithmetic.h>
#include <display/Desktop.h>
#include <render/PngFile.h>
#include <render/Surface.h>

#include "Command.h"

namespace saffron::tool {

namespace {

// Runs the calendar command: RunCalendar turns the arguments into Options, opens a CalendarWindow
// with an MCalender in it, and either drives it or hands it to the user. The calendar reports
// through a message that the window receives and prints as one line. A scripted run, one with
// clicks or a picture, makes its clicks from the calling thread, waits after each, saves the
// pixels and closes the window. An unscripted run stays in the application's loop until the window
// is closed. Bad arguments end the command before a window exists.
constexpr const char* kUsage =
	"Usage: saffron calendar --year Y --month M [--day D] [--american] [--colorful]\n"
	"                        [--language N] [--box WxH] [--at X,Y]\n"
	"                        [--click X,Y[,BUTTONS]]... [--png FILE]\n"
	"\n"
	"Shows the month calendar control in a window titled \"Calendar\", sized to the\n"
	"calendar (7 boxes wide, a 20-pixel band of day names and 6 boxes high).\n"
	"\n"
	"  --year Y          the year, 2000 or later (the calendar counts from 2000)\n"
	"  --month M         the month, 1 to 12\n"
	"  --day D           the selected day, 1 to the length of the month (default 1)\n"
	"  --american        weeks begin on Sunday (default: on Monday)\n"
	"  --colorful        boxes coloured by column (default: grey)\n"
	"  --language N      day names: 0 English (default), 1 Danish, 2 to 11 English\n"
	"  --box WxH         the size of a day box in pixels, 1 to 1000 each (default 80x80)\n"
	"  --at X,Y          the screen position of the window's top left corner\n"
	"                    (default 100,100)\n"
	"  --click X,Y[,B]   clicks at X,Y in the calendar's own coordinates with the mouse\n"
	"                    buttons B (1 primary, 2 secondary, 4 tertiary, or-ed; default 1);\n"
	"                    may be repeated, the clicks are made in order\n"
	"  --png FILE        writes the calendar's pixels, after the clicks, to FILE as PNG\n"
	"\n"
	"Each notification the calendar posts is printed as one line:\n"
	"  button=PrimaryMouseButton day=1 month=1 year=2000\n"
	"\n"
	"With --click or --png the calendar is drawn on the headless desktop, so the output is\n"
	"the same on every machine, and the program exits when it is done. Without them it needs\n"
	"a display: the window stays open and prints the notifications of real clicks until it\n"
	"is closed.\n"
	"\n"
	"Exit status: 0 done, 1 the picture could not be written, 2 bad usage (one line on\n"
	"standard error says what).\n";

// Ties the two ends together: the calendar is given a message with this code, and CalendarWindow
// prints those messages and passes others on.
constexpr uint32 kCalendarClicked = 'Cldc';
constexpr int32 kMaxBoxSize = 1000;
// The three bits are 1, 2 and 4, so the mask is 7 and each number from 1 to 7 is a valid
// combination; a plain range check is enough.
constexpr int32 kAllButtons =
	B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON | B_TERTIARY_MOUSE_BUTTON;

// Coordinates count from the calendar's top left corner; RunCalendar adds the window's position to
// get a screen point.
struct Click {
	int32 x;
	int32 y;
	int32 buttons;
};

struct Options {
	int32 year = 0;
	int32 month = 0;
	int32 day = 1;
	bool yearGiven = false;
	bool monthGiven = false;
	bool american = false;
	bool colorful = false;
	int32 language = ENGLISH;
	int32 boxWidth = 80;
	int32 boxHeight = 80;
	int32 atX = 100;
	int32 atY = 100;
	std::vector<Click> clicks;
	std::string png;

	// The default box of 80 x 80 gives 7 * 80 = 560 pixels by 20 + 6 * 80 = 500. The window frame,
	// the click check and the saved picture rely on these two sizes agreeing with the calendar's
	// own layout.
	int32 Width() const { return boxWidth * 7; }
	int32 Height() const { return 20 + boxHeight * 6; }
	bool IsScripted() const { return !clicks.empty() || !png.empty(); }
};

// Writes one line on standard error saying what is wrong; returns kExitUsage.
[[gnu::format(printf, 1, 2)]] int UsageError(const char* format, ...)
{
	// The prefix, the caller's text and the hint end up on one line. The exit status is returned
	// so that a caller can report and leave in a single return statement.
	va_list arguments;
	va_start(arguments, format);
	fputs("saffron calendar: ", stderr);
	vfprintf(stderr, format, arguments);
	fputs(" (see saffron calendar --help)\n", stderr);
	va_end(arguments);
	return kExitUsage;
}

// A whole decimal int32, nothing before or after it.
bool ParseInt32(const char* text, int32& _value)
{
	// strtoll would skip leading white space and accept a plus sign, so both are refused
	// beforehand. A minus sign passes, which lets --at take negative positions.
	if (*text == '\0' || isspace(static_cast<unsigned char>(*text)) || *text == '+')
		return false;
	char* end;
	// strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
	// reject a good number.
	errno = 0;
	// Parsed wider than the result, so 2147483648 is caught by the range check instead of
	// wrapping. On failure _value is left as it was.
	const long long value = strtoll(text, &end, 10);
	if (*end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
		return false;
	_value = static_cast<int32>(value);
	return true;
}

// `count` int32 values in `text`, separated by `separator`.
bool ParseList(const char* text, char separator, int32* values, int32 count)
{
	std::string rest = text;
	for (int32 i = 0; i < count; i++) {
		// The last value takes the whole remainder, so a surplus separator is refused: "1,2,3"
		// read as two values leaves "2,3" for ParseInt32, which fails. Values before the bad one
		// have already been written by then.
		const size_t end = i + 1 < count ? rest.find(separator) : std::string::npos;
		if (i + 1 < count && end == std::string::npos)
			return false;
		if (!ParseInt32(rest.substr(0, end).c_str(), values[i]))
			return false;
		rest = end == std::string::npos ? "" : rest.substr(end + 1);
	}
	return true;
}

// Reads the arguments into `options`; on a bad one says why and returns kExitUsage.
int ParseArguments(int argc, char** argv, Options& options)
{
	std::set<std::string> seen;
	for (int32 i = 0; i < argc; i++) {
		const std::string option = argv[i];
		// A repeated option is an error rather than the last one winning; --click is exempt
		// because its repetitions form the list of clicks.
		if (option != "--click" && !seen.insert(option).second)
			return UsageError("%s is given twice", option.c_str());
		if (option == "--american") {
			options.american = true;
			continue;
		}
		if (option == "--colorful") {
			options.colorful = true;
			continue;
		}
		const bool takesValue = option == "--year" || option == "--month" || option == "--day" ||
			option == "--language" || option == "--box" || option == "--at" ||
			option == "--click" || option == "--png";
		if (!takesValue)
			return UsageError("unknown argument '%s'", option.c_str());
		if (i + 1 >= argc)
			return UsageError("%s needs a value", option.c_str());
		// The next argument is taken as the value whatever it looks like, so "--png --american"
		// names a file "--american". The increment keeps the loop from reading it as an option.
		const char* value = argv[++i];

		if (option == "--year") {
			if (!ParseInt32(value, options.year) || options.year < 2000)
				return UsageError("--year must be a year from 2000 on, not '%s'", value);
		} else if (option == "--month") {
			if (!ParseInt32(value, options.month) || options.month < 1 || options.month > 12)
				return UsageError("--month must be 1 to 12, not '%s'", value);
		} else if (option == "--day") {
			// Only the lower bound can be checked here, since --year and --month may still follow;
			// the upper one is checked after the loop.
			if (!ParseInt32(value, options.day) || options.day < 1)
				return UsageError("--day must be a day of the month, not '%s'", value);
		} else if (option == "--language") {
			// RunCalendar casts this number to calender_language, so the range has to be settled
			// here.
			if (!ParseInt32(value, options.language) || options.language < 0 ||
				options.language > 11)
				return UsageError("--language must be 0 to 11, not '%s'", value);
		} else if (option == "--box") {
			int32 size[2];
			if (!ParseList(value, 'x', size, 2) || size[0] < 1 || size[0] > kMaxBoxSize ||
				size[1] < 1 || size[1] > kMaxBoxSize)
				return UsageError(
					"--box must be WIDTHxHEIGHT, each 1 to %d, not '%s'", int(kMaxBoxSize), value);
			options.boxWidth = size[0];
			options.boxHeight = size[1];
		} else if (option == "--at") {
			int32 at[2];
			if (!ParseList(value, ',', at, 2))
				return UsageError("--at must be X,Y, not '%s'", value);
			options.atX = at[0];
			options.atY = at[1];
		} else if (option == "--click") {
			int32 parts[3] = {0, 0, B_PRIMARY_MOUSE_BUTTON};
			// Three values are tried first, then two. For "10,20" the first try fails before it
			// touches parts[2], which therefore keeps the primary button.
			if (!ParseList(value, ',', parts, 3) && !ParseList(value, ',', parts, 2))
				return UsageError("--click must be X,Y or X,Y,BUTTONS, not '%s'", value);
			if (parts[2] < 1 || parts[2] > kAllButtons)
				return UsageError("the buttons of --click must be 1 to 7, not '%s'", value);
			options.clicks.push_back(Click{parts[0], parts[1], parts[2]});
		} else {
			if (*value == '\0')
				return UsageError("--png needs a file name");
			options.png = value;
		}
	}
	if (seen.count("--year") == 0)
		return UsageError("--year is missing");
	if (seen.count("--month") == 0)
		return UsageError("--month is missing");

	// The length of the month as the calendar itself lays it out.
	calendar::MonthTable daysInMonth;
	calendar::CopyInitialMonthTable(daysInMonth);
	int32 startColumn;
	// The table must be filled before this call and is read after it. The start column is not
	// used, so the week style is fixed whatever --american says.
	calendar::LayOutMonth(
		options.year, options.month, calendar::WeekStyle::kMondayFirst, daysInMonth, startColumn);
	const int32 length = calendar::MonthLength(options.month, daysInMonth);
	if (options.day > length)
		return UsageError(
			"--day must be 1 to %d in that month, not %d", int(length), int(options.day));

	// Checked after the loop because the size depends on --box, which may come after a --click.
	// With the default boxes x runs from 0 to 559 and y from 0 to 499.
	for (const Click& click : options.clicks) {
		if (click.x < 0 || click.x >= options.Width() || click.y < 0 || click.y >= options.Height())
			return UsageError("--click %d,%d lies outside the calendar, which is %d x %d pixels",
				int(click.x), int(click.y), int(options.Width()), int(options.Height()));
	}
	return kExitDone;
}

// The calendar's window: prints every notification, and ends the application when closed.
class CalendarWindow : public BWindow {
public:
	explicit CalendarWindow(BRect frame) :
		BWindow(frame, "Calendar", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
			B_NOT_RESIZABLE | B_NOT_ZOOMABLE)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kCalendarClicked) {
			BWindow::MessageReceived(message);
			return;
		}
		printf("button=%s day=%s month=%s year=%s\n", message->FindString("button"),
			message->FindString("day"), message->FindString("month"), message->FindString("year"));
		// Output to a pipe or file is buffered in blocks, so without the flush a reader would not
		// see a notification while the window is still open.
		fflush(stdout);
	}

	bool QuitRequested() override
	{
		// Closing the window alone would leave application.Run() waiting; this message makes it
		// return.
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}
};

status_t WritePicture(BRect area, const char* path)
{
	// BRect edges are inclusive: a frame from 100 to 659 has an integer width of 559 but covers
	// 560 pixels.
	const int32 width = area.IntegerWidth() + 1;
	const int32 height = area.IntegerHeight() + 1;
	BBitmap bitmap(BRect(0, 0, width - 1, height - 1), B_RGB32);
	status_t status = saffron::Desktop::ReadScreen(&bitmap, area);
	if (status != B_OK)
		return status;
	const render::Surface pixels(bitmap.Bits(), width, height, bitmap.BytesPerRow(), B_RGB32);
	return render::PngFile::Write(pixels, path, render::PngFile::Channels::kRgb);
}

int RunCalendar(int argc, char** argv)
{
	// Help is looked for before anything is parsed, so it is shown even beside arguments that
	// would be refused.
	for (int32 i = 0; i < argc; i++) {
		if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
			fputs(kUsage, stdout);
			return kExitDone;
		}
	}
	Options options;
	if (int status = ParseArguments(argc, argv, options); status != kExitDone)
		return status;

	// A script gets the same pixels and notifications on every machine: no window manager
	// moves the window and no other window covers the area that is read back.
	if (options.IsScripted())
		setenv("SAFFRON_DISPLAY", "headless", 1);
	// Asked after the setenv above, so that the choice of display for a scripted run is already in
	// place.
	const bool headless = saffron::Desktop::Kind() == saffron::DisplayKind::kHeadless;
	if (!options.IsScripted() && headless)
		return UsageError("there is no display to show the calendar on; give --png or --click");

	// The right and bottom edges are the last pixels inside: 100 + 560 - 1 = 659 by default. The
	// sum is made in int64 because --at accepts any int32, and a position near the maximum would
	// overflow.
	const BRect frame(options.atX, options.atY, float(int64(options.atX) + options.Width() - 1),
		float(int64(options.atY) + options.Height() - 1));
	const BRect screen = BScreen().Frame();
	// A scripted run clicks on the screen and reads it back, so the whole window must lie on it. A
	// user's window may hang over the edge.
	if (options.IsScripted() && !screen.Contains(frame)) {
		return UsageError(
			"the window, %d x %d pixels at %d,%d, does not fit on the %d x %d screen; "
			"SAFFRON_SCREEN=WIDTHxHEIGHT sets its size",
			int(options.Width()), int(options.Height()), int(options.atX), int(options.atY),
			int(screen.IntegerWidth() + 1), int(screen.IntegerHeight() + 1));
	}

	// A BApplication must exist before the first BWindow is created, and it sets be_app, to which
	// CalendarWindow posts its quit message.
	BApplication application("application/x-vnd.saffron-calendar");
	auto* window = new CalendarWindow(frame);
	auto* calender =
		new MCalender(BRect(0, 0, options.Width() - 1, options.Height() - 1), "calendar",
			"Calendar", new BMessage(kCalendarClicked), options.year, options.month, options.day,
			options.colorful, options.american, static_cast<calender_language>(options.language),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	window->AddChild(calender);
	// The new window is still hidden and locked by this thread. The height comes first.
	calender->SetBoxWidthAndHeight(options.boxHeight, options.boxWidth);
	// Show starts the window's own thread, so the calendar is added and its boxes are sized before
	// it.
	window->Show();

	if (!options.IsScripted()) {
		application.Run();
		return kExitDone;
	}

	// The window must be up before the first click. Waiting again after each click keeps the
	// notifications in order and lets the picture show the result.
	saffron::Desktop::WaitIdle();
	for (const Click& click : options.clicks) {
		saffron::Desktop::Click(BPoint(frame.left + click.x, frame.top + click.y), click.buttons);
		saffron::Desktop::WaitIdle();
	}
	int status = kExitDone;
	if (!options.png.empty() && WritePicture(frame, options.png.c_str()) != B_OK) {
		fprintf(stderr, "saffron calendar: cannot write %s\n", options.png.c_str());
		status = kExitFailed;
	}
	// Quit needs the window locked and destroys it, so there is no delete. It does not go through
	// QuitRequested. A failed picture still reaches this point and only changes the exit status.
	if (window->Lock())
		window->Quit();
	return status;
}

// Constructed during static initialization, which enters RunCalendar under its name without a call
// from elsewhere in this code.
const CommandRegistration kRegistration(
	{"calendar", "shows a month calendar, clicks it and saves its picture", RunCalendar});

} // namespace

} // namespace saffron::tool

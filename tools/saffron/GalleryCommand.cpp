// `saffron gallery`: every widget in one window, interactive on a display, else a scripted tour.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include <Application.h>
#include <Messenger.h>
#include <bubble/Bubble.h>
#include <display/Desktop.h>

#include "Command.h"
#include "GalleryDates.h"
#include "GallerySettings.h"
#include "GalleryTour.h"
#include "GalleryWindow.h"

namespace saffron::tool {

namespace {

// Turns the command line into one run of the gallery window, driven by a user or by a tour thread.
// RunGallery parses the options, settles SAFFRON_DISPLAY before it asks Desktop for the kind of
// display, and lets the answer choose between the tour and the interactive window. It then loads
// the saved state over today's date and hands it to the window. At the end the window, the bubble,
// the application and the settings go in that order, and the tour's status is read once its thread
// has been joined.
constexpr const char* kUsage =
	"Usage: saffron gallery [--out DIR] [--settings FILE] [--tour | --interactive]\n"
	"\n"
	"Shows every widget of the library in one window: the month calendar with buttons for\n"
	"the previous and next month and its two styles, a flicker-free clock, a bitmap view, a\n"
	"list of two-column items, a button that opens a note, and a help bubble for whatever\n"
	"the pointer rests on.\n"
	"\n"
	"With a display the window is interactive; closing it ends the program. Without one\n"
	"(the headless desktop), or with --tour, a scripted tour clicks through the widgets and\n"
	"writes a numbered PNG of the whole screen after each step, printing one line per step:\n"
	"  1 the gallery as it starts: gallery-shots/01-start.png\n"
	"\n"
	"  --out DIR       where a tour writes its pictures (default gallery-shots); made when\n"
	"                  missing\n"
	"  --tour          the tour on the headless desktop, even where there is a display\n"
	"  --interactive   the interactive window, which needs a display\n"
	"  --settings FILE keeps the state in FILE instead\n"
	"\n"
	"Each notification of the calendar is printed as one line:\n"
	"  button=PrimaryMouseButton day=1 month=1 year=2000\n"
	"\n"
	"The interactive window keeps the date, the calendar's styles and its place in\n"
	"$XDG_CONFIG_HOME/saffron/gallery.settings (by default in ~/.config/saffron/) and\n"
	"restores them at the next start; `saffron settings dump FILE` shows them. The tour\n"
	"keeps them in DIR/gallery.settings, started afresh each time, and leaves the user's\n"
	"file alone.\n"
	"\n"
	"Where DISPLAY is set the gallery needs that X display: when it cannot be opened or has\n"
	"no true-colour visual, one line says which and the gallery ends with status 2.\n"
	"\n"
	"Exit status: 0 done, 1 the tour failed (one line on standard error says what), 2 bad\n"
	"usage or an X display that cannot be used.\n";

enum class Mode {
	kByDisplay,
	kTour,
	kInteractive,
};

struct Options {
	// Doubles as "no mode chosen yet": ParseArguments compares with this value to tell a first
	// --tour or --interactive from a contradicting second one.
	Mode mode = Mode::kByDisplay;
	std::string directory = "gallery-shots";
	bool directoryGiven = false;
	// Empty: the user's file, or the tour's own.
	std::string settings;
};

int UsageError(const std::string& problem)
{
	fprintf(stderr, "saffron gallery: %s (see saffron gallery --help)\n", problem.c_str());
	return kExitUsage;
}

int ParseArguments(int argc, char** argv, Options& options)
{
	for (int i = 0; i < argc; i++) {
		const std::string argument = argv[i];
		if (argument == "--tour" || argument == "--interactive") {
			const Mode mode = argument == "--tour" ? Mode::kTour : Mode::kInteractive;
			if (options.mode != Mode::kByDisplay && options.mode != mode)
				return UsageError("--tour and --interactive exclude each other");
			options.mode = mode;
		} else if (argument == "--out") {
			if (i + 1 >= argc)
				return UsageError("--out needs a directory");
			if (options.directoryGiven)
				return UsageError("--out is given twice");
			// The increment consumes the value, so the loop does not read it as an option: `--out
			// --tour` names a directory called --tour.
			options.directory = argv[++i];
			options.directoryGiven = true;
			if (options.directory.empty())
				return UsageError("--out needs a directory");
		} else if (argument == "--settings") {
			// The count is tested first, so argv[i + 1] is read only when it exists. An empty name
			// is refused because an empty settings string means that the option was not given,
			// both here and in RunGallery.
			if (i + 1 >= argc || argv[i + 1][0] == '\0')
				return UsageError("--settings needs a file");
			if (!options.settings.empty())
				return UsageError("--settings is given twice");
			options.settings = argv[++i];
		} else {
			return UsageError("unknown argument '" + argument + "'");
		}
	}
	// Checked after the loop so that the order of the two options does not matter. With neither
	// mode given, --out is accepted, as the display decides later whether a tour runs.
	if (options.mode == Mode::kInteractive && options.directoryGiven)
		return UsageError("--out is for the tour; --interactive makes no pictures");
	return kExitDone;
}

// Today, or 1 January 2000 when the clock says a day before it: the calendar counts from then.
GalleryState InitialState()
{
	GalleryState state;
	state.year = kFirstYear;
	state.month = 1;
	state.day = 1;
	const std::time_t now = std::time(nullptr);
	std::tm local;
	// tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 arrives as 124, 2 and 5 and
	// becomes 2024, 3 and 5. When the conversion fails, the date set above stays.
	if (localtime_r(&now, &local) != nullptr && local.tm_year + 1900 >= kFirstYear) {
		state.year = local.tm_year + 1900;
		state.month = local.tm_mon + 1;
		state.day = local.tm_mday;
	}
	return state;
}

void ReportSettings(const GallerySettings& settings, const GalleryState& state)
{
	// Having no settings file does not stop the gallery: the reason goes to standard error and the
	// caller carries on with the state it has.
	if (settings.InitCheck() != B_OK) {
		fprintf(stderr, "saffron gallery: keeps no settings: %s\n", settings.Problem());
		return;
	}
	if (settings.Existed()) {
		printf("settings: %s (restored %d %s %d)\n", settings.Path(), int(state.day),
			MonthName(state.month), int(state.year));
	} else {
		printf("settings: %s (new)\n", settings.Path());
	}
	fflush(stdout);
}

int RunGallery(int argc, char** argv)
{
	for (int i = 0; i < argc; i++) {
		// Help is looked for before any parsing, so it wins over mistakes elsewhere: `--bogus
		// --help` prints the usage and ends with 0.
		if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
			fputs(kUsage, stdout);
			return kExitDone;
		}
	}
	Options options;
	if (int status = ParseArguments(argc, argv, options); status != kExitDone)
		return status;

	// The tour drives the headless desktop, whose input and pictures are the same everywhere.
	// Otherwise a display that is set is the one wanted: one that cannot be used ends the
	// gallery rather than starting a tour nobody asked for.
	const char* chosen = getenv("SAFFRON_DISPLAY");
	const char* xDisplay = getenv("DISPLAY");
	if (options.mode == Mode::kTour)
		setenv("SAFFRON_DISPLAY", "headless", 1);
	else if ((chosen == nullptr || *chosen == '\0') && xDisplay != nullptr && *xDisplay != '\0')
		setenv("SAFFRON_DISPLAY", "x11", 1);
	const bool headless = saffron::Desktop::Kind() == saffron::DisplayKind::kHeadless;
	if (options.mode == Mode::kInteractive && headless)
		return UsageError("there is no display for the interactive window; use --tour");
	// A mode left to the display becomes a tour here when the desktop is headless; kTour needs no
	// test of its own, having asked for the headless desktop above.
	const bool tour = headless;

	if (tour) {
		std::error_code error;
		std::filesystem::create_directories(options.directory, error);
		if (error) {
			fprintf(stderr, "saffron gallery: cannot make %s: %s\n", options.directory.c_str(),
				error.message().c_str());
			return kExitFailed;
		}
	}

	// The tour's own settings start afresh each time, so that every tour is the same.
	std::string settingsPath = options.settings;
	// A file named with --settings is not removed, even for a tour, so the values in it shape how
	// that tour starts.
	if (settingsPath.empty() && tour) {
		settingsPath = (std::filesystem::path(options.directory) / "gallery.settings").string();
		std::error_code error;
		std::filesystem::remove(settingsPath, error);
	}
	// The settings outlive the application, whose end waits for the window that saves them.
	std::unique_ptr<GallerySettings> kept = settingsPath.empty()
		? std::make_unique<GallerySettings>()
		: std::make_unique<GallerySettings>(settingsPath);
	GallerySettings& settings = *kept;
	// Load keeps what the state holds wherever the file has no usable value, so the defaults must
	// be in place first.
	GalleryState state = InitialState();
	settings.Load(&state);
	ReportSettings(settings, state);

	BApplication application("application/x-vnd.saffron-gallery");
	auto bubble = std::make_unique<MBubble>("", "");
	auto* window = new GalleryWindow(state, kept.get(), bubble.get());
	// Taken while the window is alive: a window deletes itself when it quits, after which the raw
	// pointer is useless but the messenger can still tell that its target is gone.
	const BMessenger windowMessenger(window);
	window->Show();

	int status = kExitDone;
	std::thread tourThread;
	if (tour) {
		tourThread = std::thread(
			[&status, window, &options] { status = GalleryTour(window, options.directory).Run(); });
	} else {
		printf("The gallery is open: rest the pointer on a widget for its help bubble. Closing "
			   "the window ends the program.\n");
		fflush(stdout);
	}
	application.Run();
	// The tour asks the window to close before it returns its status, so Run() may end first;
	// joining makes sure that the status has been stored before it is read below.
	if (tourThread.joinable())
		tourThread.join();

	// The application may have been asked to quit while the window still runs: the window goes
	// first, as it uses the bubble, and the bubble before the application.
	if (windowMessenger.LockTarget()) {
		// LockTarget has left the window locked, as Quit() requires, and Quit() then deletes it.
		// When the window has already closed, LockTarget fails and this block is skipped.
		BLooper* looper = nullptr;
		windowMessenger.Target(&looper);
		looper->Quit();
	}
	bubble.reset();
	return status;
}

const CommandRegistration kRegistration(
	{"gallery", "shows every widget: interactive on a display, else a scripted tour", RunGallery});

} // namespace

} // namespace saffron::tool

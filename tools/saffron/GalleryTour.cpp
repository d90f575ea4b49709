// The steps of the gallery's tour and the screenshots between them.
#include "GalleryTour.h"

#include <cstdio>
#include <filesystem>

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>
#include <calendar/Calender.h>
#include <display/Desktop.h>

#include "GalleryWindow.h"
#include "HoverHelp.h"

namespace saffron::tool {

namespace {

// A bound for what should happen at once, so that a fault ends the tour instead of hanging it.
constexpr bigtime_t kPatience = 10 * 1000000LL;

// Indexed by a bool: false gives "off", true gives "on".
const char* const kOnOff[] = {"off", "on"};

} // namespace

GalleryTour::GalleryTour(GalleryWindow* window, const std::string& directory) :
	fWindow(window),
	fDirectory(directory)
{
}

// Performs the steps in order, since later ones build on what earlier ones left on the screen. A
// failed step or picture ends the loop but still reaches the quit request at the end, without
// which the application would keep running.
int GalleryTour::Run()
{
	int status = 0;
	int32 number = 0;
	for (const Step& step : _Steps()) {
		number++;
		std::string what;
		std::string failure;
		if (!step.act(&what, &failure)) {
			fprintf(stderr, "saffron gallery: step %d (%s) failed: %s\n", int(number), step.name,
				failure.c_str());
			status = 1;
			break;
		}
		// Lets the effects of the step reach the screen before the picture is taken.
		Desktop::WaitIdle();
		char leaf[64];
		// The number keeps the files in tour order: the third step, "next", gives 03-next.png.
		snprintf(leaf, sizeof(leaf), "%02d-%s.png", int(number), step.name);
		const std::string path = (std::filesystem::path(fDirectory) / leaf).string();
		if (Desktop::SaveScreenshot(path.c_str()) != B_OK) {
			fprintf(stderr, "saffron gallery: cannot write %s\n", path.c_str());
			status = 1;
			break;
		}
		printf("%d %s: %s\n", int(number), what.c_str(), path.c_str());
		fflush(stdout);
	}
	// As if the user closed the window: it saves the settings and quits the application.
	BMessenger(fWindow).SendMessage(B_QUIT_REQUESTED);
	// After the quit request the window may be deleted at any moment, so nothing from here on may
	// use fWindow.
	return status;
}

// Builds the list without acting; Run calls each action later. Actions that use the helper lambdas
// therefore capture them by copy, as the locals of this method are gone by then.
std::vector<GalleryTour::Step> GalleryTour::_Steps()
{
	// The position is looked up at each click, not when the list is built, because changing the
	// month or the week style moves the days.
	auto clickDay = [this](int32 day, int32 buttons) {
		Desktop::Click(_Locate([day](GalleryWindow* w) { return w->DayOnScreen(day); }), buttons);
	};
	auto clickView = [this](const char* name) {
		Desktop::Click(_Locate([name](GalleryWindow* w) { return w->ViewOnScreen(name); }),
			B_PRIMARY_MOUSE_BUTTON);
	};
	auto calendarState = [this](auto read) {
		fWindow->Lock();
		// The result is copied while the lock is held, so the caller can use it after the unlock.
		const auto value = read(fWindow->Calendar());
		fWindow->Unlock();
		return value;
	};

	return {
		{"start",
			[](std::string* what, std::string*) {
				*what = "the gallery as it starts";
				return true;
			}},
		{"day",
			[=](std::string* what, std::string*) {
				clickDay(14, B_PRIMARY_MOUSE_BUTTON);
				*what = "click on day 14";
				return true;
			}},
		{"next",
			[=, this](std::string* what, std::string*) {
				clickView("next");
				// The click is handled in the window's own thread. Without this wait the month
				// could be read before it has changed; the wait in Run comes too late for the text
				// built here.
				Desktop::WaitIdle();
				fWindow->Lock();
				*what = std::string("next month: ") + fWindow->ShownMonth();
				fWindow->Unlock();
				return true;
			}},
		{"secondary",
			[=](std::string* what, std::string*) {
				clickDay(21, B_SECONDARY_MOUSE_BUTTON);
				*what = "secondary click on day 21";
				return true;
			}},
		{"american",
			[=](std::string* what, std::string*) {
				clickView("american");
				// As with the month, the style is read back from the calendar only once the click
				// has been handled, so the printed line tells the real state.
				Desktop::WaitIdle();
				const bool on =
					calendarState([](MCalender* c) { return c->AmericanStyleCalender(); });
				*what = std::string("American style ") + kOnOff[on] + ": weeks from " +
					(on ? "Sunday" : "Monday");
				return true;
			}},
		{"colorful",
			[=](std::string* what, std::string*) {
				clickView("colorful");
				Desktop::WaitIdle();
				const bool on = calendarState([](MCalender* c) { return c->ColorfulCalender(); });
				*what = std::string("colourful ") + kOnOff[on];
				return true;
			}},
		{"list",
			[this](std::string* what, std::string*) {
				Desktop::Click(_Locate([](GalleryWindow* w) { return w->ListItemOnScreen(1); }),
					B_PRIMARY_MOUSE_BUTTON);
				*what = "select the second item of the list";
				return true;
			}},
		{"bubble",
			[this](std::string* what, std::string* failure) {
				HoverHelp* help = fWindow->Help();
				// The count is taken before the pointer moves. Taken afterwards, it could already
				// include the new bubble, and the wait would then run its full 10 seconds and
				// fail.
				const int32 shown = help->CountShown();
				Desktop::MovePointer(_Locate(
					[](GalleryWindow* w) { return w->ViewOnScreen("picture") + BPoint(-20, 52); }));
				if (!help->WaitForShown(shown, kPatience)) {
					*failure = "the help bubble did not show";
					return false;
				}
				*what = "rest the pointer on the bitmap view: its help bubble";
				return true;
			}},
		{"note",
			[=](std::string* what, std::string*) {
				// No wait is needed here: Run waits for idle after this step, before "note-done"
				// looks for the open note.
				clickView("note button");
				*what = "open a note";
				return true;
			}},
		{"note-done",
			[this](std::string* what, std::string* failure) {
				if (!_ClickOnNoteButton("PostButton3", failure))
					return false;
				*what = "press Done: the note closes";
				return true;
			}},
	};
}

// Only the lookup runs under the lock. It is released before the caller clicks, because the window
// needs its lock to handle the input.
BPoint GalleryTour::_Locate(const std::function<BPoint(GalleryWindow*)>& locate)
{
	fWindow->Lock();
	const BPoint where = locate(fWindow);
	fWindow->Unlock();
	return where;
}

bool GalleryTour::_ClickOnNoteButton(const char* name, std::string* _failure)
{
	fWindow->Lock();
	// The messenger is copied out under the gallery window's lock and can be asked about the note
	// even when that has closed.
	const BMessenger note = fWindow->Note();
	fWindow->Unlock();
	BLooper* looper = nullptr;
	// LockTarget comes first: it fails when the note is gone, and while it holds the lock the
	// looper fetched by Target cannot be deleted. From here on each way out has to unlock it.
	if (!note.LockTarget() || (note.Target(&looper), looper == nullptr)) {
		*_failure = "the note is not open";
		return false;
	}
	auto* window = dynamic_cast<BWindow*>(looper);
	BView* button = window != nullptr ? window->FindView(name) : nullptr;
	if (button == nullptr) {
		looper->Unlock();
		*_failure = std::string("the note has no ") + name;
		return false;
	}
	const BRect bounds = button->Bounds();
	const BPoint where = button->ConvertToScreen(
		BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
	// Unlocked before the click, so that the note's thread can handle it. The point is already in
	// screen coordinates, and the button is not touched again, as the click may close the note.
	looper->Unlock();
	Desktop::Click(where, B_PRIMARY_MOUSE_BUTTON);
	return true;
}

} // namespace saffron::tool

// One drawing of the month calendar: January 2000, colourful, 80 x 80 boxes, into the backing
// store of its window, with the window locked and nothing presented.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <Window.h>
#include <calendar/Calender.h>

#include "Measure.h"

namespace {

// Seven columns of 80-pixel boxes under a 20-pixel band of day names, six rows deep.
const BRect kCalendarFrame(0, 0, 7 * 80 - 1, 20 + 6 * 80 - 1);

// Keeps the time zone in TZ for as long as it lives: ":/etc/localtime", the zone the C library
// takes when TZ is unset. Without TZ the library's localtime() checks the zone file again on
// every call; the calendar's reading of today must cost the same either way.
class ZoneInEnvironment {
public:
	ZoneInEnvironment()
	{
		if (const char* zone = getenv("TZ"))
			fBefore = zone;
		setenv("TZ", ":/etc/localtime", 1);
		tzset();
	}
	~ZoneInEnvironment()
	{
		if (fBefore.has_value())
			setenv("TZ", fBefore->c_str(), 1);
		else
			unsetenv("TZ");
		tzset();
	}

private:
	std::optional<std::string> fBefore;
};

// With the argument 1 the zone comes from TZ, so that the figure is the drawing's alone.
void CalendarDraw(benchmark::State& state)
{
	std::optional<ZoneInEnvironment> zone;
	if (state.range(0) == 1)
		zone.emplace();
	BWindow* window =
		new BWindow(BRect(100, 100, 100 + kCalendarFrame.right, 100 + kCalendarFrame.bottom),
			"Calendar", B_TITLED_WINDOW, 0);
	MCalender* calendar = new MCalender(kCalendarFrame, "calendar", "", nullptr, 2000, 1, 15, true,
		false, ENGLISH, B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(calendar);
	window->Lock();
	// The first drawing fills the background; the ones measured draw the month over it.
	calendar->Draw(kCalendarFrame);
	for (auto _ : state) {
		calendar->Draw(kCalendarFrame);
		// The window is hidden, so flushing presents nothing: it only forgets what was drawn,
		// as the flush at the end of each dispatched message does.
		window->Flush();
	}
	state.SetLabel("target: <= 250 us");
	window->Quit();
}

// Twenty drawings with TZ unset against twenty with it set, in turns in one run.
void CalendarDrawZoneUnsetVsSet(benchmark::State& state)
{
	// Whatever the environment said, the subject runs without TZ.
	unsetenv("TZ");
	tzset();
	std::optional<ZoneInEnvironment> zone;
	BWindow* window =
		new BWindow(BRect(100, 100, 100 + kCalendarFrame.right, 100 + kCalendarFrame.bottom),
			"Calendar", B_TITLED_WINDOW, 0);
	MCalender* calendar = new MCalender(kCalendarFrame, "calendar", "", nullptr, 2000, 1, 15, true,
		false, ENGLISH, B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(calendar);
	window->Lock();
	calendar->Draw(kCalendarFrame);
	auto draw = [&](bool zoneSet) {
		if (zoneSet)
			zone.emplace();
		else
			zone.reset();
		for (int32 i = 0; i < 20; i++) {
			calendar->Draw(kCalendarFrame);
			window->Flush();
		}
	};
	saffron::bench::MeasureAgainst(
		state, 20, [&] { draw(false); }, [&] { draw(true); });
	state.SetLabel("TZ unset vs set; target: ratio <= 1.1");
	zone.reset();
	window->Quit();
}

} // namespace

BENCHMARK(CalendarDrawZoneUnsetVsSet)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CalendarDraw)->ArgName("tz_set")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

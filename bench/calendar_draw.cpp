// One drawing of the month calendar: January 2000, colourful, 80 x 80 boxes, into the backing
// store of its window, with the window locked and nothing presented.
#include <Window.h>
#include <calendar/Calender.h>

#include <benchmark/benchmark.h>

namespace {

// Seven columns of 80-pixel boxes under a 20-pixel band of day names, six rows deep.
const BRect kCalendarFrame(0, 0, 7 * 80 - 1, 20 + 6 * 80 - 1);

void CalendarDraw(benchmark::State& state)
{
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

} // namespace

BENCHMARK(CalendarDraw)->Unit(benchmark::kMicrosecond);

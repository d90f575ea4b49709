// The calendar's row of day names, drawn once per day of a month as the calendar draws it.
#include <Bitmap.h>
#include <View.h>
#include <calendar/Calender.h>

#include <benchmark/benchmark.h>

namespace {

// The calendar's area, and how it draws its names: 13 pixels (80 / 6), black on its grey, on the
// baseline y = 17, two pixels into each 80-pixel column.
const BRect kCalendarFrame(0, 0, 7 * 80 - 1, 20 + 6 * 80 - 1);
constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kGray = {219, 219, 219, 255};
const char* const* const kNames[7] = {Day1, Day2, Day3, Day4, Day5, Day6, Day7};

void NameRows(benchmark::State& state)
{
	BBitmap bitmap(kCalendarFrame, B_RGB32, true);
	bitmap.Lock();
	BView* view = new BView(kCalendarFrame, "names", B_FOLLOW_NONE, B_WILL_DRAW);
	bitmap.AddChild(view);
	view->SetHighColor(216, 216, 216);
	view->FillRect(kCalendarFrame);
	for (auto _ : state) {
		for (int32 day = 1; day <= 31; day++) {
			view->SetLowColor(kGray);
			view->SetHighColor(kBlack);
			view->SetFontSize(80 / 6);
			for (int32 column = 0; column < 7; column++) {
				view->MovePenTo(80 * column + 2, 17);
				view->DrawString(kNames[column][ENGLISH]);
			}
		}
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * 31 * 7);
	state.SetLabel("target: <= 120 us");
	bitmap.Unlock();
}

} // namespace

BENCHMARK(NameRows)->Unit(benchmark::kMicrosecond);

// The calendar's row of day names, drawn once per day of a month as the calendar draws it.
#include <Bitmap.h>
#include <View.h>

#include "CalendarScene.h"
#include "Measure.h"

namespace {

using namespace saffron::bench;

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
			view->SetFontSize(kNameSize);
			for (int32 column = 0; column < 7; column++) {
				view->MovePenTo(kBoxSize * column + 2, kNameBaseline);
				view->DrawString(kDayNames[column]);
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

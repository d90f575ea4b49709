// One drawing of the month calendar: January 2000, colourful, 80 x 80 boxes, into the backing
// store of its window, with the window locked and nothing presented.
#include <cstdio>
#include <ctime>

#include <String.h>
#include <View.h>
#include <Window.h>

#include "CalendarScene.h"
#include "Measure.h"

namespace {

using namespace saffron::bench;

// Makes the calendar's drawing calls, in its order, for January 2000 with the 15th selected:
// 1 January 2000 is a Saturday, column 6 of the first row.
class CalendarScene : public BView {
public:
	CalendarScene() :
		BView(kCalendarFrame, "calendar", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void Draw(BRect) override
	{
		constexpr int32 kStartColumn = 5;
		for (int32 day = 1; day <= 31; day++) {
			const int32 cell = kStartColumn + day;
			const int32 column = (cell - 1) % 7 + 1;
			const int32 row = (cell - 1) / 7 + 1;
			const BRect box(kBoxSize * (column - 1), 20 + kBoxSize * (row - 1),
				kBoxSize * column - 1, 19 + kBoxSize * row);
			_DrawBox(box, day, column);
		}
	}

private:
	void _DrawBox(BRect box, int32 day, int32 column)
	{
		const rgb_color fill = kColumnColors[column - 1];
		SetHighColor(fill);
		SetLowColor(fill);
		FillRect(box);

		const bool selected = day == 15;
		_Line(selected ? kBlack : kLightGray, box.LeftTop(), box.LeftBottom());
		_Line(selected ? kBlack : kLightGray, box.LeftTop(), BPoint(box.right - 1, box.top));
		_Line(selected ? kLightGray : kBlack, BPoint(box.left + 1, box.bottom), box.RightBottom());
		_Line(selected ? kLightGray : kBlack, BPoint(box.right, box.top + 1), box.RightBottom());

		// The today test reads the clock once per box; January 2000 is never today.
		const time_t now = time(nullptr);
		benchmark::DoNotOptimize(localtime(&now));

		SetHighColor(kBlack);
		SetFontSize(14);
		MovePenTo(box.left + 7, box.top + 15);
		fDateText = "";
		fDateText << day;
		DrawString(fDateText.String());

		SetLowColor(kGray);
		SetHighColor(kBlack);
		SetFontSize(kNameSize);
		for (int32 k = 0; k < 7; k++) {
			MovePenTo(kBoxSize * k + 2, kNameBaseline);
			DrawString(kDayNames[k]);
		}
	}

	void _Line(rgb_color color, BPoint from, BPoint to)
	{
		SetHighColor(color);
		MovePenTo(from);
		StrokeLine(to);
	}

	BString fDateText;
};

void CalendarDraw(benchmark::State& state)
{
	BWindow* window =
		new BWindow(BRect(100, 100, 100 + kCalendarFrame.right, 100 + kCalendarFrame.bottom),
			"calendar", B_TITLED_WINDOW, 0);
	CalendarScene* calendar = new CalendarScene();
	window->AddChild(calendar);
	window->Lock();
	// The background fill of the first drawing.
	calendar->SetHighColor(216, 216, 216);
	calendar->FillRect(kCalendarFrame);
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

// The calendar's properties, its box layout, and which setters redraw and refill the background.
#include <climits>
#include <functional>

#include "calendar/CalendarTesting.h"

using namespace saffron::test;

namespace {

class CalenderStateTest : public CalendarTest {
protected:
	// How often the background colour was taken up before the first box of the last drawing:
	// each background fill sets it once.
	static int32 FillsBeforeFirstBox(const RecordingCalender& calender, Rgb background)
	{
		int32 fills = 0;
		for (const Call& call : calender.calls) {
			// From the first box on, colours belong to the boxes and no longer to a fill. A record
			// without any drawing yields 0.
			if (call.kind == Call::kDrawBox)
				break;
			if (call.kind == Call::kHighColor && call.color == background)
				fills++;
		}
		return fills;
	}
};

// Paints a mark into the empty cell in column 1 of row 1 of January 2000, where only a
// background fill can reach it.
constexpr Rgb kMarkColor = {10, 200, 30};
const BRect kMarkArea(10, 30, 20, 40);

// Draws straight into the view, so the caller must hold the window's lock.
void PaintMark(MCalender* calender)
{
	calender->SetHighColor(make_color(kMarkColor.red, kMarkColor.green, kMarkColor.blue));
	calender->FillRect(kMarkArea);
}

} // namespace

// The values come back exactly as given, including month 13, day 0 and the integer limits: nothing
// is clamped or corrected.
TEST_F(CalenderStateTest, NewControlAnswersTheConstructorsValuesAndDrawsNothing)
{
	const struct {
		int32 year;
		int32 month;
		int32 day;
		bool colorful;
		bool american;
	} cases[] = {
		{2000, 1, 1, false, false},
		{2024, 12, 31, true, true},
		{1999, 13, 0, true, false},
		{INT_MIN, -1, INT_MAX, false, true},
	};
	for (const auto& c : cases) {
		// Lives on the stack and is never attached to a window, so it needs neither the lock nor a
		// RemoveChild.
		RecordingCalender calender(
			BRect(0, 0, 99, 99), nullptr, c.year, c.month, c.day, c.colorful, c.american);
		EXPECT_EQ(calender.Year(), c.year);
		EXPECT_EQ(calender.Month(), c.month);
		EXPECT_EQ(calender.Day(), c.day);
		EXPECT_EQ(calender.ColorfulCalender(), c.colorful);
		EXPECT_EQ(calender.AmericanStyleCalender(), c.american);
		EXPECT_EQ(calender.BoxWidth(), 80);
		EXPECT_EQ(calender.BoxHeight(), 80);
		EXPECT_EQ(RgbOf(calender.BackgroundColor()), kBackground);
		// Rgb holds only red, green and blue, so the comparison above says nothing about alpha.
		EXPECT_EQ(calender.BackgroundColor().alpha, 255);
		EXPECT_EQ(RgbOf(calender.ViewColor()), kBackground);
		EXPECT_TRUE(calender.calls.empty());
	}
}

TEST_F(CalenderStateTest, BoxesOfEightyPixelsStandBelowTheNameBand)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	{
		BAutolock lock(fWindow);
		calender->Update();
	}
	const std::vector<Call> boxes = calender->Calls(Call::kDrawBox);
	ASSERT_EQ(boxes.size(), 31u);
	for (const Call& box : boxes) {
		EXPECT_EQ(box.box, BoxOfDay(box.day, 5)) << "day " << box.day;
		EXPECT_EQ(box.cell, 5 + box.day);
	}
	// Day 1 is cell 6, in column 6 of row 1: left 5 * 80 = 400, and right 479 because the edges
	// are inclusive. Day 31 is cell 36, in column 1 of row 6: top 20 + 5 * 80 = 420.
	EXPECT_EQ(boxes.front().box, BRect(400, 20, 479, 99));
	EXPECT_EQ(boxes.back().box, BRect(0, 420, 79, 499));

	const ScreenPicture picture = Picture();
	// Inside the boxes of days 1 and 31, past their numbers.
	EXPECT_EQ(picture.At(440, 60), kDarkerGray);
	EXPECT_EQ(picture.At(40, 460), kDarkerGray);
	// Below and right of the grid, and the empty cells, keep the background.
	EXPECT_EQ(picture.At(40, 60), kBackground);
	EXPECT_EQ(picture.At(120, 460), kBackground);
	EXPECT_EQ(picture.At(600, 300), kBackground);
	EXPECT_EQ(picture.At(300, 510), kBackground);
}

TEST_F(CalenderStateTest, SetBoxWidthAndHeightTakesTheHeightFirst)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	{
		BAutolock lock(fWindow);
		// The two values differ on purpose, since equal ones would hide swapped arguments.
		calender->SetBoxWidthAndHeight(40, 100);
	}
	EXPECT_EQ(calender->BoxWidth(), 100);
	EXPECT_EQ(calender->BoxHeight(), 40);
	const std::vector<Call> boxes = calender->Calls(Call::kDrawBox);
	ASSERT_EQ(boxes.size(), 31u);
	for (const Call& box : boxes) {
		const int32 cell = 5 + box.day;
		// BoxAt takes the width before the height, the opposite of the setter above.
		EXPECT_EQ(box.box, BoxAt((cell - 1) % 7 + 1, (cell - 1) / 7 + 1, 100, 40))
			<< "day " << box.day;
	}
	EXPECT_EQ(boxes.front().box, BRect(500, 20, 599, 59));
	// Row 6 begins at 20 + 5 * 40 = 220; the name band keeps its 20 pixels whatever the box
	// height.
	EXPECT_EQ(boxes.back().box, BRect(0, 220, 99, 259));

	const ScreenPicture picture = Picture();
	EXPECT_EQ(picture.At(560, 50), kDarkerGray);
	EXPECT_EQ(picture.At(50, 250), kDarkerGray);
	// The old 80 x 80 boxes were filled over.
	EXPECT_EQ(picture.At(40, 460), kBackground);
	// This point was inside day 22 before. The new grid already ends at 259.
	EXPECT_EQ(picture.At(450, 300), kBackground);
}

TEST_F(CalenderStateTest, SettersRedrawAtOnceAndRefillTheBackgroundByTheirRules)
{
	const rgb_color newBackground = make_color(120, 140, 160);
	// Several setters are given the value the calendar already has, such as year 2000, month 1 and
	// 80 x 80 boxes. Their redrawing and filling therefore must not depend on an actual change.
	const struct {
		const char* name;
		std::function<void(MCalender*)> set;
		bool redraws;
		// Background fills before the first box; the mark survives none.
		int32 fills;
		Rgb background;
	} cases[] = {
		{"SetDay", [](MCalender* c) { c->SetDay(2); }, true, 0, kBackground},
		{"Update", [](MCalender* c) { c->Update(); }, true, 0, kBackground},
		{"SetYear", [](MCalender* c) { c->SetYear(2000); }, true, 1, kBackground},
		{"SetMonth", [](MCalender* c) { c->SetMonth(1); }, true, 1, kBackground},
		{"SetWhen", [](MCalender* c) { c->SetWhen(2000, 1, 3); }, true, 1, kBackground},
		{"SetBoxWidthAndHeight", [](MCalender* c) { c->SetBoxWidthAndHeight(80, 80); }, true, 1,
			kBackground},
		{"SetBackgroundColor", [&](MCalender* c) { c->SetBackgroundColor(newBackground); }, true, 1,
			RgbOf(newBackground)},
		// Fills at once although it leaves the fill flag alone.
		{"SetAmericanStyleCalender", [](MCalender* c) { c->SetAmericanStyleCalender(false); }, true,
			1, kBackground},
		{"SetColorfulCalender", [](MCalender* c) { c->SetColorfulCalender(false); }, false, 0,
			kBackground},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		// A new calendar for each setter, so a fill left due by one cannot be counted for the
		// next.
		RecordingCalender* calender = AddCalendar(2000, 1, 15);
		{
			BAutolock lock(fWindow);
			PaintMark(calender);
			// Drops whatever painting the mark recorded, so that only the effects of the setter
			// remain.
			calender->calls.clear();
			c.set(calender);
		}
		const std::vector<Call> draws = calender->Calls(Call::kDraw);
		ASSERT_EQ(draws.size(), c.redraws ? 1u : 0u);
		if (c.redraws) {
			// The setters pass the whole area of the control as the update rectangle.
			EXPECT_EQ(draws[0].box, BRect(0, 0, kWidth - 1, kHeight - 1));
			EXPECT_EQ(calender->Calls(Call::kDrawBox).size(), 31u);
		}
		EXPECT_EQ(FillsBeforeFirstBox(*calender, c.background), c.fills);

		const ScreenPicture picture = Picture();
		// The middle of the mark, in a cell without a day. A drawing that only repaints the boxes
		// leaves it visible.
		EXPECT_EQ(picture.At(15, 35), c.fills > 0 ? c.background : kMarkColor);
		// Right of the grid, which ends at 559, so it shows the background whether or not the
		// setter filled it again.
		EXPECT_EQ(picture.At(600, 300), c.background);
		BAutolock lock(fWindow);
		fWindow->RemoveChild(calender);
		delete calender;
	}
}

TEST_F(CalenderStateTest, SetAmericanStyleCalenderFillsTwiceWhenAFillIsDue)
{
	auto* calender =
		new RecordingCalender(BRect(0, 0, kWidth - 1, kHeight - 1), nullptr, 2000, 1, 15);
	// Kept for the whole test, so the window's thread cannot carry out the first drawing, and use
	// up its fill, before the setter is called.
	BAutolock lock(fWindow);
	// Attached but not drawn yet: the first drawing's fill is still due.
	fWindow->AddChild(calender);
	calender->SetAmericanStyleCalender(true);
	EXPECT_TRUE(calender->AmericanStyleCalender());
	// One fill comes from the setter itself and one from the drawing it starts, which finds the
	// first fill still due. The second call below meets no such fill and counts only the setter's
	// own.
	EXPECT_EQ(FillsBeforeFirstBox(*calender, kBackground), 2);
	calender->calls.clear();
	calender->SetAmericanStyleCalender(false);
	EXPECT_EQ(FillsBeforeFirstBox(*calender, kBackground), 1);
}

TEST_F(CalenderStateTest, SetColorfulCalenderShowsAtTheNextDrawing)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	{
		BAutolock lock(fWindow);
		calender->SetColorfulCalender(true);
	}
	EXPECT_TRUE(calender->ColorfulCalender());
	// Day 1 stands in column 6.
	EXPECT_EQ(Picture().At(440, 60), kDarkerGray);
	{
		BAutolock lock(fWindow);
		calender->Update();
	}
	// The sixth colour, at index 5, and only after Update(): the setter stored the choice but left
	// the picture as it was.
	EXPECT_EQ(Picture().At(440, 60), kColumnColors[5]);
}

TEST_F(CalenderStateTest, SetWhenSetsYearMonthAndDayInThatOrder)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	BAutolock lock(fWindow);
	calender->SetWhen(2004, 3, 9);
	EXPECT_EQ(calender->Year(), 2004);
	EXPECT_EQ(calender->Month(), 3);
	EXPECT_EQ(calender->Day(), 9);
	// March 2004 begins on a Monday, in column 1.
	const std::vector<Call> boxes = calender->Calls(Call::kDrawBox);
	// Exactly one month of boxes also shows that the three values led to a single drawing; one per
	// value would have recorded more.
	ASSERT_EQ(boxes.size(), 31u);
	EXPECT_EQ(boxes.front().box, BoxAt(1, 1));
	EXPECT_EQ(boxes.front().cell, 1);
}

TEST_F(CalenderStateTest, ControlAwayFromTheOriginDrawsAndFillsFromItsOwnCorner)
{
	auto* calender =
		new RecordingCalender(BRect(10, 10, kWidth - 1, kHeight - 1), nullptr, 2000, 1, 15);
	{
		BAutolock lock(fWindow);
		fWindow->AddChild(calender);
	}
	// Completes the first drawing and its fill, so that the red seen below comes from
	// SetBackgroundColor.
	saffron::Desktop::WaitIdle();
	const rgb_color red = make_color(200, 30, 30);
	{
		BAutolock lock(fWindow);
		calender->SetBackgroundColor(red);
	}
	const ScreenPicture picture = Picture();
	// The window's (15, 15) is the view's (5, 5), in the name band.
	EXPECT_EQ(picture.At(15, 15), RgbOf(red));
	// Near the far corner of the view. Together with the point above it shows that the fill covers
	// the view from its own (0, 0); one that started at the view's position in the window would
	// miss (5, 5).
	EXPECT_EQ(picture.At(kWidth - 5, kHeight - 5), RgbOf(red));
	// Day 1's box is at (400, 20) of the view.
	EXPECT_EQ(picture.At(410 + 40, 30 + 40), kDarkerGray);
	// The left frame line of day 1, which is raised because day 15 is selected: 10 for the view's
	// offset plus 400.
	EXPECT_EQ(picture.At(410, 30 + 40), kLightGray);
}

// 2000 is a leap year, so 29 boxes are drawn while the table, indexed by month number, still says
// 28. A leap day written into this shared table would carry over to other years and calendars.
TEST_F(CalenderStateTest, ALeapFebruaryLeavesTheExportedTableAlone)
{
	RecordingCalender* calender = AddCalendar(2000, 2, 29);
	BAutolock lock(fWindow);
	calender->Update();
	EXPECT_EQ(calender->Calls(Call::kDrawBox).size(), 29u);
	EXPECT_EQ(DaysInTheMonth[2], 28);
}

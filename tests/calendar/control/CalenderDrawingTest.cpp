// How the calendar paints a month: the order of its drawing steps, fills, frames, numbers, names.
#include <string>
#include <vector>

#include "calendar/CalendarTesting.h"

using namespace saffron::test;

namespace {

using CalenderDrawingTest = CalendarTest;

// The edges of a box as the frame draws them, each at a point no text reaches.
struct EdgePoints {
	BPoint left;
	// Taken near the right end of the line, far from the number in the top left corner.
	BPoint top;
	BPoint bottom;
	BPoint right;
	// No line passes the top right corner, so it keeps the fill.
	BPoint topRight;
};

// The added half turns the middle of an even-sized box into a whole pixel. Day 1 of January 2000,
// from (400, 20) to (479, 99), gives 440 and 60, so its left edge is sampled at (400, 60) and its
// bottom edge at (440, 99).
EdgePoints EdgesOf(BRect box)
{
	const float middleX = (box.left + box.right) / 2 + 0.5f;
	const float middleY = (box.top + box.bottom) / 2 + 0.5f;
	return EdgePoints{BPoint(box.left, middleY), BPoint(box.right - 2, box.top),
		BPoint(middleX, box.bottom), BPoint(box.right, middleY), BPoint(box.right, box.top)};
}

// A calendar that draws neither numbers nor names.
class BareCalender : public MCalender {
public:
	// DrawBox is not overridden, so the boxes keep their fill and frame while the two empty steps
	// below take away all text.
	explicit BareCalender(BRect frame) :
		MCalender(frame, "bare", "Bare", nullptr, 2000, 1, 15, false, false, ENGLISH,
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
	{
	}
	void DrawDate(BRect box, int32 day, int32 cell) override {}
	void DrawDayName(BRect box, int32 day, int32 cell) override {}
};

} // namespace

TEST_F(CalenderDrawingTest, EachDayIsDrawnInOrderAsBoxThenDateThenNames)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	// The update rectangle plays no part, even an empty one.
	for (const BRect update : {BRect(0, 0, kWidth - 1, kHeight - 1), BRect(), BRect(0, 0, 9, 9)}) {
		BAutolock lock(fWindow);
		calender->calls.clear();
		calender->Draw(update);
		std::vector<Call> steps;
		// The record also holds the drawing itself and the colours taken up, which would upset the
		// index arithmetic below.
		for (const Call& call : calender->calls) {
			if (call.kind == Call::kDrawBox || call.kind == Call::kDrawDate ||
				call.kind == Call::kDrawDayName)
				steps.push_back(call);
		}
		// Fatal, because the loops index the steps without any further check.
		ASSERT_EQ(steps.size(), 3u * 31);
		for (int32 day = 1; day <= 31; day++) {
			for (int32 step = 0; step < 3; step++) {
				// Three steps per day: day 2 with step 1 reads index 4, the date of the second
				// box.
				const Call& call = steps[3 * (day - 1) + step];
				// Relies on kDrawBox, kDrawDate and kDrawDayName being consecutive enumerators in
				// this order. A kind inserted between them breaks the comparison.
				EXPECT_EQ(call.kind, Call::kDrawBox + step) << "day " << day;
				EXPECT_EQ(call.day, day);
				EXPECT_EQ(call.cell, 5 + day);
				EXPECT_EQ(call.box, BoxOfDay(day, 5));
			}
		}
	}
}

TEST_F(CalenderDrawingTest, ABoxSetsItsColoursInTheOrderOfItsSteps)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	{
		BAutolock lock(fWindow);
		calender->Update();
	}
	// The colours each box takes up between its DrawBox and the next.
	auto coloursOf = [&](int32 day) {
		std::vector<std::string> colours;
		bool inBox = false;
		for (const Call& call : calender->calls) {
			// Each DrawBox switches the collecting on or off, so all colours up to the next box,
			// including those of the number and the names, count towards this day.
			if (call.kind == Call::kDrawBox)
				inBox = call.day == day;
			else if (inBox && (call.kind == Call::kHighColor || call.kind == Call::kLowColor))
				colours.push_back(std::string(call.kind == Call::kHighColor ? "high " : "low ") +
					testing::PrintToString(call.color));
		}
		return colours;
	};
	const std::string fill = testing::PrintToString(kDarkerGray);
	const std::string black = testing::PrintToString(kBlack);
	const std::string light = testing::PrintToString(kLightGray);
	const std::string gray = testing::PrintToString(kGray);
	// Fill, the four frame lines, the number, the names.
	EXPECT_EQ(coloursOf(14),
		(std::vector<std::string>{"high " + fill, "low " + fill, "high " + light, "high " + light,
			"high " + black, "high " + black, "high " + black, "low " + gray, "high " + black}));
	// Only the four frame colours differ from day 14: the selected day takes black before light
	// gray, the others light gray before black.
	EXPECT_EQ(coloursOf(15),
		(std::vector<std::string>{"high " + fill, "low " + fill, "high " + black, "high " + black,
			"high " + light, "high " + light, "high " + black, "low " + gray, "high " + black}));
}

TEST_F(CalenderDrawingTest, FillsFollowTheGridColumnInBothWeekStyles)
{
	const struct {
		int32 year;
		int32 month;
		bool american;
		// The number of empty cells before day 1. January 2000 begins on a Saturday, which leaves
		// five when weeks start on Monday and six when they start on Sunday.
		int32 startColumn;
		int32 length;
	} months[] = {
		{2000, 1, false, 5, 31},
		{2000, 1, true, 6, 31},
		{2000, 2, false, 1, 29},
		{2000, 2, true, 2, 29},
		{2004, 3, false, 0, 31},
		{2024, 12, true, 0, 31},
	};
	for (const bool colorful : {false, true}) {
		for (const auto& m : months) {
			SCOPED_TRACE(testing::Message() << m.year << "-" << m.month << " american "
											<< m.american << " colorful " << colorful);
			RecordingCalender* calender = AddCalendar(m.year, m.month, 31, colorful, m.american);
			const ScreenPicture picture = Picture();
			// Visits all six rows of seven, so the empty cells before and after the month are
			// checked as well.
			for (int32 cell = 1; cell <= 42; cell++) {
				// Cells count from 1 along the rows: cell 20 gives column 6 and row 3, and with
				// five empty cells it holds day 15.
				const int32 column = (cell - 1) % 7 + 1;
				const BRect box = BoxAt(column, (cell - 1) / 7 + 1);
				const int32 day = cell - m.startColumn;
				// The colour belongs to the grid column and not to the weekday. Saturday, 1
				// January 2000, takes the sixth colour when weeks start on Monday and the seventh
				// when they start on Sunday.
				const Rgb expected = day < 1 || day > m.length ? kBackground
					: colorful                                 ? kColumnColors[column - 1]
															   : kDarkerGray;
				// This point lies below the number and inside the frame, so it shows the plain
				// fill.
				EXPECT_EQ(picture.At(box.left + 40, box.top + 60), expected) << "cell " << cell;
			}
			BAutolock lock(fWindow);
			fWindow->RemoveChild(calender);
			delete calender;
		}
	}
}

TEST_F(CalenderDrawingTest, TheSelectedDayIsSunkenAndEveryOtherDayRaised)
{
	for (const bool colorful : {false, true}) {
		AddCalendar(2000, 1, 15, colorful);
		const ScreenPicture picture = Picture();
		for (int32 day = 1; day <= 31; day++) {
			const int32 cell = 5 + day;
			const int32 column = (cell - 1) % 7 + 1;
			const BRect box = BoxOfDay(day, 5);
			const EdgePoints edges = EdgesOf(box);
			const bool selected = day == 15;
			// Dark on the left and top with light on the right and bottom looks pressed in; the
			// reverse looks raised.
			const Rgb leftTop = selected ? kBlack : kLightGray;
			const Rgb rightBottom = selected ? kLightGray : kBlack;
			SCOPED_TRACE(testing::Message() << "day " << day << " colorful " << colorful);
			EXPECT_EQ(picture.At(edges.left), leftTop);
			EXPECT_EQ(picture.At(edges.top), leftTop);
			EXPECT_EQ(picture.At(edges.bottom), rightBottom);
			EXPECT_EQ(picture.At(edges.right), rightBottom);
			EXPECT_EQ(
				picture.At(edges.topRight), colorful ? kColumnColors[column - 1] : kDarkerGray);
			// The left line reaches the bottom left corner; the bottom line starts after it.
			EXPECT_EQ(picture.At(box.left, box.bottom), leftTop);
			// No today mark: January 2000 is long gone.
			EXPECT_EQ(picture.At(box.left + 1, box.top + 40),
				colorful ? kColumnColors[column - 1] : kDarkerGray);
		}
		BAutolock lock(fWindow);
		// The pointer from AddCalendar was not kept. The calendar is the window's first child
		// because each round removes its own before the next is added.
		BView* calender = fWindow->ChildAt(0);
		fWindow->RemoveChild(calender);
		delete calender;
	}
}

// Day 31 is kept as the selection but matches none of the thirty boxes, so the sunken frame
// appears nowhere.
TEST_F(CalenderDrawingTest, ADayBeyondTheMonthLeavesEveryBoxRaised)
{
	// April 2005 has 30 days and begins on a Friday, in column 5.
	RecordingCalender* calender = AddCalendar(2005, 4, 31);
	EXPECT_EQ(calender->Day(), 31);
	const ScreenPicture picture = Picture();
	for (int32 day = 1; day <= 30; day++) {
		const EdgePoints edges = EdgesOf(BoxOfDay(day, 4));
		EXPECT_EQ(picture.At(edges.left), kLightGray) << "day " << day;
		EXPECT_EQ(picture.At(edges.bottom), kBlack) << "day " << day;
	}
	// Column 1 of row 6 would hold day 31 in a longer month.
	EXPECT_EQ(picture.At(40, 460), kBackground);
}

TEST_F(CalenderDrawingTest, DayNumbersStandInTheTopLeftCornerOfTheirBoxes)
{
	AddCalendar(2000, 1, 15, true);
	const ScreenPicture picture = Picture();
	for (const int32 day : {1, 9, 10, 15, 31}) {
		const BRect box = BoxOfDay(day, 5);
		// The colours are indexed from 0: day 15 gives 19 % 7 = 5, the colour of column 6.
		const Rgb fill = kColumnColors[(5 + day - 1) % 7];
		// A separate 80 x 80 picture stands for one box, so the number's position and size are
		// checked relative to the corner of the box, wherever that is in the grid.
		ReferenceDrawing reference(80, 80, fill);
		reference.Text(std::to_string(day).c_str(), BPoint(7, 15), 14, fill);
		int32 ink = 0;
		// Inside the frame lines and the today mark.
		for (int32 y = 2; y < 78; y++) {
			for (int32 x = 2; x < 78; x++) {
				// Fatal, so a misplaced number reports its first wrong pixel and not thousands of
				// them.
				ASSERT_EQ(picture.At(box.left + x, box.top + y), reference.At(x, y))
					<< "day " << day << " at " << x << ", " << y;
				// Counts the pixels that differ from the fill. Without a minimum, a blank box
				// would pass against an equally blank reference.
				ink += reference.At(x, y) == fill ? 0 : 1;
			}
		}
		EXPECT_GT(ink, 20) << "day " << day;
	}
}

TEST_F(CalenderDrawingTest, NameRowShowsTheLanguageInTheWeekStyle)
{
	const char* english[] = {
		"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
	const char* englishSunday[] = {
		"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
	const char* danish[] = {"Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag", "Søndag"};
	const char* danishSunday[] = {
		"Søndag", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag"};
	const struct {
		// A plain integer, so that the table can hold values outside the enumeration; they are
		// cast only when the calendar is made.
		int32 language;
		bool american;
		int32 boxWidth;
		const char** names;
	} cases[] = {
		{ENGLISH, false, 80, english},
		{ENGLISH, true, 80, englishSunday},
		{DANISH, false, 80, danish},
		{DANISH, true, 80, danishSunday},
		{DANISH, false, 100, danish},
		{2, false, 80, english},
		{11, true, 80, englishSunday},
		// Beyond the tables: the English names.
		{12, false, 80, english},
		{-1, false, 80, english},
		{1000, true, 80, englishSunday},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message()
			<< "language " << c.language << " american " << c.american << " width " << c.boxWidth);
		RecordingCalender* calender =
			AddCalendar(2000, 1, 15, false, c.american, static_cast<calender_language>(c.language));
		// The height comes first in this call, so only the width of the boxes changes.
		if (c.boxWidth != 80) {
			BAutolock lock(fWindow);
			calender->SetBoxWidthAndHeight(80, c.boxWidth);
		}
		const ScreenPicture picture = Picture();
		const int32 width = 7 * c.boxWidth;
		ReferenceDrawing reference(width, 20, kBackground);
		for (int32 column = 1; column <= 7; column++) {
			// The font size follows the box width by integer division: 13 for boxes of 80 pixels
			// and 16 for boxes of 100. Each name starts 2 pixels inside its column.
			reference.Text(c.names[column - 1], BPoint(c.boxWidth * (column - 1) + 2, 17),
				float(c.boxWidth / 6), kGray);
		}
		// Differences are summed per column, so a wrong name gives one failure that carries the
		// expected text.
		for (int32 column = 1; column <= 7; column++) {
			int32 ink = 0;
			int32 differences = 0;
			for (int32 y = 0; y < 20; y++) {
				for (int32 x = c.boxWidth * (column - 1); x < c.boxWidth * column; x++) {
					differences += picture.At(x, y) == reference.At(x, y) ? 0 : 1;
					ink += picture.At(x, y) == kBackground ? 0 : 1;
				}
			}
			EXPECT_EQ(differences, 0) << c.names[column - 1];
			EXPECT_GT(ink, 30) << c.names[column - 1];
		}
		BAutolock lock(fWindow);
		fWindow->RemoveChild(calender);
		delete calender;
	}
}

TEST_F(CalenderDrawingTest, OverriddenStepsReplaceTheOwnOnes)
{
	auto* calender = new BareCalender(BRect(0, 0, kWidth - 1, kHeight - 1));
	{
		BAutolock lock(fWindow);
		fWindow->AddChild(calender);
	}
	const ScreenPicture picture = Picture();
	EXPECT_EQ(picture.CountOtherThan(BRect(0, 0, 559, 19), kBackground), 0);
	// Day 1's box holds its fill alone inside the frame.
	EXPECT_EQ(picture.CountOtherThan(BRect(401, 21, 478, 98), kDarkerGray), 0);
	// The frame is still there: only the overridden steps were replaced, and the box kept its own
	// drawing.
	EXPECT_EQ(picture.At(400, 60), kLightGray);
}

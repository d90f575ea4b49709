// Month layout: February's length, the start column of day 1 and the walks that give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>

#include <calendar/MonthArithmetic.h>

#include "CivilCalendar.h"

using namespace saffron::calendar;

namespace {

constexpr WeekStyle kStyles[] = {WeekStyle::kMondayFirst, WeekStyle::kSundayFirst};

// What one layout yields: the number of empty cells before day 1, and the length it left in
// February's entry.
struct Layout {
	int32 startColumn;
	int32 february;
};

// Works on a new table at each call, so no result depends on the February of an earlier layout.
Layout LayOut(int32 year, int32 month, WeekStyle style)
{
	MonthTable table;
	CopyInitialMonthTable(table);
	int32 startColumn = -1;
	LayOutMonth(year, month, style, table, startColumn);
	return Layout{startColumn, table[2]};
}

int32 FirstStartColumn(WeekStyle style)
{
	// 1 January 2000 was a Saturday, with five days before it in a week from Monday and six in a
	// week from Sunday.
	return style == WeekStyle::kSundayFirst ? 6 : 5;
}

// The layout walked literally: one step for every year since 2000, then one for every month
// before the displayed one. For months 0 to 13, whose walk stays inside the table.
int32 WalkedStartColumn(int32 year, int32 month, WeekStyle style)
{
	int32 column = FirstStartColumn(style);
	for (int32 y = 2000; y < year; y++) {
		// A year of 365 days is 52 weeks and one day, so the next January starts one column
		// further right, or two after a leap year. From 5, the leap year 2000 leads to 7, which
		// wraps to 0 for 2001. Years before 2000 take no step and keep the column of 2000.
		column += y % 4 == 0 ? 2 : 1;
		while (column > 6)
			column -= 7;
	}
	MonthTable table;
	CopyInitialMonthTable(table);
	table[2] = year >= 2000 && year % 4 == 0 ? 29 : 28;
	for (int32 m = 1; m < month; m++) {
		// Dropping four whole weeks leaves a shift of 0 to 3 columns. From at most 6 that reaches
		// at most 9, so one subtraction of 7 is enough. Month 13 walks all twelve months; months 0
		// and 1 walk none.
		column += table[m] - 28;
		if (column > 6)
			column -= 7;
	}
	return column;
}

// The column of day 1 by the Gregorian calendar.
int32 GregorianColumnOfFirst(int64 year, int32 month, WeekStyle style)
{
	const int32 weekday = civil::IsoWeekday(civil::DaysFromCivil(year, month, 1));
	// Columns count from 1 here, unlike start columns. In a week from Sunday, weekday 7 becomes
	// column 1 and Monday becomes column 2.
	return style == WeekStyle::kSundayFirst ? weekday % 7 + 1 : weekday;
}

} // namespace

TEST(MonthLayoutTest, WorkedExamplesPlaceDayOneAndTheLastDay)
{
	// The last cell is the start column plus the last day. For January 2000 from Monday, 5 + 31 =
	// 36, which is five full rows and one cell: column 1 of row 6. March 2100 starts at 1, where
	// the Gregorian calendar would give 0, because the layout counted a 29 February 2100.
	struct Case {
		int32 year;
		int32 month;
		WeekStyle style;
		int32 startColumn;
		int32 lastDay;
		int32 lastCell;
		int32 lastColumn;
		int32 lastRow;
	} cases[] = {
		{2000, 1, WeekStyle::kMondayFirst, 5, 31, 36, 1, 6},
		{2000, 1, WeekStyle::kSundayFirst, 6, 31, 37, 2, 6},
		{2000, 2, WeekStyle::kMondayFirst, 1, 29, 30, 2, 5},
		{2000, 2, WeekStyle::kSundayFirst, 2, 29, 31, 3, 5},
		{2004, 3, WeekStyle::kMondayFirst, 0, 31, 31, 3, 5},
		{2004, 3, WeekStyle::kSundayFirst, 1, 31, 32, 4, 5},
		{2024, 2, WeekStyle::kMondayFirst, 3, 29, 32, 4, 5},
		{2024, 2, WeekStyle::kSundayFirst, 4, 29, 33, 5, 5},
		{2024, 12, WeekStyle::kMondayFirst, 6, 31, 37, 2, 6},
		{2024, 12, WeekStyle::kSundayFirst, 0, 31, 31, 3, 5},
		{2100, 3, WeekStyle::kMondayFirst, 1, 31, 32, 4, 5},
		{2100, 3, WeekStyle::kSundayFirst, 2, 31, 33, 5, 5},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message()
			<< c.year << "-" << c.month << " style " << static_cast<int>(c.style));
		MonthTable table;
		CopyInitialMonthTable(table);
		int32 startColumn = -1;
		LayOutMonth(c.year, c.month, c.style, table, startColumn);
		EXPECT_EQ(startColumn, c.startColumn);
		ASSERT_EQ(MonthLength(c.month, table), c.lastDay);

		const std::optional<GridCell> first = CellOfDay(1, startColumn);
		ASSERT_TRUE(first.has_value());
		EXPECT_EQ(first->column, c.startColumn + 1);
		EXPECT_EQ(first->row, 1);

		EXPECT_EQ(startColumn + c.lastDay, c.lastCell);
		const std::optional<GridCell> last = CellOfDay(c.lastDay, startColumn);
		ASSERT_TRUE(last.has_value());
		EXPECT_EQ(last->column, c.lastColumn);
		EXPECT_EQ(last->row, c.lastRow);
		EXPECT_EQ(DayOfCell(c.lastColumn, c.lastRow, startColumn, c.month, table), c.lastDay);
	}
}

TEST(MonthLayoutTest, JanuaryStartColumnsOf2000To2009)
{
	// The column moves by one each year and by two after a leap year, modulo 7: 2004 starts at 3
	// and 2005 at 5. The row for weeks from Sunday is one further right throughout.
	const int32 mondayFirst[] = {5, 0, 1, 2, 3, 5, 6, 0, 1, 3};
	const int32 sundayFirst[] = {6, 1, 2, 3, 4, 6, 0, 1, 2, 4};
	for (int32 i = 0; i < 10; i++) {
		EXPECT_EQ(LayOut(2000 + i, 1, WeekStyle::kMondayFirst).startColumn, mondayFirst[i])
			<< 2000 + i;
		EXPECT_EQ(LayOut(2000 + i, 1, WeekStyle::kSundayFirst).startColumn, sundayFirst[i])
			<< 2000 + i;
	}
}

TEST(MonthLayoutTest, MatchesTheGregorianWeekdayFromJanuary2000ToFebruary2100)
{
	for (WeekStyle style : kStyles) {
		for (int32 year = 2000; year <= 2100; year++) {
			// The comparison stops at February 2100, the last month to start on its Gregorian
			// weekday; its extra 29th day displaces everything after it.
			for (int32 month = 1; month <= (year == 2100 ? 2 : 12); month++) {
				MonthTable table;
				CopyInitialMonthTable(table);
				int32 startColumn = -1;
				LayOutMonth(year, month, style, table, startColumn);
				ASSERT_EQ(startColumn + 1, GregorianColumnOfFirst(year, month, style))
					<< year << "-" << month;
				// The months keep their Gregorian lengths, except February 2100 with 29 days.
				const int32 length =
					year == 2100 && month == 2 ? 29 : civil::MonthLength(year, month);
				ASSERT_EQ(MonthLength(month, table), length) << year << "-" << month;
			}
		}
	}
}

TEST(MonthLayoutTest, RunsOneColumnRightOfTheGregorianWeekdayFromMarch2100ToFebruary2200)
{
	for (WeekStyle style : kStyles) {
		for (int32 year = 2100; year <= 2200; year++) {
			const int32 firstMonth = year == 2100 ? 3 : 1;
			const int32 lastMonth = year == 2200 ? 2 : 12;
			for (int32 month = firstMonth; month <= lastMonth; month++) {
				const int32 gregorian = GregorianColumnOfFirst(year, month, style);
				// One column to the right, with column 7 wrapping to 1. The range ends at February
				// 2200 because the 29 February counted in that year adds a second column from
				// March on.
				ASSERT_EQ(LayOut(year, month, style).startColumn + 1, gregorian % 7 + 1)
					<< year << "-" << month;
			}
		}
	}
}

TEST(MonthLayoutTest, FebruaryHas29DaysInYearsFrom2000DivisibleByFour)
{
	// Century years get no exception, so 2100 has 29 days. Years before 2000 have 28 even when
	// divisible by four, as 1996 does. 2147483644 is the largest 32-bit year divisible by four.
	struct Case {
		int32 year;
		int32 february;
	} cases[] = {
		{2000, 29},
		{2001, 28},
		{2004, 29},
		{2023, 28},
		{2024, 29},
		{2100, 29},
		{2147483644, 29},
		{INT_MAX, 28},
		{1999, 28},
		{1996, 28},
		{0, 28},
		{-4, 28},
		{INT_MIN, 28},
	};
	for (const Case& c : cases) {
		for (WeekStyle style : kStyles)
			EXPECT_EQ(LayOut(c.year, 2, style).february, c.february) << c.year;
	}
}

TEST(MonthLayoutTest, SetsFebruaryEvenWhenItWasChangedBefore)
{
	MonthTable table;
	CopyInitialMonthTable(table);
	int32 startColumn = -1;
	LayOutMonth(2024, 7, WeekStyle::kMondayFirst, table, startColumn);
	EXPECT_EQ(table[2], 29);
	// The same table is laid out again on purpose: the 29 left by 2024 must be written back to 28,
	// or July would start one column too far right.
	LayOutMonth(2023, 7, WeekStyle::kMondayFirst, table, startColumn);
	EXPECT_EQ(table[2], 28);
	EXPECT_EQ(startColumn, 5); // 1 July 2023 was a Saturday
}

TEST(MonthLayoutTest, YearsBefore2000AreLaidOutLike2000WithA28DayFebruary)
{
	MonthTable commonYear;
	CopyInitialMonthTable(commonYear);
	for (WeekStyle style : kStyles) {
		for (int32 year : {1999, 1996, 1, 0, -1, INT_MIN}) {
			// The initial table already has a 28-day February, so adding each month's length
			// modulo 7 gives the whole expected year from January's column, the same for every
			// year in the list.
			int32 expected = FirstStartColumn(style);
			for (int32 month = 1; month <= 12; month++) {
				const Layout layout = LayOut(year, month, style);
				EXPECT_EQ(layout.startColumn, expected) << year << "-" << month;
				EXPECT_EQ(layout.february, 28) << year;
				expected = (expected + commonYear[month] - 28) % 7;
			}
		}
	}
	EXPECT_EQ(LayOut(1999, 1, WeekStyle::kMondayFirst).startColumn,
		LayOut(2000, 1, WeekStyle::kMondayFirst).startColumn);
	// From January's 5, 31 days of January add 3 and February adds nothing in 1999: 8 wraps to 1.
	// The 29 days of February 2000 add one more, giving 2.
	EXPECT_EQ(LayOut(1999, 3, WeekStyle::kMondayFirst).startColumn, 1);
	EXPECT_EQ(LayOut(2000, 3, WeekStyle::kMondayFirst).startColumn, 2);
}

TEST(MonthLayoutTest, EqualsTheWalkOverEveryYearFrom1990To2400)
{
	for (WeekStyle style : kStyles) {
		for (int32 year = 1990; year <= 2400; year++) {
			// Months 0 and 13 lie just outside the year and are the outermost that the literal
			// walk can take without leaving its table.
			for (int32 month = 0; month <= 13; month++) {
				ASSERT_EQ(
					LayOut(year, month, style).startColumn, WalkedStartColumn(year, month, style))
					<< year << "-" << month;
			}
		}
	}
}

TEST(MonthLayoutTest, EqualsTheYearByYearWalkFarIntoTheFuture)
{
	for (WeekStyle style : kStyles) {
		// The column is carried from year to year, since starting the walk at 2000 again for each
		// of some 298,000 years would take far too long.
		int32 january = FirstStartColumn(style);
		for (int32 year = 2000; year <= 300000; year++) {
			ASSERT_EQ(LayOut(year, 1, style).startColumn, january) << year;
			january += year % 4 == 0 ? 2 : 1;
			while (january > 6)
				january -= 7;
		}
	}
}

TEST(MonthLayoutTest, LaysOutTheLargestYearsAsTheWalkWould)
{
	// Every year adds one column and every year divisible by 4 one more: the walk's total.
	auto walkedJanuary = [](int64 year, WeekStyle style) {
		const int64 years = year - 2000;
		// Counts the leap years from 2000 up to but not including the given year. For 2004 it
		// gives (4 + 3) / 4 = 1, for 2000 itself; for 2005 it gives 2.
		const int64 leapYears = (years + 3) / 4;
		// Near the largest year the sum is about 2.7 billion, too much for 32 bits, so it is
		// formed in 64 bits and narrowed only after the remainder.
		return static_cast<int32>((FirstStartColumn(style) + years + leapYears) % 7);
	};
	for (WeekStyle style : kStyles) {
		// The formula is first held against the literal walk, so that it can stand in for it near
		// INT_MAX, where walking would take two billion steps.
		for (int32 year = 2000; year <= 2400; year++)
			ASSERT_EQ(walkedJanuary(year, style), WalkedStartColumn(year, 1, style)) << year;
		// The pattern of starts repeats every 28 years, as 28 + 7 = 35 columns are five whole
		// weeks, so 60 years cover it more than twice.
		for (int32 offset = 0; offset < 60; offset++) {
			const int32 year = INT_MAX - offset;
			const Layout layout = LayOut(year, 1, style);
			EXPECT_EQ(layout.startColumn, walkedJanuary(year, style)) << year;
			// The month walk continues from there with that year's February.
			const int32 february = year % 4 == 0 ? 29 : 28;
			EXPECT_EQ(LayOut(year, 3, style).startColumn,
				(walkedJanuary(year, style) + 3 + february - 28) % 7)
				<< year;
		}
	}
}

TEST(MonthLayoutTest, MonthsOutsideTheYearStayInsideTheTable)
{
	for (WeekStyle style : kStyles) {
		for (int32 year : {1999, 2000, 2024, 2100, INT_MAX, INT_MIN}) {
			// These two columns are the limits: months below 1 are laid out like January, and
			// months above 13 stop where month 13 does, after all twelve lengths.
			const int32 january = LayOut(year, 1, style).startColumn;
			const int32 nextJanuary = LayOut(year, 13, style).startColumn;
			for (int32 month : {0, -1, -12, INT_MIN}) {
				// A standalone table, so that the address sanitizer sees any access beyond it.
				MonthTable table;
				CopyInitialMonthTable(table);
				int32 startColumn = -1;
				LayOutMonth(year, month, style, table, startColumn);
				EXPECT_EQ(startColumn, january) << year << " month " << month;
				EXPECT_EQ(MonthLength(month, table), 0);
			}
			for (int32 month : {14, 15, 100, INT_MAX}) {
				MonthTable table;
				CopyInitialMonthTable(table);
				int32 startColumn = -1;
				LayOutMonth(year, month, style, table, startColumn);
				EXPECT_EQ(startColumn, nextJanuary) << year << " month " << month;
				EXPECT_EQ(MonthLength(month, table), 0);
			}
		}
	}
	// Month 13 ends where the next year's January begins.
	EXPECT_EQ(LayOut(2024, 13, WeekStyle::kMondayFirst).startColumn,
		LayOut(2025, 1, WeekStyle::kMondayFirst).startColumn);
	EXPECT_EQ(LayOut(2023, 13, WeekStyle::kSundayFirst).startColumn,
		LayOut(2024, 1, WeekStyle::kSundayFirst).startColumn);
}

TEST(MonthLayoutTest, ChangesNoEntryButFebruary)
{
	for (int32 month : {INT_MIN, -1, 0, 1, 2, 7, 12, 13, 14, INT_MAX}) {
		for (int32 year : {1999, 2024, 2023, INT_MAX}) {
			MonthTable table;
			CopyInitialMonthTable(table);
			int32 startColumn = -1;
			LayOutMonth(year, month, WeekStyle::kMondayFirst, table, startColumn);
			for (int32 entry = 0; entry < kMonthTableSize; entry++) {
				// February's entry is left out because each layout sets it. Entry 0, which belongs
				// to no month, must stay unchanged as well.
				if (entry != 2) {
					EXPECT_EQ(table[entry], kInitialDaysInMonth[entry]) << entry;
				}
			}
		}
	}
}

TEST(MonthLayoutTest, KeepsTheStartColumnInTheFirstRowWhateverTheTableHolds)
{
	// Month 13 makes the walk read every month's entry. A filling of 60 moves 32 columns at a
	// step, more than one subtraction of 7 can bring back, and the extreme values could overflow a
	// plain 32-bit sum.
	const int32 fillings[] = {0, -1, 60, INT_MIN, INT_MAX};
	for (int32 filling : fillings) {
		MonthTable table;
		std::fill(std::begin(table), std::end(table), filling);
		int32 startColumn = -1;
		LayOutMonth(2024, 13, WeekStyle::kSundayFirst, table, startColumn);
		EXPECT_GE(startColumn, 0) << filling;
		EXPECT_LE(startColumn, 6) << filling;
	}
}

TEST(MonthLayoutTest, InitialTableHoldsTheMonthLengthsWithA28DayFebruary)
{
	// Entry 0 is a placeholder of length 0, so that a month's number is its index.
	const int32 expected[kMonthTableSize] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected),
		std::begin(kInitialDaysInMonth), std::end(kInitialDaysInMonth)));
	MonthTable table;
	// -1 is no month's length, so an entry that the copy skipped would differ from the expected
	// one.
	std::fill(std::begin(table), std::end(table), -1);
	CopyInitialMonthTable(table);
	EXPECT_TRUE(
		std::equal(std::begin(expected), std::end(expected), std::begin(table), std::end(table)));
}

TEST(MonthLayoutTest, AmericanStyleBeginsTheWeekOnSunday)
{
	EXPECT_EQ(WeekStyleOf(true), WeekStyle::kSundayFirst);
	EXPECT_EQ(WeekStyleOf(false), WeekStyle::kMondayFirst);
}

// Date arithmetic of the month calendar: month table, start column, grid cells, validity, today.
#pragma once

#include <ctime>
#include <optional>

#include <SupportDefs.h>

namespace saffron::calendar {

// A month table has one entry per month number: entry 0 stands for no month and holds 0,
// entries 1 to 12 hold the lengths of January to December.
constexpr int32 kMonthTableSize = 13;
using MonthTable = int32[kMonthTableSize];

// What every month table starts with: February counted with 28 days.
inline constexpr MonthTable kInitialDaysInMonth = {
	0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Fills `_daysInMonth` with kInitialDaysInMonth, as a new control's table starts.
void CopyInitialMonthTable(MonthTable& _daysInMonth);

// Which weekday the grid's column 1 shows.
enum class WeekStyle {
	kMondayFirst,
	kSundayFirst, // the American style
};

constexpr WeekStyle WeekStyleOf(bool americanStyle)
{
	return americanStyle ? WeekStyle::kSundayFirst : WeekStyle::kMondayFirst;
}

// A place in the grid: columns 1 to 7 from the left, rows 1 to 6 from the top.
struct GridCell {
	int32 column;
	int32 row;
};

// A date as the calendar counts it: month 1 = January, day 1 = the first.
struct CalendarDate {
	int32 year;
	int32 month;
	int32 day;
};

// True unless the year is before 2000, the month outside 1 to 12 or the day outside 1 to 31.
// The day is not compared with the month's length: 31 April is valid.
[[nodiscard]] bool IsValidDate(int32 year, int32 month, int32 day);

// Writes the line "Date doesnt exist" to standard output, flushed, when the date is invalid;
// writes nothing otherwise.
void ReportInvalidDate(int32 year, int32 month, int32 day);

// The length of `month` in `daysInMonth`; 0 for a month outside 0 to 12, which has no days.
[[nodiscard]] int32 MonthLength(int32 month, const MonthTable& daysInMonth);

// Lays out `month` of `year`: sets February's entry of `daysInMonth` for `year` (29 when the
// year is 2000 or later and divisible by 4, without a century exception, else 28) and stores in
// `_startColumn` the number of cells (0 to 6) before day 1 in the first row. The year is walked
// one year at a time from January 2000, so every year before 2000 starts like 2000, and from
// March 2100 on the result lies one column right of the Gregorian weekday. A month below 1 walks
// no month; one above 13 walks all twelve, like 13. No other entry of the table is touched.
void LayOutMonth(
	int32 year, int32 month, WeekStyle style, MonthTable& daysInMonth, int32& _startColumn);

// The cell that holds `day` when day 1 follows `startColumn` empty cells; none when that falls
// outside the six rows.
[[nodiscard]] std::optional<GridCell> CellOfDay(int32 day, int32 startColumn);

// The day that the cell in `column` and `row` holds, laid out with `startColumn` for `month`
// (lengths from `daysInMonth`); none for the empty cells before day 1 and after the last day,
// and for a place outside the grid.
[[nodiscard]] std::optional<int32> DayOfCell(
	int32 column, int32 row, int32 startColumn, int32 month, const MonthTable& daysInMonth);

// The date of the broken-down time `reading`, from its day of the year (`tm_yday`) and its year
// (`tm_year`). Month lengths come from `daysInMonth`, except February's, which is counted for
// that year by the Gregorian rule; the table is not changed. A day of the year outside the
// year counts as its first or its last day; a year beyond the largest int32 as that one.
[[nodiscard]] CalendarDate DateOf(const std::tm& reading, const MonthTable& daysInMonth);

// Reads the clock: stores what `time` returns in `_now` and its local time in `_nowTm` (storage
// of the calling thread, overwritten by its next reading; never freed), then
// returns today's date as DateOf gives it. Should the conversion fail, today counts as
// 1 January 1970.
CalendarDate ReadToday(std::time_t& _now, std::tm*& _nowTm, const MonthTable& daysInMonth);

} // namespace saffron::calendar

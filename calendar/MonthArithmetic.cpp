// Date arithmetic of the month calendar.
#include "MonthArithmetic.h"

#include <algorithm>
#include <iostream>
#include <iterator>

namespace saffron::calendar {

namespace {

// The year from which the start column is walked, and its January start columns.
constexpr int32 kFirstYear = 2000;
constexpr int32 kFirstStartColumnMondayFirst = 5;
constexpr int32 kFirstStartColumnSundayFirst = 6;

// A year step adds 2 to the column for a year divisible by 4 and 1 for any other year: 35 over
// any 28 consecutive years, five whole weeks, and the years divisible by 4 fall at the same
// places in every such span. Walking the remainder of the years since 2000 modulo 28 therefore
// ends on the same column as walking every one of them, without looping for billions of years.
constexpr int64 kYearWalkPeriod = 28;

constexpr int32 kColumns = 7;
constexpr int32 kRows = 6;
constexpr int32 kFebruary = 2;
constexpr int32 kDecember = 12;

// Brings a column count back into 0 to 6. Each step of the walks adds 0 to 3 to a column of at
// most 6, so this takes off at most one week; it also keeps the column in its row should a
// table hold lengths no month has.
int32 WrapColumn(int64 column)
{
	const int64 wrapped = column % kColumns;
	return static_cast<int32>(wrapped < 0 ? wrapped + kColumns : wrapped);
}

int32 StartColumnOfYear(int32 year, WeekStyle style)
{
	int32 column = style == WeekStyle::kSundayFirst ? kFirstStartColumnSundayFirst
													: kFirstStartColumnMondayFirst;
	const int64 yearsWalked = std::max<int64>(int64(year) - kFirstYear, 0) % kYearWalkPeriod;
	for (int32 walked = kFirstYear; walked < kFirstYear + yearsWalked; walked++)
		column = WrapColumn(column + (walked % 4 == 0 ? 2 : 1));
	return column;
}

bool IsGregorianLeapYear(int64 year)
{
	return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

void CopyInitialMonthTable(MonthTable& _daysInMonth)
{
	std::copy(std::begin(kInitialDaysInMonth), std::end(kInitialDaysInMonth), _daysInMonth);
}

bool IsValidDate(int32 year, int32 month, int32 day)
{
	return year >= kFirstYear && month >= 1 && month <= kDecember && day >= 1 && day <= 31;
}

void ReportInvalidDate(int32 year, int32 month, int32 day)
{
	if (!IsValidDate(year, month, day))
		std::cout << "Date doesnt exist" << std::endl;
}

int32 MonthLength(int32 month, const MonthTable& daysInMonth)
{
	if (month < 0 || month >= kMonthTableSize)
		return 0;
	return daysInMonth[month];
}

void LayOutMonth(
	int32 year, int32 month, WeekStyle style, MonthTable& daysInMonth, int32& _startColumn)
{
	int32 column = StartColumnOfYear(year, style);
	daysInMonth[kFebruary] = year >= kFirstYear && year % 4 == 0 ? 29 : 28;

	// Each month before the displayed one moves day 1 on by its days beyond four weeks.
	const int32 monthsWalked = std::clamp(month, 1, kMonthTableSize) - 1;
	for (int32 walked = 1; walked <= monthsWalked; walked++)
		column = WrapColumn(int64(column) + daysInMonth[walked] - 28);
	_startColumn = column;
}

std::optional<GridCell> CellOfDay(int32 day, int32 startColumn)
{
	const int64 cell = int64(startColumn) + day;
	if (cell < 1 || cell > kColumns * kRows)
		return std::nullopt;
	return GridCell{static_cast<int32>((cell - 1) % kColumns + 1),
		static_cast<int32>((cell - 1) / kColumns + 1)};
}

std::optional<int32> DayOfCell(
	int32 column, int32 row, int32 startColumn, int32 month, const MonthTable& daysInMonth)
{
	if (column < 1 || column > kColumns || row < 1 || row > kRows)
		return std::nullopt;
	const int64 day = column + int64(kColumns) * (row - 1) - startColumn;
	if (day < 1 || day > MonthLength(month, daysInMonth))
		return std::nullopt;
	return static_cast<int32>(day);
}

CalendarDate DateOf(const std::tm& reading, const MonthTable& daysInMonth)
{
	const int64 year = int64(reading.tm_year) + 1900;
	const int32 february = IsGregorianLeapYear(year) ? 29 : 28;
	auto length = [&](int32 month) {
		return int64(month == kFebruary ? february : daysInMonth[month]);
	};

	int64 daysInYear = 0;
	for (int32 month = 1; month <= kDecember; month++)
		daysInYear += length(month);
	const int64 dayOfYear =
		std::clamp<int64>(reading.tm_yday, 0, std::max<int64>(daysInYear - 1, 0));

	// A day of the year equal to the days of all the months before one is that month's first.
	int32 month = 1;
	int64 daysBefore = 0;
	while (month < kDecember && daysBefore + length(month) <= dayOfYear) {
		daysBefore += length(month);
		month++;
	}
	return CalendarDate{static_cast<int32>(std::min<int64>(year, INT32_MAX)), month,
		static_cast<int32>(dayOfYear - daysBefore + 1)};
}

CalendarDate ReadToday(std::time_t& _now, std::tm*& _nowTm, const MonthTable& daysInMonth)
{
	// The reentrant conversion reads the zone once, where localtime checks the zone file again on
	// every call while TZ is unset.
	thread_local std::tm sToday;
	_now = std::time(nullptr);
	_nowTm = localtime_r(&_now, &sToday);
	if (_nowTm == nullptr)
		return CalendarDate{1970, 1, 1};
	return DateOf(*_nowTm, daysInMonth);
}

} // namespace saffron::calendar

// Today: the clock reading and its conversion from the day of the year into month and day.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <iterator>

#include <calendar/MonthArithmetic.h>

#include "CivilCalendar.h"

using namespace saffron::calendar;

namespace {

// Builds a clock record with just the year, counted from 1900, and the day of the year, counted
// from 0. Month and day of the month stay zero, so a right answer can come only from the day of
// the year.
tm TimeOf(int32 year, int32 dayOfYear)
{
	tm time = {};
	time.tm_year = year - 1900;
	time.tm_yday = dayOfYear;
	return time;
}

class TodayTest : public testing::Test {
protected:
	TodayTest() { CopyInitialMonthTable(fTable); }

	MonthTable fTable;
};

} // namespace

TEST_F(TodayTest, ConvertsTheDayOfTheYear)
{
	// Day 59 follows 31 + 28 days, so it is 29 February in 2024 and 1 March in 2023. Unlike the
	// month layout, this conversion uses the full Gregorian rule: 1996 is a leap year, 1900 and
	// 2100 are not. The table says 28 for February throughout, so the leap day cannot come from
	// it.
	struct Case {
		int32 year;
		int32 dayOfYear;
		int32 month;
		int32 day;
	} cases[] = {
		{2024, 0, 1, 1},
		{2024, 30, 1, 31},
		{2024, 31, 2, 1},
		{2024, 59, 2, 29},
		{2024, 60, 3, 1},
		{2024, 365, 12, 31},
		{2023, 0, 1, 1},
		{2023, 58, 2, 28},
		{2023, 59, 3, 1},
		{2023, 364, 12, 31},
		{2000, 365, 12, 31},
		{2000, 59, 2, 29},
		{1996, 59, 2, 29},
		{2100, 59, 3, 1},
		{1900, 59, 3, 1},
	};
	for (const Case& c : cases) {
		const CalendarDate date = DateOf(TimeOf(c.year, c.dayOfYear), fTable);
		EXPECT_EQ(date.year, c.year) << c.year << " day " << c.dayOfYear;
		EXPECT_EQ(date.month, c.month) << c.year << " day " << c.dayOfYear;
		EXPECT_EQ(date.day, c.day) << c.year << " day " << c.dayOfYear;
	}
}

TEST_F(TodayTest, GivesTheCalendarDateOfEveryDayFrom1900To2400)
{
	// The range holds both kinds of century year: 2000 and 2400 are leap years, while 1900, 2100,
	// 2200 and 2300 are not.
	for (int32 year = 1900; year <= 2400; year++) {
		const int64 first = civil::DaysFromCivil(year, 1, 1);
		const int64 daysInYear = civil::DaysFromCivil(year + 1, 1, 1) - first;
		for (int32 dayOfYear = 0; dayOfYear < daysInYear; dayOfYear++) {
			const civil::Date expected = civil::CivilFromDays(first + dayOfYear);
			const CalendarDate date = DateOf(TimeOf(year, dayOfYear), fTable);
			ASSERT_EQ(date.year, expected.year);
			ASSERT_EQ(date.month, expected.month) << year << " day " << dayOfYear;
			ASSERT_EQ(date.day, expected.day) << year << " day " << dayOfYear;
		}
	}
}

TEST_F(TodayTest, LeavesTheMonthTableAsTheLastLayoutLeftIt)
{
	int32 startColumn = -1;
	LayOutMonth(2024, 2, WeekStyle::kMondayFirst, fTable, startColumn);
	MonthTable before;
	std::copy(std::begin(fTable), std::end(fTable), before);

	// The table now says 29 for February. Taking that length for 2023 would turn day 59 into 29
	// February instead of 1 March.
	const CalendarDate march = DateOf(TimeOf(2023, 59), fTable);
	EXPECT_EQ(march.month, 3);
	EXPECT_EQ(march.day, 1);
	time_t now = 0;
	tm* nowTm = nullptr;
	ReadToday(now, nowTm, fTable);
	EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(fTable)));
	EXPECT_EQ(fTable[2], 29);
}

TEST_F(TodayTest, DaysOutsideTheYearCountAsItsFirstOrLastDay)
{
	// Day 365 is the last day of 2024 but already past the end of 2023, so the upper limit depends
	// on the year.
	struct Case {
		int32 year;
		int32 dayOfYear;
		int32 month;
		int32 day;
	} cases[] = {
		{2024, -1, 1, 1},
		{2024, INT_MIN, 1, 1},
		{2024, 366, 12, 31},
		{2023, 365, 12, 31},
		{2023, INT_MAX, 12, 31},
	};
	for (const Case& c : cases) {
		const CalendarDate date = DateOf(TimeOf(c.year, c.dayOfYear), fTable);
		EXPECT_EQ(date.month, c.month) << c.dayOfYear;
		EXPECT_EQ(date.day, c.day) << c.dayOfYear;
	}
}

TEST_F(TodayTest, YearsAtTheEndsOfTheRangeDoNotOverflow)
{
	tm latest = {};
	latest.tm_year = INT_MAX;
	latest.tm_yday = 59;
	// INT_MAX + 1900 does not fit the year, so the result stays at the largest value.
	EXPECT_EQ(DateOf(latest, fTable).year, INT_MAX);
	tm earliest = {};
	earliest.tm_year = INT_MIN;
	earliest.tm_yday = 59;
	const CalendarDate date = DateOf(earliest, fTable);
	EXPECT_EQ(date.year, int64(INT_MIN) + 1900);
	EXPECT_EQ(date.month, 2); // -2147481748 is a leap year
	EXPECT_EQ(date.day, 29);
}

TEST_F(TodayTest, ReadsTheClockAndKeepsTheLocalTimeRecord)
{
	time_t now = 0;
	tm* nowTm = nullptr;
	// The two outer readings enclose the tested one, so the check holds even if the second changes
	// in between.
	const time_t before = std::time(nullptr);
	const CalendarDate today = ReadToday(now, nowTm, fTable);
	const time_t after = std::time(nullptr);

	EXPECT_GE(now, before);
	EXPECT_LE(now, after);
	ASSERT_NE(nowTm, nullptr);
	// The record is the reading thread's own: the C library's next conversion leaves it alone,
	// and gives the same local time.
	const tm reading = *nowTm;
	// localtime fills a record owned by the C library. If nowTm pointed to that record, the
	// addresses would be equal and a later conversion elsewhere could change it.
	tm* again = std::localtime(&now);
	EXPECT_NE(nowTm, again);
	EXPECT_EQ(nowTm->tm_yday, reading.tm_yday);
	EXPECT_EQ(nowTm->tm_hour, again->tm_hour);
	EXPECT_EQ(today.year, again->tm_year + 1900);
	// The library's own month, counted from 0, and day of the month check what ReadToday returned.
	EXPECT_EQ(today.month, again->tm_mon + 1);
	EXPECT_EQ(today.day, again->tm_mday);
}

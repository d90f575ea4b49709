// Dates and times: known days and their weekdays, ISO weeks and Julian day numbers, the leap
// rules and the days the calendar reform skipped, month arithmetic at month ends, times
// wrapping at midnight, and seconds since 1970 both ways.
#include <gtest/gtest.h>

#include <DateTime.h>

namespace {

// Pins the calendar and clock code to tables of known values. Dates are Julian up to 4 October
// 1582 and Gregorian from 15 October, with nothing between, and the Julian day number runs on
// across that gap. Conversions are tried in both directions, and refused input must leave the
// object as it was. A time alone wraps within its day, while a date-time joins both parts to count
// seconds from 1970.
TEST(Date, KnownDaysAndWhatTheyAre)
{
	struct Case {
		int32 year, month, day;
		int32 julianDay, dayOfWeek, dayOfYear, week;
	};
	// Weekdays run from Monday as 1 to Sunday as 7. A week can belong to the neighbouring year:
	// Monday 29 December 2008 is in week 1 of 2009, and Sunday 3 January 2010 is still in week 53
	// of 2009.
	const Case cases[] = {
		{2000, 1, 1, 2451545, 6, 1, 52},
		{1970, 1, 1, 2440588, 4, 1, 1},
		{2008, 12, 29, 2454830, 1, 364, 1},
		{2010, 1, 3, 2455200, 7, 3, 53},
		{2024, 12, 31, 2460676, 2, 366, 1},
		{1582, 10, 15, 2299161, 5, 278, 40}, // the day after 4 October, in its week
		{1582, 10, 4, 2299160, 4, 277, 40},
		{-4712, 1, 1, 0, 1, 1, 1},
	};
	for (const Case& what : cases) {
		const BDate date(what.year, what.month, what.day);
		ASSERT_TRUE(date.IsValid()) << what.year;
		EXPECT_EQ(date.DateToJulianDay(), what.julianDay) << what.year;
		EXPECT_EQ(date.DayOfWeek(), what.dayOfWeek) << what.year;
		EXPECT_EQ(date.DayOfYear(), what.dayOfYear) << what.year;
		EXPECT_EQ(date.WeekNumber(), what.week) << what.year << "-" << what.month;
		EXPECT_EQ(BDate::JulianDayToDate(what.julianDay), date) << what.year;
	}
}

TEST(Date, DaysThatDoNotExistAreInvalid)
{
	struct Case {
		int32 year, month, day;
		bool valid;
	};
	const Case cases[] = {
		{2024, 2, 29, true},
		{2023, 2, 29, false},
		{1900, 2, 29, false},
		{2000, 2, 29, true},
		{1500, 2, 29, true}, // the Julian calendar's leap rule
		{1582, 10, 10, false},
		{2024, 4, 31, false},
		{2024, 13, 1, false},
		{2024, 0, 1, false},
		{2024, 1, 0, false},
	};
	for (const Case& what : cases) {
		EXPECT_EQ(BDate::IsValid(what.year, what.month, what.day), what.valid)
			<< what.year << "-" << what.month << "-" << what.day;
		// Starts from a valid date so that a refused SetDate() can be seen to change nothing.
		BDate date(2001, 1, 1);
		EXPECT_EQ(date.SetDate(what.year, what.month, what.day), what.valid);
		if (!what.valid) {
			EXPECT_EQ(date, BDate(2001, 1, 1));
		}
	}
	EXPECT_FALSE(BDate().IsValid());
	// The reform dropped ten days from a year of 365.
	EXPECT_EQ(BDate(1582, 1, 1).DaysInYear(), 355);
	EXPECT_EQ(BDate(2024, 6, 1).DaysInYear(), 366);
}

TEST(Date, ArithmeticKeepsToTheCalendar)
{
	BDate date(2024, 1, 31);
	// February 2024 has no day 31, so the day is cut back to the last one, 29.
	date.AddMonths(1);
	EXPECT_EQ(date, BDate(2024, 2, 29));
	date = BDate(2024, 1, 31);
	date.AddMonths(13);
	EXPECT_EQ(date, BDate(2025, 2, 28));
	date = BDate(2024, 1, 31);
	date.AddMonths(-2);
	EXPECT_EQ(date, BDate(2023, 11, 30));
	date = BDate(2024, 2, 29);
	date.AddYears(1);
	EXPECT_EQ(date, BDate(2025, 2, 28));
	date = BDate(1582, 10, 4);
	date.AddDays(1);
	EXPECT_EQ(date, BDate(1582, 10, 15));
	// One day back from 15 October is 4 October 1582; the other 365 lead to 4 October 1581.
	date.AddDays(-366);
	EXPECT_EQ(date, BDate(1581, 10, 4)); // 1581 had 365 days
	// Counts from this date to the argument: 31 days of January and 29 of February make 60.
	EXPECT_EQ(BDate(2000, 1, 1).Difference(BDate(2000, 3, 1)), 60);
	EXPECT_TRUE(BDate(1999, 12, 31) < BDate(2000, 1, 1));
}

TEST(Date, NamesOfDaysAndMonths)
{
	EXPECT_EQ(BDate::ShortDayName(1), "Mon");
	EXPECT_EQ(BDate::LongDayName(7), "Sunday");
	EXPECT_EQ(BDate::ShortMonthName(9), "Sep");
	EXPECT_EQ(BDate(2000, 1, 1).LongDayName(), "Saturday");
	EXPECT_EQ(BDate(2000, 12, 1).LongMonthName(), "December");
	EXPECT_EQ(BDate::LongDayName(0), "");
	EXPECT_EQ(BDate::ShortMonthName(13), "");
}

TEST(Time, WrapsAroundMidnight)
{
	BTime time(23, 59, 59, 500000);
	time.AddSeconds(2);
	EXPECT_EQ(time, BTime(0, 0, 1, 500000));
	time.AddHours(-1);
	EXPECT_EQ(time, BTime(23, 0, 1, 500000));
	// The three whole days drop out and only the one extra minute shows.
	time.AddMinutes(24 * 60 * 3 + 1);
	EXPECT_EQ(time.Hour(), 23);
	EXPECT_EQ(time.Minute(), 1);
	EXPECT_EQ(time.Millisecond(), 500);
	EXPECT_EQ(BTime(10, 0, 0).Difference(BTime(12, 30, 0), B_MINUTES_DIFF), 150);
	// The result is the argument less this time, here minus two and a half hours, cut toward zero
	// to -2.
	EXPECT_EQ(BTime(12, 30, 0).Difference(BTime(10, 0, 0), B_HOURS_DIFF), -2);
	EXPECT_FALSE(BTime(24, 0, 0).IsValid());
	EXPECT_FALSE(BTime().IsValid());
	// Arithmetic must not turn an unset time into a valid one.
	BTime invalid;
	invalid.AddSeconds(5);
	EXPECT_FALSE(invalid.IsValid());
	EXPECT_TRUE(BTime(1, 0, 0) < BTime(1, 0, 0, 1));
}

TEST(DateTime, SecondsSince1970BothWays)
{
	struct Case {
		time_t seconds;
		BDate date;
		BTime time;
	};
	// The second before 1970 must fall on the previous day, not on a negative time. For
	// 1700000000, 19675 whole days leave 80000 seconds, which is 22:13:20.
	const Case cases[] = {
		{0, BDate(1970, 1, 1), BTime(0, 0, 0)},
		{-1, BDate(1969, 12, 31), BTime(23, 59, 59)},
		{951782400, BDate(2000, 2, 29), BTime(0, 0, 0)},
		{1700000000, BDate(2023, 11, 14), BTime(22, 13, 20)},
	};
	for (const Case& what : cases) {
		BDateTime dateTime;
		dateTime.SetTime_t(what.seconds);
		EXPECT_EQ(dateTime.Date(), what.date) << what.seconds;
		EXPECT_EQ(dateTime.Time(), what.time) << what.seconds;
		EXPECT_EQ(BDateTime(what.date, what.time).Time_t(), what.seconds);
	}
	// The row for 31 December 1969 gives -1 as well, so this value alone does not tell an unset
	// date-time.
	EXPECT_EQ(BDateTime().Time_t(), -1);
	EXPECT_TRUE(BDateTime(BDate(2000, 1, 1), BTime(0, 0, 0)) <
		BDateTime(BDate(2000, 1, 1), BTime(0, 0, 1)));
	// Today is a valid day whatever the zone.
	EXPECT_TRUE(BDateTime::CurrentDateTime(B_LOCAL_TIME).IsValid());
	EXPECT_TRUE(BDate::CurrentDate(B_GMT_TIME).IsValid());
}

} // namespace

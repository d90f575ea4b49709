// BTime, BDate and BDateTime: a time of day, a calendar day and the two together.
#pragma once

#include <time.h>

#include <String.h>
#include <SupportDefs.h>

enum time_type {
	B_GMT_TIME,
	B_LOCAL_TIME,
};

enum diff_type {
	B_HOURS_DIFF,
	B_MINUTES_DIFF,
	B_SECONDS_DIFF,
	B_MILLISECONDS_DIFF,
	B_MICROSECONDS_DIFF,
};

// A time of day to the microsecond, 00:00:00.000000 to 23:59:59.999999. A default-made time and
// one set out of range are invalid; adding to a valid time wraps around midnight.
class _EXPORT BTime {
public:
	BTime();
	BTime(int32 hour, int32 minute, int32 second, int32 microsecond = 0);

	bool IsValid() const;
	static bool IsValid(int32 hour, int32 minute, int32 second, int32 microsecond = 0);
	static BTime CurrentTime(time_type type);

	// False (and the time unchanged) for values out of range.
	bool SetTime(int32 hour, int32 minute, int32 second, int32 microsecond = 0);
	BTime& AddHours(int32 hours);
	BTime& AddMinutes(int32 minutes);
	BTime& AddSeconds(int32 seconds);
	BTime& AddMilliseconds(int32 milliseconds);
	BTime& AddMicroseconds(int32 microseconds);

	int32 Hour() const;
	int32 Minute() const;
	int32 Second() const;
	int32 Millisecond() const;
	int32 Microsecond() const;
	// `time` minus this time, in the unit asked (whole units, toward zero).
	bigtime_t Difference(const BTime& time, diff_type type) const;

	bool operator!=(const BTime& time) const;
	bool operator==(const BTime& time) const;
	bool operator<(const BTime& time) const;
	bool operator<=(const BTime& time) const;
	bool operator>(const BTime& time) const;
	bool operator>=(const BTime& time) const;

private:
	BTime& _AddMicroseconds(bigtime_t microseconds);

	// Microseconds since midnight; -1 when invalid.
	bigtime_t fMicroseconds;
};

// A day of the calendar: the Gregorian one from 15 October 1582, the Julian one before (the days
// between do not exist). Months run from 1 to 12, days of the week from 1 (Monday) to 7 (Sunday).
class _EXPORT BDate {
public:
	BDate();
	BDate(int32 year, int32 month, int32 day);
	explicit BDate(time_t time, time_type type = B_LOCAL_TIME);

	bool IsValid() const;
	static bool IsValid(int32 year, int32 month, int32 day);
	static BDate CurrentDate(time_type type);

	// False (and the date unchanged) for a day that does not exist.
	bool SetDate(int32 year, int32 month, int32 day);
	void GetDate(int32* year, int32* month, int32* day) const;

	// Adding months or years keeps the day, or takes the month's last when it has fewer.
	void AddDays(int32 days);
	void AddYears(int32 years);
	void AddMonths(int32 months);

	int32 Day() const;
	int32 Year() const;
	int32 Month() const;
	// `date` minus this date, in days.
	int32 Difference(const BDate& date) const;

	int32 DayOfWeek() const;
	int32 DayOfYear() const;
	// The ISO 8601 week of the year (1 to 53); weeks start on Monday.
	int32 WeekNumber() const;
	bool IsLeapYear() const;
	static bool IsLeapYear(int32 year);
	int32 DaysInYear() const;
	int32 DaysInMonth() const;

	// English names; "" out of range (days 1 to 7 from Monday, months 1 to 12).
	BString ShortDayName() const;
	static BString ShortDayName(int32 day);
	BString ShortMonthName() const;
	static BString ShortMonthName(int32 month);
	BString LongDayName() const;
	static BString LongDayName(int32 day);
	BString LongMonthName() const;
	static BString LongMonthName(int32 month);

	int32 DateToJulianDay() const;
	static BDate JulianDayToDate(int32 julianDay);

	bool operator!=(const BDate& date) const;
	bool operator==(const BDate& date) const;
	bool operator<(const BDate& date) const;
	bool operator<=(const BDate& date) const;
	bool operator>(const BDate& date) const;
	bool operator>=(const BDate& date) const;

private:
	void _SetFromJulianDay(int32 julianDay);

	int32 fDay;
	int32 fYear;
	int32 fMonth;
};

class _EXPORT BDateTime {
public:
	BDateTime();
	BDateTime(const BDate& date, const BTime& time);

	bool IsValid() const;
	static BDateTime CurrentDateTime(time_type type);
	void SetDateTime(const BDate& date, const BTime& time);

	BDate& Date();
	const BDate& Date() const;
	void SetDate(const BDate& date);
	BTime& Time();
	const BTime& Time() const;
	void SetTime(const BTime& time);

	// Seconds since 1970-01-01 00:00:00, the date and time taken as UTC; -1 when invalid.
	time_t Time_t() const;
	void SetTime_t(time_t seconds);

	bool operator!=(const BDateTime& dateTime) const;
	bool operator==(const BDateTime& dateTime) const;
	bool operator<(const BDateTime& dateTime) const;
	bool operator<=(const BDateTime& dateTime) const;
	bool operator>(const BDateTime& dateTime) const;
	bool operator>=(const BDateTime& dateTime) const;

private:
	BDate fDate;
	BTime fTime;
};

// BTime, BDate and BDateTime: times of day in microseconds, dates through Julian day numbers.
#include "DateTime.h"

#include <sys/time.h>

#include <algorithm>

namespace {

constexpr bigtime_t kMicrosecondsPerDay = bigtime_t(86400) * 1000000;
// The first day of the Gregorian calendar, 15 October 1582, as a Julian day number.
constexpr int32 kGregorianStart = 2299161;
constexpr int32 kUnixEpochJulianDay = 2440588;

// Rounds down where C++ division rounds toward zero: -1 / 12 gives 0 there and -1 here. Years
// before 0 and seconds before 1970 need this, so that the remainder left to the caller is never
// negative.
int32 FloorDivide(int64 value, int64 divisor)
{
	int64 quotient = value / divisor;
	if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
		quotient--;
	return int32(quotient);
}

// The Julian day number of a date of the calendar in use then, without checking it exists.
int64 JulianDayOf(int32 year, int32 month, int32 day, bool gregorian)
{
	// 1 for January and February, else 0. Those two months count as the end of the year before, so
	// a leap day falls on the last day of the shifted year and moves no other month.
	const int64 a = (14 - month) / 12;
	const int64 y = int64(year) + 4800 - a;
	const int64 m = month + 12 * a - 3;
	// (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31
	// for April, 61 for May.
	const int64 base = day + (153 * m + 2) / 5 + 365 * y + FloorDivide(y, 4);
	// For 1 January 1970, y is 6769 and m is 10, so base is 2472684; less 67, plus 16, less 32045
	// gives 2440588, the value of kUnixEpochJulianDay.
	return gregorian ? base - FloorDivide(y, 100) + FloorDivide(y, 400) - 32045 : base - 32083;
}

bool IsGregorian(int32 year, int32 month, int32 day)
{
	return year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
}

// A month outside 1 to 12 has length 0, so BDate::IsValid refuses every day in it without a month
// check of its own.
int32 MonthLength(int32 year, int32 month)
{
	static const int32 kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (month < 1 || month > 12)
		return 0;
	return month == 2 && BDate::IsLeapYear(year) ? 29 : kLengths[month - 1];
}

// The _r calls fill the caller's own structure, not one shared between threads. Any type but
// B_GMT_TIME means local time.
tm BrokenDown(time_t seconds, time_type type)
{
	tm parts = {};
	if (type == B_GMT_TIME)
		gmtime_r(&seconds, &parts);
	else
		localtime_r(&seconds, &parts);
	return parts;
}

const char* const kLongDays[] = {
	"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kLongMonths[] = {"January", "February", "March", "April", "May", "June", "July",
	"August", "September", "October", "November", "December"};

// The index counts from 1. The -1 that DayOfWeek and an unset month give for an invalid date ends
// up here as an empty string.
BString Name(const char* const* names, int32 count, int32 index, bool shortened)
{
	if (index < 1 || index > count)
		return BString();
	BString name(names[index - 1]);
	if (shortened)
		name.Truncate(3);
	return name;
}

} // namespace

// BTime

BTime::BTime() :
	fMicroseconds(-1)
{
}

BTime::BTime(int32 hour, int32 minute, int32 second, int32 microsecond) :
	fMicroseconds(-1)
{
	// When SetTime refuses the values, the -1 set above stays and the time is invalid.
	SetTime(hour, minute, second, microsecond);
}

bool BTime::IsValid() const
{
	return fMicroseconds >= 0;
}

bool BTime::IsValid(int32 hour, int32 minute, int32 second, int32 microsecond)
{
	return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
		microsecond >= 0 && microsecond < 1000000;
}

BTime BTime::CurrentTime(time_type type)
{
	timeval now;
	gettimeofday(&now, nullptr);
	const tm parts = BrokenDown(now.tv_sec, type);
	// The system may report second 60 for a leap second, which SetTime would refuse; it is held at
	// 59 so that the current time stays valid.
	return BTime(
		parts.tm_hour, parts.tm_min, parts.tm_sec < 60 ? parts.tm_sec : 59, int32(now.tv_usec));
}

bool BTime::SetTime(int32 hour, int32 minute, int32 second, int32 microsecond)
{
	if (!IsValid(hour, minute, second, microsecond))
		return false;
	// The cast widens the sum before it grows: 01:02:03 is 3723 seconds, or 3723000000
	// microseconds, already too much for an int32.
	fMicroseconds = ((bigtime_t(hour) * 60 + minute) * 60 + second) * 1000000 + microsecond;
	return true;
}

BTime& BTime::_AddMicroseconds(bigtime_t microseconds)
{
	if (IsValid()) {
		// Reducing the addend first keeps the sum within two days. 23:00 plus 2 hours is
		// 90000000000, which leaves 3600000000, or 01:00. 00:30 less 1 hour is -1800000000, and
		// the added day makes it 23:30. An invalid time stays invalid.
		fMicroseconds = (fMicroseconds + microseconds % kMicrosecondsPerDay) % kMicrosecondsPerDay;
		if (fMicroseconds < 0)
			fMicroseconds += kMicrosecondsPerDay;
	}
	return *this;
}

BTime& BTime::AddHours(int32 hours)
{
	// One hour is already 3600000000 microseconds, beyond an int32, so the cast has to come before
	// the multiplication.
	return _AddMicroseconds(bigtime_t(hours) * 3600 * 1000000);
}

BTime& BTime::AddMinutes(int32 minutes)
{
	return _AddMicroseconds(bigtime_t(minutes) * 60 * 1000000);
}

BTime& BTime::AddSeconds(int32 seconds)
{
	return _AddMicroseconds(bigtime_t(seconds) * 1000000);
}

BTime& BTime::AddMilliseconds(int32 milliseconds)
{
	return _AddMicroseconds(bigtime_t(milliseconds) * 1000);
}

BTime& BTime::AddMicroseconds(int32 microseconds)
{
	return _AddMicroseconds(microseconds);
}

int32 BTime::Hour() const
{
	// An invalid time reads as 0 here and in the other parts, just like midnight; only IsValid
	// tells them apart.
	return IsValid() ? int32(fMicroseconds / 3600000000LL) : 0;
}

int32 BTime::Minute() const
{
	return IsValid() ? int32(fMicroseconds / 60000000 % 60) : 0;
}

int32 BTime::Second() const
{
	return IsValid() ? int32(fMicroseconds / 1000000 % 60) : 0;
}

int32 BTime::Millisecond() const
{
	return IsValid() ? int32(fMicroseconds / 1000 % 1000) : 0;
}

int32 BTime::Microsecond() const
{
	// The whole fraction of the second, milliseconds included: for .123456 this is 123456 while
	// Millisecond gives 123.
	return IsValid() ? int32(fMicroseconds % 1000000) : 0;
}

bigtime_t BTime::Difference(const BTime& time, diff_type type) const
{
	const bigtime_t difference = time.fMicroseconds - fMicroseconds;
	switch (type) {
	case B_HOURS_DIFF:
		return difference / 3600000000LL;
	case B_MINUTES_DIFF:
		return difference / 60000000;
	case B_SECONDS_DIFF:
		return difference / 1000000;
	case B_MILLISECONDS_DIFF:
		return difference / 1000;
	case B_MICROSECONDS_DIFF:
		return difference;
	}
	return 0;
}

bool BTime::operator!=(const BTime& time) const
{
	return fMicroseconds != time.fMicroseconds;
}

bool BTime::operator==(const BTime& time) const
{
	return fMicroseconds == time.fMicroseconds;
}

bool BTime::operator<(const BTime& time) const
{
	// An invalid time holds -1 and so sorts before every valid one.
	return fMicroseconds < time.fMicroseconds;
}

bool BTime::operator<=(const BTime& time) const
{
	return fMicroseconds <= time.fMicroseconds;
}

bool BTime::operator>(const BTime& time) const
{
	return fMicroseconds > time.fMicroseconds;
}

bool BTime::operator>=(const BTime& time) const
{
	return fMicroseconds >= time.fMicroseconds;
}

// BDate

BDate::BDate() :
	fDay(-1),
	fYear(0),
	fMonth(-1)
{
}

BDate::BDate(int32 year, int32 month, int32 day) :
	BDate()
{
	// Delegating to BDate() first means a refused date leaves the object invalid, not
	// uninitialised.
	SetDate(year, month, day);
}

BDate::BDate(time_t time, time_type type) :
	BDate()
{
	const tm parts = BrokenDown(time, type);
	// The C library counts years from 1900 and months from 0.
	SetDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

bool BDate::IsValid() const
{
	return IsValid(fYear, fMonth, fDay);
}

bool BDate::IsValid(int32 year, int32 month, int32 day)
{
	// The ten days the Gregorian calendar left out, and days before Julian day 0.
	if (year == 1582 && month == 10 && day > 4 && day < 15)
		return false;
	// The upper year keeps Julian day numbers, about 365 million at most, well inside an int32.
	// Year 0 exists, and 1 January -4712 is Julian day 0.
	return year >= -4712 && year <= 1000000 && day >= 1 && day <= MonthLength(year, month);
}

BDate BDate::CurrentDate(time_type type)
{
	return BDate(time(nullptr), type);
}

bool BDate::SetDate(int32 year, int32 month, int32 day)
{
	if (!IsValid(year, month, day))
		return false;
	fYear = year;
	fMonth = month;
	fDay = day;
	return true;
}

void BDate::GetDate(int32* year, int32* month, int32* day) const
{
	if (year != nullptr)
		*year = fYear;
	if (month != nullptr)
		*month = fMonth;
	if (day != nullptr)
		*day = fDay;
}

// The inverse of JulianDayOf, writing the fields without SetDate's checks. For 2440588: a is
// 2472632, century 67, c 25508, d 69, e 306 and m 10, which gives day 1, month 1 and year 6700 +
// 69 - 4800 + 1 = 1970.
void BDate::_SetFromJulianDay(int32 julianDay)
{
	int64 c;
	// Stays 0 for Julian dates, whose leap years follow one four-year cycle of 1461 days; only
	// Gregorian dates need the 146097-day cycle of 400 years.
	int64 century = 0;
	if (julianDay >= kGregorianStart) {
		const int64 a = int64(julianDay) + 32044;
		century = (4 * a + 3) / 146097;
		c = a - 146097 * century / 4;
	} else {
		c = int64(julianDay) + 32082;
	}
	const int64 d = (4 * c + 3) / 1461;
	const int64 e = c - 1461 * d / 4;
	const int64 m = (5 * e + 2) / 153;
	fDay = int32(e - (153 * m + 2) / 5 + 1);
	// m / 10 is 1 only for January and February, counted as 10 and 11 from March; it turns them
	// back into months 1 and 2 and, in the next line but one, moves the year on.
	fMonth = int32(m + 3 - 12 * (m / 10));
	fYear = int32(100 * century + d - 4800 + m / 10);
}

void BDate::AddDays(int32 days)
{
	if (IsValid())
		_SetFromJulianDay(DateToJulianDay() + days);
}

void BDate::AddYears(int32 years)
{
	AddMonths(int32(int64(years) * 12));
}

void BDate::AddMonths(int32 months)
{
	if (!IsValid())
		return;
	// Months counted from January of year 0. 31 January 2023 plus 1 is 24277, which splits into
	// year 2023 and month 2, and the day drops from 31 to 28.
	const int64 index = int64(fYear) * 12 + (fMonth - 1) + months;
	const int32 year = FloorDivide(index, 12);
	const int32 month = int32(index - int64(year) * 12) + 1;
	int32 day = std::min(fDay, MonthLength(year, month));
	// A day that lands in the calendar's gap moves to its end: 10 September 1582 plus one month is
	// 15 October.
	if (year == 1582 && month == 10 && day > 4 && day < 15)
		day = 15;
	// Beyond the years IsValid allows, SetDate refuses and the date stays as it was.
	SetDate(year, month, day);
}

int32 BDate::Day() const
{
	return fDay;
}

int32 BDate::Year() const
{
	return fYear;
}

int32 BDate::Month() const
{
	return fMonth;
}

int32 BDate::Difference(const BDate& date) const
{
	return date.DateToJulianDay() - DateToJulianDay();
}

// Julian day 2440588 leaves 3 when divided by 7, so 1 January 1970 is day 4, a Thursday.
int32 BDate::DayOfWeek() const
{
	// Julian day 0 was a Monday.
	return IsValid() ? DateToJulianDay() % 7 + 1 : -1;
}

int32 BDate::DayOfYear() const
{
	// Subtracting day numbers leaves out the days that never existed: 15 October 1582 is day 278,
	// right after 4 October, day 277.
	return IsValid() ? DateToJulianDay() - BDate(fYear, 1, 1).DateToJulianDay() + 1 : -1;
}

int32 BDate::WeekNumber() const
{
	if (!IsValid())
		return -1;
	// The week holding the year's first Thursday is its first.
	const int32 week = (DayOfYear() - DayOfWeek() + 10) / 7;
	auto weeksIn = [](int32 year) {
		const int32 first = BDate(year, 1, 1).DayOfWeek();
		// A year has 53 weeks when it starts on a Thursday, or on a Wednesday in a leap year.
		return first == 4 || (first == 3 && IsLeapYear(year)) ? 53 : 52;
	};
	// 1 January 2021, a Friday, gives (1 - 5 + 10) / 7 = 0 and so belongs to the last week of
	// 2020, number 53.
	if (week < 1)
		return weeksIn(fYear - 1);
	// 31 December 2024, a Tuesday, gives 53, but 2024 has only 52 weeks, so it is in week 1 of
	// 2025.
	return week > weeksIn(fYear) ? 1 : week;
}

bool BDate::IsLeapYear() const
{
	return IsLeapYear(fYear);
}

bool BDate::IsLeapYear(int32 year)
{
	// The Julian calendar made every fourth year a leap year, so 1500 is one while 1900 is not.
	if (year < 1582)
		return year % 4 == 0;
	return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32 BDate::DaysInYear() const
{
	if (!IsValid())
		return -1;
	// Measured from one 1 January to the next, so 1582 has 355 days.
	return BDate(fYear + 1, 1, 1).DateToJulianDay() - BDate(fYear, 1, 1).DateToJulianDay();
}

int32 BDate::DaysInMonth() const
{
	return IsValid() ? MonthLength(fYear, fMonth) : -1;
}

BString BDate::ShortDayName() const
{
	return ShortDayName(DayOfWeek());
}

BString BDate::ShortDayName(int32 day)
{
	return Name(kLongDays, 7, day, true);
}

BString BDate::ShortMonthName() const
{
	return ShortMonthName(fMonth);
}

BString BDate::ShortMonthName(int32 month)
{
	return Name(kLongMonths, 12, month, true);
}

BString BDate::LongDayName() const
{
	return LongDayName(DayOfWeek());
}

BString BDate::LongDayName(int32 day)
{
	return Name(kLongDays, 7, day, false);
}

BString BDate::LongMonthName() const
{
	return LongMonthName(fMonth);
}

BString BDate::LongMonthName(int32 month)
{
	return Name(kLongMonths, 12, month, false);
}

int32 BDate::DateToJulianDay() const
{
	// The comparisons below rely on this -1: an invalid date sorts before every valid one, the
	// earliest of which is day 0.
	if (!IsValid())
		return -1;
	return int32(JulianDayOf(fYear, fMonth, fDay, IsGregorian(fYear, fMonth, fDay)));
}

BDate BDate::JulianDayToDate(int32 julianDay)
{
	BDate date;
	if (julianDay >= 0)
		date._SetFromJulianDay(julianDay);
	return date;
}

bool BDate::operator!=(const BDate& date) const
{
	return !(*this == date);
}

bool BDate::operator==(const BDate& date) const
{
	return fYear == date.fYear && fMonth == date.fMonth && fDay == date.fDay;
}

bool BDate::operator<(const BDate& date) const
{
	return DateToJulianDay() < date.DateToJulianDay();
}

bool BDate::operator<=(const BDate& date) const
{
	return DateToJulianDay() <= date.DateToJulianDay();
}

bool BDate::operator>(const BDate& date) const
{
	return DateToJulianDay() > date.DateToJulianDay();
}

bool BDate::operator>=(const BDate& date) const
{
	return DateToJulianDay() >= date.DateToJulianDay();
}

// BDateTime

BDateTime::BDateTime() = default;

BDateTime::BDateTime(const BDate& date, const BTime& time) :
	fDate(date),
	fTime(time)
{
}

bool BDateTime::IsValid() const
{
	return fDate.IsValid() && fTime.IsValid();
}

BDateTime BDateTime::CurrentDateTime(time_type type)
{
	// Date and time come from a single clock reading; two readings could fall on either side of
	// midnight and be a day apart.
	timeval now;
	gettimeofday(&now, nullptr);
	const tm parts = BrokenDown(now.tv_sec, type);
	return BDateTime(BDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
		BTime(parts.tm_hour, parts.tm_min, parts.tm_sec < 60 ? parts.tm_sec : 59,
			int32(now.tv_usec)));
}

void BDateTime::SetDateTime(const BDate& date, const BTime& time)
{
	fDate = date;
	fTime = time;
}

BDate& BDateTime::Date()
{
	// The caller gets the member itself, so changes made through it, such as AddDays, alter this
	// object.
	return fDate;
}

const BDate& BDateTime::Date() const
{
	return fDate;
}

void BDateTime::SetDate(const BDate& date)
{
	fDate = date;
}

BTime& BDateTime::Time()
{
	return fTime;
}

const BTime& BDateTime::Time() const
{
	return fTime;
}

void BDateTime::SetTime(const BTime& time)
{
	fTime = time;
}

time_t BDateTime::Time_t() const
{
	if (!IsValid())
		return -1;
	const int64 days = int64(fDate.DateToJulianDay()) - kUnixEpochJulianDay;
	// Fractions of a second are dropped. 00:00:01 on 2 January 1970 is one day and one second,
	// 86401.
	return time_t(days * 86400 + (fTime.Hour() * 60 + fTime.Minute()) * 60 + fTime.Second());
}

void BDateTime::SetTime_t(time_t seconds)
{
	// Rounding down keeps the rest between 0 and 86399: -1 becomes day -1 and second 86399, or
	// 23:59:59 on 31 December 1969. The microseconds become 0.
	const int32 days = FloorDivide(seconds, 86400);
	const int32 rest = int32(int64(seconds) - int64(days) * 86400);
	fDate = BDate::JulianDayToDate(days + kUnixEpochJulianDay);
	fTime = BTime(rest / 3600, rest / 60 % 60, rest % 60);
}

bool BDateTime::operator!=(const BDateTime& dateTime) const
{
	return !(*this == dateTime);
}

bool BDateTime::operator==(const BDateTime& dateTime) const
{
	return fDate == dateTime.fDate && fTime == dateTime.fTime;
}

bool BDateTime::operator<(const BDateTime& dateTime) const
{
	// The time decides only between equal dates; the other orderings are built from this one.
	return fDate < dateTime.fDate || (fDate == dateTime.fDate && fTime < dateTime.fTime);
}

bool BDateTime::operator<=(const BDateTime& dateTime) const
{
	return !(dateTime < *this);
}

bool BDateTime::operator>(const BDateTime& dateTime) const
{
	return dateTime < *this;
}

bool BDateTime::operator>=(const BDateTime& dateTime) const
{
	return !(*this < dateTime);
}

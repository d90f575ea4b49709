// The proleptic Gregorian calendar computed from day counts, as an independent check of the
// calendar.
#pragma once

#include <SupportDefs.h>

namespace civil {

struct Date {
	int64 year;
	int32 month;
	int32 day;
};

// Days from 1 January 1970 to the given date.
constexpr int64 DaysFromCivil(int64 year, int32 month, int32 day)
{
	year -= month <= 2 ? 1 : 0;
	const int64 era = (year >= 0 ? year : year - 399) / 400;
	const int64 yearOfEra = year - era * 400;
	const int64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
	const int64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
	return era * 146097 + dayOfEra - 719468;
}

// The date that lies `days` after 1 January 1970.
constexpr Date CivilFromDays(int64 days)
{
	days += 719468;
	const int64 era = (days >= 0 ? days : days - 146096) / 146097;
	const int64 dayOfEra = days - era * 146097;
	const int64 yearOfEra =
		(dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
	const int64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
	const int64 shiftedMonth = (5 * dayOfYear + 2) / 153;
	const int64 day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
	const int64 month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
	return Date{yearOfEra + era * 400 + (month <= 2 ? 1 : 0), static_cast<int32>(month),
		static_cast<int32>(day)};
}

// 1 = Monday ... 7 = Sunday; 1 January 1970 was a Thursday.
constexpr int32 IsoWeekday(int64 days)
{
	return static_cast<int32>(((days % 7) + 7 + 3) % 7) + 1;
}

constexpr int32 MonthLength(int64 year, int32 month)
{
	const int64 first = DaysFromCivil(year, month, 1);
	const int64 next =
		month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1);
	return static_cast<int32>(next - first);
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(IsoWeekday(DaysFromCivil(2000, 1, 1)) == 6);
static_assert(CivilFromDays(DaysFromCivil(2100, 3, 1)).day == 1);

} // namespace civil

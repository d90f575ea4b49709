// Dates as the gallery shows them: month names and months laid out as the calendar lays them out.
#pragma once

#include <SupportDefs.h>

namespace saffron::tool {

// The calendar counts from January 2000.
constexpr int32 kFirstYear = 2000;

// "January" to "December"; "" for a month outside 1 to 12.
const char* MonthName(int32 month);

// The number of days of `month` in `year`, as the calendar counts them, and in `_startColumn`
// (when given) the number of cells before day 1 in the first row of the calendar's grid.
int32 DaysInMonth(
	int32 year, int32 month, bool americanStyle = false, int32* _startColumn = nullptr);

} // namespace saffron::tool

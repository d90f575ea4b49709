// Month names and month lengths for the gallery.
#include "GalleryDates.h"

#include <calendar/MonthArithmetic.h>

namespace saffron::tool {

// Supplies month names from a fixed table and month lengths from the calendar's own layout code,
// so that the gallery counts days as the calendar does.
const char* MonthName(int32 month)
{
	static const char* const kNames[] = {"January", "February", "March", "April", "May", "June",
		"July", "August", "September", "October", "November", "December"};
	return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

int32 DaysInMonth(int32 year, int32 month, bool americanStyle, int32* _startColumn)
{
	calendar::MonthTable table;
	calendar::CopyInitialMonthTable(table);
	int32 startColumn;
	calendar::LayOutMonth(year, month, calendar::WeekStyleOf(americanStyle), table, startColumn);
	if (_startColumn != nullptr)
		*_startColumn = startColumn;
	// Read after LayOutMonth has worked on the table for this year; the table is local to the
	// call.
	return calendar::MonthLength(month, table);
}

} // namespace saffron::tool

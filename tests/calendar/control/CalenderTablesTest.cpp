// The exported tables: day names by language, UTF-8, and the month lengths for applications.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include <calendar/Calender.h>

TEST(CalenderTablesTest, DayNamesAreDanishAtEntryOneAndEnglishEverywhereElse)
{
	const char** tables[] = {Day1, Day2, Day3, Day4, Day5, Day6, Day7};
	const char* english[] = {
		"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
	// Written out as UTF-8 bytes: the tables must hold exactly these.
	const char* danish[] = {
		"Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "L\xc3\xb8rdag", "S\xc3\xb8ndag"};
	EXPECT_EQ(std::size(Day1), 12u);
	for (int32 table = 0; table < 7; table++) {
		for (int32 language = 0; language < 12; language++) {
			ASSERT_NE(tables[table][language], nullptr);
			EXPECT_EQ(std::string(tables[table][language]),
				language == DANISH ? danish[table] : english[table])
				<< "Day" << table + 1 << "[" << language << "]";
		}
	}
	EXPECT_EQ(ENGLISH, 0);
	EXPECT_EQ(DANISH, 1);
}

TEST(CalenderTablesTest, DaysInTheMonthHoldsTheLengthsWithATwentyEightDayFebruary)
{
	const int32 expected[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	ASSERT_EQ(std::size(DaysInTheMonth), std::size(expected));
	for (size_t month = 0; month < std::size(expected); month++)
		EXPECT_EQ(DaysInTheMonth[month], expected[month]) << month;
}

// Grid cells: where a day lies, and which day a cell holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>

#include <calendar/MonthArithmetic.h>

using namespace saffron::calendar;

namespace {

class GridCellTest : public testing::Test {
protected:
	// Each test gets a new fixture and so starts from the initial month lengths, whatever another
	// test laid out.
	GridCellTest() { CopyInitialMonthTable(fTable); }

	// Lays out the month as a drawing does and returns its start column.
	int32 LayOut(int32 year, int32 month, WeekStyle style = WeekStyle::kMondayFirst)
	{
		// No layout gives -1, so a start column that was left unwritten would show up in the
		// tests. The call also sets February in fTable, which later DayOfCell calls read.
		int32 startColumn = -1;
		LayOutMonth(year, month, style, fTable, startColumn);
		return startColumn;
	}

	MonthTable fTable;
};

} // namespace

TEST_F(GridCellTest, DayOfCellInJanuary2000)
{
	// January 2000 starts after 5 empty cells, and a cell holds the day column + 7 * (row - 1) -
	// 5. Column 6 of row 1 gives day 1, column 1 of row 6 gives 36 - 5 = 31, and the next cell
	// would give 32, which January lacks.
	const int32 startColumn = LayOut(2000, 1);
	struct Case {
		int32 column;
		int32 row;
		std::optional<int32> day;
	} cases[] = {
		{6, 1, 1},
		{5, 1, std::nullopt},
		{1, 6, 31},
		{2, 6, std::nullopt},
		{7, 1, 2},
		{1, 1, std::nullopt},
		{7, 6, std::nullopt},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(DayOfCell(c.column, c.row, startColumn, 1, fTable), c.day)
			<< "column " << c.column << " row " << c.row;
	}
}

TEST_F(GridCellTest, EveryDayLiesInTheCellThatHoldsIt)
{
	for (int32 length : {28, 29, 30, 31}) {
		// Overwriting January's entry lets month 1 stand for a month of any length, so every
		// length meets every start column without searching for a real year.
		fTable[1] = length;
		for (int32 startColumn = 0; startColumn <= 6; startColumn++) {
			int32 daysFound = 0;
			for (int32 row = 1; row <= 6; row++) {
				for (int32 column = 1; column <= 7; column++) {
					// Cells are numbered from 1 to 42 along the rows. The latest day needed here
					// is in cell 6 + 31 = 37, so every month fits the six rows.
					const int32 cell = column + 7 * (row - 1);
					const std::optional<int32> day = DayOfCell(column, row, startColumn, 1, fTable);
					if (cell <= startColumn || cell > startColumn + length) {
						EXPECT_FALSE(day.has_value()) << "cell " << cell;
						continue;
					}
					ASSERT_TRUE(day.has_value()) << "cell " << cell;
					EXPECT_EQ(*day, cell - startColumn);
					// CellOfDay has to undo DayOfCell: the day found in a cell must lead back to
					// the same column and row.
					const std::optional<GridCell> back = CellOfDay(*day, startColumn);
					ASSERT_TRUE(back.has_value());
					EXPECT_EQ(back->column, column);
					EXPECT_EQ(back->row, row);
					daysFound++;
				}
			}
			EXPECT_EQ(daysFound, length) << "start column " << startColumn;
		}
	}
}

TEST_F(GridCellTest, CellOfDayCountsRowsOfSeven)
{
	// Day plus start column is the cell number. Day 2 after 5 empty cells is cell 7, the end of
	// row 1, and day 3 wraps to row 2. Day 36 after 6 is cell 42, the last one; no month is
	// passed, so its length sets no limit here.
	struct Case {
		int32 day;
		int32 startColumn;
		int32 column;
		int32 row;
	} cases[] = {
		{1, 0, 1, 1},
		{7, 0, 7, 1},
		{8, 0, 1, 2},
		{2, 5, 7, 1},
		{3, 5, 1, 2},
		{31, 6, 2, 6},
		{36, 6, 7, 6},
	};
	for (const Case& c : cases) {
		const std::optional<GridCell> cell = CellOfDay(c.day, c.startColumn);
		ASSERT_TRUE(cell.has_value()) << c.day;
		EXPECT_EQ(cell->column, c.column) << c.day;
		EXPECT_EQ(cell->row, c.row) << c.day;
	}
}

TEST_F(GridCellTest, DaysBeyondTheGridHaveNoCell)
{
	// Cell 43 is the first beyond the grid, reached by 43 + 0 and by 37 + 6. The extreme values
	// would overflow a 32-bit sum of day and start column.
	struct Case {
		int32 day;
		int32 startColumn;
	} cases[] = {
		{0, 0},
		{-1, 0},
		{43, 0},
		{37, 6},
		{INT_MAX, 6},
		{INT_MIN, 0},
		{1, INT_MIN},
		{1, INT_MAX},
	};
	for (const Case& c : cases)
		EXPECT_FALSE(CellOfDay(c.day, c.startColumn).has_value()) << c.day << " " << c.startColumn;
}

TEST_F(GridCellTest, PlacesOutsideTheGridHoldNoDay)
{
	// March 2004 starts in column 0, so column 8 of row 1 would compute to day 8, a real day of
	// March. Only a check of the column itself keeps that place empty.
	const int32 startColumn = LayOut(2004, 3);
	struct Case {
		int32 column;
		int32 row;
	} cases[] = {
		{0, 1},
		{8, 1},
		{1, 0},
		{1, 7},
		{INT_MIN, 1},
		{INT_MAX, 1},
		{1, INT_MIN},
		{1, INT_MAX},
	};
	for (const Case& c : cases) {
		EXPECT_FALSE(DayOfCell(c.column, c.row, startColumn, 3, fTable).has_value())
			<< c.column << " " << c.row;
	}
	// With extreme start columns a 32-bit subtraction from the cell number could overflow, and the
	// answer must still be no day.
	EXPECT_FALSE(DayOfCell(1, 1, INT_MIN, 3, fTable).has_value());
	EXPECT_FALSE(DayOfCell(7, 6, INT_MAX, 3, fTable).has_value());
	// Even a start column that would move day 1 there leaves the seventh row empty.
	EXPECT_FALSE(DayOfCell(1, 7, 42, 3, fTable).has_value());
}

TEST_F(GridCellTest, NoCellHoldsDay31OfA30DayMonth)
{
	// April 2005 starts after 4 empty cells, so a day 31 would fall in cell 35, column 7 of row 5,
	// which must not claim it.
	const int32 startColumn = LayOut(2005, 4);
	EXPECT_EQ(MonthLength(4, fTable), 30);
	for (int32 row = 1; row <= 6; row++) {
		for (int32 column = 1; column <= 7; column++)
			EXPECT_NE(DayOfCell(column, row, startColumn, 4, fTable), std::optional<int32>(31));
	}
}

TEST_F(GridCellTest, MonthsOutsideTheTableHaveNoDays)
{
	for (int32 month : {0, -1, 13, 14, INT_MIN, INT_MAX}) {
		MonthTable table;
		CopyInitialMonthTable(table);
		int32 startColumn = -1;
		LayOutMonth(2024, month, WeekStyle::kSundayFirst, table, startColumn);
		// A length of 0 is what keeps such a month empty: no cell's day can be at least 1 and at
		// most 0.
		EXPECT_EQ(MonthLength(month, table), 0) << month;
		for (int32 row = 1; row <= 6; row++) {
			for (int32 column = 1; column <= 7; column++) {
				EXPECT_FALSE(DayOfCell(column, row, startColumn, month, table).has_value())
					<< month;
			}
		}
	}
}

TEST_F(GridCellTest, FebruaryCellsFollowTheLastLayout)
{
	// 29 February exists in the grid only while the last layout counted a leap year.
	const int32 leap = LayOut(2024, 2);
	const std::optional<GridCell> cell = CellOfDay(29, leap);
	ASSERT_TRUE(cell.has_value());
	EXPECT_EQ(DayOfCell(cell->column, cell->row, leap, 2, fTable), 29);
	const int32 common = LayOut(2023, 2);
	// CellOfDay knows no month, so day 29 has a cell in 2023 too: 2 + 29 = 31, column 3 of row 5.
	// DayOfCell then refuses it, because this layout set February to 28.
	const std::optional<GridCell> last = CellOfDay(29, common);
	ASSERT_TRUE(last.has_value());
	EXPECT_FALSE(DayOfCell(last->column, last->row, common, 2, fTable).has_value());
}

// Dates, months and languages outside their ranges: drawn and clicked without harm, and
// "Date doesnt exist" written at every drawing exactly when the date is invalid.
#include <climits>
#include <string>

#include "calendar/CalendarTesting.h"

using namespace saffron::test;

namespace {

using CalenderBadInputTest = CalendarTest;

int32 CountLines(const std::string& text, const std::string& line)
{
	int32 count = 0;
	for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
		count++;
	return count;
}

} // namespace

TEST_F(CalenderBadInputTest, OutOfRangeValuesDrawSafelyAndReportOnlyInvalidDates)
{
	const struct {
		int32 year;
		int32 month;
		int32 day;
		int32 language;
		// Of the three drawings: when the control is added, on Update() and after a click on
		// the first day, which makes a bad day good.
		int32 reports;
		// Boxes at each drawing.
		int32 boxes;
	} cases[] = {
		{2000, 1, 15, ENGLISH, 0, 31},
		{2005, 4, 31, ENGLISH, 0, 30},
		{2000, -1, 15, ENGLISH, 3, 0},
		{2000, 0, 15, ENGLISH, 3, 0},
		{2000, 13, 15, ENGLISH, 3, 0},
		{2000, INT_MIN, 15, ENGLISH, 3, 0},
		{2000, INT_MAX, 15, ENGLISH, 3, 0},
		{2000, 1, 15, -1, 0, 31},
		{2000, 1, 15, 12, 0, 31},
		{2000, 1, 15, 1000, 0, 31},
		{2000, 1, 0, ENGLISH, 2, 31},
		{2000, 1, 32, ENGLISH, 2, 31},
		{2000, 1, INT_MIN, ENGLISH, 2, 31},
		{2000, 1, INT_MAX, ENGLISH, 2, 31},
		// Laid out like 2000, with a 28-day February.
		{1999, 2, 15, ENGLISH, 3, 28},
		{1996, 2, 15, ENGLISH, 3, 28},
		{INT_MIN, 2, 15, ENGLISH, 3, 28},
		{INT_MAX, 2, 15, ENGLISH, 0, 28},
		{2100, 2, 15, ENGLISH, 0, 29},
		{INT_MIN, INT_MIN, INT_MIN, INT_MIN, 3, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message()
			<< c.year << "-" << c.month << "-" << c.day << " language " << c.language);
		auto* calender =
			new RecordingCalender(BRect(0, 0, kWidth - 1, kHeight - 1), new BMessage(kClicked),
				c.year, c.month, c.day, false, false, static_cast<calender_language>(c.language));
		testing::internal::CaptureStdout();
		{
			BAutolock lock(fWindow);
			fWindow->AddChild(calender);
		}
		saffron::Desktop::WaitIdle();
		{
			BAutolock lock(fWindow);
			calender->Update();
		}
		// On day 1 when there is one, else where January 2000 has its first day.
		const std::vector<Call> boxes = calender->Calls(Call::kDrawBox);
		const BRect first = boxes.empty() ? BoxAt(6, 1) : boxes.front().box;
		Click(BPoint(first.left + 40, first.top + 40));
		const std::string output = testing::internal::GetCapturedStdout();

		BAutolock lock(fWindow);
		const int32 draws = int32(calender->Calls(Call::kDraw).size());
		EXPECT_EQ(draws, 3);
		EXPECT_EQ(CountLines(output, "Date doesnt exist\n"), c.reports);
		EXPECT_EQ(output.size(), c.reports * std::string("Date doesnt exist\n").size());
		EXPECT_EQ(int32(calender->Calls(Call::kDrawBox).size()), c.boxes * draws);
		EXPECT_EQ(int32(calender->Calls(Call::kDrawDayName).size()), c.boxes * draws);
		EXPECT_EQ(calender->Day(), c.boxes > 0 ? 1 : c.day);
		EXPECT_EQ(calender->Month(), c.month);
		EXPECT_EQ(calender->Year(), c.year);
		ASSERT_EQ(fWindow->notifications.size(), 1u);
		const BMessage& message = fWindow->notifications[0].message;
		EXPECT_STREQ(message.FindString("day"), std::to_string(calender->Day()).c_str());
		EXPECT_STREQ(message.FindString("month"), std::to_string(c.month).c_str());
		EXPECT_STREQ(message.FindString("year"), std::to_string(c.year).c_str());
		fWindow->notifications.clear();
		fWindow->RemoveChild(calender);
		delete calender;
	}
}

TEST_F(CalenderBadInputTest, ExtremeBoxSizesLayOutWithoutOverflow)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	const struct {
		int32 height;
		int32 width;
	} sizes[] = {{0, 0}, {-80, -80}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {1, 1}};
	for (const auto& size : sizes) {
		SCOPED_TRACE(testing::Message() << size.height << " x " << size.width);
		BAutolock lock(fWindow);
		calender->calls.clear();
		calender->SetBoxWidthAndHeight(size.height, size.width);
		const std::vector<Call> boxes = calender->Calls(Call::kDrawBox);
		ASSERT_EQ(boxes.size(), 31u);
		// Day 31 stands in column 1 of row 6.
		EXPECT_FLOAT_EQ(boxes.back().box.left, 0);
		EXPECT_FLOAT_EQ(boxes.back().box.top, 20 + 5 * float(size.height));
		EXPECT_FLOAT_EQ(boxes.back().box.right, float(size.width) - 1);
		calender->MouseDown(BPoint(0, 20 + 5 * float(size.height)));
	}
}

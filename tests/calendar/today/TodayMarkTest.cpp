// Today on the calendar, with the clock fixed by libfaketime on the day SAFFRON_TEST_TODAY names
// (YYYY-MM-DD, in UTC): the today operations and the mark one pixel inside today's box.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "calendar/CalendarTesting.h"

using namespace saffron::test;

namespace {

struct Date {
	int32 year;
	int32 month;
	int32 day;
};

class TodayMarkTest : public CalendarTest {
protected:
	void SetUp() override
	{
		const char* today = getenv("SAFFRON_TEST_TODAY");
		ASSERT_NE(today, nullptr) << "run under libfaketime with SAFFRON_TEST_TODAY set";
		ASSERT_EQ(sscanf(today, "%d-%d-%d", &fToday.year, &fToday.month, &fToday.day), 3);
		// The clock must say so, or every check below would hold by chance alone.
		const std::time_t now = std::time(nullptr);
		const std::tm* local = std::localtime(&now);
		ASSERT_NE(local, nullptr);
		ASSERT_EQ(local->tm_year + 1900, fToday.year) << "the clock is not faked";
		ASSERT_EQ(local->tm_mon + 1, fToday.month) << "the clock is not faked";
		ASSERT_EQ(local->tm_mday, fToday.day) << "the clock is not faked";
		CalendarTest::SetUp();
	}

	// The box in which `calender` drew `day` at its last drawing.
	static BRect BoxDrawnFor(const RecordingCalender& calender, int32 day)
	{
		for (const Call& call : calender.Calls(Call::kDrawBox)) {
			if (call.day == day)
				return call.box;
		}
		ADD_FAILURE() << "day " << day << " was not drawn";
		return BRect();
	}

	// Whether the box carries the mark: the rectangle one pixel inside its edges, all four sides.
	static bool HasMark(const ScreenPicture& picture, BRect box)
	{
		const float middleX = box.left + 40;
		const float middleY = box.top + 40;
		return picture.At(box.left + 1, middleY) == kDarkRed &&
			picture.At(box.right - 1, middleY) == kDarkRed &&
			picture.At(middleX, box.top + 1) == kDarkRed &&
			picture.At(middleX, box.bottom - 1) == kDarkRed;
	}

	Date fToday = {};
};

} // namespace

TEST_F(TodayMarkTest, TodayOperationsAnswerTheLocalDate)
{
	RecordingCalender calender(BRect(0, 0, 99, 99), nullptr, 2000, 1, 1);
	EXPECT_EQ(calender.ThisYear(), fToday.year);
	EXPECT_EQ(calender.ThisMonth(), fToday.month);
	EXPECT_EQ(calender.ThisDay(), fToday.day);
}

TEST_F(TodayMarkTest, OnlyTodaysBoxInTodaysMonthAndYearCarriesTheMark)
{
	const int32 otherMonth = fToday.month == 12 ? 11 : fToday.month + 1;
	const struct {
		const char* what;
		int32 year;
		int32 month;
		bool marked;
	} cases[] = {
		{"today's month", fToday.year, fToday.month, true},
		{"the same month four years later", fToday.year + 4, fToday.month, false},
		{"the same month a year earlier", fToday.year - 1, fToday.month, false},
		{"another month of this year", fToday.year, otherMonth, false},
	};
	for (const bool colorful : {false, true}) {
		for (const auto& c : cases) {
			SCOPED_TRACE(testing::Message() << c.what << ", colorful " << colorful);
			// Select a day that is not today, and one that the other months have too.
			const int32 selected = fToday.day == 1 ? 2 : 1;
			RecordingCalender* calender = AddCalendar(c.year, c.month, selected, colorful, false);
			{
				BAutolock lock(fWindow);
				calender->Update();
			}
			const ScreenPicture picture = Picture();
			for (const Call& box : calender->Calls(Call::kDrawBox)) {
				const bool marked = c.marked && box.day == fToday.day;
				EXPECT_EQ(HasMark(picture, box.box), marked) << "day " << box.day;
				// Just inside the mark the fill goes on.
				EXPECT_NE(picture.At(box.box.left + 2, box.box.top + 40), kDarkRed);
			}
			BAutolock lock(fWindow);
			fWindow->RemoveChild(calender);
			delete calender;
		}
	}
}

TEST_F(TodayMarkTest, TodaySelectedIsSunkenAndMarked)
{
	RecordingCalender* calender = AddCalendar(fToday.year, fToday.month, fToday.day);
	{
		BAutolock lock(fWindow);
		calender->Update();
	}
	const BRect box = BoxDrawnFor(*calender, fToday.day);
	const ScreenPicture picture = Picture();
	EXPECT_TRUE(HasMark(picture, box));
	EXPECT_EQ(picture.At(box.left, box.top + 40), kBlack);
	EXPECT_EQ(picture.At(box.left + 40, box.bottom), kLightGray);
	EXPECT_EQ(picture.At(box.right, box.top + 40), kLightGray);
	EXPECT_EQ(picture.At(box.left + 2, box.top + 40), kDarkerGray);
}

TEST_F(TodayMarkTest, TheMarkIsStrokedAfterTheFrameAndBeforeTheNumber)
{
	RecordingCalender* calender = AddCalendar(fToday.year, fToday.month, fToday.day);
	{
		BAutolock lock(fWindow);
		calender->Update();
	}
	std::vector<Rgb> colours;
	bool inToday = false;
	for (const Call& call : calender->calls) {
		if (call.kind == Call::kDrawBox)
			inToday = call.day == fToday.day;
		else if (inToday && call.kind == Call::kHighColor)
			colours.push_back(call.color);
	}
	// Fill, four frame lines, the mark, the number, the names.
	EXPECT_EQ(colours,
		(std::vector<Rgb>{
			kDarkerGray, kBlack, kBlack, kLightGray, kLightGray, kDarkRed, kBlack, kBlack}));
}

// Clicks on the calendar: which day they select, and the notification the window gets.
#include <limits>
#include <string>

#include "calendar/CalendarTesting.h"

using namespace saffron::test;

namespace {

using CalenderClickTest = CalendarTest;

std::string Field(const BMessage& message, const char* name)
{
	const char* text = nullptr;
	if (message.FindString(name, &text) != B_OK)
		return "<none>";
	return text;
}

// FindString reads only the first item under a name, so Field would not notice a second one
// appended behind it. This count does, and gives 0 for a name the message lacks.
int32 CountOf(const BMessage& message, const char* name)
{
	type_code type;
	int32 count = 0;
	if (message.GetInfo(name, &type, &count) != B_OK)
		return 0;
	// EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
	// returns a value.
	EXPECT_EQ(type, B_STRING_TYPE) << name;
	return count;
}

} // namespace

// With 80-pixel boxes below the 20-pixel name band, (40, 430) falls in column 1 and row 6, which
// is cell 36. January 2000 has five empty cells before day 1, so that is day 31. A click that hits
// no day keeps 15, yet it still redraws the control and notifies the window.
TEST_F(CalenderClickTest, AClickSelectsTheDayUnderThePointer)
{
	const struct {
		const char* what;
		BPoint where;
		// The selected day after the click; 15 was selected before.
		int32 day;
	} cases[] = {
		{"column 6, row 1", BPoint(440, 30), 1},
		{"column 1, row 6", BPoint(40, 430), 31},
		{"empty cell before day 1", BPoint(360, 30), 15},
		{"empty cell after day 31", BPoint(120, 460), 15},
		{"name band", BPoint(300, 10), 15},
		{"last row of the name band", BPoint(440, 19), 15},
		{"below the grid", BPoint(40, 505), 15},
		{"right of the grid", BPoint(600, 200), 15},
		{"left and top edge of day 8", BPoint(400, 100), 8},
		{"right and bottom edge of day 8", BPoint(479, 179), 8},
		{"left edge of day 9", BPoint(480, 140), 9},
		{"bottom edge of day 1", BPoint(440, 99), 1},
		{"top edge of day 24", BPoint(40, 340), 24},
		{"right edge of day 30", BPoint(559, 400), 30},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		// A fresh calendar for each case, so that a miss is always measured against day 15 and not
		// against the day of an earlier hit.
		RecordingCalender* calender = AddCalendar(2000, 1, 15);
		Click(c.where);
		BAutolock lock(fWindow);
		EXPECT_EQ(calender->Day(), c.day);
		ASSERT_EQ(fWindow->notifications.size(), 1u);
		EXPECT_EQ(Field(fWindow->notifications[0].message, "day"), std::to_string(c.day));
		// The control redrew itself, with no background fill.
		ASSERT_EQ(calender->Calls(Call::kDraw).size(), 1u);
		// The record starts with the press, so the one drawing counted above was caused by the
		// click and not by adding the control.
		EXPECT_EQ(calender->calls.front().kind, Call::kMouseDown);
		// The list belongs to the window and outlives the calendar. Without the clearing, the next
		// case would find two notifications.
		fWindow->notifications.clear();
		fWindow->RemoveChild(calender);
		delete calender;
	}
}

// Day 15 is cell 20, in column 6 of row 3, so its box spans (400, 180) to (479, 259). It shares
// its left and right edges with day 1, and the four samples differ only in height: 60 for day 1
// and 220 for day 15.
TEST_F(CalenderClickTest, TheNewlySelectedDayIsDrawnSunken)
{
	AddCalendar(2000, 1, 15);
	Click(BPoint(440, 30));
	const ScreenPicture picture = Picture();
	// Day 1 (column 6, row 1) is pressed in, day 15 raised again.
	EXPECT_EQ(picture.At(400, 60), kBlack);
	EXPECT_EQ(picture.At(479, 60), kLightGray);
	EXPECT_EQ(picture.At(400, 220), kLightGray);
	EXPECT_EQ(picture.At(479, 220), kBlack);
}

// The secondary button is reported only when it is the sole button held. Combined with another it
// counts as primary, and so does the tertiary button alone.
TEST_F(CalenderClickTest, OnlyTheSecondaryButtonAloneCountsAsSecondary)
{
	const struct {
		int32 buttons;
		const char* button;
	} cases[] = {
		{B_PRIMARY_MOUSE_BUTTON, "PrimaryMouseButton"},
		{B_SECONDARY_MOUSE_BUTTON, "SecondaryMouseButton"},
		{B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON, "PrimaryMouseButton"},
		{B_TERTIARY_MOUSE_BUTTON, "PrimaryMouseButton"},
		{B_SECONDARY_MOUSE_BUTTON | B_TERTIARY_MOUSE_BUTTON, "PrimaryMouseButton"},
	};
	// One calendar serves all the cases. From the second click on, day 1 is already selected, and
	// clicking it again must still notify.
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	for (const auto& c : cases) {
		Click(BPoint(440, 30), c.buttons);
		BAutolock lock(fWindow);
		ASSERT_EQ(fWindow->notifications.size(), 1u) << c.buttons;
		EXPECT_EQ(Field(fWindow->notifications[0].message, "button"), c.button) << c.buttons;
		EXPECT_EQ(calender->Day(), 1);
		fWindow->notifications.clear();
	}
}

// The control writes its four fields into the model message again at each click, so they have to
// be replaced and not appended, while the fields of the application stay. The third click lands in
// the name band and therefore repeats day 31 from the second. The fourth hits column 4 of row 3,
// cell 18, which is day 13.
TEST_F(CalenderClickTest, TheModelKeepsOneItemPerFieldAndItsOwnContent)
{
	auto* model = new BMessage(kClicked);
	model->AddString("owner", "test");
	model->AddInt32("serial", 7);
	RecordingCalender* calender = AddCalendar(2000, 1, 15, false, false, ENGLISH, model);
	const struct {
		BPoint where;
		int32 buttons;
		const char* button;
		const char* day;
	} clicks[] = {
		{BPoint(440, 30), B_PRIMARY_MOUSE_BUTTON, "PrimaryMouseButton", "1"},
		{BPoint(40, 430), B_SECONDARY_MOUSE_BUTTON, "SecondaryMouseButton", "31"},
		{BPoint(300, 10), B_PRIMARY_MOUSE_BUTTON, "PrimaryMouseButton", "31"},
		{BPoint(250, 200), B_SECONDARY_MOUSE_BUTTON, "SecondaryMouseButton", "13"},
	};
	for (const auto& click : clicks) {
		Click(click.where, click.buttons);
		BAutolock lock(fWindow);
		ASSERT_FALSE(fWindow->notifications.empty());
		// Both the delivered message and the control's own model are checked after each click. The
		// casts give the two pointers the single type that the braced list needs.
		for (const BMessage* message :
			{static_cast<const BMessage*>(&fWindow->notifications.back().message),
				static_cast<const BMessage*>(calender->Message())}) {
			EXPECT_EQ(message->what, kClicked);
			EXPECT_EQ(Field(*message, "button"), click.button);
			EXPECT_EQ(Field(*message, "day"), click.day);
			EXPECT_EQ(Field(*message, "month"), "1");
			EXPECT_EQ(Field(*message, "year"), "2000");
			for (const char* name : {"button", "day", "month", "year"})
				EXPECT_EQ(CountOf(*message, name), 1) << name;
			EXPECT_EQ(Field(*message, "owner"), "test");
			EXPECT_EQ(message->FindInt32("serial"), 7);
			// The four click fields plus "owner" and "serial".
			EXPECT_EQ(message->CountNames(B_ANY_TYPE), 6);
		}
	}
	BAutolock lock(fWindow);
	EXPECT_EQ(fWindow->notifications.size(), 4u);
	EXPECT_EQ(calender->Message(), model);
}

// The window notes the day shown and the number of recorded calls when it handles the message.
// Equal counts there and at the end mean that the control did nothing more afterwards.
TEST_F(CalenderClickTest, TheNotificationArrivesAfterMouseDownHasRedrawnAndReturned)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	Click(BPoint(40, 430));
	BAutolock lock(fWindow);
	ASSERT_EQ(fWindow->notifications.size(), 1u);
	const Notification& notification = fWindow->notifications[0];
	EXPECT_EQ(notification.dayShown, 31);
	// Everything the control did for the click came before the window handled the message.
	ASSERT_EQ(notification.callsBefore, calender->calls.size());
	// The three checks below look at the first, second and last entry, which are distinct only
	// from three entries on.
	ASSERT_GE(calender->calls.size(), 3u);
	EXPECT_EQ(calender->calls.front().kind, Call::kMouseDown);
	EXPECT_EQ(calender->calls[1].kind, Call::kDraw);
	EXPECT_EQ(calender->calls.back().kind, Call::kMouseDownDone);
}

TEST_F(CalenderClickTest, AClickOnAThirtyDayMonthKeepsDayThirtyOneUntilADayIsHit)
{
	// April 2005 begins in column 5.
	RecordingCalender* calender = AddCalendar(2005, 4, 31);
	// The name band holds no day, so day 31 stays selected and is reported although April has 30
	// days. The next click is in column 5 of row 1, cell 5, which is day 1 after four empty cells.
	Click(BPoint(200, 10));
	Click(BPoint(360, 30));
	BAutolock lock(fWindow);
	ASSERT_EQ(fWindow->notifications.size(), 2u);
	// Read after both clicks: the first notification keeps its "31" although the second click has
	// changed the day since.
	EXPECT_EQ(Field(fWindow->notifications[0].message, "day"), "31");
	EXPECT_EQ(Field(fWindow->notifications[0].message, "month"), "4");
	EXPECT_EQ(Field(fWindow->notifications[0].message, "year"), "2005");
	EXPECT_EQ(Field(fWindow->notifications[1].message, "day"), "1");
	EXPECT_EQ(calender->Day(), 1);
}

TEST_F(CalenderClickTest, WithoutAModelMessageAClickSelectsAndRedrawsButPostsNothing)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15, false, false, ENGLISH, nullptr);
	Click(BPoint(440, 30));
	BAutolock lock(fWindow);
	EXPECT_EQ(calender->Day(), 1);
	EXPECT_EQ(calender->Calls(Call::kDraw).size(), 1u);
	EXPECT_TRUE(fWindow->notifications.empty());
}

TEST_F(CalenderClickTest, MouseDownOutsideADispatchReportsThePrimaryButton)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	{
		BAutolock lock(fWindow);
		// The precondition of this test: no message is being dispatched, so there is none from
		// which the pressed buttons could be read.
		ASSERT_EQ(fWindow->CurrentMessage(), nullptr);
		calender->MouseDown(BPoint(40, 430));
		EXPECT_EQ(calender->Day(), 31);
	}
	// The lock is released before this wait, because the window's thread needs it to handle the
	// posted message.
	saffron::Desktop::WaitIdle();
	BAutolock lock(fWindow);
	ASSERT_EQ(fWindow->notifications.size(), 1u);
	EXPECT_EQ(Field(fWindow->notifications[0].message, "button"), "PrimaryMouseButton");
	EXPECT_EQ(Field(fWindow->notifications[0].message, "day"), "31");
}

TEST_F(CalenderClickTest, BeforeTheFirstDrawingNoBoxIsThereToHit)
{
	auto* calender =
		new RecordingCalender(BRect(0, 0, kWidth - 1, kHeight - 1), nullptr, 2000, 1, 15);
	// Held from before the control is attached until the end, so the window's thread cannot draw
	// it ahead of the first press.
	BAutolock lock(fWindow);
	fWindow->AddChild(calender);
	calender->MouseDown(BPoint(440, 30));
	EXPECT_EQ(calender->Day(), 15);
	// The click's own redrawing laid the boxes out; the next click hits.
	calender->MouseDown(BPoint(440, 30));
	EXPECT_EQ(calender->Day(), 1);
}

TEST_F(CalenderClickTest, APointThatIsNotANumberHitsNothing)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	BAutolock lock(fWindow);
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// Comparisons with NaN are false, so a hit test that merely rules out points beyond the edges
	// would accept these. The valid coordinates, 440 and 30, both lie in day 1, so the other one
	// alone has to cause the miss.
	for (const BPoint where : {BPoint(nan, 30), BPoint(440, nan), BPoint(nan, nan)}) {
		calender->MouseDown(where);
		EXPECT_EQ(calender->Day(), 15);
	}
}

TEST_F(CalenderClickTest, OnlyAPressReachesTheControlAndItsMessageGoesToTheWindow)
{
	RecordingCalender* calender = AddCalendar(2000, 1, 15);
	{
		BAutolock lock(fWindow);
		// A target set by the application plays no part in the notification.
		EXPECT_EQ(calender->SetTarget(fApplication.get()), B_OK);
		// The focus redraws the control once, as the base control does.
		calender->MakeFocus();
	}
	// Lets the redraw caused by the focus finish before the record is cleared; otherwise it would
	// be counted against the input below.
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		calender->calls.clear();
		// It has the same code as the notification and carries a day, but is addressed to the
		// control. It must neither select day 3 nor turn up among the window's notifications.
		BMessage toTheControl(kClicked);
		toTheControl.AddString("day", "3");
		fWindow->PostMessage(&toTheControl, calender);
	}
	// The pointer is placed in screen coordinates, hence the window offset. It comes to rest over
	// day 1, so a move taken for a press would change the day. Space and Enter follow because a
	// focused BControl normally invokes itself on them.
	saffron::Desktop::MovePointer(BPoint(kLeft + 440, kTop + 30));
	saffron::Desktop::Key(" ");
	saffron::Desktop::Key("\n");
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		EXPECT_TRUE(fWindow->notifications.empty());
		EXPECT_TRUE(calender->Calls(Call::kDraw).empty());
		EXPECT_EQ(calender->Day(), 15);
	}
	Click(BPoint(440, 30));
	BAutolock lock(fWindow);
	ASSERT_EQ(fWindow->notifications.size(), 1u);
	EXPECT_EQ(Field(fWindow->notifications[0].message, "day"), "1");
	// Invoke would have added these.
	EXPECT_FALSE(fWindow->notifications[0].message.HasInt64("when"));
	EXPECT_FALSE(fWindow->notifications[0].message.HasPointer("source"));
}

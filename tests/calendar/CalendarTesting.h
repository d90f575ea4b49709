// Test helpers for the calendar control: a recording calendar, a window that keeps the
// notifications, and pixels read back from the headless desktop.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Application.h>
#include <Autolock.h>
#include <Bitmap.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <calendar/Calender.h>
#include <display/Desktop.h>

namespace saffron::test {

// An opaque screen colour; the screen has no alpha worth comparing.
struct Rgb {
	uint8 red;
	uint8 green;
	uint8 blue;

	bool operator==(const Rgb& other) const = default;
};

inline Rgb RgbOf(rgb_color color)
{
	return Rgb{color.red, color.green, color.blue};
}

inline void PrintTo(const Rgb& color, std::ostream* stream)
{
	*stream << "(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue) << ")";
}

} // namespace saffron::test

inline void PrintTo(const BRect& rect, std::ostream* stream)
{
	*stream << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
			<< ")";
}

namespace saffron::test {

// The calendar's colours.
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kDarkerGray = {200, 200, 200};
constexpr Rgb kGray = {219, 219, 219};
constexpr Rgb kLightGray = {230, 230, 230};
constexpr Rgb kDarkRed = {218, 59, 14};
constexpr Rgb kBackground = {216, 216, 216};
// Grid columns 1 to 7 in colourful mode.
constexpr Rgb kColumnColors[7] = {{225, 216, 138}, {49, 182, 219}, {149, 197, 152}, {244, 204, 66},
	{207, 166, 201}, {179, 192, 219}, {82, 186, 73}};

constexpr uint32 kClicked = 'Tcal';

// A box as the default 80 x 80 layout places it: column and row from 1.
inline BRect BoxAt(int32 column, int32 row, int32 width = 80, int32 height = 80)
{
	return BRect(
		width * (column - 1), 20 + height * (row - 1), width * column - 1, 19 + height * row);
}

inline BRect BoxOfDay(int32 day, int32 startColumn)
{
	const int32 cell = startColumn + day;
	return BoxAt((cell - 1) % 7 + 1, (cell - 1) / 7 + 1);
}

// One call the recording calendar saw.
struct Call {
	enum Kind {
		kDraw,
		kDrawBox,
		kDrawDate,
		kDrawDayName,
		kHighColor,
		kLowColor,
		kMouseDown,
		kMouseDownDone,
	};
	Kind kind;
	BRect box = BRect();
	int32 day = 0;
	int32 cell = 0;
	Rgb color = {};
};

// Calls the control's own operations and writes down each call it gets through the virtual
// table, colours included.
class RecordingCalender : public MCalender {
public:
	RecordingCalender(BRect frame, BMessage* message, int32 year, int32 month, int32 day,
		bool colorful = false, bool americanStyle = false, calender_language language = ENGLISH) :
		MCalender(frame, "calendar", "Calendar", message, year, month, day, colorful, americanStyle,
			language, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
	{
	}

	void Draw(BRect updateRect) override
	{
		calls.push_back(Call{Call::kDraw, updateRect});
		MCalender::Draw(updateRect);
	}
	void DrawBox(BRect box, int32 day, int32 cell) override
	{
		calls.push_back(Call{Call::kDrawBox, box, day, cell});
		MCalender::DrawBox(box, day, cell);
	}
	void DrawDate(BRect box, int32 day, int32 cell) override
	{
		calls.push_back(Call{Call::kDrawDate, box, day, cell});
		MCalender::DrawDate(box, day, cell);
	}
	void DrawDayName(BRect box, int32 day, int32 cell) override
	{
		calls.push_back(Call{Call::kDrawDayName, box, day, cell});
		MCalender::DrawDayName(box, day, cell);
	}
	void SetHighColor(rgb_color color) override
	{
		calls.push_back(Call{Call::kHighColor, BRect(), 0, 0, RgbOf(color)});
		MCalender::SetHighColor(color);
	}
	void SetLowColor(rgb_color color) override
	{
		calls.push_back(Call{Call::kLowColor, BRect(), 0, 0, RgbOf(color)});
		MCalender::SetLowColor(color);
	}
	void MouseDown(BPoint where) override
	{
		calls.push_back(Call{Call::kMouseDown});
		MCalender::MouseDown(where);
		calls.push_back(Call{Call::kMouseDownDone});
	}

	std::vector<Call> Calls(Call::Kind kind) const
	{
		std::vector<Call> found;
		for (const Call& call : calls) {
			if (call.kind == kind)
				found.push_back(call);
		}
		return found;
	}

	std::vector<Call> calls;
};

// What the window got as a notification, and what the calendar showed at that moment.
struct Notification {
	BMessage message;
	// The calendar's selected day when the message was handled.
	int32 dayShown;
	// How many calls the calendar had recorded by then.
	size_t callsBefore;
};

class NotifiedWindow : public BWindow {
public:
	explicit NotifiedWindow(BRect frame) :
		BWindow(frame, "calendar test", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kClicked) {
			BWindow::MessageReceived(message);
			return;
		}
		auto* calender = dynamic_cast<RecordingCalender*>(ChildAt(0));
		notifications.push_back(Notification{
			*message, calender ? calender->Day() : -1, calender ? calender->calls.size() : 0});
	}

	std::vector<Notification> notifications;
};

// The pixels of an area of the screen, in the coordinates of that area.
class ScreenPicture {
public:
	explicit ScreenPicture(BRect area) :
		fBitmap(area.OffsetToCopy(0, 0), B_RGB32)
	{
		saffron::Desktop::WaitIdle();
		EXPECT_EQ(saffron::Desktop::ReadScreen(&fBitmap, area), B_OK);
	}

	Rgb At(int32 x, int32 y) const
	{
		const auto* row = static_cast<const uint8*>(fBitmap.Bits()) + y * fBitmap.BytesPerRow();
		const uint8* pixel = row + 4 * x;
		// Blue, green, red, alpha in memory.
		return Rgb{pixel[2], pixel[1], pixel[0]};
	}
	Rgb At(BPoint point) const { return At(int32(point.x), int32(point.y)); }

	// How many pixels of `area` differ from `color`.
	int32 CountOtherThan(BRect area, Rgb color) const
	{
		int32 count = 0;
		for (int32 y = int32(area.top); y <= int32(area.bottom); y++) {
			for (int32 x = int32(area.left); x <= int32(area.right); x++)
				count += At(x, y) == color ? 0 : 1;
		}
		return count;
	}

	const BBitmap& Bitmap() const { return fBitmap; }

private:
	BBitmap fBitmap;
};

// Pixels drawn by a plain view into a bitmap, to compare text with.
class ReferenceDrawing {
public:
	ReferenceDrawing(int32 width, int32 height, Rgb background) :
		fBitmap(BRect(0, 0, width - 1, height - 1), B_RGB32, true),
		fView(new BView(fBitmap.Bounds(), "reference", B_FOLLOW_NONE, B_WILL_DRAW))
	{
		fBitmap.Lock();
		fBitmap.AddChild(fView);
		fView->SetHighColor(background.red, background.green, background.blue);
		fView->FillRect(fBitmap.Bounds());
	}
	~ReferenceDrawing() { fBitmap.Unlock(); }

	// Draws `text` in copy mode, black on `low`, at `size` with its baseline at `where`.
	void Text(const char* text, BPoint where, float size, Rgb low)
	{
		fView->SetLowColor(low.red, low.green, low.blue);
		fView->SetHighColor(0, 0, 0);
		fView->SetFontSize(size);
		fView->DrawString(text, where);
	}

	Rgb At(int32 x, int32 y)
	{
		fView->Sync();
		const auto* row = static_cast<const uint8*>(fBitmap.Bits()) + y * fBitmap.BytesPerRow();
		const uint8* pixel = row + 4 * x;
		return Rgb{pixel[2], pixel[1], pixel[0]};
	}

private:
	BBitmap fBitmap;
	BView* fView;
};

// An application and, on the headless desktop, a window that holds one calendar at its top
// left corner. Tests lock the window around every call on the calendar.
class CalendarTest : public testing::Test {
protected:
	static constexpr float kLeft = 50;
	static constexpr float kTop = 50;
	// Room for seven boxes of 100 and six of 80 below the band of names.
	static constexpr float kWidth = 720;
	static constexpr float kHeight = 520;

	void SetUp() override
	{
		fApplication = std::make_unique<BApplication>("application/x-vnd.saffron-calendar-test");
		fWindow = new NotifiedWindow(BRect(kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1));
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
		saffron::Desktop::WaitIdle();
		fApplication.reset();
	}

	// Adds a calendar whose frame is the window's whole area and waits for its first drawing.
	RecordingCalender* AddCalendar(int32 year, int32 month, int32 day, bool colorful = false,
		bool americanStyle = false, calender_language language = ENGLISH,
		BMessage* message = new BMessage(kClicked))
	{
		auto* calender = new RecordingCalender(BRect(0, 0, kWidth - 1, kHeight - 1), message, year,
			month, day, colorful, americanStyle, language);
		{
			BAutolock lock(fWindow);
			fWindow->AddChild(calender);
		}
		saffron::Desktop::WaitIdle();
		BAutolock lock(fWindow);
		calender->calls.clear();
		return calender;
	}

	// The window's area on the screen, which is the calendar's.
	ScreenPicture Picture() const
	{
		return ScreenPicture(BRect(kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1));
	}

	// Clicks at `where` in the calendar's coordinates and waits until everything is handled.
	void Click(BPoint where, int32 buttons = B_PRIMARY_MOUSE_BUTTON)
	{
		saffron::Desktop::Click(BPoint(kLeft + where.x, kTop + where.y), buttons);
		saffron::Desktop::WaitIdle();
	}

	std::unique_ptr<BApplication> fApplication;
	NotifiedWindow* fWindow = nullptr;
};

} // namespace saffron::test

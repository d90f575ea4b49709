// The month calendar control: a grid of day boxes under a row of day names, and its tables.
#pragma once

#include <ctime>

#include <Control.h>
#include <GraphicsDefs.h>
#include <Rect.h>
#include <String.h>

// The language of the day names: the index into the tables Day1 to Day7. The values 2 to 11
// give the English names too; any other value shows the English names. Every int32 value is a
// value of the type.
enum calender_language : int32 {
	ENGLISH = 0,
	DANISH = 1,
};

// The day names, Day1 (Monday) to Day7 (Sunday), twelve UTF-8 texts each, indexed by
// calender_language: entry 1 Danish, every other entry English.
extern _EXPORT const char* Day1[12];
extern _EXPORT const char* Day2[12];
extern _EXPORT const char* Day3[12];
extern _EXPORT const char* Day4[12];
extern _EXPORT const char* Day5[12];
extern _EXPORT const char* Day6[12];
extern _EXPORT const char* Day7[12];

// 0, then the lengths of January to December with a 28-day February. For applications; the
// control keeps a table of its own.
extern _EXPORT int32 DaysInTheMonth[13];

// Shows one month of one year as seven columns and six rows of day boxes under a 20-pixel band
// of day names, drawn from the view's top left corner whatever its size. A click selects the day
// under the pointer, posts the model message to the window with the strings "button", "day",
// "month" and "year", and redraws.
//
// The redrawing setters draw at once in the caller's thread: call them while the control is
// attached, and from outside the window's thread only with the window locked.
class _EXPORT MCalender : public BControl {
public:
	// Takes ownership of `message`, the model of the notification; it may be null, and then a
	// click selects and redraws but posts nothing. Nothing is validated and nothing is drawn.
	MCalender(BRect frame, const char* name, const char* label, BMessage* message, int32 year,
		int32 month, int32 day, bool colorful, bool americanStyle, calender_language language,
		uint32 resizingMode, uint32 flags);
	~MCalender() override;

	void MessageReceived(BMessage* message) override;
	// Paints every day of the month whatever `updateRect` says.
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void FrameMoved(BPoint newPosition) override;
	void FrameResized(float newWidth, float newHeight) override;

	// Redraws at once.
	virtual void Update();
	// One day's box: fill, frame (sunken for the selected day, raised for the others), today's
	// mark, then DrawDate and DrawDayName with the same arguments. `cell` is the grid cell
	// number, column + 7 x (row - 1).
	virtual void DrawBox(BRect box, int32 day, int32 cell);
	// The day number in the box's top left corner.
	virtual void DrawDate(BRect box, int32 day, int32 cell);
	// The whole row of day names; the arguments are not used.
	virtual void DrawDayName(BRect box, int32 day, int32 cell);

	// The date setters redraw at once; all but SetDay fill the background first.
	virtual void SetYear(int32 year);
	virtual void SetMonth(int32 month);
	virtual void SetDay(int32 day);
	virtual void SetWhen(int32 year, int32 month, int32 day);
	// The height comes first and the width second. Redraws with the background filled.
	virtual void SetBoxWidthAndHeight(int32 height, int32 width);
	// Fills the background at once, then redraws.
	virtual void SetAmericanStyleCalender(bool americanStyle);
	// Shows at the next drawing.
	virtual void SetColorfulCalender(bool colorful);

	int32 Year() const { return fYear; }
	int32 Month() const { return fMonth; }
	int32 Day() const { return fDay; }
	int32 BoxWidth() const { return fBoxWidth; }
	int32 BoxHeight() const { return fBoxHeight; }
	bool ColorfulCalender() const { return fColorful; }
	bool AmericanStyleCalender() const { return fAmericanStyle; }
	rgb_color BackgroundColor() const { return fBackgroundColor; }
	// Also the view colour. Redraws with the background filled.
	void SetBackgroundColor(rgb_color color);

	// Today by the local clock; each reads the clock anew.
	int32 ThisDay();
	int32 ThisMonth();
	int32 ThisYear();

private:
	void _SetBoxBounds();
	// Marks the box with `color` one pixel inside its edges when `day` of the displayed month
	// and year is today.
	void _IsTheDaysToday(BRect box, rgb_color color, int32 day);
	// The area the control fills and redraws: its frame as it was built, at its own origin.
	BRect _OwnArea() const;
	void _FillBackground();
	// Replaces the first string under `name` in `message`, or adds one.
	static void _WriteField(BMessage* message, const char* name, const BString& text);

	BRect fFrame;
	// [column][row]; columns 1 to 7 and rows 1 to 6, index 0 unused.
	BRect fBoxes[8][7];
	int32 fYear;
	int32 fMonth;
	int32 fDay;
	int32 fStartColumn;
	bool fAmericanStyle;
	bool fColorful;
	int32 fDaysInMonth[13];
	int32 fBoxWidth;
	int32 fBoxHeight;
	calender_language fLanguage;
	BRect fSelectedBox;
	BRect fPreviousBox;
	rgb_color fBackgroundColor;
	bool fNeedsFill;
	BString fValueText;
	// While Draw draws a day: the day, its column and its row.
	int32 fI;
	int32 fJ;
	int32 fK;
	std::time_t fNow;
	// The C library's storage from the last clock reading; not owned.
	std::tm* fNowTm;
	BString fDateText;
};

// The month calendar control: state, drawing, selection and notification.
#include "Calender.h"

#include <iterator>

#include <Message.h>
#include <Window.h>

#include "MonthArithmetic.h"

using namespace saffron::calendar;

// Keeps a month on a grid of 7 columns by 6 rows, paints it, and turns a click into a selected day
// and a posted message. Draw works out the box edges, February's length and the start column anew
// from the stored date and sizes; the setters that redraw store their values and then call it
// directly. MouseDown tests the pointer against the boxes, start column and month table left by
// the last Draw, so a click meets the layout that was painted. The today mark reads the clock
// through the same month table.
const char* Day1[12] = {"Monday", "Mandag", "Monday", "Monday", "Monday", "Monday", "Monday",
	"Monday", "Monday", "Monday", "Monday", "Monday"};
const char* Day2[12] = {"Tuesday", "Tirsdag", "Tuesday", "Tuesday", "Tuesday", "Tuesday", "Tuesday",
	"Tuesday", "Tuesday", "Tuesday", "Tuesday", "Tuesday"};
const char* Day3[12] = {"Wednesday", "Onsdag", "Wednesday", "Wednesday", "Wednesday", "Wednesday",
	"Wednesday", "Wednesday", "Wednesday", "Wednesday", "Wednesday", "Wednesday"};
const char* Day4[12] = {"Thursday", "Torsdag", "Thursday", "Thursday", "Thursday", "Thursday",
	"Thursday", "Thursday", "Thursday", "Thursday", "Thursday", "Thursday"};
const char* Day5[12] = {"Friday", "Fredag", "Friday", "Friday", "Friday", "Friday", "Friday",
	"Friday", "Friday", "Friday", "Friday", "Friday"};
const char* Day6[12] = {"Saturday", "Lørdag", "Saturday", "Saturday", "Saturday", "Saturday",
	"Saturday", "Saturday", "Saturday", "Saturday", "Saturday", "Saturday"};
const char* Day7[12] = {"Sunday", "Søndag", "Sunday", "Sunday", "Sunday", "Sunday", "Sunday",
	"Sunday", "Sunday", "Sunday", "Sunday", "Sunday"};

int32 DaysInTheMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

const rgb_color Black = {0, 0, 0, 255};
const rgb_color DarkerGray = {200, 200, 200, 255};
const rgb_color Gray = {219, 219, 219, 255};
const rgb_color LightGray = {230, 230, 230, 255};
const rgb_color DarkRed = {218, 59, 14, 255};
const rgb_color LightYellow = {225, 216, 138, 255};
const rgb_color LightBlue = {49, 182, 219, 255};
const rgb_color LightGreen = {149, 197, 152, 255};
const rgb_color DarkYellow = {244, 204, 66, 255};
const rgb_color LightPurple = {207, 166, 201, 255};
const rgb_color GrayBlue = {179, 192, 219, 255};
const rgb_color DarkGreen = {82, 186, 73, 255};

constexpr rgb_color kInitialBackgroundColor = {216, 216, 216, 255};
constexpr int32 kInitialBoxSize = 80;
// Holds only until the first Draw, which lays out the real month. It is the column count of
// January 2000 in a week that starts on Monday: five empty cells, then day 1 in column 6.
constexpr int32 kInitialStartColumn = 5;
constexpr int32 kColumns = 7;
constexpr int32 kRows = 6;
// The band of day names above the first row of boxes.
constexpr int32 kNameBandHeight = 20;
// One bound serves all seven tables, since each is declared with twelve entries.
constexpr int32 kLanguages = std::size(Day1);

// The fill of each grid column in colourful mode, column 1 first.
const rgb_color* const kColumnColors[kColumns] = {
	&LightYellow, &LightBlue, &LightGreen, &DarkYellow, &LightPurple, &GrayBlue, &DarkGreen};

// The day-name table of each grid column, column 1 first.
const char* const* const kMondayFirstNames[kColumns] = {Day1, Day2, Day3, Day4, Day5, Day6, Day7};
// The Monday-first order turned by one place. LayOutMonth moves day 1 by one column for the same
// style, so names and boxes have to change together.
const char* const* const kSundayFirstNames[kColumns] = {Day7, Day1, Day2, Day3, Day4, Day5, Day6};

// The mouse-button mask that alone counts as the secondary button.
constexpr int32 kSecondaryButtonOnly = 2;

} // namespace

// The boxes stay empty rectangles until the first Draw, so a click before that hits none of them.
MCalender::MCalender(BRect frame, const char* name, const char* label, BMessage* message,
	int32 year, int32 month, int32 day, bool colorful, bool americanStyle,
	calender_language language, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	fFrame(frame),
	fYear(year),
	fMonth(month),
	fDay(day),
	fStartColumn(kInitialStartColumn),
	fAmericanStyle(americanStyle),
	fColorful(colorful),
	fBoxWidth(kInitialBoxSize),
	fBoxHeight(kInitialBoxSize),
	fLanguage(language),
	fBackgroundColor(kInitialBackgroundColor),
	fNeedsFill(true),
	fI(0),
	fJ(0),
	fK(0),
	fNow(0),
	fNowTm(nullptr)
{
	// Must come before any Draw: LayOutMonth writes only February's entry and adds up the others
	// to find the start column.
	CopyInitialMonthTable(fDaysInMonth);
	BView::SetViewColor(fBackgroundColor);
}

MCalender::~MCalender() = default;

void MCalender::MessageReceived(BMessage* message) {}

void MCalender::Draw(BRect updateRect)
{
	_SetBoxBounds();
	// Painting the same layout again covers every old box, so the fill is needed only after a
	// change that can leave old boxes or names visible.
	if (fNeedsFill) {
		_FillBackground();
		fNeedsFill = false;
	}
	ReportInvalidDate(fYear, fMonth, fDay);
	// Has to run before the length is read, because it sets February. For February 2024 with
	// Monday first it stores 29 days and start column 3, so day 29 is cell 32: column 4, row 5.
	LayOutMonth(fYear, fMonth, WeekStyleOf(fAmericanStyle), fDaysInMonth, fStartColumn);

	// A month outside 1 to 12 has length 0. Then no box is painted, and no day names either, as
	// those are drawn from DrawBox.
	const int32 length = MonthLength(fMonth, fDaysInMonth);
	for (int32 day = 1; day <= length; day++) {
		const std::optional<GridCell> cell = CellOfDay(day, fStartColumn);
		if (!cell)
			continue;
		// DrawBox has no column parameter: it takes the fill from fJ and passes fI to the today
		// mark, so these are set before each call.
		fI = day;
		fJ = cell->column;
		fK = cell->row;
		DrawBox(fBoxes[fJ][fK], day, fStartColumn + day);
	}
}

void MCalender::MouseDown(BPoint where)
{
	BWindow* window = Window();
	const BMessage* current = window != nullptr ? window->CurrentMessage() : nullptr;
	// Without a message being dispatched there are no buttons to read: the primary one counts.
	const int32 buttons = current != nullptr ? current->FindInt32("buttons") : 0;

	for (int32 column = 1; column <= kColumns; column++) {
		for (int32 row = 1; row <= kRows; row++) {
			const BRect& box = fBoxes[column][row];
			// Comparisons with a coordinate that is not a number are false: such a point hits
			// nothing.
			if (!(where.x >= box.left && where.x <= box.right && where.y >= box.top &&
					where.y <= box.bottom))
				continue;
			// This happens for an empty cell too. fDay then keeps its value, and the Draw at the
			// end sets fSelectedBox back to the box of that day if the month has it.
			fPreviousBox = fSelectedBox;
			fSelectedBox = box;
			if (const std::optional<int32> day =
					DayOfCell(column, row, fStartColumn, fMonth, fDaysInMonth))
				fDay = *day;
		}
	}

	// Runs even when the click hit no box, and then reports the day that was already selected.
	if (BMessage* model = Message(); model != nullptr) {
		// The mask must equal 2 exactly: both buttons together give 3, which is reported as
		// primary.
		fValueText =
			buttons == kSecondaryButtonOnly ? "SecondaryMouseButton" : "PrimaryMouseButton";
		_WriteField(model, "button", fValueText);
		const struct {
			const char* name;
			int32 value;
		} numbers[] = {{"day", fDay}, {"month", fMonth}, {"year", fYear}};
		// The numbers travel as text. The operator appends, so the shared string is emptied before
		// each one.
		for (const auto& number : numbers) {
			fValueText = "";
			fValueText << number.value;
			_WriteField(model, number.name, fValueText);
		}
		if (window != nullptr)
			window->PostMessage(model);
	}

	Draw(_OwnArea());
}

void MCalender::MouseUp(BPoint where) {}

void MCalender::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) {}

void MCalender::KeyDown(const char* bytes, int32 numBytes) {}

void MCalender::FrameMoved(BPoint newPosition) {}

void MCalender::FrameResized(float newWidth, float newHeight) {}

void MCalender::Update()
{
	Draw(_OwnArea());
}

void MCalender::DrawBox(BRect box, int32 day, int32 cell)
{
	// The fill follows the grid column, which Draw keeps in fJ, not the weekday.
	const rgb_color* fill = &DarkerGray;
	// fJ is 0 until Draw has set it. A colourful box drawn before that gets no column colour and
	// is filled with whatever high colour is current.
	if (fColorful)
		fill = fJ >= 1 && fJ <= kColumns ? kColumnColors[fJ - 1] : nullptr;
	if (fill != nullptr) {
		SetHighColor(*fill);
		// Text edges blend towards the low colour, so it has to match the fill under the day
		// number. DrawDayName changes it to Gray, hence the new setting for each box.
		SetLowColor(*fill);
	}
	FillRect(box, B_SOLID_HIGH);

	// The selected day looks pressed in: dark left and top edges, light bottom and right ones.
	const bool selected = day == fDay;
	const rgb_color& leftTop = selected ? Black : LightGray;
	const rgb_color& rightBottom = selected ? LightGray : Black;
	// The four strokes share no end pixels: the bottom left corner belongs to the left edge, and
	// the top right corner is touched by neither line and keeps the fill.
	SetHighColor(leftTop);
	MovePenTo(BPoint(box.left, box.top));
	StrokeLine(BPoint(box.left, box.bottom), B_SOLID_HIGH);
	SetHighColor(leftTop);
	MovePenTo(BPoint(box.left, box.top));
	StrokeLine(BPoint(box.right - 1, box.top), B_SOLID_HIGH);
	SetHighColor(rightBottom);
	MovePenTo(BPoint(box.left + 1, box.bottom));
	StrokeLine(BPoint(box.right, box.bottom), B_SOLID_HIGH);
	SetHighColor(rightBottom);
	MovePenTo(BPoint(box.right, box.top + 1));
	StrokeLine(BPoint(box.right, box.bottom), B_SOLID_HIGH);
	// Lets fSelectedBox follow the selected day when a setter, not a click, changed the date or
	// the box size.
	if (selected)
		fSelectedBox = box;

	// Comes after the fill, which would otherwise paint over the mark.
	_IsTheDaysToday(box, DarkRed, fI);
	DrawDate(box, day, cell);
	DrawDayName(box, day, cell);
}

void MCalender::DrawDate(BRect box, int32 day, int32 cell)
{
	SetHighColor(Black);
	SetFontSize(14);
	MovePenTo(BPoint(box.left + 7, box.top + 15));
	fDateText = "";
	fDateText << day;
	DrawString(fDateText.String());
}

void MCalender::DrawDayName(BRect box, int32 day, int32 cell)
{
	SetLowColor(Gray);
	SetHighColor(Black);
	// Whole-number division: boxes 80 wide give size 13. DrawDate sets its own size, so neither
	// depends on the other's.
	SetFontSize(static_cast<float>(fBoxWidth / 6));
	// A language beyond the tables shows the English names.
	const int32 language = fLanguage >= 0 && fLanguage < kLanguages ? fLanguage : ENGLISH;
	const char* const* const* names = fAmericanStyle ? kSundayFirstNames : kMondayFirstNames;
	for (int32 column = 1; column <= kColumns; column++) {
		// Two pixels inside the column's left edge: with boxes 80 wide, column 3 starts its name
		// at x = 162.
		MovePenTo(BPoint(static_cast<float>(int64(fBoxWidth) * (column - 1) + 2), 17));
		DrawString(names[column - 1][language]);
	}
}

void MCalender::SetYear(int32 year)
{
	fYear = year;
	// The start column moves with the year. January 2000 fills cells 6 to 36 and January 2001
	// cells 1 to 31, so without a fill the old boxes 32 to 36 would remain.
	fNeedsFill = true;
	Draw(_OwnArea());
}

void MCalender::SetMonth(int32 month)
{
	// fDay is kept: a selected 31 carried into April matches no day there, and no box is drawn as
	// selected.
	fMonth = month;
	fNeedsFill = true;
	Draw(_OwnArea());
}

void MCalender::SetDay(int32 day)
{
	// The layout stays as it is, so the background needs no fill.
	fDay = day;
	Draw(_OwnArea());
}

void MCalender::SetWhen(int32 year, int32 month, int32 day)
{
	// All three parts are stored before the single Draw, so no mixture of old and new date is laid
	// out or reported as invalid.
	fYear = year;
	fMonth = month;
	fDay = day;
	fNeedsFill = true;
	Draw(_OwnArea());
}

void MCalender::SetBoxWidthAndHeight(int32 height, int32 width)
{
	fBoxHeight = height;
	fBoxWidth = width;
	// Smaller boxes would leave the outer parts of the old grid visible.
	fNeedsFill = true;
	Draw(_OwnArea());
}

void MCalender::SetAmericanStyleCalender(bool americanStyle)
{
	fAmericanStyle = americanStyle;
	// Names and boxes both shift: January 2000 has 5 empty cells with Monday first and 6 with
	// Sunday first.
	_FillBackground();
	Draw(_OwnArea());
}

void MCalender::SetColorfulCalender(bool colorful)
{
	fColorful = colorful;
}

void MCalender::SetBackgroundColor(rgb_color color)
{
	fBackgroundColor = color;
	SetViewColor(color);
	fNeedsFill = true;
	Draw(_OwnArea());
}

int32 MCalender::ThisDay()
{
	// DateOf counts February for the clock's own year, so the entry that Draw set for the
	// displayed year cannot shift today's date.
	return ReadToday(fNow, fNowTm, fDaysInMonth).day;
}

int32 MCalender::ThisMonth()
{
	return ReadToday(fNow, fNowTm, fDaysInMonth).month;
}

int32 MCalender::ThisYear()
{
	return ReadToday(fNow, fNowTm, fDaysInMonth).year;
}

void MCalender::_SetBoxBounds()
{
	// In 64 bits: no box size makes the edges overflow.
	const int64 width = fBoxWidth;
	const int64 height = fBoxHeight;
	for (int32 column = 1; column <= kColumns; column++) {
		for (int32 row = 1; row <= kRows; row++) {
			// The right and bottom edges belong to the box, hence the 1 taken off. With 80 by 80
			// boxes, column 2 of row 1 runs from 80 to 159 across and from 20 to 99 down.
			fBoxes[column][row] = BRect(static_cast<float>(width * (column - 1)),
				static_cast<float>(kNameBandHeight + height * (row - 1)),
				static_cast<float>(width * column - 1),
				static_cast<float>(kNameBandHeight - 1 + height * row));
		}
	}
}

void MCalender::_IsTheDaysToday(BRect box, rgb_color color, int32 day)
{
	// One reading supplies year, month and day, so the three belong to the same moment even around
	// midnight.
	const CalendarDate today = ReadToday(fNow, fNowTm, fDaysInMonth);
	if (today.year != fYear || today.month != fMonth || today.day != day)
		return;
	SetHighColor(color);
	StrokeRect(BRect(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1), B_SOLID_HIGH);
}

BRect MCalender::_OwnArea() const
{
	// fFrame is in the parent's coordinates, while drawing uses the view's own, which start at 0,
	// 0.
	return fFrame.OffsetToCopy(B_ORIGIN);
}

void MCalender::_FillBackground()
{
	SetHighColor(fBackgroundColor);
	FillRect(_OwnArea(), B_SOLID_HIGH);
}

void MCalender::_WriteField(BMessage* message, const char* name, const BString& text)
{
	// The model keeps its fields from click to click. Adding each time would pile up values, with
	// the oldest still first under the name.
	if (message->HasString(name))
		message->ReplaceString(name, text);
	else
		message->AddString(name, text);
}

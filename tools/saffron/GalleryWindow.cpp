// The gallery's main window: its layout, its buttons, the calendar's notifications and saving.
#include "GalleryWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <Bitmap.h>
#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <FilePanel.h>
#include <Font.h>
#include <Invoker.h>
#include <ListView.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Path.h>
#include <Screen.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Slider.h>
#include <StatusBar.h>
#include <StringView.h>
#include <TextView.h>
#include <calendar/Calender.h>
#include <calendar/MonthArithmetic.h>
#include <note/Postit.h>
#include <views/Bitmap.h>
#include <views/CustomListItem.h>

#include "ClockPanel.h"
#include "GalleryDates.h"
#include "GalleryPanel.h"
#include "GalleryPictures.h"
#include "HoverHelp.h"

namespace saffron::tool {

namespace {

// The codes of the messages the window receives from its own controls, menu items and alert. A
// check box and the menu item for the same style share one code, so MessageReceived has a single
// case for both.
enum : uint32 {
	kCalendarClicked = 'Cldc',
	kPreviousMonth = 'Gprv',
	kNextMonth = 'Gnxt',
	kToggleAmerican = 'Gams',
	kToggleColorful = 'Gcol',
	kOpenNote = 'Gnot',
	kOpenFile = 'Gopn',
	kMonthSliding = 'Gmsl',
	kMonthSlid = 'Gmsd',
	kAskForToday = 'Gask',
	kTodayAnswered = 'Gtod',
};

// The calendar's boxes keep their default size, 80 x 80: 560 x 500 with the band of names.
const BRect kCalendarGroup(10, 56, 589, 729);
// 560 pixels across are seven columns of 80; 500 down are the 20-pixel band plus six rows of 80. A
// BRect includes its last pixel, hence 20 to 579 and 102 to 601.
const BRect kCalendarFrame(20, 102, 579, 601);
const BRect kClockGroup(600, 56, 969, 166);
const BRect kPictureGroup(600, 178, 779, 330);
const BRect kNoteGroup(789, 178, 969, 330);
const BRect kListGroup(600, 342, 969, 540);
const BRect kHelpGroup(600, 552, 969, 729);
// Inside the calendar's group, below the notification line.
const BRect kControlsBox(20, 672, 579, 721);

const rgb_color kWhite = {255, 255, 255, 255};

struct ListEntry {
	const char* title;
	const char* type;
	bool enabled;
};

const ListEntry kListEntries[] = {
	{"Read me first", "Text", true},
	{"Crocus in bloom", "Image", true},
	{"Saffron gallery", "App", true},
	{"gallery.settings", "Prefs", true},
	{"Morning bell", "Audio", false},
	{"Harvest film", "Movie", false},
	{"Notes from today", "Query", true},
	{"Old backup", "Zip", false},
	{"Recipes", "Folder", true},
	{"Paella with saffron", "Text", true},
	{"Risotto alla milanese", "Text", true},
	{"Field at dawn", "Image", true},
	{"Harvest diary", "Query", true},
	{"Spice market", "Movie", false},
	{"Saffron threads", "Image", true},
	{"Gold and red", "Folder", true},
};

constexpr const char* kNoteText =
	"Saffron gallery\n\n"
	"This yellow note is an MPostit: a borderless window with a text and one to three "
	"buttons.\n\n"
	"Press any of them to close it.";

// Makes a read-only paragraph; the caller adds it to a parent. The text rectangle is in the view's
// own coordinates, so it starts at 0, 0 wherever the frame lies.
BTextView* MakeInfoText(BRect frame, const char* name, const char* text)
{
	auto* view = new BTextView(frame, name, BRect(0, 0, frame.Width(), frame.Height()),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	view->SetViewColor(GalleryPanel::kPanelColor);
	// The low colour matches too, because glyph edges are blended against it.
	view->SetLowColor(GalleryPanel::kPanelColor);
	view->MakeEditable(false);
	view->MakeSelectable(false);
	view->SetWordWrap(true);
	view->SetText(text);
	return view;
}

// The view must be attached to a window, since the result is in screen coordinates.
BPoint CenterOf(const BView* view)
{
	const BRect bounds = view->Bounds();
	return view->ConvertToScreen(
		BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
}

} // namespace

GalleryWindow::GalleryWindow(
	const GalleryState& state, GallerySettings* settings, MBubble* bubble) :
	BWindow(BRect(0, 0, kWidth - 1, kHeight - 1), "Saffron gallery", B_TITLED_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE),
	fSettings(settings),
	fPanel(new GalleryPanel(
		Bounds(), "Saffron gallery", "Every widget of the library. Rest the pointer on one.")),
	fHelp(std::make_unique<HoverHelp>(bubble))
{
	// The menu bar across the top; the panel keeps its size below it.
	_BuildMenuBar();
	// A BRect's height is one less than the pixels it covers, so a bar with a height of 19 takes
	// 20 rows. The bar is made with an empty frame and has its real height only once _BuildMenuBar
	// has added it to the window.
	const float barHeight = fMenuBar->Frame().Height() + 1;
	ResizeBy(0, barHeight);
	fPanel->MoveTo(0, barHeight);
	fPanel->ResizeTo(kWidth - 1, kHeight - 1);
	AddChild(fPanel);
	AddHandler(fHelp.get());
	// The order matters from here. The calendar group marks the View menu's items, so the menu bar
	// must exist already; the controls group comes last because it reads the calendar's month and
	// takes in the status bar made with the calendar.
	_BuildCalendarGroup(state);
	_BuildClockGroup();
	_BuildPictureGroup();
	_BuildNoteGroup();
	_BuildListGroup();
	_BuildHelpGroup();
	_BuildControlsGroup();

	// The saved place when the window fits there, else the middle of the screen.
	const BRect screen = BScreen().Frame();
	// Read after ResizeBy, so the menu bar's height counts in the test against the screen.
	BRect frame = Frame();
	// Only the corner of the saved frame is used; the size is always the one computed above.
	if (state.frame.IsValid())
		frame.OffsetTo(state.frame.LeftTop());
	if (!state.frame.IsValid() || !screen.Contains(frame)) {
		// On a screen 1920 pixels wide the left edge is (1919 - 979) / 2 = 470. On one 800 wide
		// the result would be -90, and the lower bound of 0 keeps the window's left top corner
		// visible.
		frame.OffsetTo(std::max(0.0f, std::floor((screen.Width() - frame.Width()) / 2)),
			std::max(0.0f, std::floor((screen.Height() - frame.Height()) / 2)));
	}
	MoveTo(frame.LeftTop());
}

GalleryWindow::~GalleryWindow()
{
	// Whichever way the window ends, by the user or by the application quitting.
	_SaveState();
	// The items belong to fItems, which is destroyed before the BWindow base deletes the views.
	// The list has to let go of its pointers first. The calendar is still there for _SaveState for
	// the same reason: child views go with the base class.
	fList->MakeEmpty();
	// fHelp is owned by this object and not by the looper, so it leaves the looper's list before
	// its unique_ptr deletes it.
	RemoveHandler(fHelp.get());
}

// Sees mouse messages before they go to the view under the pointer, which MessageReceived would
// not. Each message is passed on afterwards, so the widgets still react to it.
void GalleryWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	switch (message->what) {
	case B_MOUSE_MOVED: {
		BPoint where;
		if (message->FindPoint("where", &where) == B_OK)
			fHelp->PointerMoved(where);
		break;
	}
	case B_MOUSE_DOWN:
		// Hiding also cancels a rest that is still being timed, so no bubble pops up right after a
		// click.
		fHelp->Hide();
		break;
	}
	BWindow::DispatchMessage(message, handler);
}

// Runs in the window's thread with the window locked, so the handlers may use the views directly.
// The ones that change the date or a style end in _SaveState.
void GalleryWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
	case kCalendarClicked:
		_PrintNotification(message);
		// The bar is computed from the calendar's own day, not from the message, whose fields are
		// text.
		_UpdateDayOfYear();
		_SaveState();
		break;
	// The slider sends the first code while it is dragged and the second when it is let go. Both
	// lead to _ShowMonth, which sets the slider again; SetValue sends no message, so this does not
	// loop.
	case kMonthSliding:
	case kMonthSlid:
		_ShowMonth(fCalendar->Year(), fMonthSlider->Value());
		break;
	case kAskForToday:
		_AskForToday();
		break;
	case kTodayAnswered: {
		// A missing field leaves -1, which counts as a refusal. Button 0 is Cancel and button 1 is
		// "Show today".
		int32 which = -1;
		if (message->FindInt32("which", &which) == B_OK && which == 1)
			_ShowToday();
		break;
	}
	case kPreviousMonth:
		// January steps back to December of the year before. In the first year _ShowMonth turns
		// that down.
		if (fCalendar->Month() == 1)
			_ShowMonth(fCalendar->Year() - 1, 12);
		else
			_ShowMonth(fCalendar->Year(), fCalendar->Month() - 1);
		break;
	case kNextMonth:
		if (fCalendar->Month() == 12)
			_ShowMonth(fCalendar->Year() + 1, 1);
		else
			_ShowMonth(fCalendar->Year(), fCalendar->Month() + 1);
		break;
	case kToggleAmerican:
		_ToggleAmericanStyle();
		break;
	case kToggleColorful:
		_ToggleColorful();
		break;
	case kOpenNote:
		_OpenNote();
		break;
	case kOpenFile:
		_OpenFile();
		break;
	case B_REFS_RECEIVED:
		_ShowOpened(message);
		break;
	case B_CANCEL:
		// The open panel went away; it stays for the next time.
		break;
	default:
		BWindow::MessageReceived(message);
	}
}

void GalleryWindow::WindowActivated(bool active)
{
	if (!active)
		fHelp->Hide();
	BWindow::WindowActivated(active);
}

// Closing the window ends the whole application. The request is posted, because the application
// runs in a thread of its own, and returning true lets this window go without waiting for it.
bool GalleryWindow::QuitRequested()
{
	fHelp->Hide();
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}

// Gives the middle of the day's box, or the middle of the calendar when the day has no cell.
BPoint GalleryWindow::DayOnScreen(int32 day) const
{
	int32 startColumn;
	// Called for startColumn, which depends on the style because the weeks may begin on Sunday.
	DaysInMonth(
		fCalendar->Year(), fCalendar->Month(), fCalendar->AmericanStyleCalender(), &startColumn);
	const std::optional<calendar::GridCell> cell = calendar::CellOfDay(day, startColumn);
	if (!cell)
		return CenterOf(fCalendar);
	// The boxes start below the 20-pixel band of day names.
	const float width = fCalendar->BoxWidth();
	// Rows and columns count from 1. With boxes of 80 x 80, column 3 of row 2 has its middle at x
	// = 80 * 2 + 40 = 200 and y = 20 + 80 * 1 + 40 = 140.
	const float height = fCalendar->BoxHeight();
	return fCalendar->ConvertToScreen(
		BPoint(width * (cell->column - 1) + width / 2, 20 + height * (cell->row - 1) + height / 2));
}

// The point lies 80 pixels into the row, at half its height. An item that is scrolled out of sight
// still gets a point, but one outside the visible list.
BPoint GalleryWindow::ListItemOnScreen(int32 index) const
{
	const BRect frame = fList->ItemFrame(index);
	return fList->ConvertToScreen(BPoint(frame.left + 80, (frame.top + frame.bottom) / 2));
}

// An unknown name gives the left top corner of the window's content instead of an error, so a
// misspelt name goes unnoticed.
BPoint GalleryWindow::ViewOnScreen(const char* name) const
{
	const BView* view = FindView(name);
	return view != nullptr ? CenterOf(view) : ConvertToScreen(BPoint(0, 0));
}

// The text belongs to the title view and is good only until the next _UpdateMonthControls.
const char* GalleryWindow::ShownMonth() const
{
	return fMonthTitle->Text();
}

void GalleryWindow::_BuildCalendarGroup(const GalleryState& state)
{
	fPanel->AddGroup(kCalendarGroup, "MCalender");

	fPrevious = _AddButton(BRect(20, 70, 120, 94), "previous", "Previous", kPreviousMonth);
	fNext = _AddButton(BRect(479, 70, 579, 94), "next", "Next", kNextMonth);
	fMonthTitle = new BStringView(BRect(130, 70, 469, 94), "month", "");
	fMonthTitle->SetAlignment(B_ALIGN_CENTER);
	BFont titleFont(be_bold_font);
	titleFont.SetSize(16);
	fMonthTitle->SetFont(&titleFont);
	fPanel->AddChild(fMonthTitle);

	// The calendar starts with the saved date and styles. From then on it is the one place that
	// holds them: titles, check boxes, menu marks and saved state are all read back from it.
	fCalendar = new MCalender(kCalendarFrame, "calendar", "Calendar",
		new BMessage(kCalendarClicked), state.year, state.month, state.day, state.colorful,
		state.americanStyle, ENGLISH, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	fPanel->AddChild(fCalendar);

	fAmerican = new BCheckBox(
		BRect(20, 613, 170, 633), "american", "American style", new BMessage(kToggleAmerican));
	fPanel->AddChild(fAmerican);
	fColorful = new BCheckBox(
		BRect(180, 613, 310, 633), "colorful", "Colourful", new BMessage(kToggleColorful));
	fPanel->AddChild(fColorful);
	fPosted = new BStringView(BRect(20, 645, 579, 665), "posted",
		"Click a day: the calendar posts the button, day, month and year.");
	fPanel->AddChild(fPosted);
	// Made here for _UpdateMonthControls; it joins the box of the controls group.
	fYearGone = new BStatusBar(BRect(290, 16, 548, 46), "year gone", "Of the year gone:");

	// Needs the calendar, the title, the Previous button and the status bar. The slider is still
	// null here, which the method allows for.
	_UpdateMonthControls();
	// The check boxes were made unticked; this brings them and the menu items in line with the
	// saved styles.
	_UpdateStyleLabels();
	fHelp->SetHelp(fCalendar, "MCalender: click a day to select it; each click posts the date");
	fHelp->SetHelp(fPrevious, "The month before: SetMonth and SetYear redraw at once");
	fHelp->SetHelp(fNext, "The month after: SetMonth and SetYear redraw at once");
	fHelp->SetHelp(fMonthTitle, "The month and year the calendar shows");
	fHelp->SetHelp(fAmerican, "SetAmericanStyleCalender: weeks begin on Sunday");
	fHelp->SetHelp(fColorful, "SetColorfulCalender: each column in a colour of its own");
	fHelp->SetHelp(fPosted, "The fields of the calendar's last notification");
	fHelp->SetHelp(fYearGone, "BStatusBar: the selected day's share of its year");
}

void GalleryWindow::_BuildClockGroup()
{
	fPanel->AddGroup(kClockGroup, "FlickerFreeStringView");
	fClock = new ClockPanel(BRect(612, 70, 957, 154));
	fPanel->AddChild(fClock);
	fHelp->SetHelp(fClock, "FlickerFreeStringView: composed offscreen, set every second");
}

void GalleryWindow::_BuildPictureGroup()
{
	fPanel->AddGroup(kPictureGroup, "BitmapView");
	fPicture = new BitmapView(MakeCrocus(), BRect(615, 196, 764, 315), "picture",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	fPanel->AddChild(fPicture);
	fHelp->SetHelp(fPicture, "BitmapView: a bitmap over its parent's colour");
}

void GalleryWindow::_BuildNoteGroup()
{
	fPanel->AddGroup(kNoteGroup, "MPostit");
	BTextView* text = MakeInfoText(BRect(801, 204, 957, 252), "note text",
		"A yellow note with three buttons. Each of them closes it.");
	fPanel->AddChild(text);
	BButton* button =
		_AddButton(BRect(819, 266, 939, 290), "note button", "Open a note", kOpenNote);
	fHelp->SetHelp(button, "Opens an MPostit note in the middle of the screen");
	fHelp->SetHelp(text, "MPostit: a note window that closes itself");
}

// Must run before the other builders: the constructor needs the bar's height, and
// _UpdateStyleLabels needs the two style items. The items name no target, so their messages go to
// the window the bar is in.
void GalleryWindow::_BuildMenuBar()
{
	fMenuBar = new BMenuBar(BRect(0, 0, 0, 0), "menu bar");
	BMenu* file = new BMenu("File");
	file->AddItem(new BMenuItem("Open" B_UTF8_ELLIPSIS, new BMessage(kOpenFile), 'O'));
	file->AddItem(new BMenuItem("Open a note", new BMessage(kOpenNote), 'N'));
	file->AddSeparatorItem();
	// Goes to this window, so it takes the same way through QuitRequested as the close button.
	file->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q'));
	fMenuBar->AddItem(file);

	BMenu* view = new BMenu("View");
	fAmericanItem = new BMenuItem("American style", new BMessage(kToggleAmerican), 'A');
	fColorfulItem = new BMenuItem("Colourful", new BMessage(kToggleColorful), 'K');
	view->AddItem(fAmericanItem);
	view->AddItem(fColorfulItem);
	view->AddSeparatorItem();
	BMenu* month = new BMenu("Month");
	month->AddItem(new BMenuItem("Previous", new BMessage(kPreviousMonth), 'P'));
	month->AddItem(new BMenuItem("Next", new BMessage(kNextMonth), 'M'));
	view->AddItem(month);
	fMenuBar->AddItem(view);
	AddChild(fMenuBar);
}

void GalleryWindow::_BuildListGroup()
{
	fPanel->AddGroup(kListGroup, "BListView of MCustomListItem");
	// The list fills the group's inside with its scroll view: two pixels of border around it
	// and the scroll bar on the right.
	fList = new BListView(
		BRect(614, 358, 955 - B_V_SCROLL_BAR_WIDTH, 526), "list", B_SINGLE_SELECTION_LIST);
	fList->SetViewColor(kWhite);
	// The scroll view becomes the list's parent, so only the scroll view is added to the panel.
	fPanel->AddChild(new BScrollView(
		"list scroll", fList, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true, B_FANCY_BORDER));
	for (const ListEntry& entry : kListEntries) {
		auto item = std::make_unique<MCustomListItem>(entry.title, entry.type);
		item->SetEnabled(entry.enabled);
		// The list gets the bare pointer before ownership moves to fItems. Moving a unique_ptr
		// leaves the item at its address, so the list's pointer stays good.
		fList->AddItem(item.get());
		fItems.push_back(std::move(item));
	}
	fHelp->SetHelp(fList, "MCustomListItem: a type in red and a title; grey ones are disabled");
}

void GalleryWindow::_BuildHelpGroup()
{
	fPanel->AddGroup(kHelpGroup, "MBubble and MSave");
	BTextView* bubble = MakeInfoText(BRect(612, 568, 957, 606), "bubble text",
		"Rest the pointer on a widget for half a "
		"second: a help bubble says what it is, "
		"drawn over a copy of the screen.");
	fPanel->AddChild(bubble);
	BString saved = "MSave keeps the date, the styles and this window's place in ";
	// Without a usable settings file the text says so in place of the path.
	saved << (fSettings->InitCheck() == B_OK ? fSettings->Path() : "no file (see the output)");
	BTextView* settings = MakeInfoText(BRect(612, 612, 957, 670), "settings text", saved.String());
	fPanel->AddChild(settings);
	fHelp->SetHelp(bubble, "MBubble: this is one");
	fHelp->SetHelp(settings, "MSave: every value is one field of a flattened message");
}

void GalleryWindow::_BuildControlsGroup()
{
	BBox* box = new BBox(kControlsBox, "controls box");
	box->SetLabel("BBox: a BSlider and a BStatusBar");
	fPanel->AddChild(box);
	fMonthSlider = new BSlider(
		BRect(10, 14, 270, 30), "month slider", "Month", new BMessage(kMonthSlid), 1, 12);
	// Without a modification message the calendar would change only when the slider is let go.
	fMonthSlider->SetModificationMessage(new BMessage(kMonthSliding));
	fMonthSlider->SetHashMarks(B_HASH_MARKS_BOTTOM);
	fMonthSlider->SetHashMarkCount(12);
	fMonthSlider->ResizeToPreferred();
	// The first _UpdateMonthControls ran before the slider existed, so the starting month is set
	// here.
	fMonthSlider->SetValue(fCalendar->Month());
	box->AddChild(fMonthSlider);
	// Its frame, made in _BuildCalendarGroup, is in this box's coordinates, to the right of the
	// slider.
	box->AddChild(fYearGone);
	BButton* ask =
		_AddButton(BRect(459, 611, 579, 635), "alert button", "Go to today", kAskForToday);
	fHelp->SetHelp(fMonthSlider, "BSlider: drag it, or use the arrow keys, to change the month");
	fHelp->SetHelp(ask, "Opens a BAlert that offers to show today's date");
	fHelp->SetHelp(box, "BBox: a frame with a label around a group of views");
}

// Sets no target: a control without one sends to the window it is attached to, so `what` arrives
// in MessageReceived.
BButton* GalleryWindow::_AddButton(BRect frame, const char* name, const char* label, uint32 what)
{
	auto* button = new BButton(frame, name, label, new BMessage(what));
	fPanel->AddChild(button);
	return button;
}

// The one way to change the month from the buttons, the menu and the slider. `month` must be 1 to
// 12; the callers wrap the year themselves. A year before kFirstYear changes nothing.
void GalleryWindow::_ShowMonth(int32 year, int32 month)
{
	if (year < kFirstYear)
		return;
	if (year != fCalendar->Year())
		fCalendar->SetYear(year);
	fCalendar->SetMonth(month);
	// The selected day stays where the new month has it.
	const int32 length = DaysInMonth(year, month);
	// From 31 March to April the day becomes 30. It is not remembered: going back to March shows
	// the 30th.
	if (fCalendar->Day() > length)
		fCalendar->SetDay(length);
	_UpdateMonthControls();
	_SaveState();
}

// Brings the title, the Previous button, the slider and the status bar in line with the calendar.
// To be called after each change of month or year.
void GalleryWindow::_UpdateMonthControls()
{
	BString title;
	const int32 month = fCalendar->Month();
	title << MonthName(month) << " " << fCalendar->Year();
	fMonthTitle->SetText(title.String());
	// Off only in January of the first year, where there is no month to go back to.
	fPrevious->SetEnabled(fCalendar->Year() > kFirstYear || month > 1);
	// Made after the calendar group, with the others.
	if (fMonthSlider != nullptr)
		fMonthSlider->SetValue(month);
	_UpdateDayOfYear();
}

// Adds the lengths of the months before the selected one to the day. For 1 March of a common year
// that is 1 + 31 + 28 = 60, shown as "60 of 365 days".
void GalleryWindow::_UpdateDayOfYear()
{
	const int32 year = fCalendar->Year();
	int32 gone = fCalendar->Day();
	int32 length = 0;
	for (int32 month = 1; month <= 12; month++) {
		const int32 days = DaysInMonth(year, month);
		if (month < fCalendar->Month())
			gone += days;
		length += days;
	}
	BString trailing;
	trailing << gone << " of " << length << " days";
	// The maximum comes before the value, so that day 366 of a leap year is not measured against
	// 365.
	fYearGone->SetMaxValue(length);
	fYearGone->SetTo(gone, nullptr, trailing.String());
}

void GalleryWindow::_UpdateStyleLabels()
{
	// SetValue sends no message, so setting the boxes here does not toggle the style again.
	fAmerican->SetValue(fCalendar->AmericanStyleCalender() ? B_CONTROL_ON : B_CONTROL_OFF);
	fColorful->SetValue(fCalendar->ColorfulCalender() ? B_CONTROL_ON : B_CONTROL_OFF);
	// The View menu marks the same styles.
	fAmericanItem->SetMarked(fCalendar->AmericanStyleCalender());
	fColorfulItem->SetMarked(fCalendar->ColorfulCalender());
}

// The new style is the opposite of the calendar's, not the check box's value: a clicked box has
// already flipped itself, while the menu item leaves it as it was. Updating the labels afterwards
// makes both agree.
void GalleryWindow::_ToggleAmericanStyle()
{
	fCalendar->SetAmericanStyleCalender(!fCalendar->AmericanStyleCalender());
	_UpdateStyleLabels();
	_SaveState();
}

void GalleryWindow::_ToggleColorful()
{
	fCalendar->SetColorfulCalender(!fCalendar->ColorfulCalender());
	// The colours show at the next drawing.
	fCalendar->Update();
	_UpdateStyleLabels();
	_SaveState();
}

void GalleryWindow::_OpenNote()
{
	auto* note = new MPostit("", kNoteText, "Later", "Snooze", "Done");
	// Taken before Go, while the note surely exists. A messenger owns nothing and merely turns
	// invalid when its window is gone.
	fNote = BMessenger(note);
	note->Go();
}

void GalleryWindow::_OpenFile()
{
	// The panel is kept between uses and freed with the window. It is given no message of its own,
	// so a choice arrives as B_REFS_RECEIVED.
	if (fOpenPanel == nullptr) {
		BMessenger self(this);
		fOpenPanel = std::make_unique<BFilePanel>(B_OPEN_PANEL, &self);
	}
	fOpenPanel->Show();
}

// Lists each chosen file on a line of its own. The alert runs without being waited for, so the
// window goes on working behind it.
void GalleryWindow::_ShowOpened(const BMessage* message)
{
	BString text("The open panel sent B_REFS_RECEIVED with:");
	entry_ref ref;
	for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
		// A reference that cannot be turned into a path is shown by its bare name.
		BPath path(&ref);
		text << "\n" << (path.InitCheck() == B_OK ? path.Path() : ref.name);
	}
	(new BAlert("Opened", text.String(), "OK"))->Go(nullptr);
}

void GalleryWindow::_AskForToday()
{
	BAlert* alert = new BAlert("Today", "Show today's date in the calendar?", "Cancel",
		"Show today", nullptr, B_WIDTH_AS_USUAL, B_IDEA_ALERT);
	// With an invoker, Go returns at once and the answer comes later as kTodayAnswered with the
	// button's index in "which". Waiting for the answer here would hold up the window's thread.
	alert->Go(new BInvoker(new BMessage(kTodayAnswered), this));
}

void GalleryWindow::_ShowToday()
{
	// Local time, so the date is the one on the user's clock. tm counts years from 1900 and months
	// from 0: 125 and 2 mean March 2025.
	const time_t now = time(nullptr);
	tm today{};
	if (localtime_r(&now, &today) == nullptr || today.tm_year + 1900 < kFirstYear)
		return;
	// Sets day, month and year together, so no shorter month in between can get in the way of the
	// day.
	fCalendar->SetWhen(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
	_UpdateMonthControls();
	_SaveState();
}

// Writes the fields as one line to standard output and to the label below the calendar. A missing
// field is left empty after its equals sign.
void GalleryWindow::_PrintNotification(BMessage* message)
{
	const char* button = message->FindString("button");
	const char* day = message->FindString("day");
	const char* month = message->FindString("month");
	const char* year = message->FindString("year");
	BString line;
	line << "button=" << (button != nullptr ? button : "") << " day=" << (day != nullptr ? day : "")
		 << " month=" << (month != nullptr ? month : "")
		 << " year=" << (year != nullptr ? year : "");
	printf("%s\n", line.String());
	// Output to a pipe or file is buffered in blocks; flushing lets a reader see each click at
	// once.
	fflush(stdout);
	BString posted = "Posted: ";
	posted << line;
	fPosted->SetText(posted.String());
}

// Collects the whole state anew from the calendar and the window, so each call saves everything.
// Moving the window does not save by itself; the new place is stored with the next change or when
// the window goes.
void GalleryWindow::_SaveState()
{
	GalleryState state;
	state.year = fCalendar->Year();
	state.month = fCalendar->Month();
	state.day = fCalendar->Day();
	state.americanStyle = fCalendar->AmericanStyleCalender();
	state.colorful = fCalendar->ColorfulCalender();
	state.frame = Frame();
	fSettings->Save(state);
}

} // namespace saffron::tool

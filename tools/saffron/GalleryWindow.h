// The gallery's main window: every widget of the library, each with a help bubble.
#pragma once

#include <memory>
#include <vector>

#include <Messenger.h>
#include <Window.h>

#include "GallerySettings.h"

class BButton;
class BCheckBox;
class BFilePanel;
class BListView;
class BMenuBar;
class BMenuItem;
class BSlider;
class BStatusBar;
class BStringView;
class BitmapView;
class MBubble;
class MCalender;
class MCustomListItem;

namespace saffron::tool {

class ClockPanel;
class GalleryPanel;
class HoverHelp;

// Under a menu bar (File: a note, Quit; View: the calendar's two styles, marked when on, and the
// month) shows the calendar with buttons for the previous and next month, check boxes for its two
// styles and a status bar of the year gone by the selected day, a flicker-free clock over a
// gradient, a bitmap view, a scrolled list of two-column items, a button that opens a note, and a
// box with a slider that picks the month and a button whose alert offers to show today; resting the
// pointer on any of them shows a help bubble. Every calendar notification is printed to standard
// output. The date, the styles and the window's place are saved in the settings as they change and
// when the window goes; closing it quits the application.
class GalleryWindow : public BWindow {
public:
	// The size of the content area below the menu bar.
	static constexpr float kWidth = 980;
	static constexpr float kHeight = 740;

	// Starts from `state`; `settings` and `bubble` stay the caller's and must outlive the window.
	GalleryWindow(const GalleryState& state, GallerySettings* settings, MBubble* bubble);
	~GalleryWindow() override;

	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void MessageReceived(BMessage* message) override;
	void WindowActivated(bool active) override;
	bool QuitRequested() override;

	// For the tour, with the window locked: where things are on the screen.
	BPoint DayOnScreen(int32 day) const;
	BPoint ListItemOnScreen(int32 index) const;
	BPoint ViewOnScreen(const char* name) const;
	// The note opened last; not valid once it has closed.
	BMessenger Note() const { return fNote; }
	HoverHelp* Help() const { return fHelp.get(); }
	MCalender* Calendar() const { return fCalendar; }
	// "March 2026".
	const char* ShownMonth() const;

private:
	void _BuildMenuBar();
	void _BuildCalendarGroup(const GalleryState& state);
	void _BuildClockGroup();
	void _BuildPictureGroup();
	void _BuildNoteGroup();
	void _BuildListGroup();
	void _BuildHelpGroup();
	void _BuildControlsGroup();
	BButton* _AddButton(BRect frame, const char* name, const char* label, uint32 what);

	void _ShowMonth(int32 year, int32 month);
	void _UpdateMonthControls();
	void _UpdateStyleLabels();
	void _ToggleAmericanStyle();
	void _ToggleColorful();
	void _OpenNote();
	// Shows the open panel, made on first use; an alert names what it sends back.
	void _OpenFile();
	void _ShowOpened(const BMessage* message);
	void _AskForToday();
	void _ShowToday();
	void _UpdateDayOfYear();
	void _PrintNotification(BMessage* message);
	void _SaveState();

	GallerySettings* fSettings;
	GalleryPanel* fPanel;
	MCalender* fCalendar;
	BStringView* fMonthTitle;
	BButton* fPrevious;
	BButton* fNext;
	BCheckBox* fAmerican;
	BCheckBox* fColorful;
	BStatusBar* fYearGone;
	BSlider* fMonthSlider = nullptr;
	BStringView* fPosted;
	ClockPanel* fClock;
	BitmapView* fPicture;
	BListView* fList;
	BMenuBar* fMenuBar;
	BMenuItem* fAmericanItem;
	BMenuItem* fColorfulItem;
	// The list view leaves its items to their owner.
	std::vector<std::unique_ptr<MCustomListItem>> fItems;
	std::unique_ptr<HoverHelp> fHelp;
	BMessenger fNote;
	std::unique_ptr<BFilePanel> fOpenPanel;
};

} // namespace saffron::tool

// BAlert: the alert window, its layout and icons, and the synchronous and asynchronous Go.
#include <Alert.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include <AppDefs.h>
#include <Button.h>
#include <Invoker.h>
#include <Message.h>
#include <Messenger.h>
#include <Screen.h>
#include <TextView.h>

#include "ControlPrivate.h"

namespace saffron {

// What Go() waits for: the index pressed, and whom to wake when it is known.
struct AlertOutcome {
	// Guards the other members. Go() fills in the waiter under it; _Pressed() and the destructor,
	// which run on the alert's side, record the decision and wake the waiter under it.
	std::mutex mutex;
	std::condition_variable decided;
	// Set once, by _Pressed() or by the destructor, whichever comes first. Go() tests it, so a
	// decision made before the wait begins is not missed.
	bool done = false;
	// Stays -1 when the alert is destroyed without a press.
	int32 which = -1;
	// The looper whose thread waits in a modal loop inside Go(), woken by a message.
	BMessenger waiter;
};

} // namespace saffron

using namespace saffron;

namespace {

// Sent by the alert's own buttons to the window, with the button's index in "which".
constexpr uint32 kButtonPressed = '_ALB';
// Wakes the modal loop of the looper that waits in Go().
constexpr uint32 kAlertDecided = '_ALD';

constexpr float kDefaultWidth = 310;
constexpr float kIconStripWidth = 30;
// The icon spans columns 18 to 49 and so overlaps the right edge of the strip, which ends at
// column 29.
constexpr float kIconLeft = 18;
constexpr float kIconTop = 6;
// The drawing code below also has this size built into its numbers, such as the middle at 16 and
// the last row at 31.
constexpr float kIconSize = 32;
constexpr float kMargin = 10;
constexpr float kButtonGap = 10;
constexpr float kUsualButtonWidth = 75;
// Between button 0 and the others with B_OFFSET_SPACING, at the least.
constexpr float kOffsetGap = 20;
constexpr rgb_color kStripColor = {184, 184, 184, 255};
constexpr rgb_color kOutline = {48, 48, 48, 255};

} // namespace

// The alert's background: the panel, the darker strip down its left side and the icon over it.
class BAlert::IconView : public BView {
public:
	explicit IconView(BRect frame) :
		BView(frame, "background", B_FOLLOW_ALL, B_WILL_DRAW),
		fType(B_INFO_ALERT)
	{
		SetViewColor(kPanelColor);
	}

	void SetType(alert_type type)
	{
		fType = type;
		Invalidate();
	}

	void Draw(BRect updateRect) override
	{
		// An empty alert shows the plain view colour, with neither strip nor icon.
		if (fType == B_EMPTY_ALERT)
			return;
		SetDrawingMode(B_OP_COPY);
		const BRect bounds = Bounds();
		SetHighColor(kStripColor);
		FillRect(BRect(0, 0, kIconStripWidth - 1, bounds.bottom));
		const BPoint at(kIconLeft, kIconTop);
		switch (fType) {
		case B_INFO_ALERT:
			_DrawInfo(at);
			break;
		case B_IDEA_ALERT:
			_DrawIdea(at);
			break;
		case B_WARNING_ALERT:
			_DrawWarning(at);
			break;
		case B_STOP_ALERT:
			_DrawStop(at);
			break;
		case B_EMPTY_ALERT:
			break;
		}
	}

private:
	// Rectangles in the icon's own 32 x 32 square.
	void _Fill(BPoint at, BRect rect, rgb_color color)
	{
		SetHighColor(color);
		FillRect(rect.OffsetByCopy(at));
	}

	// One row of a shape that is symmetric about the icon's middle column.
	void _Row(BPoint at, float y, float halfWidth, rgb_color fill)
	{
		// A row covers 2 * halfWidth pixels: 1 gives columns 15 and 16, and 16 gives the full 0 to
		// 31.
		const float left = at.x + 16 - halfWidth;
		const float right = at.x + 15 + halfWidth;
		SetHighColor(fill);
		StrokeLine(BPoint(left, at.y + y), BPoint(right, at.y + y));
		SetHighColor(kOutline);
		// Lines of zero length put one outline pixel at either end, over the fill just drawn.
		StrokeLine(BPoint(left, at.y + y), BPoint(left, at.y + y));
		StrokeLine(BPoint(right, at.y + y), BPoint(right, at.y + y));
	}

	// An "i" on a blue disc.
	void _DrawInfo(BPoint at)
	{
		const BRect disc = BRect(0, 0, kIconSize - 1, kIconSize - 1).OffsetByCopy(at);
		SetHighColor(kOutline);
		FillEllipse(disc);
		SetHighColor(60, 110, 200);
		// Insetting by one pixel leaves the darker ellipse visible as an outline.
		FillEllipse(disc.InsetByCopy(1, 1));
		const rgb_color white = {255, 255, 255, 255};
		_Fill(at, BRect(14, 6, 17, 9), white);
		_Fill(at, BRect(14, 12, 17, 25), white);
		_Fill(at, BRect(12, 12, 13, 13), white);
		_Fill(at, BRect(12, 24, 19, 25), white);
	}

	// A yellow light bulb on a grey screw base.
	void _DrawIdea(BPoint at)
	{
		const BRect bulb = BRect(4, 0, 27, 23).OffsetByCopy(at);
		SetHighColor(kOutline);
		FillEllipse(bulb);
		SetHighColor(255, 224, 64);
		FillEllipse(bulb.InsetByCopy(1, 1));
		SetHighColor(255, 248, 200);
		FillEllipse(BRect(9, 4, 14, 10).OffsetByCopy(at));
		_Fill(at, BRect(10, 21, 21, 31), kOutline);
		_Fill(at, BRect(11, 22, 20, 30), rgb_color{176, 176, 176, 255});
		for (float y : {24.0f, 27.0f})
			_Fill(at, BRect(11, y, 20, y), rgb_color{120, 120, 120, 255});
	}

	// A "!" on a yellow triangle.
	void _DrawWarning(BPoint at)
	{
		const rgb_color yellow = {255, 208, 0, 255};
		// The half width grows from 1 at the tip to 15 at row 30: row 16 gets 15 * 16 / 30 = 8,
		// columns 8 to 23. Row 30 spans columns 1 to 30, which the outline bar at row 31 matches.
		for (float y = 1; y < 31; y++)
			_Row(at, y, std::max(1.0f, std::round((y - 1) * 16 / 30)), yellow);
		_Fill(at, BRect(1, 31, 30, 31), kOutline);
		_Fill(at, BRect(15, 10, 16, 22), kOutline);
		_Fill(at, BRect(14, 11, 17, 20), kOutline);
		_Fill(at, BRect(14, 25, 17, 28), kOutline);
	}

	// A "!" on a red octagon.
	void _DrawStop(BPoint at)
	{
		const rgb_color red = {208, 32, 32, 255};
		for (float y = 0; y < kIconSize; y++) {
			// The inset falls from 9 at row 0 to 0 at row 9, stays 0 through row 22 and rises to 9
			// again at row 31, which cuts the corners.
			const float inset = std::max({0.0f, 9 - y, y - 22});
			_Row(at, y, 16 - inset, red);
		}
		_Fill(at, BRect(7, 0, 24, 0), kOutline);
		_Fill(at, BRect(7, 31, 24, 31), kOutline);
		const rgb_color white = {255, 255, 255, 255};
		_Fill(at, BRect(14, 6, 17, 20), white);
		_Fill(at, BRect(14, 24, 17, 27), white);
	}

	alert_type fType;
};

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, alert_type type) :
	BAlert(title, text, button0, button1, button2, width, B_EVEN_SPACING, type)
{
}

// The height of 100 pixels is provisional: _Init() ends in _Layout(), which sizes the window to
// its content. The outcome is created here, so it exists before Go() or the destructor can need
// it.
BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, button_spacing spacing, alert_type type) :
	BWindow(BRect(0, 0, kDefaultWidth - 1, 99), title, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
		B_NOT_CLOSABLE | B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE |
			B_ASYNCHRONOUS_CONTROLS),
	fIconView(nullptr),
	fTextView(nullptr),
	fButtons{nullptr, nullptr, nullptr},
	fShortcuts{0, 0, 0},
	fButtonCount(0),
	fButtonWidth(width),
	fSpacing(spacing),
	fType(type),
	fOutcome(std::make_shared<AlertOutcome>())
{
	const char* const labels[3] = {button0, button1, button2};
	_Init(text, labels, width, spacing, type);
}

BAlert::~BAlert()
{
	// Whoever waits in Go() learns that no button was pressed.
	std::scoped_lock lock(fOutcome->mutex);
	// After a press the outcome is already decided and stays as it is. The lock ends with this
	// body, before the fOutcome member gives up its reference.
	if (!fOutcome->done) {
		fOutcome->done = true;
		fOutcome->decided.notify_all();
		fOutcome->waiter.SendMessage(kAlertDecided);
	}
}

void BAlert::_Init(const char* text, const char* const labels[3], button_width width,
	button_spacing spacing, alert_type type)
{
	fIconView = new IconView(Bounds());
	AddChild(fIconView);
	fTextView =
		new BTextView(BRect(0, 0, 10, 10), "_tv_", BRect(0, 0, 10, 10), B_FOLLOW_NONE, B_WILL_DRAW);
	fTextView->SetText(text != nullptr ? text : "");
	fTextView->MakeEditable(false);
	fTextView->MakeSelectable(false);
	fTextView->SetWordWrap(true);
	fTextView->SetViewColor(kPanelColor);
	fTextView->SetLowColor(kPanelColor);
	fIconView->AddChild(fTextView);
	// Buttons after a missing one are ignored: the row has no gaps.
	for (int32 i = 0; i < 3 && labels[i] != nullptr; i++) {
		// The index travels in the message, so MessageReceived() can tell the buttons apart
		// without comparing pointers.
		BMessage* message = new BMessage(kButtonPressed);
		message->AddInt32("which", i);
		fButtons[i] = new BButton(BRect(0, 0, 10, 10), "_b_", labels[i], message);
		fButtons[i]->SetTarget(this);
		fIconView->AddChild(fButtons[i]);
		fButtonCount++;
	}
	if (fButtonCount > 0)
		fButtons[fButtonCount - 1]->MakeDefault(true);
	if (fButtonCount > 1)
		fShortcuts[0] = B_ESCAPE;
	// The view starts out as B_INFO_ALERT and has to be told the real type; _Layout() reads the
	// window's own fType, which the constructor has set.
	fIconView->SetType(type);
	_Layout();
}

// Works in order: button widths, window width, text height at that width, window height, then
// button positions. Later steps depend on earlier ones, as the text can't be measured before its
// wrapping width is known. Runs again when the type changes.
void BAlert::_Layout()
{
	float widths[3] = {0, 0, 0};
	float widest = 0;
	float buttonHeight = 0;
	for (int32 i = 0; i < fButtonCount; i++) {
		fButtons[i]->GetPreferredSize(&widths[i], &buttonHeight);
		widest = std::max(widest, widths[i]);
	}
	float row = 0;
	for (int32 i = 0; i < fButtonCount; i++) {
		if (fButtonWidth == B_WIDTH_FROM_WIDEST)
			widths[i] = widest;
		else if (fButtonWidth == B_WIDTH_AS_USUAL)
			widths[i] = std::max(widths[i], kUsualButtonWidth);
		// Widths are one less than the pixels covered, hence the + 1. Three buttons of width 75
		// make 3 * 76 + 2 * 10 = 248.
		row += widths[i] + 1 + (i > 0 ? kButtonGap : 0);
	}
	// 10 without an icon, otherwise 18 + 32 + 10 = 60.
	const float textLeft = fType == B_EMPTY_ALERT ? kMargin : kIconLeft + kIconSize + kMargin;
	const bool offset = fSpacing == B_OFFSET_SPACING && fButtonCount > 1;
	// The row already holds an ordinary gap after button 0, so offset spacing adds just the
	// difference. A row of 248 beside an icon needs 60 + 248 + 10 = 318, or 328 with the offset.
	const float width =
		std::max(kDefaultWidth, textLeft + row + kMargin + (offset ? kOffsetGap - kButtonGap : 0));

	// The text wraps in the room right of the icon; the view is as tall as its lines.
	const float textWidth = width - textLeft - kMargin;
	fTextView->MoveTo(textLeft, kIconTop);
	// The height of 10 is a placeholder: the width must be in place before the lines are counted
	// and measured. A 310 pixel window with an icon leaves 240 for the text.
	fTextView->ResizeTo(textWidth - 1, 10);
	fTextView->SetTextRect(BRect(0, 0, textWidth - 1, 10));
	const float textHeight =
		std::ceil(fTextView->TextHeight(0, std::max(fTextView->CountLines() - 1, int32(0))));
	// At least one pixel high, so that converting pixels to an extent can't go below 0.
	fTextView->ResizeTo(textWidth - 1, std::max(textHeight, 1.0f) - 1);
	fTextView->SetTextRect(BRect(0, 0, textWidth - 1, std::max(textHeight, 1.0f) - 1));

	const float textBottom = kIconTop + textHeight;
	const float iconBottom = fType == B_EMPTY_ALERT ? 0 : kIconTop + kIconSize;
	// The buttons clear whichever reaches lower. Beside an icon they start at 6 + 32 + 10 = 48 or
	// further down.
	const float buttonTop = std::max(textBottom, iconBottom) + kMargin;
	const float height = buttonTop + buttonHeight + 1 + kMargin;
	ResizeTo(width - 1, height - 1);

	// Places buttons from the right: in a 310 pixel window, right starts at 300, a button of width
	// 75 goes to 300 - 75 - 1 = 224, and the next one ends before 214. With offset spacing, button
	// 0 goes to the text's left edge instead.
	float right = width - kMargin;
	for (int32 i = fButtonCount - 1; i >= 0; i--) {
		BButton* button = fButtons[i];
		button->ResizeTo(widths[i], buttonHeight);
		const float left = offset && i == 0 ? textLeft : right - widths[i] - 1;
		button->MoveTo(left, buttonTop);
		right = left - kButtonGap;
	}
}

void BAlert::_Place(BWindow* parent)
{
	const BRect frame = Frame();
	const float width = frame.Width();
	const float height = frame.Height();
	BPoint where = AlertPosition(width, height);
	if (parent != nullptr) {
		// Half the spare width and a third of the spare height go before the alert: 309 wide over
		// a parent at 100 and 799 wide, it lands at x = 345. For a parent smaller than the alert
		// the offsets are negative, and the clamping below still applies.
		const BRect over = parent->Frame();
		where.x = std::round(over.left + (over.Width() - width) / 2);
		where.y = std::round(over.top + (over.Height() - height) / 3);
		// Kept on the screen.
		const BRect screen = BScreen().Frame();
		where.x = std::clamp(where.x, screen.left, std::max(screen.left, screen.right - width));
		where.y = std::clamp(where.y, screen.top, std::max(screen.top, screen.bottom - height));
	}
	MoveTo(where);
}

BPoint BAlert::AlertPosition(float width, float height)
{
	const BRect screen = BScreen().Frame();
	// A 309 wide alert on a 0 to 1023 screen goes to x = 357. The std::max keeps one larger than
	// the screen at the left or top edge.
	return BPoint(std::round(screen.left + std::max(0.0f, (screen.Width() - width) / 2)),
		std::round(screen.top + std::max(0.0f, (screen.Height() - height) / 3)));
}

int32 BAlert::Go()
{
	// A reference of its own keeps the outcome alive after the alert has deleted itself; nothing
	// after Show() may touch a member.
	const std::shared_ptr<AlertOutcome> outcome = fOutcome;
	BLooper* caller = BLooper::LooperForThread(find_thread(nullptr));
	// The alert's own thread would wait here for a press that it has to dispatch itself.
	if (caller == this)
		return -1;
	// Null when the calling thread has no looper or its looper is not a window; _Place() then uses
	// the screen.
	BWindow* parent = dynamic_cast<BWindow*>(caller);
	const bool modalLoop = caller != nullptr && caller->IsLocked();
	if (modalLoop) {
		std::scoped_lock lock(outcome->mutex);
		// Has to be set before Show(): a press may follow at once, and _Pressed() would have no
		// looper to wake.
		outcome->waiter = BMessenger(nullptr, caller);
	}
	_Place(parent);
	// From here on the alert belongs to its own thread, which deletes it.
	Show();
	if (modalLoop)
		caller->_DispatchUntil(kAlertDecided);
	std::unique_lock lock(outcome->mutex);
	// The actual wait for callers without a modal loop. After a modal loop the predicate normally
	// holds already, and the lock makes reading the result orderly.
	outcome->decided.wait(lock, [&] { return outcome->done; });
	return outcome->which;
}

status_t BAlert::Go(BInvoker* invoker)
{
	// Stored before Show(), because _Pressed() reads it on the alert's thread once the window is
	// up.
	fInvoker.reset(invoker);
	BLooper* caller = BLooper::LooperForThread(find_thread(nullptr));
	_Place(dynamic_cast<BWindow*>(caller));
	Show();
	return B_OK;
}

void BAlert::SetShortcut(int32 index, char key)
{
	// An index without a button is ignored, and Shortcut() answers 0 for it.
	if (index >= 0 && index < fButtonCount)
		fShortcuts[index] = key;
}

char BAlert::Shortcut(int32 index) const
{
	return index >= 0 && index < fButtonCount ? fShortcuts[index] : 0;
}

void BAlert::SetType(alert_type type)
{
	if (type == fType)
		return;
	fType = type;
	fIconView->SetType(type);
	// Switching to or from B_EMPTY_ALERT moves the text between 60 and 10, which can change
	// wrapping and window size. fType must be updated first, as _Layout() reads it.
	_Layout();
}

alert_type BAlert::Type() const
{
	return fType;
}

BButton* BAlert::ButtonAt(int32 index) const
{
	return index >= 0 && index < fButtonCount ? fButtons[index] : nullptr;
}

BTextView* BAlert::TextView() const
{
	return fTextView;
}

// Looks at keys before normal dispatch, so a shortcut works whichever handler the key was meant
// for. Just single-byte keys can match; empty and multi-byte strings pass on.
void BAlert::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_KEY_DOWN) {
		const char* bytes = nullptr;
		if (message->FindString("bytes", &bytes) == B_OK && bytes[0] != '\0' && bytes[1] == '\0') {
			for (int32 i = 0; i < fButtonCount; i++) {
				// The lowest matching index wins. A disabled button doesn't consume the key, which
				// then goes on to the base class.
				if (fShortcuts[i] != 0 && fShortcuts[i] == bytes[0] && fButtons[i]->IsEnabled()) {
					fButtons[i]->Invoke();
					return;
				}
			}
		}
	}
	BWindow::DispatchMessage(message, handler);
}

void BAlert::MessageReceived(BMessage* message)
{
	if (message->what != kButtonPressed) {
		BWindow::MessageReceived(message);
		return;
	}
	int32 which = -1;
	// A message with no index, or one outside the existing buttons, is dropped and the alert stays
	// open.
	if (message->FindInt32("which", &which) == B_OK && which >= 0 && which < fButtonCount)
		_Pressed(which);
}

// Runs in a fixed order: send the invoker's message, publish the outcome, quit. Quitting destroys
// the alert, so the members must be used before that.
void BAlert::_Pressed(int32 index)
{
	if (fInvoker != nullptr && fInvoker->Message() != nullptr) {
		BMessage copy(*fInvoker->Message());
		// The copy leaves the invoker's message unchanged. Adding to an existing "which" would
		// append a second value, and a reader would still find the old one first.
		copy.RemoveName("which");
		copy.AddInt32("which", index);
		fInvoker->Invoke(&copy);
	}
	{
		std::scoped_lock lock(fOutcome->mutex);
		if (!fOutcome->done) {
			fOutcome->done = true;
			fOutcome->which = index;
			fOutcome->decided.notify_all();
			fOutcome->waiter.SendMessage(kAlertDecided);
		}
	}
	// The block above releases the mutex first: the destructor locks it again, and a std::mutex
	// can't be locked twice by one thread.
	Quit();
}

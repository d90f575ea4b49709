// The note window: construction, placement on the main screen and the buttons that close it.
#include "Postit.h"

#include <Button.h>
#include <Font.h>
#include <Message.h>
#include <Screen.h>
#include <TextView.h>
#include <View.h>

namespace {

// Button places in the button view, 75 x 20 and 10 apart; the last button always takes the
// right-hand place.
const BRect ButtonFrame1(45, 10, 120, 30);
const BRect ButtonFrame2(130, 10, 205, 30);
const BRect ButtonFrame3(215, 10, 290, 30);
// The strip along the bottom of the note, in the window's coordinates.
const BRect ButtonViewFrame(1, 260, 299, 299);
// Alpha 0 on purpose: as a view colour only red, green and blue are painted.
const rgb_color PostItsYellow = {244, 204, 66, 0};

const float kTextSize = 13;
// Beyond this many laid-out lines the note grows by kLineHeight per line.
const int32 kLinesThatFit = 13;
const int32 kLineHeight = 17;
const int32 kButtonStripHeight = 60;

} // namespace

MPostit::MPostit(const char* unused, const char* text, const char* label1, const char* label2,
	const char* label3) :
	BWindow(BRect(100, 100, 200, 200), text, B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
		B_NOT_MOVABLE | B_NOT_RESIZABLE, B_ALL_WORKSPACES),
	fTextView(nullptr),
	fButton1(nullptr),
	fButton2(nullptr),
	fButton3(nullptr),
	fButtonView(nullptr),
	fText(text),
	fLabel1(label1),
	fWidth(0),
	fHeight(0),
	fHasSecondButton(label2 != nullptr),
	fHasThirdButton(label2 != nullptr && label3 != nullptr)
{
	if (fHasSecondButton)
		fLabel2 = label2;
	if (fHasThirdButton)
		fLabel3 = label3;

	fWidth = 300;
	fHeight = 300;
	_CenterWindow(fWidth, fHeight);

	const BRect bounds = Bounds();
	fTextView =
		new BTextView(BRect(bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 40),
			"", BRect(10, 10, fWidth - 20, fHeight - 20), B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	AddChild(fTextView);
	fTextView->SetViewColor(PostItsYellow);
	fTextView->SetText(fText.String());
	fTextView->MakeEditable(false);
	fTextView->MakeSelectable(false);
	BFont font;
	font.SetSize(kTextSize);
	fTextView->SetFontAndColor(&font, B_FONT_ALL);

	fButtonView =
		new BView(ButtonViewFrame, "ButtonView", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, B_WILL_DRAW);
	fButtonView->SetViewColor(PostItsYellow);
	AddChild(fButtonView);

	if (fHasThirdButton) {
		fButton1 = _AddButton(ButtonFrame1, "PostButton1", fLabel1, '1001');
		fButton2 = _AddButton(ButtonFrame2, "PostButton2", fLabel2, '1002');
		fButton3 = _AddButton(ButtonFrame3, "PostButton3", fLabel3, '1003');
	} else if (fHasSecondButton) {
		fButton1 = _AddButton(ButtonFrame2, "PostButton1", fLabel1, '1001');
		fButton2 = _AddButton(ButtonFrame3, "PostButton2", fLabel2, '1002');
	} else {
		fButton1 = _AddButton(ButtonFrame3, "PostButton1", fLabel1, '1001');
	}

	// A long text makes the note taller; the button strip follows the bottom edge.
	const int32 lines = fTextView->CountLines();
	if (lines > kLinesThatFit)
		ResizeTo(fWidth, lines * kLineHeight + kButtonStripHeight);
}

MPostit::~MPostit() = default;

void MPostit::Go()
{
	Show();
}

void MPostit::MessageReceived(BMessage* message)
{
	if (message == nullptr)
		return;
	const BString* label = nullptr;
	switch (message->what) {
	case '1001':
		label = &fLabel1;
		break;
	case '1002':
		label = &fLabel2;
		break;
	case '1003':
		label = &fLabel3;
		break;
	default:
		// Nothing else concerns the note, and nothing is passed on.
		return;
	}
	Return(label->String());
	// From the window's own thread: the note is deleted once this message is done.
	Quit();
}

const char* MPostit::Return(const char* label)
{
	return label;
}

BButton* MPostit::_AddButton(BRect frame, const char* name, const BString& label, uint32 what)
{
	// Made default before it is attached: the window keeps the last default button attached, so
	// the right-hand button, added last, is the one Enter presses.
	BButton* button = new BButton(frame, name, label.String(), new BMessage(what),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	button->MakeDefault(true);
	fButtonView->AddChild(button);
	return button;
}

void MPostit::_CenterWindow(int32 width, int32 height)
{
	// Across the middle and a quarter of the way down; the height does not enter the position.
	const BRect screen = BScreen(B_MAIN_SCREEN_ID).Frame();
	MoveTo(screen.right * 0.5f - width / 2, screen.bottom * 0.25f);
	ResizeTo(fWidth, fHeight);
}

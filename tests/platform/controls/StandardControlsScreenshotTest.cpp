// Check boxes, radio buttons, sliders, boxes, a status bar, buttons, menu fields and picture
// buttons in each of their states in one window, saved as a screenshot for the documentation.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Picture.h>
#include <PictureButton.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <Slider.h>
#include <StatusBar.h>
#include <TextControl.h>

#include "ControlsFixture.h"

namespace {

// A slider that shows its value at the top right.
class PercentSlider : public BSlider {
public:
	using BSlider::BSlider;

	// The hook is const and returns a pointer that the slider reads after the call, so the text is
	// written into a member rather than a local array. A value of 70 gives "70%".
	const char* UpdateText() const override
	{
		snprintf(fText, sizeof(fText), "%d%%", static_cast<int>(Value()));
		return fText;
	}

private:
	// Mutable because UpdateText is const. It holds one text at a time, so the next call
	// overwrites what an earlier pointer shows.
	mutable char fText[16];
};

// A pop-up menu of sizes with `marked` chosen.
BPopUpMenu* SizeMenu(const char* marked)
{
	BPopUpMenu* menu = new BPopUpMenu("size");
	for (const char* size : {"Small", "Medium", "Large"}) {
		BMenuItem* item = new BMenuItem(size, nullptr);
		// strcmp gives 0 on equal texts, so "Medium" marks the second item alone, and a text
		// outside the list would mark none. `marked` must not be null.
		item->SetMarked(strcmp(size, marked) == 0);
		menu->AddItem(item);
	}
	// Built anew at each call, because a menu belongs to a single menu field and cannot be shared
	// between them.
	return menu;
}

class StandardControlsScreenshotTest : public ControlsTest {
protected:
	// A 24 x 24 picture of a sun in `sky`: what a picture button shows.
	BPicture Sun(rgb_color sky, rgb_color sun)
	{
		BPicture picture;
		// Drawing calls up to EndPicture are recorded into the picture instead of appearing on the
		// panel, so the panel serves here just as a recorder.
		fPanel->BeginPicture(&picture);
		fPanel->SetHighColor(80, 80, 80);
		// A BRect includes both its edges: 0 to 23 is 24 pixels. The fill from 1 to 22 stays
		// inside the outline, and the sun from 6 to 17 is 12 pixels wide with 6 free on either
		// side.
		fPanel->StrokeRect(BRect(0, 0, 23, 23));
		fPanel->SetHighColor(sky);
		fPanel->FillRect(BRect(1, 1, 22, 22));
		fPanel->SetHighColor(sun);
		fPanel->FillEllipse(BRect(6, 6, 17, 17));
		fPanel->EndPicture();
		return picture;
	}
};

// Runs only where a path is given: CTest runs it on a screen the size of the window.
TEST_F(StandardControlsScreenshotTest, EveryStateInOneWindow)
{
	const char* path = getenv("SAFFRON_STANDARD_CONTROLS_SCREENSHOT");
	// An unset variable skips the test before any control is built.
	if (path == nullptr)
		GTEST_SKIP() << "SAFFRON_STANDARD_CONTROLS_SCREENSHOT names no file";

	BBox* checks = new BBox(BRect(10, 10, 189, 129), "checks");
	checks->SetLabel("Check boxes");
	fPanel->AddChild(checks);
	// The rows fill the box column by column, three to a column. "Pressed" is listed as off and
	// enabled because its look comes from a real mouse press just before the screenshot.
	const struct {
		const char* label;
		int32 value;
		bool enabled;
	} kChecks[] = {
		{"Off", B_CONTROL_OFF, true},
		{"On", B_CONTROL_ON, true},
		{"Pressed", B_CONTROL_OFF, true},
		{"A label that is cut", B_CONTROL_ON, true},
		{"Disabled off", B_CONTROL_OFF, false},
		{"Disabled on", B_CONTROL_ON, false},
	};
	BCheckBox* pressed = nullptr;
	for (int32 i = 0; i < 6; i++) {
		// i / 3 is the column and i % 3 the row. For i = 4 that is column 1, row 1, giving
		// BRect(95, 52, 175, 69).
		BCheckBox* box = new BCheckBox(
			BRect(10 + 85 * (i / 3), 20 + 32 * (i % 3), 90 + 85 * (i / 3), 37 + 32 * (i % 3)),
			"check", kChecks[i].label, nullptr);
		box->SetValue(kChecks[i].value);
		box->SetEnabled(kChecks[i].enabled);
		checks->AddChild(box);
		// Kept for the end of the test, where the mouse is pressed and later released over this
		// box.
		if (i == 2)
			pressed = box;
	}

	// The resizing mode and the flags are spelled out because the border style comes after them in
	// the argument list.
	BBox* radios = new BBox(BRect(200, 10, 389, 129), "radios", B_FOLLOW_NONE,
		B_WILL_DRAW | B_FRAME_EVENTS, B_PLAIN_BORDER);
	radios->SetLabel("Radio buttons");
	fPanel->AddChild(radios);
	// Radio buttons with the same parent switch each other off. Two parents make two groups, so
	// "On" and "Disabled on" can both be on in one picture.
	BView* left = new BView(BRect(10, 20, 94, 115), "set", B_FOLLOW_NONE, B_WILL_DRAW);
	BView* right = new BView(BRect(95, 20, 185, 115), "set", B_FOLLOW_NONE, B_WILL_DRAW);
	// A plain BView has a white background, so the grey has to be set to keep the groups from
	// showing as white blocks.
	left->SetViewColor(216, 216, 216);
	right->SetViewColor(216, 216, 216);
	radios->AddChild(left);
	radios->AddChild(right);
	const char* kRadios[] = {"Off", "On", "Another", "Disabled", "Disabled on", "Long label cut"};
	for (int32 i = 0; i < 6; i++) {
		// The buttons on the right are 73 pixels wide against 85 on the left, which leaves less
		// room for the long label at the bottom.
		BRadioButton* radio =
			new BRadioButton(BRect(0, 32 * (i % 3), i < 3 ? 84 : 72, 17 + 32 * (i % 3)), "radio",
				kRadios[i], nullptr);
		(i < 3 ? left : right)->AddChild(radio);
		// Index 1 lies in the left group and index 4 in the right one, so neither turns the other
		// off.
		if (i == 1 || i == 4)
			radio->SetValue(B_CONTROL_ON);
		if (i == 3 || i == 4)
			radio->SetEnabled(false);
	}

	BBox* sliders = new BBox(BRect(10, 140, 389, 329), "sliders");
	sliders->SetLabel("Sliders and a status bar");
	fPanel->AddChild(sliders);
	PercentSlider* volume =
		new PercentSlider(BRect(10, 22, 219, 40), "volume", "Volume", nullptr, 0, 100);
	volume->SetHashMarks(B_HASH_MARKS_BOTTOM);
	// Eleven marks over 0 to 100 stand 10 apart, the two ends included, so the value 70 falls on a
	// mark.
	volume->SetHashMarkCount(11);
	volume->SetLimitLabels("Quiet", "Loud");
	const rgb_color fill = {50, 150, 255, 255};
	volume->UseFillColor(true, &fill);
	volume->SetValue(70);
	// Comes after the marks and limit labels, since both add to the height the slider asks for.
	volume->ResizeToPreferred();
	sliders->AddChild(volume);
	BSlider* balance = new BSlider(BRect(10, 92, 219, 110), "balance", "Balance (focused)", nullptr,
		-10, 10, B_TRIANGLE_THUMB);
	balance->SetHashMarks(B_HASH_MARKS_BOTH);
	// Five marks over -10 to 10 stand at -10, -5, 0, 5 and 10. The value is set to 4 once the
	// window is shown.
	balance->SetHashMarkCount(5);
	balance->SetLimitLabels("Left", "Right");
	balance->ResizeToPreferred();
	sliders->AddChild(balance);
	BSlider* off = new BSlider(BRect(10, 150, 219, 168), "off", "Disabled", nullptr, 0, 10);
	off->SetValue(3);
	off->SetEnabled(false);
	off->ResizeToPreferred();
	sliders->AddChild(off);
	BSlider* level = new BSlider(BRect(320, 20, 369, 179), "level", "Level", nullptr, 0, 10);
	// The frame, 50 wide and 160 tall, is already shaped for a vertical slider and is kept, so
	// ResizeToPreferred is not called here.
	level->SetOrientation(B_VERTICAL);
	level->SetHashMarks(B_HASH_MARKS_BOTH);
	level->SetHashMarkCount(6);
	level->SetLimitLabels("Low", "High");
	level->SetValue(4);
	sliders->AddChild(level);
	BStatusBar* status = new BStatusBar(BRect(230, 20, 309, 60), "status", "Copying");
	// Update adds to the present value: 60 on top of 0, out of the default maximum of 100. The
	// null leaves the text beside the label unset, and "60%" is the trailing text.
	status->Update(60, nullptr, "60%");
	sliders->AddChild(status);
	// Gets no Update, so it shows an empty bar, and a height of 10 makes it thinner than the one
	// above.
	BStatusBar* emptyBar = new BStatusBar(BRect(230, 80, 309, 120), "status", "Empty");
	emptyBar->SetBarHeight(10);
	sliders->AddChild(emptyBar);

	BBox* texts = new BBox(BRect(10, 340, 389, 389), "texts");
	texts->SetLabel("Text controls");
	fPanel->AddChild(texts);
	BTextControl* name =
		new BTextControl(BRect(10, 18, 185, 38), "name", "Name", "Saffron", nullptr);
	name->SetDivider(40);
	texts->AddChild(name);
	BTextControl* disabledText =
		new BTextControl(BRect(195, 18, 370, 38), "off", "Disabled", "Read only", nullptr);
	disabledText->SetDivider(50);
	disabledText->SetEnabled(false);
	texts->AddChild(disabledText);

	BBox* buttons = new BBox(BRect(10, 400, 389, 509), "buttons");
	buttons->SetLabel("Buttons, menu fields and picture buttons");
	fPanel->AddChild(buttons);
	const char* kButtons[] = {"Normal", "Pressed", "Disabled", "Default"};
	for (int32 i = 0; i < 4; i++) {
		BButton* button =
			new BButton(BRect(10 + 90 * i, 20, 90 + 90 * i, 44), "button", kButtons[i], nullptr);
		buttons->AddChild(button);
		// A button whose value is on is drawn pressed, so no mouse is needed for this one.
		if (i == 1)
			button->SetValue(B_CONTROL_ON);
		if (i == 2)
			button->SetEnabled(false);
		// The default button is registered with the window, so the button must already be attached
		// when this is called.
		if (i == 3)
			button->MakeDefault(true);
	}
	BMenuField* size = new BMenuField(BRect(10, 56, 170, 76), "size", "Size", SizeMenu("Medium"));
	size->SetDivider(30);
	buttons->AddChild(size);
	BMenuField* disabledField =
		new BMenuField(BRect(10, 82, 170, 102), "off", "Off", SizeMenu("Small"));
	disabledField->SetDivider(30);
	disabledField->SetEnabled(false);
	buttons->AddChild(disabledField);
	BPicture offSun = Sun({170, 200, 230, 255}, {250, 220, 60, 255});
	BPicture onSun = Sun({40, 60, 120, 255}, {250, 250, 250, 255});
	BPicture greySun = Sun({200, 200, 200, 255}, {225, 225, 225, 255});
	for (int32 i = 0; i < 3; i++) {
		// The first button is one-state and shows `offSun`, the second is two-state and on, so it
		// shows `onSun`, and the third is disabled and shows `greySun`.
		BPictureButton* picture = new BPictureButton(BRect(200 + 40 * i, 64, 223 + 40 * i, 87),
			"picture", &offSun, &onSun, nullptr, i == 0 ? B_ONE_STATE_BUTTON : B_TWO_STATE_BUTTON);
		picture->SetDisabledOff(&greySun);
		picture->SetDisabledOn(&greySun);
		if (i == 1)
			picture->SetValue(B_CONTROL_ON);
		if (i == 2)
			picture->SetEnabled(false);
		buttons->AddChild(picture);
	}

	fWindow->MoveTo(10, 10);
	// The window then covers 10 to 409 across and 10 to 529 down, which leaves the rows from 540
	// free for the small focus windows.
	fWindow->ResizeTo(399, 519);
	Show();
	{
		// Once shown, the window runs in its own thread, so its views are changed under its lock.
		BAutolock lock(fWindow);
		balance->MakeFocus(true);
		balance->SetValue(4);
	}

	// A window has one focus: each focused control in a window of its own below.
	std::vector<BWindow*> focusWindows;
	for (int32 i = 0; i < 5; i++) {
		// Three windows to a row: i = 4 lands in column 1, row 1, at left 142 and top 580. A
		// window is 127 pixels wide and the columns are 132 apart, which leaves a gap of 5.
		const float left = 10 + 132 * (i % 3);
		const float top = 540 + 40 * (i / 3);
		BWindow* window = new BWindow(BRect(left, top, left + 126, top + 29), "focus",
			B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		BView* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(216, 216, 216);
		window->AddChild(panel);
		BControl* control = nullptr;
		if (i == 0)
			control = new BCheckBox(BRect(8, 6, 120, 23), "check", "Check box", nullptr);
		else if (i == 1)
			control = new BRadioButton(BRect(8, 6, 120, 23), "radio", "Radio button", nullptr);
		else if (i == 2)
			control = new BTextControl(BRect(8, 5, 120, 25), "text", "Text", "Focused", nullptr);
		else if (i == 3)
			control = new BButton(BRect(8, 3, 118, 26), "button", "Button", nullptr);
		// A BMenuField is not a BControl. For i = 4 `control` therefore stays null and `focused`
		// holds the field, and code after this point that serves all five must use `focused`.
		BView* focused = control;
		if (i == 4) {
			BMenuField* field =
				new BMenuField(BRect(8, 5, 120, 25), "field", "Menu", SizeMenu("Large"));
			field->SetDivider(34);
			focused = field;
		}
		// Applies to the check box and the radio button. The bound also keeps the null `control`
		// of i = 4 from being used.
		if (i < 2)
			control->SetValue(B_CONTROL_ON);
		panel->AddChild(focused);
		window->Show();
		{
			BAutolock lock(window);
			focused->MakeFocus(true);
		}
		focusWindows.push_back(window);
	}
	saffron::Desktop::WaitIdle();
	saffron::Desktop::WaitIdle();
	// The press focuses the check box: the slider takes the focus back while it is held.
	saffron::Desktop::Press(Middle(pressed), B_PRIMARY_MOUSE_BUTTON);
	// The press has to be handled before the focus is moved, or the check box would take the focus
	// after the slider.
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		balance->MakeFocus(true);
	}
	saffron::Desktop::WaitIdle();
	// An EXPECT rather than an ASSERT, so a failed save still goes on to release the mouse button
	// and close the windows.
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	saffron::Desktop::Release(Middle(pressed), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	for (BWindow* window : focusWindows) {
		// Quit must be called with the window locked. It also destroys the window, so the pointers
		// left in `focusWindows` are dead after this loop.
		window->Lock();
		window->Quit();
	}
	QuitWindow();
}

} // namespace

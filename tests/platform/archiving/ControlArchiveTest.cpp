// The standard controls archived inside a window come back with their state, and draw the same
// pixels; hostile control archives make ordinary controls.
#include <cstdlib>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include <Archivable.h>
#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <RadioButton.h>
#include <Slider.h>
#include <StatusBar.h>
#include <StringView.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include "common/DesktopTesting.h"

using saffron::test::Image;
using saffron::test::SameImage;

namespace {

// Colours compared with their alpha.
bool SameRgba(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// BRect edges are inclusive, so this is 320 by 300 pixels (20 to 339, 30 to 329). The window frame
// and the screen area read back both use it and must stay equal.
const BRect kFrame(20, 30, 339, 329);

// A window holding one of each control, each set away from its defaults.
BWindow* ControlsWindow()
{
	// Without a border the captured area holds only what the views draw.
	BWindow* window =
		new BWindow(kFrame, "controls", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	BView* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	panel->SetViewColor(216, 216, 216);
	// The panel joins the window before it gets children, so each control added to it is attached
	// to the window at once.
	window->AddChild(panel);

	BButton* button = new BButton(BRect(10, 10, 99, 34), "ok", "OK", new BMessage('okay'));
	panel->AddChild(button);
	// Comes after AddChild because the default button is recorded in the window, which a button
	// can reach only once attached.
	button->MakeDefault(true);
	BCheckBox* check =
		new BCheckBox(BRect(10, 45, 129, 64), "check", "Check me", new BMessage('chk '));
	check->SetValue(B_CONTROL_ON);
	panel->AddChild(check);
	// Has no message on purpose: the copy must come back without one too, not with an empty one.
	BRadioButton* radio = new BRadioButton(BRect(140, 45, 259, 64), "radio", "Pick", nullptr);
	radio->SetValue(B_CONTROL_ON);
	radio->SetEnabled(false);
	panel->AddChild(radio);
	BStringView* text = new BStringView(BRect(110, 10, 309, 29), "string", "Right side");
	text->SetAlignment(B_ALIGN_RIGHT);
	panel->AddChild(text);

	BBox* box = new BBox(BRect(10, 70, 309, 139), "box");
	box->SetLabel("Settings");
	BSlider* slider =
		new BSlider(BRect(10, 18, 289, 60), "slider", "Level", new BMessage('levl'), 0, 50);
	// Lies inside the limits 0 to 50 and differs from both, so a value that was lost or clamped
	// shows.
	slider->SetValue(30);
	slider->SetHashMarks(B_HASH_MARKS_BOTTOM);
	// Six marks over 0 to 50 leave five gaps, one mark for every 10.
	slider->SetHashMarkCount(6);
	slider->SetLimitLabels("low", "high");
	slider->SetModificationMessage(new BMessage('mod '));
	const rgb_color fill = make_color(200, 40, 40);
	slider->UseFillColor(true, &fill);
	// The slider sits one level deeper than the other controls, so the archive has to carry nested
	// children.
	box->AddChild(slider);
	panel->AddChild(box);

	BStatusBar* status = new BStatusBar(BRect(10, 145, 309, 184), "status", "Copying", "files");
	status->SetMaxValue(200);
	status->SetBarColor(make_color(40, 160, 40));
	// With the maximum at 200, a value of 50 fills a quarter of the bar.
	status->SetTo(50, "half", "of it");
	panel->AddChild(status);

	BTextControl* field =
		new BTextControl(BRect(10, 195, 309, 214), "name", "Name:", "Alice", new BMessage('name'));
	field->SetDivider(60);
	field->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_LEFT);
	panel->AddChild(field);

	BTextView* editor = new BTextView(BRect(10, 225, 309, 289), "editor", BRect(2, 2, 297, 62),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	editor->SetText("Two lines\nof text");
	editor->MakeEditable(false);
	editor->SetAlignment(B_ALIGN_CENTER);
	editor->SetWordWrap(false);
	// The text set above already contains an x. The copy is expected to hold that text whole, so a
	// restore that filtered it by this rule would fail.
	editor->DisallowChar('x');
	// Well above the 17 bytes of the text, so the limit is kept without cutting anything.
	editor->SetMaxBytes(300);
	panel->AddChild(editor);
	return window;
}

template <class T> T* Find(BWindow* window, const char* name)
{
	// FindView searches nested views too, which is how the slider inside the box is found. The
	// result is null both for an unknown name and for a view of another class.
	return dynamic_cast<T*>(window->FindView(name));
}

TEST(ControlArchiveTest, ControlsComeBackWithTheirStateAndTheirPixels)
{
	BWindow* original = ControlsWindow();
	original->Show();
	// Show returns before drawing is finished, so the screen may only be read once the desktop is
	// idle.
	saffron::Desktop::WaitIdle();
	const Image before = saffron::test::ReadScreen(kFrame);
	BMessage archive;
	// A shown window runs its own thread, so it is locked before its state is archived. Quit also
	// needs the lock and deletes the window.
	ASSERT_TRUE(original->Lock());
	ASSERT_EQ(original->Archive(&archive), B_OK);
	original->Quit();
	// The copy appears at the same place. The original must be off the screen first, or its pixels
	// could be compared with themselves.
	saffron::Desktop::WaitIdle();

	// Held by a plain pointer because the window is disposed of by Quit at the end of the test.
	BWindow* copy = dynamic_cast<BWindow*>(instantiate_object(&archive));
	ASSERT_NE(copy, nullptr);

	BButton* button = Find<BButton>(copy, "ok");
	ASSERT_NE(button, nullptr);
	EXPECT_STREQ(button->Label(), "OK");
	ASSERT_NE(button->Message(), nullptr);
	EXPECT_EQ(button->Message()->what, uint32('okay'));
	EXPECT_TRUE(button->IsDefault());
	// The button's own flag and the window's record of its default button are separate, so both
	// are checked.
	EXPECT_EQ(copy->DefaultButton(), button);

	BCheckBox* check = Find<BCheckBox>(copy, "check");
	ASSERT_NE(check, nullptr);
	EXPECT_EQ(check->Value(), B_CONTROL_ON);
	BRadioButton* radio = Find<BRadioButton>(copy, "radio");
	ASSERT_NE(radio, nullptr);
	EXPECT_EQ(radio->Value(), B_CONTROL_ON);
	EXPECT_FALSE(radio->IsEnabled());
	EXPECT_EQ(radio->Message(), nullptr);
	BStringView* text = Find<BStringView>(copy, "string");
	ASSERT_NE(text, nullptr);
	EXPECT_STREQ(text->Text(), "Right side");
	EXPECT_EQ(text->Alignment(), B_ALIGN_RIGHT);

	BBox* box = Find<BBox>(copy, "box");
	ASSERT_NE(box, nullptr);
	EXPECT_STREQ(box->Label(), "Settings");
	BSlider* slider = Find<BSlider>(copy, "slider");
	ASSERT_NE(slider, nullptr);
	// Finding the slider is not enough: it must hang below the box again, not directly in the
	// window or panel.
	EXPECT_EQ(slider->Parent(), box);
	EXPECT_EQ(slider->Value(), 30);
	int32 minimum;
	int32 maximum;
	slider->GetLimits(&minimum, &maximum);
	EXPECT_EQ(minimum, 0);
	EXPECT_EQ(maximum, 50);
	EXPECT_EQ(slider->HashMarks(), B_HASH_MARKS_BOTTOM);
	EXPECT_EQ(slider->HashMarkCount(), 6);
	EXPECT_STREQ(slider->MinLimitLabel(), "low");
	EXPECT_STREQ(slider->MaxLimitLabel(), "high");
	ASSERT_NE(slider->ModificationMessage(), nullptr);
	EXPECT_EQ(slider->ModificationMessage()->what, uint32('mod '));
	rgb_color fill;
	EXPECT_TRUE(slider->FillColor(&fill));
	EXPECT_TRUE(SameRgba(fill, make_color(200, 40, 40)));

	BStatusBar* status = Find<BStatusBar>(copy, "status");
	ASSERT_NE(status, nullptr);
	EXPECT_STREQ(status->Label(), "Copying");
	EXPECT_STREQ(status->TrailingLabel(), "files");
	EXPECT_STREQ(status->Text(), "half");
	EXPECT_STREQ(status->TrailingText(), "of it");
	EXPECT_FLOAT_EQ(status->CurrentValue(), 50);
	EXPECT_FLOAT_EQ(status->MaxValue(), 200);
	EXPECT_TRUE(SameRgba(status->BarColor(), make_color(40, 160, 40)));

	BTextControl* field = Find<BTextControl>(copy, "name");
	ASSERT_NE(field, nullptr);
	EXPECT_STREQ(field->Text(), "Alice");
	EXPECT_STREQ(field->Label(), "Name:");
	EXPECT_FLOAT_EQ(field->Divider(), 60);
	alignment labelAlignment;
	alignment textAlignment;
	field->GetAlignment(&labelAlignment, &textAlignment);
	EXPECT_EQ(labelAlignment, B_ALIGN_RIGHT);
	// Its own field is made again, not doubled by the archive.
	EXPECT_EQ(field->CountChildren(), 1);
	// Keyboard navigation has to reach the inner text view, so the flag is checked there and not
	// on the control around it.
	EXPECT_TRUE((field->TextView()->Flags() & B_NAVIGABLE) != 0);

	BTextView* editor = Find<BTextView>(copy, "editor");
	ASSERT_NE(editor, nullptr);
	EXPECT_STREQ(editor->Text(), "Two lines\nof text");
	EXPECT_FALSE(editor->IsEditable());
	EXPECT_EQ(editor->Alignment(), B_ALIGN_CENTER);
	EXPECT_FALSE(editor->DoesWordWrap());
	EXPECT_EQ(editor->MaxBytes(), 300);
	EXPECT_EQ(editor->TextRect(), BRect(2, 2, 297, 62));

	copy->Show();
	saffron::Desktop::WaitIdle();
	const Image after = saffron::test::ReadScreen(kFrame);
	// Catches state that no getter above covers, such as the panel's background colour.
	EXPECT_TRUE(SameImage(after, before));
	// A picture of the window made from the archive, to look at.
	if (const char* path = getenv("SAFFRON_ARCHIVE_SCREENSHOT")) {
		// Taken while the copy is still on screen, hence before the Quit below.
		EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	}
	ASSERT_TRUE(copy->Lock());
	copy->Quit();
}

// One archive per class with every field of the wrong type or out of range.
class HostileControlArchiveTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileControlArchiveTest, MakesAnOrdinaryControl)
{
	// NaN compares false with every number, so a range check that only rejects values below or
	// above a limit lets it through.
	const float nan = std::numeric_limits<float>::quiet_NaN();
	BMessage archive;
	archive.AddString("class", GetParam());
	archive.AddString("_frame", "everywhere");
	archive.AddInt32("_label", 5);
	archive.AddString("_msg", "no message");
	archive.AddString("_val", "on");
	archive.AddInt32("_text", 3);
	archive.AddInt32("_align", 999);
	archive.AddInt32("_style", -4);
	archive.AddInt32("_lview", 1000);
	// The minimum of 100 lies above the maximum of -100, so no value fits between the limits.
	archive.AddInt32("_min", 100);
	archive.AddInt32("_max", -100);
	archive.AddInt16("_hashloc", 99);
	archive.AddInt16("_sstyle", 42);
	archive.AddInt32("_orient", 17);
	archive.AddFloat("_bthickness", nan);
	archive.AddInt32("_sdelay", -1);
	archive.AddFloat("_high", -1e30f);
	archive.AddFloat("_val", nan);
	archive.AddFloat("_divide", std::numeric_limits<float>::infinity());
	archive.AddInt32("_a_label", -9);
	archive.AddRect("_trect", BRect(nan, nan, nan, nan));
	archive.AddFloat("_tab", nan);
	// Two items under one name make a pair, 1073741824 and then -1073741824: reversed, and far
	// outside a short text.
	archive.AddInt32("_sel", 1 << 30);
	archive.AddInt32("_sel", -(1 << 30));
	BMessage notAView;
	// BHandler is archivable, so this child can be built, but it is no view and cannot join the
	// view tree.
	notAView.AddString("class", "BHandler");
	archive.AddMessage("_views", &notAView);

	// The unique_ptr owns the object until the cast has shown it to be a view, so a failed
	// assertion does not leak it.
	std::unique_ptr<BArchivable> object(instantiate_object(&archive));
	BView* view = dynamic_cast<BView*>(object.get());
	ASSERT_NE(view, nullptr);
	// It works as a view in a window: shown, drawn and gone without harm.
	object.release();
	BWindow* window = new BWindow(
		BRect(10, 10, 209, 109), "hostile", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	// From here the window owns the view and deletes it along with itself.
	window->AddChild(view);
	// The archived frame is no rectangle, so the view gets a known size before the window is shown
	// and has an area to draw in.
	view->ResizeTo(150, 60);
	window->Show();
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(window->Lock());
	// One child is allowed because BTextControl makes its own text view.
	EXPECT_EQ(view->CountChildren() <= 1, true);
	window->Quit();
}

// The parameters are class names, not types: each goes into the "class" field and is resolved by
// instantiate_object. A further control needs only its name here.
INSTANTIATE_TEST_SUITE_P(Classes, HostileControlArchiveTest,
	::testing::Values("BView", "BControl", "BButton", "BCheckBox", "BRadioButton", "BStringView",
		"BBox", "BSlider", "BStatusBar", "BTextControl", "BTextView"));

} // namespace

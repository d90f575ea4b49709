// Check boxes and radio buttons: their values, the messages they send, and how each state looks.
#include <gtest/gtest.h>

#include <CheckBox.h>
#include <RadioButton.h>

#include "ControlsFixture.h"

namespace {

using saffron::Desktop;

// Clicks, presses keys on and sets the values of check boxes and radio buttons, then checks the
// value, the messages the window received and the pixels of the small square each one draws. The
// radio button fixture extends the check box one, so its three buttons share a parent with a check
// box that must stay unaffected. Values are read under the window's lock, and pixels after the
// desktop has gone idle, since the window draws in its own thread.
constexpr uint32 kToggled = 'tggl';
constexpr uint32 kChosen = 'chsn';
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kMark{32, 32, 32};
constexpr Rgb kFocusBlue{0, 0, 229};

class CheckBoxTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		fBox = new BCheckBox(BRect(20, 20, 139, 39), "box", "Week numbers", new BMessage(kToggled));
		fPanel->AddChild(fBox);
	}

	// The 12-pixel square, centred on the view's height at its left edge, in screen coordinates.
	BRect Square(BView* view)
	{
		BAutolock lock(fWindow);
		const BRect bounds = view->Bounds();
		// The cut to int32 puts the square on a whole pixel row. A view 20 pixels high has bounds
		// 0 to 19, giving (19 + 1 - 12) / 2 = 4 and rows 4 to 15; a radio button 18 pixels high
		// gives 3.
		const float top = int32((bounds.top + bounds.bottom + 1 - 12) / 2);
		return view->ConvertToScreen(BRect(0, top, 11, top + 11));
	}

	// Holds the lock only for the read, so the window is free to handle the next click or key.
	int32 ValueOf(BControl* control)
	{
		BAutolock lock(fWindow);
		return control->Value();
	}

	BCheckBox* fBox = nullptr;
};

TEST_F(CheckBoxTest, ClickChecksThenUnchecksAndSendsTheMessageEachTime)
{
	Show();
	Click(Middle(fBox));
	EXPECT_EQ(ValueOf(fBox), B_CONTROL_ON);
	// Guards the back() below, which needs a received message.
	ASSERT_EQ(fWindow->CountReceived(kToggled), 1);
	void* source = nullptr;
	EXPECT_EQ(fWindow->Received().back().FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, static_cast<void*>(fBox));

	Click(Middle(fBox));
	EXPECT_EQ(ValueOf(fBox), B_CONTROL_OFF);
	EXPECT_EQ(fWindow->CountReceived(kToggled), 2);
}

TEST_F(CheckBoxTest, ReleaseOutsideLeavesTheValueAndSendsNothing)
{
	Show();
	Desktop::Press(Middle(fBox), B_PRIMARY_MOUSE_BUTTON);
	// Eighty pixels down is far below the view, which is 20 pixels high.
	Desktop::Release(Middle(fBox) + BPoint(0, 80), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(ValueOf(fBox), B_CONTROL_OFF);
	EXPECT_EQ(fWindow->CountReceived(kToggled), 0);
}

TEST_F(CheckBoxTest, SetValueChangesTheLookButSendsNothing)
{
	Show();
	{
		BAutolock lock(fWindow);
		fBox->SetValue(B_CONTROL_ON);
	}
	// The window can redraw only once the lock above is released, so the wait comes after the
	// block.
	Desktop::WaitIdle();
	// A value set by code changes the box silently; clicks and keys are what send the message.
	EXPECT_EQ(fWindow->CountReceived(kToggled), 0);
	const BRect square = Square(fBox);
	ScreenShot shot(square);
	// The cross runs corner to corner inside the ring: its ends and its middle are dark.
	EXPECT_EQ(shot.At(int32(square.left) + 3, int32(square.top) + 3), kMark);
	// The square's columns and rows run from 0 to 11, so an offset of 3 from the far edge is 8.
	// The three probes are at (3, 3), (8, 8) and (3, 8), which covers both diagonals.
	EXPECT_EQ(shot.At(int32(square.right) - 3, int32(square.bottom) - 3), kMark);
	EXPECT_EQ(shot.At(int32(square.left) + 3, int32(square.bottom) - 3), kMark);
	// Away from the diagonals the face stays white.
	EXPECT_EQ(shot.At(int32(square.left) + 6, int32(square.top) + 2), kWhite);
}

TEST_F(CheckBoxTest, SpaceTogglesTheFocusedBoxAndSendsTheMessage)
{
	Show();
	{
		// Space goes to the focused view, so without this the key would not reach the box.
		BAutolock lock(fWindow);
		fBox->MakeFocus(true);
	}
	Key(" ");
	EXPECT_EQ(ValueOf(fBox), B_CONTROL_ON);
	EXPECT_EQ(fWindow->CountReceived(kToggled), 1);
	Key(" ");
	EXPECT_EQ(ValueOf(fBox), B_CONTROL_OFF);
	EXPECT_EQ(fWindow->CountReceived(kToggled), 2);
}

TEST_F(CheckBoxTest, DisabledBoxIgnoresClicksAndKeys)
{
	{
		BAutolock lock(fWindow);
		fBox->SetEnabled(false);
	}
	Show();
	Click(Middle(fBox));
	{
		BAutolock lock(fWindow);
		// Focus is asked for after the click, so the key is tried on the box as well and not just
		// the mouse.
		fBox->MakeFocus(true);
	}
	Key(" ");
	EXPECT_EQ(ValueOf(fBox), B_CONTROL_OFF);
	EXPECT_EQ(fWindow->CountReceived(kToggled), 0);
}

// Each state of the square, read at its face and its ring.
struct SquareCase {
	const char* name;
	bool enabled;
	bool pressed;
	Rgb face;
	Rgb ring;
};

class CheckBoxLookTest : public CheckBoxTest, public ::testing::WithParamInterface<SquareCase> {};

TEST_P(CheckBoxLookTest, SquareHasTheFaceAndRingOfItsState)
{
	const SquareCase& state = GetParam();
	{
		BAutolock lock(fWindow);
		fBox->SetEnabled(state.enabled);
	}
	Show();
	// The button stays down while the shot is taken, because the pressed look lasts only as long
	// as the press.
	if (state.pressed)
		Desktop::Press(Middle(fBox), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	const BRect square = Square(fBox);
	ScreenShot shot(square);
	EXPECT_EQ(shot.At(int32(square.left) + 5, int32(square.top) + 2), state.face);
	EXPECT_EQ(shot.At(int32(square.left) + 1, int32(square.top) + 5), state.ring);
	// The bevel: shadow on the top edge, light on the bottom.
	EXPECT_EQ(shot.At(int32(square.left) + 5, int32(square.bottom)), kWhite);
	// Ends the press, so that no mouse button is left down for the next test.
	if (state.pressed)
		Desktop::Release(Middle(fBox), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
}

// The lambda turns each case's name into the end of its test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(States, CheckBoxLookTest,
	::testing::Values(SquareCase{"normal", true, false, kWhite, Rgb{80, 80, 80}},
		SquareCase{"pressed", true, true, Rgb{184, 184, 184}, Rgb{80, 80, 80}},
		SquareCase{"disabled", false, false, Rgb{216, 216, 216}, Rgb{160, 160, 160}}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckBoxTest, FocusUnderlinesTheLabelInBlue)
{
	Show();
	// Starts at column 18, where the label begins, to leave out the square, and ends at the view's
	// last column, 119.
	const BRect label = OnScreen(fBox, BRect(18, 0, 119, 19));
	// No blue before the focus, so the blue counted later can only come from the underline.
	EXPECT_EQ(ScreenShot(label).Count(kFocusBlue), 0);
	{
		BAutolock lock(fWindow);
		fBox->MakeFocus(true);
	}
	Desktop::WaitIdle();
	// More than 40 pixels asks for a line along the label, not a few stray dots.
	EXPECT_GT(ScreenShot(label).Count(kFocusBlue), 40);
}

TEST_F(CheckBoxTest, LabelTooLongForTheViewEndsInAnEllipsis)
{
	BCheckBox* narrow;
	{
		BAutolock lock(fWindow);
		narrow = new BCheckBox(BRect(20, 60, 79, 79), "narrow",
			"A label far too long to fit in the view", new BMessage(kToggled));
		fPanel->AddChild(narrow);
	}
	Show();
	// The text ink stops inside the view; without the cut it would run to its right edge.
	const BRect area = OnScreen(narrow, BRect(0, 0, 59, 19));
	const BRect ink = ScreenShot(area).Ink();
	ASSERT_TRUE(ink.IsValid());
	// Strictly less, so at least the last of the view's 60 columns is free of ink.
	EXPECT_LT(ink.right, area.right);
}

TEST_F(CheckBoxTest, PreferredSizeHoldsTheSquareAndTheLabel)
{
	BAutolock lock(fWindow);
	float width = 0;
	float height = 0;
	fBox->GetPreferredSize(&width, &height);
	EXPECT_GE(width, 18 + fBox->StringWidth("Week numbers"));
	// The label starts at column 18, and up to 2 pixels are allowed for rounding its width up.
	EXPECT_LE(width, 18 + fBox->StringWidth("Week numbers") + 2);
	EXPECT_GE(height, 12);
	fBox->ResizeToPreferred();
	EXPECT_EQ(fBox->Bounds().Width(), width);
	EXPECT_EQ(fBox->Bounds().Height(), height);
}

class RadioButtonTest : public CheckBoxTest {
protected:
	void SetUp() override
	{
		// Runs first because it prepares the panel and adds the check box that the radio buttons
		// share it with.
		CheckBoxTest::SetUp();
		for (int32 i = 0; i < 3; i++) {
			BMessage* message = new BMessage(kChosen);
			// All three messages have the same code, so the index tells the receiver which button
			// was chosen.
			message->AddInt32("index", i);
			// Frames are 18 pixels high and 20 apart: the third runs from 100 to 117.
			fRadios[i] = new BRadioButton(
				BRect(20, 60 + 20 * i, 139, 77 + 20 * i), "radio", kLabels[i], message);
			fPanel->AddChild(fRadios[i]);
		}
	}

	static constexpr const char* kLabels[3] = {"Monday", "Sunday", "Saturday"};
	BRadioButton* fRadios[3] = {};
};

TEST_F(RadioButtonTest, ClickingOneTurnsItsSiblingsOff)
{
	Show();
	// Turned on first, so that finding it off later shows that the second click did it.
	Click(Middle(fRadios[0]));
	Click(Middle(fRadios[2]));
	EXPECT_EQ(ValueOf(fRadios[0]), B_CONTROL_OFF);
	EXPECT_EQ(ValueOf(fRadios[1]), B_CONTROL_OFF);
	EXPECT_EQ(ValueOf(fRadios[2]), B_CONTROL_ON);
	// Two clicks, two messages: a button turned off by its sibling sends none.
	ASSERT_EQ(fWindow->CountReceived(kChosen), 2);
	int32 index = -1;
	EXPECT_EQ(fWindow->Received().back().FindInt32("index", &index), B_OK);
	EXPECT_EQ(index, 2);
	// The check box in the same parent is no radio button and keeps its value.
	EXPECT_EQ(ValueOf(fBox), B_CONTROL_OFF);
}

// Unlike a check box, a radio button does not toggle: only another one in its group can turn it
// off by a click.
TEST_F(RadioButtonTest, ClickingTheButtonThatIsOnKeepsItOnAndSendsAgain)
{
	Show();
	Click(Middle(fRadios[1]));
	Click(Middle(fRadios[1]));
	EXPECT_EQ(ValueOf(fRadios[1]), B_CONTROL_ON);
	EXPECT_EQ(fWindow->CountReceived(kChosen), 2);
}

TEST_F(RadioButtonTest, SetValueTurnsSiblingsOffButOnlyWithinTheParent)
{
	BRadioButton* elsewhere;
	{
		BAutolock lock(fWindow);
		BView* group = new BView(BRect(160, 60, 300, 120), "group", B_FOLLOW_NONE, B_WILL_DRAW);
		fPanel->AddChild(group);
		elsewhere = new BRadioButton(BRect(0, 0, 100, 17), "other", "Other", nullptr);
		group->AddChild(elsewhere);
		// Turned on before the others, so that either of the two calls below would have switched
		// it off if the group reached beyond the parent.
		elsewhere->SetValue(B_CONTROL_ON);
		fRadios[0]->SetValue(B_CONTROL_ON);
		fRadios[1]->SetValue(B_CONTROL_ON);
		EXPECT_EQ(fRadios[0]->Value(), B_CONTROL_OFF);
		EXPECT_EQ(fRadios[1]->Value(), B_CONTROL_ON);
		EXPECT_EQ(elsewhere->Value(), B_CONTROL_ON);
	}
	Show();
	EXPECT_EQ(fWindow->CountReceived(kChosen), 0);
}

TEST_F(RadioButtonTest, SpaceTurnsTheFocusedButtonOn)
{
	Show();
	Click(Middle(fRadios[0]));
	{
		BAutolock lock(fWindow);
		fRadios[2]->MakeFocus(true);
	}
	Key(" ");
	EXPECT_EQ(ValueOf(fRadios[0]), B_CONTROL_OFF);
	EXPECT_EQ(ValueOf(fRadios[2]), B_CONTROL_ON);
	// One message from the click and one from Space; moving the focus chose nothing by itself.
	EXPECT_EQ(fWindow->CountReceived(kChosen), 2);
}

TEST_F(RadioButtonTest, OnButtonHasADarkDotInAWhiteFace)
{
	Show();
	Click(Middle(fRadios[1]));
	const BRect on = Square(fRadios[1]);
	const BRect off = Square(fRadios[0]);
	ScreenShot onShot(on);
	ScreenShot offShot(off);
	// Probes the middle of the dot at (5, 5), then the face above it at (5, 2). The same middle on
	// a button that is off must be white.
	EXPECT_EQ(onShot.At(int32(on.left) + 5, int32(on.top) + 5), kMark);
	EXPECT_EQ(onShot.At(int32(on.left) + 5, int32(on.top) + 2), kWhite);
	EXPECT_EQ(offShot.At(int32(off.left) + 5, int32(off.top) + 5), kWhite);
	// Round: the corners of the square are the panel's.
	EXPECT_EQ(offShot.At(int32(off.left), int32(off.top)), (Rgb{216, 216, 216}));
}

} // namespace

// Buttons in a window: a click over one sends its message, Enter presses the default, the looks.
#include <cmath>

#include <gtest/gtest.h>

#include <Button.h>

#include "ControlsFixture.h"

namespace {

using saffron::Desktop;

// Drives live buttons with synthetic pointer and key input, then checks which messages reached the
// window, which button is the window's default, and what colour chosen pixels have. The fixture
// puts three buttons in a row on the shared panel before each test. A test that sends input first
// sets up its buttons, calls Show, sends the input, lets the desktop settle and only then counts
// messages or reads pixels. The look tests add a one-pixel reader on top of the same fixture.
constexpr uint32 kFirst = 'btn1';
constexpr uint32 kSecond = 'btn2';
constexpr uint32 kThird = 'btn3';

class ButtonTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		// A BRect includes its right and bottom edges, so 20 to 94 by 20 to 39 covers 75 x 20
		// pixels. The look tests' coordinates depend on this size.
		fFirst = _AddButton(BRect(20, 20, 94, 39), "first", "First", kFirst);
		fSecond = _AddButton(BRect(110, 20, 184, 39), "second", "Second", kSecond);
		fThird = _AddButton(BRect(200, 20, 274, 39), "third", "Third", kThird);
	}

	// The button takes the message and the panel takes the button, so the fixture's pointers are
	// borrowed and must not be deleted by a test.
	BButton* _AddButton(BRect frame, const char* name, const char* label, uint32 what)
	{
		BButton* button = new BButton(frame, name, label, new BMessage(what));
		fPanel->AddChild(button);
		return button;
	}

	// Sums the three fixture codes, so a total of 1 next to a count of 1 for one button proves
	// that the other two sent nothing. Messages with other codes, such as those of the strip
	// buttons, are not counted here.
	int32 CountButtonMessages() const
	{
		return fWindow->CountReceived(kFirst) + fWindow->CountReceived(kSecond) +
			fWindow->CountReceived(kThird);
	}

	BButton* fFirst = nullptr;
	BButton* fSecond = nullptr;
	BButton* fThird = nullptr;
};

TEST_F(ButtonTest, ClickOverTheButtonSendsItsMessageToTheWindow)
{
	Show();
	Click(Middle(fSecond));

	// Asserted rather than expected, because back() below needs at least one received message.
	ASSERT_EQ(CountButtonMessages(), 1);
	ASSERT_EQ(fWindow->CountReceived(kSecond), 1);
	const BMessage message = fWindow->Received().back();
	void* source = nullptr;
	EXPECT_EQ(message.FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, static_cast<void*>(fSecond));
	int64 when = 0;
	EXPECT_EQ(message.FindInt64("when", &when), B_OK);
	EXPECT_GT(when, 0);
}

TEST_F(ButtonTest, ReleaseOutsideTheButtonSendsNothing)
{
	Show();
	const BPoint inside = Middle(fFirst);
	Desktop::Press(inside, B_PRIMARY_MOUSE_BUTTON);
	// Sixty pixels below the middle of a button 20 pixels high is well past its bottom edge, where
	// the fixture has no other button.
	Desktop::Release(inside + BPoint(0, 60), B_PRIMARY_MOUSE_BUTTON);
	// Without this wait a count of zero could simply mean that a message was still on its way.
	Desktop::WaitIdle();

	EXPECT_EQ(CountButtonMessages(), 0);
	BAutolock lock(fWindow);
	EXPECT_EQ(fFirst->Value(), B_CONTROL_OFF);
}

// The mirror of the test above: a release over a button counts only if the press began there too.
TEST_F(ButtonTest, PressOutsideAndReleaseOverTheButtonSendsNothing)
{
	Show();
	const BPoint inside = Middle(fFirst);
	Desktop::Press(inside + BPoint(0, 60), B_PRIMARY_MOUSE_BUTTON);
	Desktop::Release(inside, B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();

	EXPECT_EQ(CountButtonMessages(), 0);
}

TEST_F(ButtonTest, DraggingOutAndBackBeforeTheReleaseStillSends)
{
	Show();
	const BPoint inside = Middle(fFirst);
	Desktop::Press(inside, B_PRIMARY_MOUSE_BUTTON);
	Desktop::MovePointer(inside + BPoint(0, 60));
	// The button must handle the pointer's leaving before the value is read, and before the
	// pointer goes back in.
	Desktop::WaitIdle();
	{
		// The shown window runs in its own thread, so the value is read under its lock. The block
		// gives the lock back before the next input, which the window needs it to handle.
		BAutolock lock(fWindow);
		EXPECT_EQ(fFirst->Value(), B_CONTROL_OFF);
	}
	Desktop::MovePointer(inside);
	Desktop::Release(inside, B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();

	EXPECT_EQ(fWindow->CountReceived(kFirst), 1);
}

TEST_F(ButtonTest, EnterPressesTheDefaultButton)
{
	fSecond->MakeDefault(true);
	Show();
	Key("\n");

	EXPECT_EQ(fWindow->CountReceived(kSecond), 1);
	EXPECT_EQ(CountButtonMessages(), 1);
}

TEST_F(ButtonTest, OtherKeysDoNotPressTheDefaultButton)
{
	fSecond->MakeDefault(true);
	Show();
	Key("a");

	EXPECT_EQ(CountButtonMessages(), 0);
}

TEST_F(ButtonTest, LastButtonMadeDefaultAndAttachedWins)
{
	// As a note window builds its strip: each made default before it is attached.
	BView* strip = new BView(BRect(0, 100, 319, 139), "strip", B_FOLLOW_NONE, B_WILL_DRAW);
	fPanel->AddChild(strip);
	BButton* buttons[3];
	for (int32 i = 0; i < 3; i++) {
		// Each frame starts 90 pixels after the last, so the third runs from 190 to 265. Adding i
		// to the constant changes its last character: 'stp0' + 2 is 'stp2', the code counted
		// below.
		buttons[i] = new BButton(BRect(10 + 90 * i, 10, 85 + 90 * i, 30), "strip button", "Strip",
			new BMessage('stp0' + i));
		buttons[i]->MakeDefault(true);
		// True even before the button has a window: the flag is the button's own, and attaching it
		// then claims the window's default.
		EXPECT_TRUE(buttons[i]->IsDefault());
		strip->AddChild(buttons[i]);
	}
	EXPECT_EQ(fWindow->DefaultButton(), buttons[2]);
	EXPECT_FALSE(buttons[0]->IsDefault());
	EXPECT_FALSE(buttons[1]->IsDefault());
	Show();
	Key("\n");
	EXPECT_EQ(fWindow->CountReceived('stp2'), 1);
	// Counts messages of every code, so neither of the displaced buttons answered Enter as well.
	EXPECT_EQ(fWindow->Received().size(), 1u);

	{
		BAutolock lock(fWindow);
		buttons[0]->MakeDefault(true);
		EXPECT_TRUE(buttons[0]->IsDefault());
		EXPECT_FALSE(buttons[2]->IsDefault());
	}
	Key("\n");
	EXPECT_EQ(fWindow->CountReceived('stp0'), 1);

	{
		BAutolock lock(fWindow);
		buttons[0]->MakeDefault(false);
		// Giving up the default leaves the window with none; it does not fall back to the button
		// that held it before.
		EXPECT_EQ(fWindow->DefaultButton(), nullptr);
	}
	Key("\n");
	// Still the two from the earlier Enter keys, so the third one pressed nothing.
	EXPECT_EQ(fWindow->Received().size(), 2u);
}

TEST_F(ButtonTest, RemovedDefaultButtonLeavesTheWindowWithoutOne)
{
	fFirst->MakeDefault(true);
	EXPECT_EQ(fWindow->DefaultButton(), fFirst);
	// Until it is added again the button belongs to no view, and nothing but this test holds it.
	fPanel->RemoveChild(fFirst);
	EXPECT_EQ(fWindow->DefaultButton(), nullptr);
	// Still willing: it becomes the default of the window it joins next.
	EXPECT_TRUE(fFirst->IsDefault());
	fPanel->AddChild(fFirst);
	EXPECT_EQ(fWindow->DefaultButton(), fFirst);
}

TEST_F(ButtonTest, DisabledButtonIgnoresClicksAndEnter)
{
	// Made the default so that Enter would reach it if it were enabled; otherwise the key half of
	// the test would prove nothing.
	fThird->MakeDefault(true);
	fThird->SetEnabled(false);
	Show();
	Click(Middle(fThird));
	Key("\n");

	EXPECT_EQ(CountButtonMessages(), 0);
}

TEST_F(ButtonTest, ButtonTargetsItsWindowAndTakesItsParentsColour)
{
	EXPECT_EQ(fFirst->Target(), fWindow);
	EXPECT_EQ(ToRgb(fFirst->ViewColor()), ToRgb(kPanel));
}

// The looks, read at fixed places of a 75 x 20 button with a short label.
class ButtonLookTest : public ButtonTest {
protected:
	// Takes button coordinates, but the shot is addressed in screen coordinates, hence the
	// conversion. A rectangle with equal corners covers exactly one pixel, and each call takes a
	// new shot, so it sees the button's current look.
	Rgb At(BButton* button, int32 x, int32 y)
	{
		const BPoint point = OnScreen(button, BPoint(x, y));
		return ScreenShot(BRect(point, point)).At(int32(point.x), int32(point.y));
	}
};

TEST_F(ButtonLookTest, NormalButtonHasAFrameABevelAndAGreyFace)
{
	Show();
	EXPECT_EQ(At(fFirst, 0, 0), ToRgb(kPanel)) << "the corners are the panel's";
	EXPECT_EQ(At(fFirst, 0, 10), (Rgb{80, 80, 80})) << "frame";
	EXPECT_EQ(At(fFirst, 1, 10), (Rgb{255, 255, 255})) << "light top-left edge";
	EXPECT_EQ(At(fFirst, 10, 1), (Rgb{255, 255, 255})) << "light top-left edge";
	// Columns run from 0 to 74 and rows from 0 to 19, so 73 and 18 are one pixel inside the right
	// and bottom frame.
	EXPECT_EQ(At(fFirst, 73, 10), (Rgb{152, 152, 152})) << "dark bottom-right edge";
	EXPECT_EQ(At(fFirst, 10, 18), (Rgb{152, 152, 152})) << "dark bottom-right edge";
	EXPECT_EQ(At(fFirst, 4, 10), (Rgb{224, 224, 224})) << "face";
}

TEST_F(ButtonLookTest, DefaultButtonHasAThickerFrame)
{
	fFirst->MakeDefault(true);
	Show();
	EXPECT_EQ(At(fFirst, 0, 10), (Rgb{80, 80, 80}));
	EXPECT_EQ(At(fFirst, 1, 10), (Rgb{80, 80, 80}));
	// The frame takes two pixels here, which moves the light edge from column 1 to column 2.
	EXPECT_EQ(At(fFirst, 2, 10), (Rgb{255, 255, 255}));
	EXPECT_EQ(At(fSecond, 1, 10), (Rgb{255, 255, 255})) << "the other buttons stay thin";
}

TEST_F(ButtonLookTest, PressedButtonHasTheBevelInvertedAndADarkerFace)
{
	Show();
	const BPoint inside = Middle(fFirst);
	Desktop::Press(inside, B_PRIMARY_MOUSE_BUTTON);
	// The pressed look has to be drawn before the shots are taken, and the mouse button stays down
	// while they are.
	Desktop::WaitIdle();
	EXPECT_EQ(At(fFirst, 1, 10), (Rgb{152, 152, 152}));
	EXPECT_EQ(At(fFirst, 73, 10), (Rgb{255, 255, 255}));
	EXPECT_EQ(At(fFirst, 4, 10), (Rgb{168, 168, 168}));

	Desktop::Release(inside, B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(At(fFirst, 4, 10), (Rgb{224, 224, 224}));
}

TEST_F(ButtonLookTest, DisabledButtonIsFlatWithAGreyLabel)
{
	fFirst->SetEnabled(false);
	Show();
	EXPECT_EQ(At(fFirst, 0, 10), (Rgb{160, 160, 160}));
	EXPECT_EQ(At(fFirst, 1, 10), (Rgb{224, 224, 224}));
	EXPECT_EQ(At(fFirst, 73, 10), (Rgb{224, 224, 224}));
	// The inset leaves out the frame, whose green of 160 would pass both checks below even with no
	// label drawn.
	const ScreenShot face(OnScreen(fFirst, fFirst->Bounds().InsetByCopy(2, 2)));
	// The label shows, in grey: its strongest ink is no darker than the grey text colour.
	const Rgb ink = face.LeastGreen();
	EXPECT_LT(ink.green, 200);
	EXPECT_GE(ink.green, 150);
}

TEST_F(ButtonLookTest, LabelIsCentredInBlack)
{
	Show();
	const BRect button = OnScreen(fSecond, fSecond->Bounds());
	// Three pixels in, the frame and bevel are gone and only the label can count as ink.
	const BRect ink = ScreenShot(button.InsetByCopy(3, 3)).Ink();
	ASSERT_TRUE(ink.IsValid());
	EXPECT_NEAR((ink.left + ink.right) / 2, (button.left + button.right) / 2, 1.5);
	EXPECT_NEAR((ink.top + ink.bottom) / 2, (button.top + button.bottom) / 2, 1.5);
}

TEST_F(ButtonTest, PreferredSizeFollowsTheLabel)
{
	float shortWidth = 0;
	float shortHeight = 0;
	fFirst->SetLabel("OK");
	fFirst->GetPreferredSize(&shortWidth, &shortHeight);
	float longWidth = 0;
	float longHeight = 0;
	fFirst->SetLabel("A much longer label");
	fFirst->GetPreferredSize(&longWidth, &longHeight);

	// Both sizes include the same margins, so their difference leaves only the growth of the text.
	// The tolerance of 1 below allows for rounding.
	const float labelGrowth =
		be_plain_font->StringWidth("A much longer label") - be_plain_font->StringWidth("OK");
	EXPECT_NEAR(longWidth - shortWidth, labelGrowth, 1);
	EXPECT_GT(shortWidth, be_plain_font->StringWidth("OK") + 8);
	EXPECT_EQ(longHeight, shortHeight);
	font_height height;
	be_plain_font->GetHeight(&height);
	EXPECT_GT(shortHeight, height.ascent + height.descent + 4);

	// The long label is still set, so the button must take the second pair of sizes.
	fFirst->ResizeToPreferred();
	EXPECT_EQ(fFirst->Bounds().Width(), longWidth);
	EXPECT_EQ(fFirst->Bounds().Height(), longHeight);
}

} // namespace

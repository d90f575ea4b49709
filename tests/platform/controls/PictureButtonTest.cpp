// Picture buttons: the picture of each state, one-state presses and two-state toggles.
#include <gtest/gtest.h>

#include <Picture.h>
#include <PictureButton.h>

#include "ControlsFixture.h"

namespace {

using saffron::Desktop;

// Sent by the button when it is invoked; the tests count its arrivals at the window.
constexpr uint32 kPressed = 'pict';
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kGrey = {128, 128, 128};

class PictureButtonTest : public ControlsTest {
protected:
	// A picture that fills the button's 30 x 20 area with one colour.
	BPicture Filled(rgb_color color)
	{
		// Between BeginPicture() and EndPicture() the panel's drawing is recorded instead of
		// shown. The callers hold the window's lock, which drawing in a view needs.
		BPicture picture;
		fPanel->BeginPicture(&picture);
		fPanel->SetHighColor(color);
		// Both edges of a BRect count, so 0 to 29 by 0 to 19 is 30 by 20 pixels.
		fPanel->FillRect(BRect(0, 0, 29, 19));
		fPanel->EndPicture();
		return picture;
	}

	BPictureButton* Add(uint32 behavior)
	{
		BAutolock lock(fWindow);
		// Red stands for off and green for on in all these tests. Both pictures end with this call
		// while the button lives on, so the tests rely on it keeping its own copies.
		BPicture off = Filled({255, 0, 0, 255});
		BPicture on = Filled({0, 255, 0, 255});
		BPictureButton* button = new BPictureButton(
			BRect(20, 20, 49, 39), "picture", &off, &on, new BMessage(kPressed), behavior);
		fPanel->AddChild(button);
		return button;
	}

	Rgb Face(BPictureButton* button)
	{
		// Waits until pending input and drawing are done, since the screen shot would otherwise
		// catch the old face. One pixel in the middle is enough, as each picture is a single
		// colour.
		Desktop::WaitIdle();
		const BRect frame = OnScreen(button, button->Bounds());
		return ScreenShot(frame).At(int32(frame.left) + 15, int32(frame.top) + 10);
	}
};

} // namespace

TEST_F(PictureButtonTest, OneStateButtonShowsOnWhilePressedAndInvokesOnRelease)
{
	BPictureButton* button = Add(B_ONE_STATE_BUTTON);
	Show();
	EXPECT_EQ(Face(button), kRed);
	const BPoint middle = OnScreen(button, BPoint(15, 10));
	// Pressed without a release, so that the held state can be looked at.
	Desktop::Press(middle, B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(Face(button), kGreen);
	Desktop::Release(middle, B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(Face(button), kRed);
	EXPECT_EQ(fWindow->CountReceived(kPressed), 1);
	BAutolock lock(fWindow);
	// The green face lasted only as long as the press; a one-state button does not keep the value
	// on.
	EXPECT_EQ(button->Value(), B_CONTROL_OFF);
}

TEST_F(PictureButtonTest, TwoStateButtonTogglesOnEachClick)
{
	BPictureButton* button = Add(B_TWO_STATE_BUTTON);
	Show();
	const BPoint middle = OnScreen(button, BPoint(15, 10));
	Desktop::Click(middle, B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(Face(button), kGreen);
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(button->Value(), B_CONTROL_ON);
	}
	Desktop::Click(middle, B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(Face(button), kRed);
	EXPECT_EQ(fWindow->CountReceived(kPressed), 2);

	// Pressed, then released outside: the value stays.
	Desktop::Press(middle, B_PRIMARY_MOUSE_BUTTON);
	// While held, the button shows the state it would toggle to: the value is off, so the face is
	// green.
	EXPECT_EQ(Face(button), kGreen);
	// The button is 20 pixels high, so 100 below its middle is well outside. The press is dropped
	// and the count stays at 2.
	Desktop::Release(middle + BPoint(0, 100), B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(Face(button), kRed);
	EXPECT_EQ(fWindow->CountReceived(kPressed), 2);
}

TEST_F(PictureButtonTest, DisabledButtonShowsItsDisabledPicturesAndIgnoresClicks)
{
	BPictureButton* button = Add(B_TWO_STATE_BUTTON);
	{
		BAutolock lock(fWindow);
		// Only the disabled off picture is set; the disabled on picture is left out on purpose for
		// the fallback checked further down.
		BPicture disabledOff = Filled({128, 128, 128, 255});
		button->SetDisabledOff(&disabledOff);
		button->SetEnabled(false);
	}
	Show();
	EXPECT_EQ(Face(button), kGrey);
	Desktop::Click(OnScreen(button, BPoint(15, 10)), B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(fWindow->CountReceived(kPressed), 0);
	{
		BAutolock lock(fWindow);
		// Without a disabled "on" picture the enabled one shows.
		button->SetValue(B_CONTROL_ON);
		EXPECT_EQ(button->DisabledOn(), nullptr);
		ASSERT_NE(button->DisabledOff(), nullptr);
		EXPECT_EQ(button->Behavior(), uint32(B_TWO_STATE_BUTTON));
	}
	EXPECT_EQ(Face(button), kGreen);
	{
		BAutolock lock(fWindow);
		BPicture blue = Filled({0, 0, 255, 255});
		// Replaces the green picture. The value is still on, so enabling the button brings up
		// blue.
		button->SetEnabledOn(&blue);
		button->SetEnabled(true);
	}
	EXPECT_EQ(Face(button), kBlue);
}

// Colour controls: the value's encoding, picking a component on a ramp by mouse, typing one into
// a field, and the message each sends.
#include <cmath>

#include <gtest/gtest.h>

#include <ColorControl.h>
#include <TextControl.h>

#include "ControlsFixture.h"

namespace {

using saffron::Desktop;

// Checks a colour control from both sides: values set by code must show up in its parts, and input
// on its ramps or in its number fields must change the value and send a message. The fixture makes
// one control with 32 x 8 cells of 8 pixels and turns a ramp number and a fraction into a screen
// point, so the tests speak of components and not of pixels. Colours are read under the window's
// lock.
constexpr uint32 kPicked = 'pick';

class ColorControlTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		fControl =
			new BColorControl(BPoint(10, 10), B_CELLS_32x8, 8, "color", new BMessage(kPicked));
		fPanel->AddChild(fControl);
	}

	// A point on ramp `ramp` (0 grey, 1 red, 2 green, 3 blue) at `fraction` of its length, on
	// screen. The ramps lie inside a one-pixel bevel around 32 x 8 cells of 8 pixels.
	BPoint OnRamp(int32 ramp, float fraction)
	{
		// The bevel takes one pixel on each side, leaving 254 x 62, so each of the four ramps is
		// 15.5 high. The full end of the red ramp is then x = 1 + 253 = 254 and y = 1 + 15.5 +
		// 7.75 = 24.25 in the control.
		const float width = 32 * 8 - 2;
		const float rampHeight = (8 * 8 - 2) / 4.0f;
		return OnScreen(fControl,
			BPoint(1 + std::round(fraction * (width - 1)), 1 + ramp * rampHeight + rampHeight / 2));
	}

	rgb_color Color()
	{
		BAutolock lock(fWindow);
		return fControl->ValueAsColor();
	}

	BColorControl* fControl = nullptr;
};

TEST_F(ColorControlTest, TheValuePacksRedGreenBlueAndAlphaFromTheHighByte)
{
	BAutolock lock(fWindow);
	fControl->SetValue(rgb_color{0x12, 0x34, 0x56, 0x78});
	EXPECT_EQ(uint32(fControl->Value()), 0x12345678u);
	// The high byte makes this negative as an int32, so the packed value has to be compared as
	// unsigned, as above.
	fControl->SetValue(int32(0xff8000ff));
	const rgb_color color = fControl->ValueAsColor();
	EXPECT_EQ(ToRgb(color), (Rgb{255, 128, 0}));
	EXPECT_EQ(color.alpha, 255);
	// Setting the value also rewrites the number fields, which are child views found by name.
	EXPECT_STREQ(static_cast<BTextControl*>(fControl->FindView("_red"))->Text(), "255");
	EXPECT_STREQ(static_cast<BTextControl*>(fControl->FindView("_green"))->Text(), "128");
	EXPECT_STREQ(static_cast<BTextControl*>(fControl->FindView("_blue"))->Text(), "0");
	EXPECT_EQ(fControl->Layout(), B_CELLS_32x8);
	EXPECT_EQ(fControl->CellSize(), 8);
}

TEST_F(ColorControlTest, AClickOnARampSetsThatComponentAndSendsTheValue)
{
	Show();
	Click(OnRamp(1, 1.0f));
	EXPECT_EQ(ToRgb(Color()), (Rgb{255, 0, 0}));
	// The message comes through the window's queue, so wait for it before looking at the last one
	// received.
	ASSERT_TRUE(fWindow->WaitForReceived(kPicked, 1));
	int32 value = 0;
	EXPECT_EQ(fWindow->Received().back().FindInt32("be:value", &value), B_OK);
	// The shift drops alpha and leaves 0xRRGGBB.
	EXPECT_EQ(uint32(value) >> 8, 0xff0000u);

	// Half of the 253 steps rounds to 127, and 127 / 253 of 255 is about 128. Red stays at 255
	// because this ramp sets blue alone.
	Click(OnRamp(3, 0.5f));
	EXPECT_EQ(ToRgb(Color()), (Rgb{255, 0, 128}));
	// The grey ramp sets all three.
	Click(OnRamp(0, 0.0f));
	EXPECT_EQ(ToRgb(Color()), (Rgb{0, 0, 0}));
	EXPECT_EQ(fWindow->CountReceived(kPicked), 3);
}

TEST_F(ColorControlTest, DraggingAlongARampFollowsThePointerAndSendsOnTheRelease)
{
	Show();
	Desktop::Press(OnRamp(2, 0.0f), B_PRIMARY_MOUSE_BUTTON);
	Desktop::MovePointer(OnRamp(2, 0.25f));
	Desktop::WaitIdle();
	// A quarter of the way is step 63, about 63.5 of 255, hence the tolerance of 1.
	EXPECT_NEAR(Color().green, 64, 1);
	EXPECT_EQ(fWindow->CountReceived(kPicked), 0);
	// Beyond the ramp's end the component stays full.
	Desktop::Release(OnRamp(2, 1.0f) + BPoint(40, 0), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(Color().green, 255);
	EXPECT_EQ(fWindow->CountReceived(kPicked), 1);
}

TEST_F(ColorControlTest, ANumberTypedIntoAFieldSetsItsComponentOnEnter)
{
	Show();
	BTextControl* blue = nullptr;
	{
		BAutolock lock(fWindow);
		blue = static_cast<BTextControl*>(fControl->FindView("_blue"));
		blue->TextView()->MakeFocus(true);
		// With the old number selected, typing replaces it; otherwise the digits would be added to
		// it.
		blue->TextView()->SelectAll();
	}
	Desktop::Type("200");
	Key("\n");
	EXPECT_EQ(ToRgb(Color()), (Rgb{0, 0, 200}));
	EXPECT_EQ(fWindow->CountReceived(kPicked), 1);
	// Letters are not taken, and more than 255 is cut to 255.
	{
		BAutolock lock(fWindow);
		blue->TextView()->SelectAll();
	}
	Desktop::Type("x999");
	Key("\n");
	EXPECT_EQ(Color().blue, 255);
	BAutolock lock(fWindow);
	EXPECT_STREQ(blue->Text(), "255");
}

TEST_F(ColorControlTest, TheRampsShowTheirLevelsAndADisabledControlTakesNoClicks)
{
	Show();
	const BPoint fullRed = OnRamp(1, 1.0f);
	// Three steps short of the full end: 250 / 253 of 255 is about 252. This also shows that the
	// ramp rises gradually.
	const BPoint fullBlue = OnRamp(3, 1.0f) - BPoint(3, 0);
	{
		// The blue point lies left of and below the red one, so this order of coordinates gives a
		// valid rectangle holding both.
		const ScreenShot shot(BRect(fullBlue.x, fullRed.y, fullRed.x, fullBlue.y));
		EXPECT_EQ(shot.At(int32(fullRed.x), int32(fullRed.y)), (Rgb{255, 0, 0}));
		EXPECT_EQ(shot.At(int32(fullBlue.x), int32(fullBlue.y)).blue, 252);
	}
	{
		BAutolock lock(fWindow);
		fControl->SetEnabled(false);
	}
	Click(OnRamp(1, 0.5f));
	// Black is the colour the control started with, so the click changed nothing.
	EXPECT_EQ(ToRgb(Color()), (Rgb{0, 0, 0}));
	EXPECT_EQ(fWindow->CountReceived(kPicked), 0);
}

TEST_F(ColorControlTest, TheLayoutAndCellSizeSetTheRampsArea)
{
	BAutolock lock(fWindow);
	const BSize wide = fControl->PreferredSize();
	EXPECT_EQ(fControl->Frame().Width(), wide.width);
	EXPECT_EQ(fControl->MinSize(), wide);
	EXPECT_EQ(fControl->MaxSize(), wide);
	fControl->SetCellSize(4);
	// Halving the cells takes 32 x 4 = 128 from the ramps' width, and the rest of the control
	// keeps its width.
	EXPECT_EQ(fControl->PreferredSize().width, wide.width - 32 * 4);
	fControl->SetLayout(B_CELLS_16x16);
	EXPECT_EQ(fControl->Frame().Width(), fControl->PreferredSize().width);
	// Sixteen columns instead of 32 at the same cell size make the control narrower still.
	EXPECT_LT(fControl->PreferredSize().width, wide.width - 32 * 4);
}

} // namespace

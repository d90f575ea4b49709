// Sliders: limits, the keys and the wheel, dragging with its modification messages, and the look.
#include <cmath>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Slider.h>

#include "ControlsFixture.h"

namespace {

using saffron::Desktop;

// The final message, sent when a change is complete. The one below is sent while a drag is still
// going on, and the tests tell them apart by these codes.
constexpr uint32 kChanged = 'sldr';
constexpr uint32 kModified = 'sldm';

class SliderTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		// Limits of 0 to 100 let BarPoint() treat a value as a percentage of the bar's width.
		fSlider =
			new BSlider(BRect(20, 20, 219, 59), "slider", "Volume", new BMessage(kChanged), 0, 100);
		fSlider->SetModificationMessage(new BMessage(kModified));
		fPanel->AddChild(fSlider);
	}

	int32 Value()
	{
		// Takes the lock itself, so tests can call it between input events without holding the
		// lock while the window works.
		BAutolock lock(fWindow);
		return fSlider->Value();
	}

	// The "be:value" of every message with `what`, in order.
	std::vector<int32> SentValues(uint32 what)
	{
		std::vector<int32> values;
		for (const BMessage& message : fWindow->Received()) {
			if (message.what != what)
				continue;
			// If the field is missing, the check fails and -1 goes into the list, which shows
			// which message lacked it.
			int32 value = -1;
			EXPECT_EQ(message.FindInt32("be:value", &value), B_OK);
			values.push_back(value);
		}
		return values;
	}

	// The point of the bar where `value` lies, on screen.
	BPoint BarPoint(int32 value)
	{
		BAutolock lock(fWindow);
		const BRect bar = fSlider->BarFrame();
		// Works for a horizontal slider with the fixture's limits. Values beyond them give points
		// off the bar: 130 lies 30% of its width past the right end.
		return fSlider->ConvertToScreen(
			BPoint(bar.left + bar.Width() * value / 100, (bar.top + bar.bottom) / 2));
	}

	BSlider* fSlider = nullptr;
};

TEST_F(SliderTest, ValueStaysWithinTheLimits)
{
	BAutolock lock(fWindow);
	fSlider->SetValue(150);
	EXPECT_EQ(fSlider->Value(), 100);
	fSlider->SetValue(-3);
	EXPECT_EQ(fSlider->Value(), 0);
	fSlider->SetValue(80);
	// Narrowing the limits pulls the value along: 80 becomes the new maximum, 50.
	fSlider->SetLimits(10, 50);
	int32 minimum = 0;
	int32 maximum = 0;
	fSlider->GetLimits(&minimum, &maximum);
	EXPECT_EQ(minimum, 10);
	EXPECT_EQ(maximum, 50);
	EXPECT_EQ(fSlider->Value(), 50);
	// Limits the wrong way round are refused.
	fSlider->SetLimits(60, 20);
	fSlider->GetLimits(&minimum, &maximum);
	EXPECT_EQ(minimum, 10);
	EXPECT_EQ(maximum, 50);
	// A position is a fraction of the range: 10 + 0.25 * (50 - 10) = 20.
	fSlider->SetPosition(0.25f);
	EXPECT_EQ(fSlider->Value(), 20);
	EXPECT_FLOAT_EQ(fSlider->Position(), 0.25f);
}

TEST_F(SliderTest, ValueForPointFollowsTheBarAndStopsAtItsEnds)
{
	BAutolock lock(fWindow);
	const BRect bar = fSlider->BarFrame();
	const float middle = (bar.top + bar.bottom) / 2;
	EXPECT_EQ(fSlider->ValueForPoint(BPoint(bar.left, middle)), 0);
	EXPECT_EQ(fSlider->ValueForPoint(BPoint(bar.right, middle)), 100);
	EXPECT_EQ(fSlider->ValueForPoint(BPoint((bar.left + bar.right) / 2, middle)), 50);
	// Points beyond either end give the limit there, not a value outside the range.
	EXPECT_EQ(fSlider->ValueForPoint(BPoint(bar.left - 40, middle)), 0);
	EXPECT_EQ(fSlider->ValueForPoint(BPoint(bar.right + 40, middle)), 100);

	fSlider->SetOrientation(B_VERTICAL);
	fSlider->ResizeTo(40, 199);
	// The bar's frame is asked for again, because the orientation and the size have both changed.
	const BRect column = fSlider->BarFrame();
	const float centre = (column.left + column.right) / 2;
	// The minimum is at the bottom.
	EXPECT_EQ(fSlider->ValueForPoint(BPoint(centre, column.bottom)), 0);
	EXPECT_EQ(fSlider->ValueForPoint(BPoint(centre, column.top)), 100);
}

// A key pressed with the focus, and where it takes the value from 50 with an increment of 5.
struct KeyCase {
	// Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
	// underscores.
	const char* name;
	const char* bytes;
	// Expected both as the slider's value and as the value carried by the message.
	int32 expected;
};

class SliderKeyTest : public SliderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SliderKeyTest, KeyMovesTheValueAndSendsTheMessage)
{
	{
		BAutolock lock(fWindow);
		fSlider->SetValue(50);
		fSlider->SetKeyIncrementValue(5);
	}
	Show();
	{
		BAutolock lock(fWindow);
		fSlider->MakeFocus(true);
	}
	Key(GetParam().bytes);
	EXPECT_EQ(Value(), GetParam().expected);
	// Exactly one message for the key, already carrying the new value, and no modification
	// message, as nothing is dragged.
	EXPECT_EQ(SentValues(kChanged), std::vector<int32>{GetParam().expected});
	EXPECT_EQ(fWindow->CountReceived(kModified), 0);
}

// Arrows move by one increment and the page keys by two, so 50 becomes 60 or 40. Home and End go
// straight to the limits.
INSTANTIATE_TEST_SUITE_P(Keys, SliderKeyTest,
	::testing::Values(KeyCase{"Right", "\x1d", 55}, KeyCase{"Up", "\x1e", 55},
		KeyCase{"Left", "\x1c", 45}, KeyCase{"Down", "\x1f", 45}, KeyCase{"PageUp", "\x0b", 60},
		KeyCase{"PageDown", "\x0c", 40}, KeyCase{"Home", "\x01", 0}, KeyCase{"End", "\x04", 100}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, KeyAtTheLimitSendsNothing)
{
	Show();
	{
		BAutolock lock(fWindow);
		fSlider->MakeFocus(true);
	}
	// The slider starts at its minimum, so Left cannot change the value, and without a change
	// there is no message.
	Key("\x1c");
	EXPECT_EQ(Value(), 0);
	EXPECT_EQ(fWindow->CountReceived(kChanged), 0);
}

TEST_F(SliderTest, DraggingSendsModificationsAndTheReleaseSendsTheMessage)
{
	Show();
	Desktop::Press(BarPoint(20), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(Value(), 20);
	// A move is taken at once or after the slider's pause between looks at the pointer.
	Desktop::MovePointer(BarPoint(40));
	// The press itself has already sent a modification with 20, so the second one is this move to
	// 40.
	ASSERT_TRUE(fWindow->WaitForReceived(kModified, 2));
	// Moving to the same value again sends nothing, which is why the third message waited for
	// below is the one for 90.
	Desktop::MovePointer(BarPoint(40));
	Desktop::MovePointer(BarPoint(90));
	ASSERT_TRUE(fWindow->WaitForReceived(kModified, 3));
	EXPECT_EQ(fWindow->CountReceived(kChanged), 0);
	// Dragging past the end stops at the maximum.
	Desktop::Release(BarPoint(130), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	// The release is taken as one more modification, limited from 130 to 100, besides the single
	// final message.
	EXPECT_EQ(SentValues(kModified), (std::vector<int32>{20, 40, 90, 100}));
	EXPECT_EQ(SentValues(kChanged), std::vector<int32>{100});
	void* source = nullptr;
	EXPECT_EQ(fWindow->Received().back().FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, static_cast<void*>(fSlider));
}

TEST_F(SliderTest, SnoozeAmountIsKeptWithinItsRange)
{
	BAutolock lock(fWindow);
	EXPECT_EQ(fSlider->SnoozeAmount(), 20000);
	// Pairs of the amount asked for and the amount kept: anything below 5000 becomes 5000,
	// anything above 1000000 becomes 1000000, and both ends are kept as they are.
	const std::pair<int32, int32> cases[] = {{30000, 30000}, {0, 5000}, {-7, 5000}, {4999, 5000},
		{5000, 5000}, {1000000, 1000000}, {1000001, 1000000}, {50000000, 1000000}};
	for (const auto& [asked, kept] : cases) {
		fSlider->SetSnoozeAmount(asked);
		EXPECT_EQ(fSlider->SnoozeAmount(), kept) << asked;
	}
}

TEST_F(SliderTest, MovesWithinTheSnoozeAreTakenAfterItTheLatestWinning)
{
	{
		BAutolock lock(fWindow);
		// The longest pause allowed, so that both moves below fall within it.
		fSlider->SetSnoozeAmount(1000000);
	}
	Show();
	Desktop::Press(BarPoint(20), B_PRIMARY_MOUSE_BUTTON);
	Desktop::MovePointer(BarPoint(40));
	Desktop::MovePointer(BarPoint(60));
	Desktop::WaitIdle();
	// The pointer was looked at when pressed; the next look is a second away.
	EXPECT_EQ(Value(), 20);
	EXPECT_EQ(SentValues(kModified), std::vector<int32>{20});
	{
		BAutolock lock(fWindow);
		fSlider->SetSnoozeAmount(5000);
	}
	// The move that ends the pause is taken once the (shorter) pause is over.
	Desktop::MovePointer(BarPoint(70));
	// Only the latest point counts when the pause is over: 40 and 60 are never reported, and the
	// second modification carries 70.
	ASSERT_TRUE(fWindow->WaitForReceived(kModified, 2));
	EXPECT_EQ(SentValues(kModified), (std::vector<int32>{20, 70}));
	Desktop::Release(BarPoint(80), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(SentValues(kChanged), std::vector<int32>{80});
}

TEST_F(SliderTest, ReleaseWithinTheSnoozeTakesTheReleasePointOnly)
{
	{
		BAutolock lock(fWindow);
		fSlider->SetSnoozeAmount(1000000);
	}
	Show();
	Desktop::Press(BarPoint(20), B_PRIMARY_MOUSE_BUTTON);
	Desktop::MovePointer(BarPoint(50));
	// A release does not wait for the pause to end. It takes its own point at once, and the move
	// to 50 is dropped.
	Desktop::Release(BarPoint(30), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(Value(), 30);
	EXPECT_EQ(SentValues(kModified), (std::vector<int32>{20, 30}));
	EXPECT_EQ(SentValues(kChanged), std::vector<int32>{30});
}

TEST_F(SliderTest, WheelMovesTheValueByTheIncrement)
{
	{
		BAutolock lock(fWindow);
		fSlider->SetValue(50);
		fSlider->SetKeyIncrementValue(2);
	}
	Show();
	BMessage wheel(B_MOUSE_WHEEL_CHANGED);
	wheel.AddFloat("be:wheel_delta_x", 0);
	// A positive delta lowers the value: 50 - 3 * 2 = 44. The delta of -1 further down then raises
	// it by 2 to 46.
	wheel.AddFloat("be:wheel_delta_y", 3);
	fWindow->PostMessage(&wheel, fSlider);
	Desktop::WaitIdle();
	EXPECT_EQ(Value(), 44);
	// PostMessage() sends a copy, so the same message can be changed and posted again.
	wheel.ReplaceFloat("be:wheel_delta_y", -1);
	fWindow->PostMessage(&wheel, fSlider);
	Desktop::WaitIdle();
	EXPECT_EQ(Value(), 46);
	EXPECT_EQ(SentValues(kChanged), (std::vector<int32>{44, 46}));
}

TEST_F(SliderTest, DisabledSliderIgnoresTheMouseAndKeys)
{
	{
		BAutolock lock(fWindow);
		fSlider->SetEnabled(false);
	}
	Show();
	Click(BarPoint(60));
	{
		BAutolock lock(fWindow);
		// The focus is asked for so that the key is ignored because the slider is disabled, not
		// because it went elsewhere. Starting from 0, a key that raises the value would show if it
		// were taken.
		fSlider->MakeFocus(true);
	}
	Key("\x1d");
	EXPECT_EQ(Value(), 0);
	EXPECT_TRUE(fWindow->Received().empty());
}

TEST_F(SliderTest, FillColourRunsFromTheMinimumToTheThumb)
{
	const rgb_color fill = {50, 150, 255, 255};
	{
		BAutolock lock(fWindow);
		fSlider->UseFillColor(true, &fill);
		fSlider->SetBarColor(rgb_color{200, 200, 200, 255});
		fSlider->SetValue(50);
		rgb_color color;
		EXPECT_TRUE(fSlider->FillColor(&color));
		EXPECT_EQ(ToRgb(color), ToRgb(fill));
	}
	Show();
	BRect bar;
	BRect thumb;
	{
		BAutolock lock(fWindow);
		// Frames are in the slider's own coordinates, while the screen shot is read in screen
		// coordinates.
		bar = fSlider->ConvertToScreen(fSlider->BarFrame());
		thumb = fSlider->ConvertToScreen(fSlider->ThumbFrame());
	}
	ScreenShot shot(OnScreen(fSlider, fSlider->Bounds()));
	const int32 y = int32((bar.top + bar.bottom) / 2);
	// Five pixels in from each end keeps clear of the bar's edges. With the value at 50 the thumb
	// stands in the middle, so the left sample is fill and the right one bar colour.
	EXPECT_EQ(shot.At(int32(bar.left) + 5, y), ToRgb(fill));
	EXPECT_EQ(shot.At(int32(bar.right) - 5, y), (Rgb{200, 200, 200}));
	// The block thumb stands over the middle of the bar with a dark frame, wider than the bar.
	EXPECT_NEAR((thumb.left + thumb.right) / 2, (bar.left + bar.right) / 2, 1);
	EXPECT_LT(thumb.top, bar.top);
	EXPECT_GT(thumb.bottom, bar.bottom);
	EXPECT_EQ(shot.At(int32(thumb.left), y), (Rgb{80, 80, 80}));
	EXPECT_EQ(shot.At(int32(thumb.left) + 3, y), (Rgb{224, 224, 224}));
}

TEST_F(SliderTest, HashMarksAreSpreadEvenlyAlongTheBar)
{
	{
		BAutolock lock(fWindow);
		fSlider->SetHashMarks(B_HASH_MARKS_BOTTOM);
		// Three marks mean one at each end of the bar and one in the middle.
		fSlider->SetHashMarkCount(3);
		fSlider->SetValue(100);
	}
	Show();
	BRect bar;
	BRect marks;
	{
		BAutolock lock(fWindow);
		bar = fSlider->ConvertToScreen(fSlider->BarFrame());
		marks = fSlider->ConvertToScreen(fSlider->HashMarksFrame());
	}
	ScreenShot shot(marks);
	const int32 y = int32(marks.bottom) - 1;
	const Rgb mark{152, 152, 152};
	EXPECT_EQ(shot.At(int32(bar.left), y), mark);
	// The middle may fall between two pixels, so it is rounded to a whole column.
	EXPECT_EQ(shot.At(int32(std::round((bar.left + bar.right) / 2)), y), mark);
	EXPECT_EQ(shot.At(int32(bar.right), y), mark);
	// Between the first two marks there must be a gap, so a solid line would fail here.
	EXPECT_NE(shot.At(int32(bar.left) + 20, y), mark);
}

} // namespace

// The control base: label, value and enabled state, its target, and what Invoke sends.
#include <gtest/gtest.h>

#include <Control.h>

#include "ControlsFixture.h"

namespace {

// Exercises a bare BControl through a subclass that counts its Draw calls. SetUp puts the control
// in the panel before the window is shown, so the early tests call it under the lock the window
// was made with, and after Show() they take the lock themselves. What Invoke sends goes to the
// window, where RecordingWindow stores a copy for the test to read once the desktop is idle.
constexpr uint32 kModel = 'ctrl';

// Counts its redraws.
class DrawCountingControl : public BControl {
public:
	DrawCountingControl(BRect frame, BMessage* message) :
		BControl(frame, "control", "Label", message, B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void Draw(BRect) override { draws++; }

	int32 draws = 0;
};

class ControlTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		fControl = new DrawCountingControl(BRect(10, 10, 109, 39), new BMessage(kModel));
		fPanel->AddChild(fControl);
	}

	DrawCountingControl* fControl = nullptr;
};

TEST_F(ControlTest, PropertiesKeepWhatIsSet)
{
	EXPECT_STREQ(fControl->Label(), "Label");
	EXPECT_EQ(fControl->Value(), B_CONTROL_OFF);
	EXPECT_TRUE(fControl->IsEnabled());
	fControl->SetLabel(nullptr);
	EXPECT_STREQ(fControl->Label(), "");
	fControl->SetValue(B_CONTROL_ON);
	EXPECT_EQ(fControl->Value(), B_CONTROL_ON);
	fControl->SetEnabled(false);
	EXPECT_FALSE(fControl->IsEnabled());
}

TEST_F(ControlTest, ChangingTheValueRedrawsAndSettingTheSameDoesNot)
{
	Show();
	BAutolock lock(fWindow);
	// The lock is held from here on, so the window's own thread cannot draw in between and each
	// count comes from UpdateIfNeeded alone.
	const int32 shown = fControl->draws;
	EXPECT_GE(shown, 1);
	fControl->SetValue(7);
	fWindow->UpdateIfNeeded();
	EXPECT_EQ(fControl->draws, shown + 1);
	fControl->SetValue(7);
	fWindow->UpdateIfNeeded();
	EXPECT_EQ(fControl->draws, shown + 1);
}

TEST_F(ControlTest, AttachedControlTargetsItsWindowAndTakesItsParentsColour)
{
	EXPECT_EQ(fControl->Target(), fWindow);
	EXPECT_EQ(ToRgb(fControl->ViewColor()), ToRgb(kPanel));
	EXPECT_EQ(ToRgb(fControl->LowColor()), ToRgb(kPanel));
}

TEST_F(ControlTest, TargetSetBeforeAttachingIsKept)
{
	BHandler handler("handler");
	fWindow->AddHandler(&handler);
	DrawCountingControl* control = new DrawCountingControl(BRect(10, 50, 109, 79), nullptr);
	EXPECT_EQ(control->SetTarget(&handler), B_OK);
	fPanel->AddChild(control);
	EXPECT_EQ(control->Target(), &handler);
	// The handler lives on the stack, while the window lasts until TearDown, so the control that
	// targets it goes first and the handler then leaves the window before it is destroyed.
	fPanel->RemoveChild(control);
	delete control;
	fWindow->RemoveHandler(&handler);
}

TEST_F(ControlTest, InvokeSendsACopyWithWhenAndSource)
{
	fControl->Message()->AddInt32("kept", 5);
	// Fields the model already has are replaced, not doubled.
	fControl->Message()->AddInt64("when", 1);
	Show();
	{
		BAutolock lock(fWindow);
		EXPECT_EQ(fControl->Invoke(), B_OK);
	}
	saffron::Desktop::WaitIdle();

	ASSERT_EQ(fWindow->CountReceived(kModel), 1);
	// Received() returns a temporary vector, so the message is copied out of it; the ASSERT above
	// keeps back() off an empty one.
	const BMessage sent = fWindow->Received().back();
	int32 kept = 0;
	EXPECT_EQ(sent.FindInt32("kept", &kept), B_OK);
	EXPECT_EQ(kept, 5);
	int64 when = 0;
	EXPECT_EQ(sent.FindInt64("when", &when), B_OK);
	EXPECT_GT(when, 1);
	// Index 1 asks for a second value under the same name, which would exist if Invoke had added
	// to the old 1.
	EXPECT_NE(sent.FindInt64("when", 1, &when), B_OK);
	void* source = nullptr;
	EXPECT_EQ(sent.FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, static_cast<void*>(fControl));
	EXPECT_FALSE(fControl->Message()->HasPointer("source")) << "the model stays as it was";
}

TEST_F(ControlTest, InvokeWithoutAMessageFails)
{
	DrawCountingControl control(BRect(0, 0, 10, 10), nullptr);
	EXPECT_EQ(control.Invoke(), B_BAD_VALUE);
}

} // namespace

// Input on the headless desktop: mouse messages reach the right view in its own coordinates.
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// Drives the pointer and keyboard of the headless desktop and checks which of two nested views
// hears of it, and with what. Input goes in at screen coordinates; the views' hooks run in the
// window's thread and append to their own logs. A test therefore gives input, waits for idle, and
// locks the window before it reads or clears a log. The inner view's origin is (230, 140) on the
// screen: 200 + 10 + 20 across and 100 + 10 + 30 down. It covers (230, 140) to (269, 179), inside
// the outer view's (210, 110) to (309, 209).
struct MouseEvent {
	std::string what;
	BPoint where;
	// Stays -1 when the hook ran without a current message.
	int32 buttons;
	// Has a meaning for "moved" entries; presses and releases log 0 here because their hooks are
	// given no transit.
	uint32 transit;
	bool messageSet;
};

// Logs the mouse and key hooks it receives, with what CurrentMessage() said at the time.
class InputView : public BView {
public:
	InputView(BRect frame, const char* name) :
		BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void MouseDown(BPoint where) override { _Log("down", where, 0); }
	void MouseUp(BPoint where) override { _Log("up", where, 0); }
	void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		_Log("moved", where, transit);
	}
	void KeyDown(const char* bytes, int32 numBytes) override
	{
		// Takes the length from numBytes rather than looking for a terminating null.
		keys.push_back(std::string(bytes, numBytes));
	}

	std::vector<MouseEvent> events;
	std::vector<std::string> keys;

private:
	// Reads the buttons from the window's current message, as MouseDown and MouseUp are not given
	// them. It must be called from within a hook, while that message is still being handled.
	void _Log(const char* what, BPoint where, uint32 transit)
	{
		const BMessage* message = Window()->CurrentMessage();
		int32 buttons = -1;
		if (message != nullptr)
			message->FindInt32("buttons", &buttons);
		events.push_back(MouseEvent{what, where, buttons, transit, message != nullptr});
	}
};

class WindowInputTest : public ::testing::Test {
protected:
	// The views are added before Show(), while the constructing thread still holds the new
	// window's lock. The wait lets the first update finish before a test gives input.
	void SetUp() override
	{
		fWindow = new BWindow(
			BRect(200, 100, 399, 249), "input", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fOuter = new InputView(BRect(10, 10, 109, 109), "outer");
		fInner = new InputView(BRect(20, 30, 59, 69), "inner");
		fOuter->AddChild(fInner);
		fWindow->AddChild(fOuter);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	void TearDown() override
	{
		// Quit() needs the lock, and deletes the window with both views.
		if (fWindow->Lock())
			fWindow->Quit();
	}

	BWindow* fWindow = nullptr;
	InputView* fOuter = nullptr;
	InputView* fInner = nullptr;
};

} // namespace

TEST_F(WindowInputTest, ClickReachesTheDeepestViewInItsOwnCoordinates)
{
	// Screen (235, 145) is window (35, 45), outer (25, 35), inner (5, 5).
	saffron::Desktop::Click(BPoint(235, 145), B_SECONDARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	std::vector<MouseEvent> presses;
	// Bringing the pointer to the place may log moves as well, so they are left out before the
	// press and release are counted.
	for (const MouseEvent& event : fInner->events) {
		if (event.what != "moved")
			presses.push_back(event);
	}
	ASSERT_EQ(presses.size(), 2u);
	EXPECT_EQ(presses[0].what, "down");
	EXPECT_EQ(presses[0].where, BPoint(5, 5));
	EXPECT_EQ(presses[0].buttons, B_SECONDARY_MOUSE_BUTTON);
	EXPECT_TRUE(presses[0].messageSet);
	EXPECT_EQ(presses[1].what, "up");
	for (const MouseEvent& event : fOuter->events)
		EXPECT_EQ(event.what, "moved");
	fWindow->Unlock();
}

TEST_F(WindowInputTest, ReleaseGoesToTheViewThatGotThePress)
{
	// The pointer is over the outer view when the button is let go, so finding the receiver by
	// position would give the wrong view.
	saffron::Desktop::Press(BPoint(235, 145), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::MovePointer(BPoint(300, 200));
	saffron::Desktop::Release(BPoint(300, 200), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	ASSERT_FALSE(fInner->events.empty());
	EXPECT_EQ(fInner->events.back().what, "up");
	// (300, 200) on the screen is (100, 100) in the window, (70, 60) in the inner view.
	EXPECT_EQ(fInner->events.back().where, BPoint(70, 60));
	for (const MouseEvent& event : fOuter->events)
		EXPECT_NE(event.what, "up");
	fWindow->Unlock();
}

TEST_F(WindowInputTest, MovesCarryEnteredInsideAndExitedTransits)
{
	saffron::Desktop::MovePointer(BPoint(235, 145));
	saffron::Desktop::MovePointer(BPoint(236, 146));
	// (215, 115) is (15, 15) in the window and (5, 5) in the outer view, left of and above the
	// inner one. One move thus takes the pointer out of the inner view and into the outer.
	saffron::Desktop::MovePointer(BPoint(215, 115));
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	ASSERT_GE(fInner->events.size(), 3u);
	EXPECT_EQ(fInner->events[0].transit, uint32(B_ENTERED_VIEW));
	EXPECT_EQ(fInner->events[1].transit, uint32(B_INSIDE_VIEW));
	EXPECT_EQ(fInner->events.back().transit, uint32(B_EXITED_VIEW));
	ASSERT_FALSE(fOuter->events.empty());
	EXPECT_EQ(fOuter->events.back().transit, uint32(B_ENTERED_VIEW));
	EXPECT_EQ(fOuter->events.back().where, BPoint(5, 5));
	fWindow->Unlock();
}

TEST_F(WindowInputTest, GetMouseAnswersThePointerInTheViewsCoordinates)
{
	saffron::Desktop::MovePointer(BPoint(240, 150));
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	BPoint where;
	// A value that the call must overwrite, so that the 0 below cannot be left over from before.
	uint32 buttons = 99;
	// Passing false asks for the pointer as it is now, not for what queued mouse messages say.
	fInner->GetMouse(&where, &buttons, false);
	EXPECT_EQ(where, BPoint(10, 10));
	EXPECT_EQ(buttons, 0u);
	fWindow->Unlock();
}

TEST_F(WindowInputTest, KeysGoToTheFocusView)
{
	ASSERT_TRUE(fWindow->Lock());
	// Focus changes need the window's lock. The pointer is not moved here, so the focus alone
	// decides where the keys go.
	fInner->MakeFocus();
	fWindow->Unlock();
	saffron::Desktop::Key("a");
	saffron::Desktop::Key("\n");
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(fInner->keys, (std::vector<std::string>{"a", "\n"}));
	EXPECT_TRUE(fOuter->keys.empty());
	fWindow->Unlock();
}

TEST_F(WindowInputTest, HeldButtonKeepsThePressedViewInformedOutsideItsBounds)
{
	saffron::Desktop::Press(BPoint(235, 145), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	// Drops what the press itself logged, so that the three moves below can be counted exactly.
	fInner->events.clear();
	fOuter->events.clear();
	fWindow->Unlock();
	// Out of the inner view (into the outer one), further out, and back in.
	saffron::Desktop::MovePointer(BPoint(225, 125));
	saffron::Desktop::MovePointer(BPoint(222, 122));
	saffron::Desktop::MovePointer(BPoint(236, 146));
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	ASSERT_EQ(fInner->events.size(), 3u);
	EXPECT_EQ(fInner->events[0].transit, uint32(B_EXITED_VIEW));
	// (225, 125) less the inner view's origin (230, 140) gives (-5, -15): places left of or above
	// a view are negative.
	EXPECT_EQ(fInner->events[0].where, BPoint(-5, -15));
	EXPECT_EQ(fInner->events[1].transit, uint32(B_OUTSIDE_VIEW));
	EXPECT_EQ(fInner->events[2].transit, uint32(B_ENTERED_VIEW));
	// The pointer crossed the outer view twice, yet the held button kept the moves with the inner
	// view.
	EXPECT_TRUE(fOuter->events.empty());
	fWindow->Unlock();
	// Ends the press begun above, so that the test leaves no button held.
	saffron::Desktop::Release(BPoint(236, 146), B_PRIMARY_MOUSE_BUTTON);
}

TEST_F(WindowInputTest, InputCallsSayWhetherTheInputWasGiven)
{
	const BPoint inner(235, 145);
	// The calls are made while this table is filled, from top to bottom; the loop below merely
	// compares the answers.
	const struct {
		const char* call;
		status_t status;
		status_t expected;
	} cases[] = {
		{"move", saffron::Desktop::MovePointer(inner), B_OK},
		{"click", saffron::Desktop::Click(inner, B_PRIMARY_MOUSE_BUTTON), B_OK},
		{"click with no button", saffron::Desktop::Click(inner, 0), B_BAD_VALUE},
		{"press of no mouse button", saffron::Desktop::Press(inner, 0x100), B_BAD_VALUE},
		{"release with no button", saffron::Desktop::Release(inner, 0), B_BAD_VALUE},
		{"key", saffron::Desktop::Key("x"), B_OK},
		{"empty key", saffron::Desktop::Key(""), B_BAD_VALUE},
		{"no key", saffron::Desktop::Key(nullptr), B_BAD_VALUE},
	};
	for (const auto& test : cases)
		EXPECT_EQ(test.status, test.expected) << test.call;
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	// Only the calls that said B_OK gave input.
	int presses = 0;
	for (const MouseEvent& event : fInner->events)
		presses += event.what == "down" ? 1 : 0;
	// The one accepted click gives the one "down". The refused click and the refused press must
	// add none.
	EXPECT_EQ(presses, 1);
	fWindow->Unlock();
}

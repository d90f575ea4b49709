// A view that asks for the pointer's events with SetMouseEventMask gets every move, press and
// release until the next release, over other views too; without the mask they go to the view
// under the pointer.
#include <vector>

#include <gtest/gtest.h>

#include <Application.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// Records what reaches it; `holdOnMove` makes it ask for the pointer at the first move.
class Recorder : public BView {
public:
	Recorder(BRect frame, const char* name) :
		BView(frame, name, B_FOLLOW_NONE, 0)
	{
	}

	void MouseDown(BPoint where) override { events.push_back('d'); }
	void MouseUp(BPoint where) override { events.push_back('u'); }
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override
	{
		events.push_back('m');
		if (holdOnMove) {
			holdOnMove = false;
			maskResult = SetMouseEventMask(B_POINTER_EVENTS);
		}
	}

	std::vector<char> events;
	bool holdOnMove = false;
	status_t maskResult = B_NO_INIT;
};

class MouseEventMaskTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(
			BRect(100, 100, 299, 199), "mask", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fLeft = new Recorder(BRect(0, 0, 99, 99), "left");
		fRight = new Recorder(BRect(100, 0, 199, 99), "right");
		fWindow->AddChild(fLeft);
		fWindow->AddChild(fRight);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	BApplication fApplication{"application/x-vnd.saffron-mask-test"};
	BWindow* fWindow = nullptr;
	Recorder* fLeft = nullptr;
	Recorder* fRight = nullptr;
};

} // namespace

TEST_F(MouseEventMaskTest, AHoldingViewGetsTheEventsOverAnotherUntilTheRelease)
{
	ASSERT_TRUE(fWindow->Lock());
	fLeft->holdOnMove = true;
	fWindow->Unlock();
	ASSERT_EQ(saffron::Desktop::MovePointer(BPoint(150, 150)), B_OK);
	saffron::Desktop::WaitIdle();
	ASSERT_EQ(saffron::Desktop::MovePointer(BPoint(250, 150)), B_OK);
	ASSERT_EQ(saffron::Desktop::Click(BPoint(250, 150), B_PRIMARY_MOUSE_BUTTON), B_OK);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(fLeft->maskResult, B_OK);
	// The move over the right view, the press and the release all went to the left one.
	EXPECT_EQ(fLeft->events, (std::vector<char>{'m', 'm', 'd', 'u'}));
	EXPECT_TRUE(fRight->events.empty());
	fLeft->events.clear();
	fWindow->Unlock();

	// After the release the events go where the pointer is again.
	ASSERT_EQ(saffron::Desktop::MovePointer(BPoint(260, 150)), B_OK);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_TRUE(fLeft->events.empty());
	EXPECT_FALSE(fRight->events.empty());
	fWindow->Unlock();
}

TEST_F(MouseEventMaskTest, AViewInNoWindowCannotHoldThePointer)
{
	BView loose(BRect(0, 0, 9, 9), "loose", B_FOLLOW_NONE, 0);
	EXPECT_EQ(loose.SetMouseEventMask(B_POINTER_EVENTS), B_ERROR);
}

// A view that skips a mouse move when a newer one waits in its window's queue, as views do to
// keep up with a fast pointer.
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Message.h>
#include <MessageQueue.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

class CoalescingView : public BView {
public:
	CoalescingView() :
		BView(BRect(0, 0, 99, 99), "coalescing", B_FOLLOW_NONE, 0)
	{
	}

	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override
	{
		if (Window()->MessageQueue()->FindMessage(B_MOUSE_MOVED, 0) != nullptr) {
			fSkipped++;
			return;
		}
		fHandled.push_back(where);
	}

	int32 fSkipped = 0;
	std::vector<BPoint> fHandled;
};

TEST(MouseMovedCoalescing, OnlyTheNewestOfTheQueuedMovesIsHandled)
{
	BWindow* window = new BWindow(
		BRect(50, 50, 149, 149), "coalescing", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	CoalescingView* view = new CoalescingView;
	window->AddChild(view);
	window->Show();
	saffron::Desktop::WaitIdle();

	// Held locked, the window queues the three moves before it handles any.
	ASSERT_TRUE(window->Lock());
	for (int32 i = 1; i <= 3; i++) {
		BMessage moved(B_MOUSE_MOVED);
		moved.AddPoint("where", BPoint(10 * i, 20));
		moved.AddInt32("buttons", 0);
		moved.AddInt64("when", i);
		window->PostMessage(&moved);
	}
	EXPECT_GE(window->MessageQueue()->CountMessages(), 2);
	window->Unlock();
	saffron::Desktop::WaitIdle();

	ASSERT_TRUE(window->Lock());
	EXPECT_EQ(view->fSkipped, 2);
	ASSERT_EQ(view->fHandled.size(), 1u);
	EXPECT_EQ(view->fHandled[0], BPoint(30, 20));
	window->Quit();
}

} // namespace

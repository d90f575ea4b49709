// The double-click interval: read and set, and what the windows count as a double click.
#include <gtest/gtest.h>

#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

class ClickCounter : public BView {
public:
	ClickCounter() :
		BView(BRect(0, 0, 49, 49), "counter", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void MouseDown(BPoint where) override
	{
		fClicks = 0;
		Window()->CurrentMessage()->FindInt32("clicks", &fClicks);
	}

	int32 fClicks = 0;
};

// The clicks the second of two quick clicks counts.
int32 SecondClickCount(BWindow* window, ClickCounter* counter)
{
	saffron::Desktop::Click(BPoint(220, 220), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::Click(BPoint(220, 220), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	window->Lock();
	const int32 clicks = counter->fClicks;
	window->Unlock();
	// Far from the last ones, so that the next click starts afresh.
	saffron::Desktop::Click(BPoint(240, 240), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	return clicks;
}

TEST(ClickSpeed, TheIntervalDecidesWhatIsADoubleClick)
{
	bigtime_t interval = 0;
	ASSERT_EQ(get_click_speed(&interval), B_OK);
	EXPECT_EQ(interval, 500000);

	BWindow* window = new BWindow(
		BRect(200, 200, 249, 249), "clicks", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	ClickCounter* counter = new ClickCounter();
	window->AddChild(counter);
	window->Show();
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(SecondClickCount(window, counter), 2);

	// Presses a microsecond apart are never that close.
	ASSERT_EQ(set_click_speed(1), B_OK);
	EXPECT_EQ(SecondClickCount(window, counter), 1);
	ASSERT_EQ(set_click_speed(interval), B_OK);

	EXPECT_EQ(set_click_speed(0), B_BAD_VALUE);
	EXPECT_EQ(get_click_speed(nullptr), B_BAD_VALUE);
	window->Lock();
	window->Quit();
}

} // namespace

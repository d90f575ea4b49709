// Notifications: shown at the screen's top right, stacked, replaced by message id, gone when
// their time is up or when clicked, and what they keep of what they were given.
#include <gtest/gtest.h>

#include <Application.h>
#include <Bitmap.h>
#include <Notification.h>
#include <Screen.h>
#include <display/Desktop.h>

#include "interface/NotificationPrivate.h"

namespace {

class NotificationTest : public testing::Test {
protected:
	NotificationTest() :
		fApplication("application/x-vnd.saffron-notification-test")
	{
	}

	// The body runs before fApplication is destroyed, so the window ends while its application
	// still exists. Quitting the shared window keeps one test's notifications out of the next
	// test's count; Quit() needs the window locked.
	~NotificationTest() override
	{
		saffron::NotificationWindow* window = saffron::NotificationWindow::Default();
		window->Lock();
		window->Quit();
		saffron::Desktop::WaitIdle();
	}

	// The timeout is in microseconds: the default of 60000000 is a minute, long enough that
	// nothing expires during a test. A failed ASSERT in here returns from Send() only, not from
	// the calling test.
	static void Send(notification_type type, const char* title, const char* id = "",
		bigtime_t timeout = 60000000)
	{
		BNotification notification(type);
		notification.SetTitle(title);
		notification.SetContent("A few words that say what happened, long enough to wrap.");
		notification.SetMessageID(id);
		ASSERT_EQ(notification.Send(timeout), B_OK);
		// The window shows the notification in its own time, so callers may count or read pixels
		// only after this.
		saffron::Desktop::WaitIdle();
	}

	// The colour of the screen pixel at `where`.
	static rgb_color ScreenAt(BPoint where)
	{
		// A BRect includes its right and bottom edges, so both this bitmap and BRect(where, where)
		// are exactly one pixel.
		BBitmap pixel(BRect(0, 0, 0, 0), B_RGB32);
		EXPECT_EQ(saffron::Desktop::ReadScreen(&pixel, BRect(where, where)), B_OK);
		const uint8* bytes = static_cast<const uint8*>(pixel.Bits());
		// B_RGB32 stores blue, green, red in that order, hence the reversed indexes.
		return {bytes[2], bytes[1], bytes[0], 255};
	}

	BApplication fApplication;
};

TEST_F(NotificationTest, ShownAtTheTopRightAndStacked)
{
	Send(B_ERROR_NOTIFICATION, "Disk full");
	EXPECT_EQ(saffron::NotificationWindow::CountShown(), 1);
	// Frame().right is the last column, not the width: on a screen 1024 wide it is 1023, and the
	// sampled x is 1023 - 300 - 10 + 3 = 716.
	const BRect screen = BScreen().Frame();
	// The error's red left edge, near the screen's right.
	const rgb_color edge = ScreenAt(BPoint(screen.right - 300 - 10 + 3, 20));
	// Limits rather than an exact colour, so a small change of shade does not fail the test.
	EXPECT_GT(edge.red, 180);
	EXPECT_LT(edge.green, 80);

	Send(B_INFORMATION_NOTIFICATION, "Saved");
	EXPECT_EQ(saffron::NotificationWindow::CountShown(), 2);
}

TEST_F(NotificationTest, TheSameMessageIDReplacesTheOneShown)
{
	BNotification progress(B_PROGRESS_NOTIFICATION);
	progress.SetTitle("Copying");
	progress.SetMessageID("copy");
	// The same object is sent three times, and the count must stay at 1 after each send, not just
	// at the end.
	for (float done : {0.25f, 0.5f, 1.0f}) {
		progress.SetProgress(done);
		ASSERT_EQ(progress.Send(), B_OK);
		saffron::Desktop::WaitIdle();
		EXPECT_EQ(saffron::NotificationWindow::CountShown(), 1);
	}
	// A different id must add a notification rather than replace the progress one.
	Send(B_INFORMATION_NOTIFICATION, "Other", "other");
	EXPECT_EQ(saffron::NotificationWindow::CountShown(), 2);
}

TEST_F(NotificationTest, AClickTakesItAway)
{
	Send(B_IMPORTANT_NOTIFICATION, "Click me");
	ASSERT_EQ(saffron::NotificationWindow::CountShown(), 1);
	const BRect screen = BScreen().Frame();
	ASSERT_EQ(
		saffron::Desktop::Click(BPoint(screen.right - 150, 20), B_PRIMARY_MOUSE_BUTTON), B_OK);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::NotificationWindow::CountShown(), 0);
}

TEST_F(NotificationTest, ItGoesWhenItsTimeIsUp)
{
	// A timeout of 1000 is one millisecond. It may run out before Send() returns, so the test does
	// not expect to see a count of 1 first.
	Send(B_INFORMATION_NOTIFICATION, "Brief", "", 1000);
	// The timer's message comes from the timer thread: wait until the window has handled it.
	while (saffron::NotificationWindow::CountShown() != 0)
		saffron::Desktop::WaitIdle();
	// Getting here is the check, since the loop ends only once the count is 0.
	SUCCEED();
}

TEST(Notification, KeepsWhatItIsGiven)
{
	BNotification notification(B_PROGRESS_NOTIFICATION);
	EXPECT_EQ(notification.InitCheck(), B_OK);
	// Progress is clamped to the range 0 to 1: 1.5 becomes 1 and -1 becomes 0.
	notification.SetProgress(1.5f);
	EXPECT_EQ(notification.Progress(), 1.0f);
	notification.SetProgress(-1);
	EXPECT_EQ(notification.Progress(), 0.0f);
	entry_ref ref(1, 2, "file");
	EXPECT_EQ(notification.OnClickFile(), nullptr);
	ASSERT_EQ(notification.SetOnClickFile(&ref), B_OK);
	EXPECT_EQ(*notification.OnClickFile(), ref);
	EXPECT_EQ(notification.AddOnClickRef(nullptr), B_BAD_VALUE);
	notification.AddOnClickArg("--open");
	EXPECT_EQ(notification.CountOnClickArgs(), 1);
	EXPECT_STREQ(notification.OnClickArgAt(0), "--open");
	EXPECT_EQ(notification.OnClickArgAt(1), nullptr);
	BBitmap icon(BRect(0, 0, 15, 15), B_RGBA32);
	ASSERT_EQ(notification.SetIcon(&icon), B_OK);
	ASSERT_NE(notification.Icon(), nullptr);
	// The notification holds its own bitmap, so the caller's icon can go away afterwards.
	EXPECT_NE(notification.Icon(), &icon);
	EXPECT_EQ(notification.Icon()->Bounds(), icon.Bounds());
}

} // namespace

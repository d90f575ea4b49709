// Alerts: Go waiting for a press from a window's thread and from a plain thread, the invoker form,
// shortcuts, the layout of the buttons, the icons and where the alert is placed.
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <Alert.h>
#include <Button.h>
#include <Invoker.h>
#include <Screen.h>
#include <TextView.h>

#include "ControlsFixture.h"

namespace {

using saffron::Desktop;

constexpr uint32 kAsk = 'ask ';
constexpr uint32 kPing = 'ping';
constexpr uint32 kAnswered = 'answ';

// Lets a test know when the alert is on the screen.
class WatchedAlert : public BAlert {
public:
	using BAlert::BAlert;

	void Show() override
	{
		BAlert::Show();
		std::scoped_lock lock(sMutex);
		sShown = this;
		sShownChanged.notify_all();
	}

	// Waits until an alert has been shown, and returns it (it stays valid until it is pressed).
	static BAlert* WaitShown()
	{
		std::unique_lock lock(sMutex);
		sShownChanged.wait(lock, [] { return sShown != nullptr; });
		BAlert* shown = sShown;
		sShown = nullptr;
		lock.unlock();
		Desktop::WaitIdle();
		return shown;
	}

private:
	static inline std::mutex sMutex;
	static inline std::condition_variable sShownChanged;
	static inline BAlert* sShown = nullptr;
};

// A window that asks an alert on kAsk and records the answer; it counts kPing messages and
// draws, so a test can see it keeps working while the alert is up.
class AskingWindow : public RecordingWindow {
public:
	explicit AskingWindow(BRect frame) :
		RecordingWindow(frame)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kAsk) {
			BAlert* alert = new WatchedAlert("Question", "Save the changes?", "Cancel",
				"Don't save", "Save", B_WIDTH_AS_USUAL, B_WARNING_ALERT);
			const int32 which = alert->Go();
			BMessage answer(kAnswered);
			answer.AddInt32("which", which);
			RecordingWindow::MessageReceived(&answer);
			return;
		}
		RecordingWindow::MessageReceived(message);
	}
};

// Counts its drawings.
class CountingView : public BView {
public:
	explicit CountingView(BRect frame) :
		BView(frame, "counting", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void Draw(BRect) override { fDrawn++; }

	std::atomic<int32> fDrawn{0};
};

class AlertTest : public ControlsTest {
protected:
	BPoint Middle(BAlert* alert, int32 index)
	{
		BAutolock lock(alert);
		BButton* button = alert->ButtonAt(index);
		const BRect bounds = button->Bounds();
		return button->ConvertToScreen(
			BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
	}

	int32 Which(const BMessage& message)
	{
		int32 which = -100;
		EXPECT_EQ(message.FindInt32("which", &which), B_OK);
		return which;
	}
};

TEST_F(AlertTest, GoFromAWindowsThreadReturnsThePressedButtonWhileTheWindowWorksOn)
{
	QuitWindow();
	AskingWindow* window = new AskingWindow(BRect(100, 100, 419, 339));
	CountingView* view = new CountingView(BRect(0, 0, 99, 99));
	window->AddChild(view);
	window->Show();
	Desktop::WaitIdle();
	window->PostMessage(kAsk);
	BAlert* alert = WatchedAlert::WaitShown();

	// The window's thread is inside Go, yet it handles its messages and draws.
	const int32 drawn = view->fDrawn;
	window->PostMessage(kPing);
	{
		BAutolock lock(window);
		view->Invalidate();
	}
	Desktop::WaitIdle();
	EXPECT_EQ(window->CountReceived(kPing), 1);
	EXPECT_GT(view->fDrawn, drawn);
	EXPECT_EQ(window->CountReceived(kAnswered), 0);

	Desktop::Click(Middle(alert, 1), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	ASSERT_EQ(window->CountReceived(kAnswered), 1);
	for (const BMessage& message : window->Received()) {
		if (message.what == kAnswered) {
			EXPECT_EQ(Which(message), 1);
		}
	}
	window->Lock();
	window->Quit();
}

TEST_F(AlertTest, GoFromAPlainThreadReturnsThePressedButton)
{
	int32 which = -100;
	std::thread asker([&] {
		BAlert* alert = new WatchedAlert("Note", "The file was saved.", "OK");
		which = alert->Go();
	});
	WatchedAlert::WaitShown();
	// Enter presses the default button, the last.
	Desktop::Key("\n");
	asker.join();
	EXPECT_EQ(which, 0);
}

TEST_F(AlertTest, GoWithAnInvokerReturnsAtOnceAndThePressSendsWhich)
{
	Show();
	BAlert* alert = new WatchedAlert("Question", "Replace the file?", "Cancel", "Replace");
	EXPECT_EQ(alert->Go(new BInvoker(new BMessage(kAnswered), fWindow)), B_OK);
	WatchedAlert::WaitShown();
	EXPECT_EQ(fWindow->CountReceived(kAnswered), 0);
	Desktop::Click(Middle(alert, 1), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	ASSERT_EQ(fWindow->CountReceived(kAnswered), 1);
	EXPECT_EQ(Which(fWindow->Received().back()), 1);
}

// A key and the button it presses in an alert of three buttons, one with a shortcut set.
struct ShortcutCase {
	const char* name;
	const char* bytes;
	int32 expected;
};

class AlertShortcutTest : public AlertTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(AlertShortcutTest, KeyPressesItsButton)
{
	Show();
	BAlert* alert = new WatchedAlert("Question", "Quit now?", "Cancel", "Later", "Quit");
	alert->SetShortcut(1, 'l');
	EXPECT_EQ(alert->Shortcut(1), 'l');
	EXPECT_EQ(alert->Shortcut(0), B_ESCAPE);
	alert->Go(new BInvoker(new BMessage(kAnswered), fWindow));
	WatchedAlert::WaitShown();
	Desktop::Key(GetParam().bytes);
	Desktop::WaitIdle();
	ASSERT_EQ(fWindow->CountReceived(kAnswered), 1);
	EXPECT_EQ(Which(fWindow->Received().back()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, AlertShortcutTest,
	::testing::Values(ShortcutCase{"Escape", "\x1b", 0}, ShortcutCase{"Shortcut", "l", 1},
		ShortcutCase{"Enter", "\n", 2}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertTest, ButtonsStandInARowAtTheBottomRightTheLastTheDefault)
{
	BAlert* alert = new BAlert("Question", "Save the changes to the document before closing it?",
		"Cancel", "Don't save", "Save");
	const BRect bounds = alert->Bounds();
	EXPECT_EQ(alert->ButtonAt(3), nullptr);
	EXPECT_EQ(alert->ButtonAt(-1), nullptr);
	EXPECT_STREQ(alert->TextView()->Text(), "Save the changes to the document before closing it?");
	EXPECT_TRUE(alert->ButtonAt(2)->IsDefault());
	EXPECT_FALSE(alert->ButtonAt(0)->IsDefault());
	const BRect last = alert->ButtonAt(2)->Frame();
	EXPECT_EQ(last.right, bounds.right - 10);
	EXPECT_EQ(last.bottom, bounds.bottom - 10);
	for (int32 i = 0; i < 2; i++) {
		const BRect left = alert->ButtonAt(i)->Frame();
		const BRect right = alert->ButtonAt(i + 1)->Frame();
		EXPECT_EQ(left.top, right.top);
		EXPECT_EQ(right.left - left.right, 11);
		// As usual: at least 75 pixels wide.
		EXPECT_GE(left.Width(), 75);
	}
	// The text sits right of the icon and above the buttons.
	const BRect text = alert->TextView()->Frame();
	EXPECT_GE(text.left, 18 + 32);
	EXPECT_LT(text.bottom, last.top);
	alert->Quit();
}

TEST_F(AlertTest, WidthFromWidestAndOffsetSpacingShapeTheRow)
{
	BAlert* alert = new BAlert("Question", "Text", "Help", "Cancel", "Replace everything",
		B_WIDTH_FROM_WIDEST, B_OFFSET_SPACING, B_EMPTY_ALERT);
	const BRect first = alert->ButtonAt(0)->Frame();
	const BRect second = alert->ButtonAt(1)->Frame();
	const BRect third = alert->ButtonAt(2)->Frame();
	EXPECT_EQ(first.Width(), third.Width());
	EXPECT_EQ(second.Width(), third.Width());
	// Button 0 stands apart at the left, where the text starts without an icon.
	EXPECT_EQ(first.left, 10);
	EXPECT_GT(second.left - first.right, 11);
	EXPECT_EQ(alert->TextView()->Frame().left, 10);
	alert->Quit();

	BAlert* fromLabel =
		new BAlert("Question", "Text", "A", "A much longer label", nullptr, B_WIDTH_FROM_LABEL);
	EXPECT_LT(fromLabel->ButtonAt(0)->Frame().Width(), 75);
	EXPECT_GT(fromLabel->ButtonAt(1)->Frame().Width(), fromLabel->ButtonAt(0)->Frame().Width());
	fromLabel->Quit();
}

TEST_F(AlertTest, AlertWithoutACallingWindowIsCentredAThirdDownTheScreen)
{
	BAlert* alert = new WatchedAlert("Note", "Centred.", "OK");
	alert->Go(nullptr);
	WatchedAlert::WaitShown();
	const BRect screen = BScreen().Frame();
	BRect frame;
	{
		BAutolock lock(alert);
		frame = alert->Frame();
	}
	EXPECT_NEAR(frame.left - screen.left, screen.right - frame.right, 1);
	EXPECT_NEAR(frame.top - screen.top, (screen.Height() - frame.Height()) / 3, 1);
	Desktop::Key("\n");
	Desktop::WaitIdle();
}

// The icon of each type, told apart by its colour at a point of the 32 x 32 square away from
// the "i" or "!" drawn on it.
struct IconCase {
	const char* name;
	alert_type type;
	int32 x;
	int32 y;
	Rgb color;
};

class AlertIconTest : public AlertTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(AlertIconTest, IconOfTheType)
{
	BAlert* alert = new WatchedAlert("Note", "An alert of one type.", "OK");
	alert->SetType(GetParam().type);
	EXPECT_EQ(alert->Type(), GetParam().type);
	alert->Go(nullptr);
	WatchedAlert::WaitShown();
	BRect icon;
	{
		BAutolock lock(alert);
		icon = alert->ConvertToScreen(BRect(18, 6, 49, 37));
	}
	ScreenShot shot(icon);
	EXPECT_EQ(
		shot.At(int32(icon.left) + GetParam().x, int32(icon.top) + GetParam().y), GetParam().color);
	Desktop::Key("\n");
	Desktop::WaitIdle();
}

INSTANTIATE_TEST_SUITE_P(Types, AlertIconTest,
	::testing::Values(IconCase{"Info", B_INFO_ALERT, 8, 16, Rgb{60, 110, 200}},
		IconCase{"Idea", B_IDEA_ALERT, 8, 16, Rgb{255, 224, 64}},
		IconCase{"Warning", B_WARNING_ALERT, 11, 22, Rgb{255, 208, 0}},
		IconCase{"Stop", B_STOP_ALERT, 8, 16, Rgb{208, 32, 32}},
		IconCase{"Empty", B_EMPTY_ALERT, 8, 16, Rgb{216, 216, 216}}),
	[](const auto& info) { return std::string(info.param.name); });

} // namespace

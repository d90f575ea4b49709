// Windows: geometry, the update cycle as views see it, resizing, and quitting from any thread.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Looper.h>
#include <LooperRoster.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

namespace {

// Follows windows through their life: geometry, the view tree, updates, resizing, focus and
// quitting. Views write their hook calls into a log or count their deaths, and the tests compare
// those records with the order they expect. Windows are built under the lock the constructor
// takes; the first Show() starts the window's thread and gives that lock back. From then on a test
// locks to change or inspect, unlocks so that the thread can work, waits for idle, and locks again
// to read. Quitting is tried from another thread, from the window's own, by message, and before
// the window ever ran.
void WaitIdle()
{
	ASSERT_EQ(saffron::LooperRoster::Default().WaitIdle(), B_OK);
}

// Writes what it sees into a shared log, so tests can check order and update areas.
class LoggingView : public BView {
public:
	// The log is borrowed and must outlive the view, whose destructor still writes to it.
	LoggingView(
		BRect frame, const char* name, uint32 mode, uint32 flags, std::vector<std::string>* log) :
		BView(frame, name, mode, flags),
		fLog(log)
	{
	}

	~LoggingView() override { fLog->push_back(std::string("delete ") + Name()); }

	void Draw(BRect update) override
	{
		fLog->push_back(std::string("draw ") + Name());
		lastUpdate = update;
	}

	void DrawAfterChildren(BRect) override { fLog->push_back(std::string("after ") + Name()); }
	void AttachedToWindow() override { fLog->push_back(std::string("attached ") + Name()); }
	void FrameResized(float width, float height) override
	{
		fLog->push_back(std::string("resized ") + Name());
	}

	// The area given to the last Draw(), in the view's own coordinates.
	BRect lastUpdate;

private:
	std::vector<std::string>* fLog;
};

class WindowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(
			BRect(100, 100, 399, 299), "test", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	}

	void TearDown() override
	{
		if (fWindow != nullptr) {
			// A test that never showed its window still holds the constructor's lock, while one
			// that did has given it back. Quit() needs the lock in both cases.
			if (!fWindow->IsLocked()) {
				ASSERT_TRUE(fWindow->Lock());
			}
			fWindow->Quit();
		}
	}

	// Shows the window (which starts its thread and gives back the lock) and waits for the
	// first update to be over.
	void ShowAndWait()
	{
		fWindow->Show();
		WaitIdle();
	}

	// Outlives the views that write to it, since TearDown() quits the window before the fixture's
	// members are destroyed.
	std::vector<std::string> fLog;
	BWindow* fWindow = nullptr;
};

} // namespace

TEST_F(WindowTest, FrameIsTheContentAreaAndBoundsStartAtZero)
{
	EXPECT_EQ(fWindow->Frame(), BRect(100, 100, 399, 299));
	EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, 299, 199));
	EXPECT_TRUE(fWindow->IsHidden());
	EXPECT_STREQ(fWindow->Title(), "test");
	EXPECT_EQ(fWindow->ConvertToScreen(BPoint(1, 2)), BPoint(101, 102));
	EXPECT_EQ(fWindow->ConvertFromScreen(BRect(100, 100, 110, 110)), BRect(0, 0, 10, 10));
	// Moving keeps the size of 299 x 199, so the far corner becomes (309, 219).
	fWindow->MoveTo(10, 20);
	EXPECT_EQ(fWindow->Frame(), BRect(10, 20, 309, 219));
	fWindow->MoveBy(5, 5);
	EXPECT_EQ(fWindow->Frame().LeftTop(), BPoint(15, 25));
}

TEST_F(WindowTest, ViewsInAWindowHaveTheWindowAndNoTopLevelParent)
{
	BView* top = new BView(BRect(10, 10, 59, 59), "top", B_FOLLOW_NONE, 0);
	BView* inner = new BView(BRect(5, 5, 9, 9), "inner", B_FOLLOW_NONE, 0);
	top->AddChild(inner);
	fWindow->AddChild(top);
	EXPECT_EQ(top->Window(), fWindow);
	EXPECT_EQ(inner->Window(), fWindow);
	// A view placed directly in the window reports no parent, although Window() does answer.
	EXPECT_EQ(top->Parent(), nullptr);
	EXPECT_EQ(inner->Parent(), top);
	EXPECT_EQ(fWindow->CountChildren(), 1);
	EXPECT_EQ(fWindow->ChildAt(0), top);
	EXPECT_EQ(fWindow->FindView("inner"), inner);
	// The inner view covers (15, 15) to (19, 19) in the window, 10 + 5 being its origin. (16, 16)
	// thus hits it, (12, 12) hits just the view around it, and (100, 100) hits none.
	EXPECT_EQ(fWindow->FindView(BPoint(16, 16)), inner);
	EXPECT_EQ(fWindow->FindView(BPoint(12, 12)), top);
	EXPECT_EQ(fWindow->FindView(BPoint(100, 100)), nullptr);
	// Adds up the offsets: 100 for the window, 10 for the top view, 5 for the inner one.
	EXPECT_EQ(inner->ConvertToScreen(BPoint(0, 0)), BPoint(115, 115));
	EXPECT_EQ(inner->Looper(), fWindow);

	// Takes the whole subtree out of the window. It belongs to the test from here on, and deleting
	// the top view takes the inner one along.
	EXPECT_TRUE(fWindow->RemoveChild(top));
	EXPECT_EQ(top->Window(), nullptr);
	EXPECT_EQ(inner->Looper(), nullptr);
	delete top;
}

TEST_F(WindowTest, ShowingDrawsEveryViewParentBeforeChild)
{
	auto* outer = new LoggingView(BRect(0, 0, 99, 99), "outer", B_FOLLOW_NONE, B_WILL_DRAW, &fLog);
	auto* inner =
		new LoggingView(BRect(10, 10, 19, 19), "inner", B_FOLLOW_NONE, B_WILL_DRAW, &fLog);
	// Has no B_WILL_DRAW, so it logs its attachment but no drawing.
	auto* silent = new LoggingView(BRect(50, 50, 59, 59), "silent", B_FOLLOW_NONE, 0, &fLog);
	outer->AddChild(inner);
	outer->AddChild(silent);
	fWindow->AddChild(outer);
	ShowAndWait();

	ASSERT_TRUE(fWindow->Lock());
	// DrawAfterChildren() comes once a view's children are finished, so the "after" entries run
	// from the inside out.
	const std::vector<std::string> expected = {"attached outer", "attached inner",
		"attached silent", "draw outer", "draw inner", "after inner", "after outer"};
	EXPECT_EQ(fLog, expected);
	EXPECT_EQ(inner->lastUpdate, inner->Bounds());
	fLog.clear();

	// Only what was invalidated is redrawn, and Draw hears of that area; the parent, whose
	// drawing never covers its children, has nothing to draw there.
	inner->Invalidate(BRect(2, 2, 4, 4));
	fWindow->Unlock();
	WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(fLog, (std::vector<std::string>{"draw inner", "after inner"}));
	EXPECT_EQ(inner->lastUpdate, BRect(2, 2, 4, 4));
	fWindow->Unlock();
}

TEST_F(WindowTest, InvalidationsBeforeTheUpdateAreMergedIntoOne)
{
	auto* view = new LoggingView(BRect(0, 0, 99, 99), "view", B_FOLLOW_NONE, B_WILL_DRAW, &fLog);
	fWindow->AddChild(view);
	ShowAndWait();
	ASSERT_TRUE(fWindow->Lock());
	// Drops the entries of attaching and of the first update, so that just the coming update is
	// compared.
	fLog.clear();
	view->Invalidate(BRect(0, 0, 9, 9));
	view->Invalidate(BRect(20, 20, 29, 29));
	// The lock is still held here, so the window's thread cannot have drawn yet and both areas are
	// waiting.
	EXPECT_TRUE(fWindow->NeedsUpdate());
	fWindow->Unlock();
	WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(fLog, (std::vector<std::string>{"draw view", "after view"}));
	// Draw() is called once, with the smallest rectangle around both areas, including the gap
	// between them.
	EXPECT_EQ(view->lastUpdate, BRect(0, 0, 29, 29));
	EXPECT_FALSE(fWindow->NeedsUpdate());
	fWindow->Unlock();
}

TEST_F(WindowTest, ResizingLaysOutTheChildrenAndRedraws)
{
	auto* filler = new LoggingView(BRect(0, 0, 299, 199), "filler", 0x1234, B_WILL_DRAW, &fLog);
	auto* corner = new LoggingView(
		BRect(280, 180, 299, 199), "corner", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, B_WILL_DRAW, &fLog);
	auto* anchored = new LoggingView(BRect(0, 180, 19, 199), "anchored", 0x3232, 0, &fLog);
	fWindow->AddChild(filler);
	fWindow->AddChild(corner);
	fWindow->AddChild(anchored);
	ShowAndWait();
	ASSERT_TRUE(fWindow->Lock());
	fLog.clear();
	// The window grows by 100 x 50. The filler stretches by that much, the corner view moves by
	// it, and the anchored view moves down by 50.
	fWindow->ResizeTo(399, 249);
	EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, 399, 249));
	EXPECT_EQ(fWindow->Frame(), BRect(100, 100, 499, 349));
	EXPECT_EQ(filler->Frame(), BRect(0, 0, 399, 249));
	EXPECT_EQ(corner->Frame(), BRect(380, 230, 399, 249));
	EXPECT_EQ(anchored->Frame(), BRect(0, 230, 19, 249));
	// The layout is done within ResizeTo(), before the lock is given up. Only the filler changed
	// its size; the others merely moved and so get no FrameResized().
	EXPECT_EQ(fLog, std::vector<std::string>{"resized filler"});
	fLog.clear();
	fWindow->Unlock();
	WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	// Siblings are drawn in the order they were added. The anchored view lacks B_WILL_DRAW and
	// stays out of the log.
	EXPECT_EQ(fLog,
		(std::vector<std::string>{"draw filler", "after filler", "draw corner", "after corner"}));
	fWindow->Unlock();
}

TEST_F(WindowTest, HideAndShowToggleIsHidden)
{
	ShowAndWait();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_FALSE(fWindow->IsHidden());
	fWindow->Hide();
	EXPECT_TRUE(fWindow->IsHidden());
	// The window's thread already runs, so unlike the first Show() this one leaves the lock with
	// the caller.
	fWindow->Show();
	EXPECT_FALSE(fWindow->IsHidden());
	fWindow->Unlock();
}

TEST_F(WindowTest, FocusAndDefaultButtonAreForgottenWhenTheViewLeaves)
{
	BView* view = new BView(BRect(0, 0, 9, 9), "focus", B_FOLLOW_NONE, 0);
	fWindow->AddChild(view);
	view->MakeFocus();
	EXPECT_TRUE(view->IsFocus());
	EXPECT_EQ(fWindow->CurrentFocus(), view);
	view->MakeFocus(false);
	EXPECT_EQ(fWindow->CurrentFocus(), nullptr);
	view->MakeFocus();
	// The view has the focus as it leaves. The window must drop its pointer, or it would keep one
	// to the view deleted below.
	fWindow->RemoveChild(view);
	EXPECT_EQ(fWindow->CurrentFocus(), nullptr);
	EXPECT_FALSE(view->IsFocus());
	delete view;
}

namespace {

// A window that quits itself when told to, and reports its views' destruction.
class SelfQuittingWindow : public BWindow {
public:
	static constexpr uint32 kQuitYourself = 'quit';

	SelfQuittingWindow() :
		BWindow(BRect(0, 0, 99, 99), "self", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kQuitYourself) {
			// Runs in the window's own thread, in the middle of handling a message. Nothing may
			// use the window after this, so the base class is not called.
			Quit();
			return;
		}
		BWindow::MessageReceived(message);
	}
};

// Counts its own destruction in a counter the test owns. The second pointer is null when there is
// no ParentView to check against. Both targets must outlive the window, and they are atomic
// because the window's thread may do the deleting.
class DeathView : public BView {
public:
	DeathView(std::atomic<int>* deaths, std::atomic<bool>* parentAlive) :
		BView(BRect(0, 0, 9, 9), "death", B_FOLLOW_NONE, 0),
		fDeaths(deaths),
		fParentAlive(parentAlive)
	{
	}

	~DeathView() override
	{
		// Children go before their parents.
		if (fParentAlive != nullptr && !fParentAlive->load())
			ADD_FAILURE() << "a child outlived its parent";
		(*fDeaths)++;
	}

private:
	std::atomic<int>* fDeaths;
	std::atomic<bool>* fParentAlive;
};

// Keeps the flag true for as long as it lives. This destructor's body runs before BView's, so a
// child deleted from within BView's destructor would already find the flag false and report a
// failure.
class ParentView : public BView {
public:
	explicit ParentView(std::atomic<bool>* alive) :
		BView(BRect(0, 0, 49, 49), "parent", B_FOLLOW_NONE, 0),
		fAlive(alive)
	{
		fAlive->store(true);
	}

	~ParentView() override { fAlive->store(false); }

private:
	std::atomic<bool>* fAlive;
};

} // namespace

TEST(WindowQuitTest, QuitFromAnotherThreadDeletesTheWindowAndItsViews)
{
	std::atomic<int> deaths = 0;
	std::atomic<bool> parentAlive = false;
	BWindow* window =
		new BWindow(BRect(0, 0, 99, 99), "other", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	ParentView* parent = new ParentView(&parentAlive);
	parent->AddChild(new DeathView(&deaths, &parentAlive));
	window->AddChild(parent);
	window->AddChild(new DeathView(&deaths, nullptr));
	window->Show();
	WaitIdle();
	ASSERT_TRUE(window->Lock());
	window->Quit();
	// Checked straight after Quit() without a wait: called from another thread, it returns when
	// the window and its views are gone. The two deaths are the view inside the parent and the one
	// directly in the window.
	EXPECT_EQ(deaths.load(), 2);
	EXPECT_FALSE(parentAlive.load());
}

TEST(WindowQuitTest, QuitFromItsOwnThreadDeletesTheWindowAfterTheMessage)
{
	std::atomic<int> deaths = 0;
	SelfQuittingWindow* window = new SelfQuittingWindow;
	window->AddChild(new DeathView(&deaths, nullptr));
	// Made while the window exists. Afterwards the window's pointer can no longer be used, but the
	// messenger can still be asked whether its target is there.
	const BMessenger messenger(window);
	window->Show();
	ASSERT_EQ(messenger.SendMessage(SelfQuittingWindow::kQuitYourself), B_OK);
	WaitIdle();
	EXPECT_EQ(deaths.load(), 1);
	EXPECT_FALSE(messenger.IsValid());
}

TEST(WindowQuitTest, QuitRequestedEndsTheWindow)
{
	std::atomic<int> deaths = 0;
	BWindow* window =
		new BWindow(BRect(0, 0, 99, 99), "close", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	window->AddChild(new DeathView(&deaths, nullptr));
	const BMessenger messenger(window);
	window->Show();
	// The window does not override QuitRequested(), so the default answer lets it quit.
	ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED), B_OK);
	WaitIdle();
	EXPECT_EQ(deaths.load(), 1);
}

TEST(WindowQuitTest, AWindowThatNeverRanIsDeletedByQuit)
{
	std::atomic<int> deaths = 0;
	BWindow* window =
		new BWindow(BRect(0, 0, 99, 99), "never", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	window->AddChild(new DeathView(&deaths, nullptr));
	// The constructor's lock is still held and no thread was started, so the caller's own thread
	// has to delete the window.
	window->Quit();
	EXPECT_EQ(deaths.load(), 1);
}

// The keyboard focus: clicks, Tab and Shift+Tab in view order, jump groups, buttons and Enter,
// and the window's activation.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <Button.h>
#include <InterfaceDefs.h>
#include <ListView.h>
#include <TextView.h>

#include "KeyboardTesting.h"
#include "platform/controls/ControlsFixture.h"

namespace {

using saffron::Desktop;

// Drives the keyboard focus through scripted keys and clicks and reads back which view holds it.
// FocusAfter sends one key at a time, waits until the desktop is idle and records the name
// FocusName finds, so a whole Tab path can be compared as one list. TabOrderTest adds a fixed set
// of views that its tests walk through; the other tests build their own panel and then call Show.
// Windows handle input in their own threads, so window and view state is read under the window's
// lock.
class FocusTest : public ControlsTest {
protected:
	std::string FocusName()
	{
		BAutolock lock(fWindow);
		BView* focus = fWindow->CurrentFocus();
		// A focus view without a name gives the same empty string as no focus at all, so views
		// under test need names.
		return focus != nullptr && focus->Name() != nullptr ? focus->Name() : "";
	}

	// The focus after each key of `keys`, typed with `modifiers`.
	std::vector<std::string> FocusAfter(const char* key, uint32 modifiers, int count)
	{
		std::vector<std::string> names;
		for (int i = 0; i < count; i++) {
			EXPECT_EQ(Desktop::Key(key, modifiers), B_OK);
			// The key is handled in the window's thread; reading the focus before the desktop is
			// idle could still give the old one.
			Desktop::WaitIdle();
			names.push_back(FocusName());
		}
		return names;
	}

	BButton* AddButton(BView* parent, BRect frame, const char* name)
	{
		auto* button = new BButton(frame, name, name, new BMessage('butn'));
		parent->AddChild(button);
		return button;
	}
};

// buttons "one" and "two", a group (a jump target) holding "three" and "four", a list, a view
// that is not navigable, a hidden and a disabled button, and "five" last.
class TabOrderTest : public FocusTest {
protected:
	void SetUp() override
	{
		FocusTest::SetUp();
		// The order of the AddChild calls is the order Tab follows, so moving one of these lines
		// changes the lists the tests expect.
		AddButton(fPanel, BRect(10, 10, 59, 29), "one");
		AddButton(fPanel, BRect(70, 10, 119, 29), "two");
		// With B_NAVIGABLE_JUMP alone the group is a target for jumps but no Tab stop itself; the
		// focus goes to a button inside it.
		auto* group = new BView(BRect(10, 40, 209, 89), "group", B_FOLLOW_NONE, B_NAVIGABLE_JUMP);
		fPanel->AddChild(group);
		AddButton(group, BRect(5, 5, 54, 24), "three");
		AddButton(group, BRect(65, 5, 114, 24), "four");
		fPanel->AddChild(new BListView(BRect(10, 100, 109, 149), "list"));
		fPanel->AddChild(new KeyView(BRect(120, 100, 169, 149), "plain", B_WILL_DRAW));
		AddButton(fPanel, BRect(180, 100, 229, 119), "hidden")->Hide();
		AddButton(fPanel, BRect(180, 130, 229, 149), "disabled")->SetEnabled(false);
		AddButton(fPanel, BRect(240, 100, 289, 119), "five");
		Show();
	}
};

TEST_F(TabOrderTest, TabVisitsTheNavigableViewsInViewOrderAndWrapsAround)
{
	EXPECT_EQ(FocusName(), "");
	// Nothing has the focus at first, so the first Tab enters at "one". There are six stops, and
	// the seventh press shows the wrap.
	const std::vector<std::string> expected{"one", "two", "three", "four", "list", "five", "one"};
	EXPECT_EQ(FocusAfter("\t", 0, 7), expected);
}

TEST_F(TabOrderTest, ShiftTabGoesBackwards)
{
	// Without a focus to start from, going backwards enters at the last stop, "five".
	const std::vector<std::string> expected{"five", "list", "four", "three", "two", "one", "five"};
	EXPECT_EQ(FocusAfter("\t", B_SHIFT_KEY, 7), expected);
}

TEST_F(TabOrderTest, CommandTabJumpsFromGroupToGroup)
{
	// The only group is its own next; from outside any group the jump lands in it.
	Click(OnScreen(fWindow->FindView("five"), BPoint(5, 5)));
	ASSERT_EQ(FocusName(), "five");
	EXPECT_EQ(FocusAfter("\t", B_COMMAND_KEY, 1), std::vector<std::string>{"three"});
	EXPECT_EQ(FocusAfter("\t", 0, 1), std::vector<std::string>{"four"});
	// The focus is on "four", inside the group, so this jump returns to the group's first button
	// instead of moving on by one.
	EXPECT_EQ(FocusAfter("\t", B_COMMAND_KEY, 1), std::vector<std::string>{"three"});
}

TEST_F(TabOrderTest, AClickFocusesANavigableViewOnly)
{
	Click(OnScreen(fWindow->FindView("list"), BPoint(5, 5)));
	EXPECT_EQ(FocusName(), "list");
	// "plain" was made without B_NAVIGABLE, and "disabled" below is switched off; neither click
	// takes the focus from "list".
	Click(OnScreen(fWindow->FindView("plain"), BPoint(5, 5)));
	EXPECT_EQ(FocusName(), "list");
	Click(OnScreen(fWindow->FindView("disabled"), BPoint(5, 5)));
	EXPECT_EQ(FocusName(), "list");
	Click(OnScreen(fWindow->FindView("two"), BPoint(5, 5)));
	EXPECT_EQ(FocusName(), "two");
	BAutolock lock(fWindow);
	EXPECT_TRUE(fWindow->FindView("two")->IsFocus());
	EXPECT_FALSE(fWindow->FindView("list")->IsFocus());
}

TEST_F(FocusTest, TabInAnEditableTextViewTypesButShiftTabLeaves)
{
	auto* text = new BTextView(BRect(10, 10, 109, 59), "text", BRect(0, 0, 99, 49), B_FOLLOW_NONE,
		B_WILL_DRAW | B_NAVIGABLE);
	fPanel->AddChild(text);
	AddButton(fPanel, BRect(10, 70, 59, 89), "after");
	Show();
	{
		BAutolock lock(fWindow);
		text->MakeFocus();
	}
	EXPECT_EQ(FocusAfter("\t", 0, 1), std::vector<std::string>{"text"});
	// "text" is the first stop, so going backwards wraps round to the last one, "after".
	EXPECT_EQ(FocusAfter("\t", B_SHIFT_KEY, 1), std::vector<std::string>{"after"});
}

TEST_F(FocusTest, SpaceAndEnterPressTheFocusedButton)
{
	BButton* button = AddButton(fPanel, BRect(10, 10, 89, 34), "press");
	KeyView* other = new KeyView(BRect(100, 10, 149, 34), "other");
	fPanel->AddChild(other);
	Show();
	Key(" ");
	EXPECT_EQ(fWindow->CountReceived('butn'), 0) << "no button has the focus yet";
	Key("\t");
	ASSERT_EQ(FocusName(), "press");
	Key(" ");
	EXPECT_EQ(fWindow->CountReceived('butn'), 1);
	// Enter presses the focused button just as Space does, although it is not the default button,
	// so the count goes from 1 to 2.
	Key("\n");
	EXPECT_EQ(fWindow->CountReceived('butn'), 2);
	{
		BAutolock lock(fWindow);
		button->SetEnabled(false);
	}
	Key(" ");
	EXPECT_EQ(fWindow->CountReceived('butn'), 2);
}

TEST_F(FocusTest, EnterPressesTheDefaultButtonWhateverHasTheFocus)
{
	BButton* button = AddButton(fPanel, BRect(10, 10, 89, 34), "ok");
	KeyView* other = new KeyView(BRect(100, 10, 149, 34), "other");
	fPanel->AddChild(other);
	{
		BAutolock lock(fWindow);
		button->MakeDefault(true);
		other->MakeFocus();
	}
	Show();
	Key("\n");
	Key("x");
	EXPECT_EQ(fWindow->CountReceived('butn'), 1);
	BAutolock lock(fWindow);
	// Enter went to the default button and never reached the focus view, so "x" is the only key
	// kept here.
	EXPECT_EQ(other->keys, std::vector<std::string>{"x"});
}

TEST_F(FocusTest, TheFocusedButtonIsUnderlinedInTheNavigationColour)
{
	BButton* button = AddButton(fPanel, BRect(10, 10, 89, 34), "mark");
	Show();
	const BRect area = OnScreen(button, button->Bounds());
	const Rgb mark = ToRgb(keyboard_navigation_color());
	// The colour must be absent before the button has the focus, or the count after Tab would
	// prove nothing.
	EXPECT_EQ(ScreenShot(area).Count(mark), 0);
	Key("\t");
	EXPECT_GT(ScreenShot(area).Count(mark), 10);
}

TEST_F(FocusTest, ShowingAnotherWindowMovesTheActivationAndEveryViewHearsIt)
{
	KeyView* view = new KeyView(BRect(10, 10, 49, 29), "view");
	fPanel->AddChild(view);
	Show();
	{
		BAutolock lock(fWindow);
		EXPECT_TRUE(fWindow->IsActive());
	}
	auto* second = new BWindow(
		BRect(500, 100, 599, 199), "second", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	second->Show();
	Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		EXPECT_FALSE(fWindow->IsActive());
	}
	// A click brings the first window back.
	Click(OnScreen(view, BPoint(2, 2)));
	{
		BAutolock lock(fWindow);
		EXPECT_TRUE(fWindow->IsActive());
		// Shown first (true), then "second" opens (false), then the click (true). A doubled or
		// missing notice would change the list.
		EXPECT_EQ(view->activations, (std::vector<bool>{true, false, true}));
	}
	ASSERT_TRUE(second->Lock());
	EXPECT_FALSE(second->IsActive());
	second->Quit();
}

TEST_F(FocusTest, AWindowThatAvoidsTheFocusIsNeverActivated)
{
	Show();
	auto* bubble = new BWindow(BRect(500, 100, 599, 199), "bubble", B_NO_BORDER_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_AVOID_FOCUS);
	bubble->Show();
	Desktop::WaitIdle();
	// The point lies inside the bubble's frame, which spans 500 to 599 across and 100 to 199 down,
	// so neither Show nor a click on it may activate the window.
	Desktop::Click(BPoint(550, 150), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		EXPECT_TRUE(fWindow->IsActive());
	}
	ASSERT_TRUE(bubble->Lock());
	EXPECT_FALSE(bubble->IsActive());
	bubble->Quit();
}

} // namespace

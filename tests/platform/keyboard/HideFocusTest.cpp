// Hiding views and the keyboard focus: a hidden view loses the focus and hears no keys, and
// Hide and Show nest.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <InterfaceDefs.h>

#include "KeyboardTesting.h"
#include "platform/controls/ControlsFixture.h"

namespace {

using saffron::Desktop;

// A key view that keeps the focus changes it is told of.
class FocusView : public KeyView {
public:
	using KeyView::KeyView;

	void MakeFocus(bool focus = true) override
	{
		focusCalls.push_back(focus);
		KeyView::MakeFocus(focus);
	}

	std::vector<bool> focusCalls;
};

// "outer" on the panel, and "inner" inside the view "box".
class HideFocusTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		fOuter = new FocusView(BRect(10, 10, 59, 59), "outer");
		fPanel->AddChild(fOuter);
		fBox = new BView(BRect(70, 10, 169, 109), "box", B_FOLLOW_NONE, B_WILL_DRAW);
		fPanel->AddChild(fBox);
		fInner = new FocusView(BRect(10, 10, 59, 59), "inner");
		fBox->AddChild(fInner);
		Show();
	}

	void Type(const char* bytes, uint32 modifiers = 0)
	{
		EXPECT_EQ(Desktop::Key(bytes, modifiers), B_OK);
		Desktop::WaitIdle();
	}

	FocusView* fOuter = nullptr;
	BView* fBox = nullptr;
	FocusView* fInner = nullptr;
};

TEST_F(HideFocusTest, HidingTheFocusViewTakesTheFocusAndItsKeys)
{
	{
		BAutolock lock(fWindow);
		fOuter->MakeFocus(true);
		fOuter->focusCalls.clear();
		fOuter->Hide();
		EXPECT_EQ(fWindow->CurrentFocus(), nullptr);
		EXPECT_FALSE(fOuter->IsFocus());
		EXPECT_EQ(fOuter->focusCalls, std::vector<bool>{false});
	}
	Type("a");
	BAutolock lock(fWindow);
	EXPECT_TRUE(fOuter->keys.empty());
}

TEST_F(HideFocusTest, HidingAParentTakesTheFocusFromTheViewInsideIt)
{
	{
		BAutolock lock(fWindow);
		fInner->MakeFocus(true);
		fInner->focusCalls.clear();
		fBox->Hide();
		EXPECT_EQ(fWindow->CurrentFocus(), nullptr);
		EXPECT_EQ(fInner->focusCalls, std::vector<bool>{false});
		// Showing it again does not give the focus back.
		fBox->Show();
		EXPECT_EQ(fWindow->CurrentFocus(), nullptr);
	}
	Type("a");
	BAutolock lock(fWindow);
	EXPECT_TRUE(fInner->keys.empty());
}

TEST_F(HideFocusTest, HidingAnotherViewLeavesTheFocus)
{
	BAutolock lock(fWindow);
	fOuter->MakeFocus(true);
	fBox->Hide();
	EXPECT_EQ(fWindow->CurrentFocus(), fOuter);
}

TEST_F(HideFocusTest, AHiddenViewMadeFocusHearsNoKeysUntilShown)
{
	{
		BAutolock lock(fWindow);
		fBox->Hide();
		fInner->MakeFocus(true);
		EXPECT_EQ(fWindow->CurrentFocus(), fInner);
	}
	Type("a");
	Type("\x1e");
	// A shortcut for the focus view goes to the window instead.
	Type("x", B_COMMAND_KEY);
	{
		BAutolock lock(fWindow);
		EXPECT_TRUE(fInner->keys.empty());
		EXPECT_TRUE(fInner->received.empty());
		fBox->Show();
	}
	Type("b");
	BAutolock lock(fWindow);
	EXPECT_EQ(fInner->keys, std::vector<std::string>{"b"});
}

TEST_F(HideFocusTest, HideAndShowNest)
{
	BAutolock lock(fWindow);
	fOuter->MakeFocus(true);
	fOuter->focusCalls.clear();
	fOuter->Hide();
	fOuter->Hide();
	fOuter->Show();
	EXPECT_TRUE(fOuter->IsHidden());
	fOuter->Show();
	EXPECT_FALSE(fOuter->IsHidden());
	// The focus went once, at the first Hide.
	EXPECT_EQ(fOuter->focusCalls, std::vector<bool>{false});
	// A Show with no Hide to undo does nothing: the next Hide hides.
	fOuter->Show();
	fOuter->Hide();
	EXPECT_TRUE(fOuter->IsHidden());
	fOuter->Show();
	EXPECT_FALSE(fOuter->IsHidden());
}

} // namespace

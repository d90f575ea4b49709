// BOptionPopUp: options kept as a menu field's items, chosen by mouse, keyboard and code, and
// the value protocol that turns a chosen item into the control's invocation.
#include <cstring>

#include <gtest/gtest.h>

#include <GroupLayout.h>
#include <MenuField.h>
#include <Messenger.h>
#include <OptionPopUp.h>
#include <PopUpMenu.h>

#include "MenuFixture.h"

namespace {

// Sets the control's invocations apart from whatever else the window receives.
constexpr uint32 kShape = 'shap';

struct Option {
	const char* name;
	int32 value;
};

// The values differ from the indexes, so a mix-up of the two shows: Square is at index 1 but has
// the value 20.
constexpr Option kShapes[] = {{"Circle", 10}, {"Square", 20}, {"Triangle", 30}};

class OptionPopUpTest : public MenuTest {
protected:
	// The base fixture comes first, since the window it provides is used here. The control is
	// handed to the window, so the fixture keeps only a borrowed pointer and does not delete it.
	void SetUp() override
	{
		MenuTest::SetUp();
		fPopUp = new BOptionPopUp(BRect(20, 60, 250, 80), "shape", "Shape:", new BMessage(kShape));
		BAutolock lock(fWindow);
		fWindow->AddChild(fPopUp);
		// Added once the control is in its window: these items must find the control too.
		for (const Option& option : kShapes)
			EXPECT_EQ(fPopUp->AddOption(option.name, option.value), B_OK);
	}

	// The middle of the field's button, on the screen.
	BPoint Button()
	{
		BAutolock lock(fWindow);
		BMenuBar* bar = fPopUp->MenuField()->MenuBar();
		const BRect frame = bar->ConvertToScreen(bar->Bounds());
		// The point lies 20 in from the bar's left edge and halfway down, rounded down to whole
		// pixels: a bar from 60 to 81 gives 70.
		return BPoint(std::floor(frame.left + 20), std::floor((frame.top + frame.bottom) / 2));
	}

	BMenu* Menu() { return fPopUp->MenuField()->Menu(); }

	// The window heard the control's message once, carrying `value`, and the control has it.
	void ExpectOneInvocation(int32 value)
	{
		const std::vector<BMessage> sent = fWindow->Received(kShape);
		// A wrong count returns from this helper before sent[0] is read, but the calling test goes
		// on.
		ASSERT_EQ(sent.size(), 1u);
		// The fallback of -1 is no option's value, so a message without the field fails too.
		EXPECT_EQ(sent[0].GetInt32("be:value", -1), value);
		EXPECT_EQ(sent[0].GetPointer("source"), fPopUp);
		EXPECT_TRUE(sent[0].HasInt64("when"));
		BAutolock lock(fWindow);
		EXPECT_EQ(fPopUp->Value(), value);
	}

	BOptionPopUp* fPopUp = nullptr;
};

TEST_F(OptionPopUpTest, KeepsItsOptionsInOrderAndChoosesTheFirstAdded)
{
	BAutolock lock(fWindow);
	ASSERT_EQ(fPopUp->CountOptions(), 3);
	for (int32 i = 0; i < 3; i++) {
		const char* name = nullptr;
		int32 value = 0;
		// The index counts options in the order they were added, and the name and value come back
		// through the two pointers.
		ASSERT_TRUE(fPopUp->GetOptionAt(i, &name, &value));
		EXPECT_STREQ(name, kShapes[i].name);
		EXPECT_EQ(value, kShapes[i].value);
	}
	// Index 3 equals the count, one past the last option. Both outputs may be null when only the
	// answer matters.
	EXPECT_FALSE(fPopUp->GetOptionAt(3, nullptr, nullptr));
	EXPECT_FALSE(fPopUp->GetOptionAt(-1, nullptr, nullptr));

	const char* name = nullptr;
	int32 value = 0;
	// The result is the option's index, 0, while the value it fills in is 10.
	EXPECT_EQ(fPopUp->SelectedOption(&name, &value), 0);
	EXPECT_STREQ(name, "Circle");
	EXPECT_EQ(value, 10);
	EXPECT_EQ(fPopUp->Value(), 10);
	EXPECT_STREQ(fPopUp->MenuField()->MenuItem()->Label(), "Circle");
	// Choosing the first option from code sends nothing.
	EXPECT_TRUE(fWindow->Received(kShape).empty());
}

TEST_F(OptionPopUpTest, InsertsAtAnIndexAndRefusesBadArguments)
{
	BAutolock lock(fWindow);
	// Star at 1 makes four options, so index 4 is the end and Dot is appended. With five options
	// the end is 5, which makes 6 a bad index. The refused calls add nothing, as the count below
	// shows.
	EXPECT_EQ(fPopUp->AddOptionAt("Star", 40, 1), B_OK);
	EXPECT_EQ(fPopUp->AddOptionAt("Dot", 50, 4), B_OK);
	EXPECT_EQ(fPopUp->AddOptionAt("Far", 60, 6), B_BAD_INDEX);
	EXPECT_EQ(fPopUp->AddOptionAt("Before", 60, -1), B_BAD_INDEX);
	EXPECT_EQ(fPopUp->AddOptionAt(nullptr, 60, 0), B_BAD_VALUE);
	const char* expected[] = {"Circle", "Star", "Square", "Triangle", "Dot"};
	ASSERT_EQ(fPopUp->CountOptions(), 5);
	for (int32 i = 0; i < 5; i++) {
		const char* name = nullptr;
		ASSERT_TRUE(fPopUp->GetOptionAt(i, &name, nullptr));
		EXPECT_STREQ(name, expected[i]);
	}
	// The chosen option stays chosen as others come before it.
	EXPECT_EQ(fPopUp->SelectedOption(), 0);
	EXPECT_EQ(fPopUp->Value(), 10);
}

TEST_F(OptionPopUpTest, SetValueAndSelectOptionForChooseWithoutInvoking)
{
	BAutolock lock(fWindow);
	// SetValue goes by the option's value, not by its index: 30 belongs to Triangle at index 2.
	// The mark in the menu and the label on the button follow the value.
	fPopUp->SetValue(30);
	EXPECT_EQ(fPopUp->SelectedOption(), 2);
	EXPECT_EQ(Menu()->FindMarked(), Menu()->ItemAt(2));
	EXPECT_STREQ(fPopUp->MenuField()->MenuItem()->Label(), "Triangle");

	EXPECT_EQ(fPopUp->SelectOptionFor("Square"), B_OK);
	EXPECT_EQ(fPopUp->Value(), 20);
	EXPECT_EQ(fPopUp->SelectedOption(), 1);
	// The type of the argument decides the overload: int32 looks for a value, a character pointer
	// for a name. The same casts are needed below for 99 and for the null name.
	EXPECT_EQ(fPopUp->SelectOptionFor(int32(10)), B_OK);
	EXPECT_EQ(fPopUp->SelectedOption(), 0);

	// No such option: nothing changes.
	EXPECT_EQ(fPopUp->SelectOptionFor("Hexagon"), B_BAD_VALUE);
	EXPECT_EQ(fPopUp->SelectOptionFor(int32(99)), B_BAD_VALUE);
	EXPECT_EQ(fPopUp->SelectOptionFor(static_cast<const char*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(fPopUp->Value(), 10);
	EXPECT_EQ(fPopUp->SelectedOption(), 0);
	EXPECT_TRUE(fWindow->Received(kShape).empty());
}

TEST_F(OptionPopUpTest, AValueNoOptionHasLeavesNoneChosen)
{
	BAutolock lock(fWindow);
	// The control keeps a value that no option has. Only the mark and the shown label are cleared.
	fPopUp->SetValue(99);
	EXPECT_EQ(fPopUp->Value(), 99);
	EXPECT_EQ(Menu()->FindMarked(), nullptr);
	const char* name = "untouched";
	// With nothing chosen the index is -1 and the outputs are left as they were, so a caller must
	// test the index before using the name.
	EXPECT_EQ(fPopUp->SelectedOption(&name), -1);
	EXPECT_STREQ(name, "untouched");
	EXPECT_STREQ(fPopUp->MenuField()->MenuItem()->Label(), "");
	// An option with that value, added later, is the choice.
	EXPECT_EQ(fPopUp->AddOption("Hexagon", 99), B_OK);
	// The kept value 99 matches the new option, which becomes the choice as the fourth one, index
	// 3, without another SetValue.
	EXPECT_EQ(fPopUp->SelectedOption(), 3);
	EXPECT_STREQ(fPopUp->MenuField()->MenuItem()->Label(), "Hexagon");
}

TEST_F(OptionPopUpTest, RemovingTheChosenOptionLeavesNoneChosen)
{
	BAutolock lock(fWindow);
	fPopUp->SetValue(20);
	// Circle goes, so Square moves from index 1 to 0 and stays chosen with its value 20.
	fPopUp->RemoveOptionAt(0);
	EXPECT_EQ(fPopUp->SelectedOption(), 0);
	EXPECT_EQ(fPopUp->Value(), 20);
	// Now index 0 is Square itself. The choice does not pass to Triangle, and the value stays 20
	// although no option has it.
	fPopUp->RemoveOptionAt(0);
	ASSERT_EQ(fPopUp->CountOptions(), 1);
	EXPECT_EQ(fPopUp->SelectedOption(), -1);
	EXPECT_EQ(fPopUp->Value(), 20);
	EXPECT_STREQ(fPopUp->MenuField()->MenuItem()->Label(), "");
	// Past the end nothing happens.
	fPopUp->RemoveOptionAt(5);
	fPopUp->RemoveOptionAt(-1);
	EXPECT_EQ(fPopUp->CountOptions(), 1);
}

TEST_F(OptionPopUpTest, ClickingAnOptionSendsTheModelMessageWithItsValue)
{
	// The new control must be laid out and drawn before its place on the screen can be clicked.
	saffron::Desktop::WaitIdle();
	Click(Button());
	ASSERT_TRUE(IsOpen(Menu()));
	// The item has a place on the screen only while the menu is open, hence the assertion before
	// it.
	Click(ItemOnScreen(Menu()->ItemAt(2)));
	EXPECT_FALSE(IsOpen(Menu()));

	ExpectOneInvocation(30);
	// The item's own message went to the control, not to the window.
	EXPECT_TRUE(fWindow->Received(B_OPTION_CONTROL_VALUE).empty());
	BAutolock lock(fWindow);
	EXPECT_EQ(fPopUp->SelectedOption(), 2);
	EXPECT_STREQ(fPopUp->MenuField()->MenuItem()->Label(), "Triangle");
}

TEST_F(OptionPopUpTest, TheKeyboardOpensTheMenuAndChooses)
{
	saffron::Desktop::WaitIdle();
	// Tab brings the focus to the field, the one navigable view.
	Key("\t");
	{
		// The lock covers only the look at the focus, since the window's thread must be free to
		// handle the next key.
		BAutolock lock(fWindow);
		EXPECT_EQ(fWindow->CurrentFocus(), fPopUp->MenuField());
	}
	Key(" ");
	ASSERT_TRUE(IsOpen(Menu()));
	// The menu opens with its first item selected, so one Down reaches Square, and Enter chooses
	// it with the value 20.
	Key("\x1f");
	Key("\n");
	EXPECT_FALSE(IsOpen(Menu()));
	ExpectOneInvocation(20);
}

TEST_F(OptionPopUpTest, AValueMessageSetsTheValueAndInvokes)
{
	saffron::Desktop::WaitIdle();
	// The messages go through the window's queue and are handled in its thread, so their effect
	// can be checked only after the wait below.
	BMessenger control(fPopUp);
	BMessage choice(B_OPTION_CONTROL_VALUE);
	choice.AddInt32("be:value", 30);
	ASSERT_EQ(control.SendMessage(&choice), B_OK);
	// Without a value the message is ignored.
	BMessage empty(B_OPTION_CONTROL_VALUE);
	// Both messages are handled before the check, so exactly one invocation shows that the second
	// neither invoked the control nor replaced the value 30.
	ASSERT_EQ(control.SendMessage(&empty), B_OK);
	saffron::Desktop::WaitIdle();

	ExpectOneInvocation(30);
	BAutolock lock(fWindow);
	EXPECT_EQ(fPopUp->SelectedOption(), 2);
}

TEST_F(OptionPopUpTest, ADisabledControlDoesNotOpen)
{
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		// Disabling must pass down from the control to its field and to the field's menu.
		fPopUp->SetEnabled(false);
		EXPECT_FALSE(fPopUp->IsEnabled());
		EXPECT_FALSE(fPopUp->MenuField()->IsEnabled());
		EXPECT_FALSE(Menu()->IsEnabled());
	}
	Click(Button());
	EXPECT_FALSE(IsOpen(Menu()));
	{
		BAutolock lock(fWindow);
		fPopUp->SetEnabled(true);
	}
	// The same point opens the menu once the control is enabled, so the first click failed because
	// of the state and not because it missed.
	Click(Button());
	EXPECT_TRUE(IsOpen(Menu()));
	// Escape closes the menu so that the fixture is not taken down with it open.
	Key("\x1b");
}

TEST_F(OptionPopUpTest, SetLabelRelabelsTheFieldAndMovesItsDivider)
{
	BAutolock lock(fWindow);
	BMenuField* field = fPopUp->MenuField();
	const float before = field->Divider();
	fPopUp->SetLabel("A much longer label:");
	EXPECT_STREQ(fPopUp->Label(), "A much longer label:");
	EXPECT_STREQ(field->Label(), "A much longer label:");
	// The divider lies beyond the end of the label and the menu bar starts exactly on it, so a
	// longer label pushes the button to the right.
	EXPECT_GT(field->Divider(), field->StringWidth("A much longer label:"));
	EXPECT_GT(field->Divider(), before);
	EXPECT_EQ(field->MenuBar()->Frame().left, field->Divider());
}

TEST_F(OptionPopUpTest, PreferredSizeHoldsTheLabelAndTheWidestOption)
{
	BAutolock lock(fWindow);
	float width = 0;
	float height = 0;
	fPopUp->GetPreferredSize(&width, &height);
	BMenuField* field = fPopUp->MenuField();
	EXPECT_GT(width, field->Divider() + field->StringWidth("Triangle"));
	EXPECT_GT(height, 10);
	fPopUp->AddOption("A very long option indeed", 40);
	float wider = 0;
	// The size is worked out from the options present at the time of the call, so the new option
	// counts at once. A dimension that is not wanted may be null.
	fPopUp->GetPreferredSize(&wider, nullptr);
	EXPECT_GT(wider, field->Divider() + field->StringWidth("A very long option indeed"));

	fPopUp->ResizeToPreferred();
	EXPECT_EQ(fPopUp->Bounds().Width(), wider);
	// Bounds start at (0, 0), so equal rectangles mean that the field sits at the control's origin
	// and grew along with it.
	EXPECT_EQ(field->Frame(), fPopUp->Bounds());
}

TEST_F(OptionPopUpTest, FramelessControlTakesTheFieldsSizesInALayout)
{
	BOptionPopUp* popUp = new BOptionPopUp("size", "Size:", new BMessage(kShape));
	// Three options are added before the control has a window and a fourth once it is in the
	// layout. The minimum width must take in the late one as well.
	for (const Option& option : kShapes)
		popUp->AddOption(option.name, option.value);
	{
		BAutolock lock(fWindow);
		BView* box = new BView(BRect(20, 100, 380, 200), "box", B_FOLLOW_NONE, 0);
		box->SetLayout(new BGroupLayout(B_VERTICAL, 0));
		fWindow->AddChild(box);
		box->AddChild(popUp);
		popUp->AddOption("Much wider than the others", 40);
	}
	// Layout happens in the window's thread, so the frames are read only after it has settled.
	saffron::Desktop::WaitIdle();
	BAutolock lock(fWindow);
	BMenuField* field = popUp->MenuField();
	// The control has no sizes of its own here: its minimum width and preferred height are the
	// field's.
	EXPECT_EQ(popUp->MinSize().width, field->MinSize().width);
	EXPECT_GT(popUp->MinSize().width, field->StringWidth("Much wider than the others"));
	EXPECT_EQ(popUp->PreferredSize().height, field->PreferredSize().height);
	// Laid out, the field fills the control.
	EXPECT_EQ(field->Frame(), popUp->Bounds());
	EXPECT_GT(popUp->Bounds().Width(), field->StringWidth("Much wider than the others"));
}

} // namespace

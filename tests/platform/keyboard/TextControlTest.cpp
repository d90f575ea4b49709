// Text controls: typing, the modification and invocation messages, Tab order among other
// controls, the disabled state and the preferred size.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Autolock.h>
#include <Button.h>
#include <ListView.h>
#include <TextControl.h>

#include "KeyboardTesting.h"
#include "platform/controls/ControlsFixture.h"

namespace {

using saffron::Desktop;

// Types into BTextControl objects and checks their text, their messages, their place in the Tab
// order and how they are drawn. Every control made by AddControl sends one message when invoked
// and another when modified, and Sources lists which control sent each of them, in order. The
// focus really lies on the text view inside a control, so FocusName reports the control's name
// instead. Key waits for the desktop to go idle, but Desktop::Type does not, so tests wait
// themselves before reading results.
constexpr uint32 kInvoked = 'tcin';
constexpr uint32 kModified = 'tcmd';

class TextControlTest : public ControlsTest {
protected:
	void Key(const char* bytes, uint32 modifiers = 0)
	{
		EXPECT_EQ(Desktop::Key(bytes, modifiers), B_OK);
		Desktop::WaitIdle();
	}

	BTextControl* AddControl(BView* parent, BRect frame, const char* name, const char* text = "")
	{
		// The name also serves as the label, so a control's name takes up room beside its field.
		auto* control = new BTextControl(frame, name, name, text, new BMessage(kInvoked));
		control->SetModificationMessage(new BMessage(kModified));
		// A fixed divider puts each field at the same offset whatever the label's length.
		control->SetDivider(50);
		parent->AddChild(control);
		return control;
	}

	std::string FocusName()
	{
		BAutolock lock(fWindow);
		BView* focus = fWindow->CurrentFocus();
		if (focus == nullptr)
			return "";
		// A text control's field stands for its control.
		if (focus->Parent() != nullptr && dynamic_cast<BTextControl*>(focus->Parent()) != nullptr)
			return focus->Parent()->Name();
		return focus->Name() != nullptr ? focus->Name() : "";
	}

	// The "source" of the messages with `what`, in order.
	std::vector<void*> Sources(uint32 what)
	{
		std::vector<void*> sources;
		for (const BMessage& message : fWindow->Received()) {
			if (message.what != what)
				continue;
			// Stays null if the message has no source, so the caller's comparison with the
			// expected controls fails as well.
			void* source = nullptr;
			EXPECT_EQ(message.FindPointer("source", &source), B_OK);
			EXPECT_TRUE(message.HasInt64("when"));
			sources.push_back(source);
		}
		return sources;
	}
};

TEST_F(TextControlTest, TypingChangesTheTextAndSendsAModificationPerChange)
{
	BTextControl* control = AddControl(fPanel, BRect(10, 10, 209, 29), "name", "start");
	Show();
	Click(OnScreen(control->TextView(), BPoint(1, 5)));
	ASSERT_EQ(FocusName(), "name");
	// The End key: the click put the caret near the start of "start", and the typed text has to go
	// after it.
	Key("\x04");
	ASSERT_EQ(Desktop::Type(" h\xc3\xa9"), B_OK);
	Key("\x08");
	Desktop::WaitIdle();
	{
		BAutolock lock(fWindow);
		// " h\xc3\xa9" was appended and Backspace removed the last character with both its bytes,
		// which leaves "start h".
		EXPECT_STREQ(control->Text(), "start h");
	}
	// Three typed characters and one Backspace make four changes; the click and End change
	// nothing.
	EXPECT_EQ(Sources(kModified), std::vector<void*>(4, control));
	EXPECT_TRUE(Sources(kInvoked).empty());
	// Setting the text is no modification.
	{
		BAutolock lock(fWindow);
		control->SetText("other");
		EXPECT_STREQ(control->TextView()->Text(), "other");
	}
	Desktop::WaitIdle();
	EXPECT_EQ(fWindow->CountReceived(kModified), 4);
}

TEST_F(TextControlTest, EnterInvokesAndSoDoesLeavingAfterAChange)
{
	BTextControl* first = AddControl(fPanel, BRect(10, 10, 209, 29), "first");
	BTextControl* second = AddControl(fPanel, BRect(10, 40, 209, 59), "second");
	Show();
	Key("\t");
	ASSERT_EQ(FocusName(), "first");
	Key("a");
	Key("\n");
	EXPECT_EQ(Sources(kInvoked), std::vector<void*>{first});
	{
		BAutolock lock(fWindow);
		int32 start = -1;
		int32 end = -1;
		first->TextView()->GetSelection(&start, &end);
		EXPECT_EQ(start, 0) << "Enter selects the text";
		EXPECT_EQ(end, 1);
	}
	// Leaving without a change since Enter invokes nothing; after one, it does.
	Key("\t");
	EXPECT_EQ(FocusName(), "second");
	EXPECT_EQ(Sources(kInvoked).size(), 1u);
	Key("b");
	Key("\t", B_SHIFT_KEY);
	EXPECT_EQ(FocusName(), "first");
	// "first" was invoked by Enter, "second" by losing the focus after "b" was typed.
	EXPECT_EQ(Sources(kInvoked), (std::vector<void*>{first, second}));
	BAutolock lock(fWindow);
	EXPECT_STREQ(second->Text(), "b");
}

TEST_F(TextControlTest, EnterInATextControlAlsoPressesTheDefaultButton)
{
	BTextControl* control = AddControl(fPanel, BRect(10, 10, 209, 29), "field");
	auto* ok = new BButton(BRect(10, 40, 89, 64), "ok", "OK", new BMessage('okay'));
	fPanel->AddChild(ok);
	{
		BAutolock lock(fWindow);
		ok->MakeDefault(true);
		control->MakeFocus();
	}
	Show();
	Key("\n");
	// A single Enter does both: the control sends its own message and the default button is still
	// pressed.
	EXPECT_EQ(fWindow->CountReceived(kInvoked), 1);
	EXPECT_EQ(fWindow->CountReceived('okay'), 1);
}

TEST_F(TextControlTest, TabGoesThroughTextControlsButtonsAndAListWithAJumpGroup)
{
	AddControl(fPanel, BRect(10, 10, 209, 29), "name");
	fPanel->AddChild(new BButton(BRect(220, 10, 299, 34), "pick", "Pick", new BMessage('pick')));
	fPanel->AddChild(new BListView(BRect(10, 40, 109, 99), "list"));
	// The group is a jump target but no Tab stop, so plain Tab goes from "list" straight to
	// "street".
	auto* group = new BView(BRect(10, 110, 309, 179), "address", B_FOLLOW_NONE, B_NAVIGABLE_JUMP);
	fPanel->AddChild(group);
	AddControl(group, BRect(0, 0, 199, 19), "street");
	BTextControl* disabled = AddControl(group, BRect(0, 25, 199, 44), "disabled");
	AddControl(group, BRect(0, 50, 199, 69), "town");
	{
		BAutolock lock(fWindow);
		disabled->SetEnabled(false);
	}
	fPanel->AddChild(new BButton(BRect(220, 200, 299, 224), "ok", "OK", new BMessage('okay')));
	Show();
	std::vector<std::string> order;
	for (int i = 0; i < 7; i++) {
		Key("\t");
		order.push_back(FocusName());
	}
	// Seven presses cover six stops and the wrap to "name"; "disabled" is passed over between
	// "street" and "town".
	EXPECT_EQ(
		order, (std::vector<std::string>{"name", "pick", "list", "street", "town", "ok", "name"}));
	order.clear();
	for (int i = 0; i < 3; i++) {
		Key("\t", B_SHIFT_KEY);
		order.push_back(FocusName());
	}
	EXPECT_EQ(order, (std::vector<std::string>{"ok", "town", "street"}));
	// From inside the group a jump lands on the group again (the only one): its first field.
	Key("\t", B_SHIFT_KEY);
	// Shift+Tab has just moved the focus from "street" back to "list", so this jump starts outside
	// the group and lands on its first field.
	Key("\t", B_COMMAND_KEY);
	EXPECT_EQ(FocusName(), "street");
}

TEST_F(TextControlTest, ADisabledControlTakesNoKeysAndIsDrawnGrey)
{
	BTextControl* control = AddControl(fPanel, BRect(10, 10, 209, 29), "off", "fixed");
	{
		BAutolock lock(fWindow);
		control->SetEnabled(false);
	}
	Show();
	Click(OnScreen(control->TextView(), BPoint(2, 5)));
	Key("x");
	BAutolock lock(fWindow);
	EXPECT_STREQ(control->Text(), "fixed");
	EXPECT_EQ(fWindow->CurrentFocus(), nullptr);
	// The field takes on the panel's colour, which is what makes it look grey.
	EXPECT_EQ(ToRgb(control->TextView()->ViewColor()), ToRgb(kPanel));
}

TEST_F(TextControlTest, ThePreferredSizeHoldsTheLabelAndALineOfText)
{
	// The frame is 49 high, so that resizing to the preferred height has something to change.
	BTextControl* control = AddControl(fPanel, BRect(10, 10, 309, 59), "Label");
	BAutolock lock(fWindow);
	control->SetDivider(0);
	float width = 0;
	float height = 0;
	control->GetPreferredSize(&width, &height);
	font_height font;
	control->GetFontHeight(&font);
	const float line = std::ceil(font.ascent + font.descent + font.leading);
	EXPECT_GT(height, line);
	// The height allows one line plus a small margin: a line of 16 must give more than 16 and less
	// than 26.
	EXPECT_LT(height, line + 10);
	EXPECT_GT(width, control->StringWidth("Label") + 60);
	control->ResizeToPreferred();
	EXPECT_FLOAT_EQ(control->Bounds().Height(), height);
	// The field stays inside the control's frame.
	const BRect field = control->TextView()->Frame();
	EXPECT_GE(field.top, 1);
	EXPECT_LE(field.bottom, control->Bounds().bottom - 1);
	EXPECT_GT(field.left, control->StringWidth("Label"));
	alignment label;
	alignment text;
	control->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_CENTER);
	control->GetAlignment(&label, &text);
	EXPECT_EQ(label, B_ALIGN_RIGHT);
	EXPECT_EQ(text, B_ALIGN_CENTER);
	// The divider was set to 0 above, so this value was worked out since: the label's width
	// rounded up, plus 6. A label 27.3 wide gives 28 + 6 = 34.
	EXPECT_FLOAT_EQ(control->Divider(), std::ceil(control->StringWidth("Label")) + 6);
}

TEST_F(TextControlTest, TheFocusedFieldIsFramedInTheNavigationColour)
{
	BTextControl* control = AddControl(fPanel, BRect(10, 10, 209, 29), "mark");
	Show();
	const BRect area = OnScreen(control, control->Bounds());
	const Rgb mark = ToRgb(keyboard_navigation_color());
	EXPECT_EQ(ScreenShot(area).Count(mark), 0);
	Key("\t");
	// The frame runs round the whole field, so it must show far more pixels than a few stray ones.
	EXPECT_GT(ScreenShot(area).Count(mark), 100);
}

} // namespace

namespace {

TEST_F(TextControlTest, TheCaretStaysInSightWhenTheTextOutgrowsTheField)
{
	// The control is 119 wide and the divider takes 50, so the text typed below cannot fit.
	BTextControl* control = AddControl(fPanel, BRect(10, 10, 129, 29), "short");
	Show();
	Key("\t");
	ASSERT_EQ(Desktop::Type("a text far longer than the field it is typed in"), B_OK);
	Desktop::WaitIdle();
	BAutolock lock(fWindow);
	BTextView* field = control->TextView();
	// After typing, the caret stands behind the last character, at the offset equal to the text's
	// length.
	const BPoint caret = field->PointAt(field->TextLength());
	EXPECT_GE(caret.x, field->Bounds().left);
	EXPECT_LE(caret.x, field->Bounds().right);
	EXPECT_LT(field->TextRect().left, 0) << "the text moved left to show the caret";
	// Home brings the start back.
	lock.Unlock();
	// The lock is given up first because the window's thread needs it to handle the key that this
	// call waits for.
	Key("\x01");
	BAutolock again(fWindow);
	EXPECT_GE(field->PointAt(0).x, field->Bounds().left);
}

} // namespace

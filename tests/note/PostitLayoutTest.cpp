// The note window as built: its window, text view, button strip, buttons and growth.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Button.h>
#include <Font.h>
#include <Message.h>
#include <Screen.h>
#include <TextView.h>
#include <View.h>

#include "NoteTesting.h"

using namespace note_testing;

namespace {

// Button frames in the strip's coordinates: each is 75 wide with a gap of 10, so the left edges
// lie 85 apart, at 45, 130 and 215.
constexpr BRect kLeftPlace(45, 10, 120, 30);
constexpr BRect kMiddlePlace(130, 10, 205, 30);
constexpr BRect kRightPlace(215, 10, 290, 30);

// The four characters 1001 to 1003, first character in the most significant byte.
static_assert('1001' == 825241649);
static_assert('1002' == 825241650);
static_assert('1003' == 825241651);

// Checks the colour as the view holds it, with an alpha of 0. kNoteYellow has an alpha of 255, as
// on the screen, and would not match here.
void ExpectYellow(rgb_color color)
{
	EXPECT_EQ(color.red, 244);
	EXPECT_EQ(color.green, 204);
	EXPECT_EQ(color.blue, 66);
	EXPECT_EQ(color.alpha, 0);
}

// Relies on the text view being the window's first child; gives null if that child is of another
// class.
BTextView* TextViewOf(MPostit* note)
{
	return dynamic_cast<BTextView*>(note->ChildAt(0));
}

struct ExpectedButton {
	const char* name;
	const char* label;
	BRect frame;
	uint32 what;
};

// The buttons stand in order from left to right. There must be at least one, because the test
// takes the last as the default button.
struct ButtonCase {
	const char* description;
	const char* label1;
	const char* label2;
	const char* label3;
	std::vector<ExpectedButton> buttons;
};

// Lets the test framework print a case by its description when it fails.
std::ostream& operator<<(std::ostream& out, const ButtonCase& test)
{
	return out << test.description;
}

class PostitButtonTableTest : public NoteTest, public ::testing::WithParamInterface<ButtonCase> {};

} // namespace

TEST_P(PostitButtonTableTest, MakesTheButtonsTheLabelsCallForAlignedToTheRight)
{
	const ButtonCase& test = GetParam();
	BuiltNote note = BuildNote("text", test.label1, test.label2, test.label3);
	BView* strip = note->FindView("ButtonView");
	ASSERT_NE(strip, nullptr);
	// The count comes first, so a button too many fails even if the expected ones are all in
	// place.
	ASSERT_EQ(strip->CountChildren(), static_cast<int32>(test.buttons.size()));

	for (size_t index = 0; index < test.buttons.size(); index++) {
		const ExpectedButton& expected = test.buttons[index];
		SCOPED_TRACE(expected.name);
		auto* button = dynamic_cast<BButton*>(note->FindView(expected.name));
		ASSERT_NE(button, nullptr);
		EXPECT_EQ(strip->ChildAt(static_cast<int32>(index)), button);
		EXPECT_EQ(button->Frame(), expected.frame);
		EXPECT_STREQ(button->Label(), expected.label);
		ASSERT_NE(button->Message(), nullptr);
		EXPECT_EQ(button->Message()->what, expected.what);
		// The message holds its code and no fields as long as the button has not been pressed.
		EXPECT_EQ(button->Message()->CountNames(B_ANY_TYPE), 0);
		EXPECT_EQ(button->ResizingMode(), 4626u);
		EXPECT_EQ(button->Flags(), 0x22000000u);
	}
	// Names beyond the expected buttons must not exist: with one button, PostButton2 and
	// PostButton3 are looked for in vain.
	for (size_t index = test.buttons.size(); index < 3; index++)
		EXPECT_EQ(note->FindView(("PostButton" + std::to_string(index + 1)).c_str()), nullptr);

	// The right-hand button, made default last, is the one Enter presses.
	ASSERT_NE(note->DefaultButton(), nullptr);
	EXPECT_EQ(note->DefaultButton(), note->FindView(test.buttons.back().name));
	// The default button sits at the far right however many there are; further buttons push the
	// earlier ones to the left.
	EXPECT_EQ(note->DefaultButton()->Frame(), kRightPlace);
}

// The last three cases show that a null first label still makes a button, with an empty label, and
// that a third label counts only when there is a second.
INSTANTIATE_TEST_SUITE_P(Labels, PostitButtonTableTest,
	::testing::Values(ButtonCase{"one label", "OK", nullptr, nullptr,
						  {{"PostButton1", "OK", kRightPlace, '1001'}}},
		ButtonCase{"two labels", "Yes", "No", nullptr,
			{{"PostButton1", "Yes", kMiddlePlace, '1001'},
				{"PostButton2", "No", kRightPlace, '1002'}}},
		ButtonCase{"three labels", "Later", "Snooze", "Done",
			{{"PostButton1", "Later", kLeftPlace, '1001'},
				{"PostButton2", "Snooze", kMiddlePlace, '1002'},
				{"PostButton3", "Done", kRightPlace, '1003'}}},
		ButtonCase{"a third label without a second is ignored", "OK", nullptr, "Ignored",
			{{"PostButton1", "OK", kRightPlace, '1001'}}},
		ButtonCase{"a null first label is empty", nullptr, nullptr, nullptr,
			{{"PostButton1", "", kRightPlace, '1001'}}},
		ButtonCase{"a null first label with a second", nullptr, "No", nullptr,
			{{"PostButton1", "", kMiddlePlace, '1001'},
				{"PostButton2", "No", kRightPlace, '1002'}}}));

TEST_F(NoteTest, IsABorderlessFixedWindowOnEveryWorkspaceBuiltHidden)
{
	BuiltNote note = BuildNote("Remember the milk", "OK");
	EXPECT_EQ(note->Look(), 19);
	EXPECT_EQ(note->Feel(), 0);
	EXPECT_EQ(note->Flags(), 3u);
	EXPECT_EQ(note->Workspaces(), 0xFFFFFFFFu);
	EXPECT_TRUE(note->IsHidden());
	EXPECT_EQ(note->Bounds(), BRect(0, 0, 300, 300));
}

TEST_F(NoteTest, TitleIsTheText)
{
	// A null text behaves like an empty one, both in the title and in the text view.
	struct {
		const char* text;
		const char* title;
	} const cases[] = {{"Remember the milk", "Remember the milk"}, {"", ""}, {nullptr, ""}};
	for (const auto& test : cases) {
		BuiltNote note = BuildNote(test.text, "OK");
		EXPECT_STREQ(note->Title(), test.title);
		EXPECT_STREQ(TextViewOf(note.get())->Text(), test.title);
	}
}

TEST_F(NoteTest, StandsInTheMiddleAQuarterOfTheWayDownTheMainScreen)
{
	// The position expected below holds for this screen size alone, so any other ends the test
	// here.
	ASSERT_EQ(BScreen(B_MAIN_SCREEN_ID).Frame(), BRect(0, 0, 1023, 767));
	BuiltNote note = BuildNote("text", "OK");
	// 1023 * 0.5 - 300 / 2 and 767 * 0.25.
	EXPECT_EQ(note->Frame(), BRect(361.5, 191.75, 661.5, 491.75));
}

TEST_F(NoteTest, TextViewShowsTheTextInThirteenPointsOnYellowNeitherEditableNorSelectable)
{
	BuiltNote note = BuildNote("Remember the milk", "OK");
	BTextView* textView = TextViewOf(note.get());
	ASSERT_NE(textView, nullptr);
	EXPECT_STREQ(textView->Name(), "");
	EXPECT_EQ(textView->Frame(), BRect(1, 1, 299, 260));
	// In the text view's own coordinates: the text has a width of 270 to wrap in.
	EXPECT_EQ(textView->TextRect(), BRect(10, 10, 280, 280));
	EXPECT_EQ(textView->ResizingMode(), 4660u);
	EXPECT_EQ(textView->Flags(), 0x20000000u);
	ExpectYellow(textView->ViewColor());
	EXPECT_STREQ(textView->Text(), "Remember the milk");
	EXPECT_FALSE(textView->IsEditable());
	EXPECT_FALSE(textView->IsSelectable());

	BFont font;
	uint32 sameProperties = 0;
	textView->GetFontAndColor(&font, &sameProperties);
	EXPECT_EQ(font.Size(), 13);
	BFont plain;
	plain.SetSize(13);
	// Equality with a default font set to 13 shows that only the size was changed, not the family
	// or style.
	EXPECT_EQ(font, plain);
}

TEST_F(NoteTest, ButtonStripRunsAlongTheBottomInYellow)
{
	BuiltNote note = BuildNote("text", "OK");
	ASSERT_EQ(note->CountChildren(), 2);
	BView* strip = note->ChildAt(1);
	EXPECT_STREQ(strip->Name(), "ButtonView");
	// The strip's top edge, 260, is also the bottom edge of the text view.
	EXPECT_EQ(strip->Frame(), BRect(1, 260, 299, 299));
	EXPECT_EQ(strip->ResizingMode(), 12850u);
	EXPECT_EQ(strip->Flags(), 0x20000000u);
	ExpectYellow(strip->ViewColor());
}

namespace {

// `count` lines "Line 1" to "Line <count>", apart by line feeds.
std::string Lines(int count)
{
	std::string text;
	for (int line = 1; line <= count; line++) {
		if (line > 1)
			text += '\n';
		text += "Line " + std::to_string(line);
	}
	return text;
}

} // namespace

TEST_F(NoteTest, GrowsBySeventeenPixelsALineBeyondThirteenLines)
{
	// Beyond 13 lines the height is 17 a line plus 60: 14 lines give 238 + 60 = 298, a little less
	// than the 300 of a short note, and 20 give 340 + 60 = 400.
	struct {
		int lines;
		float height;
	} const cases[] = {{1, 300}, {13, 300}, {14, 298}, {20, 400}};
	for (const auto& test : cases) {
		SCOPED_TRACE(test.lines);
		BuiltNote note = BuildNote(Lines(test.lines).c_str(), "Later", "Snooze", "Done");
		ASSERT_EQ(TextViewOf(note.get())->CountLines(), test.lines);
		// The left top corner stays put, so the change in height moves the bottom edge alone.
		EXPECT_EQ(note->Frame().LeftTop(), BPoint(361.5, 191.75));
		EXPECT_EQ(note->Bounds(), BRect(0, 0, 300, test.height));
		// The text view follows every edge; the strip and its buttons ride on the bottom edge.
		const float grown = test.height - 300;
		// With 14 lines grown is -2, and the text view ends at 258, where the strip now begins.
		EXPECT_EQ(TextViewOf(note.get())->Frame(), BRect(1, 1, 299, 260 + grown));
		EXPECT_EQ(note->FindView("ButtonView")->Frame(), BRect(1, 260 + grown, 299, 299 + grown));
		// A button's frame is relative to the strip, so it stays the same while the strip moves.
		EXPECT_EQ(note->FindView("PostButton3")->Frame(), kRightPlace);
	}
}

TEST_F(NoteTest, WrappedLinesCountTowardsTheGrowth)
{
	std::string text;
	for (int word = 0; word < 120; word++)
		text += "wrapping words ";
	BuiltNote note = BuildNote(text.c_str(), "OK");
	// How many lines the text wraps into depends on the font's widths, so the count is read from
	// the view and not written down here.
	const int32 lines = TextViewOf(note.get())->CountLines();
	// With 13 lines or fewer the note would keep its height of 300 and the formula below would not
	// apply.
	ASSERT_GT(lines, 13);
	// Without a line feed in the text, wrapping alone made the lines that were counted.
	EXPECT_EQ(text.find('\n'), std::string::npos);
	EXPECT_EQ(note->Bounds(), BRect(0, 0, 300, lines * 17 + 60));
}

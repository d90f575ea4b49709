// Editing in a text view: keys and the text and selection they leave, the mouse, undo, limits,
// the clipboard and the hooks subclasses override.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <Clipboard.h>
#include <InterfaceDefs.h>
#include <TextView.h>

#include "KeyboardTesting.h"
#include "platform/controls/ControlsFixture.h"

namespace {

using saffron::Desktop;

// Drives a text view in a real window with synthetic keys, clicks and drags, then checks the text,
// selection, undo state, styles and pixels they leave. The fixture builds one focused view; tests
// set its content under the window lock, send input with the lock released, wait for the desktop
// to go idle and lock again to read the result. A table of cases covers single keys and short
// sequences, while separate tests handle what needs more setup. Offsets are bytes into UTF-8 text,
// so é counts as two.
struct Stroke {
	const char* bytes;
	uint32 modifiers = 0;
};

class TextViewEditingTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		// The text rectangle begins 2 pixels inside the view, which is the 2 that
		// GeometryQueriesAgree adds to its tab positions.
		fText = new BTextView(BRect(10, 10, 209, 109), "text", BRect(2, 2, 197, 97), B_FOLLOW_NONE,
			B_WILL_DRAW | B_NAVIGABLE);
		fPanel->AddChild(fText);
		// Key strokes name no target and go to the view with the focus, so this one must have it
		// before a test presses anything.
		fText->MakeFocus();
		Show();
	}

	// Sends the strokes in order and waits once, after the last. Call it without holding the
	// window lock: the window's thread needs that lock to handle the keys, so the wait would not
	// see them done.
	void Press(const std::vector<Stroke>& strokes)
	{
		for (const Stroke& stroke : strokes)
			EXPECT_EQ(Desktop::Key(stroke.bytes, stroke.modifiers), B_OK) << stroke.bytes;
		Desktop::WaitIdle();
	}

	// Puts the view in a known state without any key events. The text goes in first because the
	// offsets refer to it; equal offsets give a caret instead of a selection.
	void Start(const char* text, int32 start, int32 end)
	{
		BAutolock lock(fWindow);
		fText->SetText(text);
		fText->Select(start, end);
	}

	// Copies the text while the lock is held, since the pointer the view returns is into its own
	// storage and a later edit may change it.
	std::string Text()
	{
		BAutolock lock(fWindow);
		return fText->Text();
	}

	std::pair<int32, int32> Selection()
	{
		BAutolock lock(fWindow);
		// Starting from -1, which is no valid offset, makes an unfilled result show up as a failed
		// comparison.
		int32 start = -1;
		int32 end = -1;
		fText->GetSelection(&start, &end);
		return {start, end};
	}

	// A click far from the text, so that the next one counts from one.
	void ClickElsewhere() { Click(OnScreen(fPanel, BPoint(300, 230))); }

	// Gives the left edge of the character at a byte offset, halfway down its line. PointAt alone
	// returns the line's top, where a click could land on the border with the line above.
	BPoint ScreenPointAt(int32 offset)
	{
		BAutolock lock(fWindow);
		float height = 0;
		BPoint point = fText->PointAt(offset, &height);
		point.y += height / 2;
		return fText->ConvertToScreen(point);
	}

	BTextView* fText = nullptr;
};

// One row of the key table: the text and selection to start from, the strokes, and the text and
// selection they must leave. All four offsets are in bytes.
struct EditCase {
	const char* name;
	const char* text;
	int32 start;
	int32 end;
	std::vector<Stroke> strokes;
	const char* expected;
	int32 selStart;
	int32 selEnd;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const EditCase& c)
{
	return out << c.name;
}

class TextViewKeysTest : public TextViewEditingTest,
						 public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextViewKeysTest, KeysLeaveTheTextAndSelection)
{
	const EditCase& c = GetParam();
	Start(c.text, c.start, c.end);
	Press(c.strokes);
	EXPECT_EQ(Text(), c.expected);
	EXPECT_EQ(Selection(), std::make_pair(c.selStart, c.selEnd));
}

constexpr uint32 kShift = B_SHIFT_KEY;
constexpr uint32 kCommand = B_COMMAND_KEY;
constexpr uint32 kOption = B_OPTION_KEY;

// Carets follow byte lengths: typing h, é and € ends at 1 + 2 + 3 = 6. Literals such as
// "a\xc3\xa9" "b" are split because b is a hex digit and would otherwise join the escape before
// it. Word moves over "hello big world" stop at 5 and 9 going right, and at 10 and 6 going left.
// In the page case each line takes 2 bytes, so offset 16 is the start of the ninth line; that
// distance depends on the line height. Case names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Keys, TextViewKeysTest,
	::testing::Values(EditCase{"TypingInsertsUtf8", "", 0, 0,
						  {{"h"}, {"\xc3\xa9"}, {"\xe2\x82\xac"}}, "h\xc3\xa9\xe2\x82\xac", 6, 6},
		EditCase{"TypingInsertsAtTheCaret", "ad", 1, 1, {{"b"}, {"c"}}, "abcd", 3, 3},
		EditCase{"TypingReplacesTheSelection", "hello", 1, 4, {{"a"}}, "hao", 2, 2},
		EditCase{"BackspaceTakesAWholeCharacter", "a\xc3\xa9", 3, 3, {{"\x08"}}, "a", 1, 1},
		EditCase{"BackspaceAtTheStartDoesNothing", "ab", 0, 0, {{"\x08"}}, "ab", 0, 0},
		EditCase{"DeleteTakesTheNextCharacter",
			"a\xc3\xa9"
			"b",
			1, 1, {{"\x7f"}}, "ab", 1, 1},
		EditCase{"BackspaceDeletesTheSelection", "hello", 1, 4, {{"\x08"}}, "ho", 1, 1},
		EditCase{"RightStepsOverAWholeCharacter",
			"a\xc3\xa9"
			"b",
			0, 0, {{"\x1d"}, {"\x1d"}},
			"a\xc3\xa9"
			"b",
			3, 3},
		EditCase{"LeftStepsBackOverAWholeCharacter",
			"a\xc3\xa9"
			"b",
			3, 3, {{"\x1c"}},
			"a\xc3\xa9"
			"b",
			1, 1},
		EditCase{"LeftWithASelectionGoesToItsStart", "hello", 1, 4, {{"\x1c"}}, "hello", 1, 1},
		EditCase{"RightWithASelectionGoesToItsEnd", "hello", 1, 4, {{"\x1d"}}, "hello", 4, 4},
		EditCase{"OptionRightMovesByWords", "hello big world", 0, 0,
			{{"\x1d", kOption}, {"\x1d", kOption}}, "hello big world", 9, 9},
		EditCase{"CommandLeftMovesByWords", "hello big world", 15, 15,
			{{"\x1c", kCommand}, {"\x1c", kCommand}}, "hello big world", 6, 6},
		EditCase{"CommandBackspaceDeletesAWord", "hello world", 11, 11, {{"\x08", kCommand}},
			"hello ", 6, 6},
		EditCase{"OptionDeleteDeletesTheNextWord", "hello world", 5, 5, {{"\x7f", kOption}},
			"hello", 5, 5},
		EditCase{"ShiftRightExtendsTheSelection", "hello", 0, 0,
			{{"\x1d", kShift}, {"\x1d", kShift}}, "hello", 0, 2},
		EditCase{"ShiftLeftThenRightTurnsAroundTheAnchor", "hello", 3, 3,
			{{"\x1c", kShift}, {"\x1d", kShift}, {"\x1d", kShift}}, "hello", 3, 4},
		EditCase{"ShiftOptionLeftSelectsAWord", "hello world", 11, 11, {{"\x1c", kShift | kOption}},
			"hello world", 6, 11},
		EditCase{"HomeAndEndGoToTheLinesEnds", "ab\ncd", 4, 4, {{"\x01"}}, "ab\ncd", 3, 3},
		EditCase{"EndGoesToTheLineEnd", "ab\ncd", 0, 0, {{"\x04"}}, "ab\ncd", 2, 2},
		EditCase{"ShiftEndSelectsToTheLineEnd", "ab\ncd", 3, 3, {{"\x04", kShift}}, "ab\ncd", 3, 5},
		EditCase{
			"CommandEndGoesToTheTextEnd", "ab\ncd", 0, 0, {{"\x04", kCommand}}, "ab\ncd", 5, 5},
		EditCase{"DownKeepsTheColumn", "abc\nabc", 2, 2, {{"\x1f"}}, "abc\nabc", 6, 6},
		EditCase{
			"UpFromTheFirstLineGoesToTheStart", "abc\nabc", 2, 2, {{"\x1e"}}, "abc\nabc", 0, 0},
		EditCase{"DownFromTheLastLineGoesToTheEnd", "abc\nabc", 5, 5, {{"\x1f"}}, "abc\nabc", 7, 7},
		EditCase{"PageDownGoesSeveralLines", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl", 0, 0, {{"\x0c"}},
			"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl", 16, 16},
		EditCase{"EnterStartsALineAndTabTypesATab", "ab", 1, 1, {{"\n"}, {"\t"}}, "a\n\tb", 3, 3},
		EditCase{"EscapeTypesNothing", "ab", 1, 1, {{"\x1b"}}, "ab", 1, 1},
		EditCase{"CommandASelectsAll", "hello", 2, 2, {{"a", kCommand}}, "hello", 0, 5}),
	[](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(TextViewEditingTest, AutoindentRepeatsTheLeadingSpaces)
{
	{
		BAutolock lock(fWindow);
		fText->SetAutoindent(true);
	}
	// Two spaces, a tab and two letters make 5 bytes, so the caret is at the end of the line when
	// Enter is pressed.
	Start("  \tab", 5, 5);
	Press({{"\n"}, {"c"}});
	EXPECT_EQ(Text(), "  \tab\n  \tc");
}

TEST_F(TextViewEditingTest, MaxBytesStopsTypingAtAWholeCharacter)
{
	{
		BAutolock lock(fWindow);
		// The limit counts bytes: a and the first é use 3, a second é would need 5, and z brings
		// the total to exactly 4.
		fText->SetMaxBytes(4);
	}
	Start("", 0, 0);
	ASSERT_EQ(Desktop::Type("a\xc3\xa9\xc3\xa9z"), B_OK);
	Desktop::WaitIdle();
	// The second é does not fit whole; the z after it does.
	EXPECT_EQ(Text(), "a\xc3\xa9z");
	BAutolock lock(fWindow);
	EXPECT_EQ(fText->MaxBytes(), 4);
	// A shorter limit cuts the text at once, before the character the limit falls in.
	fText->SetText("h\xc3\xa9llo");
	// In this text é occupies bytes 1 and 2, so a cut at 2 would split it; the cut moves back to 1
	// and leaves only h.
	fText->SetMaxBytes(2);
	EXPECT_STREQ(fText->Text(), "h");
}

TEST_F(TextViewEditingTest, DisallowedCharactersAreNeitherTypedNorPasted)
{
	{
		BAutolock lock(fWindow);
		fText->DisallowChar('x');
		// The argument is a code point, not a byte: 0xe9 stands for é, which the typed text
		// carries as the two bytes c3 a9.
		fText->DisallowChar(0xe9);
	}
	Start("", 0, 0);
	// The literal is split before c, a hex digit that would otherwise extend the \xa9 escape.
	ASSERT_EQ(Desktop::Type("axb\xc3\xa9"
							"c"),
		B_OK);
	Desktop::WaitIdle();
	EXPECT_EQ(Text(), "abc");
	{
		BAutolock lock(fWindow);
		fText->AllowChar('x');
	}
	Press({{"x"}});
	EXPECT_EQ(Text(), "abcx");
}

TEST_F(TextViewEditingTest, UndoTakesBackARunOfTypingAndRedoesIt)
{
	Start("ab", 2, 2);
	// The backspace removes the d just typed and does not end the run, so one undo covers all four
	// strokes.
	Press({{"c"}, {"d"}, {"\x08"}, {"e"}});
	EXPECT_EQ(Text(), "abce");
	{
		BAutolock lock(fWindow);
		// Set to the opposite of the expected answer, so that the check fails if UndoState leaves
		// it alone. False means that the next undo takes typing back, true that it redoes it.
		bool redo = true;
		EXPECT_EQ(fText->UndoState(&redo), B_UNDO_TYPING);
		EXPECT_FALSE(redo);
	}
	Press({{"z", B_COMMAND_KEY}});
	EXPECT_EQ(Text(), "ab");
	EXPECT_EQ(Selection(), std::make_pair(2, 2));
	{
		BAutolock lock(fWindow);
		bool redo = false;
		EXPECT_EQ(fText->UndoState(&redo), B_UNDO_TYPING);
		EXPECT_TRUE(redo);
	}
	// Undo has a single level here: the same shortcut pressed again puts the typing back.
	Press({{"z", B_COMMAND_KEY}});
	EXPECT_EQ(Text(), "abce");
}

TEST_F(TextViewEditingTest, AMoveEndsTheRunOfTypingThatUndoTakesBack)
{
	Start("", 0, 0);
	// The left arrow puts the caret between a and b and closes the run, so the undo below removes
	// only c.
	Press({{"a"}, {"b"}, {"\x1c"}, {"c"}});
	EXPECT_EQ(Text(), "acb");
	Press({{"z", B_COMMAND_KEY}});
	EXPECT_EQ(Text(), "ab");
}

TEST_F(TextViewEditingTest, CutCopyAndPasteGoThroughTheClipboard)
{
	Start("hello world", 0, 5);
	Press({{"c", B_COMMAND_KEY}});
	{
		ASSERT_TRUE(be_clipboard->Lock());
		const void* data = nullptr;
		ssize_t size = 0;
		ASSERT_EQ(be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
		// The data comes with a size and no promise of a terminating zero. It is copied before the
		// unlock, as it belongs to the clipboard's message.
		EXPECT_EQ(std::string(static_cast<const char*>(data), size), "hello");
		be_clipboard->Unlock();
	}
	{
		BAutolock lock(fWindow);
		fText->Select(11, 11);
	}
	Press({{"v", B_COMMAND_KEY}});
	EXPECT_EQ(Text(), "hello worldhello");
	{
		BAutolock lock(fWindow);
		// The selection includes the space, so the cut puts "hello " on the clipboard in place of
		// the earlier "hello".
		fText->Select(0, 6);
		EXPECT_TRUE(fText->AcceptsPaste(be_clipboard));
	}
	Press({{"x", B_COMMAND_KEY}});
	EXPECT_EQ(Text(), "worldhello");
	Press({{"z", B_COMMAND_KEY}});
	EXPECT_EQ(Text(), "hello worldhello");
	// Undoing the cut restored the text but left the clipboard alone, so this paste at the end
	// adds "hello " with its space.
	Press({{"\x04", B_COMMAND_KEY}, {"v", B_COMMAND_KEY}});
	EXPECT_EQ(Text(), "hello worldhellohello ");
}

TEST_F(TextViewEditingTest, AReadOnlyViewSelectsAndCopiesButTakesNoText)
{
	{
		BAutolock lock(fWindow);
		fText->MakeEditable(false);
		// Read-only applies to the user's input; the program can still set the text.
		fText->SetText("read only");
		EXPECT_FALSE(fText->AcceptsPaste(be_clipboard));
	}
	// The letter and the backspace must change nothing, while the four shifted arrows extend the
	// selection from 0 to 4.
	Press({{"x"}, {"\x08"}, {"\x1d", B_SHIFT_KEY}, {"\x1d", B_SHIFT_KEY}, {"\x1d", B_SHIFT_KEY},
		{"\x1d", B_SHIFT_KEY}});
	EXPECT_EQ(Text(), "read only");
	EXPECT_EQ(Selection(), std::make_pair(0, 4));
	// On a read-only view a cut acts as a copy: the text stays, and "read" is on the clipboard
	// below.
	Press({{"x", B_COMMAND_KEY}});
	EXPECT_EQ(Text(), "read only");
	ASSERT_TRUE(be_clipboard->Lock());
	const void* data = nullptr;
	ssize_t size = 0;
	ASSERT_EQ(be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
	EXPECT_EQ(std::string(static_cast<const char*>(data), size), "read");
	be_clipboard->Unlock();
}

TEST_F(TextViewEditingTest, AClickPlacesTheCaretAndADragSelects)
{
	Start("hello world", 0, 0);
	ClickElsewhere();
	Click(ScreenPointAt(9));
	EXPECT_EQ(Selection(), std::make_pair(9, 9));
	Desktop::Press(ScreenPointAt(2), B_PRIMARY_MOUSE_BUTTON);
	Desktop::MovePointer(ScreenPointAt(7));
	// The release is one character beyond the last move, so an end of 8 instead of 7 shows that
	// the release position counts too.
	Desktop::Release(ScreenPointAt(8), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(Selection(), std::make_pair(2, 8));
	// Dragging back before the press selects from there to the press.
	Desktop::Press(ScreenPointAt(6), B_PRIMARY_MOUSE_BUTTON);
	// No move comes between press and release here; the release alone has to extend the selection.
	Desktop::Release(ScreenPointAt(1), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(Selection(), std::make_pair(1, 6));
}

TEST_F(TextViewEditingTest, ADoubleClickSelectsAWordAndATripleClickALine)
{
	Start("one two\nthree four", 0, 0);
	ClickElsewhere();
	const BPoint inTwo = ScreenPointAt(5);
	Desktop::Click(inTwo, B_PRIMARY_MOUSE_BUTTON);
	Desktop::Click(inTwo, B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(Selection(), std::make_pair(4, 7));
	// This click continues the count of the two before it, so it must follow them promptly and at
	// the same point. The selected line is bytes 0 to 7, without its line feed.
	Desktop::Click(inTwo, B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(Selection(), std::make_pair(0, 7));
}

TEST_F(TextViewEditingTest, TheSelectionIsDrawnInTheHighlight)
{
	Start("hello world", 0, 5);
	Desktop::WaitIdle();
	BRect area;
	{
		BAutolock lock(fWindow);
		float height = 0;
		const BPoint start = fText->PointAt(0, &height);
		const BPoint end = fText->PointAt(5);
		// The area is rounded inwards to whole pixels inside the selection. BRect edges are
		// inclusive, hence the - 1 on the right and bottom.
		area = fText->ConvertToScreen(
			BRect(std::ceil(start.x), start.y, std::floor(end.x) - 1, start.y + height - 1));
	}
	const ScreenShot shot(area);
	const Rgb highlight{178, 178, 178};
	// Letters cover part of the highlight, so more than half the area is asked for rather than all
	// of it.
	EXPECT_GT(shot.Count(highlight), area.IntegerWidth() * area.IntegerHeight() / 2);
	{
		BAutolock lock(fWindow);
		fText->Select(0, 0);
	}
	Desktop::WaitIdle();
	// Only the odd anti-aliased edge of a letter may have that colour now.
	EXPECT_LT(ScreenShot(area).Count(highlight), area.IntegerWidth() * area.IntegerHeight() / 10);
}

TEST_F(TextViewEditingTest, GeometryQueriesAgree)
{
	BAutolock lock(fWindow);
	fText->SetText("ab\tc\nsecond line");
	EXPECT_EQ(fText->CountLines(), 2);
	// The line feed at offset 4 still belongs to the first line; the second begins at 5.
	EXPECT_EQ(fText->LineAt(4), 0);
	EXPECT_EQ(fText->LineAt(5), 1);
	EXPECT_EQ(fText->OffsetAt(1), 5);
	const BPoint tab = fText->PointAt(3);
	// Tab stops are measured from the text rectangle's left edge, and "ab" is narrower than one
	// tab, so c lands on the first stop.
	EXPECT_FLOAT_EQ(tab.x, 2 + fText->TabWidth());
	fText->SetTabWidth(50);
	EXPECT_FLOAT_EQ(fText->PointAt(3).x, 52);
	// The small shift moves each point off the boundary between two characters and into the line.
	// The offsets include the line feed at 4 and the end of the text at 16.
	for (int32 offset : {0, 1, 3, 4, 5, 9, 16})
		EXPECT_EQ(fText->OffsetAt(fText->PointAt(offset) + BPoint(0.5, 1)), offset) << offset;
	EXPECT_EQ(fText->ByteAt(2), '\t');
	// An offset past the end yields 0 instead of reading beyond the text.
	EXPECT_EQ(fText->ByteAt(99), 0);
	char buffer[8];
	// Six bytes and the terminating zero need 7 of the buffer's 8.
	fText->GetText(5, 6, buffer);
	EXPECT_STREQ(buffer, "second");
	fText->GoToLine(1);
	EXPECT_EQ(fText->CurrentLine(), 1);
	int32 start = -1;
	fText->GetSelection(&start, nullptr);
	EXPECT_EQ(start, 5);
	EXPECT_EQ(fText->TextLength(), 16);
}

TEST_F(TextViewEditingTest, RightAlignmentPutsTheLineEndAtTheRectanglesRight)
{
	BAutolock lock(fWindow);
	fText->SetText("abc");
	fText->SetAlignment(B_ALIGN_RIGHT);
	EXPECT_EQ(fText->Alignment(), B_ALIGN_RIGHT);
	EXPECT_NEAR(fText->PointAt(3).x, fText->TextRect().right, 0.01);
	fText->SetAlignment(B_ALIGN_CENTER);
	// Centred text leaves equal gaps on both sides; the tolerance allows for rounding to pixels.
	EXPECT_NEAR(fText->PointAt(0).x - fText->TextRect().left,
		fText->TextRect().right - fText->PointAt(3).x, 1.5);
}

// Turns what is inserted to upper case and counts the deletions.
class ShoutingTextView : public BTextView {
public:
	ShoutingTextView(BRect frame) :
		BTextView(
			frame, "shout", frame.OffsetToCopy(0, 0), B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE)
	{
	}

	int32 deletions = 0;

protected:
	// Works on a copy of exactly length bytes, since the text is the caller's and need not end
	// there. Upper-casing byte by byte keeps the length, so the offset and the style runs still
	// fit. The cast matters because toupper is undefined for negative values other than EOF.
	void InsertText(
		const char* text, int32 length, int32 offset, const text_run_array* runs) override
	{
		std::string upper(text, length);
		for (char& c : upper)
			c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
		BTextView::InsertText(upper.c_str(), length, offset, runs);
	}

	void DeleteText(int32 from, int32 to) override
	{
		deletions++;
		BTextView::DeleteText(from, to);
	}
};

TEST_F(TextViewEditingTest, EveryChangeGoesThroughTheHooks)
{
	auto* shout = new ShoutingTextView(BRect(10, 120, 209, 149));
	{
		BAutolock lock(fWindow);
		fPanel->AddChild(shout);
		// The focus moves from the fixture's view, so Type and Press now reach this one.
		shout->MakeFocus();
	}
	ASSERT_EQ(Desktop::Type("abc"), B_OK);
	Press({{"\x08"}});
	BAutolock lock(fWindow);
	EXPECT_STREQ(shout->Text(), "AB");
	EXPECT_EQ(shout->deletions, 1);
	// A call from the program passes through InsertText as typing does, so the x arrives as X.
	shout->Insert("x");
	EXPECT_STREQ(shout->Text(), "ABX");
}

TEST_F(TextViewEditingTest, StylesFollowTheirText)
{
	BAutolock lock(fWindow);
	fText->SetStylable(true);
	fText->SetText("red blue");
	const rgb_color red = {255, 0, 0, 255};
	const rgb_color blue = {0, 0, 255, 255};
	// With no font and a mask of 0 only the colour changes. The end offset is exclusive: red
	// covers bytes 0 to 2.
	fText->SetFontAndColor(0, 3, nullptr, 0, &red);
	fText->SetFontAndColor(4, 8, nullptr, 0, &blue);
	// Two bytes in front shift the styles with their text: red now covers 2 to 5 and blue 6 to 10,
	// ends excluded.
	fText->Insert(0, "a ", 2);
	rgb_color color;
	fText->GetFontAndColor(3, nullptr, &color);
	EXPECT_EQ(ToRgb(color), ToRgb(red));
	fText->GetFontAndColor(7, nullptr, &color);
	EXPECT_EQ(ToRgb(color), ToRgb(blue));
	// Run offsets count from the start of the requested range: red at 2 becomes 0, the space at 5
	// becomes 3 and blue at 6 becomes 4.
	text_run_array* runs = fText->RunArray(2, 10);
	ASSERT_NE(runs, nullptr);
	ASSERT_EQ(runs->count, 3);
	EXPECT_EQ(runs->runs[0].offset, 0);
	EXPECT_EQ(ToRgb(runs->runs[0].color), ToRgb(red));
	EXPECT_EQ(runs->runs[2].offset, 4);
	EXPECT_EQ(ToRgb(runs->runs[2].color), ToRgb(blue));
	// The runs put on other text style it the same way.
	fText->SetText("0123456789", runs);
	// The caller owns the array from RunArray and may free it only after SetText has used it.
	BTextView::FreeRunArray(runs);
	fText->GetFontAndColor(1, nullptr, &color);
	EXPECT_EQ(ToRgb(color), ToRgb(red));
	fText->GetFontAndColor(5, nullptr, &color);
	EXPECT_EQ(ToRgb(color), ToRgb(blue));
	// Removing the red and the plain part leaves "6789", whose first character must still be blue.
	fText->Delete(0, 6);
	fText->GetFontAndColor(0, nullptr, &color);
	EXPECT_EQ(ToRgb(color), ToRgb(blue));
}

} // namespace

// Line layout of the text view: line feeds, word wrap, long words, measures; no window needed.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Font.h>
#include <TextView.h>

namespace {

// Checks how BTextView breaks text into lines and measures them, comparing the view's answers with
// strings measured in be_plain_font. A table gives each layout a text, a wrap setting, a rectangle
// width and the strings its lines should show, and one parameterised test builds a view for each
// row. The tests after it each make their own view, change its text, font, rectangle or wrapping,
// and read the measures again. Most expectations come from measured strings, so they follow the
// font in use.
float Width(const char* text)
{
	return be_plain_font->StringWidth(text);
}

struct LayoutCase {
	const char* name;
	const char* text;
	bool wordWrap;
	// The width of the text rectangle (right minus left), from measured strings.
	std::function<float()> rectWidth;
	// What each line shows, which gives its expected width.
	std::vector<const char*> lines;
};

// Widths are functions so that be_plain_font is read when a test runs, not while this table is
// initialised, when the global need not be set yet. Half a pixel less than "word word" is enough
// to push each second word down. In the "a mmmmmmmmmm b" row the rectangle holds four letters: "a"
// stands alone, the ten letters split 4, 4 and 2, and the last two share their line with "b".
const LayoutCase kLayoutCases[] = {
	{"LineFeedsBreakLines", "one\ntwo\nthree", true, [] { return 1000.0f; },
		{"one", "two", "three"}},
	{"WordThatFitsExactlyStaysOnTheLine", "word word word word", true,
		[] { return Width("word word"); }, {"word word", "word word"}},
	{"WordThatCrossesTheRightEdgeStartsTheNextLine", "word word word word", true,
		[] { return Width("word word") - 0.5f; }, {"word", "word", "word", "word"}},
	{"SpacesAtAWrapAreNotMeasured", "word     word", true, [] { return Width("word") + 1; },
		{"word", "word"}},
	{"WordWiderThanTheRectangleBreaksInside", "mmmmmmmmmm", true, [] { return Width("mmmm"); },
		{"mmmm", "mmmm", "mm"}},
	{"LongWordAfterAShortOneGoesToItsOwnLines", "a mmmmmmmmmm b", true,
		[] { return Width("mmmm"); }, {"a", "mmmm", "mmmm", "mm b"}},
	{"LongWordBreaksBetweenCharactersNotInsideOne", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
		true, [] { return Width("\xc3\xa9\xc3\xa9"); },
		{"\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9", "\xc3\xa9"}},
	{"WrapHappensInsideEachParagraph", "word word\nword", true, [] { return Width("word"); },
		{"word", "word", "word"}},
	{"WithoutWordWrapOnlyLineFeedsBreak", "word word word\nword", false,
		[] { return Width("word"); }, {"word word word", "word"}},
	{"EmptyTextIsOneEmptyLine", "", true, [] { return 100.0f; }, {""}},
	{"TrailingLineFeedEndsInAnEmptyLine", "word\n", true, [] { return 100.0f; }, {"word", ""}},
	{"LoneLineFeedsGiveEmptyLines", "\n\n", false, [] { return 100.0f; }, {"", "", ""}},
	{"SpacesBeforeALineFeedAreMeasured", "word  \nword", true, [] { return 100.0f; },
		{"word  ", "word"}},
};

class TextViewLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextViewLayoutTest, LinesAndTheirWidthsFollowTheTextRectangle)
{
	const LayoutCase& layout = GetParam();
	const float width = layout.rectWidth();
	// Never attached to a window: the layout needs only the view's font.
	BTextView view(
		BRect(0, 0, 400, 200), "text", BRect(5, 5, 5 + width, 195), B_FOLLOW_NONE, B_WILL_DRAW);
	view.SetWordWrap(layout.wordWrap);
	view.SetText(layout.text);

	// A wrong count ends the test here, since the loop below would then compare widths of lines
	// that do not correspond.
	ASSERT_EQ(view.CountLines(), static_cast<int32>(layout.lines.size()));
	for (size_t i = 0; i < layout.lines.size(); i++) {
		// Lines are compared by width, not by content. The spaces at a wrap are absent from the
		// expected string, so "word     word" must give two lines exactly as wide as "word".
		EXPECT_FLOAT_EQ(view.LineWidth(static_cast<int32>(i)), Width(layout.lines[i]))
			<< "line " << i << " should show \"" << layout.lines[i] << "\"";
	}
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, TextViewLayoutTest, ::testing::ValuesIn(kLayoutCases),
	[](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Far wider than the short texts used below, so they break only at line feeds. The views
// themselves are 100 wide, which shows that wrapping goes by the text rectangle and not by the
// view's bounds.
BRect WideTextRect()
{
	return BRect(0, 0, 1000, 100);
}

TEST(TextViewMeasureTest, LineWidthOutsideTheLinesIsZero)
{
	BTextView view(BRect(0, 0, 100, 100), "text", WideTextRect(), B_FOLLOW_NONE, B_WILL_DRAW);
	view.SetText("word");
	EXPECT_EQ(view.LineWidth(1), 0);
	EXPECT_EQ(view.LineWidth(-1), 0);
}

TEST(TextViewMeasureTest, LayoutFollowsTheFontSizeHoweverItIsSet)
{
	BTextView view(BRect(0, 0, 100, 100), "text", WideTextRect(), B_FOLLOW_NONE, B_WILL_DRAW);
	view.SetText("Calendar");
	BFont big(be_plain_font);
	big.SetSize(20);
	EXPECT_FLOAT_EQ(view.LineWidth(0), Width("Calendar"));

	// The text is not set again after a font change, so the new width shows that the setter itself
	// makes the old layout stale. Size 13 comes after 20 so that a width left over from either
	// earlier step would differ.
	view.SetFontSize(20);
	EXPECT_FLOAT_EQ(view.LineWidth(0), big.StringWidth("Calendar"));

	BFont small(be_plain_font);
	small.SetSize(13);
	view.SetFontAndColor(&small, B_FONT_ALL);
	EXPECT_FLOAT_EQ(view.LineWidth(0), small.StringWidth("Calendar"));
}

TEST(TextViewMeasureTest, SetFontAndColorTakesOnlyTheMaskedProperties)
{
	BTextView view(BRect(0, 0, 100, 100), "text", WideTextRect(), B_FOLLOW_NONE, B_WILL_DRAW);
	BFont bold(be_bold_font);
	bold.SetSize(13);
	const rgb_color red = {200, 0, 0, 255};
	// The mask lets only the size through: 13 is taken, while the bold face is left behind. The
	// colour is a separate argument and applies whatever the mask says.
	view.SetFontAndColor(&bold, B_FONT_SIZE, &red);

	BFont font;
	rgb_color color;
	// Starts at 0 so that B_FONT_ALL below can only have been written by the call.
	uint32 same = 0;
	view.GetFontAndColor(&font, &same, &color);
	EXPECT_EQ(font.Size(), 13);
	EXPECT_EQ(font.FaceId(), be_plain_font->FaceId());
	EXPECT_EQ(same, uint32(B_FONT_ALL));
	EXPECT_EQ(color.red, 200);
	EXPECT_EQ(color.green, 0);
}

TEST(TextViewMeasureTest, WrappingFollowsANewTextRectangleAndTheWrapSwitch)
{
	BTextView view(BRect(0, 0, 100, 100), "text", WideTextRect(), B_FOLLOW_NONE, B_WILL_DRAW);
	view.SetText("word word word");
	EXPECT_EQ(view.CountLines(), 1);
	// Three words fit in 1000, one in the narrowed rectangle, and with wrapping off the same
	// narrow rectangle holds a single line because the text has no line feeds.
	view.SetTextRect(BRect(0, 0, Width("word"), 100));
	EXPECT_EQ(view.CountLines(), 3);
	view.SetWordWrap(false);
	EXPECT_EQ(view.CountLines(), 1);
	EXPECT_FALSE(view.DoesWordWrap());
}

TEST(TextViewMeasureTest, LineAndTextHeightsComeFromTheFont)
{
	BTextView view(BRect(0, 0, 100, 100), "text", WideTextRect(), B_FOLLOW_NONE, B_WILL_DRAW);
	view.SetText("one\ntwo\nthree");
	font_height height;
	be_plain_font->GetHeight(&height);
	// The sum is rounded up once, not each part: 9.4 + 2.4 + 0.4 is 12.2 and gives 13, where
	// rounding the parts first would give 14.
	const float line = std::ceil(height.ascent + height.descent + height.leading);
	EXPECT_EQ(view.LineHeight(0), line);
	// Both line numbers are included, so 0 to 2 is three lines. An end past the text stops at the
	// last line, making 1 to 99 two lines, and a reversed range is 0 high.
	EXPECT_EQ(view.TextHeight(0, 2), 3 * line);
	EXPECT_EQ(view.TextHeight(1, 99), 2 * line);
	EXPECT_EQ(view.TextHeight(2, 1), 0);
}

TEST(TextViewMeasureTest, TextKeepsWhatWasGivenUpToTheLength)
{
	BTextView view(BRect(0, 0, 100, 100), "text", WideTextRect(), B_FOLLOW_NONE, B_WILL_DRAW);
	EXPECT_STREQ(view.Text(), "");
	view.SetText("abcdef", 3);
	EXPECT_STREQ(view.Text(), "abc");
	EXPECT_EQ(view.TextLength(), 3);
	// Null clears the text instead of keeping "abc", and the empty text still counts as one line.
	view.SetText(nullptr);
	EXPECT_STREQ(view.Text(), "");
	EXPECT_EQ(view.CountLines(), 1);
}

TEST(TextViewMeasureTest, EditableAndSelectableAreRemembered)
{
	BTextView view(BRect(0, 0, 100, 100), "text", WideTextRect(), B_FOLLOW_NONE, B_WILL_DRAW);
	// Both switches are on in a new view, so each has to be seen changing to false.
	EXPECT_TRUE(view.IsEditable());
	EXPECT_TRUE(view.IsSelectable());
	view.MakeEditable(false);
	view.MakeSelectable(false);
	EXPECT_FALSE(view.IsEditable());
	EXPECT_FALSE(view.IsSelectable());
}

} // namespace

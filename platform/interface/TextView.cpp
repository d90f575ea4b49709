// BTextView: multi-line text laid out in a text rectangle, broken at line feeds and wrapped,
// with styles, tab stops and alignment; its drawing, geometry queries and properties.
#include <TextView.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <MessageRunner.h>
#include <ScrollBar.h>
#include <Window.h>

#include "ControlPrivate.h"
#include "TextViewPrivate.h"
#include "ViewPrivate.h"

using namespace saffron::text;

namespace {

constexpr rgb_color kDefaultTextColor = {0, 0, 0, 255};
// Tab stops, in pixels, until SetTabWidth says otherwise.
constexpr float kDefaultTabWidth = 28;
// How far inside the bounds the text rectangle of a view made without a frame lies.
constexpr float kLayoutTextInset = 2;

// Line feeds are not among these, because the layout has already split the text at them before it
// looks for places to wrap.
bool IsBreakingSpace(char c)
{
	return c == ' ' || c == '\t';
}

// The selection's fill: the view colour darkened.
rgb_color HighlightOf(rgb_color color)
{
	// The products are worked out as int, so 255 * 7 does not overflow a byte. A component of 216
	// becomes 151.
	return rgb_color{static_cast<uint8>(color.red * 7 / 10),
		static_cast<uint8>(color.green * 7 / 10), static_cast<uint8>(color.blue * 7 / 10), 255};
}

} // namespace

BTextView::BTextView(
	BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(textRect, nullptr);
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
	const rgb_color* color, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(textRect, color);
	// The first style run keeps the font _Init read. That is enough while the view is not
	// stylable, since layout then measures with the view's own font, and SetStylable copies that
	// font into the run later.
	if (font != nullptr)
		SetFont(font);
}

BTextView::BTextView(const char* name, uint32 flags) :
	BTextView(name, nullptr, nullptr, flags)
{
}

BTextView::BTextView(
	const char* name, const BFont* initialFont, const rgb_color* initialColor, uint32 flags) :
	BTextView(saffron::kLayoutFrame, name, saffron::kLayoutFrame, initialFont, initialColor,
		B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
	// Set only once the delegated constructor has run; _FollowBounds does nothing until the flag
	// is on.
	fTextRectFollowsBounds = true;
	_FollowBounds();
}

BTextView::~BTextView() = default;

void BTextView::_Init(BRect textRect, const rgb_color* color)
{
	fTextRect = textRect;
	fEditable = true;
	fSelectable = true;
	fWordWrap = true;
	fStylable = false;
	fAutoindent = false;
	fResizable = false;
	fDoesUndo = true;
	fAlignment = B_ALIGN_LEFT;
	fTabWidth = kDefaultTabWidth;
	fMaxBytes = INT32_MAX;
	fResizeView = nullptr;
	BFont font;
	GetFont(&font);
	// The style list starts with one run at offset 0 and must not become empty: fStyles[0] and
	// _StyleAt are read without a check.
	fStyles.push_back(text_run{0, font, color != nullptr ? *color : kDefaultTextColor});
	fSelStart = 0;
	fSelEnd = 0;
	fAnchor = 0;
	fCaretColumn = -1;
	fCaretShown = false;
	fTracking = false;
	fClickStart = 0;
	fClickEnd = 0;
	fClicks = 0;
	fLayoutValid = false;
	fLineHeight = 0;
	fAscent = 0;
}

void BTextView::AttachedToWindow()
{
	BView::AttachedToWindow();
	// It may have been sized while it was in no window, where no FrameResized comes.
	_FollowBounds();
	Invalidate();
	_UpdateBlinking();
	_UpdateScrollBars();
}

void BTextView::DetachedFromWindow()
{
	fBlinker.reset();
	fCaretShown = false;
	fTracking = false;
	BView::DetachedFromWindow();
}

void BTextView::Draw(BRect updateRect)
{
	_LayOutIfNeeded();
	const rgb_color viewColor = ViewColor();
	const bool selected = fSelStart < fSelEnd && fSelectable;
	// The selection is painted before the text, so the glyphs land on top of it.
	if (selected)
		_DrawSelection(fSelStart, fSelEnd);
	for (size_t i = 0; i < fLines.size(); i++) {
		const float top = _LineTop(static_cast<int32>(i));
		if (top > updateRect.bottom)
			break;
		// Empty lines are skipped for text only; _DrawSelection has already covered their share of
		// a selection.
		if (top + fLineHeight <= updateRect.top || fLines[i].length == 0)
			continue;
		// Text over the selection blends over what is there; elsewhere the view colour stands
		// for the background, as copy mode wants.
		const int32 lineEnd = fLines[i].offset + fLines[i].length;
		const bool overSelection = selected && fSelStart < lineEnd && fSelEnd > fLines[i].offset;
		SetDrawingMode(overSelection ? B_OP_OVER : B_OP_COPY);
		SetLowColor(viewColor);
		_DrawLine(static_cast<int32>(i), top, fAscent);
	}
	SetDrawingMode(B_OP_COPY);
	if (_ShowsCaret() && fCaretShown) {
		SetHighColor(_StyleAt(_CaretOffset()).color);
		StrokeLine(_CaretRect().LeftTop(), _CaretRect().LeftBottom());
	}
}

void BTextView::FrameResized(float newWidth, float newHeight)
{
	_FollowBounds();
	Invalidate();
	_UpdateScrollBars();
}

void BTextView::SetText(const char* text, const text_run_array* runs)
{
	SetText(text, text != nullptr ? static_cast<int32>(strlen(text)) : 0, runs);
}

// The old text goes and the new text comes through the virtual DeleteText and InsertText. An
// override such as TextInput's therefore sees one call to replace the text by nothing, or two to
// replace it by something, and has to tell these from the user's edits by other means. The undo
// state is dropped first, so a replacement can't be undone by it.
void BTextView::SetText(const char* text, int32 length, const text_run_array* runs)
{
	fUndo.reset();
	if (fText.Length() > 0)
		DeleteText(0, fText.Length());
	if (text != nullptr && length > 0) {
		const BString kept = _Filtered(text, length, 0, false);
		InsertText(kept.String(), kept.Length(), 0, runs);
	}
	_Select(0, 0);
	fAnchor = 0;
	_TextChanged();
}

const char* BTextView::Text() const
{
	return fText.String();
}

int32 BTextView::TextLength() const
{
	return fText.Length();
}

// The buffer needs room for `length` bytes and a closing zero. A range that runs past the end is
// shortened: from "hello", offset 3 and length 10 give "lo". A length of zero or less gives an
// empty string.
void BTextView::GetText(int32 offset, int32 length, char* buffer) const
{
	if (buffer == nullptr)
		return;
	const int32 start = std::clamp(offset, int32(0), fText.Length());
	const int32 end = std::clamp(length > 0 ? start + length : start, start, fText.Length());
	memcpy(buffer, fText.String() + start, static_cast<size_t>(end - start));
	buffer[end - start] = '\0';
}

uchar BTextView::ByteAt(int32 offset) const
{
	if (offset < 0 || offset >= fText.Length())
		return 0;
	return static_cast<uchar>(fText.String()[offset]);
}

void BTextView::MakeEditable(bool editable)
{
	if (editable == fEditable)
		return;
	fEditable = editable;
	_UpdateBlinking();
}

bool BTextView::IsEditable() const
{
	return fEditable;
}

void BTextView::MakeSelectable(bool selectable)
{
	if (selectable == fSelectable)
		return;
	fSelectable = selectable;
	_InvalidateSelection();
}

bool BTextView::IsSelectable() const
{
	return fSelectable;
}

void BTextView::SetWordWrap(bool wrap)
{
	if (wrap == fWordWrap)
		return;
	fWordWrap = wrap;
	_TextChanged();
}

bool BTextView::DoesWordWrap() const
{
	return fWordWrap;
}

// Does nothing for a view that was given its own text rectangle. SetTextRect returns early when
// the rectangle is unchanged, so calling this often doesn't force a new layout.
void BTextView::_FollowBounds()
{
	if (fTextRectFollowsBounds)
		SetTextRect(Bounds().InsetByCopy(kLayoutTextInset, kLayoutTextInset));
}

void BTextView::SetTextRect(BRect rect)
{
	if (rect == fTextRect)
		return;
	fTextRect = rect;
	_TextChanged();
}

BRect BTextView::TextRect() const
{
	return fTextRect;
}

// A negative limit counts as 0. Text already over the limit is cut at once, and the selection is
// pulled back into what remains.
void BTextView::SetMaxBytes(int32 maxBytes)
{
	fMaxBytes = std::max(maxBytes, int32(0));
	if (fText.Length() <= fMaxBytes)
		return;
	// Cut at a character boundary at or before the limit.
	const int32 cut = _Clamp(fMaxBytes);
	DeleteText(cut, fText.Length());
	_Select(std::min(fSelStart, cut), std::min(fSelEnd, cut));
	_TextChanged();
}

int32 BTextView::MaxBytes() const
{
	return fMaxBytes;
}

void BTextView::DisallowChar(uint32 character)
{
	if (std::find(fDisallowed.begin(), fDisallowed.end(), character) == fDisallowed.end())
		fDisallowed.push_back(character);
}

void BTextView::AllowChar(uint32 character)
{
	std::erase(fDisallowed, character);
}

void BTextView::SetAlignment(alignment flag)
{
	if (flag == fAlignment)
		return;
	fAlignment = flag;
	// A redraw is enough here: line breaks and widths don't depend on the alignment, which
	// _LineLeft applies each time a position is asked for.
	Invalidate();
}

alignment BTextView::Alignment() const
{
	return fAlignment;
}

void BTextView::SetAutoindent(bool state)
{
	fAutoindent = state;
}

bool BTextView::DoesAutoindent() const
{
	return fAutoindent;
}

void BTextView::SetTabWidth(float width)
{
	// Zero and negative widths are refused because _X divides by the tab width.
	if (width == fTabWidth || width <= 0)
		return;
	fTabWidth = width;
	_TextChanged();
}

float BTextView::TabWidth() const
{
	return fTabWidth;
}

// The other view is only resized by the same amount as this one. It is held as a plain pointer, so
// it must outlive its use here or be cleared by turning resizing off.
void BTextView::MakeResizable(bool resize, BView* resizeView)
{
	fResizable = resize;
	fResizeView = resize ? resizeView : nullptr;
	if (fResizable)
		_TextChanged();
}

bool BTextView::IsResizable() const
{
	return fResizable;
}

// The result is at least 1, since the layout makes a line even for an empty text. Clamping a line
// index to CountLines() - 1 relies on this.
int32 BTextView::CountLines() const
{
	_LayOutIfNeeded();
	return static_cast<int32>(fLines.size());
}

float BTextView::LineWidth(int32 lineIndex) const
{
	_LayOutIfNeeded();
	if (lineIndex < 0 || lineIndex >= static_cast<int32>(fLines.size()))
		return 0;
	return fLines[lineIndex].width;
}

float BTextView::LineHeight(int32 lineIndex) const
{
	_LayOutIfNeeded();
	return fLineHeight;
}

float BTextView::TextHeight(int32 startLine, int32 endLine) const
{
	const int32 last = CountLines() - 1;
	startLine = std::max(startLine, int32(0));
	endLine = std::min(endLine, last);
	if (endLine < startLine)
		return 0;
	return static_cast<float>(endLine - startLine + 1) * LineHeight(startLine);
}

int32 BTextView::OffsetAt(BPoint point) const
{
	_LayOutIfNeeded();
	const int32 line = LineAt(point);
	const Line& laid = fLines[line];
	const float x = point.x - _LineLeft(line);
	const char* text = fText.String();
	const int32 end = laid.offset + laid.length;
	// The character boundary nearest x: past a character's middle, the one after it.
	int32 offset = laid.offset;
	float left = 0;
	// With characters 10 pixels wide, x = 14 is past the first middle (5) but not the second (15),
	// so the result is the offset after the first character. An x left of the line gives its
	// start, one right of it its end.
	while (offset < end) {
		const int32 next = _NextCharacter(offset);
		const float right = _X(laid.offset, next);
		if (x < (left + right) / 2)
			break;
		left = right;
		offset = next;
	}
	static_cast<void>(text);
	return offset;
}

int32 BTextView::OffsetAt(int32 line) const
{
	_LayOutIfNeeded();
	if (line < 0)
		return 0;
	// A line past the last gives the end of the text, so the offset of the line after the last one
	// can still serve as an end.
	if (line >= static_cast<int32>(fLines.size()))
		return fText.Length();
	return fLines[line].offset;
}

BPoint BTextView::PointAt(int32 offset, float* _height) const
{
	_LayOutIfNeeded();
	offset = _Clamp(offset);
	const int32 line = _LineOfOffset(offset);
	const Line& laid = fLines[line];
	// Spaces dropped at a wrap belong to no line's length. An offset among them is shown at the
	// end of the line before: if "aaa  bbb" wraps after "aaa", offset 4 lies on the first line and
	// is placed at 3.
	const int32 within = std::min(offset, laid.offset + laid.length);
	if (_height != nullptr)
		*_height = fLineHeight;
	return BPoint(_LineLeft(line) + _X(laid.offset, within), _LineTop(line));
}

int32 BTextView::LineAt(int32 offset) const
{
	_LayOutIfNeeded();
	return _LineOfOffset(_Clamp(offset));
}

int32 BTextView::LineAt(BPoint point) const
{
	_LayOutIfNeeded();
	const int32 count = static_cast<int32>(fLines.size());
	// Guards the division below.
	if (fLineHeight <= 0)
		return 0;
	// Rounding down rather than toward zero gives a point above the text a negative line, which
	// the clamp turns into the first; a point below the text gives the last.
	const int32 line = static_cast<int32>(std::floor((point.y - fTextRect.top) / fLineHeight));
	return std::clamp(line, int32(0), count - 1);
}

int32 BTextView::CurrentLine() const
{
	return LineAt(_CaretOffset());
}

void BTextView::GoToLine(int32 lineIndex)
{
	_CloseTyping();
	const int32 offset = OffsetAt(std::clamp(lineIndex, int32(0), CountLines() - 1));
	fAnchor = offset;
	_Select(offset, offset);
	ScrollToSelection();
}

// #pragma mark - styles

void BTextView::SetFontAndColor(const BFont* font, uint32 mask, const rgb_color* color)
{
	// The two overloads hand over to each other on opposite values of fStylable, so a call changes
	// hands at most once. A view that isn't stylable has one style, and a range given for it is
	// ignored.
	if (fStylable) {
		SetFontAndColor(fSelStart, fSelEnd, font, mask, color);
		return;
	}
	if (font != nullptr)
		SetFont(font, mask);
	if (color != nullptr)
		fStyles[0].color = *color;
	_TextChanged();
}

void BTextView::SetFontAndColor(
	int32 startOffset, int32 endOffset, const BFont* font, uint32 mask, const rgb_color* color)
{
	if (!fStylable) {
		SetFontAndColor(font, mask, color);
		return;
	}
	startOffset = _Clamp(startOffset);
	endOffset = std::max(_Clamp(endOffset), startOffset);
	auto restyle = [&](text_run& run) {
		if (font != nullptr)
			saffron::ApplyFont(&run.font, *font, mask);
		if (color != nullptr)
			run.color = *color;
	};
	if (startOffset == endOffset) {
		// Nothing selected: what is typed next takes the style.
		fTypingStyle = std::make_unique<text_run>(_StyleAt(startOffset));
		restyle(*fTypingStyle);
		return;
	}
	// Runs must begin exactly at both ends of the range, so that each run in the loop below lies
	// wholly inside or wholly outside it. Merging comes afterwards, when neighbours may have
	// become alike.
	_SplitStyles(startOffset);
	_SplitStyles(endOffset);
	for (text_run& run : fStyles) {
		if (run.offset >= startOffset && run.offset < endOffset)
			restyle(run);
	}
	_MergeStyles();
	_TextChanged();
}

void BTextView::GetFontAndColor(
	BFont* font, uint32* sameProperties, rgb_color* color, bool* sameColor) const
{
	if (!fStylable) {
		GetFont(font);
		if (sameProperties != nullptr)
			*sameProperties = B_FONT_ALL;
		if (color != nullptr)
			*color = fStyles[0].color;
		if (sameColor != nullptr)
			*sameColor = true;
		return;
	}
	const text_run& first = _StyleAt(fSelStart);
	if (font != nullptr)
		*font = first.font;
	if (color != nullptr)
		*color = first.color;
	bool allSameFont = true;
	bool allSameColor = true;
	// The run at the selection's start is the one compared against. Only runs that begin strictly
	// inside the selection matter; one that begins at its end styles text after it. The answer for
	// the font is all or nothing: one difference of any kind gives 0 for the properties.
	for (const text_run& run : fStyles) {
		if (run.offset <= fSelStart || run.offset >= fSelEnd)
			continue;
		allSameFont = allSameFont && run.font == first.font;
		allSameColor = allSameColor && SameColor(run.color, first.color);
	}
	if (sameProperties != nullptr)
		*sameProperties = allSameFont ? B_FONT_ALL : 0;
	if (sameColor != nullptr)
		*sameColor = allSameColor;
}

void BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
	const text_run& run = _StyleAt(_Clamp(offset));
	if (font != nullptr) {
		if (fStylable)
			*font = run.font;
		else
			GetFont(font);
	}
	if (color != nullptr)
		*color = run.color;
}

void BTextView::SetStylable(bool stylable)
{
	if (stylable == fStylable)
		return;
	fStylable = stylable;
	if (fStylable) {
		// The view's font becomes the first run's.
		GetFont(&fStyles[0].font);
	} else {
		// Turning styles off loses all runs but the first, whose font and colour then hold for the
		// whole text. The copy is needed because assign replaces the list it came from.
		const text_run first = fStyles[0];
		fStyles.assign(1, text_run{0, first.font, first.color});
		SetFont(&first.font);
	}
	fTypingStyle.reset();
	_TextChanged();
}

bool BTextView::IsStylable() const
{
	return fStylable;
}

// The struct already holds one run, so room is added for entryCount - 1 more. malloc constructs
// nothing, so each run is built in place before anyone assigns to it; the array must go back
// through FreeRunArray, which destroys the runs before it frees the memory.
text_run_array* BTextView::AllocRunArray(int32 entryCount, int32* outSize)
{
	if (entryCount < 1)
		return nullptr;
	const size_t size =
		sizeof(text_run_array) + sizeof(text_run) * static_cast<size_t>(entryCount - 1);
	auto* array = static_cast<text_run_array*>(malloc(size));
	if (array == nullptr)
		return nullptr;
	array->count = entryCount;
	for (int32 i = 0; i < entryCount; i++)
		new (&array->runs[i]) text_run{0, *be_plain_font, kDefaultTextColor};
	if (outSize != nullptr)
		*outSize = static_cast<int32>(size);
	return array;
}

void BTextView::FreeRunArray(text_run_array* array)
{
	if (array == nullptr)
		return;
	// The count decides how many runs are destroyed, so it must still be the one the array was
	// allocated with.
	for (int32 i = 0; i < array->count; i++)
		array->runs[i].~text_run();
	free(array);
}

// Offsets in the result count from `startOffset`, and the first is 0. The caller frees the array
// with FreeRunArray. With runs at 0, 4 and 8, the range 5 to 10 gives two entries: the style of
// the run at 4 with offset 0, and that of the run at 8 with offset 3.
text_run_array* BTextView::RunArray(int32 startOffset, int32 endOffset, int32* _length) const
{
	startOffset = _Clamp(startOffset);
	endOffset = std::max(_Clamp(endOffset), startOffset);
	std::vector<text_run> runs;
	for (const text_run& run : fStyles) {
		const int32 from = std::max(run.offset, startOffset);
		if (run.offset > startOffset && run.offset >= endOffset)
			break;
		if (!runs.empty() && from == runs.back().offset + startOffset)
			runs.pop_back();
		text_run piece = run;
		piece.offset = from - startOffset;
		if (!fStylable)
			GetFont(&piece.font);
		// Runs that begin at or before the start replace each other, which leaves the last of
		// them: the style in force at the start.
		if (runs.empty() || run.offset <= startOffset) {
			runs.assign(1, piece);
			runs[0].offset = 0;
		} else {
			runs.push_back(piece);
		}
	}
	text_run_array* array = AllocRunArray(static_cast<int32>(runs.size()), _length);
	if (array == nullptr)
		return nullptr;
	for (size_t i = 0; i < runs.size(); i++)
		array->runs[i] = runs[i];
	return array;
}

void BTextView::SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs)
{
	if (runs == nullptr || runs->count < 1 || !fStylable)
		return;
	startOffset = _Clamp(startOffset);
	endOffset = std::max(_Clamp(endOffset), startOffset);
	if (startOffset == endOffset)
		return;
	_SplitStyles(startOffset);
	_SplitStyles(endOffset);
	// Copied before the runs are erased, because the run at the range's end goes with them. It is
	// put back as the tail, so the text after the range keeps its style.
	const text_run after = _StyleAt(endOffset);
	std::erase_if(fStyles,
		[&](const text_run& run) { return run.offset >= startOffset && run.offset <= endOffset; });
	std::vector<text_run> added;
	for (int32 i = 0; i < runs->count; i++) {
		const int32 offset = startOffset + std::max(runs->runs[i].offset, int32(0));
		if (offset >= endOffset)
			break;
		text_run run = runs->runs[i];
		// The first run is pulled to the start whatever its own offset, so no text at the start is
		// left without a new style. For the range 5 to 10, runs at 0 and 3 land at 5 and 8, with
		// the old style back at 10.
		run.offset = i == 0 ? startOffset : offset;
		added.push_back(run);
	}
	text_run tail = after;
	tail.offset = endOffset;
	added.push_back(tail);
	// The list must stay sorted by offset, since _StyleIndexAt searches it by halves.
	fStyles.insert(std::upper_bound(fStyles.begin(), fStyles.end(), startOffset,
					   [](int32 offset, const text_run& run) { return offset < run.offset; }),
		added.begin(), added.end());
	_MergeStyles();
	_TextChanged();
}

// #pragma mark - layout

void BTextView::_TextChanged()
{
	fLayoutValid = false;
	// Resizing comes before the scroll bars are set, as it can change the width the text is laid
	// out in and with it the number of lines.
	if (fResizable)
		_Resize();
	Invalidate();
	_UpdateScrollBars();
}

void BTextView::_UpdateScrollBars()
{
	// The scroll bars of a scroll view reach over the whole text, one line a step.
	BScrollBar* vertical = ScrollBar(B_VERTICAL);
	if (vertical == nullptr)
		return;
	const float textHeight = fTextRect.top + TextHeight(0, CountLines() - 1) + 1;
	// A BRect's height is one less than the rows of pixels it covers.
	const float visible = Bounds().Height() + 1;
	// For 400 pixels of text and 100 visible, the range is 0 to 300 and the proportion 0.25. Text
	// that fits gives a range of 0 and a proportion of 1.
	vertical->SetRange(0, std::max(textHeight - visible, 0.0f));
	vertical->SetProportion(textHeight > 0 ? std::min(visible / textHeight, 1.0f) : 1);
	// A page step leaves one line of the old page in view, and moves by one line at least.
	vertical->SetSteps(LineHeight(), std::max(visible - LineHeight(), LineHeight()));
}

void BTextView::_Resize()
{
	// Lay out without wrapping to find the widest line, and grow or shrink to it.
	const bool wrap = fWordWrap;
	fWordWrap = false;
	fLayoutValid = false;
	_LayOutIfNeeded();
	float widest = 0;
	for (const Line& line : fLines)
		widest = std::max(widest, line.width);
	fWordWrap = wrap;
	// The lines just measured were laid out without wrapping, so they must not be kept once the
	// setting is back.
	fLayoutValid = false;
	const float margin = Bounds().Width() - fTextRect.Width();
	// The margin is what the view is wider than its text rectangle. With a widest line of 80.3,
	// bounds 100 wide and a text rectangle 90 wide, the new width is 81 + 1 + 10 = 92, and both
	// the rectangle and the view shrink by 8.
	const float width = std::ceil(widest) + 1 + margin;
	const float dx = width - Bounds().Width();
	if (dx == 0)
		return;
	fTextRect.right += dx;
	ResizeBy(dx, 0);
	if (fResizeView != nullptr)
		fResizeView->ResizeBy(dx, 0);
}

void BTextView::_LayOutIfNeeded() const
{
	BFont font;
	GetFont(&font);
	// SetFont can change the view's font without marking the layout stale, so the font is compared
	// as well. In a stylable view the runs carry the fonts and this check is not needed.
	if (fLayoutValid && (fStylable || font == fLayoutFont))
		return;
	// This must come before any measuring: _FontOf gives fLayoutFont for a view that isn't
	// stylable.
	GetFont(&fLayoutFont);
	// One line height for all: the tallest font's.
	fLineHeight = 0;
	fAscent = 0;
	for (size_t i = 0; i < fStyles.size(); i++) {
		font_height height;
		_FontOf(i).GetHeight(&height);
		fLineHeight =
			std::max(fLineHeight, std::ceil(height.ascent + height.descent + height.leading));
		fAscent = std::max(fAscent, height.ascent);
	}
	fLines.clear();
	const char* text = fText.String();
	const int32 length = fText.Length();
	int32 start = 0;
	// Every line feed starts a new line, so a text that ends in one ends in an empty line.
	while (true) {
		int32 end = start;
		while (end < length && text[end] != '\n')
			end++;
		if (fWordWrap)
			_WrapParagraph(start, end);
		else
			fLines.push_back(Line{start, end - start, _X(start, end)});
		if (end == length)
			break;
		start = end + 1;
	}
	fLayoutValid = true;
}

void BTextView::_WrapParagraph(int32 start, int32 end) const
{
	const char* text = fText.String();
	const float maxWidth = fTextRect.Width();
	int32 lineStart = start;
	while (true) {
		// The words taken into the line so far: up to `contentEnd`, and their spaces up to
		// `lineEnd`.
		int32 contentEnd = lineStart;
		int32 lineEnd = lineStart;
		int32 position = lineStart;
		bool wrapped = false;
		// With characters 10 pixels wide and room for 55, "aa bb cc" takes "aa" (20) and "bb"
		// (50), but "cc" would reach 80. The line is then offset 0, length 5, width 50, and the
		// next starts at 6, past the space.
		while (position < end) {
			int32 wordEnd = position;
			while (wordEnd < end && !IsBreakingSpace(text[wordEnd]))
				wordEnd++;
			int32 spaceEnd = wordEnd;
			while (spaceEnd < end && IsBreakingSpace(text[spaceEnd]))
				spaceEnd++;
			// The word is measured without the spaces after it, so trailing spaces alone don't
			// cause a wrap.
			if (_X(lineStart, wordEnd) > maxWidth) {
				wrapped = true;
				break;
			}
			contentEnd = wordEnd;
			lineEnd = spaceEnd;
			position = spaceEnd;
		}
		if (!wrapped) {
			// The paragraph's last line keeps its trailing spaces in its width.
			fLines.push_back(Line{lineStart, end - lineStart, _X(lineStart, end)});
			return;
		}
		if (lineEnd == lineStart) {
			// The first word alone is too wide: break inside it after the last character that
			// fits, and after one character at least.
			int32 cut = _NextCharacter(lineStart);
			// The character already taken moves the next line's start forward however narrow the
			// rectangle is; without it the outer loop would not end.
			for (int32 next = cut; next < end && !IsBreakingSpace(text[next]);) {
				next = _NextCharacter(next);
				if (_X(lineStart, next) > maxWidth)
					break;
				cut = next;
			}
			contentEnd = cut;
			lineEnd = cut;
		}
		fLines.push_back(Line{lineStart, contentEnd - lineStart, _X(lineStart, contentEnd)});
		lineStart = lineEnd;
	}
}

const BFont& BTextView::_FontOf(size_t styleIndex) const
{
	return fStylable ? fStyles[styleIndex].font : fLayoutFont;
}

size_t BTextView::_StyleIndexAt(int32 offset) const
{
	// Finds the last run that begins at or before the offset. With runs at 0, 4 and 8, offset 4
	// gives index 1 and offset 3 gives index 0.
	auto after = std::upper_bound(fStyles.begin(), fStyles.end(), offset,
		[](int32 value, const text_run& run) { return value < run.offset; });
	return after == fStyles.begin() ? 0 : static_cast<size_t>(after - fStyles.begin() - 1);
}

const text_run& BTextView::_StyleAt(int32 offset) const
{
	return fStyles[_StyleIndexAt(offset)];
}

// The distance from the line's left edge to `offset`, summed over pieces that share a style and
// hold no tab. It reads the text and styles but not fLines, so it can be used while the lines are
// being made.
float BTextView::_X(int32 lineStart, int32 offset) const
{
	const char* text = fText.String();
	float x = 0;
	int32 position = lineStart;
	while (position < offset) {
		if (text[position] == '\t') {
			// A tab moves on to the next stop even from a stop: at a width of 28, x = 28 and x =
			// 30 both go to 56.
			x = (std::floor(x / fTabWidth) + 1) * fTabWidth;
			position++;
			continue;
		}
		// A piece without tabs in one style.
		const size_t style = _StyleIndexAt(position);
		int32 end =
			style + 1 < fStyles.size() ? std::min(offset, fStyles[style + 1].offset) : offset;
		const char* tab = static_cast<const char*>(memchr(text + position, '\t', end - position));
		if (tab != nullptr)
			end = static_cast<int32>(tab - text);
		x += _FontOf(style).StringWidth(text + position, end - position);
		position = end;
	}
	return x;
}

float BTextView::_LineLeft(int32 index) const
{
	// The room is negative for a line wider than the rectangle, as happens without wrapping. Such
	// a line starts at the left edge under every alignment, so its beginning stays in place.
	const float room = fTextRect.Width() - fLines[index].width;
	switch (fAlignment) {
	case B_ALIGN_RIGHT:
		return fTextRect.left + std::max(room, 0.0f);
	case B_ALIGN_CENTER:
		return fTextRect.left + std::max(std::floor(room / 2), 0.0f);
	default:
		return fTextRect.left;
	}
}

float BTextView::_LineTop(int32 index) const
{
	return fTextRect.top + static_cast<float>(index) * fLineHeight;
}

int32 BTextView::_LineOfOffset(int32 offset) const
{
	// An offset at a line's start belongs to that line. A line feed, or a space dropped at a wrap,
	// belongs to the line before it. The lines must already be laid out.
	auto after = std::upper_bound(fLines.begin(), fLines.end(), offset,
		[](int32 value, const Line& line) { return value < line.offset; });
	return after == fLines.begin() ? 0 : static_cast<int32>(after - fLines.begin() - 1);
}

void BTextView::_DrawLine(int32 index, float top, float ascent)
{
	const Line& line = fLines[index];
	const char* text = fText.String();
	const float left = _LineLeft(index);
	const float baseline = top + std::ceil(ascent);
	const int32 end = line.offset + line.length;
	BFont viewFont;
	// Drawing a styled run changes the view's own font, so it is kept here and put back after the
	// last piece.
	GetFont(&viewFont);
	int32 position = line.offset;
	while (position < end) {
		// A tab paints nothing; the piece after it gets its place from _X, which splits the text
		// the same way and so agrees with what is drawn.
		if (text[position] == '\t') {
			position++;
			continue;
		}
		const size_t style = _StyleIndexAt(position);
		int32 pieceEnd =
			style + 1 < fStyles.size() ? std::min(end, fStyles[style + 1].offset) : end;
		const char* tab =
			static_cast<const char*>(memchr(text + position, '\t', pieceEnd - position));
		if (tab != nullptr)
			pieceEnd = static_cast<int32>(tab - text);
		if (fStylable)
			SetFont(&fStyles[style].font);
		SetHighColor(fStyles[style].color);
		DrawString(text + position, pieceEnd - position,
			BPoint(left + _X(line.offset, position), baseline));
		position = pieceEnd;
	}
	if (fStylable)
		SetFont(&viewFont);
}

void BTextView::_DrawSelection(int32 start, int32 end)
{
	_LayOutIfNeeded();
	SetDrawingMode(B_OP_COPY);
	SetHighColor(HighlightOf(ViewColor()));
	const int32 first = _LineOfOffset(start);
	const int32 last = _LineOfOffset(end);
	for (int32 index = first; index <= last; index++) {
		const Line& line = fLines[index];
		const int32 lineEnd = line.offset + line.length;
		const int32 from = std::max(start, line.offset);
		const int32 to = std::min(end, lineEnd);
		const float left = _LineLeft(index);
		float x0 = left + _X(line.offset, from);
		// A selection that goes on past the line's end covers the rest of the line.
		float x1 = end > lineEnd ? std::max(fTextRect.right, left + line.width)
								 : left + _X(line.offset, to);
		// A selection that ends exactly at a line's start has no width on that line, and nothing
		// is filled there.
		if (x1 <= x0)
			continue;
		const float top = _LineTop(index);
		FillRect(BRect(std::floor(x0), top, std::ceil(x1) - 1, top + fLineHeight - 1));
	}
}

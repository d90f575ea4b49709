// BTextView editing: the selection and caret, keys, mouse selection, undo and the clipboard.
#include <TextView.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <AppDefs.h>
#include <Clipboard.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Window.h>

#include "TextViewPrivate.h"
#include "render/Utf8.h"

using namespace saffron::text;

namespace {

// Turns keys, mouse events and clipboard messages into offsets, and edits the text at them. Edits
// end in InsertText and DeleteText, which change the text, the style runs and the selection ends
// together, so that offsets never refer to text that has moved. Steps that can be undone take
// their snapshot with _BeginUndo before the text changes. The caret is not stored: it is the
// selection end that is not fAnchor, which is why callers set fAnchor along with each call of
// _Select. Caret moves, mouse presses and direct inserts or deletes close a run of typing.
constexpr bigtime_t kBlinkInterval = 500000;
constexpr const char* kTextType = "text/plain";

// Word moves and deletes: Option (Super) as on the original platform, Command (Control) as on
// Linux.
bool IsWordModifier(int32 modifiers)
{
	return (modifiers & (B_OPTION_KEY | B_COMMAND_KEY)) != 0;
}

} // namespace

// #pragma mark - text changes

void BTextView::InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs)
{
	if (text == nullptr || length <= 0)
		return;
	offset = _Clamp(offset);
	BString piece;
	piece.SetTo(text, length);
	// The length is read back from the piece, so that styles and selection move by the bytes
	// really inserted.
	length = piece.Length();
	fText.Insert(piece.String(), offset);
	// Styles after the insertion move with their text; the inserted text takes the runs, the
	// typing style or the style before it.
	for (text_run& run : fStyles) {
		// A run that starts right at the insertion moves too, so the new text takes the style
		// before it. With runs at 0 and 5, three bytes inserted at 5 move the second run to 8. The
		// run at 0 stays, as there has to be one there.
		if (run.offset > offset || (run.offset == offset && offset > 0))
			run.offset += length;
	}
	if (fStylable && ((runs != nullptr && runs->count > 0) || fTypingStyle != nullptr)) {
		const int32 insertedEnd = offset + length;
		// The split comes before the erase: it gives the text behind the insertion a run of its
		// own, which keeps its style when the runs inside the inserted part are removed.
		_SplitStyles(insertedEnd);
		std::erase_if(fStyles,
			[&](const text_run& run) { return run.offset >= offset && run.offset < insertedEnd; });
		std::vector<text_run> added;
		if (runs != nullptr && runs->count > 0) {
			for (int32 i = 0; i < runs->count; i++) {
				const int32 at = offset + std::max(runs->runs[i].offset, int32(0));
				// Offsets in `runs` count from the start of the inserted text. The first run is
				// put at `offset` whatever it says, so that no inserted byte is without a style;
				// runs that begin beyond the inserted text are dropped.
				if (i > 0 && at >= insertedEnd)
					break;
				added.push_back(runs->runs[i]);
				added.back().offset = i == 0 ? offset : at;
			}
		} else {
			added.push_back(*fTypingStyle);
			added.back().offset = offset;
		}
		fStyles.insert(std::upper_bound(fStyles.begin(), fStyles.end(), offset,
						   [](int32 value, const text_run& run) { return value < run.offset; }),
			added.begin(), added.end());
		_MergeStyles();
	}
	// The selection stays on the text it was on.
	if (fSelStart >= offset)
		fSelStart += length;
	if (fSelEnd >= offset)
		fSelEnd += length;
	if (fAnchor >= offset)
		fAnchor += length;
	_TextChanged();
}

void BTextView::DeleteText(int32 fromOffset, int32 toOffset)
{
	fromOffset = _Clamp(fromOffset);
	// An end before the start gives an empty range, so nothing is deleted.
	toOffset = std::max(_Clamp(toOffset), fromOffset);
	if (fromOffset == toOffset)
		return;
	const int32 length = toOffset - fromOffset;
	// The text after the deleted part keeps its style, which now starts at `fromOffset`.
	const text_run first = _StyleAt(fromOffset);
	// The split uses offsets of the old text. With runs at 0, 4 and 8, deleting 2 to 6 adds a run
	// at 6, removes the one at 4 and moves the rest down by 4, which leaves 0, 2 and 4.
	_SplitStyles(toOffset);
	fText.Remove(fromOffset, length);
	std::erase_if(fStyles,
		[&](const text_run& run) { return run.offset >= fromOffset && run.offset < toOffset; });
	for (text_run& run : fStyles) {
		if (run.offset >= toOffset)
			run.offset -= length;
	}
	// _MergeStyles writes to its first run without a check, so the list must not be empty here.
	if (fStyles.empty())
		fStyles.push_back(first);
	_MergeStyles();
	// Deleting 3 to 7 takes 9 to 5, pulls 5 back to 3 and leaves 2 alone.
	auto shift = [&](int32 value) {
		if (value >= toOffset)
			return value - length;
		return std::min(value, fromOffset);
	};
	fSelStart = shift(fSelStart);
	fSelEnd = shift(fSelEnd);
	fAnchor = shift(fAnchor);
	_TextChanged();
}

void BTextView::Insert(const char* text, const text_run_array* runs)
{
	// A null text gets length 0 without reaching strlen, and the call below then returns at once.
	Insert(fSelStart, text, text != nullptr ? static_cast<int32>(strlen(text)) : 0, runs);
}

void BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	Insert(fSelStart, text, length, runs);
}

void BTextView::Insert(int32 offset, const char* text, int32 length, const text_run_array* runs)
{
	if (text == nullptr || length <= 0)
		return;
	// Nothing is replaced, so the whole present text counts against the limit.
	const BString kept = _Filtered(text, length, 0, true);
	if (kept.Length() == 0)
		return;
	offset = _Clamp(offset);
	_CloseTyping();
	InsertText(kept.String(), kept.Length(), offset, runs);
	const int32 end = offset + kept.Length();
	fAnchor = end;
	_Select(end, end);
}

void BTextView::Delete()
{
	Delete(fSelStart, fSelEnd);
}

void BTextView::Delete(int32 startOffset, int32 endOffset)
{
	_CloseTyping();
	DeleteText(startOffset, endOffset);
}

// #pragma mark - offsets

int32 BTextView::_Clamp(int32 offset) const
{
	offset = std::clamp(offset, int32(0), fText.Length());
	const char* text = fText.String();
	// The end of the text is a valid offset and is not looked at. In "aé" the second character
	// takes bytes 1 and 2, so offset 2 moves back to 1 while 3 stays.
	while (offset > 0 && offset < fText.Length() && !IsCharacterStart(text[offset]))
		offset--;
	return offset;
}

int32 BTextView::_NextCharacter(int32 offset) const
{
	const char* text = fText.String();
	const int32 length = fText.Length();
	if (offset >= length)
		return length;
	offset++;
	while (offset < length && !IsCharacterStart(text[offset]))
		offset++;
	return offset;
}

int32 BTextView::_PreviousCharacter(int32 offset) const
{
	const char* text = fText.String();
	if (offset <= 0)
		return 0;
	offset--;
	while (offset > 0 && !IsCharacterStart(text[offset]))
		offset--;
	return offset;
}

// Stops at the end of a word, while _PreviousWord stops at the start of one. In "foo  bar", going
// forward from 3 gives 8, and going back from 8 gives 5, then 0.
int32 BTextView::_NextWord(int32 offset) const
{
	const char* text = fText.String();
	const int32 length = fText.Length();
	while (offset < length && !IsWordByte(text[offset]))
		offset++;
	while (offset < length && IsWordByte(text[offset]))
		offset++;
	return offset;
}

int32 BTextView::_PreviousWord(int32 offset) const
{
	const char* text = fText.String();
	while (offset > 0 && !IsWordByte(text[offset - 1]))
		offset--;
	while (offset > 0 && IsWordByte(text[offset - 1]))
		offset--;
	// The loops step by bytes and could stop inside a character.
	return _Clamp(offset);
}

void BTextView::_WordAround(int32 offset, int32* _start, int32* _end) const
{
	const char* text = fText.String();
	const int32 length = fText.Length();
	offset = _Clamp(offset);
	// At the end of the text the last character decides, so a double click behind the last word
	// still selects it.
	if (offset == length && offset > 0)
		offset = _PreviousCharacter(offset);
	const bool word = offset < length && IsWordByte(text[offset]);
	int32 start = offset;
	int32 end = offset;
	// A word, or a run of the same other byte (spaces ...), or one other character.
	if (word) {
		while (start > 0 && IsWordByte(text[start - 1]))
			start--;
		while (end < length && IsWordByte(text[end]))
			end++;
	} else if (offset < length && (text[offset] == ' ' || text[offset] == '\t')) {
		while (start > 0 && text[start - 1] == text[offset])
			start--;
		while (end < length && text[end] == text[offset])
			end++;
	} else {
		// In an empty text this gives 0, so start and end are both 0.
		end = _NextCharacter(offset);
	}
	*_start = start;
	*_end = end;
}

// #pragma mark - selection

void BTextView::Select(int32 startOffset, int32 endOffset)
{
	_CloseTyping();
	startOffset = _Clamp(startOffset);
	// A reversed range collapses to its start: Select(8, 3) puts the caret at 8.
	endOffset = std::max(_Clamp(endOffset), startOffset);
	fAnchor = startOffset;
	_Select(startOffset, endOffset);
}

void BTextView::_Select(int32 start, int32 end)
{
	start = _Clamp(start);
	end = std::max(_Clamp(end), start);
	// Without a change there is no redraw and no new start of the blinking.
	if (start == fSelStart && end == fSelEnd)
		return;
	// The old area has to be invalidated while the fields still hold it; the new one follows
	// below. Callers may have moved fAnchor already, which does no harm to the caret: with an
	// empty selection both ends are the same offset.
	_InvalidateSelection();
	_InvalidateCaret();
	fSelStart = start;
	fSelEnd = end;
	fCaretShown = true;
	_InvalidateSelection();
	_UpdateBlinking();
}

void BTextView::SelectAll()
{
	Select(0, fText.Length());
}

void BTextView::GetSelection(int32* _start, int32* _end) const
{
	if (_start != nullptr)
		*_start = fSelStart;
	if (_end != nullptr)
		*_end = fSelEnd;
}

void BTextView::Highlight(int32 startOffset, int32 endOffset)
{
	startOffset = _Clamp(startOffset);
	endOffset = std::max(_Clamp(endOffset), startOffset);
	if (Window() == nullptr || startOffset == endOffset)
		return;
	_DrawSelection(startOffset, endOffset);
	const int32 first = LineAt(startOffset);
	const int32 last = LineAt(endOffset);
	// The fill is already drawn, so the text of the touched lines goes over it. The mode is set
	// back to B_OP_COPY afterwards.
	SetDrawingMode(B_OP_OVER);
	for (int32 line = first; line <= last; line++)
		_DrawLine(line, _LineTop(line), fAscent);
	SetDrawingMode(B_OP_COPY);
}

void BTextView::ScrollToSelection()
{
	ScrollToOffset(_CaretOffset());
}

void BTextView::ScrollToOffset(int32 offset)
{
	float height = 0;
	const BPoint point = PointAt(offset, &height);
	const BRect bounds = Bounds();
	// `dx` and `dy` say how far the text has to move, right and down being positive. With bounds
	// from 0 to 100 and the offset at x 130, `dx` is 99 - 130 = -31.
	float dx = 0;
	float dy = 0;
	if (point.x < bounds.left)
		dx = bounds.left - point.x;
	else if (point.x > bounds.right - 1)
		dx = bounds.right - 1 - point.x;
	if (point.y < bounds.top)
		dy = bounds.top - point.y;
	else if (point.y + height - 1 > bounds.bottom)
		dy = bounds.bottom - (point.y + height - 1);
	// Moved back towards its place once the text fits again.
	if (dx == 0 && fTextRect.left < 0 && ScrollBar(B_HORIZONTAL) == nullptr) {
		// The text moves back only as far as the caret stays in view. With the rectangle's left at
		// -40 and the right bound at 100, a caret at 30 allows the full 40, one at 80 only 19.
		const float room = bounds.right - 1 - point.x;
		dx = std::min(room, -fTextRect.left);
	}
	if (dx == 0 && dy == 0)
		return;
	// In a scroll view the bounds scroll; elsewhere the text rectangle moves.
	const bool scrolls = ScrollBar(B_VERTICAL) != nullptr || ScrollBar(B_HORIZONTAL) != nullptr;
	if (scrolls) {
		// Scrolling moves the bounds rather than the text, hence the opposite sign.
		ScrollBy(-std::round(dx), -std::round(dy));
		return;
	}
	fTextRect.OffsetBy(std::round(dx), std::round(dy));
	Invalidate();
}

int32 BTextView::_CaretOffset() const
{
	return fSelStart == fAnchor ? fSelEnd : fSelStart;
}

BRect BTextView::_CaretRect() const
{
	float height = 0;
	const BPoint point = PointAt(_CaretOffset(), &height);
	const float x = std::floor(point.x);
	// A BRect includes its right and bottom edges, so equal x values are one pixel wide, and a
	// height of h ends at y + h - 1.
	return BRect(x, point.y, x, point.y + std::max(height, 1.0f) - 1);
}

void BTextView::_MoveCaret(int32 offset, bool extend)
{
	offset = _Clamp(offset);
	if (extend)
		_Select(std::min(fAnchor, offset), std::max(fAnchor, offset));
	else {
		fAnchor = offset;
		_Select(offset, offset);
	}
	ScrollToOffset(offset);
}

void BTextView::_MoveVertically(int32 lines, bool extend)
{
	const int32 caret = _CaretOffset();
	const int32 line = LineAt(caret);
	// A negative column means that no aim is set; KeyDown resets it on other keys. A caret at x
	// 120 that passes a line only 40 wide lands at that line's end, and comes back to 120 on the
	// next long line.
	if (fCaretColumn < 0)
		fCaretColumn = PointAt(caret).x;
	const int32 target = line + lines;
	int32 offset;
	if (target < 0)
		offset = 0;
	else if (target >= CountLines())
		offset = fText.Length();
	else
		offset = OffsetAt(BPoint(fCaretColumn, _LineTop(target) + fLineHeight / 2));
	const float column = fCaretColumn;
	_MoveCaret(offset, extend);
	fCaretColumn = column;
}

// #pragma mark - keys

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	if (bytes == nullptr || numBytes <= 0)
		return;
	int32 modifiers = 0;
	if (BWindow* window = Window()) {
		if (const BMessage* message = window->CurrentMessage())
			message->FindInt32("modifiers", &modifiers);
	}
	// Shift extends only in a selectable view; elsewhere the caret just moves.
	const bool extend = (modifiers & B_SHIFT_KEY) != 0 && fSelectable;
	const bool word = IsWordModifier(modifiers);
	const bool movesVertically = numBytes == 1 &&
		(bytes[0] == B_UP_ARROW || bytes[0] == B_DOWN_ARROW || bytes[0] == B_PAGE_UP ||
			bytes[0] == B_PAGE_DOWN);
	if (!movesVertically)
		fCaretColumn = -1;
	const int32 caret = _CaretOffset();
	// At least one line, so that the page keys still move in a view lower than a line. The inner
	// maximum avoids a division by zero.
	const int32 pageLines =
		std::max(int32(1), static_cast<int32>(Bounds().Height() / std::max(LineHeight(), 1.0f)));
	if (numBytes == 1) {
		switch (bytes[0]) {
		case B_LEFT_ARROW:
			_CloseTyping();
			// With a selection and no Shift, the arrow only collapses it to the side it points to,
			// without a further step.
			if (fSelStart != fSelEnd && !extend)
				_MoveCaret(fSelStart, false);
			else
				_MoveCaret(word ? _PreviousWord(caret) : _PreviousCharacter(caret), extend);
			return;
		case B_RIGHT_ARROW:
			_CloseTyping();
			if (fSelStart != fSelEnd && !extend)
				_MoveCaret(fSelEnd, false);
			else
				_MoveCaret(word ? _NextWord(caret) : _NextCharacter(caret), extend);
			return;
		case B_UP_ARROW:
			_CloseTyping();
			_MoveVertically(-1, extend);
			return;
		case B_DOWN_ARROW:
			_CloseTyping();
			_MoveVertically(1, extend);
			return;
		case B_PAGE_UP:
			_CloseTyping();
			_MoveVertically(-pageLines, extend);
			return;
		case B_PAGE_DOWN:
			_CloseTyping();
			_MoveVertically(pageLines, extend);
			return;
		case B_HOME: {
			_CloseTyping();
			const int32 line = LineAt(caret);
			_MoveCaret((modifiers & B_COMMAND_KEY) != 0 ? 0 : OffsetAt(line), extend);
			return;
		}
		case B_END: {
			_CloseTyping();
			// fLines is read directly here, so the layout has to be brought up to date first.
			_LayOutIfNeeded();
			const Line& line = fLines[LineAt(caret)];
			_MoveCaret(
				(modifiers & B_COMMAND_KEY) != 0 ? fText.Length() : line.offset + line.length,
				extend);
			return;
		}
		default:
			break;
		}
	}
	// The moves above also work in a read-only view; what follows would change the text.
	if (!fEditable) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	if (numBytes == 1) {
		switch (bytes[0]) {
		case B_BACKSPACE:
			_DeleteBackward(word);
			return;
		case B_DELETE:
			_DeleteForward(word);
			return;
		case B_ENTER: {
			BString line("\n");
			if (fAutoindent) {
				// The spaces and tabs that begin the caret's paragraph.
				const char* text = fText.String();
				int32 start = fSelStart;
				while (start > 0 && text[start - 1] != '\n')
					start--;
				int32 end = start;
				// The search stops at the caret, so with four spaces and the caret after two, the
				// new line gets two.
				while (end < fSelStart && (text[end] == ' ' || text[end] == '\t'))
					end++;
				BString indent;
				indent.SetTo(text + start, end - start);
				line << indent;
			}
			_Type(line.String(), line.Length());
			return;
		}
		case B_TAB:
			_Type("\t", 1);
			return;
		default:
			break;
		}
		// The other control codes (Escape, the function keys ...) type nothing.
		if (static_cast<unsigned char>(bytes[0]) < 0x20) {
			BView::KeyDown(bytes, numBytes);
			return;
		}
	}
	_Type(bytes, numBytes);
}

BString BTextView::_Filtered(const char* text, int32 length, int32 replacing, bool filter) const
{
	BString kept;
	const char* end = text + length;
	const char* cursor = text;
	// Bytes about to be replaced count as free. With a limit of 10 and 8 bytes of text the room is
	// 2: of "aé", three bytes, only the "a" is kept. A text already over the limit leaves a
	// negative room, so nothing fits.
	const int32 room = fMaxBytes - (fText.Length() - replacing);
	while (cursor < end && *cursor != '\0') {
		const char* start = cursor;
		const uint32 character = saffron::render::NextCodePoint(cursor, end);
		// A refused character is skipped without using up room, and the loop goes on with the
		// next.
		if (filter &&
			std::find(fDisallowed.begin(), fDisallowed.end(), character) != fDisallowed.end())
			continue;
		// A character that does not fit whole is left out with all after it.
		if (kept.Length() + (cursor - start) > room)
			break;
		BString piece;
		piece.SetTo(start, static_cast<int32>(cursor - start));
		kept << piece;
	}
	return kept;
}

void BTextView::_Type(const char* bytes, int32 length)
{
	const BString kept = _Filtered(bytes, length, fSelEnd - fSelStart, true);
	// Input that is filtered away entirely leaves the selection in place and records no undo step.
	if (kept.Length() == 0)
		return;
	_BeginUndo(B_UNDO_TYPING);
	_ReplaceSelection(kept.String(), kept.Length(), nullptr);
}

void BTextView::_ReplaceSelection(const char* text, int32 length, const text_run_array* runs)
{
	// Kept before the deletion, which moves the selection ends.
	const int32 start = fSelStart;
	if (fSelEnd > fSelStart)
		DeleteText(fSelStart, fSelEnd);
	InsertText(text, length, start, runs);
	// An override of InsertText may have put in less, so the end is held inside the text.
	const int32 end = std::min(start + length, fText.Length());
	fAnchor = end;
	_Select(end, end);
	ScrollToOffset(end);
}

void BTextView::_DeleteBackward(bool word)
{
	int32 start = fSelStart;
	// A selection is deleted as it is; only a bare caret reaches back by a character or word. At
	// offset 0 the range stays empty and nothing happens.
	if (start == fSelEnd)
		start = word ? _PreviousWord(start) : _PreviousCharacter(start);
	_DeleteTyped(start, fSelEnd);
}

void BTextView::_DeleteForward(bool word)
{
	int32 end = fSelEnd;
	if (fSelStart == end)
		end = word ? _NextWord(end) : _NextCharacter(end);
	_DeleteTyped(fSelStart, end);
}

void BTextView::_DeleteTyped(int32 start, int32 end)
{
	if (start == end)
		return;
	// Typing and the delete keys share one state, so letters and Backspace in a row are undone as
	// one step.
	_BeginUndo(B_UNDO_TYPING);
	DeleteText(start, end);
	fAnchor = start;
	_Select(start, start);
	ScrollToOffset(start);
}

// #pragma mark - mouse

void BTextView::MouseDown(BPoint where)
{
	if (!fSelectable) {
		BView::MouseDown(where);
		return;
	}
	if (!IsFocus())
		MakeFocus(true);
	_CloseTyping();
	int32 clicks = 1;
	int32 modifiers = 0;
	if (const BMessage* message = Window()->CurrentMessage()) {
		message->FindInt32("clicks", &clicks);
		message->FindInt32("modifiers", &modifiers);
	}
	// A fourth click and later ones count as a triple click.
	fClicks = std::clamp(clicks, int32(1), int32(3));
	const int32 offset = OffsetAt(where);
	if (fClicks == 2) {
		_WordAround(offset, &fClickStart, &fClickEnd);
	} else if (fClicks == 3) {
		_LayOutIfNeeded();
		// This is a line as laid out, so in a wrapped paragraph a triple click takes one row of
		// it.
		const Line& line = fLines[LineAt(where)];
		fClickStart = line.offset;
		fClickEnd = line.offset + line.length;
	} else if ((modifiers & B_SHIFT_KEY) != 0) {
		// Shift+click extends the selection from its anchor.
		fClickStart = fAnchor;
		fClickEnd = fAnchor;
	} else {
		fClickStart = offset;
		fClickEnd = offset;
	}
	fTracking = true;
	if (fClicks == 1 && (modifiers & B_SHIFT_KEY) != 0) {
		_TrackTo(where);
		return;
	}
	fAnchor = fClickStart;
	_Select(fClickStart, fClickEnd);
}

void BTextView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fTracking)
		_TrackTo(where);
}

void BTextView::MouseUp(BPoint where)
{
	if (!fTracking)
		return;
	// The release point counts too, even when no move was reported there.
	_TrackTo(where);
	fTracking = false;
}

void BTextView::_TrackTo(BPoint where)
{
	int32 start = OffsetAt(where);
	int32 end = start;
	if (fClicks == 2) {
		_WordAround(start, &start, &end);
	} else if (fClicks == 3) {
		_LayOutIfNeeded();
		const Line& line = fLines[LineAt(where)];
		start = line.offset;
		end = line.offset + line.length;
	}
	// The selection spans what the press chose and what the pointer is over; the anchor is
	// the press's far side.
	if (start < fClickStart) {
		fAnchor = fClickEnd;
		_Select(start, fClickEnd);
	} else {
		fAnchor = fClickStart;
		_Select(fClickStart, std::max(end, fClickEnd));
	}
	ScrollToOffset(_CaretOffset());
}

// #pragma mark - focus and the caret

void BTextView::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	// The base call comes first, since _ShowsCaret asks IsFocus.
	BView::MakeFocus(focus);
	_UpdateBlinking();
	_InvalidateSelection();
}

void BTextView::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	_UpdateBlinking();
}

bool BTextView::_ShowsCaret() const
{
	const BWindow* window = Window();
	return fEditable && fSelStart == fSelEnd && window != nullptr && window->IsActive() &&
		IsFocus();
}

void BTextView::_UpdateBlinking()
{
	// The runner exists only while the caret is wanted, and making it needs a window, which
	// _ShowsCaret has checked. With no caret wanted and no runner there is nothing to do.
	const bool wanted = _ShowsCaret();
	if (wanted && fBlinker == nullptr) {
		BMessage blink(kBlinkMessage);
		fBlinker = std::make_unique<BMessageRunner>(BMessenger(this), &blink, kBlinkInterval);
		fCaretShown = true;
		_InvalidateCaret();
	} else if (!wanted && fBlinker != nullptr) {
		fBlinker.reset();
		fCaretShown = false;
		_InvalidateCaret();
	} else if (wanted) {
		// The caret shows at once wherever it went, and blinks from there.
		fCaretShown = true;
		fBlinker->SetInterval(kBlinkInterval);
		_InvalidateCaret();
	}
}

void BTextView::_InvalidateCaret()
{
	if (Window() == nullptr)
		return;
	Invalidate(_CaretRect().InsetByCopy(-1, 0));
}

void BTextView::_InvalidateSelection()
{
	if (Window() == nullptr || fSelStart == fSelEnd)
		return;
	const BPoint start = PointAt(fSelStart);
	float height = 0;
	const BPoint end = PointAt(fSelEnd, &height);
	// The band covers the full width from the top of the first line to the bottom of the last,
	// since lines between them are selected from side to side.
	Invalidate(BRect(Bounds().left, start.y, Bounds().right, end.y + height));
}

void BTextView::MessageReceived(BMessage* message)
{
	switch (message->what) {
	case kBlinkMessage:
		// Checked again, as a blink message may still be queued when the caret goes away.
		if (_ShowsCaret()) {
			fCaretShown = !fCaretShown;
			_InvalidateCaret();
		}
		return;
	case B_CUT:
		Cut(be_clipboard);
		return;
	case B_COPY:
		Copy(be_clipboard);
		return;
	case B_PASTE:
		Paste(be_clipboard);
		return;
	case B_SELECT_ALL:
		// SelectAll does not test this itself, unlike Copy.
		if (fSelectable)
			SelectAll();
		return;
	case B_UNDO:
		Undo(be_clipboard);
		return;
	default:
		BView::MessageReceived(message);
	}
}

// #pragma mark - undo

void BTextView::SetDoesUndo(bool undo)
{
	fDoesUndo = undo;
	if (!undo)
		fUndo.reset();
}

bool BTextView::DoesUndo() const
{
	return fDoesUndo;
}

void BTextView::_BeginUndo(undo_state state)
{
	if (!fDoesUndo)
		return;
	// The snapshot from the start of the run is kept, so that Undo goes back to before its first
	// character. Other states replace the record even when it is open.
	if (state == B_UNDO_TYPING && fUndo != nullptr && fUndo->open)
		return;
	fUndo = std::make_unique<UndoRecord>(
		UndoRecord{state, fText, fStyles, fSelStart, fSelEnd, false, state == B_UNDO_TYPING});
}

void BTextView::_CloseTyping()
{
	if (fUndo != nullptr)
		fUndo->open = false;
}

void BTextView::Undo(BClipboard* clipboard)
{
	if (fUndo == nullptr || !fEditable)
		return;
	// The record and the view trade places, so that the next Undo redoes.
	UndoRecord now{fUndo->state, fText, fStyles, fSelStart, fSelEnd, !fUndo->redo, false};
	// A copy, because the next line overwrites the record. After "x" has become "xabc", the first
	// Undo restores "x" and leaves "xabc" in the record with `redo` set; the second swaps them
	// back.
	const UndoRecord before = *fUndo;
	*fUndo = now;
	DeleteText(0, fText.Length());
	InsertText(before.text.String(), before.text.Length(), 0, nullptr);
	// InsertText without runs does not bring the old styles back, so the list is replaced whole,
	// and _TextChanged runs again for it.
	fStyles = before.styles;
	fAnchor = before.selStart;
	_Select(before.selStart, before.selEnd);
	_TextChanged();
	ScrollToSelection();
}

undo_state BTextView::UndoState(bool* isRedo) const
{
	if (isRedo != nullptr)
		*isRedo = fUndo != nullptr && fUndo->redo;
	return fUndo != nullptr ? fUndo->state : B_UNDO_UNAVAILABLE;
}

// #pragma mark - clipboard

void BTextView::Copy(BClipboard* clipboard)
{
	// Lock is tested last, so the earlier returns never leave the clipboard locked, and an empty
	// selection keeps its contents.
	if (clipboard == nullptr || fSelStart == fSelEnd || !fSelectable || !clipboard->Lock())
		return;
	clipboard->Clear();
	clipboard->Data()->AddData(
		kTextType, B_MIME_TYPE, fText.String() + fSelStart, fSelEnd - fSelStart);
	clipboard->Commit();
	clipboard->Unlock();
}

void BTextView::Cut(BClipboard* clipboard)
{
	if (!fEditable || fSelStart == fSelEnd) {
		Copy(clipboard);
		return;
	}
	Copy(clipboard);
	// Recorded before the deletion, so that the snapshot still holds the selected text.
	_BeginUndo(B_UNDO_CUT);
	const int32 start = fSelStart;
	DeleteText(fSelStart, fSelEnd);
	fAnchor = start;
	_Select(start, start);
	ScrollToOffset(start);
}

void BTextView::Paste(BClipboard* clipboard)
{
	if (clipboard == nullptr || !fEditable || !clipboard->Lock())
		return;
	const void* data = nullptr;
	ssize_t size = 0;
	BString text;
	// The data belongs to the clipboard's message, so it is copied before Unlock. Its length is
	// passed along because it need not end in a NUL.
	if (clipboard->Data()->FindData(kTextType, B_MIME_TYPE, &data, &size) == B_OK && size > 0)
		text.SetTo(static_cast<const char*>(data), static_cast<int32>(size));
	clipboard->Unlock();
	const BString kept = _Filtered(text.String(), text.Length(), fSelEnd - fSelStart, true);
	if (kept.Length() == 0)
		return;
	_BeginUndo(B_UNDO_PASTE);
	_ReplaceSelection(kept.String(), kept.Length(), nullptr);
	_CloseTyping();
}

bool BTextView::AcceptsPaste(BClipboard* clipboard)
{
	if (clipboard == nullptr || !fEditable || !clipboard->Lock())
		return false;
	const bool hasText = clipboard->Data()->HasData(kTextType, B_MIME_TYPE);
	clipboard->Unlock();
	return hasText;
}

void BTextView::Clear()
{
	if (!fEditable || fSelStart == fSelEnd)
		return;
	_BeginUndo(B_UNDO_CLEAR);
	const int32 start = fSelStart;
	DeleteText(fSelStart, fSelEnd);
	fAnchor = start;
	_Select(start, start);
	_CloseTyping();
}

// #pragma mark - styles

void BTextView::_SplitStyles(int32 offset)
{
	if (offset <= 0)
		return;
	// With runs at 0 and 10, a split at 4 adds a copy of the first run at 4. The look of the text
	// does not change, but the two parts can now be edited apart.
	const size_t index = _StyleIndexAt(offset);
	if (fStyles[index].offset == offset)
		return;
	text_run split = fStyles[index];
	split.offset = offset;
	fStyles.insert(fStyles.begin() + static_cast<std::ptrdiff_t>(index) + 1, split);
}

void BTextView::_MergeStyles()
{
	// Runs past the end of the text and runs like the one before go.
	const int32 length = fText.Length();
	std::vector<text_run> merged;
	for (const text_run& run : fStyles) {
		if (merged.empty()) {
			merged.push_back(run);
			continue;
		}
		// A run at or behind the end styles no text: with 12 bytes, one at 12 goes. In an empty
		// text this test is skipped, and the last run at offset 0 is the one that stays.
		if (run.offset >= length && length > 0)
			break;
		// A later run at the same offset wins.
		if (run.offset <= merged.back().offset) {
			merged.back() = run;
			merged.back().offset = merged.size() > 1 ? run.offset : 0;
			continue;
		}
		if (!SameStyle(run, merged.back()))
			merged.push_back(run);
	}
	// Keeps the rule that the first run starts at 0. There has to be at least one run on entry.
	merged[0].offset = 0;
	fStyles = std::move(merged);
}

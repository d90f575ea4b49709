// A view of multi-line text laid out in a text rectangle, with word wrapping, a selection and
// keyboard and mouse editing.
//
// Offsets count bytes of UTF-8 and always fall between characters: every call that takes one
// moves it back to the start of the character it falls in. The selection is drawn on a fill of
// the view colour darkened to seven tenths, the caret as a one-pixel line of the text colour
// that blinks while the view is the focus of the active window. Word moves and deletes go with
// Option (the Super key on Linux) or Command (Control), as users of either expect. Undo is one
// level: a run of typing is one step, and undoing twice redoes. Every line has the height of the
// tallest font in the text; with several fonts lines share that height.
#pragma once

#include <memory>
#include <vector>

#include <Font.h>
#include <String.h>
#include <View.h>

class BClipboard;
class BMessageRunner;

// One run of a style: from `offset` on, the text has `font` and `color`.
struct text_run {
	int32 offset;
	BFont font;
	rgb_color color;
};

// Runs in order of offset, the first at 0. Made with malloc for `count` runs, as the platform
// does: free it with BTextView::FreeRunArray.
struct text_run_array {
	int32 count;
	text_run runs[1];
};

enum undo_state {
	B_UNDO_UNAVAILABLE,
	B_UNDO_TYPING,
	B_UNDO_CUT,
	B_UNDO_PASTE,
	B_UNDO_CLEAR,
	B_UNDO_DROP,
};

class _EXPORT BTextView : public BView {
public:
	// `textRect` is in the view's coordinates; lines are laid out inside its width.
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
	BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
		const rgb_color* color, uint32 resizingMode, uint32 flags);
	// Without a frame, for a layout: the text rectangle follows the bounds, two pixels in.
	explicit BTextView(const char* name, uint32 flags = B_WILL_DRAW | B_PULSE_NEEDED);
	BTextView(const char* name, const BFont* initialFont, const rgb_color* initialColor,
		uint32 flags = B_WILL_DRAW | B_PULSE_NEEDED);
	~BTextView() override;

	void AttachedToWindow() override;
	void DetachedFromWindow() override;
	void Draw(BRect updateRect) override;
	void FrameResized(float newWidth, float newHeight) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void MakeFocus(bool focus = true) override;
	void WindowActivated(bool active) override;
	// B_CUT, B_COPY, B_PASTE, B_SELECT_ALL and B_UNDO edit the view with be_clipboard; the
	// caret's blinking comes here too.
	void MessageReceived(BMessage* message) override;

	void SetText(const char* text, const text_run_array* runs = nullptr);
	void SetText(const char* text, int32 length, const text_run_array* runs = nullptr);
	// Never null: "" when empty.
	const char* Text() const;
	int32 TextLength() const;
	// `length` bytes from `offset` into `buffer`, which gets a terminating NUL after them (it
	// holds length + 1 bytes). Parts outside the text are left out.
	void GetText(int32 offset, int32 length, char* buffer) const;
	// The byte at `offset`; 0 outside the text.
	uchar ByteAt(int32 offset) const;

	// Inserts at the start of the selection (replacing nothing) or at `offset`, and puts the
	// caret after it; disallowed characters and bytes beyond MaxBytes are left out. With
	// `runs` the text takes their styles. Not recorded for undo.
	void Insert(const char* text, const text_run_array* runs = nullptr);
	void Insert(const char* text, int32 length, const text_run_array* runs = nullptr);
	void Insert(int32 offset, const char* text, int32 length, const text_run_array* runs = nullptr);
	// Deletes the selection, or the bytes from `startOffset` to `endOffset`.
	void Delete();
	void Delete(int32 startOffset, int32 endOffset);

	// The selection runs from `startOffset` to `endOffset`; empty, it is the caret.
	virtual void Select(int32 startOffset, int32 endOffset);
	void SelectAll();
	void GetSelection(int32* _start, int32* _end) const;
	// Draws the text from `startOffset` to `endOffset` on the highlight at once, as a selection
	// is drawn; the next update draws the view as it is.
	void Highlight(int32 startOffset, int32 endOffset);
	// Brings the caret (the selection's moving end), or `offset`, into the view's bounds: in a
	// scroll view by scrolling, elsewhere by moving the text rectangle.
	void ScrollToSelection();
	void ScrollToOffset(int32 offset);

	// The offset of the character boundary nearest `point` (view coordinates), and the point at
	// the left of the character at `offset` on the top of its line, with the line's height.
	int32 OffsetAt(BPoint point) const;
	int32 OffsetAt(int32 line) const;
	BPoint PointAt(int32 offset, float* _height = nullptr) const;
	// The line that holds `offset`, or the one at `point`.
	int32 LineAt(int32 offset) const;
	int32 LineAt(BPoint point) const;
	// The line of the caret.
	int32 CurrentLine() const;
	// Puts the caret at the start of `lineIndex`.
	void GoToLine(int32 lineIndex);

	void MakeEditable(bool editable = true);
	bool IsEditable() const;
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const;
	void SetWordWrap(bool wrap);
	bool DoesWordWrap() const;
	void SetTextRect(BRect rect);
	BRect TextRect() const;
	// At most `maxBytes` bytes of text; what is typed or inserted beyond is left out, and a
	// longer text is cut (at a character boundary) at once.
	void SetMaxBytes(int32 maxBytes);
	int32 MaxBytes() const;
	// A disallowed character is never typed, pasted or inserted.
	void DisallowChar(uint32 character);
	void AllowChar(uint32 character);
	void SetAlignment(alignment flag);
	alignment Alignment() const;
	// A line feed typed starts the new line with the spaces and tabs of the line before.
	void SetAutoindent(bool state);
	bool DoesAutoindent() const;
	// Tab stops every `width` pixels from the text rectangle's left edge.
	void SetTabWidth(float width);
	float TabWidth() const;
	// A resizable view grows and shrinks in width with its text (and its container, when given,
	// with it); the text rectangle follows.
	void MakeResizable(bool resize, BView* resizeView = nullptr);
	bool IsResizable() const;
	// One level of undo (B_UNDO, Command+Z); undoing again redoes.
	void SetDoesUndo(bool undo);
	bool DoesUndo() const;
	void Undo(BClipboard* clipboard);
	// What Undo would undo, and whether it redoes instead.
	undo_state UndoState(bool* isRedo) const;

	// Lines break at line feeds and, with word wrap, before the word that would cross the text
	// rectangle's right edge (a word wider than the rectangle breaks inside). These work on a
	// text view attached to no window.
	int32 CountLines() const;
	float LineWidth(int32 lineIndex = 0) const;
	float LineHeight(int32 lineIndex = 0) const;
	float TextHeight(int32 startLine, int32 endLine) const;

	// Not stylable, the whole text takes the font properties in `mask` and, when given, the
	// colour; stylable, the selection does (or, with none, what is typed next).
	void SetFontAndColor(
		const BFont* font, uint32 mask = B_FONT_ALL, const rgb_color* color = nullptr);
	void SetFontAndColor(int32 startOffset, int32 endOffset, const BFont* font,
		uint32 mask = B_FONT_ALL, const rgb_color* color = nullptr);
	void GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color = nullptr,
		bool* sameColor = nullptr) const;
	void GetFontAndColor(int32 offset, BFont* font, rgb_color* color = nullptr) const;
	void SetStylable(bool stylable);
	bool IsStylable() const;
	// The runs of the text from `startOffset` to `endOffset`, offsets counted from
	// `startOffset`; the caller frees them with FreeRunArray. `_length` gets their size in
	// bytes.
	text_run_array* RunArray(int32 startOffset, int32 endOffset, int32* _length = nullptr) const;
	void SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs);
	static text_run_array* AllocRunArray(int32 entryCount, int32* outSize = nullptr);
	static void FreeRunArray(text_run_array* array);

	// Copies the selection to `clipboard` as "text/plain" (B_MIME_TYPE); Cut also deletes it.
	virtual void Cut(BClipboard* clipboard);
	virtual void Copy(BClipboard* clipboard);
	// Replaces the selection with the clipboard's "text/plain".
	virtual void Paste(BClipboard* clipboard);
	// True when the clipboard holds text and the view is editable.
	virtual bool AcceptsPaste(BClipboard* clipboard);
	// The selection emptied without touching the clipboard.
	virtual void Clear();

protected:
	// Every change of the text goes through these: subclasses override them to see or alter
	// it, and call the base to have it done. `offset` is where the text goes; `runs` may be
	// null.
	virtual void InsertText(
		const char* text, int32 length, int32 offset, const text_run_array* runs);
	virtual void DeleteText(int32 fromOffset, int32 toOffset);

private:
	// One laid-out line: `length` bytes of the text from `offset`, without a line feed or the
	// spaces at a wrap, and their width.
	struct Line {
		int32 offset;
		int32 length;
		float width;
	};
	// What Undo puts back: the text, styles and selection before the last edit.
	struct UndoRecord;

	void _Init(BRect textRect, const rgb_color* color);
	// Lays the text out anew when the text, the text rectangle, the wrapping or the view's font
	// changed since the last time. The font is compared because BView::SetFontSize and
	// BView::SetFont change it without the text view hearing of it.
	void _LayOutIfNeeded() const;
	void _WrapParagraph(int32 start, int32 end) const;
	void _TextChanged();
	void _Resize();
	void _UpdateScrollBars();
	// How far `offset` lies from `lineStart` on their line, with tab stops and styles.
	float _X(int32 lineStart, int32 offset) const;
	// Where line `index` starts on the left, after alignment, and its top.
	float _LineLeft(int32 index) const;
	float _LineTop(int32 index) const;
	int32 _LineOfOffset(int32 offset) const;
	size_t _StyleIndexAt(int32 offset) const;
	const text_run& _StyleAt(int32 offset) const;
	// The font of a style: the view's own while the view is not stylable.
	const BFont& _FontOf(size_t styleIndex) const;
	// A style boundary at `offset`, and none between runs that are alike.
	void _SplitStyles(int32 offset);
	void _MergeStyles();
	void _DrawLine(int32 index, float top, float ascent);
	void _DrawSelection(int32 start, int32 end);

	// Offsets: clamped into the text and moved back to a character start.
	int32 _Clamp(int32 offset) const;
	int32 _NextCharacter(int32 offset) const;
	int32 _PreviousCharacter(int32 offset) const;
	int32 _NextWord(int32 offset) const;
	int32 _PreviousWord(int32 offset) const;
	// The word or the run of other characters around `offset`.
	void _WordAround(int32 offset, int32* _start, int32* _end) const;

	// The selection's moving end, and the caret's rectangle there.
	int32 _CaretOffset() const;
	BRect _CaretRect() const;
	// Sets the selection without ending a run of typing.
	void _Select(int32 start, int32 end);
	// The caret's moves, extending the selection with `extend`.
	void _MoveCaret(int32 offset, bool extend);
	void _MoveVertically(int32 lines, bool extend);
	void _TrackTo(BPoint where);
	// Typed text and the editing keys, recorded for undo.
	void _Type(const char* bytes, int32 length);
	void _DeleteBackward(bool word);
	void _DeleteForward(bool word);
	// Deletes start to end as typing does, leaving the caret at `start`; nothing when empty.
	void _DeleteTyped(int32 start, int32 end);
	// `text` cut to the room MaxBytes leaves once `replacing` bytes go (at a character
	// boundary), and, with `filter`, without disallowed characters.
	BString _Filtered(const char* text, int32 length, int32 replacing, bool filter) const;
	// Replaces the selection with `text` through DeleteText and InsertText, and puts the caret
	// after it.
	void _ReplaceSelection(const char* text, int32 length, const text_run_array* runs);
	void _BeginUndo(undo_state state);
	// Ends a run of typing: the next typing is a step of its own.
	void _CloseTyping();

	// Keeps the text rectangle inside the bounds for a view made without a frame.
	void _FollowBounds();
	bool _ShowsCaret() const;
	void _UpdateBlinking();
	void _InvalidateCaret();
	void _InvalidateSelection();

	BString fText;
	BRect fTextRect;
	// Made without a frame: the text rectangle is kept two pixels inside the bounds.
	bool fTextRectFollowsBounds = false;
	bool fEditable;
	bool fSelectable;
	bool fWordWrap;
	bool fStylable;
	bool fAutoindent;
	bool fResizable;
	bool fDoesUndo;
	alignment fAlignment;
	float fTabWidth;
	int32 fMaxBytes;
	std::vector<uint32> fDisallowed;
	BView* fResizeView;
	// In order of offset, the first at 0. Not stylable, exactly one, whose font is unused.
	std::vector<text_run> fStyles;
	// The style of what is typed next, when set with an empty selection.
	std::unique_ptr<text_run> fTypingStyle;
	// The selection; fAnchor is its end that stays when Shift extends it.
	int32 fSelStart;
	int32 fSelEnd;
	int32 fAnchor;
	// Where vertical moves aim (a distance from the line's left), kept over a run of them.
	float fCaretColumn;
	bool fCaretShown;
	std::unique_ptr<BMessageRunner> fBlinker;
	// A mouse selection in progress: what the press chose (a word or a line after a double or
	// triple click), which the pointer extends.
	bool fTracking;
	int32 fClickStart;
	int32 fClickEnd;
	int32 fClicks;
	std::unique_ptr<UndoRecord> fUndo;
	mutable std::vector<Line> fLines;
	mutable BFont fLayoutFont;
	mutable float fLineHeight;
	mutable float fAscent;
	mutable bool fLayoutValid;
};

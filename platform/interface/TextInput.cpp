// The field of a text control.
#include "TextInput.h"

#include <TextControl.h>
#include <Window.h>

namespace saffron {

TextInput::TextInput(BTextControl* control, BRect frame, uint32 flags) :
	BTextView(
		frame, "_input_", frame.OffsetToCopy(0, 0), B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, flags),
	fControl(control)
{
	SetWordWrap(false);
}

void TextInput::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && bytes[0] == B_ENTER) {
		if (fControl->IsEnabled()) {
			fControl->Invoke();
			// Enter settles the edit: with the remembered text brought up to date, losing the
			// focus without a further change does not invoke the control a second time.
			fPreviousText = Text();
			SelectAll();
		}
		return;
	}
	if (numBytes == 1 && bytes[0] == B_TAB) {
		// Going past BTextView's handler keeps the tab from being typed into the text.
		BView::KeyDown(bytes, numBytes);
		return;
	}
	BTextView::KeyDown(bytes, numBytes);
}

void TextInput::MakeFocus(bool focus)
{
	// A repeated call must stop here, or it would overwrite the remembered text and hide an edit
	// made since the focus came.
	if (focus == IsFocus())
		return;
	BTextView::MakeFocus(focus);
	if (focus) {
		fPreviousText = Text();
		SelectAll();
	} else {
		if (fPreviousText != Text() && fControl->IsEnabled())
			fControl->Invoke();
		fPreviousText = Text();
		// Nothing stays selected in a field without the focus.
		Select(TextLength(), TextLength());
	}
	// The frame around the field shows the focus.
	fControl->Invalidate();
}

void TextInput::InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs)
{
	BString line;
	line.SetTo(text, length);
	// One byte replaces one byte, so the length and the offsets in `runs` still fit.
	line.ReplaceAll("\n", " ");
	BTextView::InsertText(line.String(), line.Length(), offset, runs);
	fControl->_TextModified();
}

void TextInput::DeleteText(int32 fromOffset, int32 toOffset)
{
	BTextView::DeleteText(fromOffset, toOffset);
	fControl->_TextModified();
}

} // namespace saffron

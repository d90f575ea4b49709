// The one-line field of a text control: a text view that tells its control of changes and keys.
#pragma once

#include <String.h>
#include <TextView.h>

class BTextControl;

namespace saffron {

// Enter makes the control invoke and selects the text; Tab is left to the window's keyboard
// navigation; line feeds that are pasted or inserted become spaces. Gaining the focus selects
// the whole text; losing it after a change makes the control invoke.
class TextInput : public BTextView {
public:
	TextInput(BTextControl* control, BRect frame, uint32 flags);

	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;

protected:
	void InsertText(
		const char* text, int32 length, int32 offset, const text_run_array* runs) override;
	void DeleteText(int32 fromOffset, int32 toOffset) override;

private:
	BTextControl* fControl;
	// The text when the focus came, to tell a change when it goes.
	BString fPreviousText;
};

} // namespace saffron

// The note window: a yellow borderless window with a text and one to three buttons.
#pragma once

#include <String.h>
#include <Window.h>

class BButton;
class BMessage;
class BTextView;
class BView;

// A ready-made note, 300 x 300, a quarter of the way down the main screen. Pressing any of its
// buttons closes it for good: once shown, the note deletes itself in its own thread when it quits,
// so the application never deletes a note it has shown.
class _EXPORT MPostit : public BWindow {
public:
	// `unused` has no effect and may be null. `text` is the note's text and also the window's
	// title. With a null `label2` there is one button (labelled `label1`); with `label2` two; with
	// `label2` and `label3` three. A null label reads as "". The window is built hidden.
	MPostit(const char* unused, const char* text, const char* label1, const char* label2,
		const char* label3);
	~MPostit() override;

	// Shows the note; the first showing starts its thread.
	void Go();
	// The buttons' what codes '1001' to '1003' close the note; any other message is ignored.
	void MessageReceived(BMessage* message) override;
	// Hands back the label of the button that closes the note, unchanged.
	const char* Return(const char* label);

private:
	void _CenterWindow(int32 width, int32 height);
	BButton* _AddButton(BRect frame, const char* name, const BString& label, uint32 what);

	// The views belong to the window, which deletes them with itself.
	BTextView* fTextView;
	BButton* fButton1;
	BButton* fButton2;
	BButton* fButton3;
	BView* fButtonView;
	BString fText;
	BString fLabel1;
	BString fLabel2;
	BString fLabel3;
	int32 fWidth;
	int32 fHeight;
	bool fHasSecondButton;
	bool fHasThirdButton;
};

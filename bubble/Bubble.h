// The help bubble: the first line of a text in a small translucent-looking window by the pointer.
#pragma once

#include <Font.h>
#include <GraphicsDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <Point.h>
#include <Rect.h>
#include <String.h>

class BBitmap;
class BTextView;
class BView;
class BWindow;

// Each Show copies the screen under the bubble's place beside the pointer, blends a shadow, a
// half-transparent body, an edge, an outline and the text's first line over the copy, and shows
// the result in a borderless window that never takes the focus. Show, Hide and SetText lock the
// bubble's window for their whole run, so any thread may call them.
//
// A bubble belongs to the application and is destroyed before the application is.
class _EXPORT MBubble : public BMessage {
public:
	// `unused` has no effect. Blocks the calling thread, testing every 0.2 s, until the
	// application's messenger is valid; the window is then made, hidden, with its loop running.
	MBubble(const char* unused, const char* text);
	// Quits the bubble's window, so a bubble that is showing leaves the screen, and deletes the
	// views it keeps outside the window.
	~MBubble() override;

	MBubble(const MBubble&) = delete;
	MBubble& operator=(const MBubble&) = delete;

	// Shows the bubble beside the pointer when it has text and is hidden; a bubble already
	// showing is neither moved nor redrawn.
	void Show();
	void Hide();
	// The text, "" when there is none. Valid until the next Show, Text or SetText. Takes no lock:
	// a caller that races it against SetText or Show keeps the two apart itself.
	const char* Text();
	// Seen from the next Show on: a bubble that is showing keeps its picture.
	void SetText(const char* text);

private:
	// Draws the shadow, body, edge, outline and first line of text over the screen copy in
	// `bitmap`; false when the bitmap cannot take the drawing.
	bool _ComposePicture(BBitmap* bitmap);

	rgb_color fHighColor;
	rgb_color fTextViewColor;
	rgb_color fLowColor;
	rgb_color fDrawingViewColor;
	BRect fWindowFrame;
	BString fText;
	BRect fDefaultFrame;
	float fWidth;
	float fHeight;
	BWindow* fWindow;
	// Reaches the window only while it exists: the application may have quit it already.
	BMessenger fWindowMessenger;
	// Measures the text; never attached to a window.
	BTextView* fTextView;
	// Attached to the picture's bitmap only while Show draws.
	BView* fDrawingView;
	// The window's only child; shows the picture as its view bitmap.
	BView* fDisplayView;
	BPoint fMouse;
	font_height fFontHeight;
};

// An alert: a small modal window with an icon, a text and up to three buttons, which reports the
// button pressed and goes away.
#pragma once

#include <memory>

#include <Window.h>

class BButton;
class BInvoker;
class BTextView;

enum alert_type {
	B_EMPTY_ALERT = 0,
	B_INFO_ALERT,
	B_IDEA_ALERT,
	B_WARNING_ALERT,
	B_STOP_ALERT,
};

enum button_spacing {
	B_EVEN_SPACING = 0,
	B_OFFSET_SPACING,
};

namespace saffron {
struct AlertOutcome;
} // namespace saffron

// Buttons stand in a row at the bottom right, button 0 leftmost; the last one is the default,
// which Enter presses. With more than one button, Escape presses button 0, the place of Cancel.
// B_WIDTH_AS_USUAL makes each button at least 75 pixels wide, B_WIDTH_FROM_WIDEST all as wide as
// the widest label needs and B_WIDTH_FROM_LABEL each as wide as its own label needs;
// B_OFFSET_SPACING sets button 0 apart at the left. The alert is placed a third of the way down
// and centred across the window whose thread runs Go(), or else the screen. On X11 it is a
// dialog, transient for that window. It deletes itself once a button is pressed.
class _EXPORT BAlert : public BWindow {
public:
	BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
		const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL,
		alert_type type = B_INFO_ALERT);
	BAlert(const char* title, const char* text, const char* button0, const char* button1,
		const char* button2, button_width width, button_spacing spacing,
		alert_type type = B_INFO_ALERT);
	~BAlert() override;

	// Shows the alert and waits for a button to be pressed; returns its index (-1 when the
	// alert went away otherwise). Called from a looper's own thread (a window's hook), it goes
	// on dispatching that looper's messages meanwhile, so the window keeps drawing and working.
	// The alert is deleted before Go returns.
	int32 Go();
	// Shows the alert and returns B_OK at once; the press sends a copy of the invoker's message
	// with "which" (int32) added, the index of the button. Takes ownership of `invoker`, which
	// may be null to send nothing.
	status_t Go(BInvoker* invoker);

	// Pressing `key` (a byte, with no modifiers needed) presses button `index`; 0 takes the
	// shortcut away.
	void SetShortcut(int32 index, char key);
	char Shortcut(int32 index) const;

	void SetType(alert_type type);
	alert_type Type() const;
	// Null outside 0 .. the number of buttons - 1.
	BButton* ButtonAt(int32 index) const;
	BTextView* TextView() const;

	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void MessageReceived(BMessage* message) override;

	// Where an alert of this size goes on the screen when no window calls it up.
	static BPoint AlertPosition(float width, float height);

private:
	class IconView;

	void _Init(const char* text, const char* const labels[3], button_width width,
		button_spacing spacing, alert_type type);
	// Places the text and the buttons and sizes the window for the icon of the current type.
	void _Layout();
	// Moves the alert over `parent` (or to AlertPosition without one) before it is shown.
	void _Place(BWindow* parent);
	void _Pressed(int32 index);

	IconView* fIconView;
	BTextView* fTextView;
	BButton* fButtons[3];
	char fShortcuts[3];
	int32 fButtonCount;
	button_width fButtonWidth;
	button_spacing fSpacing;
	alert_type fType;
	std::unique_ptr<BInvoker> fInvoker;
	// Shared with the thread in Go(), which may outlive the alert.
	std::shared_ptr<saffron::AlertOutcome> fOutcome;
};

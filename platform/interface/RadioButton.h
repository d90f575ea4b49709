// A radio button: one of a set of choices. The radio buttons that share a parent view are one
// set, and turning one on turns the others off.
#pragma once

#include <Control.h>

// A click, or Space or Enter when it has the focus, turns the button on and sends its message,
// also when it was on already; the user cannot turn a radio button off except by choosing
// another. SetValue(B_CONTROL_ON) turns the siblings off too but sends nothing. A label too long
// for the view is cut with an ellipsis at its end.
class _EXPORT BRadioButton : public BControl {
public:
	// Takes ownership of `message`.
	BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Without a frame, for a layout; takes ownership of `message`.
	BRadioButton(const char* name, const char* label, BMessage* message,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	explicit BRadioButton(const char* label, BMessage* message = nullptr);
	~BRadioButton() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void AttachedToWindow() override;
	void DetachedFromWindow() override;
	void GetPreferredSize(float* width, float* height) override;
	void SetValue(int32 value) override;

private:
	void _TurnOnByUser();

	bool fTracking;
	bool fPressed;
};

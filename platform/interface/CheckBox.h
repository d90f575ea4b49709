// A check box: a small square that a click, or Space or Enter when it has the focus, checks
// and unchecks, with its label to the right.
#pragma once

#include <Control.h>

// Value() is B_CONTROL_ON when checked. Every change made by the user sends the message; a
// change made with SetValue sends nothing. A label too long for the view is cut with an
// ellipsis at its end.
class _EXPORT BCheckBox : public BControl {
public:
	// Takes ownership of `message`.
	BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Without a frame, for a layout; takes ownership of `message`.
	BCheckBox(const char* name, const char* label, BMessage* message,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	explicit BCheckBox(const char* label, BMessage* message = nullptr);
	~BCheckBox() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void DetachedFromWindow() override;
	void GetPreferredSize(float* width, float* height) override;

private:
	// A press began over the box and its release is awaited.
	bool fTracking;
	// The pointer is over the box while tracking: the box shows pressed.
	bool fPressed;
};

// A button that shows pictures: one while up and one while pressed, or one for each of its two
// states.
#pragma once

#include <memory>

#include <Control.h>
#include <Picture.h>

enum {
	B_ONE_STATE_BUTTON = 0,
	B_TWO_STATE_BUTTON = 1,
};

// A one-state button shows its "on" picture while pressed and invokes when released over it,
// as a push button does. A two-state button keeps a value: each click (or Space or Enter when
// focused) turns it over and invokes, and it shows the picture of its value. The disabled
// pictures show while the button is disabled; without them the enabled ones do. The button
// keeps its own copies of every picture.
class _EXPORT BPictureButton : public BControl {
public:
	// Takes ownership of `message`; copies `off` and `on`.
	BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on, BMessage* message,
		uint32 behavior = B_ONE_STATE_BUTTON, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~BPictureButton() override;

	// Archiving (PictureButtonArchive.cpp): a control's fields, the pictures "_e_on", "_e_off",
	// "_d_on", "_d_off" (their archives) and "_behave".
	explicit BPictureButton(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void DetachedFromWindow() override;

	// Each copies `picture`; null removes it.
	virtual void SetEnabledOn(BPicture* picture);
	virtual void SetEnabledOff(BPicture* picture);
	virtual void SetDisabledOn(BPicture* picture);
	virtual void SetDisabledOff(BPicture* picture);
	// The button's own copies; null when none is set.
	BPicture* EnabledOn() const;
	BPicture* EnabledOff() const;
	BPicture* DisabledOn() const;
	BPicture* DisabledOff() const;

	// B_ONE_STATE_BUTTON or B_TWO_STATE_BUTTON.
	virtual void SetBehavior(uint32 behavior);
	uint32 Behavior() const;

private:
	// The value the button shows while the pointer is over it during a press.
	int32 _PressedValue() const;

	std::unique_ptr<BPicture> fEnabledOn;
	std::unique_ptr<BPicture> fEnabledOff;
	std::unique_ptr<BPicture> fDisabledOn;
	std::unique_ptr<BPicture> fDisabledOff;
	uint32 fBehavior;
	// A press began over the button and its release is awaited.
	bool fTracking;
	// The value when the press began.
	int32 fValueAtPress;
};

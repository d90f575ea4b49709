// BPictureButton: pictures for its states, pressed and toggled as a button is.
#include "PictureButton.h"

#include <InterfaceDefs.h>
#include <Window.h>

namespace {

// Null stays null, which is how a setter removes a picture.
std::unique_ptr<BPicture> CopyOf(const BPicture* picture)
{
	return picture != nullptr ? std::make_unique<BPicture>(*picture) : nullptr;
}

} // namespace

// The disabled pictures start out unset. Any behaviour other than B_TWO_STATE_BUTTON becomes
// one-state, as in SetBehavior.
BPictureButton::BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on,
	BMessage* message, uint32 behavior, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, nullptr, message, resizingMode, flags),
	fEnabledOn(CopyOf(on)),
	fEnabledOff(CopyOf(off)),
	fBehavior(behavior == B_TWO_STATE_BUTTON ? B_TWO_STATE_BUTTON : B_ONE_STATE_BUTTON),
	fTracking(false),
	fValueAtPress(B_CONTROL_OFF)
{
}

BPictureButton::~BPictureButton() = default;

void BPictureButton::Draw(BRect updateRect)
{
	const bool on = Value() == B_CONTROL_ON;
	BPicture* picture = on ? fEnabledOn.get() : fEnabledOff.get();
	if (!IsEnabled()) {
		BPicture* disabled = on ? fDisabledOn.get() : fDisabledOff.get();
		// The enabled picture for the same value stands in when no disabled one is set.
		if (disabled != nullptr)
			picture = disabled;
	}
	DrawPicture(picture, B_ORIGIN);
	if (IsFocus() && Window() != nullptr && Window()->IsActive()) {
		SetHighColor(keyboard_navigation_color());
		StrokeRect(Bounds());
	}
}

// A one-state button is on while pressed. A two-state button shows the opposite of its value at
// the press, not of its current value, so repeated moves in and out do not keep turning it over.
int32 BPictureButton::_PressedValue() const
{
	if (fBehavior == B_ONE_STATE_BUTTON)
		return B_CONTROL_ON;
	return fValueAtPress == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON;
}

void BPictureButton::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	fTracking = true;
	// Must be saved before SetValue, since _PressedValue reads it.
	fValueAtPress = Value();
	SetValue(_PressedValue());
}

void BPictureButton::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (!fTracking)
		return;
	// Leaving the button puts the old value back, and coming in again shows the pressed one.
	SetValue(Bounds().Contains(where) ? _PressedValue() : fValueAtPress);
}

void BPictureButton::MouseUp(BPoint where)
{
	if (!fTracking)
		return;
	fTracking = false;
	const bool inside = Bounds().Contains(where);
	// The final value is set before Invoke: a one-state button is off again, and a two-state
	// button has turned over only if released inside.
	if (fBehavior == B_ONE_STATE_BUTTON)
		SetValue(B_CONTROL_OFF);
	else
		SetValue(inside ? _PressedValue() : fValueAtPress);
	// The button may have been disabled during the press, in which case the release does not
	// invoke.
	if (inside && IsEnabled())
		Invoke();
}

void BPictureButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_ENTER || bytes[0] == B_SPACE)) {
		// A disabled button uses up the key without acting.
		if (!IsEnabled())
			return;
		// A one-state button invokes from the keyboard without changing its value.
		if (fBehavior == B_TWO_STATE_BUTTON)
			SetValue(Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
		Invoke();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void BPictureButton::DetachedFromWindow()
{
	// Forgets a press in progress, so later moves or a release do nothing.
	fTracking = false;
	BControl::DetachedFromWindow();
}

void BPictureButton::SetEnabledOn(BPicture* picture)
{
	fEnabledOn = CopyOf(picture);
	Invalidate();
}

void BPictureButton::SetEnabledOff(BPicture* picture)
{
	fEnabledOff = CopyOf(picture);
	Invalidate();
}

void BPictureButton::SetDisabledOn(BPicture* picture)
{
	fDisabledOn = CopyOf(picture);
	Invalidate();
}

void BPictureButton::SetDisabledOff(BPicture* picture)
{
	fDisabledOff = CopyOf(picture);
	Invalidate();
}

BPicture* BPictureButton::EnabledOn() const
{
	return fEnabledOn.get();
}

BPicture* BPictureButton::EnabledOff() const
{
	return fEnabledOff.get();
}

BPicture* BPictureButton::DisabledOn() const
{
	return fDisabledOn.get();
}

BPicture* BPictureButton::DisabledOff() const
{
	return fDisabledOff.get();
}

void BPictureButton::SetBehavior(uint32 behavior)
{
	fBehavior = behavior == B_TWO_STATE_BUTTON ? B_TWO_STATE_BUTTON : B_ONE_STATE_BUTTON;
}

uint32 BPictureButton::Behavior() const
{
	return fBehavior;
}

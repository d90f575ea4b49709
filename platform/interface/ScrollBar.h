// A bar that scrolls its target view: arrows at both ends, a track and a draggable thumb.
#pragma once

#include <InterfaceDefs.h>
#include <String.h>
#include <View.h>

// The width of a vertical scroll bar and the height of a horizontal one, as frame sizes (the bar
// is one pixel more).
#define B_V_SCROLL_BAR_WIDTH 14.0f
#define B_H_SCROLL_BAR_HEIGHT 14.0f

// The value is the target's scrolled-to coordinate (its bounds' top for a vertical bar, left
// for a horizontal one), between the range's ends. An arrow moves it by the small step, the
// track on either side of the thumb by the large step, and the thumb follows a drag; a wheel
// turned over the bar or its target moves it by three small steps a notch. With an empty range
// (its ends equal) the bar is drawn disabled and takes no input.
class _EXPORT BScrollBar : public BView {
public:
	// `target` may be null and set later.
	BScrollBar(
		BRect frame, const char* name, BView* target, float min, float max, orientation direction);
	// Without a frame, for a layout.
	BScrollBar(const char* name, BView* target, float min, float max, orientation direction);
	// The target forgets the bar.
	~BScrollBar() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void MessageReceived(BMessage* message) override;

	// Keeps the value within the range; a change calls ValueChanged.
	void SetValue(float value);
	float Value() const;
	// The part of the whole that the target shows, 0 to 1; it sets the thumb's length.
	void SetProportion(float proportion);
	float Proportion() const;
	// Scrolls the target to `newValue`; called after every change of the value.
	virtual void ValueChanged(float newValue);
	// `max` below `min` is taken as `min`.
	void SetRange(float min, float max);
	void GetRange(float* min, float* max) const;
	void SetSteps(float smallStep, float largeStep);
	void GetSteps(float* smallStep, float* largeStep) const;
	// The view the bar scrolls; null for none. By name: a view of the bar's window.
	void SetTarget(BView* target);
	void SetTarget(const char* targetName);
	BView* Target() const;
	orientation Orientation() const;

private:
	friend class BView;

	enum class Part { kNone, kDecrement, kIncrement, kTrackBefore, kTrackAfter, kThumb };

	// The arrows', the track's and the thumb's rectangles in the bar's coordinates.
	BRect _Arrow(bool increment) const;
	BRect _Track() const;
	BRect _Thumb() const;
	Part _PartAt(BPoint where) const;
	bool _IsEnabled() const;
	// A wheel turned by `notches` (positive: down or right).
	void _Wheel(float notches);
	void _DrawArrow(BRect frame, bool increment, bool pressed);
	// Along the bar: y for a vertical bar, x for a horizontal one.
	float _Along(BPoint point) const;

	BView* fTarget;
	BString fTargetName;
	orientation fOrientation;
	float fMin;
	float fMax;
	float fValue;
	float fProportion;
	float fSmallStep;
	float fLargeStep;
	Part fPressed;
	// Where a thumb drag started, along the bar, and the value then.
	float fDragStart;
	float fDragStartValue;
};

// BScrollBar: the value, range, proportion and steps, the bar's look, and its pointer input.
#include <ScrollBar.h>

#include <algorithm>
#include <cmath>

#include <AppDefs.h>
#include <Message.h>
#include <Window.h>

#include "ControlPrivate.h"

using namespace saffron;

namespace {

// Keeps a value within a range, shows it as a thumb on a track and scrolls a target view to it.
// Arrows, track clicks, drags and the wheel all end in SetValue, which clamps, redraws and calls
// ValueChanged to scroll the target. Drawing and hit testing take their rectangles from the same
// chain, _Arrow, then _Track, then _Thumb, so what is seen and what is pressed agree. fPressed
// holds the part taken from MouseDown until MouseUp. The bar and its target point at each other,
// and SetTarget keeps both ends in step.
constexpr rgb_color kTrackColor = {192, 192, 192, 255};
constexpr rgb_color kDisabledTrackColor = {220, 220, 220, 255};
constexpr rgb_color kBarFrameColor = {120, 120, 120, 255};
constexpr rgb_color kArrowColor = {0, 0, 0, 255};
// The thumb is never shorter than this, so that it can be taken.
constexpr float kMinThumbLength = 14;
constexpr float kWheelSteps = 3;

} // namespace

BScrollBar::BScrollBar(
	BRect frame, const char* name, BView* target, float min, float max, orientation direction) :
	BView(frame, name,
		direction == B_VERTICAL ? B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT
								: B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW | B_FRAME_EVENTS),
	fTarget(nullptr),
	fOrientation(direction),
	fMin(min),
	fMax(std::max(min, max)),
	fValue(min),
	fProportion(0),
	fSmallStep(1),
	fLargeStep(10),
	fPressed(Part::kNone),
	fDragStart(0),
	fDragStartValue(0)
{
	// Draw paints the frame, arrows and track itself, so no background is needed beneath them.
	SetViewColor(B_TRANSPARENT_32_BIT);
	SetTarget(target);
}

BScrollBar::BScrollBar(
	const char* name, BView* target, float min, float max, orientation direction) :
	BScrollBar(kLayoutFrame, name, target, min, max, direction)
{
	SetFlags(Flags() | B_SUPPORTS_LAYOUT);
}

BScrollBar::~BScrollBar()
{
	// The cast picks the BView overload, as a bare nullptr would also match the name overload. It
	// clears the target's pointer to this bar, which would otherwise dangle.
	SetTarget(static_cast<BView*>(nullptr));
}

void BScrollBar::AttachedToWindow()
{
	// A target named before the bar had a window could not be looked up then, so it is looked up
	// now.
	if (fTarget == nullptr && fTargetName.Length() > 0)
		SetTarget(fTargetName.String());
	BView::AttachedToWindow();
}

void BScrollBar::Draw(BRect updateRect)
{
	const BRect bounds = Bounds();
	const bool enabled = _IsEnabled();
	SetHighColor(kBarFrameColor);
	StrokeRect(bounds);
	const BRect track = _Track();
	SetHighColor(enabled ? kTrackColor : kDisabledTrackColor);
	FillRect(track);
	_DrawArrow(_Arrow(false), false, fPressed == Part::kDecrement);
	_DrawArrow(_Arrow(true), true, fPressed == Part::kIncrement);
	// With an empty range there is no position to show, so the bar ends here with a pale track,
	// grey arrows and no thumb.
	if (!enabled)
		return;

	// The thumb: a raised face with three grip lines across its middle.
	const BRect thumb = _Thumb();
	SetHighColor(kButtonFaceColor);
	FillRect(thumb);
	SetHighColor(kBevelLightColor);
	StrokeLine(thumb.LeftBottom(), thumb.LeftTop());
	StrokeLine(thumb.RightTop());
	SetHighColor(kBevelShadowColor);
	StrokeLine(thumb.RightBottom());
	StrokeLine(thumb.LeftBottom());
	SetHighColor(kBarFrameColor);
	// These two lines lie just outside the thumb's rectangle, in the pixel _Thumb leaves free at
	// either end of the track.
	if (fOrientation == B_VERTICAL) {
		StrokeLine(BPoint(thumb.left, thumb.top - 1), BPoint(thumb.right, thumb.top - 1));
		StrokeLine(BPoint(thumb.left, thumb.bottom + 1), BPoint(thumb.right, thumb.bottom + 1));
	} else {
		StrokeLine(BPoint(thumb.left - 1, thumb.top), BPoint(thumb.left - 1, thumb.bottom));
		StrokeLine(BPoint(thumb.right + 1, thumb.top), BPoint(thumb.right + 1, thumb.bottom));
	}
	const float middleX = std::floor((thumb.left + thumb.right) / 2);
	const float middleY = std::floor((thumb.top + thumb.bottom) / 2);
	// Grips are drawn at -2, 0 and 2 from the middle, and only on a thumb long enough to hold
	// them.
	for (int32 grip = -2; grip <= 2; grip += 2) {
		if (fOrientation == B_VERTICAL && thumb.Height() > 10) {
			SetHighColor(kBevelShadowColor);
			StrokeLine(
				BPoint(thumb.left + 3, middleY + grip), BPoint(thumb.right - 3, middleY + grip));
		} else if (fOrientation == B_HORIZONTAL && thumb.Width() > 10) {
			SetHighColor(kBevelShadowColor);
			StrokeLine(
				BPoint(middleX + grip, thumb.top + 3), BPoint(middleX + grip, thumb.bottom - 3));
		}
	}
}

void BScrollBar::_DrawArrow(BRect frame, bool increment, bool pressed)
{
	// A very short bar has arrows of negative size, whose rectangles are invalid and are skipped.
	if (!frame.IsValid())
		return;
	const bool enabled = _IsEnabled();
	SetHighColor(pressed ? kButtonPressedFaceColor : kButtonFaceColor);
	FillRect(frame);
	SetHighColor(pressed ? kBevelShadowColor : kBevelLightColor);
	StrokeLine(frame.LeftBottom(), frame.LeftTop());
	StrokeLine(frame.RightTop());
	SetHighColor(pressed ? kBevelLightColor : kBevelShadowColor);
	StrokeLine(frame.RightBottom());
	StrokeLine(frame.LeftBottom());
	SetHighColor(kBarFrameColor);
	// The dividing line goes on the side facing the track, one pixel outside the arrow: above the
	// increment arrow of a vertical bar, below its decrement arrow.
	if (fOrientation == B_VERTICAL)
		StrokeLine(
			increment ? BPoint(frame.left, frame.top - 1) : BPoint(frame.left, frame.bottom + 1),
			increment ? BPoint(frame.right, frame.top - 1) : BPoint(frame.right, frame.bottom + 1));
	else
		StrokeLine(
			increment ? BPoint(frame.left - 1, frame.top) : BPoint(frame.right + 1, frame.top),
			increment ? BPoint(frame.left - 1, frame.bottom)
					  : BPoint(frame.right + 1, frame.bottom));

	// A small solid triangle pointing along the bar.
	SetHighColor(enabled ? kArrowColor : kDisabledTextColor);
	const float centerX = std::floor((frame.left + frame.right) / 2);
	const float centerY = std::floor((frame.top + frame.bottom) / 2);
	for (int32 row = 0; row < 4; row++) {
		// Row 0 is the one-pixel tip and row 3 the seven-pixel base. For the increment arrow they
		// lie at +2 and -1 from the centre, for the decrement arrow at -1 and +2, so each tip
		// points away from the track.
		const float along = increment ? 2.0f - row : row - 1.0f;
		if (fOrientation == B_VERTICAL)
			StrokeLine(
				BPoint(centerX - row, centerY + along), BPoint(centerX + row, centerY + along));
		else
			StrokeLine(
				BPoint(centerX + along, centerY - row), BPoint(centerX + along, centerY + row));
	}
}

void BScrollBar::MouseDown(BPoint where)
{
	if (!_IsEnabled())
		return;
	fPressed = _PartAt(where);
	switch (fPressed) {
	case Part::kDecrement:
		SetValue(fValue - fSmallStep);
		break;
	case Part::kIncrement:
		SetValue(fValue + fSmallStep);
		break;
	case Part::kTrackBefore:
		SetValue(fValue - fLargeStep);
		break;
	case Part::kTrackAfter:
		SetValue(fValue + fLargeStep);
		break;
	case Part::kThumb:
		// A drag is measured from this point and value, not from the last move, so rounding does
		// not add up and returning the pointer restores the value.
		fDragStart = _Along(where);
		fDragStartValue = fValue;
		break;
	case Part::kNone:
		break;
	}
	// SetValue redraws only when the value changes; this also shows an arrow as pressed when the
	// value is already at its end.
	Invalidate();
}

void BScrollBar::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fPressed != Part::kThumb)
		return;
	const BRect track = _Track();
	const BRect thumb = _Thumb();
	const float free = fOrientation == B_VERTICAL ? track.Height() - thumb.Height()
												  : track.Width() - thumb.Width();
	// A thumb that fills the track has nowhere to go, and dividing by zero room must be avoided.
	if (free <= 0)
		return;
	const float moved = _Along(where) - fDragStart;
	// Pointer travel is scaled from free track to range. With 80 pixels free, a range of 0 to 200
	// and a start value of 10, moving 20 pixels gives 10 + 20 / 80 * 200 = 60. SetValue clamps a
	// drag past either end.
	SetValue(std::round(fDragStartValue + moved / free * (fMax - fMin)));
}

void BScrollBar::MouseUp(BPoint where)
{
	if (fPressed == Part::kNone)
		return;
	fPressed = Part::kNone;
	Invalidate();
}

void BScrollBar::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		float delta = 0;
		if (message->FindFloat(fOrientation == B_VERTICAL ? "be:wheel_delta_y" : "be:wheel_delta_x",
				&delta) != B_OK ||
			delta == 0) {
			// A horizontal bar also follows the usual, vertical wheel.
			message->FindFloat("be:wheel_delta_y", &delta);
		}
		_Wheel(delta);
		return;
	}
	BView::MessageReceived(message);
}

void BScrollBar::SetValue(float value)
{
	value = std::clamp(value, fMin, fMax);
	// An unchanged value stops here, without a redraw or a call to ValueChanged. As fValue is
	// stored before ValueChanged runs, setting the same value again from inside that call also
	// ends here.
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
	ValueChanged(value);
}

float BScrollBar::Value() const
{
	return fValue;
}

void BScrollBar::SetProportion(float proportion)
{
	proportion = std::clamp(proportion, 0.0f, 1.0f);
	if (proportion == fProportion)
		return;
	fProportion = proportion;
	Invalidate();
}

float BScrollBar::Proportion() const
{
	return fProportion;
}

void BScrollBar::ValueChanged(float newValue)
{
	if (fTarget == nullptr)
		return;
	// The target's present position on the other axis is passed back, so a bar moves only its own
	// axis.
	const BRect bounds = fTarget->Bounds();
	if (fOrientation == B_VERTICAL)
		fTarget->ScrollTo(bounds.left, newValue);
	else
		fTarget->ScrollTo(newValue, bounds.top);
}

void BScrollBar::SetRange(float min, float max)
{
	// The ends must be in order before they are stored, because std::clamp requires a low bound no
	// greater than the high one.
	max = std::max(min, max);
	if (min == fMin && max == fMax)
		return;
	fMin = min;
	fMax = max;
	Invalidate();
	// The target hears of a new range only if the value had to move: a value of 80 becomes 50 when
	// the range shrinks to 0 to 50, and the target scrolls there.
	const float clamped = std::clamp(fValue, fMin, fMax);
	if (clamped != fValue) {
		fValue = clamped;
		ValueChanged(clamped);
	}
}

void BScrollBar::GetRange(float* min, float* max) const
{
	if (min != nullptr)
		*min = fMin;
	if (max != nullptr)
		*max = fMax;
}

void BScrollBar::SetSteps(float smallStep, float largeStep)
{
	// A negative step counts as zero, so an arrow or track click cannot move the value backwards.
	fSmallStep = std::max(smallStep, 0.0f);
	fLargeStep = std::max(largeStep, 0.0f);
}

void BScrollBar::GetSteps(float* smallStep, float* largeStep) const
{
	if (smallStep != nullptr)
		*smallStep = fSmallStep;
	if (largeStep != nullptr)
		*largeStep = fLargeStep;
}

void BScrollBar::SetTarget(BView* target)
{
	if (fTarget != nullptr) {
		// The old target's pointer is cleared only if it still names this bar; another bar of the
		// same orientation may have taken the place since.
		BScrollBar*& own = fOrientation == B_VERTICAL ? fTarget->fVerticalScrollBar
													  : fTarget->fHorizontalScrollBar;
		if (own == this)
			own = nullptr;
	}
	fTarget = target;
	if (target != nullptr) {
		fTargetName = target->Name();
		(fOrientation == B_VERTICAL ? target->fVerticalScrollBar : target->fHorizontalScrollBar) =
			this;
	}
}

void BScrollBar::SetTarget(const char* targetName)
{
	fTargetName = targetName;
	BWindow* window = Window();
	// Without a window only the name is kept, and AttachedToWindow resolves it later.
	if (window != nullptr && targetName != nullptr)
		SetTarget(window->FindView(targetName));
}

BView* BScrollBar::Target() const
{
	return fTarget;
}

orientation BScrollBar::Orientation() const
{
	return fOrientation;
}

BRect BScrollBar::_Arrow(bool increment) const
{
	const BRect bounds = Bounds().InsetByCopy(1, 1);
	if (fOrientation == B_VERTICAL) {
		// Arrows are square unless the bar is too short, when each gets less than half so that
		// they never overlap. Bounds of (0, 0, 14, 100) inset to (1, 1, 13, 99) give a size of 12:
		// rows 1 to 13 and 87 to 99. With a bottom of 20 the size is 8: rows 1 to 9 and 11 to 19.
		const float size = std::min(bounds.Width(), std::floor((bounds.Height() - 1) / 2));
		return increment ? BRect(bounds.left, bounds.bottom - size, bounds.right, bounds.bottom)
						 : BRect(bounds.left, bounds.top, bounds.right, bounds.top + size);
	}
	const float size = std::min(bounds.Height(), std::floor((bounds.Width() - 1) / 2));
	return increment ? BRect(bounds.right - size, bounds.top, bounds.right, bounds.bottom)
					 : BRect(bounds.left, bounds.top, bounds.left + size, bounds.bottom);
}

BRect BScrollBar::_Track() const
{
	const BRect bounds = Bounds().InsetByCopy(1, 1);
	const BRect before = _Arrow(false);
	const BRect after = _Arrow(true);
	// The gap of two leaves one pixel for each arrow's dividing line. Arrows at rows 1 to 13 and
	// 87 to 99 leave a track from 15 to 85, with the lines at 14 and 86.
	if (fOrientation == B_VERTICAL)
		return BRect(bounds.left, before.bottom + 2, bounds.right, after.top - 2);
	return BRect(before.right + 2, bounds.top, after.left - 2, bounds.bottom);
}

BRect BScrollBar::_Thumb() const
{
	const BRect track = _Track();
	const float length = fOrientation == B_VERTICAL ? track.Height() + 1 : track.Width() + 1;
	float size = std::max(std::round(length * fProportion), kMinThumbLength);
	// Room for its frame lines within the track.
	size = std::min(size, length - 2);
	// The two pixels held back are for the thumb's frame lines. A track from 15 to 85 is 71 long;
	// a proportion of 0.5 gives a size of 36 and 33 free. At the minimum the thumb covers 16 to
	// 51, at the maximum 49 to 84, so its outer lines land on 15 and 85.
	const float free = length - 2 - size;
	const float start = fMax > fMin ? std::round((fValue - fMin) / (fMax - fMin) * free) + 1 : 1;
	if (fOrientation == B_VERTICAL)
		return BRect(track.left, track.top + start, track.right, track.top + start + size - 1);
	return BRect(track.left + start, track.top, track.left + start + size - 1, track.bottom);
}

BScrollBar::Part BScrollBar::_PartAt(BPoint where) const
{
	if (_Arrow(false).Contains(where))
		return Part::kDecrement;
	if (_Arrow(true).Contains(where))
		return Part::kIncrement;
	const BRect thumb = _Thumb();
	// The thumb lies within the track, so it must be tested first. The bar's frame and the lines
	// beside the arrows belong to no part.
	if (thumb.Contains(where))
		return Part::kThumb;
	if (!_Track().Contains(where))
		return Part::kNone;
	const bool before = fOrientation == B_VERTICAL ? where.y < thumb.top : where.x < thumb.left;
	return before ? Part::kTrackBefore : Part::kTrackAfter;
}

bool BScrollBar::_IsEnabled() const
{
	return fMax > fMin;
}

void BScrollBar::_Wheel(float notches)
{
	if (_IsEnabled() && notches != 0)
		SetValue(fValue + notches * kWheelSteps * fSmallStep);
}

float BScrollBar::_Along(BPoint point) const
{
	return fOrientation == B_VERTICAL ? point.y : point.x;
}

// BSlider: a sunken bar with hash marks, a block or triangle thumb, texts, and its key and drag
// handling.
#include <Slider.h>

#include <algorithm>
#include <cmath>

#include <AppDefs.h>
#include <Message.h>
#include <MessageRunner.h>

#include "ControlLook.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// The thumb's length along the bar, and how far it stands out on either side of it.
constexpr float kThumbLength = 11;
constexpr float kThumbOverhang = 4;
// The rows a set of hash marks takes beside the thumb, and the room for the focus mark.
constexpr float kHashRows = 5;
constexpr float kFocusRows = 2;
// Separates a line of text from the part next to it, above the bar as well as below.
constexpr float kTextGap = 2;
constexpr float kDefaultBarThickness = 6;
constexpr rgb_color kDefaultBarColor = {200, 200, 200, 255};
constexpr rgb_color kDefaultFillColor = {50, 150, 255, 255};
constexpr rgb_color kDisabledBarColor = {224, 224, 224, 255};

} // namespace

// Limits given in reverse order are swapped here, whereas SetLimits ignores such a pair.
BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
	int32 minValue, int32 maxValue, thumb_style thumbType, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	fModificationMessage(nullptr),
	fMin(std::min(minValue, maxValue)),
	fMax(std::max(minValue, maxValue)),
	fKeyIncrement(1),
	fHashMarkCount(0),
	fHashMarks(B_HASH_MARKS_NONE),
	fStyle(thumbType),
	fOrientation(B_HORIZONTAL),
	fBarThickness(kDefaultBarThickness),
	fBarColor(kDefaultBarColor),
	fFillColor(kDefaultFillColor),
	fUseFillColor(false),
	fTracking(false),
	fSnoozeAmount(20000),
	fLastPoll(0),
	fPointPending(false)
{
	SetPanelLook(this);
	// The minimum is within the limits by definition, so the base's setter will do without the
	// clamp.
	BControl::SetValue(fMin);
}

BSlider::BSlider(const char* name, const char* label, BMessage* message, int32 minValue,
	int32 maxValue, orientation posture, thumb_style thumbType, uint32 flags) :
	BSlider(kLayoutFrame, name, label, message, minValue, maxValue, thumbType, B_FOLLOW_NONE,
		flags | B_SUPPORTS_LAYOUT)
{
	// The constructor delegated to leaves the slider horizontal, so the posture is applied
	// afterwards.
	SetOrientation(posture);
}

BSlider::~BSlider()
{
	delete fModificationMessage;
}

void BSlider::Draw(BRect updateRect)
{
	DrawSlider();
}

void BSlider::FrameResized(float newWidth, float newHeight)
{
	// The bar runs the view's length: every part moves.
	Invalidate();
	BControl::FrameResized(newWidth, newHeight);
}

void BSlider::MessageReceived(BMessage* message)
{
	if (message->what == kSliderPollMessage) {
		_TakePendingPoint();
		return;
	}
	if (message->what != B_MOUSE_WHEEL_CHANGED) {
		BControl::MessageReceived(message);
		return;
	}
	if (!IsEnabled())
		return;
	float deltaX = 0;
	float deltaY = 0;
	message->FindFloat("be:wheel_delta_x", &deltaX);
	message->FindFloat("be:wheel_delta_y", &deltaY);
	// Turning the wheel toward the user (a positive delta) lowers the value.
	const float steps = deltaY != 0 ? deltaY : deltaX;
	// The vertical delta wins when both are set. With value 50, increment 5 and a delta of 2, the
	// value becomes 50 - 10 = 40; a delta of 0.4 rounds to no step at all.
	if (steps != 0)
		_ChangeByUser(Value() - std::llround(steps) * int64(fKeyIncrement));
}

void BSlider::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1 || !IsEnabled()) {
		BControl::KeyDown(bytes, numBytes);
		return;
	}
	// A tenth of the range, but no less than one key increment: limits 0 to 100 give 10, while 0
	// to 5 give 0 and fall back to the increment. The subtraction is done in 64 bits because two
	// int32 limits can lie further apart than an int32 holds.
	const int64 page = std::max(int64(fKeyIncrement), (int64(fMax) - fMin) / 10);
	switch (bytes[0]) {
	case B_LEFT_ARROW:
	case B_DOWN_ARROW:
		_ChangeByUser(int64(Value()) - fKeyIncrement);
		break;
	case B_RIGHT_ARROW:
	case B_UP_ARROW:
		_ChangeByUser(int64(Value()) + fKeyIncrement);
		break;
	case B_PAGE_DOWN:
		_ChangeByUser(Value() - page);
		break;
	case B_PAGE_UP:
		_ChangeByUser(Value() + page);
		break;
	case B_HOME:
		_ChangeByUser(fMin);
		break;
	case B_END:
		_ChangeByUser(fMax);
		break;
	default:
		BControl::KeyDown(bytes, numBytes);
	}
}

void BSlider::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	// MouseMoved and MouseUp do nothing unless this is set, so a press on a disabled slider starts
	// no drag.
	fTracking = true;
	fLastPoll = system_time();
	_TrackTo(where);
}

void BSlider::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fTracking)
		_PointerMoved(where);
}

void BSlider::MouseUp(BPoint where)
{
	if (!fTracking)
		return;
	// The release may come from further than the last move.
	_StopTracking();
	_TrackTo(where);
	// Sent once per release, even if the value never changed; a last change made by _TrackTo has
	// already sent the modification message.
	_Send(Message());
}

void BSlider::DetachedFromWindow()
{
	_StopTracking();
	BControl::DetachedFromWindow();
}

void BSlider::GetPreferredSize(float* width, float* height)
{
	const float line = _LineHeight();
	const float labels = fMinLabel.IsEmpty() && fMaxLabel.IsEmpty() ? 0 : line + kTextGap;
	const float hash = (fHashMarks & B_HASH_MARKS_BOTTOM) != 0 ? kHashRows : 0;
	// What the thumb takes across the bar, focus mark included: the default thickness gives 6 + 2
	// * 4 + 2 = 16.
	const float thumb = fBarThickness + 2 * kThumbOverhang + kFocusRows;
	const char* update = UpdateText();
	const float textWidth =
		std::ceil(StringWidth(Label()) + (update != nullptr ? StringWidth(update) + 8 : 0));
	if (fOrientation == B_HORIZONTAL) {
		const float limitWidth =
			std::ceil(StringWidth(fMinLabel.String()) + StringWidth(fMaxLabel.String()) + 8);
		if (width != nullptr)
			*width = std::max({Bounds().Width(), textWidth, limitWidth});
		// A view's height is one less than its pixel rows, hence the - 1: 17 rows of text and 16
		// of thumb make 32.
		if (height != nullptr)
			*height = _TopRows() + thumb + hash + labels - 1;
	} else {
		// The bottom flag's result stands in for the right side here, which relies on the two
		// flags sharing a bit.
		const float hashes = ((fHashMarks & B_HASH_MARKS_LEFT) != 0 ? kHashRows : 0) + hash;
		const float limitWidth =
			std::ceil(std::max(StringWidth(fMinLabel.String()), StringWidth(fMaxLabel.String())));
		if (width != nullptr)
			*width = std::max({thumb + hashes, textWidth, limitWidth}) - 1;
		// Along a vertical bar there is no natural length, so the present one is kept.
		if (height != nullptr)
			*height = Bounds().Height();
	}
}

void BSlider::SetValue(int32 value)
{
	// Keys, wheel, drags and SetPosition all store through here, which holds the value within the
	// limits. The clamp needs fMin <= fMax, an order that the constructor and SetLimits keep.
	BControl::SetValue(std::clamp(value, fMin, fMax));
}

void BSlider::SetModificationMessage(BMessage* message)
{
	// The slider owns the message, so a pointer got earlier from ModificationMessage is no longer
	// valid after this.
	delete fModificationMessage;
	fModificationMessage = message;
}

BMessage* BSlider::ModificationMessage() const
{
	return fModificationMessage;
}

void BSlider::SetLimits(int32 minimum, int32 maximum)
{
	if (minimum > maximum)
		return;
	fMin = minimum;
	fMax = maximum;
	// Brings the value inside the new limits: 80 becomes 50 when they change to 0 and 50. No
	// modification message is sent for it.
	SetValue(Value());
	Invalidate();
}

void BSlider::GetLimits(int32* minimum, int32* maximum) const
{
	if (minimum != nullptr)
		*minimum = fMin;
	if (maximum != nullptr)
		*maximum = fMax;
}

void BSlider::SetLimitLabels(const char* minLabel, const char* maxLabel)
{
	fMinLabel = minLabel;
	fMaxLabel = maxLabel;
	Invalidate();
}

const char* BSlider::MinLimitLabel() const
{
	return fMinLabel.String();
}

const char* BSlider::MaxLimitLabel() const
{
	return fMaxLabel.String();
}

void BSlider::SetKeyIncrementValue(int32 value)
{
	// Zero would stop the arrow keys and the wheel, and a negative step would reverse them.
	fKeyIncrement = std::max(value, int32(1));
}

int32 BSlider::KeyIncrementValue() const
{
	return fKeyIncrement;
}

void BSlider::SetHashMarkCount(int32 count)
{
	fHashMarkCount = std::max(count, int32(0));
	Invalidate();
}

int32 BSlider::HashMarkCount() const
{
	return fHashMarkCount;
}

void BSlider::SetHashMarks(hash_mark_location where)
{
	fHashMarks = where;
	Invalidate();
}

hash_mark_location BSlider::HashMarks() const
{
	return fHashMarks;
}

void BSlider::SetStyle(thumb_style style)
{
	fStyle = style;
	Invalidate();
}

thumb_style BSlider::Style() const
{
	return fStyle;
}

void BSlider::SetBarColor(rgb_color color)
{
	fBarColor = color;
	Invalidate();
}

rgb_color BSlider::BarColor() const
{
	return fBarColor;
}

void BSlider::UseFillColor(bool useFill, const rgb_color* color)
{
	fUseFillColor = useFill;
	// A null colour keeps the earlier one, so filling can be switched on or off without naming the
	// colour again.
	if (color != nullptr)
		fFillColor = *color;
	Invalidate();
}

bool BSlider::FillColor(rgb_color* color) const
{
	// With filling off, the caller's variable is left as it was; the return value tells the two
	// cases apart.
	if (color != nullptr && fUseFillColor)
		*color = fFillColor;
	return fUseFillColor;
}

void BSlider::SetOrientation(orientation posture)
{
	fOrientation = posture;
	Invalidate();
}

orientation BSlider::Orientation() const
{
	return fOrientation;
}

void BSlider::SetBarThickness(float thickness)
{
	// Whole pixels and at least 3: 6.4 becomes 6, and 1 becomes 3.
	fBarThickness = std::max(std::round(thickness), 3.0f);
	Invalidate();
}

float BSlider::BarThickness() const
{
	return fBarThickness;
}

const char* BSlider::UpdateText() const
{
	// Null means no update text; _HasTopText and DrawText treat an empty string alike.
	return nullptr;
}

void BSlider::SetPosition(float position)
{
	// A NaN would pass through the clamp unchanged and has no integer to round to, so the value
	// stays as it is.
	if (std::isnan(position))
		return;
	position = std::clamp(position, 0.0f, 1.0f);
	// With limits -100 and 100, position 0.25 gives -100 + lround(0.25 * 200) = -50.
	SetValue(fMin + static_cast<int32>(std::lround(position * (double(fMax) - fMin))));
}

float BSlider::Position() const
{
	// Limits that are equal leave no range to divide by.
	if (fMax == fMin)
		return 0;
	return static_cast<float>((double(Value()) - fMin) / (double(fMax) - fMin));
}

int32 BSlider::ValueForPoint(BPoint point) const
{
	const BRect bar = BarFrame();
	double share = 0;
	// A vertical bar is measured from its bottom, so values grow upward although y grows downward.
	// A bar without length gives share 0 and so the minimum.
	if (fOrientation == B_HORIZONTAL)
		share = bar.Width() > 0 ? (point.x - bar.left) / bar.Width() : 0;
	else
		share = bar.Height() > 0 ? (bar.bottom - point.y) / bar.Height() : 0;
	// Points past either end count as that end. On a bar from 5 to 105 with limits 0 and 50, x =
	// 45 gives share 0.4 and value 20.
	share = std::clamp(share, 0.0, 1.0);
	return fMin + static_cast<int32>(std::lround(share * (double(fMax) - fMin)));
}

BRect BSlider::BarFrame() const
{
	const BRect bounds = Bounds();
	// The bar stops half a thumb short of the view's ends, so that the thumb fits at both limits:
	// in a view from 0 to 199 the bar runs from 5 to 194, and the thumb at the minimum covers 0 to
	// 10.
	const float half = std::floor(kThumbLength / 2);
	if (fOrientation == B_HORIZONTAL) {
		const float top = _TopRows() + kThumbOverhang;
		return BRect(bounds.left + half, top, bounds.right - half, top + fBarThickness - 1);
	}
	const float line = _LineHeight();
	const float hashes = (fHashMarks & B_HASH_MARKS_LEFT) != 0 ? kHashRows : 0;
	const float span = fBarThickness + 2 * kThumbOverhang + kFocusRows +
		((fHashMarks & B_HASH_MARKS_RIGHT) != 0 ? kHashRows : 0) + hashes;
	// Centres bar, overhang, focus rows and marks as one block. In a view 40 pixels wide, a bar of
	// thickness 6 without marks has span 16, so left is 12 + 4 = 16 and the bar covers 16 to 21.
	const float left = std::floor((bounds.Width() + 1 - span) / 2) + hashes + kThumbOverhang;
	const float top = _TopRows() + (fMaxLabel.IsEmpty() ? 0 : line + kTextGap) + half;
	const float bottom = bounds.bottom - (fMinLabel.IsEmpty() ? 0 : line + kTextGap) - half;
	return BRect(left, top, left + fBarThickness - 1, bottom);
}

BRect BSlider::HashMarksFrame() const
{
	// The frame spans the rows on both sides whichever marks are on; DrawHashMarks picks the
	// sides, and DrawText takes the unused bottom rows off again.
	const BRect bar = BarFrame();
	if (fOrientation == B_HORIZONTAL) {
		return BRect(bar.left, bar.top - kThumbOverhang - kHashRows, bar.right,
			bar.bottom + kThumbOverhang + kFocusRows + kHashRows);
	}
	return BRect(bar.left - kThumbOverhang - kHashRows, bar.top,
		bar.right + kThumbOverhang + kFocusRows + kHashRows, bar.bottom);
}

BRect BSlider::ThumbFrame() const
{
	const BRect bar = BarFrame();
	const float half = std::floor(kThumbLength / 2);
	// The thumb is centred on the value's pixel: 5 either side of it makes the 11 of kThumbLength.
	const float at = _Coordinate(Value());
	if (fOrientation == B_HORIZONTAL)
		return BRect(at - half, bar.top - kThumbOverhang, at + half, bar.bottom + kThumbOverhang);
	return BRect(bar.left - kThumbOverhang, at - half, bar.right + kThumbOverhang, at + half);
}

void BSlider::DrawSlider()
{
	SetDrawingMode(B_OP_COPY);
	// Back to front: the thumb lies across the bar and would be painted over if the bar came
	// later.
	DrawBar();
	DrawHashMarks();
	DrawThumb();
	DrawFocusMark();
	DrawText();
}

void BSlider::DrawBar()
{
	BRect bar = BarFrame();
	const bool enabled = IsEnabled();
	// A groove.
	bar = DrawBevel(this, bar, kBevelShadowColor, kBevelLightColor);
	SetHighColor(enabled ? fBarColor : kDisabledBarColor);
	FillRect(bar);
	if (!fUseFillColor || !enabled)
		return;
	// The fill runs from the minimum's end to the middle of the thumb. _Coordinate works on the
	// whole bar, bevel included, so the result is held to the rectangle that DrawBevel returned.
	const float at = _Coordinate(Value());
	SetHighColor(fFillColor);
	if (fOrientation == B_HORIZONTAL)
		FillRect(BRect(bar.left, bar.top, std::min(at, bar.right), bar.bottom));
	else
		FillRect(BRect(bar.left, std::max(at, bar.top), bar.right, bar.bottom));
}

void BSlider::DrawHashMarks()
{
	// Needing two marks also keeps the divisor fHashMarkCount - 1 below from being zero.
	if (fHashMarks == B_HASH_MARKS_NONE || fHashMarkCount < 2)
		return;
	const BRect bar = BarFrame();
	const BRect marks = HashMarksFrame();
	SetHighColor(IsEnabled() ? kBevelShadowColor : kBevelSoftShadowColor);
	const float length = fOrientation == B_HORIZONTAL ? bar.Width() : bar.Height();
	for (int32 i = 0; i < fHashMarkCount; i++) {
		// The first and last marks fall on the bar's ends: 5 marks over a length of 100 stand at
		// 0, 25, 50, 75 and 100.
		const float offset = std::round(length * i / (fHashMarkCount - 1));
		if (fOrientation == B_HORIZONTAL) {
			const float x = bar.left + offset;
			// A mark is 4 pixels long, one less than its rows, which leaves a clear row between it
			// and the thumb.
			if ((fHashMarks & B_HASH_MARKS_TOP) != 0)
				StrokeLine(BPoint(x, marks.top), BPoint(x, marks.top + kHashRows - 2));
			if ((fHashMarks & B_HASH_MARKS_BOTTOM) != 0)
				StrokeLine(BPoint(x, marks.bottom - kHashRows + 2), BPoint(x, marks.bottom));
		} else {
			const float y = bar.bottom - offset;
			if ((fHashMarks & B_HASH_MARKS_LEFT) != 0)
				StrokeLine(BPoint(marks.left, y), BPoint(marks.left + kHashRows - 2, y));
			if ((fHashMarks & B_HASH_MARKS_RIGHT) != 0)
				StrokeLine(BPoint(marks.right - kHashRows + 2, y), BPoint(marks.right, y));
		}
	}
}

void BSlider::DrawThumb()
{
	BRect thumb = ThumbFrame();
	const bool enabled = IsEnabled();
	const rgb_color frame = enabled ? kFrameColor : kDisabledFrameColor;
	const rgb_color face = enabled ? kButtonFaceColor : kPanelColor;
	if (fStyle == B_TRIANGLE_THUMB) {
		// A triangle pointing at the bar's middle from the side the hash marks would be on
		// last: from below a horizontal bar, from the right of a vertical one.
		const BRect bar = BarFrame();
		const bool horizontal = fOrientation == B_HORIZONTAL;
		const float tip = horizontal ? std::floor((bar.top + bar.bottom) / 2)
									 : std::floor((bar.left + bar.right) / 2);
		const float base = horizontal ? thumb.bottom : thumb.right;
		const float centre =
			horizontal ? (thumb.left + thumb.right) / 2 : (thumb.top + thumb.bottom) / 2;
		const float half = std::floor(kThumbLength / 2);
		for (float row = tip; row <= base; row++) {
			// The triangle widens from nothing at the tip to half a thumb at the base. For a bar
			// from 18 to 23 the tip is 20 and the base 27, so row 23 reaches round(5 * 3 / 7) = 2
			// pixels each way. The overhang keeps base beyond tip, so the divisor is not zero.
			const float reach = std::round(half * (row - tip) / (base - tip));
			const BPoint from =
				horizontal ? BPoint(centre - reach, row) : BPoint(row, centre - reach);
			const BPoint to =
				horizontal ? BPoint(centre + reach, row) : BPoint(row, centre + reach);
			// The base is a full line in the frame colour; on the other rows only the two end
			// pixels get it, and together they outline the triangle.
			SetHighColor(row == base ? frame : face);
			StrokeLine(from, to);
			SetHighColor(frame);
			StrokeLine(from, from);
			StrokeLine(to, to);
		}
		return;
	}
	SetHighColor(frame);
	StrokeRect(thumb);
	thumb.InsetBy(1, 1);
	// A disabled thumb has both edges in the panel colour, which leaves it flat.
	thumb = DrawBevel(this, thumb, enabled ? kBevelLightColor : kPanelColor,
		enabled ? kBevelShadowColor : kPanelColor);
	SetHighColor(face);
	FillRect(thumb);
	// A groove across the middle of the thumb to take hold of.
	SetHighColor(enabled ? kBevelShadowColor : kDisabledFrameColor);
	if (fOrientation == B_HORIZONTAL) {
		const float x = std::floor((thumb.left + thumb.right) / 2);
		StrokeLine(BPoint(x, thumb.top + 1), BPoint(x, thumb.bottom - 1));
	} else {
		const float y = std::floor((thumb.top + thumb.bottom) / 2);
		StrokeLine(BPoint(thumb.left + 1, y), BPoint(thumb.right - 1, y));
	}
}

void BSlider::DrawFocusMark()
{
	if (!IsFocus() || !IsEnabled())
		return;
	const BRect thumb = ThumbFrame();
	SetHighColor(keyboard_navigation_color());
	// The mark uses the second of the kFocusRows kept free beside the thumb, so it touches neither
	// the thumb nor the hash marks.
	if (fOrientation == B_HORIZONTAL)
		StrokeLine(BPoint(thumb.left, thumb.bottom + 2), BPoint(thumb.right, thumb.bottom + 2));
	else
		StrokeLine(BPoint(thumb.right + 2, thumb.top), BPoint(thumb.right + 2, thumb.bottom));
}

void BSlider::DrawText()
{
	const BRect bounds = Bounds();
	const LabelState state = IsEnabled() ? LabelState::kEnabled : LabelState::kDisabled;
	font_height height;
	GetFontHeight(&height);
	const float ascent = std::ceil(height.ascent);
	const char* update = UpdateText();
	float labelRight = bounds.right;
	if (update != nullptr && update[0] != '\0') {
		const float width = StringWidth(update);
		// The label's limit ends 8 pixels before the update text, the same gap that
		// GetPreferredSize allows for.
		labelRight = bounds.right - width - 8;
		DrawControlLabel(this, update, bounds.right + 1 - width, bounds.right, ascent, ViewColor(),
			state, LabelFocus::kNone);
	}
	DrawControlLabel(
		this, Label(), bounds.left, labelRight, ascent, ViewColor(), state, LabelFocus::kNone);

	const BRect bar = BarFrame();
	const float minWidth = StringWidth(fMinLabel.String());
	const float maxWidth = StringWidth(fMaxLabel.String());
	if (fOrientation == B_HORIZONTAL) {
		// HashMarksFrame counts the bottom rows even when no marks are there, so they are
		// subtracted to move the labels up. With the bar's bottom at 23 the text starts at row 37
		// with marks and at 32 without.
		const float baseline = HashMarksFrame().bottom + 1 + kTextGap + ascent -
			((fHashMarks & B_HASH_MARKS_BOTTOM) != 0 ? 0 : kHashRows);
		DrawControlLabel(this, fMinLabel.String(), bounds.left, bounds.right, baseline, ViewColor(),
			state, LabelFocus::kNone);
		DrawControlLabel(this, fMaxLabel.String(), bounds.right + 1 - maxWidth, bounds.right,
			baseline, ViewColor(), state, LabelFocus::kNone);
		return;
	}
	const float centre = (bar.left + bar.right + 1) / 2;
	const float half = std::floor(kThumbLength / 2);
	// The maximum's label goes above the bar and the minimum's below, as values grow upward; half
	// a thumb is added so that the thumb at a limit does not cover them.
	DrawControlLabel(this, fMaxLabel.String(), std::round(centre - maxWidth / 2), bounds.right,
		bar.top - half - kTextGap - std::ceil(height.descent), ViewColor(), state,
		LabelFocus::kNone);
	DrawControlLabel(this, fMinLabel.String(), std::round(centre - minWidth / 2), bounds.right,
		bar.bottom + half + kTextGap + ascent, ViewColor(), state, LabelFocus::kNone);
}

void BSlider::_Send(const BMessage* model)
{
	if (model == nullptr)
		return;
	BMessage copy(*model);
	// The value goes into a copy, leaving the model as its owner set it. Any be:value it already
	// carries is removed first, since AddInt32 would otherwise append a second one behind it.
	copy.RemoveName("be:value");
	copy.AddInt32("be:value", Value());
	Invoke(&copy);
}

void BSlider::_TrackTo(BPoint where)
{
	const int32 value = ValueForPoint(where);
	// Moving within the pixels of one value sends nothing.
	if (value == Value())
		return;
	// Stored before sending, because _Send reads the value back from the slider.
	SetValue(value);
	_Send(fModificationMessage);
}

void BSlider::_ChangeByUser(int64 value)
{
	const int32 old = Value();
	// The 64-bit argument lets callers step past an int32: 2147483647 plus 10 arrives whole and is
	// clamped, not wrapped.
	SetValue(static_cast<int32>(std::clamp(value, int64(fMin), int64(fMax))));
	// Compares what was really stored, so an arrow key pressed at a limit sends no message.
	if (Value() != old)
		_Send(Message());
}

float BSlider::_Coordinate(int32 value) const
{
	const BRect bar = BarFrame();
	// The reverse of ValueForPoint: value 20 with limits 0 and 50 gives share 0.4, which is 45 on
	// a bar from 5 to 105. Equal limits put the thumb at the minimum's end.
	const double share = fMax == fMin ? 0 : (double(value) - fMin) / (double(fMax) - fMin);
	if (fOrientation == B_HORIZONTAL)
		return static_cast<float>(std::round(bar.left + share * bar.Width()));
	return static_cast<float>(std::round(bar.bottom - share * bar.Height()));
}

float BSlider::_LineHeight() const
{
	font_height height;
	GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent);
}

bool BSlider::_HasTopText() const
{
	const char* update = UpdateText();
	return Label()[0] != '\0' || (update != nullptr && update[0] != '\0');
}

float BSlider::_TopRows() const
{
	// The rows above the bar's own block, shared by BarFrame and GetPreferredSize so that drawing
	// and size agree. Top marks add theirs only when horizontal, as a vertical slider has its
	// marks at the sides.
	float rows = _HasTopText() ? _LineHeight() + kTextGap : 0;
	if (fOrientation == B_HORIZONTAL && (fHashMarks & B_HASH_MARKS_TOP) != 0)
		rows += kHashRows;
	return rows;
}

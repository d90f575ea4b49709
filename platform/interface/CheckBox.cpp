// BCheckBox: a sunken white square with a cross when checked, and its label.
#include <CheckBox.h>

#include "ControlLook.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// The square is 12 pixels a side; the label starts this far right of the view's left edge.
constexpr float kBoxSize = 12;
// 12 + 6 = 18, which leaves 6 pixels between a square at the left edge and the label.
constexpr float kLabelLeft = kBoxSize + 6;
constexpr rgb_color kMarkColor = {32, 32, 32, 255};

} // namespace

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	fTracking(false),
	fPressed(false)
{
	SetPanelLook(this);
}

// The layout sets the real frame later; B_SUPPORTS_LAYOUT is added to whatever flags the caller
// passes.
BCheckBox::BCheckBox(const char* name, const char* label, BMessage* message, uint32 flags) :
	BCheckBox(kLayoutFrame, name, label, message, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
}

BCheckBox::BCheckBox(const char* label, BMessage* message) :
	BCheckBox(nullptr, label, message)
{
}

BCheckBox::~BCheckBox() = default;

void BCheckBox::Draw(BRect updateRect)
{
	const BRect bounds = Bounds();
	// The square is painted from the outside in: each step below narrows `box` for the next, so
	// their order matters.
	BRect box = MarkFrame(bounds, kBoxSize);
	const bool enabled = IsEnabled();
	SetDrawingMode(B_OP_COPY);

	// Sunken, then a dark ring.
	box =
		DrawBevel(this, box, enabled ? kBevelShadowColor : kBevelSoftShadowColor, kBevelLightColor);
	SetHighColor(enabled ? kFrameColor : kDisabledFrameColor);
	StrokeRect(box);
	box.InsetBy(1, 1);
	// While the button is held only the face changes; Value(), and with it the cross, waits for
	// the release.
	SetHighColor(MarkFaceColor(enabled, fPressed));
	FillRect(box);

	if (Value() == B_CONTROL_ON) {
		// A cross two pixels thick, one pixel in from the ring.
		box.InsetBy(1, 1);
		SetHighColor(enabled ? kMarkColor : kDisabledTextColor);
		// Each diagonal is drawn twice, the second time one pixel over and cut short to stay in
		// the box. For a box of 0 to 5 the first pair runs (0,0) to (5,5) and (1,0) to (5,4).
		StrokeLine(BPoint(box.left, box.top), BPoint(box.right, box.bottom));
		StrokeLine(BPoint(box.left + 1, box.top), BPoint(box.right, box.bottom - 1));
		StrokeLine(BPoint(box.left, box.bottom), BPoint(box.right, box.top));
		StrokeLine(BPoint(box.left + 1, box.bottom), BPoint(box.right, box.top + 1));
	}

	DrawControlLabel(this, Label(), bounds.left + kLabelLeft, bounds.right,
		CenteredBaseline(this, bounds), ViewColor(),
		enabled ? LabelState::kEnabled : LabelState::kDisabled,
		enabled && IsFocus() ? LabelFocus::kMarked : LabelFocus::kNone);
}

void BCheckBox::MouseDown(BPoint where)
{
	BeginPress(this, &fTracking, &fPressed);
}

void BCheckBox::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	FollowPress(this, where, fTracking, &fPressed);
}

void BCheckBox::MouseUp(BPoint where)
{
	// The value flips before Invoke, so a receiver that asks for Value() finds the new state.
	if (EndPress(this, where, &fTracking, &fPressed)) {
		SetValue(Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
		Invoke();
	}
}

void BCheckBox::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		// A disabled box still consumes the key: it neither toggles nor passes it on to BControl.
		if (IsEnabled()) {
			SetValue(Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
			Invoke();
		}
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void BCheckBox::DetachedFromWindow()
{
	// A press cannot continue across windows; without the reset, a later release could be taken
	// for its end.
	fTracking = false;
	fPressed = false;
	BControl::DetachedFromWindow();
}

void BCheckBox::GetPreferredSize(float* width, float* height)
{
	MarkedLabelPreferredSize(this, Label(), kBoxSize, kLabelLeft, width, height);
}

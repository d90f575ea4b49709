// BRadioButton: a sunken white circle with a dark dot when on; on, it turns its siblings off.
#include <RadioButton.h>

#include "ControlLook.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// The circle is 12 pixels across; the label starts this far right of the view's left edge.
constexpr float kCircleSize = 12;
constexpr float kLabelLeft = kCircleSize + 6;
constexpr rgb_color kDotColor = {32, 32, 32, 255};

// The views that share `view`'s parent, `view` among them: a view at the top of a window has the
// window's top view as its parent here.
template <class Visit> void ForEachSibling(BView* view, Visit&& visit)
{
	BView* first = view;
	while (first->PreviousSibling() != nullptr)
		first = first->PreviousSibling();
	for (BView* sibling = first; sibling != nullptr; sibling = sibling->NextSibling())
		visit(sibling);
}

} // namespace

BRadioButton::BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	fTracking(false),
	fPressed(false)
{
	SetPanelLook(this);
}

BRadioButton::BRadioButton(const char* name, const char* label, BMessage* message, uint32 flags) :
	BRadioButton(kLayoutFrame, name, label, message, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
}

BRadioButton::BRadioButton(const char* label, BMessage* message) :
	BRadioButton(nullptr, label, message)
{
}

BRadioButton::~BRadioButton() = default;

void BRadioButton::Draw(BRect updateRect)
{
	const BRect bounds = Bounds();
	BRect circle = MarkFrame(bounds, kCircleSize);
	const bool enabled = IsEnabled();
	SetDrawingMode(B_OP_COPY);

	// Sunken: the light disc shows as a crescent below and to the right of the shadow disc laid
	// over it one pixel up and left; a dark ring and the face go inside.
	SetHighColor(kBevelLightColor);
	FillEllipse(circle);
	SetHighColor(enabled ? kBevelShadowColor : kBevelSoftShadowColor);
	FillEllipse(BRect(circle.left, circle.top, circle.right - 1, circle.bottom - 1));
	circle.InsetBy(1, 1);
	SetHighColor(enabled ? kFrameColor : kDisabledFrameColor);
	FillEllipse(circle);
	circle.InsetBy(1, 1);
	SetHighColor(MarkFaceColor(enabled, fPressed));
	FillEllipse(circle);

	if (Value() == B_CONTROL_ON) {
		circle.InsetBy(2, 2);
		SetHighColor(enabled ? kDotColor : kDisabledTextColor);
		FillEllipse(circle);
	}

	DrawControlLabel(this, Label(), bounds.left + kLabelLeft, bounds.right,
		CenteredBaseline(this, bounds), ViewColor(),
		enabled ? LabelState::kEnabled : LabelState::kDisabled,
		enabled && IsFocus() ? LabelFocus::kMarked : LabelFocus::kNone);
}

void BRadioButton::MouseDown(BPoint where)
{
	BeginPress(this, &fTracking, &fPressed);
}

void BRadioButton::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	FollowPress(this, where, fTracking, &fPressed);
}

void BRadioButton::MouseUp(BPoint where)
{
	if (EndPress(this, where, &fTracking, &fPressed))
		_TurnOnByUser();
}

void BRadioButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled())
			_TurnOnByUser();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void BRadioButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	// A button added on joins its new set: it alone stays on.
	if (Value() == B_CONTROL_ON)
		SetValue(B_CONTROL_ON);
}

void BRadioButton::DetachedFromWindow()
{
	fTracking = false;
	fPressed = false;
	BControl::DetachedFromWindow();
}

void BRadioButton::GetPreferredSize(float* width, float* height)
{
	MarkedLabelPreferredSize(this, Label(), kCircleSize, kLabelLeft, width, height);
}

void BRadioButton::SetValue(int32 value)
{
	value = value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF;
	if (value == B_CONTROL_ON) {
		ForEachSibling(this, [this](BView* sibling) {
			BRadioButton* other = dynamic_cast<BRadioButton*>(sibling);
			if (other != nullptr && other != this && other->Value() == B_CONTROL_ON)
				other->BControl::SetValue(B_CONTROL_OFF);
		});
	}
	BControl::SetValue(value);
}

void BRadioButton::_TurnOnByUser()
{
	SetValue(B_CONTROL_ON);
	Invoke();
}

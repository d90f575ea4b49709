// BButton: a bevelled push button that invokes on a click over it, or on Enter as the default.
#include <Button.h>

#include <cmath>
#include <utility>

#include <Window.h>

#include "ControlLook.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// Space between the label and the sides, and above and below it, in the preferred size.
constexpr float kLabelHorizontalPadding = 12;
constexpr float kLabelVerticalPadding = 4;

} // namespace

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	fWantsDefault(false),
	fTracking(false)
{
	SetPanelLook(this);
}

BButton::BButton(const char* name, const char* label, BMessage* message, uint32 flags) :
	BButton(kLayoutFrame, name, label, message, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
}

BButton::BButton(const char* label, BMessage* message) :
	BButton(nullptr, label, message)
{
}

BButton::~BButton() = default;

void BButton::Draw(BRect updateRect)
{
	Look look = Look::kNormal;
	if (!IsEnabled())
		look = Look::kDisabled;
	else if (Value() == B_CONTROL_ON)
		look = Look::kPressed;
	_DrawFrame(Bounds(), look, IsDefault());
}

void BButton::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	fTracking = true;
	SetValue(B_CONTROL_ON);
}

void BButton::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (!fTracking)
		return;
	SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}

void BButton::MouseUp(BPoint where)
{
	if (!fTracking)
		return;
	fTracking = false;
	SetValue(B_CONTROL_OFF);
	if (IsEnabled() && Bounds().Contains(where))
		Invoke();
}

void BButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_ENTER || bytes[0] == B_SPACE)) {
		if (IsEnabled())
			Invoke();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	if (fWantsDefault)
		MakeDefault(true);
}

void BButton::DetachedFromWindow()
{
	fTracking = false;
	BWindow* window = Window();
	// A default button taken out of its window stays willing to be the default of the next.
	if (window != nullptr && window->DefaultButton() == this)
		window->SetDefaultButton(nullptr);
	BControl::DetachedFromWindow();
}

void BButton::GetPreferredSize(float* width, float* height)
{
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	if (width != nullptr)
		*width = std::ceil(StringWidth(Label()) + 2 * kLabelHorizontalPadding);
	if (height != nullptr) {
		*height = std::ceil(fontHeight.ascent + fontHeight.descent + fontHeight.leading) +
			2 * kLabelVerticalPadding;
	}
}

void BButton::ResizeToPreferred()
{
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

void BButton::MakeDefault(bool isDefault)
{
	fWantsDefault = isDefault;
	BWindow* window = Window();
	if (window == nullptr)
		return;
	BButton* previous = window->DefaultButton();
	if (isDefault) {
		if (previous == this)
			return;
		window->SetDefaultButton(this);
		if (previous != nullptr) {
			previous->fWantsDefault = false;
			previous->Invalidate();
		}
	} else {
		if (previous != this)
			return;
		window->SetDefaultButton(nullptr);
	}
	Invalidate();
}

bool BButton::IsDefault() const
{
	const BWindow* window = Window();
	if (window == nullptr)
		return fWantsDefault;
	return window->DefaultButton() == this;
}

void BButton::_DrawFrame(BRect frame, Look look, bool isDefault)
{
	SetDrawingMode(B_OP_COPY);
	const rgb_color frameColor = look == Look::kDisabled ? kDisabledFrameColor : kFrameColor;
	// The outer ring leaves its corners to the panel, which rounds the button off.
	SetHighColor(frameColor);
	StrokeLine(BPoint(frame.left + 1, frame.top), BPoint(frame.right - 1, frame.top));
	StrokeLine(BPoint(frame.left + 1, frame.bottom), BPoint(frame.right - 1, frame.bottom));
	StrokeLine(BPoint(frame.left, frame.top + 1), BPoint(frame.left, frame.bottom - 1));
	StrokeLine(BPoint(frame.right, frame.top + 1), BPoint(frame.right, frame.bottom - 1));
	frame.InsetBy(1, 1);
	if (isDefault) {
		StrokeRect(frame);
		frame.InsetBy(1, 1);
	}

	const rgb_color face = look == Look::kPressed ? kButtonPressedFaceColor : kButtonFaceColor;
	if (look == Look::kDisabled) {
		SetHighColor(face);
		FillRect(frame);
		_DrawLabel(frame, look);
		return;
	}

	// Two rings of bevel: light from the top left, shadow at the bottom right; pressed, the
	// other way round.
	const bool pressed = look == Look::kPressed;
	const rgb_color outerLight = pressed ? kBevelShadowColor : kBevelLightColor;
	const rgb_color outerShadow = pressed ? kBevelLightColor : kBevelShadowColor;
	const rgb_color innerLight = pressed ? kBevelSoftShadowColor : kBevelSoftLightColor;
	const rgb_color innerShadow = pressed ? kBevelSoftLightColor : kBevelSoftShadowColor;
	for (const auto& [light, shadow] :
		{std::pair{outerLight, outerShadow}, std::pair{innerLight, innerShadow}}) {
		frame = DrawBevel(this, frame, light, shadow);
	}
	SetHighColor(face);
	FillRect(frame);
	_DrawLabel(frame, look);
}

void BButton::_DrawLabel(BRect face, Look look)
{
	const char* label = Label();
	if (label[0] == '\0')
		return;
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	const float width = StringWidth(label);
	// Centred on the face: pixel i covers [i, i + 1), so the face spans left .. right + 1.
	const BPoint pen((face.left + face.right + 1 - width) / 2,
		std::floor((face.top + face.bottom + 1 + fontHeight.ascent - fontHeight.descent) / 2));
	SetLowColor(look == Look::kPressed ? kButtonPressedFaceColor : kButtonFaceColor);
	SetHighColor(look == Look::kDisabled ? kDisabledTextColor : kTextColor);
	DrawString(label, pen);
	if (look == Look::kNormal && IsFocus()) {
		// The underline of the label marks the keyboard focus.
		SetHighColor(keyboard_navigation_color());
		const float y = pen.y + std::floor(fontHeight.descent) + 1;
		StrokeLine(BPoint(pen.x, y), BPoint(pen.x + width - 1, y));
	}
}

// BTextControl: a label and a framed one-line field that invokes on Enter and on leaving.
#include <TextControl.h>

#include <cmath>

#include <Window.h>

#include "ControlPartItem.h"
#include "ControlPrivate.h"
#include "TextInput.h"

using namespace saffron;

namespace {

// The field's frame is one pixel wide, with this much room inside it around the text.
constexpr float kFieldInset = 3;
// Between the label and the field in the preferred size.
constexpr float kLabelGap = 6;
// The field's text shows at least this wide in the preferred size.
constexpr float kMinimumTextWidth = 60;

} // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label,
	const char* initialText, BMessage* message, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags & ~uint32(B_NAVIGABLE)),
	fText(nullptr),
	fLabelAlignment(B_ALIGN_LEFT),
	fDivider(label != nullptr && label[0] != '\0' ? std::floor(frame.Width() / 2) : 0),
	fSettingText(false)
{
	SetPanelLook(this);
	fText = new TextInput(this, _FieldFrame(), B_WILL_DRAW | (flags & B_NAVIGABLE));
	fText->SetFont(be_plain_font);
	AddChild(fText);
	_LayOutField();
	fSettingText = true;
	fText->SetText(initialText);
	fSettingText = false;
}

BTextControl::BTextControl(
	const char* name, const char* label, const char* initialText, BMessage* message, uint32 flags) :
	BTextControl(
		kLayoutFrame, name, label, initialText, message, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
	if (label != nullptr && label[0] != '\0')
		SetDivider(std::ceil(StringWidth(label)) + kLabelGap);
}

BTextControl::BTextControl(const char* label, const char* initialText, BMessage* message) :
	BTextControl(nullptr, label, initialText, message)
{
}

BTextControl::~BTextControl() = default;

void BTextControl::AttachedToWindow()
{
	BControl::AttachedToWindow();
	// It may have been sized while it was in no window, where no FrameResized comes.
	_LayOutField();
	// The field is white while it can be edited.
	const rgb_color field = IsEnabled() ? kListBackgroundColor : ViewColor();
	fText->SetViewColor(field);
	fText->SetLowColor(field);
	fText->Invalidate();
}

void BTextControl::Draw(BRect updateRect)
{
	const bool enabled = IsEnabled();
	font_height height;
	GetFontHeight(&height);
	const BRect field = _FieldFrame().InsetByCopy(-kFieldInset, -kFieldInset);
	const char* label = Label();
	if (label[0] != '\0') {
		const float width = StringWidth(label);
		float x = 0;
		if (fLabelAlignment == B_ALIGN_RIGHT)
			x = fDivider - kLabelGap / 2 - width;
		else if (fLabelAlignment == B_ALIGN_CENTER)
			x = std::floor((fDivider - width) / 2);
		// On the field's baseline.
		const float baseline = field.top + kFieldInset + std::ceil(height.ascent);
		SetDrawingMode(B_OP_COPY);
		SetLowColor(ViewColor());
		SetHighColor(enabled ? kTextColor : kDisabledTextColor);
		DrawString(label, BPoint(std::max(x, 0.0f), baseline));
	}
	// A sunken frame, or the focus colour while the field has the keyboard focus of the
	// active window.
	const bool focused = fText->IsFocus() && Window() != nullptr && Window()->IsActive();
	if (focused) {
		SetHighColor(keyboard_navigation_color());
		StrokeRect(field);
	} else {
		SetHighColor(enabled ? kBevelShadowColor : kDisabledFrameColor);
		StrokeLine(field.LeftBottom(), field.LeftTop());
		StrokeLine(field.RightTop());
		SetHighColor(enabled ? kBevelLightColor : kDisabledFrameColor);
		StrokeLine(field.RightTop() + BPoint(0, 1), field.RightBottom());
		StrokeLine(field.LeftBottom() + BPoint(1, 0));
	}
	// The room between the frame and the field takes the field's colour.
	SetHighColor(fText->ViewColor());
	BRect inside = field.InsetByCopy(1, 1);
	BRegion room(inside);
	room.Exclude(_FieldFrame());
	FillRegion(&room);
}

void BTextControl::MouseDown(BPoint where)
{
	// A click on the label or the frame puts the caret in the field.
	if (IsEnabled() && !fText->IsFocus())
		fText->MakeFocus(true);
}

void BTextControl::MakeFocus(bool focus)
{
	fText->MakeFocus(focus);
}

void BTextControl::FrameResized(float newWidth, float newHeight)
{
	_LayOutField();
	Invalidate();
}

void BTextControl::WindowActivated(bool active)
{
	BControl::WindowActivated(active);
	Invalidate();
}

BSize BTextControl::MinSize()
{
	return ComposedMinSize(this, PreferredSizeOf(this));
}

BSize BTextControl::MaxSize()
{
	return ComposedMaxSize(this, BSize(B_SIZE_UNLIMITED, PreferredSizeOf(this).height));
}

BSize BTextControl::PreferredSize()
{
	return ComposedPreferredSize(this, PreferredSizeOf(this));
}

void BTextControl::GetPreferredSize(float* _width, float* _height)
{
	font_height height;
	GetFontHeight(&height);
	const float textHeight = std::ceil(height.ascent + height.descent + height.leading);
	const char* label = Label();
	const float labelWidth = label[0] != '\0' ? std::ceil(StringWidth(label)) + kLabelGap : 0;
	const float textWidth = std::max(kMinimumTextWidth, std::ceil(StringWidth(Text())) + 1);
	if (_width != nullptr)
		*_width = std::max(labelWidth, fDivider) + textWidth + 2 * kFieldInset;
	if (_height != nullptr)
		*_height = textHeight + 2 * kFieldInset - 1;
}

void BTextControl::ResizeToPreferred()
{
	// The label gets the room it needs left of the field.
	const char* label = Label();
	if (label[0] != '\0')
		SetDivider(std::max(fDivider, std::ceil(StringWidth(label)) + kLabelGap));
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

BLayoutItem* BTextControl::CreateLabelLayoutItem()
{
	return _Parts().Item(ControlPart::kLabel);
}

BLayoutItem* BTextControl::CreateTextViewLayoutItem()
{
	return _Parts().Item(ControlPart::kField);
}

void BTextControl::SetEnabled(bool enabled)
{
	if (enabled == IsEnabled())
		return;
	BControl::SetEnabled(enabled);
	fText->MakeEditable(enabled);
	fText->MakeSelectable(enabled);
	if (!enabled && fText->IsFocus())
		fText->MakeFocus(false);
	fText->SetFlags(enabled ? fText->Flags() | B_NAVIGABLE : fText->Flags() & ~uint32(B_NAVIGABLE));
	const rgb_color field = enabled ? kListBackgroundColor : ViewColor();
	fText->SetViewColor(field);
	fText->SetLowColor(field);
	const rgb_color text = enabled ? kTextColor : kDisabledTextColor;
	fText->SetFontAndColor(nullptr, 0, &text);
	fText->Invalidate();
	Invalidate();
}

void BTextControl::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	Invalidate();
}

void BTextControl::SetText(const char* text)
{
	fSettingText = true;
	fText->SetText(text);
	fSettingText = false;
}

const char* BTextControl::Text() const
{
	return fText->Text();
}

BTextView* BTextControl::TextView() const
{
	return fText;
}

void BTextControl::SetModificationMessage(BMessage* message)
{
	fModificationMessage.reset(message);
}

BMessage* BTextControl::ModificationMessage() const
{
	return fModificationMessage.get();
}

void BTextControl::SetAlignment(alignment label, alignment text)
{
	fLabelAlignment = label;
	fText->SetAlignment(text);
	Invalidate();
}

void BTextControl::GetAlignment(alignment* _label, alignment* _text) const
{
	if (_label != nullptr)
		*_label = fLabelAlignment;
	if (_text != nullptr)
		*_text = fText->Alignment();
}

void BTextControl::SetDivider(float position)
{
	fDivider = std::max(std::floor(position), 0.0f);
	_LayOutField();
	Invalidate();
}

float BTextControl::Divider() const
{
	return fDivider;
}

BRect BTextControl::_FieldFrame() const
{
	const BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	const float textHeight = std::ceil(height.ascent + height.descent + height.leading);
	// The field is as tall as a line, centred in the control's height.
	const float top = std::max(kFieldInset, std::floor((bounds.Height() + 1 - textHeight) / 2));
	return BRect(fDivider + kFieldInset, top,
		std::max(bounds.right - kFieldInset, fDivider + kFieldInset), top + textHeight - 1);
}

ControlParts& BTextControl::_Parts()
{
	if (fParts == nullptr) {
		// The label's cell is as wide as the label, the field's takes the framed text; both are
		// one field tall.
		auto size = [this](ControlPart part) {
			float width = 0;
			float height = 0;
			GetPreferredSize(&width, &height);
			const char* label = Label();
			const float labelWidth = label[0] != '\0' ? std::ceil(StringWidth(label)) : 0;
			if (part == ControlPart::kLabel)
				return BSize(labelWidth - 1, height);
			const float labelRoom = labelWidth > 0 ? labelWidth + kLabelGap : 0;
			return BSize(width - std::max(labelRoom, fDivider) - 1, height);
		};
		fParts = std::make_unique<ControlParts>(
			this, size, [this](float divider) { SetDivider(divider); });
	}
	return *fParts;
}

void BTextControl::_LayOutField()
{
	if (fText == nullptr)
		return;
	const BRect frame = _FieldFrame();
	fText->MoveTo(frame.LeftTop());
	fText->ResizeTo(frame.Width(), frame.Height());
	BRect textRect = frame.OffsetToCopy(0, 0);
	fText->SetTextRect(textRect);
}

void BTextControl::_TextModified()
{
	if (fSettingText || fModificationMessage == nullptr)
		return;
	Invoke(fModificationMessage.get());
}

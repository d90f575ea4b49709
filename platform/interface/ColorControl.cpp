// BColorControl: colour ramps and component fields that pick a colour.
#include <ColorControl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <Message.h>
#include <TextControl.h>
#include <Window.h>

#include "ControlLook.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// What a field sends the control when Enter is pressed in it.
constexpr uint32 kFieldChanged = '_ccf';
// Space between the ramps and the fields, and between the fields.
constexpr float kFieldGap = 6;
constexpr float kFieldSpacing = 2;
// The field's width beyond its label: three digits and the frame.
constexpr float kFieldTextWidth = 34;
// The labels of the fields, widest decides the divider.
constexpr const char* kFieldLabels[] = {"Red:", "Green:", "Blue:"};
// Index 0 is red, 1 green and 2 blue here, in kFieldLabels, in fFields and in the component arrays
// below; keep them in step.
constexpr const char* kFieldNames[] = {"_red", "_green", "_blue"};

// The shifts are done unsigned, so a red of 128 or more reaches the top bit without signed
// overflow. Opaque red packs to 0xFF0000FF, a negative int32; compare values for equality, not
// order.
int32 PackColor(rgb_color color)
{
	return static_cast<int32>((uint32(color.red) << 24) | (uint32(color.green) << 16) |
		(uint32(color.blue) << 8) | uint32(color.alpha));
}

rgb_color UnpackColor(int32 value)
{
	// Unsigned again, so that shifting a negative value brings in no sign bits; each uint8 cast
	// then keeps one byte.
	const uint32 bits = static_cast<uint32>(value);
	return rgb_color{uint8(bits >> 24), uint8(bits >> 16), uint8(bits >> 8), uint8(bits)};
}

// Halfway to the panel, for a disabled control.
rgb_color Faded(rgb_color color)
{
	// The sums are made as int, so two bright components do not wrap before they are halved.
	return rgb_color{uint8((color.red + kPanelColor.red) / 2),
		uint8((color.green + kPanelColor.green) / 2), uint8((color.blue + kPanelColor.blue) / 2),
		255};
}

} // namespace

// The frame starts as a bare point and gets its size from ResizeToPreferred below. The cell size
// is rounded to whole pixels and held to at least 1, so 0.3 becomes 1.
BColorControl::BColorControl(BPoint start, color_control_layout layout, float cellSize,
	const char* name, BMessage* message, bool useOffscreen) :
	BControl(BRect(start, start), name, nullptr, message, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS),
	fLayout(layout),
	fCellSize(std::max(std::round(cellSize), 1.0f)),
	fFields{},
	fTrackedRamp(-1),
	fShowingValue(false)
{
	SetPanelLook(this);
	for (int32 index = 0; index < 3; index++) {
		fFields[index] = new BTextControl(BRect(0, 0, 10, 10), kFieldNames[index],
			kFieldLabels[index], "0", new BMessage(kFieldChanged));
		// With no modification message, typing alone does not send kFieldChanged.
		fFields[index]->SetModificationMessage(nullptr);
		// With all but the digits refused and three bytes at most, typing can give no more than
		// 999, which MessageReceived cuts to 255.
		for (uint32 c = 0; c < 256; c++) {
			if (c < '0' || c > '9')
				fFields[index]->TextView()->DisallowChar(c);
		}
		fFields[index]->TextView()->SetMaxBytes(3);
		AddChild(fFields[index]);
	}
	// Both calls reach into all three fields, so they must come after the loop that creates them.
	ResizeToPreferred();
	SetValue(PackColor(rgb_color{0, 0, 0, 255}));
}

BColorControl::~BColorControl() = default;

void BColorControl::AttachedToWindow()
{
	BControl::AttachedToWindow();
	// The fields' messages have to come to this control, whose MessageReceived turns their text
	// into a value.
	for (BTextControl* field : fFields)
		field->SetTarget(this);
}

void BColorControl::Draw(BRect updateRect)
{
	SetDrawingMode(B_OP_COPY);
	DrawBevel(this, _RampArea(), kBevelShadowColor, kBevelLightColor);
	const rgb_color value = ValueAsColor();
	// The leading 0 stands for the grey ramp, which has no mark, so that the ramp number can be
	// used as the index.
	const uint8 levels[] = {0, value.red, value.green, value.blue};
	for (int32 ramp = 0; ramp < 4; ramp++) {
		const BRect frame = _RampFrame(ramp);
		const float width = frame.Width();
		// One vertical line per pixel column, scaled so that both ends are exact. With 32 columns
		// of 8 pixel cells a ramp runs from x = 1 to 254, a width of 253: the first column gives 0
		// and the last 255.
		for (float x = frame.left; x <= frame.right; x++) {
			const uint8 level = width > 0 ? uint8(std::lround((x - frame.left) * 255 / width)) : 0;
			rgb_color color = {0, 0, 0, 255};
			if (ramp == 0 || ramp == 1)
				color.red = level;
			if (ramp == 0 || ramp == 2)
				color.green = level;
			if (ramp == 0 || ramp == 3)
				color.blue = level;
			SetHighColor(IsEnabled() ? color : Faded(color));
			StrokeLine(BPoint(x, frame.top), BPoint(x, frame.bottom));
		}
		if (ramp == 0)
			continue;
		// The component's place: a dark line with a light one either side, seen on any level.
		const float x = frame.left + std::round(levels[ramp] * width / 255);
		SetHighColor(kBevelLightColor);
		// At level 0 or 255 one of the light lines would fall on the bevel, so it is left out.
		for (float side : {x - 1, x + 1}) {
			if (side >= frame.left && side <= frame.right)
				StrokeLine(BPoint(side, frame.top), BPoint(side, frame.bottom));
		}
		SetHighColor(IsEnabled() ? kTextColor : kDisabledTextColor);
		StrokeLine(BPoint(x, frame.top), BPoint(x, frame.bottom));
	}
}

void BColorControl::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	for (int32 ramp = 0; ramp < 4; ramp++) {
		if (_RampFrame(ramp).Contains(where)) {
			// The ramp is remembered for the whole drag: a pointer that strays onto another ramp
			// still sets this one.
			fTrackedRamp = ramp;
			_TrackRamp(ramp, where.x);
			return;
		}
	}
	BControl::MouseDown(where);
}

void BColorControl::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fTrackedRamp >= 0)
		_TrackRamp(fTrackedRamp, where.x);
	BControl::MouseMoved(where, transit, dragMessage);
}

void BColorControl::MouseUp(BPoint where)
{
	if (fTrackedRamp < 0)
		return;
	// The release point is taken before Invoke, so the message carries the final colour.
	_TrackRamp(fTrackedRamp, where.x);
	fTrackedRamp = -1;
	Invoke();
}

void BColorControl::MessageReceived(BMessage* message)
{
	if (message->what != kFieldChanged) {
		BControl::MessageReceived(message);
		return;
	}
	rgb_color color = ValueAsColor();
	// Pointers into `color`, so the loop changes it in place and the alpha of the current value is
	// kept.
	uint8* components[] = {&color.red, &color.green, &color.blue};
	for (int32 index = 0; index < 3; index++) {
		// All three fields are read, not just the sender, so digits typed in another field without
		// Enter count too. An empty field reads as 0.
		const long level = std::strtol(fFields[index]->Text(), nullptr, 10);
		*components[index] = uint8(std::clamp(level, 0L, 255L));
	}
	SetValue(color);
	// What the field showed may have been cut to 255.
	_ShowValueInFields();
	Invoke();
}

void BColorControl::GetPreferredSize(float* width, float* height)
{
	const BSize size = PreferredSize();
	if (width != nullptr)
		*width = size.width;
	if (height != nullptr)
		*height = size.height;
}

void BColorControl::ResizeToPreferred()
{
	const BSize size = PreferredSize();
	ResizeTo(size.width, size.height);
	_LayOutFields();
}

BSize BColorControl::MinSize()
{
	return ComposedMinSize(this, PreferredSize());
}

BSize BColorControl::MaxSize()
{
	return ComposedMaxSize(this, PreferredSize());
}

BSize BColorControl::PreferredSize()
{
	const BRect ramps = _RampArea();
	float fieldWidth = 0;
	float fieldHeight = 0;
	fFields[0]->GetPreferredSize(&fieldWidth, &fieldHeight);
	float divider = 0;
	for (const char* label : kFieldLabels)
		divider = std::max(divider, std::ceil(StringWidth(label)) + 6);
	// Heights here are distances between the first and last pixel, hence the + 1 for each field
	// and the - 1 at the end. With a field height of 20 this is 3 * 21 + 4 - 1 = 66, the bottom of
	// the third field, which _LayOutFields puts at 46.
	const float fields = 3 * (fieldHeight + 1) + 2 * kFieldSpacing - 1;
	return ComposedPreferredSize(this,
		BSize(ramps.right + kFieldGap + divider + kFieldTextWidth, std::max(ramps.bottom, fields)));
}

status_t BColorControl::Invoke(BMessage* message)
{
	const BMessage* model = message != nullptr ? message : Message();
	if (model == nullptr)
		return B_BAD_VALUE;
	// The value goes into a copy, leaving the caller's message and the control's own model
	// unchanged. A "be:value" already there is removed first, or AddInt32 would append a second
	// one behind it.
	BMessage copy(*model);
	copy.RemoveName("be:value");
	copy.AddInt32("be:value", Value());
	return BControl::Invoke(&copy);
}

// The ramps, the fields and the rgb_color overload all set the value through here, which keeps the
// fields' text in step with it.
void BColorControl::SetValue(int32 value)
{
	BControl::SetValue(value);
	_ShowValueInFields();
}

void BColorControl::SetValue(rgb_color color)
{
	SetValue(PackColor(color));
}

rgb_color BColorControl::ValueAsColor()
{
	return UnpackColor(Value());
}

void BColorControl::SetEnabled(bool enabled)
{
	BControl::SetEnabled(enabled);
	for (BTextControl* field : fFields)
		field->SetEnabled(enabled);
}

void BColorControl::SetCellSize(float size)
{
	// The same rounding and minimum as in the constructor. A new cell size moves the right edge of
	// the ramps, so the fields have to be laid out again.
	fCellSize = std::max(std::round(size), 1.0f);
	ResizeToPreferred();
	Invalidate();
}

float BColorControl::CellSize() const
{
	return fCellSize;
}

void BColorControl::SetLayout(color_control_layout layout)
{
	fLayout = layout;
	ResizeToPreferred();
	Invalidate();
}

color_control_layout BColorControl::Layout() const
{
	return fLayout;
}

BRect BColorControl::_RampArea() const
{
	// The enum's number is the column count, and columns times rows is 256. B_CELLS_32x8 with a
	// cell size of 8 gives 32 by 8 cells, a rectangle from (0, 0) to (255, 63).
	const float columns = float(fLayout);
	const float rows = 256 / columns;
	return BRect(0, 0, columns * fCellSize - 1, rows * fCellSize - 1);
}

BRect BColorControl::_RampFrame(int32 index) const
{
	const BRect inside = _RampArea().InsetByCopy(1, 1);
	// The height may not divide by 4, so both edges are floored from the same formula and the
	// ramps meet without gap or overlap. An inside of 62 rows gives 15.5 each, drawn as 15, 16, 15
	// and 16 rows.
	const float height = (inside.Height() + 1) / 4;
	return BRect(inside.left, inside.top + std::floor(index * height), inside.right,
		inside.top + std::floor((index + 1) * height) - 1);
}

void BColorControl::_TrackRamp(int32 ramp, float x)
{
	const BRect frame = _RampFrame(ramp);
	// Clamped, so a drag past either end holds the level at 0 or 255.
	const float along = std::clamp(x, frame.left, frame.right) - frame.left;
	const uint8 level =
		frame.Width() > 0 ? uint8(std::lround(along * 255 / frame.Width())) : uint8(0);
	rgb_color color = ValueAsColor();
	if (ramp == 0 || ramp == 1)
		color.red = level;
	if (ramp == 0 || ramp == 2)
		color.green = level;
	if (ramp == 0 || ramp == 3)
		color.blue = level;
	// Moves that stay on the same level set nothing, which spares a needless update of the control
	// and its fields.
	if (PackColor(color) != Value())
		SetValue(color);
}

void BColorControl::_LayOutFields()
{
	float fieldWidth = 0;
	float fieldHeight = 0;
	fFields[0]->GetPreferredSize(&fieldWidth, &fieldHeight);
	float divider = 0;
	// The widest label sets one divider for all three, so their text boxes line up. PreferredSize
	// computes the same divider and spacing; change both together or the fields will not fit.
	for (const char* label : kFieldLabels)
		divider = std::max(divider, std::ceil(StringWidth(label)) + 6);
	const float left = _RampArea().right + kFieldGap;
	for (int32 index = 0; index < 3; index++) {
		BTextControl* field = fFields[index];
		field->MoveTo(left, index * (fieldHeight + 1 + kFieldSpacing));
		field->ResizeTo(divider + kFieldTextWidth - 1, fieldHeight);
		field->SetDivider(divider);
	}
}

void BColorControl::_ShowValueInFields()
{
	// A call that comes back in while the texts are being set returns at once.
	if (fShowingValue)
		return;
	fShowingValue = true;
	const rgb_color color = ValueAsColor();
	const uint8 components[] = {color.red, color.green, color.blue};
	for (int32 index = 0; index < 3; index++) {
		// Room for three digits and the terminator, enough as a component is at most 255.
		char text[4];
		snprintf(text, sizeof(text), "%u", unsigned(components[index]));
		// A field that already shows the number is left alone, so its text is not replaced
		// needlessly.
		if (strcmp(fFields[index]->Text(), text) != 0)
			fFields[index]->SetText(text);
	}
	fShowingValue = false;
}

// BStatusBar: a sunken bar filled in its colour to the share of the maximum reached, with texts.
#include <StatusBar.h>

#include <algorithm>
#include <cmath>

#include <Message.h>

#include "ControlLook.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// Keeps a value between 0 and a maximum and paints it as a partly filled bar beneath one line of
// text. Setters store their value and invalidate the view, and Draw works everything out again
// from what is stored. Messages end in Update or Reset, so a subclass that overrides those also
// changes what messages do. Update goes through SetTo, which holds the value within its limits.
constexpr float kDefaultBarHeight = 16;
constexpr float kDefaultMax = 100;
constexpr rgb_color kDefaultBarColor = {50, 150, 255, 255};
// Space between the line of text and the bar.
constexpr float kTextGap = 2;

} // namespace

BStatusBar::BStatusBar(
	BRect frame, const char* name, const char* label, const char* trailingLabel) :
	BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS),
	fLabel(label),
	fTrailingLabel(trailingLabel),
	fValue(0),
	fMax(kDefaultMax),
	fBarHeight(kDefaultBarHeight),
	fBarColor(kDefaultBarColor)
{
	SetPanelLook(this);
}

BStatusBar::BStatusBar(const char* name, const char* label, const char* trailingLabel) :
	BStatusBar(kLayoutFrame, name, label, trailingLabel)
{
	SetFlags(Flags() | B_SUPPORTS_LAYOUT);
}

BStatusBar::~BStatusBar() = default;

void BStatusBar::AttachedToWindow()
{
	if (Parent() != nullptr) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
	BView::AttachedToWindow();
}

void BStatusBar::Draw(BRect updateRect)
{
	const BRect bounds = Bounds();
	SetDrawingMode(B_OP_COPY);
	font_height height;
	GetFontHeight(&height);
	const float baseline = std::ceil(height.ascent);
	SetLowColor(ViewColor());

	// Left: the label, then the text; right: the trailing text, then the trailing label. The
	// left part gives way when both do not fit.
	SetHighColor(kTextColor);
	BString left(fLabel);
	if (!fLabel.IsEmpty() && !fText.IsEmpty())
		left += " ";
	left += fText;
	BString right(fTrailingText);
	if (!fTrailingText.IsEmpty() && !fTrailingLabel.IsEmpty())
		right += " ";
	right += fTrailingLabel;
	const float rightWidth = StringWidth(right.String());
	// The left text gets what the right one leaves, less a gap of 6: in a view 200 pixels wide
	// with 50 at the right, 144 remain.
	TruncateString(&left, B_TRUNCATE_END, bounds.Width() + 1 - rightWidth - 6);
	DrawString(left.String(), BPoint(bounds.left, baseline));
	DrawString(right.String(), BPoint(bounds.right + 1 - rightWidth, baseline));

	// The bar: sunken, a dark ring, its fill to the share reached, white beyond.
	BRect bar = DrawBevel(this, _BarFrame(), kBevelShadowColor, kBevelLightColor);
	SetHighColor(kFrameColor);
	StrokeRect(bar);
	bar.InsetBy(1, 1);
	if (!bar.IsValid())
		return;
	// A maximum that is not above 0 would make the division meaningless.
	const float share = fMax > 0 ? fValue / fMax : 0;
	// A rectangle includes its right pixel column, hence the +1 and -1. With 100 columns from 3 on
	// and a share of 0.25, the fill covers 25 columns, 3 to 27. At 0 the result is left - 1, so
	// nothing is filled.
	const float filledRight = bar.left + std::round((bar.Width() + 1) * share) - 1;
	if (filledRight >= bar.left) {
		SetHighColor(fBarColor);
		FillRect(BRect(bar.left, bar.top, filledRight, bar.bottom));
	}
	if (filledRight < bar.right) {
		SetHighColor(kListBackgroundColor);
		FillRect(BRect(std::max(bar.left, filledRight + 1), bar.top, bar.right, bar.bottom));
	}
}

void BStatusBar::FrameResized(float newWidth, float newHeight)
{
	// The fill and the place of the trailing text depend on the width, so the whole view is
	// redrawn.
	Invalidate();
	BView::FrameResized(newWidth, newHeight);
}

void BStatusBar::MessageReceived(BMessage* message)
{
	switch (message->what) {
	case B_UPDATE_STATUS_BAR: {
		// A missing field leaves these defaults, so a message with just a text changes the text
		// and keeps the value.
		float delta = 0;
		message->FindFloat("delta", &delta);
		const char* text = nullptr;
		const char* trailingText = nullptr;
		message->FindString("text", &text);
		message->FindString("trailing_text", &trailingText);
		Update(delta, text, trailingText);
		break;
	}
	case B_RESET_STATUS_BAR: {
		// Unlike in an update, a missing field clears the label, because Reset assigns null.
		const char* label = nullptr;
		const char* trailingLabel = nullptr;
		message->FindString("label", &label);
		message->FindString("trailing_label", &trailingLabel);
		Reset(label, trailingLabel);
		break;
	}
	default:
		BView::MessageReceived(message);
	}
}

void BStatusBar::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr) {
		*width = std::ceil(StringWidth(fLabel.String()) + StringWidth(fTrailingLabel.String()) +
			StringWidth(fText.String()) + StringWidth(fTrailingText.String()) + 18);
	}
	// View sizes are one less than the pixels covered: a text height of 15 gives 15 + 2 + 16 - 1 =
	// 32, which is 33 rows.
	if (height != nullptr)
		*height = _TextHeight() + kTextGap + fBarHeight - 1;
}

void BStatusBar::SetBarColor(rgb_color color)
{
	fBarColor = color;
	Invalidate();
}

rgb_color BStatusBar::BarColor() const
{
	return fBarColor;
}

void BStatusBar::SetBarHeight(float height)
{
	// The frame alone takes four pixels.
	if (height < 5)
		return;
	fBarHeight = std::round(height);
	Invalidate();
}

float BStatusBar::BarHeight() const
{
	return fBarHeight;
}

void BStatusBar::SetText(const char* string)
{
	fText = string;
	Invalidate();
}

void BStatusBar::SetTrailingText(const char* string)
{
	fTrailingText = string;
	Invalidate();
}

void BStatusBar::SetMaxValue(float max)
{
	// Written as a negation so that NaN is refused as well.
	if (!(max > 0))
		return;
	fMax = max;
	// A lower maximum pulls the value down with it, and raising it again does not bring the old
	// value back.
	fValue = std::min(fValue, fMax);
	Invalidate();
}

void BStatusBar::Update(float delta, const char* text, const char* trailingText)
{
	// The sum starts from the clamped value, so any excess is lost: at 90 of 100, adding 20 and
	// then -20 ends at 80.
	SetTo(fValue + delta, text, trailingText);
}

void BStatusBar::SetTo(float value, const char* text, const char* trailingText)
{
	if (text != nullptr)
		fText = text;
	if (trailingText != nullptr)
		fTrailingText = trailingText;
	// NaN compares false with both limits and would pass through the clamp.
	if (std::isnan(value))
		value = 0;
	fValue = std::clamp(value, 0.0f, fMax);
	Invalidate();
}

// Assigns the fields directly, since null means no label here but "keep the text" in SetTo. Bar
// height and colour stay as they are.
void BStatusBar::Reset(const char* label, const char* trailingLabel)
{
	fLabel = label;
	fTrailingLabel = trailingLabel;
	fText = "";
	fTrailingText = "";
	fValue = 0;
	fMax = kDefaultMax;
	Invalidate();
}

float BStatusBar::CurrentValue() const
{
	return fValue;
}

float BStatusBar::MaxValue() const
{
	return fMax;
}

const char* BStatusBar::Text() const
{
	return fText.String();
}

const char* BStatusBar::TrailingText() const
{
	return fTrailingText.String();
}

const char* BStatusBar::Label() const
{
	return fLabel.String();
}

const char* BStatusBar::TrailingLabel() const
{
	return fTrailingLabel.String();
}

BRect BStatusBar::_BarFrame() const
{
	const BRect bounds = Bounds();
	const float top = bounds.top + _TextHeight() + kTextGap;
	return BRect(bounds.left, top, bounds.right, top + fBarHeight - 1);
}

float BStatusBar::_TextHeight() const
{
	font_height height;
	GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent);
}

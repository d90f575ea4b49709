// BSeparatorView: an etched or plain line with a label set into it.
#include <SeparatorView.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ControlPrivate.h"

using namespace saffron;

namespace {

// Room kept around the line and the label, and between the label and the line's ends.
constexpr float kPadding = 2;
constexpr float kLabelGap = 4;
// The line a layout gives a separator at the least.
constexpr float kMinimumLength = 10;

} // namespace

BSeparatorView::BSeparatorView(orientation orientation, border_style border) :
	BSeparatorView(nullptr, nullptr, orientation, border)
{
}

BSeparatorView::BSeparatorView(const char* name, const char* label, orientation orientation,
	border_style border, const BAlignment& alignment) :
	BView(name, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE | B_FRAME_EVENTS),
	fLabel(label),
	fOrientation(orientation),
	fAlignment(alignment),
	fBorder(border)
{
	SetPanelLook(this);
	SetFont(be_bold_font);
}

BSeparatorView::~BSeparatorView() = default;

void BSeparatorView::AttachedToWindow()
{
	// As a box does, a separator takes on the colour of the view it stands in.
	if (Parent() != nullptr) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
	BView::AttachedToWindow();
}

void BSeparatorView::Draw(BRect updateRect)
{
	const BRect bounds = Bounds();
	const BRect label = _LabelFrame();
	SetDrawingMode(B_OP_COPY);
	if (fBorder != B_NO_BORDER) {
		const bool across = fOrientation == B_HORIZONTAL;
		// The line's first row (or column), centred in the view.
		const float thickness = _Thickness();
		const float at = across ? std::floor((bounds.top + bounds.bottom + 1 - thickness) / 2)
								: std::floor((bounds.left + bounds.right + 1 - thickness) / 2);
		const float start = across ? bounds.left : bounds.top;
		const float end = across ? bounds.right : bounds.bottom;
		// The pieces of the line before and after the label.
		std::vector<std::pair<float, float>> pieces;
		if (label.IsValid()) {
			const float before = (across ? label.left : label.top) - kLabelGap;
			const float after = (across ? label.right : label.bottom) + kLabelGap;
			if (before >= start)
				pieces.emplace_back(start, before);
			if (after <= end)
				pieces.emplace_back(after, end);
		} else {
			pieces.emplace_back(start, end);
		}
		const rgb_color colors[] = {kBevelShadowColor, kBevelLightColor};
		for (int32 row = 0; row < int32(thickness); row++) {
			SetHighColor(colors[row]);
			for (const auto& [from, to] : pieces) {
				if (across)
					StrokeLine(BPoint(from, at + row), BPoint(to, at + row));
				else
					StrokeLine(BPoint(at + row, from), BPoint(at + row, to));
			}
		}
	}
	if (!label.IsValid())
		return;
	font_height height;
	GetFontHeight(&height);
	SetLowColor(ViewColor());
	SetHighColor(kTextColor);
	DrawString(fLabel.String(), BPoint(label.left, label.top + std::ceil(height.ascent)));
}

void BSeparatorView::FrameResized(float newWidth, float newHeight)
{
	Invalidate();
	BView::FrameResized(newWidth, newHeight);
}

void BSeparatorView::GetPreferredSize(float* width, float* height)
{
	const BSize size = PreferredSize();
	if (width != nullptr)
		*width = size.width;
	if (height != nullptr)
		*height = size.height;
}

BSize BSeparatorView::MinSize()
{
	float labelWidth = 0;
	float labelHeight = 0;
	if (fLabel.Length() > 0) {
		font_height height;
		GetFontHeight(&height);
		labelWidth = std::ceil(StringWidth(fLabel.String()));
		labelHeight = std::ceil(height.ascent + height.descent);
	}
	const float thickness = std::max(_Thickness(), 1.0f);
	// Along the line: the label and a little line either side of it; across: the thicker of
	// the label and the line, with room around.
	const float along =
		fLabel.Length() > 0 ? labelWidth + 2 * kLabelGap + 2 * kMinimumLength : kMinimumLength;
	if (fOrientation == B_HORIZONTAL) {
		return ComposedMinSize(
			this, BSize(along - 1, std::max(thickness, labelHeight) + 2 * kPadding - 1));
	}
	const float alongDown =
		fLabel.Length() > 0 ? labelHeight + 2 * kLabelGap + 2 * kMinimumLength : kMinimumLength;
	return ComposedMinSize(
		this, BSize(std::max(thickness, labelWidth) + 2 * kPadding - 1, alongDown - 1));
}

BSize BSeparatorView::MaxSize()
{
	BSize size = MinSize();
	(fOrientation == B_HORIZONTAL ? size.width : size.height) = B_SIZE_UNLIMITED;
	return ComposedMaxSize(this, size);
}

BSize BSeparatorView::PreferredSize()
{
	return ComposedPreferredSize(this, MinSize());
}

void BSeparatorView::SetLabel(const char* label)
{
	fLabel = label;
	Invalidate();
}

const char* BSeparatorView::Label() const
{
	return fLabel.Length() > 0 ? fLabel.String() : nullptr;
}

void BSeparatorView::SetOrientation(orientation orientation)
{
	if (orientation == fOrientation)
		return;
	fOrientation = orientation;
	Invalidate();
}

orientation BSeparatorView::Orientation() const
{
	return fOrientation;
}

void BSeparatorView::SetAlignment(const BAlignment& alignment)
{
	if (alignment == fAlignment)
		return;
	fAlignment = alignment;
	Invalidate();
}

BAlignment BSeparatorView::Alignment() const
{
	return fAlignment;
}

void BSeparatorView::SetBorderStyle(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	Invalidate();
}

border_style BSeparatorView::BorderStyle() const
{
	return fBorder;
}

BRect BSeparatorView::_LabelFrame() const
{
	if (fLabel.Length() == 0)
		return BRect();
	const BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	const float width = std::ceil(StringWidth(fLabel.String()));
	const float textHeight = std::ceil(height.ascent + height.descent);
	// Placed along the line by the alignment's part for that direction (the ends kept clear by
	// the gap), centred across it.
	if (fOrientation == B_HORIZONTAL) {
		const float room = bounds.Width() + 1 - width - 2 * kLabelGap;
		const float left = bounds.left + kLabelGap +
			std::floor(std::max(room, 0.0f) * fAlignment.RelativeHorizontal());
		const float top = std::floor((bounds.top + bounds.bottom + 1 - textHeight) / 2);
		return BRect(left, top, left + width - 1, top + textHeight - 1);
	}
	const float room = bounds.Height() + 1 - textHeight - 2 * kLabelGap;
	const float top =
		bounds.top + kLabelGap + std::floor(std::max(room, 0.0f) * fAlignment.RelativeVertical());
	const float left = std::floor((bounds.left + bounds.right + 1 - width) / 2);
	return BRect(left, top, left + width - 1, top + textHeight - 1);
}

float BSeparatorView::_Thickness() const
{
	switch (fBorder) {
	case B_FANCY_BORDER:
		return 2;
	case B_PLAIN_BORDER:
		return 1;
	case B_NO_BORDER:
		break;
	}
	return 0;
}

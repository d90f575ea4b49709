// Labels of the kit's controls, fitted to their room, greyed when disabled and marked for the
// focus; and the bevels of their edges.
#include "ControlLook.h"

#include <algorithm>
#include <cmath>

#include <String.h>
#include <View.h>

#include "ControlPrivate.h"

namespace saffron {

// Works out where a control's mark and label go, and draws labels and bevels in the view's own
// font. Rectangles include their last row and column, hence the additions and subtractions of 1.
// Drawing leaves the view's colours changed, so a caller must set its own again afterwards.
float CenteredBaseline(const BView* view, BRect area)
{
	font_height height;
	view->GetFontHeight(&height);
	// Pixel i covers [i, i + 1), so the area spans top .. bottom + 1.
	return std::floor((area.top + area.bottom + 1 + height.ascent - height.descent) / 2);
}

// With bounds from row 0 to 19 and a 12-pixel mark, top is (0 + 19 + 1 - 12) / 2 = 4, so the mark
// fills rows 4 to 15.
BRect MarkFrame(BRect bounds, float markSize)
{
	const float top = std::floor((bounds.top + bounds.bottom + 1 - markSize) / 2);
	return BRect(bounds.left, top, bounds.left + markSize - 1, top + markSize - 1);
}

void MarkedLabelPreferredSize(const BView* view, const char* label, float markSize, float labelLeft,
	float* width, float* height)
{
	font_height fontHeight;
	view->GetFontHeight(&fontHeight);
	if (width != nullptr)
		*width = std::ceil(labelLeft + view->StringWidth(label != nullptr ? label : "")) + 1;
	// Room for the focus underline below the text.
	if (height != nullptr) {
		*height = std::max(markSize + 1,
			std::ceil(fontHeight.ascent + fontHeight.descent + fontHeight.leading) + 4);
	}
}

void DrawControlLabel(BView* view, const char* label, float left, float right, float baseline,
	rgb_color background, LabelState state, LabelFocus focus)
{
	if (label == nullptr || label[0] == '\0')
		return;
	BString text(label);
	// Both end columns count: left 20 and right 99 leave 80 pixels.
	view->TruncateString(&text, B_TRUNCATE_END, right - left + 1);
	if (text.IsEmpty())
		return;
	view->SetDrawingMode(B_OP_COPY);
	view->SetLowColor(background);
	view->SetHighColor(state == LabelState::kDisabled ? kDisabledTextColor : kTextColor);
	view->DrawString(text.String(), BPoint(left, baseline));
	if (focus == LabelFocus::kMarked) {
		font_height height;
		view->GetFontHeight(&height);
		// Measured after the cut, so the underline is as long as the text drawn. A width of 30.2
		// from left 20 ends at 20 + 31 - 1 = 50.
		const float width = view->StringWidth(text.String());
		const float y = baseline + std::floor(height.descent) + 1;
		view->SetHighColor(keyboard_navigation_color());
		view->StrokeLine(BPoint(left, y), BPoint(left + std::ceil(width) - 1, y));
	}
}

BRect DrawBevel(BView* view, BRect frame, rgb_color topLeft, rgb_color bottomRight)
{
	view->SetHighColor(topLeft);
	// The light lines stop one pixel short, leaving the top right and bottom left corners to the
	// second colour. One-point StrokeLine() calls continue from the pen, so their order matters.
	view->StrokeLine(BPoint(frame.left, frame.bottom - 1), BPoint(frame.left, frame.top));
	view->StrokeLine(BPoint(frame.right - 1, frame.top));
	view->SetHighColor(bottomRight);
	view->StrokeLine(BPoint(frame.right, frame.top), BPoint(frame.right, frame.bottom));
	view->StrokeLine(BPoint(frame.left, frame.bottom));
	return frame.InsetByCopy(1, 1);
}

} // namespace saffron

// BStringView: one line of text, left, right or centre aligned, on the view colour.
#include <StringView.h>

#include <cmath>

#include <LayoutUtils.h>

#include "ControlPrivate.h"

using namespace saffron;

BStringView::BStringView(
	BRect frame, const char* name, const char* text, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fText(text),
	fHasText(text != nullptr),
	fAlignment(B_ALIGN_LEFT)
{
}

BStringView::BStringView(const char* name, const char* text, uint32 flags) :
	BStringView(kLayoutFrame, name, text, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
}

BStringView::~BStringView() = default;

void BStringView::AttachedToWindow()
{
	// The text stands on the colour of what holds it.
	SetViewColor(saffron::SurroundingColor(this));
	BView::AttachedToWindow();
}

void BStringView::Draw(BRect updateRect)
{
	if (!fHasText)
		return;
	const BRect bounds = Bounds();
	// Text wider than the view is cut at its end with an ellipsis.
	BString text(fText);
	TruncateString(&text, B_TRUNCATE_END, bounds.Width() + 1);
	const float width = StringWidth(text.String());
	float x = bounds.left;
	switch (fAlignment) {
	case B_ALIGN_RIGHT:
		x = bounds.right - width;
		break;
	case B_ALIGN_CENTER:
		x = bounds.left + (bounds.Width() - width) / 2;
		break;
	default:
		break;
	}
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	// The low colour stands for the background when text is drawn in copy mode.
	SetLowColor(ViewColor());
	DrawString(text.String(), BPoint(x, bounds.bottom - fontHeight.descent));
}

BSize BStringView::MinSize()
{
	return ComposedMinSize(this, PreferredSizeOf(this));
}

BSize BStringView::MaxSize()
{
	return ComposedMaxSize(this, PreferredSizeOf(this));
}

BAlignment BStringView::LayoutAlignment()
{
	return BLayoutUtils::ComposeAlignment(
		ExplicitAlignment(), BAlignment(fAlignment, B_ALIGN_MIDDLE));
}

BSize BStringView::PreferredSize()
{
	return ComposedPreferredSize(this, PreferredSizeOf(this));
}

void BStringView::GetPreferredSize(float* width, float* height)
{
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	if (width != nullptr)
		*width = std::ceil(StringWidth(fText.String()));
	if (height != nullptr)
		*height = std::ceil(fontHeight.ascent + fontHeight.descent + fontHeight.leading);
}

void BStringView::ResizeToPreferred()
{
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

void BStringView::SetText(const char* text)
{
	const bool hasText = text != nullptr;
	if (hasText == fHasText && fText == text)
		return;
	fText = text;
	fHasText = hasText;
	Invalidate();
}

const char* BStringView::Text() const
{
	return fHasText ? fText.String() : nullptr;
}

void BStringView::SetAlignment(alignment flag)
{
	if (flag == fAlignment)
		return;
	fAlignment = flag;
	Invalidate();
}

alignment BStringView::Alignment() const
{
	return fAlignment;
}

// BBox: an etched or bevelled frame around a group of views, with a label in its top edge.
#include <Box.h>

#include <cmath>

#include "ControlLook.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// The label's distance from the box's left edge, and the gap kept around a string label.
constexpr float kLabelLeft = 10;
constexpr float kLabelGap = 2;

} // namespace

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border) :
	BView(frame, name, resizingMode, flags),
	fBorder(border),
	fHasLabel(false),
	fLabelView(nullptr),
	fFittedChild(nullptr)
{
	// The label is measured and drawn in the view's own font, so this also affects the label
	// height and the inner frame.
	SetFont(be_bold_font);
	SetViewColor(kPanelColor);
	SetLowColor(kPanelColor);
}

BBox::BBox(const char* name, uint32 flags, border_style border, BView* child) :
	BBox(kLayoutFrame, name, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT, border)
{
	if (child == nullptr)
		return;
	const BRect frame = child->Frame();
	// A child that already has an area keeps its frame; only one without is fitted to the box.
	if (!(frame.Width() > 0 && frame.Height() > 0)) {
		fFittedChild = child;
		child->SetResizingMode(B_FOLLOW_ALL);
	}
	// The child has to be added first, because _FitChild ignores a child whose parent is not this
	// box.
	AddChild(child);
	_FitChild();
}

BBox::BBox(border_style border, BView* child) :
	BBox(nullptr, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, border, child)
{
}

BBox::~BBox() = default;

void BBox::AttachedToWindow()
{
	// A box takes on the colour of what it stands on.
	SetViewColor(saffron::SurroundingColor(this));
	SetLowColor(ViewColor());
	BView::AttachedToWindow();
}

void BBox::Draw(BRect updateRect)
{
	BRect frame = Bounds();
	// The border starts halfway down the label: for a label 15 pixels high, at 7.
	frame.top = _TopBorder();
	SetDrawingMode(B_OP_COPY);
	if (fBorder != B_NO_BORDER)
		_DrawFrame(frame);
	// A label view is a child and draws itself, so only a string is drawn below.
	if (!fHasLabel)
		return;
	font_height height;
	GetFontHeight(&height);
	const float width = StringWidth(fLabel.String());
	// The label stands on the panel: the border stops on either side of it.
	SetHighColor(ViewColor());
	// For a string 50.5 wide this clears from 8 to 62, rounding up so that the gap on the right is
	// not cut short.
	FillRect(BRect(kLabelLeft - kLabelGap, 0, std::ceil(kLabelLeft + width + kLabelGap) - 1,
		_LabelHeight() - 1));
	SetLowColor(ViewColor());
	SetHighColor(kTextColor);
	DrawString(fLabel.String(), BPoint(kLabelLeft, std::ceil(height.ascent)));
}

void BBox::FrameResized(float newWidth, float newHeight)
{
	// The right and bottom edges move: the old ones must go and the new ones be drawn.
	Invalidate();
	BView::FrameResized(newWidth, newHeight);
}

void BBox::GetPreferredSize(float* width, float* height)
{
	// Enough for the label and the border around it.
	float labelWidth = 0;
	if (fHasLabel)
		labelWidth = std::ceil(StringWidth(fLabel.String()));
	else if (fLabelView != nullptr)
		labelWidth = fLabelView->Bounds().Width() + 1;
	// A label 50 wide asks for 70, the left distance being kept on both sides.
	if (width != nullptr)
		*width = labelWidth > 0 ? kLabelLeft * 2 + labelWidth : 4;
	if (height != nullptr)
		*height = std::max(_LabelHeight(), 2.0f) + 4;
}

BSize BBox::MinSize()
{
	return ComposedMinSize(
		this, _AroundChild(fFittedChild != nullptr ? fFittedChild->MinSize() : BSize(0, 0)));
}

BSize BBox::MaxSize()
{
	// With no fitted child there is nothing to limit the box's growth.
	if (fFittedChild == nullptr)
		return ComposedMaxSize(this, BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED));
	return ComposedMaxSize(this, _AroundChild(fFittedChild->MaxSize()));
}

BSize BBox::PreferredSize()
{
	return ComposedPreferredSize(
		this, _AroundChild(fFittedChild != nullptr ? fFittedChild->PreferredSize() : BSize(0, 0)));
}

BSize BBox::_AroundChild(BSize child)
{
	// What the border and label take is the difference between the bounds and the inner frame, so
	// the box's current size cancels out. A fancy border with a label 15 high takes 4 across and
	// 17 down: 15 above and 2 below. The result is never less than the box's own preferred size.
	const BRect bounds = Bounds();
	const BRect inner = InnerFrame();
	const float across = (inner.left - bounds.left) + (bounds.right - inner.right);
	const float down = (inner.top - bounds.top) + (bounds.bottom - inner.bottom);
	const BSize least = PreferredSizeOf(this);
	return BSize(std::max(BLayoutUtils::AddDistances(child.width, across), least.width),
		std::max(BLayoutUtils::AddDistances(child.height, down), least.height));
}

void BBox::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	// The border's thickness changes the inner frame, so the fitted child has to be placed again.
	_FitChild();
	Invalidate();
}

border_style BBox::Border() const
{
	return fBorder;
}

void BBox::SetLabel(const char* string)
{
	_ClearLabel();
	if (string != nullptr && string[0] != '\0') {
		fLabel = string;
		fHasLabel = true;
	}
	_FitChild();
	Invalidate();
}

status_t BBox::SetLabel(BView* viewLabel)
{
	// Tested before the old label is cleared, so a refused view changes nothing. The current label
	// view is refused too, since this box is its parent.
	if (viewLabel != nullptr && viewLabel->Parent() != nullptr)
		return B_BAD_VALUE;
	_ClearLabel();
	if (viewLabel != nullptr) {
		fLabelView = viewLabel;
		viewLabel->MoveTo(kLabelLeft, 0);
		AddChild(viewLabel);
	}
	_FitChild();
	Invalidate();
	return B_OK;
}

const char* BBox::Label() const
{
	return fHasLabel ? fLabel.String() : nullptr;
}

BView* BBox::LabelView() const
{
	return fLabelView;
}

BRect BBox::InnerFrame()
{
	const float inset = fBorder == B_FANCY_BORDER ? 2 : fBorder == B_PLAIN_BORDER ? 1 : 0;
	BRect frame = Bounds();
	frame.top = _TopBorder();
	frame.InsetBy(inset, inset);
	// The taller of border and label decides: a label 15 high puts the fancy border's inside at 7
	// + 2 = 9, so the children start at 15.
	frame.top = std::max(frame.top, _LabelHeight());
	return frame;
}

float BBox::_LabelHeight() const
{
	// The view stands at the top of the box and its bottom is its last pixel row: a bottom of 17
	// means a height of 18.
	if (fLabelView != nullptr)
		return fLabelView->Frame().bottom + 1;
	if (!fHasLabel)
		return 0;
	font_height height;
	GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent);
}

float BBox::_TopBorder() const
{
	return std::floor(_LabelHeight() / 2);
}

void BBox::_DrawFrame(BRect frame)
{
	if (fBorder == B_PLAIN_BORDER) {
		DrawBevel(this, frame, kBevelLightColor, kBevelShadowColor);
		return;
	}
	// An etched groove: a shadow ring with a light ring one pixel below and to its right.
	SetHighColor(kBevelLightColor);
	// The light ring goes first, so the shadow ring covers it where the two cross.
	StrokeRect(BRect(frame.left + 1, frame.top + 1, frame.right, frame.bottom));
	SetHighColor(kBevelShadowColor);
	StrokeRect(BRect(frame.left, frame.top, frame.right - 1, frame.bottom - 1));
}

void BBox::_FitChild()
{
	// The child may have been removed from the box since, and is then no longer the box's to move
	// or resize.
	if (fFittedChild == nullptr || fFittedChild->Parent() != this)
		return;
	const BRect inner = InnerFrame();
	fFittedChild->MoveTo(inner.LeftTop());
	fFittedChild->ResizeTo(inner.Width(), inner.Height());
}

void BBox::_ClearLabel()
{
	fLabel = "";
	fHasLabel = false;
	if (fLabelView != nullptr) {
		BView* view = fLabelView;
		// Cleared before the removal, so code that runs during it no longer finds the outgoing
		// view as the label.
		fLabelView = nullptr;
		RemoveChild(view);
		delete view;
	}
}

// BScrollView: the border around a target, and the scroll bars that target it.
#include <ScrollView.h>

#include <AppDefs.h>
#include <Message.h>
#include <ScrollBar.h>

#include "ControlPrivate.h"

using namespace saffron;

namespace {

// Surrounds a target with a border and optional scroll bars. The constructor sizes the view from
// the target's frame, adds the target and bars as children and lets _LayOut place them; SetBorder
// runs _LayOut again. Wheel messages are handed to one of the bars, which scrolls the target.
// RemoveChild drops the view's pointers to a target or bar before the child leaves.
constexpr rgb_color kFocusColor = {0, 0, 229, 255};
constexpr rgb_color kBorderDarkColor = {96, 96, 96, 255};

// How far a bar's outer frame line lies inside the scroll view's edge: on the border's inner
// line, or on the edge itself without a border.
float BarInset(float border)
{
	return border > 1 ? border - 1 : 0;
}

// The frame of a scroll view around `target` with `border` and the bars asked for; a bar is
// one pixel wider than its frame width says.
BRect FrameAround(BRect target, float border, bool horizontal, bool vertical)
{
	// A bar's outer line shares the border's inner line, so with a border the extra pixel cancels
	// out: 1 + 1 - 2 for fancy, 1 + 0 - 1 for plain. Without one it remains as 1. A target from 0
	// to 99 with a fancy border and a vertical bar gets a frame from -2 to 115.
	const float bar = 1 + BarInset(border) - border;
	return BRect(target.left - border, target.top - border,
		target.right + border + (vertical ? B_V_SCROLL_BAR_WIDTH + bar : 0),
		target.bottom + border + (horizontal ? B_H_SCROLL_BAR_HEIGHT + bar : 0));
}

} // namespace

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags,
	bool horizontal, bool vertical, border_style border) :
	BView(FrameAround(target != nullptr ? target->Frame() : BRect(0, 0, 0, 0), _BorderWidth(border),
			  horizontal, vertical),
		name, resizingMode, flags | B_WILL_DRAW | B_FRAME_EVENTS),
	fTarget(target),
	fHorizontalBar(nullptr),
	fVerticalBar(nullptr),
	fBorder(border),
	fHighlighted(false)
{
	SetViewColor(kPanelColor);
	if (target != nullptr) {
		target->SetResizingMode(B_FOLLOW_ALL_SIDES);
		AddChild(target);
	}
	if (horizontal) {
		// The length of 10 is a placeholder that _LayOut replaces. The range of 0 to 0 keeps the
		// bar disabled until a real one is set.
		fHorizontalBar = new BScrollBar(
			BRect(0, 0, 10, B_H_SCROLL_BAR_HEIGHT), "_HSB_", target, 0, 0, B_HORIZONTAL);
		AddChild(fHorizontalBar);
	}
	if (vertical) {
		fVerticalBar = new BScrollBar(
			BRect(0, 0, B_V_SCROLL_BAR_WIDTH, 10), "_VSB_", target, 0, 0, B_VERTICAL);
		AddChild(fVerticalBar);
	}
	_LayOut();
	// The target is told last, when the bars exist and are in place, so it can already reach them
	// through ScrollBar.
	if (target != nullptr)
		target->TargetedByScrollView(this);
}

BScrollView::BScrollView(const char* name, BView* target, uint32 flags, bool horizontal,
	bool vertical, border_style border) :
	BScrollView(
		name, target, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT, horizontal, vertical, border)
{
}

BScrollView::~BScrollView() = default;

void BScrollView::Draw(BRect updateRect)
{
	BRect frame = Bounds();
	// Neither bar covers the square where they meet, so it is painted here. Its edges come from
	// the bars' frames, so its outline falls on the frame lines around it.
	if (fHorizontalBar != nullptr && fVerticalBar != nullptr) {
		// The corner between the two bars.
		const BRect corner(fVerticalBar->Frame().left, fHorizontalBar->Frame().top,
			fVerticalBar->Frame().right, fHorizontalBar->Frame().bottom);
		SetHighColor(kPanelColor);
		FillRect(corner);
		SetHighColor(kBevelShadowColor);
		StrokeRect(corner);
	}
	if (fBorder == B_PLAIN_BORDER) {
		SetHighColor(kBorderDarkColor);
		StrokeRect(frame);
	} else if (fBorder == B_FANCY_BORDER) {
		// Sunken: shadow above and left, light below and right, then the inner line.
		SetHighColor(kBevelShadowColor);
		StrokeLine(frame.LeftBottom(), frame.LeftTop());
		StrokeLine(frame.RightTop());
		SetHighColor(kBevelLightColor);
		StrokeLine(frame.RightBottom());
		StrokeLine(frame.LeftBottom());
		frame.InsetBy(1, 1);
		SetHighColor(fHighlighted ? kFocusColor : kBorderDarkColor);
		StrokeRect(frame);
	}
}

void BScrollView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		float across = 0;
		message->FindFloat("be:wheel_delta_x", &across);
		BScrollBar* bar = fVerticalBar;
		// Sideways movement goes to the horizontal bar if there is one, and the rest to the
		// vertical bar. With only a horizontal bar, that one takes every wheel message, and its
		// own handler falls back to the vertical delta.
		if (bar == nullptr || (across != 0 && fHorizontalBar != nullptr))
			bar = fHorizontalBar;
		if (bar != nullptr)
			bar->MessageReceived(message);
		return;
	}
	BView::MessageReceived(message);
}

bool BScrollView::RemoveChild(BView* child)
{
	if (child == nullptr || child->Parent() != this)
		return BView::RemoveChild(child);
	// The bars let go of the target before it is told and removed, so neither keeps scrolling a
	// view that has left.
	if (child == fTarget) {
		fTarget = nullptr;
		for (BScrollBar* bar : {fHorizontalBar, fVerticalBar}) {
			if (bar != nullptr)
				bar->SetTarget(static_cast<BView*>(nullptr));
		}
		child->TargetedByScrollView(nullptr);
	}
	if (child == fHorizontalBar)
		fHorizontalBar = nullptr;
	if (child == fVerticalBar)
		fVerticalBar = nullptr;
	return BView::RemoveChild(child);
}

BScrollBar* BScrollView::ScrollBar(orientation direction) const
{
	return direction == B_HORIZONTAL ? fHorizontalBar : fVerticalBar;
}

BView* BScrollView::Target() const
{
	return fTarget;
}

void BScrollView::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	// The outer frame stays as it is; a wider border takes its room from the target and the bars.
	_LayOut();
	Invalidate();
}

border_style BScrollView::Border() const
{
	return fBorder;
}

status_t BScrollView::SetBorderHighlighted(bool highlighted)
{
	if (fBorder != B_FANCY_BORDER)
		return B_ERROR;
	if (highlighted != fHighlighted) {
		fHighlighted = highlighted;
		Invalidate();
	}
	return B_OK;
}

bool BScrollView::IsBorderHighlighted() const
{
	return fHighlighted;
}

float BScrollView::_BorderWidth(border_style border)
{
	switch (border) {
	case B_FANCY_BORDER:
		return 2;
	case B_PLAIN_BORDER:
		return 1;
	default:
		return 0;
	}
}

void BScrollView::_LayOut()
{
	const BRect bounds = Bounds();
	const float border = _BorderWidth(fBorder);
	const float inset = BarInset(border);
	BRect inner = bounds.InsetByCopy(border, border);
	// Reverses the sum in FrameAround. With bounds 117 wide, a fancy border and a vertical bar,
	// this gives 117 - 1 - 14 - 1 = 101; from a left edge of 2, the target is again 99 wide.
	if (fVerticalBar != nullptr)
		inner.right = bounds.right - inset - B_V_SCROLL_BAR_WIDTH - 1;
	if (fHorizontalBar != nullptr)
		inner.bottom = bounds.bottom - inset - B_H_SCROLL_BAR_HEIGHT - 1;
	if (fTarget != nullptr) {
		fTarget->MoveTo(inner.left, inner.top);
		fTarget->ResizeTo(inner.Width(), inner.Height());
	}
	// The bars' frame lines lie on the border's inner line, and on each other's.
	if (fVerticalBar != nullptr) {
		fVerticalBar->MoveTo(inner.right + 1, inset);
		// With both bars, the vertical one ends at inner.bottom + 1, the row where the horizontal
		// one starts, so they share a frame line. Alone, it runs down to the inset. Subtracting
		// the top inset turns the end position into a height.
		fVerticalBar->ResizeTo(B_V_SCROLL_BAR_WIDTH,
			(fHorizontalBar != nullptr ? inner.bottom + 1 : bounds.bottom - inset) - inset);
	}
	if (fHorizontalBar != nullptr) {
		fHorizontalBar->MoveTo(inset, inner.bottom + 1);
		fHorizontalBar->ResizeTo(
			(fVerticalBar != nullptr ? inner.right + 1 : bounds.right - inset) - inset,
			B_H_SCROLL_BAR_HEIGHT);
	}
}

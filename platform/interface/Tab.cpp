// BTab: a tab's label, state and view, and how a tab is drawn.
#include <Tab.h>

#include <cmath>

#include <TabView.h>

#include "ControlLook.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// The face of a tab behind the selected one.
constexpr rgb_color kBackTabColor = {200, 200, 200, 255};
// Space kept between a label and the sides of its tab.
constexpr float kLabelPadding = 8;

} // namespace

BTab::BTab(BView* contentsView) :
	fView(contentsView),
	fTabView(nullptr),
	fHasLabel(false),
	fEnabled(true),
	fSelected(false),
	fFocus(false),
	fFitsContainer(false)
{
}

// The view leaves its parent before it is deleted. Nothing here drops the tab from its tab view's
// list, so a tab still held there must first come out through RemoveTab.
BTab::~BTab()
{
	if (fView == nullptr)
		return;
	fView->RemoveSelf();
	delete fView;
}

// While there is a view its name is the label, so renaming the view directly changes the label
// too. fLabel counts only without a view.
const char* BTab::Label() const
{
	if (fView != nullptr)
		return fView->Name() != nullptr ? fView->Name() : "";
	return fLabel.String();
}

void BTab::SetLabel(const char* label)
{
	// Kept even when a view takes the name now, so that SetView can pass it on to a replacement.
	fLabel = label;
	fHasLabel = true;
	if (fView != nullptr)
		fView->SetName(label);
	_InvalidateTabs();
}

bool BTab::IsSelected() const
{
	return fSelected;
}

void BTab::Select(BView* owner)
{
	if (fView == nullptr || owner == nullptr)
		return;
	// A tab view has already put the view in its container through _AddToContainer; this serves a
	// view that is in no parent and no window yet.
	if (fView->Parent() == nullptr && fView->Window() == nullptr)
		owner->AddChild(fView);
	fView->Show();
	fSelected = true;
}

void BTab::Deselect()
{
	if (fView != nullptr)
		fView->Hide();
	fSelected = false;
}

// Disabling the selected tab leaves it selected: the flag is read when a tab is about to be
// selected and when its label is drawn.
void BTab::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	_InvalidateTabs();
}

bool BTab::IsEnabled() const
{
	return fEnabled;
}

void BTab::MakeFocus(bool focus)
{
	if (focus == fFocus)
		return;
	fFocus = focus;
	_InvalidateTabs();
}

bool BTab::IsFocus() const
{
	return fFocus;
}

void BTab::SetView(BView* view)
{
	if (view == fView)
		return;
	if (fView != nullptr) {
		fView->RemoveSelf();
		delete fView;
	}
	fView = view;
	// Cleared for the new view; _AddToContainer decides it again from that view's frame.
	fFitsContainer = false;
	// Without an earlier SetLabel the new view keeps its own name, which becomes the label.
	if (fView != nullptr && fHasLabel)
		fView->SetName(fLabel.String());
	if (fTabView != nullptr && fView != nullptr) {
		fTabView->_AddToContainer(this);
		if (fSelected)
			fView->Show();
	}
	_InvalidateTabs();
}

BView* BTab::View() const
{
	return fView;
}

void BTab::DrawFocusMark(BView* owner, BRect frame)
{
	const float width = std::min(owner->StringWidth(Label()), frame.Width() - 2 * kLabelPadding);
	if (width <= 0)
		return;
	// The edges are inclusive, hence the + 1: in a frame from 6 to 85 a label 40 wide starts at (6
	// + 85 + 1 - 40) / 2 = 26 and leaves 20 pixels on each side.
	const float left = std::floor((frame.left + frame.right + 1 - width) / 2);
	font_height height;
	owner->GetFontHeight(&height);
	const float y = CenteredBaseline(owner, frame) + std::floor(height.descent) + 1;
	owner->SetHighColor(keyboard_navigation_color());
	owner->StrokeLine(BPoint(left, y), BPoint(left + width - 1, y));
}

void BTab::DrawLabel(BView* owner, BRect frame)
{
	BString label(Label());
	// A tab 80 pixels wide has a Width() of 79, so 79 + 1 - 16 = 64 pixels are left for the label
	// before it is cut.
	owner->TruncateString(&label, B_TRUNCATE_END, frame.Width() + 1 - 2 * kLabelPadding);
	const float width = owner->StringWidth(label.String());
	owner->SetHighColor(fEnabled ? kTextColor : kDisabledTextColor);
	owner->DrawString(label.String(),
		BPoint(std::floor((frame.left + frame.right + 1 - width) / 2),
			CenteredBaseline(owner, frame)));
}

void BTab::DrawTab(BView* owner, BRect frame, tab_position position, bool full)
{
	const bool front = position == B_TAB_FRONT;
	const rgb_color face = front ? owner->ViewColor() : kBackTabColor;
	owner->SetDrawingMode(B_OP_COPY);
	// The face reaches the tab's bottom row; the selected one covers the border's top edge
	// there, so that it opens into the area below.
	owner->SetHighColor(face);
	owner->FillRect(BRect(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom));
	// Light along the left and the top, shadow down the right, the top corners cut off.
	owner->SetHighColor(kBevelLightColor);
	owner->StrokeLine(BPoint(frame.left, frame.bottom), BPoint(frame.left, frame.top + 2));
	owner->StrokeLine(BPoint(frame.left + 1, frame.top + 1), BPoint(frame.left + 1, frame.top + 1));
	owner->StrokeLine(BPoint(frame.left + 2, frame.top), BPoint(frame.right - 2, frame.top));
	owner->SetHighColor(kBevelShadowColor);
	owner->StrokeLine(
		BPoint(frame.right - 1, frame.top + 1), BPoint(frame.right - 1, frame.top + 1));
	owner->StrokeLine(BPoint(frame.right, frame.top + 2), BPoint(frame.right, frame.bottom));
	if (!full)
		return;
	// Text is smoothed against the low colour, so it must match the face just painted.
	owner->SetLowColor(face);
	DrawLabel(owner, frame);
}

void BTab::_InvalidateTabs()
{
	if (fTabView != nullptr)
		fTabView->_InvalidateTabs();
}

// BTabView: a row of tabs over a bordered container that shows the selected tab's view.
#include <TabView.h>

#include <algorithm>
#include <cmath>

#include "ControlLook.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// The first tab's distance from the left edge.
constexpr float kFirstTabLeft = 6;
// The tabs behind the selected one stand this much lower.
constexpr float kBackTabDrop = 2;
// Space between a label and the sides of its tab, and the least width of a tab as usual.
constexpr float kLabelPadding = 8;
constexpr float kUsualTabWidth = 80;

// The width of the border on each side of the container.
float BorderWidth(border_style border)
{
	switch (border) {
	case B_FANCY_BORDER:
		return 2;
	case B_PLAIN_BORDER:
		return 1;
	case B_NO_BORDER:
		break;
	}
	return 0;
}

} // namespace

namespace saffron {

// The tab view's container, which tells it when it goes.
class TabContainerView : public BView {
public:
	TabContainerView(BRect frame, BTabView* owner) :
		BView(frame, "view container", B_FOLLOW_ALL, B_WILL_DRAW),
		fOwner(owner)
	{
	}

	// Runs before the BView part is destroyed, so the owner can still list the container's
	// children.
	~TabContainerView() override
	{
		if (fOwner != nullptr)
			fOwner->_ContainerDeleted();
	}

	// The tab view is going first and has dealt with its tabs.
	void Orphan() { fOwner = nullptr; }

private:
	BTabView* fOwner;
};

} // namespace saffron

BTabView::BTabView(const char* name, button_width width, uint32 flags) :
	BView(name, flags)
{
	_Init(width);
}

BTabView::BTabView(
	BRect frame, const char* name, button_width width, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(width);
}

// Each tab is cut loose before it is deleted, so nothing in its destructor can call back here. The
// container is orphaned because the BView destructor deletes it later, when this class's members
// are gone. It is null if the container went first.
BTabView::~BTabView()
{
	for (BTab* tab : fTabs) {
		tab->fTabView = nullptr;
		delete tab;
	}
	fTabs.clear();
	if (fContainerView != nullptr)
		static_cast<TabContainerView*>(fContainerView)->Orphan();
}

// Forgets the views that are no longer children of the container, so that the tabs' destructors do
// not delete them a second time.
void BTabView::_ContainerDeleted()
{
	// Only pointers are compared: a view that is gone cannot be asked anything.
	std::vector<BView*> remaining;
	for (int32 index = 0; index < fContainerView->CountChildren(); index++)
		remaining.push_back(fContainerView->ChildAt(index));
	for (BTab* tab : fTabs) {
		if (std::find(remaining.begin(), remaining.end(), tab->fView) == remaining.end())
			tab->fView = nullptr;
	}
	fContainerView = nullptr;
}

void BTabView::_Init(button_width width)
{
	fTabWidth = width;
	fBorder = B_FANCY_BORDER;
	fSelection = -1;
	fFocus = -1;
	SetPanelLook(this);
	font_height height;
	GetFontHeight(&height);
	// Must be set, like fBorder, before _ContainerFrame reads it below. Ascent 11, descent 3 and
	// leading 1 give 15 + 8 = 23.
	fTabHeight = std::ceil(height.ascent + height.descent + height.leading) + 8;
	// The container follows the tab view's size from the start, so it stays in place however
	// the tab view is sized before it is shown.
	fContainerView = new TabContainerView(_ContainerFrame(), this);
	fContainerView->SetViewColor(ViewColor());
	fContainerView->SetLowColor(ViewColor());
	AddChild(fContainerView);
}

void BTabView::AttachedToWindow()
{
	BView::AttachedToWindow();
	// The view may have been resized while it was in no window, where no FrameResized comes.
	_LayOutContainer();
}

void BTabView::Draw(BRect updateRect)
{
	// The tabs are drawn first, as the border needs the selected tab's frame to know where to stay
	// open; an invalid frame closes it.
	DrawBox(DrawTabs());
}

void BTabView::MouseDown(BPoint where)
{
	for (int32 index = 0; index < CountTabs(); index++) {
		if (!TabFrame(index).Contains(where))
			continue;
		// A click on a disabled tab is used up without effect. SetFocusTab is called as well
		// because Select returns early for the tab already selected, though the focus tab may be
		// another.
		if (fTabs[index]->IsEnabled()) {
			Select(index);
			SetFocusTab(index, true);
		}
		return;
	}
	BView::MouseDown(where);
}

void BTabView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1 || CountTabs() == 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	// Movement starts at the focus tab, else at the selected one, else at the first. With tab 1 of
	// three disabled and the focus on 0, Right tries 1 and lands on 2; Left tries -1 and finds
	// nothing, as the search does not wrap round.
	const int32 from = fFocus >= 0 ? fFocus : std::max<int32>(fSelection, 0);
	int32 target = -1;
	switch (bytes[0]) {
	case B_LEFT_ARROW:
	case B_UP_ARROW:
		target = _EnabledTab(from - 1, -1);
		break;
	case B_RIGHT_ARROW:
	case B_DOWN_ARROW:
		target = _EnabledTab(from + 1, 1);
		break;
	case B_HOME:
		target = _EnabledTab(0, 1);
		break;
	case B_END:
		target = _EnabledTab(CountTabs() - 1, -1);
		break;
	case B_SPACE:
	case B_ENTER:
		target = _EnabledTab(from, 0);
		break;
	default:
		BView::KeyDown(bytes, numBytes);
		return;
	}
	if (target < 0)
		return;
	Select(target);
	SetFocusTab(target, true);
}

void BTabView::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	BView::MakeFocus(focus);
	if (focus && fFocus < 0 && fSelection >= 0)
		SetFocusTab(fSelection, true);
	// The focus mark is drawn only while the view has the focus, so both gaining and losing it
	// need a redraw.
	_InvalidateTabs();
}

void BTabView::FrameResized(float newWidth, float newHeight)
{
	_LayOutContainer();
	BView::FrameResized(newWidth, newHeight);
}

void BTabView::WindowActivated(bool active)
{
	_InvalidateTabs();
	BView::WindowActivated(active);
}

void BTabView::GetPreferredSize(float* width, float* height)
{
	float contentWidth = 0;
	float contentHeight = 0;
	for (BTab* tab : fTabs) {
		BView* view = tab->View();
		if (view == nullptr)
			continue;
		float viewWidth = 0;
		float viewHeight = 0;
		// A view that fills the container has a frame that only mirrors the present size, so it is
		// asked for its preferred one. A view with its own frame counts by its right and bottom
		// edges, which include its offset in the container.
		if (tab->fFitsContainer) {
			view->GetPreferredSize(&viewWidth, &viewHeight);
		} else {
			viewWidth = view->Frame().right;
			viewHeight = view->Frame().bottom;
		}
		contentWidth = std::max(contentWidth, viewWidth);
		contentHeight = std::max(contentHeight, viewHeight);
	}
	const float border = BorderWidth(fBorder);
	const float tabsRight = CountTabs() > 0 ? TabFrame(CountTabs() - 1).right : 0;
	if (width != nullptr)
		*width = std::max(tabsRight + kFirstTabLeft, contentWidth + 1 + 2 * border);
	if (height != nullptr)
		*height = _ContainerFrame().top - Bounds().top + contentHeight + 1 + border;
}

void BTabView::Select(int32 index)
{
	if (index < 0 || index >= CountTabs() || index == fSelection)
		return;
	BTab* tab = fTabs[index];
	if (!tab->IsEnabled())
		return;
	// The old view is hidden before the new one is shown. fSelection still names the old tab here
	// and moves only afterwards.
	if (fSelection >= 0)
		fTabs[fSelection]->Deselect();
	tab->Select(fContainerView);
	fSelection = index;
	SetFocusTab(index, true);
	_InvalidateTabs();
}

int32 BTabView::Selection() const
{
	return fSelection;
}

// Keeps fFocus and the tabs' own flags in step, with at most one tab marked. Taking the focus from
// a tab that does not have it changes nothing.
void BTabView::SetFocusTab(int32 index, bool focus)
{
	if (index < 0 || index >= CountTabs())
		return;
	if (!focus) {
		if (index == fFocus) {
			fTabs[index]->MakeFocus(false);
			fFocus = -1;
		}
		return;
	}
	if (fFocus >= 0 && fFocus != index)
		fTabs[fFocus]->MakeFocus(false);
	fFocus = index;
	fTabs[index]->MakeFocus(true);
}

int32 BTabView::FocusTab() const
{
	return fFocus;
}

BRect BTabView::DrawTabs()
{
	const bool marked = IsFocus();
	for (int32 index = 0; index < CountTabs(); index++) {
		if (index == fSelection)
			continue;
		BRect frame = TabFrame(index);
		// Only the top moves: a frame with rows 0 to 22 becomes 2 to 22, so the bottoms stay in
		// line.
		frame.top += kBackTabDrop;
		fTabs[index]->DrawTab(this, frame, index == 0 ? B_TAB_FIRST : B_TAB_ANY, true);
		if (marked && index == fFocus)
			fTabs[index]->DrawFocusMark(this, frame);
	}
	if (fSelection < 0)
		return BRect();
	// The selected tab comes last, in front of the others.
	const BRect frame = TabFrame(fSelection);
	fTabs[fSelection]->DrawTab(this, frame, B_TAB_FRONT, true);
	if (marked && fSelection == fFocus)
		fTabs[fSelection]->DrawFocusMark(this, frame);
	return frame;
}

void BTabView::DrawBox(BRect selectedTabRect)
{
	const float border = BorderWidth(fBorder);
	if (border == 0)
		return;
	BRect frame = Bounds();
	// The border's top edge shares the tabs' bottom row, which is row 22 for a height of 23.
	frame.top = fTabHeight - 1;
	SetDrawingMode(B_OP_COPY);
	const bool open = selectedTabRect.IsValid();
	// Each ring as a bevel, light at the top left and shadow at the bottom right, its top edge
	// left out where the selected tab opens into the area below.
	const rgb_color lights[] = {kBevelLightColor, kBevelSoftLightColor};
	const rgb_color shadows[] = {kBevelShadowColor, kBevelSoftShadowColor};
	for (int32 ring = 0; ring < int32(border); ring++) {
		SetHighColor(lights[ring]);
		StrokeLine(BPoint(frame.left, frame.bottom - 1), BPoint(frame.left, frame.top));
		// The edge is drawn in two pieces around the tab: in bounds from 0 to 199, a tab from 6 to
		// 85 leaves 0 to 6 and 85 to 198.
		if (open) {
			if (selectedTabRect.left > frame.left)
				StrokeLine(BPoint(frame.left, frame.top), BPoint(selectedTabRect.left, frame.top));
			if (selectedTabRect.right < frame.right - 1) {
				StrokeLine(
					BPoint(selectedTabRect.right, frame.top), BPoint(frame.right - 1, frame.top));
			}
		} else {
			StrokeLine(BPoint(frame.left, frame.top), BPoint(frame.right - 1, frame.top));
		}
		SetHighColor(shadows[ring]);
		StrokeLine(BPoint(frame.right, frame.top), BPoint(frame.right, frame.bottom));
		StrokeLine(BPoint(frame.left, frame.bottom));
		frame.InsetBy(1, 1);
	}
	if (open && fSelection >= 0) {
		// The selected tab's shadow edge runs on down through the inner ring.
		SetHighColor(kBevelShadowColor);
		StrokeLine(BPoint(selectedTabRect.right, selectedTabRect.bottom),
			BPoint(selectedTabRect.right, fTabHeight - 1 + border - 1));
	}
}

// Adds up the widths of the tabs before this one. Edges are inclusive, so with two tabs 80 wide
// the second runs from 6 + 80 = 86 to 165.
BRect BTabView::TabFrame(int32 index) const
{
	if (index < 0 || index >= CountTabs())
		return BRect();
	float left = Bounds().left + kFirstTabLeft;
	for (int32 before = 0; before < index; before++)
		left += _TabWidth(before);
	return BRect(left, Bounds().top, left + _TabWidth(index) - 1, Bounds().top + fTabHeight - 1);
}

void BTabView::AddTab(BView* target, BTab* tab)
{
	if (tab == nullptr) {
		if (target == nullptr)
			return;
		tab = new BTab(target);
	} else if (target != nullptr) {
		// SetView deletes the view the tab had. It runs before fTabView is set, so the view enters
		// the container once, through _AddToContainer below.
		tab->SetView(target);
	}
	tab->fTabView = this;
	// Cleared before _AddToContainer, which hides the view only if the tab is not selected.
	tab->fSelected = false;
	tab->fFocus = false;
	fTabs.push_back(tab);
	_AddToContainer(tab);
	// Select refuses a disabled tab, so the selection then stays -1 and the next enabled tab added
	// is chosen instead.
	if (fSelection < 0)
		Select(CountTabs() - 1);
	_InvalidateTabs();
}

BTab* BTabView::RemoveTab(int32 index)
{
	if (index < 0 || index >= CountTabs())
		return nullptr;
	BTab* tab = fTabs[index];
	// Noted before the erase, which shifts the indexes of the later tabs.
	const bool wasSelected = index == fSelection;
	const bool hadFocus = index == fFocus;
	fTabs.erase(fTabs.begin() + index);
	tab->fTabView = nullptr;
	tab->fSelected = false;
	tab->fFocus = false;
	if (BView* view = tab->View()) {
		// The view goes back to the caller as it was given: out of any parent and shown.
		view->RemoveSelf();
		view->Show();
	}
	// Later tabs have moved down by one: with tab 3 selected, removing tab 1 makes the selection
	// 2, still the same tab.
	if (fSelection > index)
		fSelection--;
	if (fFocus > index)
		fFocus--;
	if (hadFocus)
		fFocus = -1;
	if (wasSelected) {
		fSelection = -1;
		// The search starts at the tab now in the removed one's place, or at the new last tab, and
		// goes left. Removing B from A, B, C tries C, then A. Only if that fails are the tabs to
		// the right tried; with none enabled, Select(-1) does nothing and the selection stays -1.
		int32 next = _EnabledTab(std::min(index, CountTabs() - 1), -1);
		if (next < 0)
			next = _EnabledTab(index, 1);
		Select(next);
	} else if (hadFocus) {
		SetFocusTab(fSelection, true);
	}
	_InvalidateTabs();
	return tab;
}

BTab* BTabView::TabAt(int32 index) const
{
	if (index < 0 || index >= CountTabs())
		return nullptr;
	return fTabs[index];
}

int32 BTabView::CountTabs() const
{
	return static_cast<int32>(fTabs.size());
}

BView* BTabView::ViewForTab(int32 index) const
{
	const BTab* tab = TabAt(index);
	return tab != nullptr ? tab->View() : nullptr;
}

int32 BTabView::IndexOf(BTab* tab) const
{
	const auto found = std::find(fTabs.begin(), fTabs.end(), tab);
	return found == fTabs.end() ? -1 : static_cast<int32>(found - fTabs.begin());
}

void BTabView::SetTabWidth(button_width width)
{
	if (width == fTabWidth)
		return;
	fTabWidth = width;
	_InvalidateTabs();
}

button_width BTabView::TabWidth() const
{
	return fTabWidth;
}

void BTabView::SetTabHeight(float height)
{
	// Rounded before the comparison, so 22.6 counts as 23 and changes nothing if the tabs are that
	// high already.
	height = std::max(std::round(height), 1.0f);
	if (height == fTabHeight)
		return;
	fTabHeight = height;
	_LayOutContainer();
	Invalidate();
}

float BTabView::TabHeight() const
{
	return fTabHeight;
}

void BTabView::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	_LayOutContainer();
	Invalidate();
}

border_style BTabView::Border() const
{
	return fBorder;
}

BView* BTabView::ContainerView() const
{
	return fContainerView;
}

BRect BTabView::_ContainerFrame() const
{
	const float border = BorderWidth(fBorder);
	BRect frame = Bounds();
	// Without a border the container still starts one row below the tabs. For a height of 23 and
	// bounds from row 0, the top is 22 + 1 = 23 with no border or a plain one, and 22 + 2 = 24
	// with a fancy one.
	frame.top += fTabHeight - 1 + std::max(border, 1.0f);
	frame.left += border;
	frame.right -= border;
	frame.bottom -= border;
	return frame;
}

void BTabView::_LayOutContainer()
{
	const BRect frame = _ContainerFrame();
	fContainerView->MoveTo(frame.LeftTop());
	fContainerView->ResizeTo(frame.Width(), frame.Height());
	const BRect inside = fContainerView->Bounds();
	// Hidden views are fitted too, so each has the right size when it is selected. Views with a
	// frame of their own are left alone.
	for (BTab* tab : fTabs) {
		if (!tab->fFitsContainer || tab->View() == nullptr)
			continue;
		tab->View()->MoveTo(inside.LeftTop());
		tab->View()->ResizeTo(inside.Width(), inside.Height());
	}
}

void BTabView::_AddToContainer(BTab* tab)
{
	BView* view = tab->View();
	if (view == nullptr || view->Parent() == fContainerView)
		return;
	const BRect frame = view->Frame();
	// A frame with no width or no height counts as none.
	tab->fFitsContainer = !(frame.Width() > 0 && frame.Height() > 0);
	if (tab->fFitsContainer) {
		const BRect inside = fContainerView->Bounds();
		view->MoveTo(inside.LeftTop());
		view->ResizeTo(inside.Width(), inside.Height());
		view->SetResizingMode(B_FOLLOW_ALL);
	}
	// Hidden before it is added, so the view does not appear over the selected tab's.
	if (!tab->IsSelected())
		view->Hide();
	fContainerView->AddChild(view);
}

// A label 33.4 wide needs 34 + 16 = 50 pixels: B_WIDTH_FROM_LABEL gives 50 and B_WIDTH_AS_USUAL
// 80. The index is not checked here, so callers must pass a valid one.
float BTabView::_TabWidth(int32 index) const
{
	const auto labelWidth = [this](const BTab* tab) {
		return std::ceil(StringWidth(tab->Label())) + 2 * kLabelPadding;
	};
	switch (fTabWidth) {
	case B_WIDTH_FROM_WIDEST: {
		float widest = 0;
		for (const BTab* tab : fTabs)
			widest = std::max(widest, labelWidth(tab));
		return widest;
	}
	case B_WIDTH_FROM_LABEL:
		return labelWidth(fTabs[index]);
	case B_WIDTH_AS_USUAL:
		break;
	}
	return std::max(kUsualTabWidth, labelWidth(fTabs[index]));
}

// Tries `from` itself first whatever the step, so callers moving on pass the neighbour. A start
// out of range gives -1 at once.
int32 BTabView::_EnabledTab(int32 from, int32 step) const
{
	for (int32 index = from; index >= 0 && index < CountTabs(); index += step) {
		if (fTabs[index]->IsEnabled())
			return index;
		// A step of 0 would test the same tab for ever.
		if (step == 0)
			break;
	}
	return -1;
}

void BTabView::_InvalidateTabs()
{
	// The tabs and the border's top edge, which opens under the selected tab.
	BRect strip = Bounds();
	// For a height of 23 and a fancy border the strip reaches row 25, past the border's top rows
	// 22 and 23.
	strip.bottom = strip.top + fTabHeight + BorderWidth(fBorder);
	Invalidate(strip);
}

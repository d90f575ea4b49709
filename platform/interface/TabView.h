// A view that shows one of several views at a time, chosen by a row of tabs along its top.
#pragma once

#include <functional>
#include <vector>

#include <Tab.h>
#include <View.h>

// The tabs stand in a row along the top, the first one six pixels in from the left; below them a
// border (B_FANCY_BORDER two bevels, B_PLAIN_BORDER one, B_NO_BORDER none) surrounds the
// container view, in which the tabs' views live. Every tab's view is a child of the container
// all along, so it stays attached to the window; only the selected tab's view is shown. A view
// made with a frame keeps it; one made without (a zero-sized frame, awaiting a layout) is made
// to fill the container and follows its size.
//
// A click on an enabled tab selects it. With the focus, Left and Up select the enabled tab
// before the focus tab, Right and Down the one after it, Home and End the first and the last,
// and Space or Enter select the focus tab. B_WIDTH_AS_USUAL makes each tab as wide as its label
// needs and at least 80 pixels, B_WIDTH_FROM_WIDEST all as wide as the widest label needs, and
// B_WIDTH_FROM_LABEL each as wide as its own label needs.
namespace saffron {
class TabContainerView;
} // namespace saffron

class _EXPORT BTabView : public BView {
public:
	BTabView(const char* name, button_width width = B_WIDTH_FROM_WIDEST,
		uint32 flags = B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS |
			B_NAVIGABLE);
	BTabView(BRect frame, const char* name, button_width width = B_WIDTH_AS_USUAL,
		uint32 resizingMode = B_FOLLOW_ALL,
		uint32 flags = B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS |
			B_NAVIGABLE);
	// Deletes the tabs, and so their views.
	~BTabView() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	void FrameResized(float newWidth, float newHeight) override;
	void WindowActivated(bool active) override;
	// Wide enough for the tabs, high enough for them and the largest preferred size of the
	// tabs' views, with the border around.
	void GetPreferredSize(float* width, float* height) override;
	// For layouts: the tabs' row above the largest of the sizes of the tabs' views, inside the
	// border.
	BSize MinSize() override;
	BSize MaxSize() override;
	BSize PreferredSize() override;

	// Shows tab `index`'s view and hides the one shown before; an index out of range or a
	// disabled tab changes nothing. The focus tab moves along.
	virtual void Select(int32 index);
	// The selected tab's index, -1 with no tabs.
	int32 Selection() const;

	virtual void SetFocusTab(int32 index, bool focus);
	// The tab the keyboard is on, -1 with no tabs.
	int32 FocusTab() const;

	// Draws every tab through its DrawTab (and the focus tab's DrawFocusMark while the view has
	// the focus) and returns the selected tab's frame.
	virtual BRect DrawTabs();
	// Draws the border around the container, open under `selectedTabRect`.
	virtual void DrawBox(BRect selectedTabRect);
	// Tab `index`'s frame in the view's coordinates; an invalid rectangle out of range.
	virtual BRect TabFrame(int32 index) const;

	// Adds a tab for `target` at the end: a new BTab when `tab` is null, else `tab`, which is
	// given `target` as its view. The tab view takes ownership of both. The first tab added is
	// selected.
	virtual void AddTab(BView* target, BTab* tab = nullptr);
	// Takes tab `index` out, with its view out of the container, and gives it to the caller
	// (who then owns both); null out of range. The tab that takes its place, or else the one
	// before it, is selected when the removed one was.
	virtual BTab* RemoveTab(int32 index);
	BTab* TabAt(int32 index) const;
	int32 CountTabs() const;
	BView* ViewForTab(int32 index) const;
	// -1 for a tab that is not in this view.
	int32 IndexOf(BTab* tab) const;

	virtual void SetTabWidth(button_width width);
	button_width TabWidth() const;
	// The height of the tabs; by default the font's line and eight pixels. Moves the container.
	virtual void SetTabHeight(float height);
	float TabHeight() const;
	virtual void SetBorder(border_style border);
	border_style Border() const;

	// The view in which the tabs' views are shown; the tab view owns it.
	BView* ContainerView() const;

private:
	friend class BTab;
	friend class saffron::TabContainerView;

	void _Init(button_width width);
	// The area inside the border, below the tabs, where the container stands.
	BRect _ContainerFrame() const;
	// Puts the container in its place and fits the views that follow it.
	void _LayOutContainer();
	// Gives tab `tab`'s view a place in the container, hidden.
	void _AddToContainer(BTab* tab);
	// The widths of the tabs, from the first.
	float _TabWidth(int32 index) const;
	// The enabled tab nearest to `from` in the direction of `step` (counting `from` itself when
	// `step` is 0), or -1.
	int32 _EnabledTab(int32 from, int32 step) const;
	void _InvalidateTabs();
	// Whether the window's focus is `view` or one of its children.
	bool _HoldsFocus(const BView* view) const;
	// The tab view's size around views of the sizes `sizeOf` gives, with the tabs above.
	BSize _SizeAround(const std::function<BSize(BView*)>& sizeOf) const;
	// The container is being deleted: a window deletes children before parents, so the views
	// of the tabs that are no longer in it have been deleted already.
	void _ContainerDeleted();

	std::vector<BTab*> fTabs;
	BView* fContainerView;
	button_width fTabWidth;
	float fTabHeight;
	border_style fBorder;
	int32 fSelection;
	int32 fFocus;
};

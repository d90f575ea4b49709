// One tab of a tab view: a label, an enabled state and the view it shows when selected.
#pragma once

#include <String.h>
#include <View.h>

class BTabView;

// Where a tab stands among its tab view's tabs, for DrawTab: the leftmost, the selected one
// (in front of the others), or any other.
enum tab_position {
	B_TAB_FIRST = 999,
	B_TAB_FRONT,
	B_TAB_ANY,
};

// The label is the name of the tab's view, as on the platform: SetLabel renames the view, and
// a view given later takes the label set before it came. The tab owns its view: deleting the
// tab deletes the view (taking it out of its parent first).
class _EXPORT BTab {
public:
	// Takes ownership of `contentsView`.
	explicit BTab(BView* contentsView = nullptr);
	virtual ~BTab();

	const char* Label() const;
	virtual void SetLabel(const char* label);

	bool IsSelected() const;
	// Shows the tab's view in `owner` (the tab view's container), adding it there first if it
	// is in no view; Deselect hides it again.
	virtual void Select(BView* owner);
	virtual void Deselect();

	// A disabled tab draws its label grey and cannot be selected.
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	// The tab the keyboard is on, marked while its tab view has the focus.
	void MakeFocus(bool focus = true);
	bool IsFocus() const;

	// Replaces the view, deleting the one the tab had; takes ownership of `view`.
	virtual void SetView(BView* view);
	BView* View() const;

	// Drawing hooks, called by the tab view with its own coordinates: the focus mark under the
	// label, the label centred in `frame`, and the whole tab (its edges, its face and then
	// DrawLabel). `full` is false for a tab partly covered by the selected one.
	virtual void DrawFocusMark(BView* owner, BRect frame);
	virtual void DrawLabel(BView* owner, BRect frame);
	virtual void DrawTab(BView* owner, BRect frame, tab_position position, bool full = true);

private:
	friend class BTabView;

	BTab(const BTab&) = delete;
	BTab& operator=(const BTab&) = delete;

	// Redraws the tabs of the tab view the tab is in.
	void _InvalidateTabs();

	BView* fView;
	// The tab view that holds the tab, or null.
	BTabView* fTabView;
	// The label set while the tab had no view, given to the next one.
	BString fLabel;
	bool fHasLabel;
	bool fEnabled;
	bool fSelected;
	bool fFocus;
	// The view came without a frame of its own (a layout was to give it one): the tab view
	// makes it fill its container and follow the container's size.
	bool fFitsContainer;
};

// A view whose children a split layout places in a row or column, with splitters the user drags
// between them.
#pragma once

#include <Cursor.h>
#include <SplitLayout.h>
#include <View.h>

// Every call on the items goes to the view's BSplitLayout (see there for how items are sized and
// collapse). A press on a splitter holds the pointer (SetMouseEventMask) until the release, and
// the two items beside it follow the pointer within their limits; over a splitter the pointer
// takes the east-west resize shape (north-south in a vertical split view).
class _EXPORT BSplitView : public BView {
public:
	BSplitView(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING);
	~BSplitView() override;

	void SetInsets(float left, float top, float right, float bottom);
	void SetInsets(float horizontal, float vertical);
	void SetInsets(float insets);
	void GetInsets(float* left, float* top, float* right, float* bottom) const;

	float Spacing() const;
	void SetSpacing(float spacing);
	orientation Orientation() const;
	void SetOrientation(orientation orientation);
	float SplitterSize() const;
	void SetSplitterSize(float size);

	int32 CountItems() const;
	float ItemWeight(int32 index) const;
	float ItemWeight(BLayoutItem* item) const;
	void SetItemWeight(int32 index, float weight, bool invalidateLayout);
	void SetItemWeight(BLayoutItem* item, float weight);

	bool IsCollapsible(int32 index) const;
	void SetCollapsible(bool collapsible);
	void SetCollapsible(int32 index, bool collapsible);
	void SetCollapsible(int32 first, int32 last, bool collapsible);
	bool IsItemCollapsed(int32 index) const;
	void SetItemCollapsed(int32 index, bool collapsed);

	// `child` goes before `sibling`, or last without one; the view takes ownership of it (and of
	// `child` items). False where the layout refuses it (a view that has another parent).
	void AddChild(BView* child, BView* sibling = nullptr);
	bool AddChild(BView* child, float weight);
	bool AddChild(int32 index, BView* child, float weight);
	bool AddChild(BLayoutItem* child);
	bool AddChild(BLayoutItem* child, float weight);
	bool AddChild(int32 index, BLayoutItem* child, float weight);

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	// Only a BSplitLayout is taken; any other layout is deleted and the view keeps its own.
	void SetLayout(BLayout* layout) override;

	// Draws a splitter in `frame` of `view` as the split view does: a raised bar with a grip in
	// its middle, darker while it is dragged.
	static void DrawSplitter(
		BView* view, BRect frame, const BRect& updateRect, orientation orientation, bool pressed);

protected:
	void DoLayout() override;
	// Draws one splitter; subclasses may draw their own.
	virtual void DrawSplitter(
		BRect frame, const BRect& updateRect, orientation orientation, bool pressed);

private:
	BSplitLayout* _Layout() const;
	// Redraws the splitters that moved since `before` was taken.
	void _InvalidateSplitters(const std::vector<BRect>& before);
	void _ShowResizeCursor(bool show);

	BCursor fResizeCursor;
	bool fResizeCursorShown;
};

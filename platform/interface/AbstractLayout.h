// A layout that keeps explicit sizes, a frame and a visibility of its own.
#pragma once

#include <Layout.h>

// Subclasses say what their items need through the Base* sizes; explicit sizes set on the layout
// override them a dimension at a time. A layout set on a view has the view's frame and
// visibility; a nested one keeps its own.
class _EXPORT BAbstractLayout : public BLayout {
public:
	BAbstractLayout();
	~BAbstractLayout() override;

	BSize MinSize() override;
	BSize MaxSize() override;
	BSize PreferredSize() override;
	BAlignment Alignment() override;
	void SetExplicitMinSize(BSize size) override;
	void SetExplicitMaxSize(BSize size) override;
	void SetExplicitPreferredSize(BSize size) override;
	void SetExplicitAlignment(BAlignment alignment) override;

	virtual BSize BaseMinSize();
	virtual BSize BaseMaxSize();
	virtual BSize BasePreferredSize();
	virtual BAlignment BaseAlignment();

	BRect Frame() override;
	// A nested layout places its items in the new frame at once.
	void SetFrame(BRect frame) override;
	bool IsVisible() override;
	// Hiding a layout hides the items in it; showing it shows them again.
	void SetVisible(bool visible) override;

private:
	BSize fExplicitMin;
	BSize fExplicitMax;
	BSize fExplicitPreferred;
	BAlignment fExplicitAlignment;
	BRect fFrame;
	bool fVisible;
};

// An empty layout item that takes room: glue that stretches, or struts of a fixed length.
#pragma once

#include <LayoutItem.h>

class _EXPORT BSpaceLayoutItem : public BLayoutItem {
public:
	BSpaceLayoutItem(BSize minSize, BSize maxSize, BSize preferredSize, BAlignment alignment);
	~BSpaceLayoutItem() override;

	// No room at least and any room at most: it soaks up what its layout gives it.
	static BSpaceLayoutItem* CreateGlue();
	// `size` pixels along one direction (any across it), or exactly `width` x `height` pixels.
	static BSpaceLayoutItem* CreateHorizontalStrut(float width);
	static BSpaceLayoutItem* CreateVerticalStrut(float height);
	static BSpaceLayoutItem* CreateStrut(float width, float height);

	BSize MinSize() override;
	BSize MaxSize() override;
	BSize PreferredSize() override;
	BAlignment Alignment() override;
	void SetExplicitMinSize(BSize size) override;
	void SetExplicitMaxSize(BSize size) override;
	void SetExplicitPreferredSize(BSize size) override;
	void SetExplicitAlignment(BAlignment alignment) override;
	bool IsVisible() override;
	void SetVisible(bool visible) override;
	BRect Frame() override;
	void SetFrame(BRect frame) override;

private:
	BRect fFrame;
	BSize fMinSize;
	BSize fMaxSize;
	BSize fPreferredSize;
	BAlignment fAlignment;
	bool fVisible;
};

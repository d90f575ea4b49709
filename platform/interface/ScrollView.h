// A frame around a target view, with scroll bars beside and below it that scroll the target.
#pragma once

#include <InterfaceDefs.h>
#include <View.h>

class BScrollBar;

// The scroll view takes the target's place: its frame is the target's, grown by the border and
// the scroll bars asked for, and the target moves inside it and follows its size. The target
// sets the bars' ranges from what it holds (BListView and BTextView do as their contents
// change); a wheel turned anywhere over the scroll view scrolls the target.
class _EXPORT BScrollView : public BView {
public:
	// The scroll view takes ownership of `target`, which must have no parent yet.
	BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = 0, bool horizontal = false, bool vertical = false,
		border_style border = B_FANCY_BORDER);
	// Without a frame of its own, for a layout: the scroll view stands around the target's frame
	// until it is given one, and the target and the bars follow its size.
	BScrollView(const char* name, BView* target, uint32 flags, bool horizontal, bool vertical,
		border_style border = B_FANCY_BORDER);
	~BScrollView() override;

	void Draw(BRect updateRect) override;
	void MessageReceived(BMessage* message) override;
	// A target taken out (or deleted) is let go: Target() and the bars' targets become null,
	// and the target hears TargetedByScrollView(NULL).
	bool RemoveChild(BView* child) override;

	// The scroll view's own bar of that orientation, or null.
	BScrollBar* ScrollBar(orientation direction) const;
	BView* Target() const;

	// B_FANCY_BORDER (two pixels, sunken), B_PLAIN_BORDER (one pixel) or B_NO_BORDER; the target
	// and the bars move to stay inside it.
	virtual void SetBorder(border_style border);
	border_style Border() const;
	// Shows that the target has the keyboard focus (fancy borders only). B_ERROR without one.
	virtual status_t SetBorderHighlighted(bool highlighted);
	bool IsBorderHighlighted() const;

private:
	// The border's width for `border`.
	static float _BorderWidth(border_style border);
	// Places the target and the bars inside the border.
	void _LayOut();

	BView* fTarget;
	BScrollBar* fHorizontalBar;
	BScrollBar* fVerticalBar;
	border_style fBorder;
	bool fHighlighted;
};

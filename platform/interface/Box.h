// A box: a frame that groups views, with a label (a string or a view) set into its top edge.
#pragma once

#include <String.h>
#include <View.h>

// B_FANCY_BORDER is an etched groove, B_PLAIN_BORDER a raised one-pixel bevel and B_NO_BORDER
// nothing. With a label, the top edge runs through the middle of the label, which stands ten
// pixels in from the left; a string label is drawn in the bold font. Children are placed in the
// box's own coordinates; InnerFrame says where the border leaves room for them.
class _EXPORT BBox : public BView {
public:
	BBox(BRect frame, const char* name = nullptr,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
		border_style border = B_FANCY_BORDER);
	// Without a frame, for a layout. `child`, which the box takes ownership of, is put inside the
	// border and, having no frame of its own, fills the inner frame and follows the box's size.
	explicit BBox(const char* name, uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
		border_style border = B_FANCY_BORDER, BView* child = nullptr);
	explicit BBox(border_style border, BView* child = nullptr);
	~BBox() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void FrameResized(float newWidth, float newHeight) override;
	void GetPreferredSize(float* width, float* height) override;

	virtual void SetBorder(border_style border);
	border_style Border() const;

	// A null or empty string removes the label. A string replaces a label view (which is
	// deleted); a view replaces the string and becomes the box's child, moved to the label's
	// place: the box takes ownership of `viewLabel`. B_BAD_VALUE for a view that has a parent.
	void SetLabel(const char* string);
	status_t SetLabel(BView* viewLabel);
	// Null without a string label.
	const char* Label() const;
	BView* LabelView() const;

	// The area inside the border and below the label, in the box's coordinates.
	BRect InnerFrame();

private:
	// The top of the border's top edge, and the height the label takes at the top.
	float _TopBorder() const;
	float _LabelHeight() const;
	void _DrawFrame(BRect frame);
	void _ClearLabel();
	// Puts the child given to the frameless constructor inside the border again.
	void _FitChild();

	border_style fBorder;
	BString fLabel;
	bool fHasLabel;
	BView* fLabelView;
	// The child given without a frame, which fills the inner frame; null without one.
	BView* fFittedChild;
};

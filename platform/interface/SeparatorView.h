// A line that separates groups of views, across or down, with an optional label set into it.
#pragma once

#include <Alignment.h>
#include <String.h>
#include <View.h>

// B_FANCY_BORDER is an etched line (shadow then light), B_PLAIN_BORDER one shadow line and
// B_NO_BORDER no line at all. The line runs through the middle of the view; a label stands where
// the alignment puts it (across a horizontal separator, down a vertical one), in the bold font,
// with the line stopping a few pixels either side of it.
class _EXPORT BSeparatorView : public BView {
public:
	explicit BSeparatorView(
		orientation orientation = B_HORIZONTAL, border_style border = B_FANCY_BORDER);
	BSeparatorView(const char* name, const char* label, orientation orientation = B_HORIZONTAL,
		border_style border = B_FANCY_BORDER,
		const BAlignment& alignment = BAlignment(
			B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
	~BSeparatorView() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void FrameResized(float newWidth, float newHeight) override;
	void GetPreferredSize(float* width, float* height) override;
	// For layouts: the label and the line's thickness set the size across the line; a separator
	// grows along its line.
	BSize MinSize() override;
	BSize MaxSize() override;
	BSize PreferredSize() override;

	// A null or empty label removes it.
	void SetLabel(const char* label);
	const char* Label() const;
	void SetOrientation(orientation orientation);
	orientation Orientation() const;
	void SetAlignment(const BAlignment& alignment);
	BAlignment Alignment() const;
	void SetBorderStyle(border_style border);
	border_style BorderStyle() const;

private:
	// The label's frame in the view, invalid without a label.
	BRect _LabelFrame() const;
	float _Thickness() const;

	BString fLabel;
	orientation fOrientation;
	BAlignment fAlignment;
	border_style fBorder;
};

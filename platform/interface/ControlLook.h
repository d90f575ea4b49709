// What check boxes, radio buttons, sliders and status bars draw alike: the label beside a mark,
// cut to fit with an ellipsis, grey when disabled and underlined in blue when the control has
// the focus; and the one-pixel bevels of their edges.
#pragma once

#include <Font.h>
#include <GraphicsDefs.h>
#include <Rect.h>

class BView;

namespace saffron {

// How a label is drawn.
enum class LabelState { kEnabled, kDisabled };
enum class LabelFocus { kNone, kMarked };

// The baseline that centres one line of `view`'s font in `area`.
float CenteredBaseline(const BView* view, BRect area);

// The square, `markSize` pixels a side, of the mark at the left of a control's `bounds`, in the
// middle of their height.
BRect MarkFrame(BRect bounds, float markSize);

// The size of a control that draws a mark `markSize` pixels square at its left and its label
// from `labelLeft` on.
void MarkedLabelPreferredSize(const BView* view, const char* label, float markSize, float labelLeft,
	float* width, float* height);

// Draws `label` from `left` on `baseline`, cut at the end to end before `right`, on `background`
// (the low colour for copy mode), with the focus underline when asked for.
void DrawControlLabel(BView* view, const char* label, float left, float right, float baseline,
	rgb_color background, LabelState state, LabelFocus focus);

// Draws a one-pixel bevel around `frame`: `topLeft` along the top and left edges, `bottomRight`
// along the bottom and right ones (light then shadow stands out, shadow then light is sunken).
// Returns what lies inside it.
BRect DrawBevel(BView* view, BRect frame, rgb_color topLeft, rgb_color bottomRight);

} // namespace saffron

// The look's distances for layouts, which follow the size of the plain font.
class _EXPORT BControlLook {
public:
	BControlLook();
	virtual ~BControlLook();

	// Between items of a layout, and between a label and what it labels.
	virtual float DefaultItemSpacing() const;
	virtual float DefaultLabelSpacing() const;
	// `spacing` in pixels: a B_USE_*_SPACING or B_USE_*_INSETS constant becomes the distance it
	// stands for, any other value is kept.
	static float ComposeSpacing(float spacing);
};

// The look the kit's controls and layouts use; it lives as long as the program.
extern _EXPORT BControlLook* be_control_look;

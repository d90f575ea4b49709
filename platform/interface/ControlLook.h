// What check boxes, radio buttons and sliders draw alike: the label beside a mark, cut to fit
// with an ellipsis, grey when disabled and underlined in blue when the control has the focus.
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

// The size of a control that draws a mark `markSize` pixels square at its left and its label
// from `labelLeft` on.
void MarkedLabelPreferredSize(const BView* view, const char* label, float markSize, float labelLeft,
	float* width, float* height);

// Draws `label` from `left` on `baseline`, cut at the end to end before `right`, on `background`
// (the low colour for copy mode), with the focus underline when asked for.
void DrawControlLabel(BView* view, const char* label, float left, float right, float baseline,
	rgb_color background, LabelState state, LabelFocus focus);

} // namespace saffron

// Painting a span set into a surface through a clip, with the pattern or a gradient.
#pragma once

#include "Blend.h"
#include "ClipList.h"
#include "ColorRamp.h"
#include "DrawState.h"
#include "SpanSet.h"
#include "Surface.h"

namespace saffron::render {

// Each pixel of the set that lies in the clip and the surface is painted once under the state's
// mode.
class SpanPainter {
public:
	// `target`, `clip` and `state` must outlive the painter.
	SpanPainter(Surface& target, const ClipList& clip, const DrawState& state);

	// With the state's pattern of high and low colours.
	void Paint(SpanSet& spans);
	// With the colour of the gradient at each pixel centre, `shape` in surface coordinates.
	void Paint(SpanSet& spans, const GradientShape& shape, const ColorRamp& ramp);

private:
	// Calls paint(y, left, right) for the parts of each run inside the clip.
	template <class Visit> void _ForEachVisible(SpanSet& spans, Visit&& paint);

	const ClipList& fClip;
	Blend fBlend;
	IntRect fVisible;
};

} // namespace saffron::render

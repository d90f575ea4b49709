// The colours, pattern and drawing mode that a drawing operation paints with.
#pragma once

#include <GraphicsDefs.h>

namespace saffron::render {

// What a view hands the rasteriser for each call. The defaults are a new view's: black high
// colour, white low colour, B_OP_COPY, B_SOLID_HIGH, pixel alpha overlaid.
struct DrawState {
	rgb_color highColor = {0, 0, 0, 255};
	rgb_color lowColor = {255, 255, 255, 255};
	drawing_mode mode = B_OP_COPY;
	// Set bits take the high colour, clear bits the low colour. Row y & 7 of the pattern serves
	// surface row y, its most significant bit column x & 7 == 0: the pattern is aligned to the
	// surface's origin.
	pattern fillPattern = B_SOLID_HIGH;
	// For B_OP_ALPHA: where the alpha comes from, and how it combines with the destination's.
	source_alpha sourceAlpha = B_PIXEL_ALPHA;
	alpha_function alphaFunction = B_ALPHA_OVERLAY;
};

} // namespace saffron::render

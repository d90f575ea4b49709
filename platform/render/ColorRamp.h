// Gradients as the rasteriser paints them: a position in the gradient for every pixel centre.
#pragma once

#include <vector>

#include <GraphicsDefs.h>
#include <SupportDefs.h>

namespace saffron::render {

struct ColorStop {
	rgb_color color;
	// 0 to 255 along the gradient.
	double offset;
};

// 256 colours from gradient position 0 to 255. Between two stops each channel, alpha included,
// runs linearly; before the first stop and after the last the end colours hold. No stops give
// transparent black.
class ColorRamp {
public:
	// `stops` in any order; stops at the same offset keep their given order.
	explicit ColorRamp(std::vector<ColorStop> stops);

	rgb_color At(int32 position) const { return fColors[position]; }

private:
	rgb_color fColors[256];
};

// Where a pixel lies in a linear gradient (along the line from start to end, 0 at the start's
// perpendicular and 255 at the end's) or a radial one (by distance from the centre, 255 at the
// radius), both in surface coordinates; clamped to 0 to 255.
struct GradientShape {
	enum class Kind { kLinear, kRadial };
	Kind kind = Kind::kLinear;
	double startX = 0;
	double startY = 0;
	double endX = 0;
	double endY = 0;
	double radius = 0;

	int32 PositionAt(double x, double y) const;
};

} // namespace saffron::render

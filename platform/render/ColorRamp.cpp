// Gradient colour ramps and positions.
#include "ColorRamp.h"

#include <algorithm>
#include <cmath>

namespace saffron::render {

namespace {

// Rounds to the nearest value: halfway from 0 to 255 is 127.5, which becomes 128. An `amount` from
// 0 to 1 keeps the result within a byte.
uint8 Mix(uint8 from, uint8 to, double amount)
{
	return uint8(std::floor(from + (double(to) - from) * amount + 0.5));
}

} // namespace

ColorRamp::ColorRamp(std::vector<ColorStop> stops)
{
	std::stable_sort(stops.begin(), stops.end(),
		[](const ColorStop& a, const ColorStop& b) { return a.offset < b.offset; });
	for (int32 position = 0; position < 256; position++) {
		if (stops.empty()) {
			fColors[position] = {0, 0, 0, 0};
			continue;
		}
		size_t after = 0;
		// Stops at the position itself are passed too, so of several at one offset the last given
		// rules from there on.
		while (after < stops.size() && stops[after].offset <= position)
			after++;
		if (after == 0) {
			fColors[position] = stops.front().color;
		} else if (after == stops.size()) {
			fColors[position] = stops.back().color;
		} else {
			const ColorStop& a = stops[after - 1];
			const ColorStop& b = stops[after];
			// a.offset <= position < b.offset here, so the divisor is never 0. Stops at 0 and 200
			// give position 50 an amount of 0.25.
			double amount = (position - a.offset) / (b.offset - a.offset);
			fColors[position] = {Mix(a.color.red, b.color.red, amount),
				Mix(a.color.green, b.color.green, amount), Mix(a.color.blue, b.color.blue, amount),
				Mix(a.color.alpha, b.color.alpha, amount)};
		}
	}
}

int32 GradientShape::PositionAt(double x, double y) const
{
	double position = 0;
	if (kind == Kind::kLinear) {
		double dx = endX - startX;
		double dy = endY - startY;
		double length2 = dx * dx + dy * dy;
		if (length2 > 0)
			position = 255 * ((x - startX) * dx + (y - startY) * dy) / length2;
	} else if (radius > 0) {
		double dx = x - startX;
		double dy = y - startY;
		position = 255 * std::sqrt(dx * dx + dy * dy) / radius;
	}
	// Written as a negation so that NaN also gives 0. Both clamps come before the conversion, as
	// int32 could not hold a far larger value.
	if (!(position > 0))
		return 0;
	if (position >= 255)
		return 255;
	return int32(position + 0.5);
}

} // namespace saffron::render

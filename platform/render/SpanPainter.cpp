// Painting span sets: each run cut to the clip's rectangles, then filled or coloured per pixel.
#include "SpanPainter.h"

#include <algorithm>
#include <vector>

namespace saffron::render {

// Each Paint hands a colouring step to _ForEachVisible, which walks the set's merged runs, cuts
// them to fVisible and then to the clip's rectangles, and passes the pieces on to fBlend. fVisible
// is worked out once at construction, so the clip must keep its bounds while the painter is in
// use.
SpanPainter::SpanPainter(Surface& target, const ClipList& clip, const DrawState& state) :
	fClip(clip),
	fBlend(target, state),
	fVisible(clip.Bounds() & target.Bounds())
{
}

template <class Visit> void SpanPainter::_ForEachVisible(SpanSet& spans, Visit&& paint)
{
	if (!fVisible.IsValid())
		return;
	spans.ForEach([&](int32 y, int32 left, int32 right) {
		if (y < fVisible.top || y > fVisible.bottom)
			return;
		left = std::max(left, fVisible.left);
		right = std::min(right, fVisible.right);
		for (const IntRect& clip : fClip.RectsInRows(y, y)) {
			if (y < clip.top || y > clip.bottom)
				continue;
			// Both ends are inclusive: a run 2..20 against clip columns 30..40 gives 30..20, which
			// is empty and skipped.
			int32 partLeft = std::max(left, clip.left);
			int32 partRight = std::min(right, clip.right);
			if (partLeft <= partRight)
				paint(y, partLeft, partRight);
		}
	});
}

void SpanPainter::Paint(SpanSet& spans)
{
	_ForEachVisible(
		spans, [this](int32 y, int32 left, int32 right) { fBlend.FillSpan(y, left, right); });
}

void SpanPainter::Paint(SpanSet& spans, const GradientShape& shape, const ColorRamp& ramp)
{
	std::vector<rgb_color> colors;
	_ForEachVisible(spans, [&](int32 y, int32 left, int32 right) {
		// The buffer is shared by the runs to reuse its memory; columns 5..9 need five entries.
		colors.resize(size_t(right - left + 1));
		for (int32 x = left; x <= right; x++)
			colors[size_t(x - left)] = ramp.At(shape.PositionAt(x, y));
		fBlend.DrawColors(y, left, right - left + 1, colors.data());
	});
}

} // namespace saffron::render

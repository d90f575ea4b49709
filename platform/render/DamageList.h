// The pixels drawn since the last flush, kept cheaply as a few rectangles that may overlap.
#pragma once

#include <vector>

#include "render/ClipList.h"

namespace saffron::render {

// Grows by one drawing call's rectangle at a time and hands the rectangles to the display when
// the window flushes. A window redraw makes hundreds of calls, so growing must not cost exact
// geometry: rectangles may overlap, and past kMaxRects the new one merges with the held
// rectangle it grows least. What it holds always covers every pixel included; it may cover
// more, which only presents a few unchanged pixels again.
class DamageList {
public:
	static constexpr size_t kMaxRects = 16;

	void Include(const IntRect& rect);
	void MakeEmpty() { fRects.clear(); }

	bool IsEmpty() const { return fRects.empty(); }
	const std::vector<IntRect>& Rects() const { return fRects; }

private:
	std::vector<IntRect> fRects;
};

} // namespace saffron::render

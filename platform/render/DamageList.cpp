#include "render/DamageList.h"

#include <algorithm>
#include <limits>

namespace saffron::render {

namespace {

int64 Area(const IntRect& rect)
{
	return int64(rect.PixelWidth()) * int64(rect.PixelHeight());
}

} // namespace

void DamageList::Include(const IntRect& rect)
{
	if (!rect.IsValid())
		return;
	// Newest first: a drawing call mostly lands where the one before it did.
	for (auto held = fRects.rbegin(); held != fRects.rend(); ++held) {
		if (held->Contains(rect))
			return;
	}
	std::erase_if(fRects, [&](const IntRect& held) { return rect.Contains(held); });
	if (fRects.size() < kMaxRects) {
		fRects.push_back(rect);
		return;
	}

	// Full: merge into the rectangle whose bounding box with `rect` adds the fewest pixels.
	IntRect* best = nullptr;
	int64 bestGrowth = std::numeric_limits<int64>::max();
	for (IntRect& held : fRects) {
		const int64 growth = Area(held | rect) - Area(held);
		if (growth < bestGrowth) {
			bestGrowth = growth;
			best = &held;
		}
	}
	*best = *best | rect;
}

} // namespace saffron::render

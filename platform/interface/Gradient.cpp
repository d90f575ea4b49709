// BGradient: colour stops and their editing.
#include "Gradient.h"

#include <algorithm>

BGradient::ColorStop::ColorStop() :
	color{0, 0, 0, 255},
	offset(0)
{
}

BGradient::ColorStop::ColorStop(const rgb_color c, float o) :
	color(c),
	offset(o)
{
}

BGradient::ColorStop::ColorStop(uint8 r, uint8 g, uint8 b, uint8 a, float o) :
	color{r, g, b, a},
	offset(o)
{
}

BGradient::ColorStop::ColorStop(const ColorStop& other) = default;

bool BGradient::ColorStop::operator!=(const ColorStop& other) const
{
	// Channels and offset are compared exactly, so stops that differ only in alpha, or by a tiny
	// rounding difference in offset, count as different.
	return color.red != other.color.red || color.green != other.color.green ||
		color.blue != other.color.blue || color.alpha != other.color.alpha ||
		offset != other.offset;
}

// A plain gradient has stops but no placement; the subclass constructors run after this one and
// replace TYPE_NONE with their own type.
BGradient::BGradient() :
	fType(TYPE_NONE),
	fRadius(0)
{
}

BGradient::BGradient(const BGradient& other) = default;

BGradient::~BGradient() = default;

BGradient& BGradient::operator=(const BGradient& other) = default;

bool BGradient::operator==(const BGradient& other) const
{
	if (fType != other.fType || !ColorStopsAreEqual(other))
		return false;
	// Only the geometry the type uses takes part: a linear gradient ignores fRadius and a radial
	// one ignores fEnd. Other types are equal once type and stops match.
	switch (fType) {
	case TYPE_LINEAR:
		return fStart == other.fStart && fEnd == other.fEnd;
	case TYPE_RADIAL:
		return fStart == other.fStart && fRadius == other.fRadius;
	default:
		return true;
	}
}

bool BGradient::operator!=(const BGradient& other) const
{
	return !(*this == other);
}

bool BGradient::ColorStopsAreEqual(const BGradient& other) const
{
	if (fColorStops.size() != other.fColorStops.size())
		return false;
	// Stops are compared by position, so the same stops in another order are not equal.
	for (size_t i = 0; i < fColorStops.size(); i++) {
		if (fColorStops[i] != other.fColorStops[i])
			return false;
	}
	return true;
}

void BGradient::SetColorStops(const BGradient& other)
{
	// Type and geometry stay as they are; only the stops are replaced.
	fColorStops = other.fColorStops;
}

int32 BGradient::AddColor(const rgb_color& color, float offset)
{
	fColorStops.emplace_back(color, offset);
	return CountColorStops() - 1;
}

bool BGradient::AddColorStop(const ColorStop& colorStop, int32 index)
{
	if (index < 0)
		return false;
	// With 3 stops, index 1 moves the old stops 1 and 2 up, while index 10 is cut to 3 and
	// appends. Negative indices must be refused first, since the cast would turn them into huge
	// values that land at the end.
	size_t at = std::min(size_t(index), fColorStops.size());
	fColorStops.insert(fColorStops.begin() + long(at), colorStop);
	return true;
}

bool BGradient::RemoveColor(int32 index)
{
	if (index < 0 || index >= CountColorStops())
		return false;
	fColorStops.erase(fColorStops.begin() + index);
	return true;
}

bool BGradient::SetColorStop(int32 index, const ColorStop& colorStop)
{
	ColorStop* stop = ColorStopAt(index);
	if (stop == nullptr)
		return false;
	*stop = colorStop;
	return true;
}

bool BGradient::SetColor(int32 index, const rgb_color& color)
{
	ColorStop* stop = ColorStopAt(index);
	if (stop == nullptr)
		return false;
	stop->color = color;
	return true;
}

bool BGradient::SetOffset(int32 index, float offset)
{
	ColorStop* stop = ColorStopAt(index);
	if (stop == nullptr)
		return false;
	// The stop keeps its index even if its new offset passes a neighbour's; SortColorStopsByOffset
	// puts the list back in order.
	stop->offset = offset;
	return true;
}

void BGradient::SortColorStopsByOffset()
{
	// Stable, so stops that share an offset keep their order: offsets 255, 0, 0 become the old
	// second, the old third, then the old first.
	std::stable_sort(fColorStops.begin(), fColorStops.end(),
		[](const ColorStop& a, const ColorStop& b) { return a.offset < b.offset; });
}

int32 BGradient::CountColorStops() const
{
	return static_cast<int32>(fColorStops.size());
}

BGradient::ColorStop* BGradient::ColorStopAt(int32 index) const
{
	if (index < 0 || index >= CountColorStops())
		return nullptr;
	return &fColorStops[size_t(index)];
}

BGradient::ColorStop* BGradient::ColorStopAtFast(int32 index) const
{
	// Shares the range check, so this also gives null for a bad index.
	return ColorStopAt(index);
}

BGradient::ColorStop* BGradient::ColorStops() const
{
	// data() on an empty vector need not be null, so the empty case is handled explicitly.
	return fColorStops.empty() ? nullptr : fColorStops.data();
}

void BGradient::MakeEmpty()
{
	fColorStops.clear();
}

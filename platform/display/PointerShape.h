// The look of the pointer over a window: one of the system's shapes, or pixels of its own.
#pragma once

#include <cstdint>
#include <vector>

#include <SupportDefs.h>

namespace saffron::display {

// The system shapes by the kit's BCursorID numbers; the two a display must tell apart itself.
inline constexpr int32 kSystemDefaultCursor = 1;
inline constexpr int32 kNoCursor = 13;

struct PointerShape {
	// A system shape; 0 for the pixels below.
	int32 systemId = kSystemDefaultCursor;
	int32 width = 0;
	int32 height = 0;
	// Straight (not premultiplied) 0xAARRGGBB, row by row.
	std::vector<uint32> argb;
	// The pixel that points, from the top left.
	int32 hotX = 0;
	int32 hotY = 0;

	bool operator==(const PointerShape& other) const = default;
};

} // namespace saffron::display

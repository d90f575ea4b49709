// The scanline filler: the pixels whose centres lie inside a path's contours.
#pragma once

#include "Path.h"
#include "SpanSet.h"

namespace saffron::render {

enum class FillRule {
	// Inside where the contours wind around the point an odd number of times.
	kEvenOdd,
	// Inside where they wind around it at all.
	kNonZero,
	// Each contour counts as wound the same way, so the inside is the union of the contours.
	kUnion,
};

// Adds to `into` the pixels whose centres (whole coordinates) lie inside the path, every contour
// taken as closed. A centre on an edge belongs to the shape on the edge's right or lower side,
// so shapes that share an edge share no pixel and leave none out.
void FillPath(const Path& path, FillRule rule, SpanSet& into);

// What FillPath adds, and the one-pixel outline of each contour between the pixels its points
// fall on: the inclusive fill of shapes, whose edges are drawn as their strokes are.
void FillPathWithOutline(const Path& path, FillRule rule, SpanSet& into);

// Adds the one-pixel lines between the points of each contour, and from the last back to the
// first when the contour is closed (or `closeAll` asks).
void AddOutline(const Path& path, bool closeAll, SpanSet& into);

} // namespace saffron::render

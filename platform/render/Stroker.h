// Strokes of any whole-pixel width along a path, with the ends and corners a pen style asks for.
#pragma once

#include <SupportDefs.h>

#include "Path.h"
#include "SpanSet.h"

namespace saffron::render {

enum class LineCap { kButt, kRound, kSquare };
enum class LineJoin { kMiter, kRound, kBevel, kButt, kSquare };

struct PenStyle {
	// Pixels across; 1 draws the one-pixel lines between the pixels the points fall on.
	int32 width = 1;
	LineCap cap = LineCap::kButt;
	LineJoin join = LineJoin::kMiter;
	// How long a mitre may be, as a multiple of half the width, before it is bevelled instead.
	double miterLimit = 10;
};

// The pen width in pixels for a view's pen size: rounded as coordinates are, at least 1.
int32 PenWidth(float penSize);

// Adds the pixels that the pen covers along every contour of the path. A pen wider than one
// pixel covers the pixels whose centres lie within half its width of a segment: each contour is
// a chain of such bands, joined at its corners (and, when closed, where it ends) by `join`, and
// ended by `cap` when open. A butt end reaches half a pixel past the end point, so that a wide
// line covers the same columns or rows as a one-pixel line between the same points; a square
// end reaches half the width past it; a round end is a disc of the pen's width. A round join is
// such a disc, a mitre join extends both outer edges until they meet (a bevel beyond the
// limit), a bevel join cuts the corner straight, a butt join leaves it open and a square join
// lays a square end on both sides. A contour of one point is a dot of the pen's size.
void StrokePath(const Path& path, const PenStyle& style, SpanSet& into);

} // namespace saffron::render

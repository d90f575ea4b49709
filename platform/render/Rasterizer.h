// Exact, aliased drawing of rectangles, lines, round rectangles, ellipses and bitmaps.
#pragma once

#include <Point.h>
#include <Rect.h>

#include "Blend.h"
#include "ClipList.h"
#include "DrawState.h"
#include "RoundShape.h"
#include "Surface.h"

namespace saffron::render {

// Draws into one surface under one DrawState, changing only pixels that lie both inside the
// surface and inside the clip list. Coordinates are the surface's, as floats; each is rounded
// to the pixel it falls on, floor(v + 0.5), and every edge is inclusive: the rectangle
// (0, 0, 9, 9) is 10 x 10 pixels. A rectangle that is empty after rounding (right < left or
// bottom < top) or has an edge that is not a number draws nothing. The same call always gives
// the same pixels, and every pixel of a shape is painted exactly once, so B_OP_INVERT and the
// arithmetic modes act once per pixel. Cheap to make: build one per drawing call.
class Rasterizer {
public:
	// `target`, `clip` and `state` must outlive the rasteriser.
	Rasterizer(Surface& target, const ClipList& clip, const DrawState& state);

	void FillRect(const BRect& rect);
	// The one-pixel outline along the rectangle's edges.
	void StrokeRect(const BRect& rect);
	// One pixel wide, both end points included; the same pixels whichever end comes first.
	void StrokeLine(BPoint from, BPoint to);
	// The rectangle with each corner cut along a quarter ellipse of radii xRadius, yRadius.
	// Radii beyond half the rectangle are cut to it, so the shape never leaves the rectangle;
	// with both at their full size the shape is FillEllipse's. Negative radii count as 0.
	void FillRoundRect(const BRect& rect, float xRadius, float yRadius);
	// The one-pixel outline of FillRoundRect's shape: its pixels that have a horizontal or
	// vertical neighbour outside it.
	void StrokeRoundRect(const BRect& rect, float xRadius, float yRadius);
	// The ellipse inscribed in the rectangle's pixels: the pixels whose centres lie inside the
	// ellipse that touches the rectangle's outer edges, and always the middle row(s) and
	// column(s) in full, so that even a thin ellipse reaches all four edges. Symmetric about both
	// axes.
	void FillEllipse(const BRect& rect);
	// The one-pixel outline of FillEllipse's shape.
	void StrokeEllipse(const BRect& rect);
	// Fills every pixel of `region` (in surface pixels).
	void FillRegion(const ClipList& region);

	// Draws the part `sourceRect` of `source` onto `destinationRect` under the state's mode,
	// converting between the colour spaces and scaling to nearest neighbour when the two sizes
	// differ (each destination pixel takes the source pixel under its centre). Source pixels
	// outside `source` draw nothing. B_OP_COPY copies every pixel; the other modes skip source
	// pixels of the transparent magic colour (index 255 in B_CMAP8); B_OP_ALPHA blends by each
	// pixel's alpha (255 for spaces without one) or by the high colour's for B_CONSTANT_ALPHA.
	// `source` may be the target itself.
	void CopyBits(const Surface& source, const BRect& sourceRect, const BRect& destinationRect);

private:
	void _FillBlock(const IntRect& rect);
	// Paints pixels left to right of row y, cut to the clip and the surface.
	void _PaintSpan(int32 y, int32 left, int32 right);
	void _FillShape(const RoundShape& shape);
	void _StrokeShape(const RoundShape& shape);
	// Rows of the shape that may be visible.
	void _VisibleRows(const IntRect& bounds, int32& _first, int32& _last) const;
	void _CopyRows(const Surface& source, const IntRect& sourceRect, const IntRect& destinationRect,
		const IntRect& visible);
	bool _CopyFast(const Surface& source, const IntRect& sourceRect, const IntRect& destinationRect,
		const IntRect& visible);

	Surface& fTarget;
	const ClipList& fClip;
	const DrawState& fState;
	Blend fBlend;
	// The clip list's bounds cut to the surface.
	IntRect fVisible;
};

} // namespace saffron::render

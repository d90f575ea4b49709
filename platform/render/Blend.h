// The drawing modes: how a source colour, a bitmap pixel or text coverage changes a pixel.
#pragma once

#include <GraphicsDefs.h>
#include <SupportDefs.h>

#include "ClipList.h"
#include "DrawState.h"
#include "Surface.h"

namespace saffron::render {

// A run of non-zero coverage values on one row of a coverage mask: `count` values from column
// `left` of row `row`.
struct CoverageRun {
	int32 row;
	int32 left;
	int32 count;
};

// How much of each pixel of a rectangle text covers: `height` rows of `width` values (0 none,
// 255 full), the rows `stride` >= width bytes apart, every byte from `width` to `stride` of a
// row 0. The runs list every non-zero value, row by row from the top, left to right.
struct CoverageMask {
	const uint8* values = nullptr;
	int32 width = 0;
	int32 height = 0;
	int32 stride = 0;
	const CoverageRun* runs = nullptr;
	int32 runCount = 0;
	// When not null, both in rows `stride` pixels apart: for each value, the pixel that B_OP_COPY
	// makes of it on a 32-bit surface (CopyRamp()[value], 0 where the value is 0), and the bits of
	// the pixel that stay (all where the value is 0, none elsewhere).
	const uint32* copyPixels = nullptr;
	const uint32* keptBits = nullptr;
};

// Paints runs of pixels of one surface under one DrawState. Callers clip: every pixel handed in
// must lie inside the surface. The rules per mode, with the source colour s (for shape fills the
// high or low colour that the pattern bit selects, for bitmaps the bitmap's pixel) and the
// destination d:
// - B_OP_COPY: s.
// - B_OP_OVER: s where the source is opaque: pattern bits of the high colour in fills, pixels
//   other than the transparent magic colour in bitmaps; elsewhere d stays.
// - B_OP_ERASE: the low colour where the source is opaque.
// - B_OP_INVERT: d with red, green and blue inverted where the source is opaque.
// - B_OP_SELECT: where the source is opaque, d equal to the high colour becomes the low colour
//   and d equal to the low colour the high colour (compared as stored in the surface).
// - B_OP_ADD, B_OP_SUBTRACT: d + s, d - s per channel, saturating at 255 and 0.
// - B_OP_BLEND: (d + s) / 2 per channel, rounded down.
// - B_OP_MIN, B_OP_MAX: s when it is darker (MIN) or brighter (MAX) than d by luminance, else d.
// - B_OP_ALPHA: s over d by the alpha a: s's own alpha for B_PIXEL_ALPHA, the high colour's for
//   B_CONSTANT_ALPHA. B_ALPHA_OVERLAY mixes red, green and blue and keeps d's alpha;
//   B_ALPHA_COMPOSITE on a B_RGBA32 surface composes the alphas as well (s over d), elsewhere it
//   is the overlay.
// In fills the arithmetic and alpha modes take the pattern's colour at every pixel, low bits
// included. The arithmetic and alpha modes keep d's alpha. Bitmap pixels of the transparent magic
// colour are skipped in every mode but B_OP_COPY. In a B_CMAP8 surface d is read back through the
// palette and the result stored as its nearest palette index.
class Blend {
public:
	// `target` and `state` must outlive the Blend.
	Blend(Surface& target, const DrawState& state);

	// Fills pixels left to right (inclusive) of row y with the pattern under the mode.
	void FillSpan(int32 y, int32 left, int32 right);
	// Fills every pixel of `rect` with the pattern under the mode.
	void FillBlock(const IntRect& rect);
	// Draws `count` bitmap colours from (left, y) rightwards under the mode.
	void DrawColors(int32 y, int32 left, int32 count, const rgb_color* colors);
	// Whether DrawPixels serves this target and mode: B_OP_COPY, B_OP_OVER and B_OP_ALPHA other
	// than composing, on a 32-bit surface.
	bool DrawsPixels() const;
	// DrawColors of the colours of 32-bit pixels without unpacking them: the run's pixel i is
	// source[columns[i]], a value stored in a B_RGB32 (`opaque`) or a B_RGBA32 surface. Only
	// where DrawsPixels(). Null `columns` stand for 0, 1, 2 ...: an unscaled run.
	void DrawPixels(
		int32 y, int32 left, int32 count, const uint32* source, const int32* columns, bool opaque);
	// Draws the high colour by a coverage mask, as text is drawn: the mask's top-left value lies
	// on pixel (left, top). Only pixels inside `clip`, which must lie inside the surface, change,
	// and pixels of coverage 0 stay. In B_OP_COPY the high colour is mixed toward the low colour
	// by the coverage (the low colour stands for the background); in B_OP_ALPHA it goes over the
	// pixel by coverage times the high colour's alpha; in every other mode the pixel is mixed
	// toward what the mode would make of it by the coverage.
	void DrawCoverage(const IntRect& clip, int32 left, int32 top, const CoverageMask& mask);
	// In B_OP_COPY on a 32-bit surface, the pixel DrawCoverage writes for each coverage value,
	// which depends on nothing else; null in every other case.
	const uint32* CopyRamp();

private:
	template <class Access> void _FillSpan(int32 y, int32 left, int32 right);
	template <class Access>
	void _DrawColors(int32 y, int32 left, int32 count, const rgb_color* colors);
	// DrawPixels with fetch(i) giving the run's pixel i.
	template <class Fetch>
	void _DrawPixels(int32 y, int32 left, int32 count, bool opaque, Fetch&& fetch);
	// Draws the values of one row of coverage, `count` of them from pixel (left, y).
	template <class Access>
	void _DrawCoverageRow(int32 y, int32 left, int32 count, const uint8* coverage);
	// DrawCoverage's fast cases on 32-bit surfaces; false when the mode is not one of them.
	bool _DrawPackedCoverage(const IntRect& clip, int32 left, int32 top, const CoverageMask& mask);
	// B_OP_COPY on a 32-bit surface from the mask's copy pixels and kept bits over whole padded
	// rows; false when those rows do not lie wholly inside `clip`.
	bool _DrawCopyPixels(const IntRect& clip, int32 left, int32 top, const CoverageMask& mask);

	bool _IsHighBit(int32 x, int32 y) const
	{
		return (fState.fillPattern.data[y & 7] >> (7 - (x & 7))) & 1;
	}
	// The colour d becomes when source s is drawn over it; `opaque` says whether the source
	// counts as opaque for OVER, ERASE and INVERT. SELECT is handled on stored values.
	rgb_color _Combine(rgb_color source, bool opaque, rgb_color destination) const;
	rgb_color _AlphaOver(rgb_color source, uint32 alpha, rgb_color destination) const;

	Surface& fTarget;
	const DrawState& fState;
	// 1 when every pattern bit is set, 0 when none is, -1 for a mixed pattern.
	int32 fSolid;
	// Whether a fill stores fUniformPixel everywhere, keeps every pixel, or varies by pixel.
	enum class Uniform { kStores, kKeeps, kVaries };
	Uniform fUniform;
	uint32 fUniformPixel;
	bool fComposite;
	uint32 fHighPixel;
	uint32 fLowPixel;
	// CopyRamp(), looked up at the first use.
	const uint32* fRamp;
};

} // namespace saffron::render

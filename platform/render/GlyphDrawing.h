// Rendered glyphs as the cache keeps them, and their drawing through a clip list.
#pragma once

#include <vector>

#include <SupportDefs.h>

#include "Blend.h"
#include "ClipList.h"

namespace saffron::render {

// One glyph's coverage (or a whole string's, laid out in one piece), with what drawing it in
// copy mode needs kept beside it.
struct CachedGlyph {
	// Text drawn in copy mode keeps its pixels for this many pairs of low and high colours.
	static constexpr size_t kTints = 8;

	// The copy mode's pixels for one ramp: CoverageMask::copyPixels.
	struct Tint {
		uint32 low = 0;
		uint32 high = 0;
		std::vector<uint32> pixels;
	};

	// Offset of the coverage's top-left pixel from the origin: right, and up.
	int32 left = 0;
	int32 top = 0;
	int32 width = 0;
	int32 height = 0;
	// The width rounded up to four; the values beyond the width are 0.
	int32 stride = 0;
	std::vector<uint8> coverage;
	// Where the coverage is not 0: drawing touches only these pixels.
	std::vector<CoverageRun> runs;
	// For copy mode: CoverageMask::keptBits, and the tints, the most recently used first.
	std::vector<uint32> kept;
	std::vector<Tint> tints;
	uint64 lastUse = 0;

	// What the glyph counts against a cache's byte limit.
	size_t Bytes() const;
	CoverageMask Mask() const;
	// Fills `runs` from the coverage.
	void FindRuns();
	// The glyph's CoverageMask::copyPixels for `ramp`, made and kept on first use; `_grown`
	// gets the bytes that added.
	const uint32* CopyPixels(const uint32* ramp, size_t& _grown);
};

// A glyph placed in a string being laid out in one piece: its coverage's top-left pixel is
// `left` pixels right of the string's origin and `top` rows above the baseline.
struct GlyphPiece {
	int32 left;
	int32 top;
	const CachedGlyph* glyph;
};

// Draws `glyph` with its coverage's top-left pixel at (left, top), only inside `clip` and
// `visible` (the clip's bounds cut to the surface); adds what it may have changed to `_inked`
// and the bytes the glyph grew by to `_grown`. `copyRamp` is the blend's copy ramp, or null.
void DrawGlyph(Blend& blend, const ClipList& clip, const IntRect& visible, CachedGlyph& glyph,
	int32 left, int32 top, const uint32* copyRamp, IntRect& _inked, size_t& _grown);

// The pieces' coverage in one glyph, each pixel from the last piece inked there, as drawing them
// one by one in B_OP_COPY leaves it. Its left is the column of its first coverage column; its top
// counts rows above the baseline. Empty (no width) when there are no pieces.
CachedGlyph ComposeGlyphs(const std::vector<GlyphPiece>& pieces);

} // namespace saffron::render

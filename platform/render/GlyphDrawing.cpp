// Rendered glyphs: their bookkeeping, their copy-mode tints, drawing them and laying them out.
#include "GlyphDrawing.h"

#include <algorithm>

namespace saffron::render {

namespace {

// Bookkeeping of one cached glyph beside its coverage bytes, for the byte limit.
constexpr size_t kGlyphOverhead = 64;

} // namespace

size_t CachedGlyph::Bytes() const
{
	size_t bytes = coverage.size() + runs.size() * sizeof(CoverageRun) +
		kept.size() * sizeof(uint32) + kGlyphOverhead;
	for (const Tint& tint : tints)
		bytes += tint.pixels.size() * sizeof(uint32) + sizeof(Tint);
	return bytes;
}

CoverageMask CachedGlyph::Mask() const
{
	CoverageMask mask;
	mask.values = coverage.data();
	mask.width = width;
	mask.height = height;
	mask.stride = stride;
	mask.runs = runs.data();
	mask.runCount = int32(runs.size());
	return mask;
}

void CachedGlyph::FindRuns()
{
	for (int32 row = 0; row < height; row++) {
		const uint8* values = coverage.data() + size_t(row) * size_t(stride);
		for (int32 x = 0; x < width;) {
			if (values[x] == 0) {
				x++;
				continue;
			}
			const int32 start = x;
			while (x < width && values[x] != 0)
				x++;
			runs.push_back({row, start, x - start});
		}
	}
}

const uint32* CachedGlyph::CopyPixels(const uint32* ramp, size_t& _grown)
{
	// A ramp runs from the low colour's pixel to the high colour's, which tell it apart. Text
	// mostly comes in the colours of the text before it.
	const uint32 low = ramp[0];
	const uint32 high = ramp[255];
	if (!tints.empty() && tints.front().low == low && tints.front().high == high)
		return tints.front().pixels.data();
	auto tint = std::find_if(
		tints.begin(), tints.end(), [&](const Tint& t) { return t.low == low && t.high == high; });
	if (tint != tints.end()) {
		// The most recently used first, so that text in one colour finds its tint at once.
		std::rotate(tints.begin(), tint, tint + 1);
		return tints.front().pixels.data();
	}
	const size_t before = Bytes();
	if (kept.empty()) {
		kept.resize(coverage.size());
		for (size_t i = 0; i < coverage.size(); i++)
			kept[i] = coverage[i] == 0 ? 0xffffffff : 0;
	}
	// A new tint takes the place of the least recently used one.
	if (tints.size() < kTints)
		tints.emplace_back();
	std::rotate(tints.begin(), tints.end() - 1, tints.end());
	Tint& fresh = tints.front();
	fresh.low = low;
	fresh.high = high;
	fresh.pixels.resize(coverage.size());
	for (size_t i = 0; i < coverage.size(); i++)
		fresh.pixels[i] = coverage[i] != 0 ? ramp[coverage[i]] : 0;
	const size_t after = Bytes();
	if (after > before)
		_grown += after - before;
	return fresh.pixels.data();
}

void DrawGlyph(Blend& blend, const ClipList& clip, const IntRect& visible, CachedGlyph& glyph,
	int32 left, int32 top, const uint32* copyRamp, IntRect& _inked, size_t& _grown)
{
	if (glyph.width == 0 || glyph.height == 0)
		return;
	const IntRect box =
		IntRect(left, top, left + glyph.width - 1, top + glyph.height - 1) & visible;
	if (!box.IsValid())
		return;
	CoverageMask mask = glyph.Mask();
	if (copyRamp != nullptr) {
		mask.copyPixels = glyph.CopyPixels(copyRamp, _grown);
		mask.keptBits = glyph.kept.data();
	}
	// Mostly one rectangle, the visible area itself.
	if (clip.CountRects() == 1) {
		blend.DrawCoverage(visible, left, top, mask);
	} else {
		for (const IntRect& part : clip.RectsInRows(box.top, box.bottom)) {
			if (part.Intersects(box))
				blend.DrawCoverage(part & visible, left, top, mask);
		}
	}
	_inked = _inked.IsValid() ? _inked | box : box;
}

CachedGlyph ComposeGlyphs(const std::vector<GlyphPiece>& pieces)
{
	CachedGlyph glyph;
	if (pieces.empty())
		return glyph;
	// The rows run from `top` rows above the baseline down to `bottom`.
	int32 left = pieces.front().left;
	int32 right = left;
	int32 top = pieces.front().top;
	int32 bottom = top;
	for (const GlyphPiece& piece : pieces) {
		left = std::min(left, piece.left);
		right = std::max(right, piece.left + piece.glyph->width - 1);
		top = std::max(top, piece.top);
		bottom = std::min(bottom, piece.top - piece.glyph->height + 1);
	}
	glyph.left = left;
	glyph.top = top;
	glyph.width = right - left + 1;
	glyph.height = top - bottom + 1;
	glyph.stride = (glyph.width + 3) & ~3;
	glyph.coverage.assign(size_t(glyph.stride) * size_t(glyph.height), 0);
	for (const GlyphPiece& piece : pieces) {
		const CachedGlyph& from = *piece.glyph;
		for (int32 row = 0; row < from.height; row++) {
			const uint8* in = from.coverage.data() + size_t(row) * size_t(from.stride);
			uint8* out = glyph.coverage.data() +
				size_t(top - piece.top + row) * size_t(glyph.stride) + size_t(piece.left - left);
			for (int32 column = 0; column < from.width; column++) {
				if (in[column] != 0)
					out[column] = in[column];
			}
		}
	}
	glyph.FindRuns();
	return glyph;
}

} // namespace saffron::render

// The glyph cache: rendered glyphs and laid-out strings kept per thread shard, and text drawing.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <SupportDefs.h>

#include "ClipList.h"
#include "DrawState.h"
#include "FaceRegistry.h"
#include "Surface.h"

namespace saffron::render {

struct CachedGlyph;

// Vertical metrics in pixels at one size, from the face's design, unhinted.
struct FontMetrics {
	float ascent = 0;
	float descent = 0;
	float leading = 0;
};

// Side bearings of one character as fractions of the size (of the em): left is the left side
// bearing, right is the ink's right edge minus the advance (negative when the ink ends before
// the advance). Both 0 for a character without ink.
struct GlyphEdges {
	float left = 0;
	float right = 0;
};

// Sizes are in pixels ("points are pixels") and may be fractional. Widths are the sums of the
// unhinted advances in floating point, without kerning, so they scale with the size; glyphs
// are FreeType's unhinted anti-aliased coverage, drawn with their origins on whole pixels.
// Text is UTF-8; bytes that are not well-formed draw as U+FFFD and never stop the text.
// Control characters (below U+0020, and U+007F) have no ink and no advance.
//
// Every call is thread-safe, and threads do not wait for each other's drawing: each thread
// draws through one of kShards shards (given out in turn as threads first draw), each with its
// own lock, glyphs, measurements and laid-out strings; only glyphs no shard has rendered yet go
// to the face registry's lock. Rendered glyphs are kept per (face, size, glyph). Short strings
// drawn in B_OP_COPY on 32-bit surfaces are also kept laid out (TextRunCache), so that drawing
// one again (a window redrawing its labels) is one blit; the pixels are the same as glyph by
// glyph. The byte limit holds for everything the shards keep together: the shard that grows past
// it drops its least recently drawn strings and glyphs, never those of the call just made.
class GlyphCache {
public:
	static constexpr size_t kDefaultByteLimit = 4 << 20;
	// Larger sizes are measured but draw no ink: one glyph would outgrow any cache.
	static constexpr float kMaxDrawnSize = 2048;
	static constexpr int32 kShards = 8;

	explicit GlyphCache(size_t byteLimit = kDefaultByteLimit);
	~GlyphCache();

	GlyphCache(const GlyphCache&) = delete;
	GlyphCache& operator=(const GlyphCache&) = delete;

	// The process's cache, shared by every window; made on first use and destroyed when the
	// process exits, so nothing may draw text after main() has returned.
	static GlyphCache& Default();

	// B_OK when FreeType and fontconfig are working; otherwise every face lookup fails.
	status_t InitCheck() const { return fFaces.InitCheck(); }

	// FaceRegistry::FindFace.
	[[nodiscard]] status_t FindFace(const char* family, const char* style, FaceId* _face);
	// One of the standard faces; kNoFace when it is not installed.
	FaceId Standard(StandardFace which);
	// The family and style names of a face; "" for an unknown id.
	std::string FamilyName(FaceId face);
	std::string StyleName(FaceId face);
	// Whether the face has a glyph for the code point.
	bool HasGlyph(FaceId face, uint32 codePoint);

	// Ascent, descent and leading in pixels at `size`; zeros for an unknown face or a size
	// that is not positive.
	FontMetrics Metrics(FaceId face, float size);
	// The unhinted advance of one character in pixels at `size`.
	float CharAdvance(FaceId face, float size, uint32 codePoint);
	// The sum of the advances of the characters of the first `length` bytes of `utf8`
	// (`length` < 0: up to the NUL; a NUL always ends the text). Equal to what DrawString
	// returns for the same arguments.
	float StringWidth(FaceId face, float size, const char* utf8, int32 length);
	GlyphEdges Edges(FaceId face, uint32 codePoint);

	// Draws the text with its baseline's left end at (x, y) in surface coordinates, changing only
	// pixels inside `clip` and the surface, and returns the advance (the same as StringWidth).
	// `_inked`, when given, gets a rectangle holding every pixel that may have changed (empty
	// when none did).
	// The pen x runs in floating point; each glyph's origin is rounded, floor(v + 0.5), to a
	// whole pixel. Coverage is applied as Blend::DrawCoverage describes: in B_OP_COPY the high
	// colour is mixed toward the low colour (the low colour stands for the background), in
	// B_OP_OVER and B_OP_ALPHA over the pixels actually there.
	float DrawString(Surface& target, const ClipList& clip, const DrawState& state, FaceId face,
		float size, float x, float y, const char* utf8, int32 length, IntRect* _inked = nullptr);

	// Bytes of rendered glyphs and laid-out text held now by all the shards, and the limit.
	size_t CachedBytes() const { return fBytes.load(std::memory_order_relaxed); }
	size_t ByteLimit() const { return fByteLimit; }

private:
	struct Strike;
	struct Shard;
	struct CachedDesign;

	// The calling thread's shard.
	Shard& _Shard();

	// The private helpers expect the shard's lock to be held.
	const FaceInfo* _FaceFor(Shard& shard, FaceId face);
	uint32 _GlyphIndex(Shard& shard, const FaceInfo& face, FaceId id, uint32 codePoint);
	// Null for an index the face lacks.
	const GlyphDesign* _Design(Shard& shard, const FaceInfo& face, FaceId id, uint32 glyphIndex);
	float _Advance(Shard& shard, const FaceInfo& face, FaceId id, float scale, uint32 codePoint);
	float _GlyphAdvance(
		Shard& shard, const FaceInfo& face, FaceId id, float scale, uint32 glyphIndex);
	float _Width(Shard& shard, const FaceInfo& face, FaceId id, float scale, const char* text,
		const char* end);
	Strike* _StrikeFor(Shard& shard, FaceId face, float size);
	// The glyph, rendered and kept on first use; `_grown` gets the bytes that added.
	CachedGlyph* _Render(
		Shard& shard, Strike& strike, const FaceInfo& face, uint32 glyphIndex, size_t& _grown);
	// Renders the glyphs of the text and calls place(glyph, left) for each with ink, `left`
	// being the pixel column its coverage starts at; returns the advance.
	template <class Place>
	float _LayOut(Shard& shard, const FaceInfo& known, FaceId face, float size, float x,
		const char* text, const char* end, size_t& _grown, Place&& place);
	// Counts `grown` bytes more and `freed` fewer in the shard; past the limit, evicts.
	void _Account(Shard& shard, size_t grown, size_t freed);
	// Brings the shards down to three quarters of the limit: first shards no thread is drawing
	// with, then the least recently drawn of `shard`'s own, except what its last call used.
	void _Evict(Shard& shard);
	// Drops `shard`'s strings, then its glyphs, least recently drawn first, until the shards
	// hold `goal` bytes; with `keepLast`, what its last call drew stays. Its lock is held.
	void _Drop(Shard& shard, size_t goal, bool keepLast);

	FaceRegistry& fFaces;
	const size_t fByteLimit;
	std::atomic<size_t> fBytes;
	std::unique_ptr<std::optional<Shard>[]> fShards;
};

} // namespace saffron::render

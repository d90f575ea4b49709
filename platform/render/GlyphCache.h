// Fonts: faces found through fontconfig, glyphs rendered by FreeType and cached, text drawing.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <SupportDefs.h>

#include "ClipList.h"
#include "DrawState.h"
#include "Surface.h"

struct FT_LibraryRec_;
struct _FcConfig;

namespace saffron::render {

class Blend;

// A face the cache has loaded; the same file gives the same id for the life of the cache.
typedef int32 FaceId;
constexpr FaceId kNoFace = -1;

// The kit's three standard faces: DejaVu Sans, DejaVu Sans Bold and DejaVu Sans Mono.
enum class StandardFace {
	kPlain,
	kBold,
	kFixed,
};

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
// Every call is thread-safe: one lock guards the faces and the cache, and DrawString holds it
// while it draws (it calls nothing outside this class meanwhile). Rendered glyphs are kept per
// (face, size, glyph) until the cache holds more than its byte limit; then the glyphs least
// recently drawn go first. Short strings drawn in B_OP_COPY on 32-bit surfaces are also kept
// laid out, per face, size, text and pen x, so that drawing one again (a window redrawing its
// labels) is one blit; the pixels are the same as glyph by glyph.
class GlyphCache {
public:
	static constexpr size_t kDefaultByteLimit = 4 << 20;
	// Larger sizes are measured but draw no ink: one glyph would outgrow any cache.
	static constexpr float kMaxDrawnSize = 2048;

	explicit GlyphCache(size_t byteLimit = kDefaultByteLimit);
	~GlyphCache();

	GlyphCache(const GlyphCache&) = delete;
	GlyphCache& operator=(const GlyphCache&) = delete;

	// The process's cache, shared by every window; made on first use and destroyed when the
	// process exits, so nothing may draw text after main() has returned.
	static GlyphCache& Default();

	// B_OK when FreeType and fontconfig are working; otherwise every face lookup fails.
	status_t InitCheck() const { return fInitStatus; }

	// Finds the face fontconfig matches for `family` and `style` (null or "" for the family's
	// regular face), e.g. ("DejaVu Sans", "Bold"). B_NAME_NOT_FOUND when fontconfig offers only
	// a face of another family or style (compared without regard to case); B_BAD_DATA when the
	// file cannot be loaded; B_NO_INIT when InitCheck() failed.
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

	// Bytes of rendered glyphs held now, and the limit.
	size_t CachedBytes();
	size_t ByteLimit() const { return fByteLimit; }

private:
	struct Face;
	struct Glyph;
	struct Strike;
	struct TextRun;
	struct RunKey;
	struct RunKeyHash;
	struct Runs;

	// The private helpers expect fLock to be held.
	status_t _FindFace(const char* family, const char* style, FaceId* _face);
	Face* _FaceFor(FaceId face);
	status_t _LoadFace(
		const char* path, int32 index, const char* family, const char* style, FaceId* _face);
	uint32 _GlyphIndex(Face& face, uint32 codePoint);
	// The design metrics of a glyph, loaded on first use; false for an index the face lacks.
	bool _LoadDesign(Face& face, uint32 glyphIndex);
	float _Advance(Face& face, float scale, uint32 codePoint);
	float _GlyphAdvance(Face& face, float scale, uint32 glyphIndex);
	Strike* _StrikeFor(FaceId faceId, float size);
	// The glyph, rendered and kept on first use.
	Glyph* _Render(Strike& strike, Face& face, uint32 glyphIndex);
	Glyph* _RenderNew(Strike& strike, Face& face, uint32 glyphIndex);
	// The sum of the advances, as DrawString returns it.
	float _Width(Face& face, float scale, const char* text, const char* end);
	// Renders the glyphs of the text and calls place(glyph, left) for each with ink, `left`
	// being the pixel column its coverage starts at; returns the advance.
	template <class Place>
	float _LayOut(Face& known, FaceId face, float size, float x, const char* text, const char* end,
		Place&& place);
	// The text laid out as one piece, made on first use.
	TextRun& _RunFor(
		Face& known, FaceId face, float size, float x, const char* text, const char* end);
	TextRun _MakeRun(
		Face& known, FaceId face, float size, float x, const char* text, const char* end);
	void _DropOldestRun();
	// Draws a glyph or run with its coverage's top-left pixel at (left, top); adds what it may
	// have changed to `inked`.
	void _DrawGlyph(Blend& blend, const ClipList& clip, const IntRect& visible, Glyph& glyph,
		int32 left, int32 top, const uint32* copyRamp, IntRect& inked);
	// The glyph's CoverageMask::copyPixels for `ramp`, kept with the glyph for its next uses.
	const uint32* _CopyPixels(Glyph& glyph, const uint32* ramp);
	// _CopyPixels when the glyph was last drawn in other colours.
	const uint32* _Tint(Glyph& glyph, const uint32* ramp);
	void _Evict();

	const size_t fByteLimit;
	std::mutex fLock;
	status_t fInitStatus;
	FT_LibraryRec_* fLibrary;
	_FcConfig* fConfig;
	std::vector<std::unique_ptr<Face>> fFaces;
	std::unordered_map<uint64, std::unique_ptr<Strike>> fStrikes;
	// Per StandardFace: the face once looked up, kUnknownFace before. Read without the lock:
	// every text call asks for it.
	static constexpr FaceId kUnknownFace = -2;
	std::atomic<FaceId> fStandard[3];
	size_t fBytes;
	uint64 fClock;
	// The strike found last and the size it was asked for; null after an eviction.
	Strike* fLastStrike;
	float fLastSize;
	std::unique_ptr<Runs> fRuns;
};

} // namespace saffron::render

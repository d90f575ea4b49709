// Fonts: fontconfig finds the faces, FreeType measures and renders them, the cache keeps glyphs.
#include "GlyphCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <strings.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "Blend.h"
#include "Utf8.h"

namespace saffron::render {

namespace {

// Bookkeeping of one cached glyph beside its coverage bytes, for the byte limit.
constexpr size_t kGlyphOverhead = 64;

// Text kept laid out: strings of at most this many bytes, at sizes up to this many pixels, and
// this many of them; beyond, text is drawn glyph by glyph.
constexpr int32 kMaxRunBytes = 32;
constexpr float kMaxRunSize = 32;
constexpr size_t kMaxRuns = 512;

uint32 BitsOf(float value)
{
	uint32 bits;
	memcpy(&bits, &value, sizeof(bits));
	return bits;
}

bool IsControl(uint32 codePoint)
{
	return codePoint < 0x20 || codePoint == 0x7f;
}

// Sizes in FreeType's 26.6 fixed point, the precision the glyphs are rendered at.
int32 Size64(float size)
{
	return int32(std::lround(double(size) * 64));
}

bool IsDrawableSize(float size)
{
	return size > 0 && size <= GlyphCache::kMaxDrawnSize;
}

uint64 StrikeKey(FaceId face, int32 size64)
{
	return uint64(uint32(face)) << 32 | uint32(size64);
}

} // namespace

// What a glyph looks like in the face's design units; loaded once per glyph index.
struct GlyphDesign {
	bool loaded = false;
	bool hasInk = false;
	int32 advance = 0;
	int32 left = 0;
	int32 inkRight = 0;
};

struct GlyphCache::Face {
	FT_Face ft = nullptr;
	std::string path;
	int32 index = 0;
	std::string family;
	std::string style;
	float unitsPerEm = 1;
	int32 ascender = 0;
	int32 descender = 0;
	int32 lineHeight = 0;
	// The size FreeType's face is set to now, 26.6; -1 before the first rendering.
	int32 size64 = -1;
	// Glyph index of each code point below 256.
	uint32 latin[256] = {};
	std::vector<GlyphDesign> design;

	~Face()
	{
		if (ft != nullptr)
			FT_Done_Face(ft);
	}
};

struct GlyphCache::Glyph {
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

	// What the glyph counts against the byte limit.
	size_t Bytes() const
	{
		size_t bytes = coverage.size() + runs.size() * sizeof(CoverageRun) +
			kept.size() * sizeof(uint32) + kGlyphOverhead;
		for (const Tint& tint : tints)
			bytes += tint.pixels.size() * sizeof(uint32) + sizeof(Tint);
		return bytes;
	}

	CoverageMask Mask() const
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

	void FindRuns()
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
};

struct GlyphCache::Strike {
	// Glyphs of the lowest indices (Latin text, in the fonts in use) are also found without
	// hashing.
	static constexpr uint32 kDirect = 256;

	FaceId face = kNoFace;
	int32 size64 = 0;
	std::unordered_map<uint32, Glyph> glyphs;
	std::array<Glyph*, kDirect> direct = {};

	void Erase(uint32 glyphIndex)
	{
		if (glyphIndex < kDirect)
			direct[glyphIndex] = nullptr;
		glyphs.erase(glyphIndex);
	}
};

// A string laid out once: the coverage of all its glyphs in one piece, each pixel from the last
// glyph inked there, as drawing them one by one in B_OP_COPY leaves it. Its glyph's left is the
// pixel column of its first coverage column; its top counts rows above the baseline.
struct GlyphCache::TextRun {
	Glyph glyph;
	float advance = 0;
};

// What places a run's pixels: the face, the size and the pen x exactly, and the text.
struct GlyphCache::RunKey {
	FaceId face = kNoFace;
	uint32 sizeBits = 0;
	uint32 xBits = 0;
	int32 length = 0;
	char text[kMaxRunBytes] = {};

	RunKey(FaceId face, float size, float x, const char* utf8, const char* end) :
		face(face),
		sizeBits(BitsOf(size)),
		xBits(BitsOf(x)),
		length(int32(end - utf8))
	{
		memcpy(text, utf8, size_t(length));
	}

	bool operator==(const RunKey& other) const
	{
		return face == other.face && sizeBits == other.sizeBits && xBits == other.xBits &&
			length == other.length && memcmp(text, other.text, size_t(length)) == 0;
	}
};

struct GlyphCache::RunKeyHash {
	size_t operator()(const RunKey& key) const;
};

struct GlyphCache::Runs : std::unordered_map<RunKey, TextRun, RunKeyHash> {};

size_t GlyphCache::RunKeyHash::operator()(const RunKey& key) const
{
	// FNV-1a over the fields and the text's bytes.
	uint64 hash = 14695981039346656037ull;
	auto mix = [&](uint32 value) { hash = (hash ^ value) * 1099511628211ull; };
	mix(uint32(key.face));
	mix(key.sizeBits);
	mix(key.xBits);
	for (int32 i = 0; i < key.length; i++)
		mix(uint8(key.text[i]));
	return size_t(hash);
}

GlyphCache::GlyphCache(size_t byteLimit) :
	fByteLimit(byteLimit),
	fInitStatus(B_NO_INIT),
	fLibrary(nullptr),
	fConfig(nullptr),
	fStandard{kUnknownFace, kUnknownFace, kUnknownFace},
	fBytes(0),
	fClock(0),
	fLastStrike(nullptr),
	fLastSize(0),
	fRuns(std::make_unique<Runs>())
{
	FT_Library library;
	if (FT_Init_FreeType(&library) != 0)
		return;
	fLibrary = library;
	fConfig = FcInitLoadConfigAndFonts();
	if (fConfig == nullptr)
		return;
	fInitStatus = B_OK;
}

GlyphCache::~GlyphCache()
{
	fStrikes.clear();
	fFaces.clear();
	if (fConfig != nullptr)
		FcConfigDestroy(fConfig);
	if (fLibrary != nullptr)
		FT_Done_FreeType(fLibrary);
}

GlyphCache& GlyphCache::Default()
{
	static GlyphCache sDefault;
	return sDefault;
}

status_t GlyphCache::FindFace(const char* family, const char* style, FaceId* _face)
{
	std::scoped_lock lock(fLock);
	return _FindFace(family, style, _face);
}

FaceId GlyphCache::Standard(StandardFace which)
{
	static const char* const kFamilies[3] = {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans Mono"};
	static const char* const kStyles[3] = {nullptr, "Bold", nullptr};
	int32 slot = int32(which);
	FaceId known = fStandard[slot].load(std::memory_order_acquire);
	if (known != kUnknownFace)
		return known;
	std::scoped_lock lock(fLock);
	known = fStandard[slot].load(std::memory_order_relaxed);
	if (known == kUnknownFace) {
		FaceId face;
		known = _FindFace(kFamilies[slot], kStyles[slot], &face) == B_OK ? face : kNoFace;
		fStandard[slot].store(known, std::memory_order_release);
	}
	return known;
}

std::string GlyphCache::FamilyName(FaceId face)
{
	std::scoped_lock lock(fLock);
	Face* known = _FaceFor(face);
	return known != nullptr ? known->family : std::string();
}

std::string GlyphCache::StyleName(FaceId face)
{
	std::scoped_lock lock(fLock);
	Face* known = _FaceFor(face);
	return known != nullptr ? known->style : std::string();
}

bool GlyphCache::HasGlyph(FaceId face, uint32 codePoint)
{
	std::scoped_lock lock(fLock);
	Face* known = _FaceFor(face);
	return known != nullptr && _GlyphIndex(*known, codePoint) != 0;
}

FontMetrics GlyphCache::Metrics(FaceId face, float size)
{
	std::scoped_lock lock(fLock);
	FontMetrics metrics;
	Face* known = _FaceFor(face);
	if (known == nullptr || !(size > 0))
		return metrics;
	float scale = size / known->unitsPerEm;
	metrics.ascent = float(known->ascender) * scale;
	metrics.descent = float(-known->descender) * scale;
	metrics.leading =
		float(std::max(0, known->lineHeight - (known->ascender - known->descender))) * scale;
	return metrics;
}

float GlyphCache::CharAdvance(FaceId face, float size, uint32 codePoint)
{
	std::scoped_lock lock(fLock);
	Face* known = _FaceFor(face);
	if (known == nullptr || !(size > 0))
		return 0;
	return _Advance(*known, size / known->unitsPerEm, codePoint);
}

float GlyphCache::StringWidth(FaceId face, float size, const char* utf8, int32 length)
{
	std::scoped_lock lock(fLock);
	Face* known = _FaceFor(face);
	if (known == nullptr || !(size > 0))
		return 0;
	return _Width(*known, size / known->unitsPerEm, utf8, TextEnd(utf8, length));
}

GlyphEdges GlyphCache::Edges(FaceId face, uint32 codePoint)
{
	std::scoped_lock lock(fLock);
	GlyphEdges edges;
	Face* known = _FaceFor(face);
	if (known == nullptr || IsControl(codePoint))
		return edges;
	uint32 glyphIndex = _GlyphIndex(*known, codePoint);
	if (!_LoadDesign(*known, glyphIndex))
		return edges;
	const GlyphDesign& design = known->design[glyphIndex];
	if (!design.hasInk)
		return edges;
	edges.left = float(design.left) / known->unitsPerEm;
	edges.right = float(design.inkRight - design.advance) / known->unitsPerEm;
	return edges;
}

float GlyphCache::DrawString(Surface& target, const ClipList& clip, const DrawState& state,
	FaceId face, float size, float x, float y, const char* utf8, int32 length, IntRect* _inked)
{
	if (_inked != nullptr)
		*_inked = IntRect();
	std::scoped_lock lock(fLock);
	Face* known = _FaceFor(face);
	if (known == nullptr || !(size > 0))
		return 0;
	const char* end = TextEnd(utf8, length);
	const IntRect visible = clip.Bounds() & target.Bounds();
	if (!visible.IsValid() || !IsDrawableSize(size) || std::isnan(x) || std::isnan(y))
		return _Width(*known, size / known->unitsPerEm, utf8, end);

	Blend blend(target, state);
	const uint32* copyRamp = blend.CopyRamp();
	const int32 baseline = RoundToPixel(y);
	IntRect inked;
	auto draw = [&](Glyph& glyph, int32 left) {
		_DrawGlyph(blend, clip, visible, glyph, left, baseline - glyph.top, copyRamp, inked);
	};
	float advance;
	// Copy mode leaves each pixel as the last glyph inked there says, so a string laid out once
	// draws the same in one piece.
	if (copyRamp != nullptr && end - utf8 <= kMaxRunBytes && size <= kMaxRunSize) {
		TextRun& run = _RunFor(*known, face, size, x, utf8, end);
		draw(run.glyph, run.glyph.left);
		advance = run.advance;
	} else {
		advance = _LayOut(*known, face, size, x, utf8, end, draw);
	}
	if (_inked != nullptr)
		*_inked = inked;
	return advance;
}

float GlyphCache::_Width(Face& face, float scale, const char* text, const char* end)
{
	float width = 0;
	for (const char* cursor = text; cursor < end;)
		width += _Advance(face, scale, NextCodePoint(cursor, end));
	return width;
}

template <class Place>
float GlyphCache::_LayOut(
	Face& known, FaceId face, float size, float x, const char* text, const char* end, Place&& place)
{
	const float scale = size / known.unitsPerEm;
	// Made on the first glyph, so that no strike stays empty.
	Strike* strike = nullptr;
	float advance = 0;
	for (const char* cursor = text; cursor < end;) {
		// Mostly ASCII, whose bytes are their code points.
		const uint8 lead = static_cast<uint8>(*cursor);
		const uint32 codePoint = lead < 0x80 ? (cursor++, lead) : NextCodePoint(cursor, end);
		if (IsControl(codePoint))
			continue;
		const uint32 glyphIndex = _GlyphIndex(known, codePoint);
		const float penX = x + advance;
		advance += _GlyphAdvance(known, scale, glyphIndex);
		if (strike == nullptr)
			strike = _StrikeFor(face, size);
		Glyph* glyph = _Render(*strike, known, glyphIndex);
		if (glyph != nullptr && glyph->width > 0 && glyph->height > 0)
			place(*glyph, RoundToPixel(penX) + glyph->left);
	}
	return advance;
}

GlyphCache::TextRun& GlyphCache::_RunFor(
	Face& known, FaceId face, float size, float x, const char* text, const char* end)
{
	const RunKey key(face, size, x, text, end);
	auto found = fRuns->find(key);
	if (found == fRuns->end()) {
		TextRun run = _MakeRun(known, face, size, x, text, end);
		if (fRuns->size() >= kMaxRuns)
			_DropOldestRun();
		found = fRuns->emplace(key, std::move(run)).first;
		fBytes += found->second.glyph.Bytes();
	}
	Glyph& glyph = found->second.glyph;
	glyph.lastUse = ++fClock;
	// The run was used last, so eviction keeps it.
	if (fBytes > fByteLimit)
		_Evict();
	return found->second;
}

GlyphCache::TextRun GlyphCache::_MakeRun(
	Face& known, FaceId face, float size, float x, const char* text, const char* end)
{
	// Copies of the glyphs' coverage: rendering the next glyph may evict the ones before.
	struct Piece {
		int32 left;
		int32 top;
		int32 width;
		int32 height;
		int32 stride;
		std::vector<uint8> coverage;
	};
	std::vector<Piece> pieces;
	TextRun run;
	run.advance = _LayOut(known, face, size, x, text, end, [&](Glyph& glyph, int32 left) {
		pieces.push_back(
			{left, glyph.top, glyph.width, glyph.height, glyph.stride, glyph.coverage});
	});
	if (pieces.empty())
		return run;

	// The rows run from `top` rows above the baseline down to `bottom`.
	int32 left = pieces.front().left;
	int32 right = left;
	int32 top = pieces.front().top;
	int32 bottom = top;
	for (const Piece& piece : pieces) {
		left = std::min(left, piece.left);
		right = std::max(right, piece.left + piece.width - 1);
		top = std::max(top, piece.top);
		bottom = std::min(bottom, piece.top - piece.height + 1);
	}
	Glyph& glyph = run.glyph;
	glyph.left = left;
	glyph.top = top;
	glyph.width = right - left + 1;
	glyph.height = top - bottom + 1;
	glyph.stride = (glyph.width + 3) & ~3;
	glyph.coverage.assign(size_t(glyph.stride) * size_t(glyph.height), 0);
	for (const Piece& piece : pieces) {
		for (int32 row = 0; row < piece.height; row++) {
			const uint8* from = piece.coverage.data() + size_t(row) * size_t(piece.stride);
			uint8* to = glyph.coverage.data() +
				size_t(top - piece.top + row) * size_t(glyph.stride) + size_t(piece.left - left);
			for (int32 column = 0; column < piece.width; column++) {
				if (from[column] != 0)
					to[column] = from[column];
			}
		}
	}
	glyph.FindRuns();
	return run;
}

void GlyphCache::_DropOldestRun()
{
	// Called only when the cache holds kMaxRuns of them.
	auto oldest = std::min_element(fRuns->begin(), fRuns->end(), [](const auto& a, const auto& b) {
		return a.second.glyph.lastUse < b.second.glyph.lastUse;
	});
	fBytes -= oldest->second.glyph.Bytes();
	fRuns->erase(oldest);
}

void GlyphCache::_DrawGlyph(Blend& blend, const ClipList& clip, const IntRect& visible,
	Glyph& glyph, int32 left, int32 top, const uint32* copyRamp, IntRect& inked)
{
	if (glyph.width == 0 || glyph.height == 0)
		return;
	const IntRect box =
		IntRect(left, top, left + glyph.width - 1, top + glyph.height - 1) & visible;
	if (!box.IsValid())
		return;
	CoverageMask mask = glyph.Mask();
	if (copyRamp != nullptr) {
		mask.copyPixels = _CopyPixels(glyph, copyRamp);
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
	inked = inked.IsValid() ? inked | box : box;
}

size_t GlyphCache::CachedBytes()
{
	std::scoped_lock lock(fLock);
	return fBytes;
}

status_t GlyphCache::_FindFace(const char* family, const char* style, FaceId* _face)
{
	if (fInitStatus != B_OK)
		return B_NO_INIT;
	if (family == nullptr || family[0] == '\0' || _face == nullptr)
		return B_BAD_VALUE;
	bool anyStyle = style == nullptr || style[0] == '\0';

	FcPattern* pattern = FcPatternCreate();
	if (pattern == nullptr)
		return B_NO_MEMORY;
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
	if (!anyStyle)
		FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
	FcConfigSubstitute(fConfig, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcPattern* match = FcFontMatch(fConfig, pattern, &result);
	FcPatternDestroy(pattern);
	if (match == nullptr)
		return B_NAME_NOT_FOUND;

	// fontconfig always offers something; only the asked-for family and style count.
	auto has = [match](const char* object, const char* wanted) {
		FcChar8* value;
		for (int i = 0; FcPatternGetString(match, object, i, &value) == FcResultMatch; i++) {
			if (strcasecmp(reinterpret_cast<const char*>(value), wanted) == 0)
				return true;
		}
		return false;
	};
	status_t status = B_NAME_NOT_FOUND;
	FcChar8* file;
	int index = 0;
	FcChar8* foundStyle = nullptr;
	if (has(FC_FAMILY, family) && (anyStyle || has(FC_STYLE, style)) &&
		FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
		FcPatternGetInteger(match, FC_INDEX, 0, &index);
		FcPatternGetString(match, FC_STYLE, 0, &foundStyle);
		status = _LoadFace(reinterpret_cast<const char*>(file), index, family,
			anyStyle && foundStyle != nullptr ? reinterpret_cast<const char*>(foundStyle)
				: anyStyle                    ? ""
											  : style,
			_face);
	}
	FcPatternDestroy(match);
	return status;
}

GlyphCache::Face* GlyphCache::_FaceFor(FaceId face)
{
	if (face < 0 || face >= FaceId(fFaces.size()))
		return nullptr;
	return fFaces[face].get();
}

status_t GlyphCache::_LoadFace(
	const char* path, int32 index, const char* family, const char* style, FaceId* _face)
{
	for (size_t i = 0; i < fFaces.size(); i++) {
		if (fFaces[i]->path == path && fFaces[i]->index == index) {
			*_face = FaceId(i);
			return B_OK;
		}
	}
	auto face = std::make_unique<Face>();
	if (FT_New_Face(fLibrary, path, index, &face->ft) != 0) {
		face->ft = nullptr;
		return B_BAD_DATA;
	}
	if (!FT_IS_SCALABLE(face->ft) || face->ft->units_per_EM == 0)
		return B_BAD_DATA;
	face->path = path;
	face->index = index;
	face->family = family;
	face->style = style;
	face->unitsPerEm = float(face->ft->units_per_EM);
	face->ascender = face->ft->ascender;
	face->descender = face->ft->descender;
	face->lineHeight = face->ft->height;
	face->design.resize(size_t(face->ft->num_glyphs));
	for (uint32 codePoint = 0; codePoint < 256; codePoint++)
		face->latin[codePoint] = FT_Get_Char_Index(face->ft, codePoint);
	fFaces.push_back(std::move(face));
	*_face = FaceId(fFaces.size() - 1);
	return B_OK;
}

inline uint32 GlyphCache::_GlyphIndex(Face& face, uint32 codePoint)
{
	if (codePoint < 256)
		return face.latin[codePoint];
	return FT_Get_Char_Index(face.ft, codePoint);
}

inline bool GlyphCache::_LoadDesign(Face& face, uint32 glyphIndex)
{
	if (glyphIndex >= face.design.size())
		return false;
	GlyphDesign& design = face.design[glyphIndex];
	if (design.loaded)
		return true;
	design.loaded = true;
	if (FT_Load_Glyph(
			face.ft, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
		return true;
	const FT_Glyph_Metrics& metrics = face.ft->glyph->metrics;
	design.advance = int32(metrics.horiAdvance);
	design.left = int32(metrics.horiBearingX);
	design.inkRight = int32(metrics.horiBearingX + metrics.width);
	design.hasInk = metrics.width > 0 && metrics.height > 0;
	return true;
}

inline float GlyphCache::_Advance(Face& face, float scale, uint32 codePoint)
{
	if (IsControl(codePoint))
		return 0;
	return _GlyphAdvance(face, scale, _GlyphIndex(face, codePoint));
}

inline float GlyphCache::_GlyphAdvance(Face& face, float scale, uint32 glyphIndex)
{
	if (!_LoadDesign(face, glyphIndex))
		return 0;
	return float(face.design[glyphIndex].advance) * scale;
}

GlyphCache::Strike* GlyphCache::_StrikeFor(FaceId faceId, float size)
{
	// Text comes in runs of one face and size.
	if (fLastStrike != nullptr && fLastStrike->face == faceId && fLastSize == size)
		return fLastStrike;
	int32 size64 = Size64(size);
	std::unique_ptr<Strike>& strike = fStrikes[StrikeKey(faceId, size64)];
	if (!strike) {
		strike = std::make_unique<Strike>();
		strike->face = faceId;
		strike->size64 = size64;
	}
	fLastStrike = strike.get();
	fLastSize = size;
	return fLastStrike;
}

inline GlyphCache::Glyph* GlyphCache::_Render(Strike& strike, Face& face, uint32 glyphIndex)
{
	Glyph* known = nullptr;
	if (glyphIndex < Strike::kDirect) {
		known = strike.direct[glyphIndex];
	} else {
		auto found = strike.glyphs.find(glyphIndex);
		if (found != strike.glyphs.end())
			known = &found->second;
	}
	if (known == nullptr)
		return _RenderNew(strike, face, glyphIndex);
	known->lastUse = ++fClock;
	return known;
}

GlyphCache::Glyph* GlyphCache::_RenderNew(Strike& strike, Face& face, uint32 glyphIndex)
{
	if (face.size64 != strike.size64) {
		if (FT_Set_Char_Size(face.ft, 0, strike.size64, 72, 72) != 0)
			return nullptr;
		face.size64 = strike.size64;
	}
	if (FT_Load_Glyph(face.ft, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
		FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
		return nullptr;
	const FT_GlyphSlot slot = face.ft->glyph;
	const FT_Bitmap& bitmap = slot->bitmap;
	Glyph glyph;
	if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr) {
		glyph.left = slot->bitmap_left;
		glyph.top = slot->bitmap_top;
		glyph.width = int32(bitmap.width);
		glyph.height = int32(bitmap.rows);
		glyph.stride = (glyph.width + 3) & ~3;
		glyph.coverage.resize(size_t(glyph.stride) * glyph.height);
		int32 pitch = bitmap.pitch;
		for (int32 row = 0; row < glyph.height; row++) {
			const uint8* from = pitch >= 0
				? bitmap.buffer + size_t(row) * pitch
				: bitmap.buffer + size_t(glyph.height - 1 - row) * size_t(-pitch);
			memcpy(glyph.coverage.data() + size_t(row) * glyph.stride, from, glyph.width);
		}
		glyph.FindRuns();
	}
	glyph.lastUse = ++fClock;
	fBytes += glyph.Bytes();
	Glyph& stored = strike.glyphs.emplace(glyphIndex, std::move(glyph)).first->second;
	if (glyphIndex < Strike::kDirect)
		strike.direct[glyphIndex] = &stored;
	if (fBytes > fByteLimit)
		_Evict();
	return &stored;
}

inline const uint32* GlyphCache::_CopyPixels(Glyph& glyph, const uint32* ramp)
{
	// A ramp runs from the low colour's pixel to the high colour's, which tell it apart. Text
	// mostly comes in the colours of the text before it.
	if (!glyph.tints.empty() && glyph.tints.front().low == ramp[0] &&
		glyph.tints.front().high == ramp[255])
		return glyph.tints.front().pixels.data();
	return _Tint(glyph, ramp);
}

const uint32* GlyphCache::_Tint(Glyph& glyph, const uint32* ramp)
{
	const uint32 low = ramp[0];
	const uint32 high = ramp[255];
	auto tint = std::find_if(glyph.tints.begin(), glyph.tints.end(),
		[&](const Glyph::Tint& t) { return t.low == low && t.high == high; });
	if (tint != glyph.tints.end()) {
		// The most recently used first, so that text in one colour finds its tint at once.
		std::rotate(glyph.tints.begin(), tint, tint + 1);
		return glyph.tints.front().pixels.data();
	}
	const size_t before = glyph.Bytes();
	if (glyph.kept.empty()) {
		glyph.kept.resize(glyph.coverage.size());
		for (size_t i = 0; i < glyph.coverage.size(); i++)
			glyph.kept[i] = glyph.coverage[i] == 0 ? 0xffffffff : 0;
	}
	// A new tint takes the place of the least recently used one.
	if (glyph.tints.size() < Glyph::kTints)
		glyph.tints.emplace_back();
	std::rotate(glyph.tints.begin(), glyph.tints.end() - 1, glyph.tints.end());
	Glyph::Tint& fresh = glyph.tints.front();
	fresh.low = low;
	fresh.high = high;
	fresh.pixels.resize(glyph.coverage.size());
	for (size_t i = 0; i < glyph.coverage.size(); i++)
		fresh.pixels[i] = glyph.coverage[i] != 0 ? ramp[glyph.coverage[i]] : 0;
	fBytes += glyph.Bytes() - before;
	const uint32* pixels = fresh.pixels.data();
	// The glyph was drawn last, so eviction keeps it.
	if (fBytes > fByteLimit)
		_Evict();
	return pixels;
}

void GlyphCache::_Evict()
{
	// Laid-out text goes first, being made again from the glyphs at little cost; the run drawn
	// last stays.
	std::erase_if(*fRuns, [&](const auto& entry) {
		const Glyph& glyph = entry.second.glyph;
		if (glyph.lastUse == fClock)
			return false;
		fBytes -= glyph.Bytes();
		return true;
	});
	// Then the least recently drawn glyphs down to three quarters of the limit, so that eviction
	// stays rare; the glyph drawn last (the one just rendered) always stays.
	struct Entry {
		uint64 lastUse;
		uint64 strike;
		uint32 glyph;
		size_t bytes;
	};
	std::vector<Entry> entries;
	for (auto& [key, strike] : fStrikes) {
		for (auto& [index, glyph] : strike->glyphs) {
			if (glyph.lastUse != fClock)
				entries.push_back({glyph.lastUse, key, index, glyph.Bytes()});
		}
	}
	std::sort(entries.begin(), entries.end(),
		[](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
	size_t goal = fByteLimit / 4 * 3;
	for (const Entry& entry : entries) {
		if (fBytes <= goal)
			break;
		fStrikes[entry.strike]->Erase(entry.glyph);
		fBytes -= entry.bytes;
	}
	std::erase_if(fStrikes, [](const auto& entry) { return entry.second->glyphs.empty(); });
	fLastStrike = nullptr;
}

} // namespace saffron::render

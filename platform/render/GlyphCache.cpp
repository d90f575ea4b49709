// The glyph cache: shards of rendered glyphs, measurements and laid-out strings, and text drawing.
#include "GlyphCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Blend.h"
#include "GlyphDrawing.h"
#include "TextRunCache.h"
#include "Utf8.h"

namespace saffron::render {

namespace {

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

uint64 FaceKey(FaceId face, uint32 value)
{
	return uint64(uint32(face)) << 32 | value;
}

} // namespace

// A glyph's design as a shard keeps it: looked up once from the registry.
struct GlyphCache::CachedDesign {
	bool loaded = false;
	bool exists = false;
	GlyphDesign design;
};

struct GlyphCache::Strike {
	// Glyphs of the lowest indices (Latin text, in the fonts in use) are also found without
	// hashing.
	static constexpr uint32 kDirect = 256;

	FaceId face = kNoFace;
	int32 size64 = 0;
	std::unordered_map<uint32, CachedGlyph> glyphs;
	std::array<CachedGlyph*, kDirect> direct = {};

	void Erase(uint32 glyphIndex)
	{
		if (glyphIndex < kDirect)
			direct[glyphIndex] = nullptr;
		glyphs.erase(glyphIndex);
	}
};

// What the threads given one shard share. Everything is guarded by `lock`.
// Each on cache lines of its own, so that one thread's writes to its shard (the clock, the last
// strike, the lock) never take the line another thread's shard is read from.
struct alignas(64) GlyphCache::Shard {
	// Laid-out strings may take a quarter of the byte limit; glyphs, from which they are made
	// again cheaply, the rest.
	explicit Shard(size_t byteLimit) :
		runs(byteLimit / 4)
	{
	}

	std::mutex lock;
	// By face id: the registry's faces once looked up, and their glyphs' designs.
	std::vector<const FaceInfo*> faces;
	std::vector<std::vector<CachedDesign>> designs;
	// Glyph indices of code points from 256 on, by FaceKey(face, code point).
	std::unordered_map<uint64, uint32> indices;
	std::unordered_map<uint64, std::unique_ptr<Strike>> strikes;
	// The strike found last and the size it was asked for; null after an eviction.
	Strike* lastStrike = nullptr;
	float lastSize = 0;
	TextRunCache runs;
	size_t bytes = 0;
	uint64 clock = 0;
};

GlyphCache::GlyphCache(size_t byteLimit) :
	fFaces(FaceRegistry::Default()),
	fByteLimit(byteLimit),
	fBytes(0),
	fShards(std::make_unique<std::optional<Shard>[]>(kShards))
{
	for (int32 i = 0; i < kShards; i++)
		fShards[i].emplace(byteLimit);
}

GlyphCache::~GlyphCache() = default;

GlyphCache& GlyphCache::Default()
{
	static GlyphCache sDefault;
	return sDefault;
}

GlyphCache::Shard& GlyphCache::_Shard()
{
	// Threads take the shards in turn as they first draw, so that a few windows drawing at once
	// each have one of their own.
	static std::atomic<uint32> sNextSlot{0};
	thread_local const uint32 tSlot = sNextSlot.fetch_add(1, std::memory_order_relaxed) % kShards;
	return *fShards[tSlot];
}

status_t GlyphCache::FindFace(const char* family, const char* style, FaceId* _face)
{
	return fFaces.FindFace(family, style, _face);
}

FaceId GlyphCache::Standard(StandardFace which)
{
	return fFaces.Standard(which);
}

std::string GlyphCache::FamilyName(FaceId face)
{
	const FaceInfo* known = fFaces.Face(face);
	return known != nullptr ? known->family : std::string();
}

std::string GlyphCache::StyleName(FaceId face)
{
	const FaceInfo* known = fFaces.Face(face);
	return known != nullptr ? known->style : std::string();
}

bool GlyphCache::HasGlyph(FaceId face, uint32 codePoint)
{
	Shard& shard = _Shard();
	std::scoped_lock lock(shard.lock);
	const FaceInfo* known = _FaceFor(shard, face);
	return known != nullptr && _GlyphIndex(shard, *known, face, codePoint) != 0;
}

FontMetrics GlyphCache::Metrics(FaceId face, float size)
{
	Shard& shard = _Shard();
	std::scoped_lock lock(shard.lock);
	FontMetrics metrics;
	const FaceInfo* known = _FaceFor(shard, face);
	if (known == nullptr || !(size > 0))
		return metrics;
	const float scale = size / known->unitsPerEm;
	metrics.ascent = float(known->ascender) * scale;
	metrics.descent = float(-known->descender) * scale;
	metrics.leading =
		float(std::max(0, known->lineHeight - (known->ascender - known->descender))) * scale;
	return metrics;
}

float GlyphCache::CharAdvance(FaceId face, float size, uint32 codePoint)
{
	Shard& shard = _Shard();
	std::scoped_lock lock(shard.lock);
	const FaceInfo* known = _FaceFor(shard, face);
	if (known == nullptr || !(size > 0))
		return 0;
	return _Advance(shard, *known, face, size / known->unitsPerEm, codePoint);
}

float GlyphCache::StringWidth(FaceId face, float size, const char* utf8, int32 length)
{
	Shard& shard = _Shard();
	std::scoped_lock lock(shard.lock);
	const FaceInfo* known = _FaceFor(shard, face);
	if (known == nullptr || !(size > 0))
		return 0;
	return _Width(shard, *known, face, size / known->unitsPerEm, utf8, TextEnd(utf8, length));
}

GlyphEdges GlyphCache::Edges(FaceId face, uint32 codePoint)
{
	Shard& shard = _Shard();
	std::scoped_lock lock(shard.lock);
	GlyphEdges edges;
	const FaceInfo* known = _FaceFor(shard, face);
	if (known == nullptr || IsControl(codePoint))
		return edges;
	const GlyphDesign* design =
		_Design(shard, *known, face, _GlyphIndex(shard, *known, face, codePoint));
	if (design == nullptr || !design->hasInk)
		return edges;
	edges.left = float(design->left) / known->unitsPerEm;
	edges.right = float(design->inkRight - design->advance) / known->unitsPerEm;
	return edges;
}

float GlyphCache::DrawString(Surface& target, const ClipList& clip, const DrawState& state,
	FaceId face, float size, float x, float y, const char* utf8, int32 length, IntRect* _inked)
{
	if (_inked != nullptr)
		*_inked = IntRect();
	Shard& shard = _Shard();
	std::scoped_lock lock(shard.lock);
	const FaceInfo* known = _FaceFor(shard, face);
	if (known == nullptr || !(size > 0))
		return 0;
	const char* end = TextEnd(utf8, length);
	const IntRect visible = clip.Bounds() & target.Bounds();
	if (!visible.IsValid() || !IsDrawableSize(size) || std::isnan(x) || std::isnan(y))
		return _Width(shard, *known, face, size / known->unitsPerEm, utf8, end);

	Blend blend(target, state);
	const uint32* copyRamp = blend.CopyRamp();
	const int32 baseline = RoundToPixel(y);
	IntRect inked;
	size_t grown = 0;
	size_t freed = 0;
	auto draw = [&](CachedGlyph& glyph, int32 left) {
		DrawGlyph(blend, clip, visible, glyph, left, baseline - glyph.top, copyRamp, inked, grown);
	};
	float advance;
	// Copy mode leaves each pixel as the last glyph inked there says, so a string laid out once
	// draws the same in one piece.
	TextRun* run = nullptr;
	if (copyRamp != nullptr && end - utf8 <= TextRunCache::kMaxBytes &&
		size <= TextRunCache::kMaxSize) {
		const TextRunCache::Key key(face, size, x, utf8, end);
		run = shard.runs.Find(key, freed);
		if (run == nullptr && shard.runs.Admits(key)) {
			TextRun made;
			std::vector<GlyphPiece> pieces;
			made.advance = _LayOut(shard, *known, face, size, x, utf8, end, grown,
				[&](CachedGlyph& glyph, int32 left) {
					pieces.push_back({left, glyph.top, &glyph});
				});
			made.glyph = ComposeGlyphs(pieces);
			grown += made.glyph.Bytes();
			run = &shard.runs.Insert(key, std::move(made));
		}
	}
	if (run != nullptr) {
		run->glyph.lastUse = ++shard.clock;
		draw(run->glyph, run->glyph.left);
		advance = run->advance;
	} else {
		advance = _LayOut(shard, *known, face, size, x, utf8, end, grown, draw);
	}
	_Account(shard, grown, freed);
	if (_inked != nullptr)
		*_inked = inked;
	return advance;
}

const FaceInfo* GlyphCache::_FaceFor(Shard& shard, FaceId face)
{
	if (face < 0)
		return nullptr;
	if (size_t(face) < shard.faces.size() && shard.faces[face] != nullptr)
		return shard.faces[face];
	const FaceInfo* known = fFaces.Face(face);
	if (known == nullptr)
		return nullptr;
	if (shard.faces.size() <= size_t(face)) {
		shard.faces.resize(size_t(face) + 1, nullptr);
		shard.designs.resize(size_t(face) + 1);
	}
	shard.faces[face] = known;
	shard.designs[face].resize(size_t(known->glyphCount));
	return known;
}

inline uint32 GlyphCache::_GlyphIndex(
	Shard& shard, const FaceInfo& face, FaceId id, uint32 codePoint)
{
	if (codePoint < 256)
		return face.latin[codePoint];
	const uint64 key = FaceKey(id, codePoint);
	auto found = shard.indices.find(key);
	if (found != shard.indices.end())
		return found->second;
	const uint32 index = fFaces.GlyphIndex(face, codePoint);
	shard.indices.emplace(key, index);
	return index;
}

inline const GlyphDesign* GlyphCache::_Design(
	Shard& shard, const FaceInfo& face, FaceId id, uint32 glyphIndex)
{
	std::vector<CachedDesign>& designs = shard.designs[id];
	if (glyphIndex >= designs.size())
		return nullptr;
	CachedDesign& cached = designs[glyphIndex];
	if (!cached.loaded) {
		cached.exists = fFaces.Design(face, glyphIndex, cached.design);
		cached.loaded = true;
	}
	return cached.exists ? &cached.design : nullptr;
}

inline float GlyphCache::_Advance(
	Shard& shard, const FaceInfo& face, FaceId id, float scale, uint32 codePoint)
{
	if (IsControl(codePoint))
		return 0;
	return _GlyphAdvance(shard, face, id, scale, _GlyphIndex(shard, face, id, codePoint));
}

inline float GlyphCache::_GlyphAdvance(
	Shard& shard, const FaceInfo& face, FaceId id, float scale, uint32 glyphIndex)
{
	const GlyphDesign* design = _Design(shard, face, id, glyphIndex);
	return design != nullptr ? float(design->advance) * scale : 0;
}

float GlyphCache::_Width(
	Shard& shard, const FaceInfo& face, FaceId id, float scale, const char* text, const char* end)
{
	float width = 0;
	for (const char* cursor = text; cursor < end;)
		width += _Advance(shard, face, id, scale, NextCodePoint(cursor, end));
	return width;
}

template <class Place>
float GlyphCache::_LayOut(Shard& shard, const FaceInfo& known, FaceId face, float size, float x,
	const char* text, const char* end, size_t& _grown, Place&& place)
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
		const uint32 glyphIndex = _GlyphIndex(shard, known, face, codePoint);
		const float penX = x + advance;
		advance += _GlyphAdvance(shard, known, face, scale, glyphIndex);
		if (strike == nullptr)
			strike = _StrikeFor(shard, face, size);
		CachedGlyph* glyph = _Render(shard, *strike, known, glyphIndex, _grown);
		if (glyph != nullptr && glyph->width > 0 && glyph->height > 0)
			place(*glyph, RoundToPixel(penX) + glyph->left);
	}
	return advance;
}

GlyphCache::Strike* GlyphCache::_StrikeFor(Shard& shard, FaceId faceId, float size)
{
	// Text comes in runs of one face and size.
	if (shard.lastStrike != nullptr && shard.lastStrike->face == faceId && shard.lastSize == size)
		return shard.lastStrike;
	const int32 size64 = Size64(size);
	std::unique_ptr<Strike>& strike = shard.strikes[FaceKey(faceId, uint32(size64))];
	if (!strike) {
		strike = std::make_unique<Strike>();
		strike->face = faceId;
		strike->size64 = size64;
	}
	shard.lastStrike = strike.get();
	shard.lastSize = size;
	return shard.lastStrike;
}

inline CachedGlyph* GlyphCache::_Render(
	Shard& shard, Strike& strike, const FaceInfo& face, uint32 glyphIndex, size_t& _grown)
{
	CachedGlyph* known = nullptr;
	if (glyphIndex < Strike::kDirect) {
		known = strike.direct[glyphIndex];
	} else {
		auto found = strike.glyphs.find(glyphIndex);
		if (found != strike.glyphs.end())
			known = &found->second;
	}
	if (known == nullptr) {
		RenderedGlyph rendered;
		if (!fFaces.Render(face, strike.size64, glyphIndex, rendered))
			return nullptr;
		CachedGlyph glyph;
		glyph.left = rendered.left;
		glyph.top = rendered.top;
		glyph.width = rendered.width;
		glyph.height = rendered.height;
		glyph.stride = rendered.stride;
		glyph.coverage = std::move(rendered.coverage);
		glyph.FindRuns();
		_grown += glyph.Bytes();
		known = &strike.glyphs.emplace(glyphIndex, std::move(glyph)).first->second;
		if (glyphIndex < Strike::kDirect)
			strike.direct[glyphIndex] = known;
	}
	known->lastUse = ++shard.clock;
	return known;
}

void GlyphCache::_Account(Shard& shard, size_t grown, size_t freed)
{
	// Most calls find everything kept: they leave the count that every shard shares alone.
	if (grown == 0 && freed == 0)
		return;
	shard.bytes += grown;
	shard.bytes -= std::min(freed, shard.bytes);
	const size_t total = fBytes.fetch_add(grown, std::memory_order_relaxed) + grown;
	fBytes.fetch_sub(std::min(freed, total), std::memory_order_relaxed);
	if (total - std::min(freed, total) > fByteLimit)
		_Evict(shard);
}

void GlyphCache::_Evict(Shard& shard)
{
	const size_t goal = fByteLimit / 4 * 3;
	for (int32 i = 0; i < kShards && CachedBytes() > goal; i++) {
		Shard& other = *fShards[i];
		if (&other == &shard)
			continue;
		// A shard in use is left to the thread drawing with it.
		std::unique_lock lock(other.lock, std::try_to_lock);
		if (lock.owns_lock())
			_Drop(other, goal, false);
	}
	if (CachedBytes() > goal)
		_Drop(shard, goal, true);
}

void GlyphCache::_Drop(Shard& shard, size_t goal, bool keepLast)
{
	size_t freed = 0;
	auto over = [&]() {
		const size_t total = CachedBytes();
		return total - std::min(freed, total) > goal;
	};
	// Laid-out text goes first, being made again from the glyphs at little cost.
	const TextRun* keep = keepLast ? shard.runs.Newest() : nullptr;
	while (over()) {
		const size_t dropped = shard.runs.DropOldest(keep);
		if (dropped == 0)
			break;
		freed += dropped;
	}
	if (over()) {
		struct Entry {
			uint64 lastUse;
			uint64 strike;
			uint32 glyph;
			size_t bytes;
		};
		std::vector<Entry> entries;
		for (auto& [key, strike] : shard.strikes) {
			for (auto& [index, glyph] : strike->glyphs) {
				if (!keepLast || glyph.lastUse != shard.clock)
					entries.push_back({glyph.lastUse, key, index, glyph.Bytes()});
			}
		}
		std::sort(entries.begin(), entries.end(),
			[](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
		for (const Entry& entry : entries) {
			if (!over())
				break;
			shard.strikes[entry.strike]->Erase(entry.glyph);
			freed += entry.bytes;
		}
		std::erase_if(
			shard.strikes, [](const auto& entry) { return entry.second->glyphs.empty(); });
		shard.lastStrike = nullptr;
	}
	shard.bytes -= std::min(freed, shard.bytes);
	fBytes.fetch_sub(std::min(freed, CachedBytes()), std::memory_order_relaxed);
}

} // namespace saffron::render

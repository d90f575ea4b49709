// Short strings kept laid out in one piece, so that drawing one again is one blit.
#pragma once

#include <array>
#include <list>
#include <unordered_map>

#include <SupportDefs.h>

#include "FaceRegistry.h"
#include "GlyphDrawing.h"

namespace saffron::render {

// A string laid out once, and the pen advance it makes.
struct TextRun {
	CachedGlyph glyph;
	float advance = 0;
};

// The runs of one glyph cache shard, the most recently used first. Lookups come in rounds of
// kMaxRuns; at the end of each, the runs not drawn during it go. A string is kept, while there
// is room (by count and within the byte budget), when it is drawn again while it is still
// remembered among the strings lately turned away (kTurnedAway of them, by hash): its first
// drawing goes glyph by glyph. So strings drawn once each (a long list scrolled by) are never
// laid out for nothing, however they mix with strings drawn again and again, and a working set
// larger than the cache draws glyph by glyph instead of being laid out on every drawing.
class TextRunCache {
public:
	// Strings of at most this many bytes, at sizes up to this many pixels, this many of them.
	static constexpr int32 kMaxBytes = 32;
	static constexpr float kMaxSize = 32;
	static constexpr size_t kMaxRuns = 512;
	static constexpr size_t kTurnedAway = 1024;

	// What places a run's pixels: the face, the size and the pen x exactly, and the text.
	struct Key {
		Key(FaceId face, float size, float x, const char* utf8, const char* end);
		bool operator==(const Key& other) const;

		FaceId face;
		uint32 sizeBits;
		uint32 xBits;
		int32 length;
		char text[kMaxBytes];
		size_t hash;
	};

	// Runs are kept while their bytes stay below `budget`.
	explicit TextRunCache(size_t budget) :
		fBudget(budget)
	{
	}

	// The run kept for `key`, made the most recently used; null when there is none. `_freed`
	// gets the bytes of the runs this lookup's round dropped.
	TextRun* Find(const Key& key, size_t& _freed);
	// Whether the string of `key`, just looked up and not found, is worth keeping; one that is
	// not is remembered as turned away.
	bool Admits(const Key& key);
	// Keeps `run` for `key`, which must not be kept yet.
	TextRun& Insert(const Key& key, TextRun&& run);
	// Drops the least recently used run unless it is `keep` (which may be null); returns the
	// bytes freed, 0 when nothing was dropped.
	size_t DropOldest(const TextRun* keep);
	size_t Count() const { return fIndex.size(); }
	// The run found or kept last; null when there is none.
	const TextRun* Newest() const { return fRuns.empty() ? nullptr : &fRuns.front().run; }

private:
	struct KeyHash {
		size_t operator()(const Key& key) const { return key.hash; }
	};
	struct Entry {
		Key key;
		TextRun run;
		// The lookup that found it last.
		uint64 lastLookup;
		// What it counts against the budget: its bytes with the copy-mode pixels of one tint,
		// which its first drawing adds.
		size_t budgeted;
	};

	const size_t fBudget;
	size_t fBytes = 0;
	uint64 fLookups = 0;
	uint64 fLastRound = 0;
	// Hashes of strings turned away, each in the slot its hash picks; 0 for none.
	std::array<size_t, kTurnedAway> fTurnedAway = {};
	std::list<Entry> fRuns;
	std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> fIndex;
};

} // namespace saffron::render

// Short strings kept laid out: a recency list with an index, and a memory of strings turned away.
#include "TextRunCache.h"

#include <algorithm>
#include <cstring>

namespace saffron::render {

namespace {

// Runs sit in fRuns from most to least recently used, and fIndex finds them by key, so each
// insertion or removal must change both along with fBytes. Insert expects a key that Find has just
// missed, since it does not look for a duplicate. Sizes and positions are compared by their bits,
// which makes 0.0 and -0.0 different keys.
uint32 BitsOf(float value)
{
	uint32 bits;
	memcpy(&bits, &value, sizeof(bits));
	return bits;
}

} // namespace

TextRunCache::Key::Key(FaceId face, float size, float x, const char* utf8, const char* end) :
	face(face),
	sizeBits(BitsOf(size)),
	xBits(BitsOf(x)),
	length(int32(end - utf8))
{
	memcpy(text, utf8, size_t(length));
	// FNV-1a over the fields and the text's bytes.
	uint64 value = 14695981039346656037ull;
	auto mix = [&](uint32 part) { value = (value ^ part) * 1099511628211ull; };
	mix(uint32(face));
	mix(sizeBits);
	mix(xBits);
	for (int32 i = 0; i < length; i++)
		mix(uint8(text[i]));
	hash = size_t(value);
}

bool TextRunCache::Key::operator==(const Key& other) const
{
	return hash == other.hash && face == other.face && sizeBits == other.sizeBits &&
		xBits == other.xBits && length == other.length &&
		memcmp(text, other.text, size_t(length)) == 0;
}

TextRun* TextRunCache::Find(const Key& key, size_t& _freed)
{
	_freed = 0;
	fLookups++;
	// Once kMaxRuns lookups have passed, runs not found or inserted since the previous round are
	// dropped.
	if (fLookups - fLastRound >= kMaxRuns) {
		for (auto entry = fRuns.begin(); entry != fRuns.end();) {
			if (entry->lastLookup > fLastRound) {
				++entry;
				continue;
			}
			_freed += entry->run.glyph.Bytes();
			fBytes -= std::min(entry->budgeted, fBytes);
			fIndex.erase(entry->key);
			entry = fRuns.erase(entry);
		}
		fLastRound = fLookups;
	}
	auto found = fIndex.find(key);
	if (found == fIndex.end())
		return nullptr;
	found->second->lastLookup = fLookups;
	// Splicing relinks the node without moving the run, so the iterators in fIndex stay valid.
	fRuns.splice(fRuns.begin(), fRuns, found->second);
	return &found->second->run;
}

bool TextRunCache::Admits(const Key& key)
{
	if (fIndex.size() >= kMaxRuns || fBytes >= fBudget)
		return false;
	size_t& slot = fTurnedAway[key.hash % kTurnedAway];
	// A string is admitted on its second request; another hash landing in the same slot in between
	// makes it start over.
	if (slot == key.hash) {
		slot = 0;
		return true;
	}
	slot = key.hash;
	return false;
}

TextRun& TextRunCache::Insert(const Key& key, TextRun&& run)
{
	// Each coverage element is charged two extra uint32, so 100 elements add 800 bytes. The sum is
	// stored to take the same amount off later.
	const size_t budgeted = run.glyph.Bytes() + run.glyph.coverage.size() * 2 * sizeof(uint32);
	fBytes += budgeted;
	fRuns.push_front(Entry{key, std::move(run), fLookups, budgeted});
	fIndex.emplace(key, fRuns.begin());
	return fRuns.front().run;
}

size_t TextRunCache::DropOldest(const TextRun* keep)
{
	if (fRuns.empty() || &fRuns.back().run == keep)
		return 0;
	// Read before pop_back destroys the run.
	const size_t freed = fRuns.back().run.glyph.Bytes();
	fBytes -= std::min(fRuns.back().budgeted, fBytes);
	fIndex.erase(fRuns.back().key);
	fRuns.pop_back();
	return freed;
}

} // namespace saffron::render

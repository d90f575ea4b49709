// The content rules of the shared MIME database ('magic' files), and matching data against them.
#pragma once

#include <string>
#include <vector>

#include <SupportDefs.h>

namespace saffron::mime {

// The rules of one or more magic files, highest priority first.
class Magic {
public:
	// Adds the rules of a magic file's bytes; B_BAD_DATA when it is not one. Rules read before
	// a damaged part are kept. Files added later rank after earlier ones of the same priority.
	status_t Add(const std::string& file);

	// The type of the highest-priority rule that `data` matches, or empty.
	std::string TypeFor(const uint8* data, size_t size) const;
	// Whether the rules of `type` match `data`.
	bool Matches(const std::string& type, const uint8* data, size_t size) const;
	// How many leading bytes of a file the rules can look at.
	size_t Extent() const { return fExtent; }
	// The types that have rules.
	std::vector<std::string> Types() const;

private:
	// One test: `value` (under `mask`, when set) found at an offset in [offset, offset + range).
	struct Matchlet {
		uint32 indent;
		uint32 offset;
		uint32 range;
		std::string value;
		std::string mask;
	};
	struct Section {
		int32 priority;
		std::string type;
		// In file order; a matchlet's children follow it with a deeper indent.
		std::vector<Matchlet> matchlets;
	};

	static bool _Matches(const Section& section, const uint8* data, size_t size);
	static bool _MatchesFrom(
		const std::vector<Matchlet>& matchlets, size_t index, const uint8* data, size_t size);
	static bool _MatchesAt(const Matchlet& matchlet, const uint8* data, size_t size);

	std::vector<Section> fSections;
	size_t fExtent = 0;
};

} // namespace saffron::mime

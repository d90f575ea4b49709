// Magic files as the shared MIME database writes them, and the data they recognise.
#include "MimeMagicPrivate.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>

namespace saffron::mime {

namespace {

// The header contains a NUL, so its length is taken from the array without the closing terminator:
// 12 bytes. A strlen would stop after 10.
constexpr char kHeader[] = "MIME-Magic\0\n";
constexpr size_t kHeaderLength = sizeof(kHeader) - 1;
// Files are read this far at most, whatever a rule asks for.
constexpr size_t kMaxExtent = 1 << 20;

// A decimal number of at most nine digits at `position`, which moves past it.
bool ReadNumber(const std::string& file, size_t* position, uint32* value)
{
	size_t digits = 0;
	uint32 number = 0;
	while (*position < file.size() && file[*position] >= '0' && file[*position] <= '9') {
		// Nine digits give at most 999999999, which fits a uint32, so the sum below cannot
		// overflow.
		if (++digits > 9)
			return false;
		number = number * 10 + static_cast<uint32>(file[*position] - '0');
		(*position)++;
	}
	*value = number;
	return digits > 0;
}

} // namespace

// Parses by position, not by lines, because a value is binary and may itself contain newlines.
// Damage ends the loop with B_BAD_DATA, but the sections gathered up to there are still merged
// below.
status_t Magic::Add(const std::string& file)
{
	if (file.compare(0, kHeaderLength, kHeader, kHeaderLength) != 0)
		return B_BAD_DATA;
	std::vector<Section> sections;
	status_t status = B_OK;
	size_t at = kHeaderLength;
	while (at < file.size()) {
		if (file[at] == '[') {
			// "[priority:type]\n"
			at++;
			uint32 priority;
			const size_t close = file.find("]\n", at);
			if (!ReadNumber(file, &at, &priority) || at >= file.size() || file[at] != ':' ||
				close == std::string::npos) {
				status = B_BAD_DATA;
				break;
			}
			sections.push_back(
				Section{static_cast<int32>(priority), file.substr(at + 1, close - at - 1), {}});
			at = close + 2;
			continue;
		}
		// "[indent]>offset=<length: 2 bytes, big-endian><value>[&mask][~word size][+range]\n"
		if (sections.empty()) {
			status = B_BAD_DATA;
			break;
		}
		// The defaults apply when parts are left out: indent 0 for a top-level rule, and range 1
		// for a test at the offset alone.
		Matchlet matchlet{0, 0, 1, {}, {}};
		if (file[at] != '>' && !ReadNumber(file, &at, &matchlet.indent)) {
			status = B_BAD_DATA;
			break;
		}
		// The three bytes asked for are the '=' and the two length bytes. The ++ steps past the
		// '>' before the offset is read.
		if (at >= file.size() || file[at++] != '>' || !ReadNumber(file, &at, &matchlet.offset) ||
			at + 3 > file.size() || file[at] != '=') {
			status = B_BAD_DATA;
			break;
		}
		// The bytes 0x01 0x04 mean 1 << 8 | 4, a value of 260 bytes.
		const size_t length = static_cast<size_t>(static_cast<uint8>(file[at + 1])) << 8 |
			static_cast<uint8>(file[at + 2]);
		at += 3;
		if (at + length > file.size()) {
			status = B_BAD_DATA;
			break;
		}
		matchlet.value = file.substr(at, length);
		at += length;
		// The mask has no length of its own; it is as long as the value.
		if (at < file.size() && file[at] == '&') {
			if (at + 1 + length > file.size()) {
				status = B_BAD_DATA;
				break;
			}
			matchlet.mask = file.substr(at + 1, length);
			at += 1 + length;
		}
		uint32 wordSize = 1;
		if (at < file.size() && file[at] == '~') {
			at++;
			if (!ReadNumber(file, &at, &wordSize)) {
				status = B_BAD_DATA;
				break;
			}
		}
		if (at < file.size() && file[at] == '+') {
			at++;
			if (!ReadNumber(file, &at, &matchlet.range) || matchlet.range == 0) {
				status = B_BAD_DATA;
				break;
			}
		}
		if (at >= file.size() || file[at] != '\n') {
			// A part this reader does not know: the line is ignored, as the format asks.
			const size_t end = file.find('\n', at);
			at = end == std::string::npos ? file.size() : end + 1;
			continue;
		}
		at++;
		// Values of wider words are written big-endian; this machine may read them otherwise.
		if (std::endian::native == std::endian::little && (wordSize == 2 || wordSize == 4) &&
			length % wordSize == 0) {
			// Reverses the bytes within each word: with a word size of 2, 12 34 56 78 becomes 34
			// 12 78 56. The mask is turned the same way, so its bytes stay with those of the
			// value.
			for (size_t i = 0; i < length; i += wordSize) {
				std::reverse(matchlet.value.begin() + i, matchlet.value.begin() + i + wordSize);
				if (!matchlet.mask.empty())
					std::reverse(matchlet.mask.begin() + i, matchlet.mask.begin() + i + wordSize);
			}
		}
		// The end of the last place tested: offset 4, range 3 and length 2 start at 6 at the
		// latest and reach up to byte 8.
		const uint64 end = uint64(matchlet.offset) + matchlet.range - 1 + length;
		fExtent = std::max(fExtent, static_cast<size_t>(std::min<uint64>(end, kMaxExtent)));
		sections.back().matchlets.push_back(std::move(matchlet));
	}
	fSections.insert(fSections.end(), std::make_move_iterator(sections.begin()),
		std::make_move_iterator(sections.end()));
	// The sort must be stable, or sections of equal priority would lose the order in which their
	// files were added.
	std::stable_sort(fSections.begin(), fSections.end(),
		[](const Section& a, const Section& b) { return a.priority > b.priority; });
	return status;
}

std::string Magic::TypeFor(const uint8* data, size_t size) const
{
	for (const Section& section : fSections) {
		if (_Matches(section, data, size))
			return section.type;
	}
	return std::string();
}

// A type may have several sections, so the search goes on when one of them does not match.
bool Magic::Matches(const std::string& type, const uint8* data, size_t size) const
{
	for (const Section& section : fSections) {
		if (section.type == type && _Matches(section, data, size))
			return true;
	}
	return false;
}

std::vector<std::string> Magic::Types() const
{
	std::set<std::string> types;
	for (const Section& section : fSections)
		types.insert(section.type);
	return std::vector<std::string>(types.begin(), types.end());
}

bool Magic::_Matches(const Section& section, const uint8* data, size_t size)
{
	// Top-level matchlets are alternatives: one that holds is enough. Deeper ones are reached
	// through their parents.
	for (size_t i = 0; i < section.matchlets.size(); i++) {
		if (section.matchlets[i].indent == 0 && _MatchesFrom(section.matchlets, i, data, size))
			return true;
	}
	return false;
}

// A matchlet holds when it matches and, if it has children, one of them holds.
bool Magic::_MatchesFrom(
	const std::vector<Matchlet>& matchlets, size_t index, const uint8* data, size_t size)
{
	const Matchlet& matchlet = matchlets[index];
	if (!_MatchesAt(matchlet, data, size))
		return false;
	bool hasChildren = false;
	// The first matchlet that is not indented deeper ends the subtree. With indents 0, 1, 2, 1, 0
	// the children of the first are the second and the fourth; the third is tried through the
	// second.
	for (size_t i = index + 1; i < matchlets.size() && matchlets[i].indent > matchlet.indent; i++) {
		if (matchlets[i].indent != matchlet.indent + 1)
			continue;
		hasChildren = true;
		if (_MatchesFrom(matchlets, i, data, size))
			return true;
	}
	// A matchlet without children holds by its own match; one whose children all failed does not.
	return !hasChildren;
}

bool Magic::_MatchesAt(const Matchlet& matchlet, const uint8* data, size_t size)
{
	const size_t length = matchlet.value.size();
	const auto* value = reinterpret_cast<const uint8*>(matchlet.value.data());
	const auto* mask = reinterpret_cast<const uint8*>(matchlet.mask.data());
	for (uint64 start = matchlet.offset; start < uint64(matchlet.offset) + matchlet.range;
		 start++) {
		// Later starts reach even further, so the first one that runs past the data ends the
		// search.
		if (start + length > size)
			return false;
		const uint8* at = data + start;
		bool equal;
		if (matchlet.mask.empty()) {
			equal = memcmp(at, value, length) == 0;
		} else {
			equal = true;
			// Both sides are masked, so bits outside the mask make no difference even when the
			// value has them set.
			for (size_t i = 0; i < length && equal; i++)
				equal = (at[i] & mask[i]) == (value[i] & mask[i]);
		}
		if (equal)
			return true;
	}
	return false;
}

} // namespace saffron::mime

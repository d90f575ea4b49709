// The shared MIME database of the XDG data folders: names, content rules, types and descriptions.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

#include <SupportDefs.h>

#include "MimeMagicPrivate.h"

namespace saffron::mime {

// The database read from the "mime" folders of $XDG_DATA_HOME and $XDG_DATA_DIRS: their globs2,
// magic and aliases files and the per-type XML files. A folder counts when it holds a globs2 or
// a magic file. Read once and kept until a folder or one of those files changes.
class Database {
public:
	// The database the environment names now, or null when none is installed.
	static std::shared_ptr<const Database> Current();

	explicit Database(std::vector<std::string> folders);

	// The canonical name of `type` (any case, or an alias), or empty when not installed.
	std::string Canonical(const std::string& type) const;
	// Every installed type, sorted.
	const std::vector<std::string>& Types() const { return fTypeList; }
	// The extensions ("png") of the type's simple "*.png" patterns.
	std::vector<std::string> Extensions(const std::string& canonical) const;
	// The type's description in the user's language, else the default one, and its expanded
	// acronym; B_ENTRY_NOT_FOUND when the type has no description file or no comment in it.
	status_t Describe(
		const std::string& canonical, std::string* comment, std::string* expandedAcronym) const;

	// The type a file of this name has (its last component is what counts), or empty.
	std::string TypeForName(const char* name) const;
	// The type of content starting with these bytes: a content rule's, else "text/plain" for
	// bytes that read as text, else "application/octet-stream".
	std::string TypeForData(const uint8* data, size_t size) const;
	// The type of the regular file at `path`: by its name, content rules deciding between
	// names of equal rank and for a name that tells nothing.
	std::string TypeForFile(const char* path) const;

private:
	struct Glob {
		int32 weight;
		std::string type;
		std::string pattern;
		// The pattern in lower case, for names matched without regard to case; empty for a
		// case-sensitive pattern.
		std::string lowerPattern;
	};

	void _ReadGlobs(const std::string& file);
	void _ReadAliases(const std::string& file);
	void _ReadTypeFolders(const std::string& folder);
	// The types whose patterns match `name` best: patterns are tried against the name as it is,
	// then, when none matches, against the name in lower case; of the matches, literal names
	// rank before patterns, then the highest weight, then the longest pattern.
	std::vector<std::string> _TypesForName(const char* name) const;
	// The indices of the globs that match `name` (as it is, or with `folded` in lower case
	// against the patterns that ignore case), in the globs' order.
	std::vector<size_t> _Matching(const std::string& name, bool folded) const;
	void _IndexGlobs();

	// Highest precedence first.
	std::vector<std::string> fFolders;
	std::vector<Glob> fGlobs;
	// Patterns that are a '*' and a literal tail ("*.png"), by the tail, for looking up a
	// name's tails instead of trying every pattern; as written and in lower case. The indices
	// of all other patterns are tried one by one.
	std::unordered_map<std::string, std::vector<size_t>> fTails;
	std::unordered_map<std::string, std::vector<size_t>> fFoldedTails;
	std::vector<size_t> fPatterned;
	Magic fMagic;
	// Lower-case name -> canonical name, for types and for aliases.
	std::map<std::string, std::string> fTypes;
	std::map<std::string, std::string> fAliases;
	std::vector<std::string> fTypeList;
};

// The type every node of this kind has (a directory, a link, a special file), or null for a
// regular file, whose type depends on its name and content.
const char* TypeOfKind(const struct stat& stat);

// The type of the node at `path` with the stat information `stat`: by its kind, else from the
// database (B_ENTRY_NOT_FOUND when none is installed).
status_t GuessNodeType(const char* path, const struct stat& stat, std::string* type);

} // namespace saffron::mime

// The shared MIME database: its folders found through the XDG variables, read and kept.
#include "MimeDatabasePrivate.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <mutex>
#include <set>
#include <sstream>
#include <unistd.h>
#include <utility>

#include <FindDirectory.h>
#include <MimeType.h>
#include <Path.h>

namespace saffron::mime {

namespace {

// A database file larger than this is not one.
constexpr off_t kMaxFileSize = 16 << 20;
// How much of a file decides whether it reads as text.
constexpr size_t kTextSample = 4096;

// Replaces `contents` with the file's bytes and returns true for a regular file of at most
// kMaxFileSize; otherwise returns false and leaves `contents` as it was.
bool ReadFile(const std::string& path, std::string* contents)
{
	const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (descriptor < 0)
		return false;
	struct stat info;
	bool ok =
		fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileSize;
	if (ok) {
		contents->resize(static_cast<size_t>(info.st_size));
		size_t done = 0;
		while (done < contents->size()) {
			const ssize_t got = read(descriptor, contents->data() + done, contents->size() - done);
			if (got < 0 && errno == EINTR)
				continue;
			if (got <= 0)
				break;
			done += static_cast<size_t>(got);
		}
		// A file that became shorter after the fstat ends the loop early, so the unread rest of
		// the buffer is cut off.
		contents->resize(done);
	}
	close(descriptor);
	return ok;
}

// Folds ASCII letters only, so the result does not depend on the locale, and the bytes of
// multi-byte UTF-8 characters pass through unchanged. The keys of fTypes and fAliases and the
// folded patterns are made with it, so lookups must fold the same way.
std::string Lower(std::string text)
{
	for (char& c : text) {
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	}
	return text;
}

bool HasWildcard(const std::string& pattern)
{
	return pattern.find_first_of("*?[") != std::string::npos;
}

// The "mime" folders of the XDG data folders, highest precedence first. Relative entries do not
// count, as the XDG rules say.
std::vector<std::string> CandidateFolders()
{
	std::vector<std::string> folders;
	BPath home;
	if (find_directory(B_USER_DATA_DIRECTORY, &home) == B_OK)
		folders.push_back(std::string(home.Path()) + "/mime");
	const char* dirs = getenv("XDG_DATA_DIRS");
	// An empty variable counts like an unset one, and both give the two standard folders.
	std::string list = dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
	std::stringstream stream(list);
	std::string folder;
	while (std::getline(stream, folder, ':')) {
		if (!folder.empty() && folder[0] == '/')
			folders.push_back(folder + "/mime");
	}
	return folders;
}

// What identifies a file's present contents, for knowing when to read the database again.
void AppendStamp(const std::string& path, std::string* stamp)
{
	struct stat info;
	// A missing file still leaves a mark, so that its later appearance changes the stamp and has
	// the database read again.
	if (stat(path.c_str(), &info) != 0) {
		*stamp += "-\n";
		return;
	}
	*stamp += std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
		std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "\n";
}

// Appends one code point as one to four bytes: 0xe9 becomes 0xc3 (0xc0 | 3) and 0xa9 (0x80 |
// 0x29). A code of 0x110000 or more adds nothing.
void AppendUtf8(uint32 code, std::string* text)
{
	if (code < 0x80) {
		*text += static_cast<char>(code);
	} else if (code < 0x800) {
		*text += static_cast<char>(0xc0 | (code >> 6));
		*text += static_cast<char>(0x80 | (code & 0x3f));
	} else if (code < 0x10000) {
		*text += static_cast<char>(0xe0 | (code >> 12));
		*text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
		*text += static_cast<char>(0x80 | (code & 0x3f));
	} else if (code < 0x110000) {
		*text += static_cast<char>(0xf0 | (code >> 18));
		*text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
		*text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
		*text += static_cast<char>(0x80 | (code & 0x3f));
	}
}

// XML character data with its entity and character references replaced.
std::string DecodeText(const std::string& raw)
{
	static const std::pair<const char*, char> kEntities[] = {
		{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
	std::string text;
	for (size_t at = 0; at < raw.size();) {
		const size_t end = raw[at] == '&' ? raw.find(';', at) : std::string::npos;
		// npos stands both for a character that is no '&' and for an '&' without a ';' after it.
		// The distance limit leaves at most nine characters for the name, so a stray '&' does not
		// swallow text up to some far semicolon.
		if (end == std::string::npos || end - at > 10) {
			text += raw[at++];
			continue;
		}
		const std::string name = raw.substr(at + 1, end - at - 1);
		bool known = false;
		if (name.size() > 1 && name[0] == '#') {
			const bool hex = name[1] == 'x';
			char* stop = nullptr;
			// For "&#xe9;" the name is "#xe9": two characters are skipped and "e9" is read in base
			// 16 as 233. The check of `stop` rejects a number with other characters behind it.
			const unsigned long code = strtoul(name.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
			if (stop != nullptr && *stop == '\0' && code > 0) {
				AppendUtf8(static_cast<uint32>(code), &text);
				known = true;
			}
		}
		for (const auto& [entity, character] : kEntities) {
			if (name == entity) {
				text += character;
				known = true;
			}
		}
		// An unknown reference stays in the text as written, with its '&' and ';'.
		if (!known) {
			text += raw.substr(at, end - at + 1);
		}
		// Decoding goes on behind the reference, so what it produced is not decoded again:
		// "&amp;lt;" gives "&lt;", not "<".
		at = end + 1;
	}
	return text;
}

// The texts of the `element` elements of `xml`, each with its xml:lang (empty for none).
std::vector<std::pair<std::string, std::string>> ElementTexts(
	const std::string& xml, const std::string& element)
{
	std::vector<std::pair<std::string, std::string>> texts;
	const std::string open = "<" + element;
	const std::string close = "</" + element + ">";
	for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
		// Stepping past the match first lets the `continue`s below search on without finding the
		// same tag again.
		at += open.size();
		// The name must end here, or a search for "comment" would also take "<comments>".
		if (at >= xml.size() ||
			(xml[at] != '>' && xml[at] != ' ' && xml[at] != '\t' && xml[at] != '\n' &&
				xml[at] != '/'))
			continue;
		const size_t tagEnd = xml.find('>', at);
		if (tagEnd == std::string::npos)
			break;
		const std::string attributes = xml.substr(at, tagEnd - at);
		// An empty element such as "<comment/>" has no closing tag; looking for one would run on
		// to that of a later element.
		if (!attributes.empty() && attributes.back() == '/')
			continue;
		std::string language;
		const size_t lang = attributes.find("xml:lang=");
		// "xml:lang=" is nine characters long, so the quote is at lang + 9 and the value starts at
		// lang + 10. The value ends at the same kind of quote that opened it, single or double.
		if (lang != std::string::npos && lang + 10 <= attributes.size()) {
			const char quote = attributes[lang + 9];
			const size_t end = attributes.find(quote, lang + 10);
			if (end != std::string::npos)
				language = attributes.substr(lang + 10, end - lang - 10);
		}
		const size_t textEnd = xml.find(close, tagEnd);
		if (textEnd == std::string::npos)
			break;
		texts.emplace_back(language, DecodeText(xml.substr(tagEnd + 1, textEnd - tagEnd - 1)));
		at = textEnd + close.size();
	}
	return texts;
}

// The user's language as the XML files name languages: "de_AT", then "de"; none for C.
std::vector<std::string> UserLanguages()
{
	const char* value = nullptr;
	// The order is that of the locale rules: LC_ALL overrides LC_MESSAGES, which overrides LANG.
	// An empty variable counts as unset.
	for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
		value = getenv(variable);
		if (value != nullptr && value[0] != '\0')
			break;
	}
	std::vector<std::string> languages;
	if (value == nullptr || value[0] == '\0')
		return languages;
	std::string locale = value;
	// Cuts off the encoding and the modifier: "de_AT.UTF-8" becomes "de_AT", and "C.UTF-8" becomes
	// "C", which the next test then drops.
	locale = locale.substr(0, locale.find_first_of(".@"));
	if (locale.empty() || locale == "C" || locale == "POSIX")
		return languages;
	languages.push_back(locale);
	const size_t territory = locale.find('_');
	if (territory != std::string::npos)
		languages.push_back(locale.substr(0, territory));
	return languages;
}

// The text in the user's language, else the one without a language; false when neither.
bool PickText(const std::vector<std::pair<std::string, std::string>>& texts, std::string* text)
{
	// The languages are the outer loop so that "de_AT" wins over "de" whatever their order in the
	// XML file. When nothing fits, `text` is left alone and the caller decides what that means.
	for (const std::string& language : UserLanguages()) {
		for (const auto& [lang, value] : texts) {
			if (lang == language) {
				*text = value;
				return true;
			}
		}
	}
	for (const auto& [lang, value] : texts) {
		if (lang.empty()) {
			*text = value;
			return true;
		}
	}
	return false;
}

// Looks for control characters that text does not hold, NUL among them, in the first kTextSample
// bytes. Bytes from 0x80 up pass, so UTF-8 and the older 8-bit encodings count as text. No bytes
// at all also pass, which is why TypeForData tests the size first.
bool LooksLikeText(const uint8* data, size_t size)
{
	for (size_t i = 0; i < std::min(size, kTextSample); i++) {
		const uint8 c = data[i];
		if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' &&
				c != 0x1b) ||
			c == 0x7f)
			return false;
	}
	return true;
}

// The first `extent` bytes of the regular file at `path`; fewer when it is shorter, none when
// it cannot be read.
std::vector<uint8> ReadHead(const char* path, size_t extent)
{
	std::vector<uint8> head;
	// The kind of node is known only after opening. O_NONBLOCK keeps the open of a FIFO from
	// waiting for a writer, and O_NOCTTY keeps a terminal from becoming the controlling one.
	const int descriptor = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
	if (descriptor < 0)
		return head;
	struct stat info;
	if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
		head.resize(std::min(extent, static_cast<size_t>(std::max<off_t>(info.st_size, 0))));
		size_t done = 0;
		while (done < head.size()) {
			const ssize_t got =
				pread(descriptor, head.data() + done, head.size() - done, static_cast<off_t>(done));
			if (got < 0 && errno == EINTR)
				continue;
			if (got <= 0)
				break;
			done += static_cast<size_t>(got);
		}
		head.resize(done);
	}
	close(descriptor);
	return head;
}

} // namespace

// Builds a stamp from the folders in use on each call and reads the database again only when it
// differs from the kept one. Callers share ownership, so a database they hold stays valid after a
// newer one has replaced it here.
std::shared_ptr<const Database> Database::Current()
{
	static std::mutex sLock;
	static std::string sStamp;
	static std::shared_ptr<const Database> sDatabase;

	std::vector<std::string> folders;
	std::string stamp;
	for (const std::string& folder : CandidateFolders()) {
		if (access((folder + "/globs2").c_str(), F_OK) != 0 &&
			access((folder + "/magic").c_str(), F_OK) != 0)
			continue;
		folders.push_back(folder);
		stamp += folder + "\n";
		// The empty name stamps the folder itself, whose modification time changes when entries
		// are added to it or removed.
		for (const char* file : {"", "/globs2", "/magic", "/aliases"})
			AppendStamp(folder + file, &stamp);
	}
	if (folders.empty())
		return nullptr;
	// Guards the kept database and its stamp. Reading happens under the lock too, so threads that
	// arrive meanwhile wait for the new database instead of each building their own.
	std::scoped_lock lock(sLock);
	if (sDatabase == nullptr || stamp != sStamp) {
		sDatabase = std::make_shared<const Database>(std::move(folders));
		sStamp = stamp;
	}
	return sDatabase;
}

// Reads the folders in two passes with opposite orders, as each kind of data needs: for globs and
// aliases the folder read last wins, for magic rules and type names the one read first.
Database::Database(std::vector<std::string> folders) :
	fFolders(std::move(folders))
{
	// The lowest precedence first, so that a higher folder replaces what it redefines.
	for (auto folder = fFolders.rbegin(); folder != fFolders.rend(); ++folder) {
		std::string contents;
		if (ReadFile(*folder + "/globs2", &contents))
			_ReadGlobs(contents);
		if (ReadFile(*folder + "/aliases", &contents))
			_ReadAliases(contents);
	}
	// The index holds positions in fGlobs, so it can be built only after the last file has
	// inserted or erased entries.
	_IndexGlobs();
	// Highest precedence first here: Magic::Add ranks later files behind earlier ones of equal
	// priority, and emplace in _ReadTypeFolders keeps the first spelling of a name.
	for (const std::string& folder : fFolders) {
		std::string contents;
		if (ReadFile(folder + "/magic", &contents))
			fMagic.Add(contents);
		_ReadTypeFolders(folder);
	}
	std::vector<std::string> named;
	for (const Glob& glob : fGlobs)
		named.push_back(glob.type);
	for (const std::string& type : fMagic.Types())
		named.push_back(type);
	// Types known only from a glob or a magic rule are added last. emplace leaves existing entries
	// alone, so a spelling taken from a type's XML file stays the canonical one.
	for (const std::string& type : named)
		fTypes.emplace(Lower(type), type);
	for (const auto& [lower, type] : fTypes)
		fTypeList.push_back(type);
	// fTypes is ordered by the lower-case names, so the canonical spellings need a sort of their
	// own.
	std::sort(fTypeList.begin(), fTypeList.end());
}

void Database::_ReadGlobs(const std::string& file)
{
	// "weight:type:pattern[:flags]"; a "__NOGLOBS__" pattern drops the type's lower patterns.
	std::vector<Glob> globs;
	std::set<std::string> types;
	std::stringstream stream(file);
	std::string line;
	while (std::getline(stream, line)) {
		if (line.empty() || line[0] == '#')
			continue;
		// In "50:image/png:*.png" the first colon is at 2 and the second at 12, which gives the
		// weight 50, the type "image/png" and the pattern "*.png".
		const size_t first = line.find(':');
		const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
		if (second == std::string::npos)
			continue;
		char* stop = nullptr;
		const long weight = strtol(line.c_str(), &stop, 10);
		// The number must end exactly at the first colon, so "50x:type:pattern" is skipped like a
		// weight outside 0 to 100.
		if (stop != line.c_str() + first || weight < 0 || weight > 100)
			continue;
		std::string type = line.substr(first + 1, second - first - 1);
		std::string pattern = line.substr(second + 1);
		std::string flags;
		if (const size_t colon = pattern.find(':'); colon != std::string::npos) {
			flags = pattern.substr(colon + 1);
			pattern.resize(colon);
		}
		if (type.empty() || pattern.empty())
			continue;
		types.insert(type);
		if (pattern == "__NOGLOBS__")
			continue;
		// The flags are a comma-separated list, so "cs" is looked for alone, at the start and
		// after a comma.
		const bool caseSensitive =
			flags == "cs" || flags.rfind("cs,", 0) == 0 || flags.find(",cs") != std::string::npos;
		std::string lower = caseSensitive ? std::string() : Lower(pattern);
		globs.push_back(Glob{
			static_cast<int32>(weight), std::move(type), std::move(pattern), std::move(lower)});
	}
	std::erase_if(fGlobs, [&](const Glob& glob) { return types.count(glob.type) != 0; });
	// In front: between equal patterns, the folder of higher precedence decides.
	fGlobs.insert(fGlobs.begin(), globs.begin(), globs.end());
}

// Reads pairs of words, the alias before its type. A later file overwrites an earlier alias, which
// suits the constructor's order of lowest precedence first. The type is kept as written; Canonical
// checks whether it is installed.
void Database::_ReadAliases(const std::string& file)
{
	std::stringstream stream(file);
	std::string alias;
	std::string type;
	while (stream >> alias >> type)
		fAliases[Lower(alias)] = type;
}

void Database::_ReadTypeFolders(const std::string& folder)
{
	DIR* media = opendir(folder.c_str());
	if (media == nullptr)
		return;
	while (const dirent* entry = readdir(media)) {
		const std::string name = entry->d_name;
		// "packages" holds the sources the database was made from.
		if (name.empty() || name[0] == '.' || name == "packages")
			continue;
		DIR* subtypes = opendir((folder + "/" + name).c_str());
		// Plain files such as globs2 lie beside the media folders; opendir fails on them and they
		// are passed over.
		if (subtypes == nullptr)
			continue;
		while (const dirent* file = readdir(subtypes)) {
			const std::string leaf = file->d_name;
			// The file "png.xml" in the folder "image" stands for "image/png". A file called just
			// ".xml" has no subtype and is left out.
			if (leaf.size() > 4 && leaf.compare(leaf.size() - 4, 4, ".xml") == 0) {
				const std::string type = name + "/" + leaf.substr(0, leaf.size() - 4);
				fTypes.emplace(Lower(type), type);
			}
		}
		closedir(subtypes);
	}
	closedir(media);
}

// An installed type comes before an alias of the same name. An alias is followed one step, and its
// target must be installed itself, or the result is empty.
std::string Database::Canonical(const std::string& type) const
{
	const std::string lower = Lower(type);
	if (const auto found = fTypes.find(lower); found != fTypes.end())
		return found->second;
	if (const auto alias = fAliases.find(lower); alias != fAliases.end()) {
		if (const auto found = fTypes.find(Lower(alias->second)); found != fTypes.end())
			return found->second;
	}
	return std::string();
}

// Expects the spelling Canonical returns, as the types are compared exactly. "*.tar.gz" gives
// "tar.gz", while "*.[1-9]" gives nothing because its tail holds a wildcard. The order is that of
// fGlobs, without duplicates.
std::vector<std::string> Database::Extensions(const std::string& canonical) const
{
	std::vector<std::string> extensions;
	for (const Glob& glob : fGlobs) {
		if (glob.type != canonical || glob.pattern.compare(0, 2, "*.") != 0)
			continue;
		const std::string extension = glob.pattern.substr(2);
		if (!extension.empty() && !HasWildcard(extension) &&
			std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
			extensions.push_back(extension);
	}
	return extensions;
}

status_t Database::Describe(
	const std::string& canonical, std::string* comment, std::string* expandedAcronym) const
{
	// The first folder with a readable XML file for the type decides; the folders below it are not
	// asked, even when that file has no fitting comment.
	for (const std::string& folder : fFolders) {
		std::string xml;
		if (!ReadFile(folder + "/" + canonical + ".xml", &xml))
			continue;
		if (!PickText(ElementTexts(xml, "comment"), comment))
			return B_ENTRY_NOT_FOUND;
		// The acronym is optional, so a missing one clears the caller's string and the call still
		// succeeds.
		if (!PickText(ElementTexts(xml, "expanded-acronym"), expandedAcronym))
			expandedAcronym->clear();
		return B_OK;
	}
	return B_ENTRY_NOT_FOUND;
}

std::vector<std::string> Database::_TypesForName(const char* name) const
{
	std::vector<std::string> best;
	if (name == nullptr)
		return best;
	const char* slash = strrchr(name, '/');
	// A name that ends in a slash leaves an empty last component and so matches nothing.
	const std::string leaf = slash != nullptr ? slash + 1 : name;
	if (leaf.empty())
		return best;
	// "photo.PNG" finds no "*.png" in the first round; the second tries "photo.png" against the
	// folded patterns. One match in the first round is enough to skip the second.
	for (const bool folded : {false, true}) {
		// Weights are at least 0, so the starting rank with -1 lies below that of a real match.
		std::tuple<bool, int32, size_t> bestRank{false, -1, 0};
		for (const size_t index : _Matching(folded ? Lower(leaf) : leaf, folded)) {
			const Glob& glob = fGlobs[index];
			const std::string& pattern = folded ? glob.lowerPattern : glob.pattern;
			// Tuples compare from left to right. For "a.tar.gz" at equal weight 50, "*.tar.gz" has
			// (false, 50, 8) and beats "*.gz" with (false, 50, 4).
			const std::tuple<bool, int32, size_t> rank{
				!HasWildcard(pattern), glob.weight, pattern.size()};
			if (rank > bestRank) {
				best.clear();
				bestRank = rank;
			}
			// Also reached right after a better rank has cleared the list. Different types of
			// equal rank are all kept, and TypeForFile chooses among them by content.
			if (rank == bestRank && std::find(best.begin(), best.end(), glob.type) == best.end())
				best.push_back(glob.type);
		}
		if (!best.empty())
			break;
	}
	return best;
}

// Sorts the globs into those found by a lookup of their tail and those that need fnmatch. "*.png"
// is filed under ".png"; literal names, a lone "*" and patterns with further wildcards go to
// fPatterned.
void Database::_IndexGlobs()
{
	for (size_t index = 0; index < fGlobs.size(); index++) {
		const Glob& glob = fGlobs[index];
		const bool tail = glob.pattern.size() > 1 && glob.pattern[0] == '*' &&
			!HasWildcard(glob.pattern.substr(1));
		if (!tail) {
			fPatterned.push_back(index);
			continue;
		}
		fTails[glob.pattern.substr(1)].push_back(index);
		// A case-sensitive pattern has no lower-case form and so stays out of the folded round.
		if (!glob.lowerPattern.empty())
			fFoldedTails[glob.lowerPattern.substr(1)].push_back(index);
	}
}

std::vector<size_t> Database::_Matching(const std::string& name, bool folded) const
{
	std::vector<size_t> matches;
	const auto& tails = folded ? fFoldedTails : fTails;
	// Looks up each tail of the name, the whole name included: for "a.png" these are "a.png",
	// ".png", "png", "ng" and "g". The cost depends on the length of the name, not on the number
	// of "*.ext" patterns.
	for (size_t start = 0; start < name.size(); start++) {
		if (const auto found = tails.find(name.substr(start)); found != tails.end())
			matches.insert(matches.end(), found->second.begin(), found->second.end());
	}
	for (const size_t index : fPatterned) {
		const std::string& pattern = folded ? fGlobs[index].lowerPattern : fGlobs[index].pattern;
		// In the folded round an empty pattern marks a case-sensitive glob, which must not take
		// part.
		if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
			matches.push_back(index);
	}
	// The indices were gathered by tail length. Sorting brings back the order of fGlobs, on which
	// the callers rely when they take the first of several equal types.
	std::sort(matches.begin(), matches.end());
	return matches;
}

// Among types of equal rank the first is taken, that of the earliest glob in fGlobs.
std::string Database::TypeForName(const char* name) const
{
	const std::vector<std::string> types = _TypesForName(name);
	return types.empty() ? std::string() : types.front();
}

std::string Database::TypeForData(const uint8* data, size_t size) const
{
	std::string type = fMagic.TypeFor(data, size);
	if (!type.empty())
		return type;
	// LooksLikeText accepts an empty buffer, so the size test is what gives empty data the general
	// type instead of "text/plain".
	return size > 0 && LooksLikeText(data, size) ? "text/plain" : B_FILE_MIME_TYPE;
}

std::string Database::TypeForFile(const char* path) const
{
	// A name that points to exactly one type settles the matter without opening the file.
	const std::vector<std::string> named = _TypesForName(path);
	if (named.size() == 1)
		return named.front();
	// One read serves both uses below: it reaches as far as the magic rules look and covers the
	// sample for the text test.
	const std::vector<uint8> head = ReadHead(path, std::max(fMagic.Extent(), kTextSample));
	for (const std::string& type : named) {
		if (fMagic.Matches(type, head.data(), head.size()))
			return type;
	}
	// No content rule confirmed a candidate, yet the name still counts for more than the general
	// test of the data.
	if (!named.empty())
		return named.front();
	return TypeForData(head.data(), head.size());
}

// A symbolic link shows up here only when `stat` was filled without following links, as lstat
// does.
const char* TypeOfKind(const struct stat& stat)
{
	if (S_ISDIR(stat.st_mode))
		return B_DIRECTORY_MIME_TYPE;
	if (S_ISLNK(stat.st_mode))
		return B_SYMLINK_MIME_TYPE;
	if (S_ISFIFO(stat.st_mode))
		return "inode/fifo";
	if (S_ISCHR(stat.st_mode))
		return "inode/chardevice";
	if (S_ISBLK(stat.st_mode))
		return "inode/blockdevice";
	if (S_ISSOCK(stat.st_mode))
		return "inode/socket";
	return nullptr;
}

status_t GuessNodeType(const char* path, const struct stat& stat, std::string* type)
{
	// The kind is tested first, so directories and special files get their type even when no
	// database is installed, and the database is asked about regular files.
	if (const char* kind = TypeOfKind(stat); kind != nullptr) {
		*type = kind;
		return B_OK;
	}
	// Holding the pointer keeps this database alive until the lookup is done, even if another
	// thread replaces the current one.
	const std::shared_ptr<const Database> database = Database::Current();
	if (database == nullptr)
		return B_ENTRY_NOT_FOUND;
	*type = database->TypeForFile(path);
	return B_OK;
}

} // namespace saffron::mime

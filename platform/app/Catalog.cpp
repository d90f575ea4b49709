// BCatalog: an application's translated strings, read from its catalog key file.
#include "Catalog.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "LocalePrivate.h"

namespace {

// The folders that hold catalogs, the program's own first.
std::vector<std::string> CatalogFolders()
{
	std::vector<std::string> folders;
	char program[4096];
	// readlink writes no terminating null, so the path is built from the returned length. If it
	// fails, the program's own folder is just left out.
	const ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
	if (length > 0) {
		const std::string path(program, static_cast<size_t>(length));
		// A program at /opt/demo/App gets /opt/demo/locale/catalogs.
		folders.push_back(path.substr(0, path.rfind('/')) + "/locale/catalogs");
	}
	const char* dataHome = getenv("XDG_DATA_HOME");
	const char* home = getenv("HOME");
	// Relative paths are ignored, as they would depend on the current directory; HOME serves only
	// when XDG_DATA_HOME is unset or not absolute.
	if (dataHome != nullptr && dataHome[0] == '/')
		folders.push_back(std::string(dataHome) + "/locale/catalogs");
	else if (home != nullptr && home[0] == '/')
		folders.push_back(std::string(home) + "/.local/share/locale/catalogs");
	const char* dataDirs = getenv("XDG_DATA_DIRS");
	const std::string dirs =
		dataDirs != nullptr && dataDirs[0] != '\0' ? dataDirs : "/usr/local/share:/usr/share";
	for (size_t start = 0; start < dirs.size();) {
		// The minimum turns "not found" into the end of the text. For "/a:/b" the first colon is
		// at 2, giving "/a" and start 3; the next search ends at 5, giving "/b", and start 6 ends
		// the loop.
		const size_t colon = std::min(dirs.find(':', start), dirs.size());
		const std::string dir = dirs.substr(start, colon - start);
		if (!dir.empty() && dir[0] == '/')
			folders.push_back(dir + "/locale/catalogs");
		start = colon + 1;
	}
	return folders;
}

// A name that stays one file name: no separator, not "." or "..".
bool IsPlainName(const std::string& name)
{
	return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Turns \t and \n into a tab and a newline; any other escaped character stands for itself, so two
// backslashes give one. A lone backslash at the end is kept.
std::string Unescape(const std::string& field)
{
	std::string result;
	for (size_t i = 0; i < field.size(); i++) {
		if (field[i] != '\\' || i + 1 == field.size()) {
			result += field[i];
			continue;
		}
		const char next = field[++i];
		result += next == 't' ? '\t' : next == 'n' ? '\n' : next;
	}
	return result;
}

// Splits at tabs and keeps empty fields, so callers can check the exact count: two tabs in a row
// give an empty field between them, and an empty line gives one empty field.
std::vector<std::string> Fields(const std::string& line)
{
	std::vector<std::string> fields;
	for (size_t start = 0;;) {
		const size_t tab = line.find('\t', start);
		fields.push_back(line.substr(start, tab - start));
		if (tab == std::string::npos)
			return fields;
		start = tab + 1;
	}
}

} // namespace

BCatalog::BCatalog() :
	fFingerprint(0),
	fStatus(B_NO_INIT)
{
}

BCatalog::BCatalog(const char* signature, const char* language) :
	BCatalog()
{
	SetTo(signature, language);
}

BCatalog::~BCatalog() = default;

// Empties the catalog first, so a failed call leaves no strings of the previous one. Languages are
// tried in order of preference and each in all folders, so a preferred language in the last folder
// wins over a lesser one in the first.
status_t BCatalog::SetTo(const char* signature, const char* language)
{
	fStrings.clear();
	fSignature = "";
	fLanguage = "";
	fFingerprint = 0;
	if (signature == nullptr) {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	std::string name(signature);
	const std::string supertype = "application/";
	// "application/x-vnd.Demo" becomes "x-vnd.Demo", whatever the case of the prefix. A bare
	// "application/" is not cut, and its slash then makes IsPlainName refuse it.
	if (name.size() > supertype.size() &&
		strncasecmp(name.c_str(), supertype.c_str(), supertype.size()) == 0)
		name = name.substr(supertype.size());
	std::vector<std::string> languages;
	if (language != nullptr)
		languages.push_back(language);
	else
		languages = saffron::PreferredLanguages();
	// The name becomes a folder in the path below, so one that could lead elsewhere is refused;
	// languages get the same test but are merely skipped.
	if (!IsPlainName(name)) {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	fStatus = B_ENTRY_NOT_FOUND;
	const std::vector<std::string> folders = CatalogFolders();
	for (const std::string& each : languages) {
		if (!IsPlainName(each))
			continue;
		for (const std::string& folder : folders) {
			const std::string path = folder + "/" + name + "/" + each + ".catkeys";
			if (access(path.c_str(), R_OK) == 0) {
				// The first readable file settles the result: if its contents are bad, that error
				// is returned and no other folder or language is tried.
				fStatus = _Read(path);
				return fStatus;
			}
		}
	}
	return fStatus;
}

// Collects the strings in a local map and stores them only once the whole file has been read, so
// one malformed line leaves the catalog empty, as SetTo made it.
status_t BCatalog::_Read(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::string line;
	if (!std::getline(file, line))
		return B_BAD_DATA;
	const std::vector<std::string> header = Fields(line);
	// The header has four fields: "1", the language, the signature and the fingerprint in decimal.
	if (header.size() != 4 || header[0] != "1")
		return B_BAD_DATA;
	decltype(fStrings) strings;
	while (std::getline(file, line)) {
		// Accepts files with CRLF line ends. The header is not trimmed, but strtoul stops at the
		// carriage return after the fingerprint.
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.empty())
			continue;
		const std::vector<std::string> fields = Fields(line);
		if (fields.size() != 4)
			return B_BAD_DATA;
		// The original string, its context and its comment form the key, and the fourth field is
		// the translation; of two lines with the same key the later one wins.
		strings[{Unescape(fields[0]), Unescape(fields[1]), Unescape(fields[2])}] =
			Unescape(fields[3]);
	}
	fStrings = std::move(strings);
	fLanguage = header[1].c_str();
	fSignature = header[2].c_str();
	fFingerprint = static_cast<uint32>(strtoul(header[3].c_str(), nullptr, 10));
	return B_OK;
}

// Falls back to the very pointer it was given when there is no translation. A translation belongs
// to fStrings, so its pointer must not be used after the next SetTo or the catalog's deletion.
const char* BCatalog::GetString(const char* string, const char* context, const char* comment)
{
	if (string == nullptr || fStrings.empty())
		return string;
	const std::string inContext = context != nullptr ? context : "";
	auto found = fStrings.find({string, inContext, comment != nullptr ? comment : ""});
	// A comment only tells translators more; a translation made without it serves as well.
	if (found == fStrings.end() && comment != nullptr && comment[0] != '\0')
		found = fStrings.find({string, inContext, ""});
	return found != fStrings.end() ? found->second.c_str() : string;
}

const char* BCatalog::GetNoAutoCollectString(
	const char* string, const char* context, const char* comment)
{
	return GetString(string, context, comment);
}

status_t BCatalog::GetSignature(BString* signature) const
{
	if (signature == nullptr)
		return B_BAD_VALUE;
	// Without a loaded catalog the caller gets the status of the last SetTo, or B_NO_INIT before
	// any, and its string is left as it was.
	if (fStatus != B_OK)
		return fStatus;
	*signature = fSignature;
	return B_OK;
}

status_t BCatalog::GetLanguage(BString* language) const
{
	if (language == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	*language = fLanguage;
	return B_OK;
}

status_t BCatalog::GetFingerprint(uint32* fingerprint) const
{
	if (fingerprint == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	*fingerprint = fFingerprint;
	return B_OK;
}

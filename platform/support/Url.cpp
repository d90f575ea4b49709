// BUrl: RFC 3986 parsing, composing, reference resolution and percent-encoding.
#include "Url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <string>
#include <thread>

// Splits a URL into its parts, puts them back together, resolves references and converts percent
// escapes. The parts and their has-flags are the source of truth; the user info, authority and
// whole URL strings are derived from them. Parsing fills the parts and each setter changes one or
// more, and both must end in _Rebuild, or the derived strings go stale. Comparison, launching and
// conversion to a C string read only the composed string. The flags tell an absent part from an
// empty one, so "a?" keeps its question mark.
extern char** environ;

namespace {

bool IsUnreserved(char c)
{
	// The cast matters: isalnum is undefined for negative values, which bytes above 127 have where
	// char is signed.
	return isalnum(uint8(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool IsSubDelimiter(char c)
{
	// strchr also finds the terminating null, so a null byte has to be ruled out separately.
	return strchr("!$&'()*+,;=", c) != nullptr && c != '\0';
}

int HexValue(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

// RFC 3986 section 5.2.4: "." and ".." segments taken out of a path.
std::string RemoveDotSegments(std::string input)
{
	// Whole segments move from input to output until input is empty. For "/a/b/../c" the output
	// grows to "/a/b", the ".." cuts it back to "/a", and "/c" makes it "/a/c".
	std::string output;
	while (!input.empty()) {
		if (input.rfind("../", 0) == 0)
			input.erase(0, 3);
		else if (input.rfind("./", 0) == 0)
			input.erase(0, 2);
		else if (input.rfind("/./", 0) == 0)
			input.replace(0, 3, "/");
		else if (input == "/.")
			input = "/";
		else if (input.rfind("/../", 0) == 0 || input == "/..") {
			// Dropping three characters keeps the slash of the next segment: "/../c" becomes "/c".
			input = input == "/.." ? "/" : input.substr(3);
			const size_t last = output.rfind('/');
			// Removes the last segment together with its slash. With nothing left to remove the
			// output stays empty, so "/../a" gives "/a" and cannot climb above the root.
			output.erase(last == std::string::npos ? 0 : last);
		} else if (input == "." || input == "..") {
			input.clear();
		} else {
			// A leading slash belongs to the segment being moved, so the search for the next slash
			// starts after it.
			const size_t next = input.find('/', input[0] == '/' ? 1 : 0);
			output += input.substr(0, next);
			input.erase(0, next == std::string::npos ? input.size() : next);
		}
	}
	return output;
}

} // namespace

BUrl::BUrl() :
	fPort(0),
	fHasProtocol(false),
	fHasUser(false),
	fHasPassword(false),
	fHasHost(false),
	fHasPort(false),
	fHasPath(false),
	fHasRequest(false),
	fHasFragment(false)
{
}

BUrl::BUrl(const char* url) :
	BUrl()
{
	_Parse(url != nullptr ? url : "");
}

BUrl::BUrl(const BUrl& other) = default;

BUrl::~BUrl() = default;

BUrl::BUrl(const BUrl& base, const BString& relative) :
	BUrl()
{
	// RFC 3986 section 5.2.2, strictly: a reference with a protocol stands alone.
	const BUrl reference(relative.String());
	if (reference.HasProtocol()) {
		*this = reference;
		fPath = RemoveDotSegments(reference.fPath.String()).c_str();
		_Rebuild();
		return;
	}
	fProtocol = base.fProtocol;
	fHasProtocol = base.fHasProtocol;
	if (reference.HasAuthority()) {
		_SetAuthorityParts(reference.Authority());
		fPath = RemoveDotSegments(reference.fPath.String()).c_str();
		fRequest = reference.fRequest;
		fHasRequest = reference.fHasRequest;
	} else {
		_SetAuthorityParts(base.Authority());
		// _SetAuthorityParts turns the host flag on even for an empty authority. Without restoring
		// the base's flag, a base such as "mailto:x" would gain a "//".
		fHasHost = base.fHasHost;
		if (reference.fPath.IsEmpty()) {
			fPath = base.fPath;
			// With an empty path, the base's request survives only if the reference has none of
			// its own; a bare "?" counts as one and replaces it with an empty request.
			fRequest = reference.fHasRequest ? reference.fRequest : base.fRequest;
			fHasRequest = reference.fHasRequest || base.fHasRequest;
		} else {
			std::string merged;
			if (reference.fPath[0] == '/') {
				merged = reference.fPath.String();
			} else if (base.fHasHost && base.fPath.IsEmpty()) {
				merged = std::string("/") + reference.fPath.String();
			} else {
				const std::string basePath = base.fPath.String();
				const size_t last = basePath.rfind('/');
				// The reference replaces what follows the base path's last slash: "/b/c/d" with
				// "../g" merges to "/b/c/../g", which then reduces to "/b/g".
				merged =
					(last == std::string::npos ? std::string() : basePath.substr(0, last + 1)) +
					reference.fPath.String();
			}
			fPath = RemoveDotSegments(merged).c_str();
			fRequest = reference.fRequest;
			fHasRequest = reference.fHasRequest;
		}
	}
	fHasPath = !fPath.IsEmpty();
	// The fragment comes from the reference alone; the base's is never inherited.
	fFragment = reference.fFragment;
	fHasFragment = reference.fHasFragment;
	_Rebuild();
}

void BUrl::_Parse(const BString& url)
{
	*this = BUrl();
	const std::string text = url.String();
	size_t at = 0;
	// scheme ":" — only when what comes before the first ':' is a scheme.
	const size_t colon = text.find_first_of(":/?#");
	// Only the position of the colon is tested here, so "localhost:80" gets the protocol
	// "localhost" and the path "80". The characters of the protocol are checked in IsValid.
	if (colon != std::string::npos && text[colon] == ':' && colon > 0) {
		fProtocol = text.substr(0, colon).c_str();
		fHasProtocol = true;
		at = colon + 1;
	}
	if (text.compare(at, 2, "//") == 0) {
		const size_t end = text.find_first_of("/?#", at + 2);
		_SetAuthorityParts(
			text.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2)
				.c_str());
		fHasHost = true;
		at = end == std::string::npos ? text.size() : end;
	}
	const size_t pathEnd = text.find_first_of("?#", at);
	fPath =
		text.substr(at, pathEnd == std::string::npos ? std::string::npos : pathEnd - at).c_str();
	fHasPath = !fPath.IsEmpty();
	at = pathEnd == std::string::npos ? text.size() : pathEnd;
	// A '?' after the '#' belongs to the fragment: in "a#b?c" the path ends at '#', so this test
	// fails and the fragment is "b?c".
	if (at < text.size() && text[at] == '?') {
		const size_t end = text.find('#', at);
		fRequest = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1)
					   .c_str();
		fHasRequest = true;
		at = end == std::string::npos ? text.size() : end;
	}
	if (at < text.size() && text[at] == '#') {
		fFragment = text.substr(at + 1).c_str();
		fHasFragment = true;
	}
	_Rebuild();
}

void BUrl::_SetAuthorityParts(const BString& authority)
{
	std::string rest = authority.String();
	fHasHost = true;
	fHasUser = fHasPassword = fHasPort = false;
	fUser = fPassword = "";
	fPort = 0;
	// The last '@' ends the user info, so "a@b@h" has the user "a@b" and the host "h".
	const size_t at = rest.rfind('@');
	if (at != std::string::npos) {
		const std::string info = rest.substr(0, at);
		// The first colon splits user from password, so a password may itself hold colons.
		const size_t colon = info.find(':');
		fUser = info.substr(0, colon).c_str();
		fHasUser = true;
		if (colon != std::string::npos) {
			fPassword = info.substr(colon + 1).c_str();
			fHasPassword = true;
		}
		rest.erase(0, at + 1);
	}
	// A port follows the last ':' outside an IPv6 literal's brackets.
	const size_t bracket = rest.rfind(']');
	const size_t colon = rest.rfind(':');
	// In "[::1]" the last colon lies before the bracket, so there is no port; in "[::1]:80" it
	// lies after, and the port is 80.
	if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
		const std::string port = rest.substr(colon + 1);
		rest.erase(colon);
		// The digit and length tests keep std::stoi from throwing. An empty port, as in "h:",
		// leaves the flag off, and the colon is gone from the rebuilt URL.
		if (!port.empty() && port.find_first_not_of("0123456789") == std::string::npos &&
			port.size() <= 5) {
			fPort = std::stoi(port);
			fHasPort = true;
		}
	}
	fHost = rest.c_str();
	_RebuildAuthority();
}

void BUrl::_RebuildAuthority()
{
	fUserInfo = fUser;
	if (fHasPassword)
		fUserInfo << ":" << fPassword;
	fAuthority = "";
	if (fHasUser || fHasPassword)
		fAuthority << fUserInfo << "@";
	fAuthority << fHost;
	if (fHasPort)
		fAuthority << ":" << fPort;
}

void BUrl::_Rebuild()
{
	// Must come first, since the URL string below takes in fAuthority.
	_RebuildAuthority();
	fUrlString = "";
	if (fHasProtocol)
		fUrlString << fProtocol << ":";
	if (fHasHost)
		fUrlString << "//" << fAuthority;
	// A path after an authority starts with '/'.
	if (fHasHost && !fPath.IsEmpty() && fPath[0] != '/')
		fUrlString << "/";
	fUrlString << fPath;
	if (fHasRequest)
		fUrlString << "?" << fRequest;
	if (fHasFragment)
		fUrlString << "#" << fFragment;
}

BUrl& BUrl::SetUrlString(const BString& url)
{
	_Parse(url);
	return *this;
}

BUrl& BUrl::SetProtocol(const BString& protocol)
{
	fProtocol = protocol;
	// Setting an empty string removes the part and its delimiter; the other flag-setting setters
	// do the same, except SetHost.
	fHasProtocol = !protocol.IsEmpty();
	_Rebuild();
	return *this;
}

BUrl& BUrl::SetUserName(const BString& user)
{
	fUser = user;
	fHasUser = !user.IsEmpty();
	// User info can only be written inside an authority, so setting a name turns the host flag on.
	// Clearing the name does not turn it off again.
	fHasHost = fHasHost || fHasUser;
	_Rebuild();
	return *this;
}

BUrl& BUrl::SetPassword(const BString& password)
{
	fPassword = password;
	fHasPassword = !password.IsEmpty();
	fHasHost = fHasHost || fHasPassword;
	_Rebuild();
	return *this;
}

void BUrl::SetAuthority(const BString& authority)
{
	// Replaces user, password, host and port together; those missing from the new authority are
	// cleared.
	_SetAuthorityParts(authority);
	_Rebuild();
}

BUrl& BUrl::SetHost(const BString& host)
{
	fHost = host;
	fHasHost = true;
	_Rebuild();
	return *this;
}

BUrl& BUrl::SetPort(int port)
{
	// Zero or a negative number removes the port.
	fPort = port > 0 ? port : 0;
	fHasPort = port > 0;
	_Rebuild();
	return *this;
}

BUrl& BUrl::SetPath(const BString& path)
{
	fPath = path;
	fHasPath = !path.IsEmpty();
	_Rebuild();
	return *this;
}

BUrl& BUrl::SetRequest(const BString& request)
{
	fRequest = request;
	fHasRequest = !request.IsEmpty();
	_Rebuild();
	return *this;
}

BUrl& BUrl::SetFragment(const BString& fragment)
{
	fFragment = fragment;
	fHasFragment = !fragment.IsEmpty();
	_Rebuild();
	return *this;
}

const BString& BUrl::UrlString() const
{
	return fUrlString;
}

const BString& BUrl::Protocol() const
{
	return fProtocol;
}

const BString& BUrl::UserName() const
{
	return fUser;
}

const BString& BUrl::Password() const
{
	return fPassword;
}

const BString& BUrl::UserInfo() const
{
	return fUserInfo;
}

const BString& BUrl::Host() const
{
	return fHost;
}

int BUrl::Port() const
{
	return fPort;
}

const BString& BUrl::Authority() const
{
	return fAuthority;
}

const BString& BUrl::Path() const
{
	return fPath;
}

const BString& BUrl::Request() const
{
	return fRequest;
}

const BString& BUrl::Fragment() const
{
	return fFragment;
}

bool BUrl::IsValid() const
{
	if (!fHasProtocol || fProtocol.IsEmpty() || !isalpha(uint8(fProtocol[0])))
		return false;
	for (int32 i = 0; i < fProtocol.Length(); i++) {
		const char c = fProtocol[i];
		if (!isalnum(uint8(c)) && c != '+' && c != '-' && c != '.')
			return false;
	}
	// A host is optional, so "mailto:a" is valid.
	return !fHasHost || fHost.FindFirst(' ') < 0;
}

bool BUrl::HasProtocol() const
{
	return fHasProtocol;
}

bool BUrl::HasUserName() const
{
	return fHasUser;
}

bool BUrl::HasPassword() const
{
	return fHasPassword;
}

bool BUrl::HasUserInfo() const
{
	return fHasUser || fHasPassword;
}

bool BUrl::HasHost() const
{
	return fHasHost;
}

bool BUrl::HasPort() const
{
	return fHasPort;
}

bool BUrl::HasAuthority() const
{
	return fHasHost;
}

bool BUrl::HasPath() const
{
	return fHasPath;
}

bool BUrl::HasRequest() const
{
	return fHasRequest;
}

bool BUrl::HasFragment() const
{
	return fHasFragment;
}

BString BUrl::UrlEncode(const BString& url, bool strict, bool directory)
{
	static const char kHex[] = "0123456789ABCDEF";
	BString encoded;
	for (int32 i = 0; i < url.Length(); i++) {
		const char c = url[i];
		// Strict mode keeps only unreserved characters, plus '/' for directories. A '%' is never
		// kept, so encoding "%20" again gives "%2520".
		const bool kept = IsUnreserved(c) || (directory && c == '/') ||
			(!strict && (IsSubDelimiter(c) || c == ':' || c == '@'));
		if (kept) {
			encoded << c;
		} else {
			// The cast keeps the table index in 0-15 for high bytes: 0xE9 gives 14 and 9, written
			// "%E9".
			encoded << '%' << kHex[uint8(c) >> 4] << kHex[uint8(c) & 15];
		}
	}
	return encoded;
}

BString BUrl::UrlDecode(const BString& url, bool strict)
{
	BString decoded;
	for (int32 i = 0; i < url.Length(); i++) {
		const char c = url[i];
		// An incomplete or malformed escape, such as a final "%4", is copied unchanged.
		if (c == '%' && i + 2 < url.Length() && HexValue(url[i + 1]) >= 0 &&
			HexValue(url[i + 2]) >= 0) {
			// For "%41" this is 4 * 16 + 1 = 65, the letter 'A'.
			decoded << char(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2]));
			i += 2;
		} else if (c == '+' && !strict) {
			decoded << ' ';
		} else {
			decoded << c;
		}
	}
	return decoded;
}

void BUrl::UrlEncode(bool strict)
{
	fUser = UrlEncode(fUser, strict);
	fPassword = UrlEncode(fPassword, strict);
	fHost = UrlEncode(fHost, strict);
	// The directory flag keeps the slashes that separate the path's segments.
	fPath = UrlEncode(fPath, strict, true);
	fRequest = UrlEncode(fRequest, strict);
	fFragment = UrlEncode(fFragment, strict);
	_Rebuild();
}

void BUrl::UrlDecode(bool strict)
{
	fUser = UrlDecode(fUser, strict);
	fPassword = UrlDecode(fPassword, strict);
	fHost = UrlDecode(fHost, strict);
	fPath = UrlDecode(fPath, strict);
	fRequest = UrlDecode(fRequest, strict);
	fFragment = UrlDecode(fFragment, strict);
	_Rebuild();
}

status_t BUrl::OpenWithPreferredApplication(bool onProblemAskUser) const
{
	// A valid URL begins with a letter, so the launched program cannot take the argument for an
	// option.
	if (!IsValid())
		return B_BAD_VALUE;
	// The URL is one argument of the program's, never seen by a shell.
	char program[] = "xdg-open";
	char* const arguments[] = {program, const_cast<char*>(fUrlString.String()), nullptr};
	pid_t child;
	if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0)
		return B_LAUNCH_FAILED;
	// The detached thread reaps the child, so it leaves no zombie and the caller does not wait.
	// B_OK therefore means only that the program started, not that the URL opened.
	std::thread([child] { waitpid(child, nullptr, 0); }).detach();
	return B_OK;
}

bool BUrl::operator==(const BUrl& other) const
{
	return fUrlString == other.fUrlString;
}

bool BUrl::operator!=(const BUrl& other) const
{
	return !(*this == other);
}

BUrl& BUrl::operator=(const BUrl& other) = default;

BUrl& BUrl::operator=(const BString& string)
{
	_Parse(string);
	return *this;
}

BUrl& BUrl::operator=(const char* string)
{
	// Null is parsed as an empty string, which clears every part.
	_Parse(string != nullptr ? string : "");
	return *this;
}

BUrl::operator const char*() const
{
	// The pointer refers to this object's own string, so do not keep it past a change to the URL
	// or the object's lifetime.
	return fUrlString.String();
}

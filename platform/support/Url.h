// BUrl: a URL taken apart into its components and put together again, resolved against a base,
// encoded and decoded, and opened with the user's preferred application.
#pragma once

#include <String.h>
#include <SupportDefs.h>

class BPath;

// The components follow RFC 3986: protocol (scheme), user name and password (the user info),
// host, port, path, request (query) and fragment. A component is "had" when the URL has it,
// even empty ("http://host/?" has an empty request). A URL is valid when it has a protocol of
// letters, digits, '+', '-' and '.' that starts with a letter, and its host, if any, has no
// spaces. Setting a component keeps the others; UrlString() is rebuilt from them.
class _EXPORT BUrl {
public:
	BUrl();
	BUrl(const char* url);
	// `relative` resolved against `base` as a browser resolves a link.
	BUrl(const BUrl& base, const BString& relative);
	// A file: URL for the path, encoded (defined with BPath, in the storage kit).
	explicit BUrl(const BPath& path);
	BUrl(const BUrl& other);
	virtual ~BUrl();

	BUrl& SetUrlString(const BString& url);
	BUrl& SetProtocol(const BString& protocol);
	BUrl& SetUserName(const BString& user);
	BUrl& SetPassword(const BString& password);
	void SetAuthority(const BString& authority);
	BUrl& SetHost(const BString& host);
	// 0 or below: none.
	BUrl& SetPort(int port);
	BUrl& SetPath(const BString& path);
	BUrl& SetRequest(const BString& request);
	BUrl& SetFragment(const BString& fragment);

	const BString& UrlString() const;
	const BString& Protocol() const;
	const BString& UserName() const;
	const BString& Password() const;
	const BString& UserInfo() const;
	const BString& Host() const;
	// 0 when there is none.
	int Port() const;
	const BString& Authority() const;
	const BString& Path() const;
	const BString& Request() const;
	const BString& Fragment() const;

	bool IsValid() const;
	bool HasProtocol() const;
	bool HasUserName() const;
	bool HasPassword() const;
	bool HasUserInfo() const;
	bool HasHost() const;
	bool HasPort() const;
	bool HasAuthority() const;
	bool HasPath() const;
	bool HasRequest() const;
	bool HasFragment() const;

	// Each component percent-encoded or decoded in place.
	void UrlEncode(bool strict = false);
	void UrlDecode(bool strict = false);
	// Every byte but letters, digits and "-._~" as %XX ("strict"); otherwise "!$&'()*+,;=:@"
	// stay too, and with `directory` '/' does. Decoding turns %XX into its byte and, unless
	// strict, '+' into a space.
	static BString UrlEncode(const BString& url, bool strict = false, bool directory = false);
	static BString UrlDecode(const BString& url, bool strict = false);

	// Hands the URL to xdg-open, as an argument of its own. B_BAD_VALUE for an invalid URL,
	// B_LAUNCH_FAILED when xdg-open cannot be started.
	status_t OpenWithPreferredApplication(bool onProblemAskUser = true) const;

	bool operator==(const BUrl& other) const;
	bool operator!=(const BUrl& other) const;
	BUrl& operator=(const BUrl& other);
	BUrl& operator=(const BString& string);
	BUrl& operator=(const char* string);
	operator const char*() const;

private:
	void _Parse(const BString& url);
	void _SetAuthorityParts(const BString& authority);
	void _Rebuild();
	void _RebuildAuthority();

	mutable BString fUrlString;
	BString fProtocol;
	BString fUser;
	BString fPassword;
	BString fHost;
	int fPort;
	BString fPath;
	BString fRequest;
	BString fFragment;
	BString fUserInfo;
	BString fAuthority;

	bool fHasProtocol;
	bool fHasUser;
	bool fHasPassword;
	bool fHasHost;
	bool fHasPort;
	bool fHasPath;
	bool fHasRequest;
	bool fHasFragment;
};

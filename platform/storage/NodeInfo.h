// What a node is: its MIME type and the application that opens it, kept in its attributes.
#pragma once

#include <Entry.h>
#include <File.h>
#include <Mime.h>
#include <Node.h>

// Works on a node the caller keeps; the node must outlive its use here. The type is the
// attribute "BEOS:TYPE", the preferred application's signature "BEOS:PREF_APP" and the
// application's path "BEOS:PPATH", each a string of type B_MIME_STRING_TYPE, as on the
// platform. A node without a type is given the shared MIME database's guess. There are no
// icons in that database, so the icon calls are not offered.
class _EXPORT BNodeInfo {
public:
	BNodeInfo();
	BNodeInfo(BNode* node);
	virtual ~BNodeInfo();

	// B_BAD_VALUE for a null or uninitialised node.
	status_t SetTo(BNode* node);
	// B_NO_INIT before SetTo.
	status_t InitCheck() const { return fStatus; }

	// The type into `type` of B_MIME_TYPE_LENGTH bytes: the node's own, else by its kind (a
	// directory is B_DIRECTORY_MIME_TYPE, a link B_SYMLINK_MIME_TYPE), else the database's
	// guess from its name and content; B_ENTRY_NOT_FOUND when it has none and no database is
	// installed.
	virtual status_t GetType(char* type) const;
	// Sets the node's type; null removes it. B_BAD_VALUE for an invalid type.
	virtual status_t SetType(const char* type);

	// The signature of the application that opens the node; B_ENTRY_NOT_FOUND when it names
	// none. `signature` takes B_MIME_TYPE_LENGTH bytes. Only B_OPEN is a verb.
	status_t GetPreferredApp(char* signature, app_verb verb = B_OPEN) const;
	// Null removes it; B_BAD_VALUE for a signature that is not a valid MIME type.
	status_t SetPreferredApp(const char* signature, app_verb verb = B_OPEN);
	// Where the preferred application is; B_ENTRY_NOT_FOUND when the node names no place.
	status_t GetAppHint(entry_ref* ref) const;
	// Null removes it.
	status_t SetAppHint(const entry_ref* ref);

	BNodeInfo(const BNodeInfo&) = delete;
	BNodeInfo& operator=(const BNodeInfo&) = delete;

protected:
	// The node, while InitCheck() is B_OK.
	BNode* _Node() const { return fNode; }
	// The string attribute `name` into `buffer` of `size` bytes; B_ENTRY_NOT_FOUND when it is
	// missing or empty.
	status_t _ReadString(const char* name, char* buffer, size_t size) const;
	// Writes the string attribute `name`, or removes it for a null `value`.
	status_t _WriteString(const char* name, const char* value);

private:
	BNode* fNode;
	status_t fStatus;
};

// MIME types: checking and comparing type strings, and what the shared MIME database knows.
#pragma once

#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

// The message class belongs to the application kit, which is built on this one; include
// <Message.h> to fill the messages the lists below are given in.
class BMessage;

// A type string, its terminator included, fits a buffer of this many bytes; so does a
// description.
#define B_MIME_TYPE_LENGTH (B_ATTR_NAME_LENGTH - 15)

enum app_verb {
	B_OPEN,
};

// Types every node of a kind has, and the type of bytes nothing more is known of.
extern _EXPORT const char* B_DIRECTORY_MIME_TYPE;
extern _EXPORT const char* B_SYMLINK_MIME_TYPE;
extern _EXPORT const char* B_FILE_MIME_TYPE;
extern _EXPORT const char* B_APP_MIME_TYPE;
extern _EXPORT const char* B_VOLUME_MIME_TYPE;
extern _EXPORT const char* B_QUERY_MIME_TYPE;

// A type ("image/png") or a supertype alone ("image"). Types compare without regard to case.
// What the type is known to be comes from the shared MIME database (the "mime" folders of
// $XDG_DATA_HOME and $XDG_DATA_DIRS), read when first asked and again when it changes; calls
// that need it give B_ENTRY_NOT_FOUND when none is installed. Descriptions come in the user's
// language (LC_ALL, LC_MESSAGES, LANG) when the database has it. The database has no icons and
// no preferred applications of the platform's kind, so those calls are not offered; nor is
// changing the database, which belongs to the system's own tools.
class _EXPORT BMimeType {
public:
	BMimeType();
	BMimeType(const char* mimeType);
	virtual ~BMimeType();

	// B_BAD_VALUE for a null or invalid type, which leaves the object uninitialised.
	status_t SetTo(const char* mimeType);
	status_t SetType(const char* mimeType) { return SetTo(mimeType); }
	void Unset();
	// B_NO_INIT before a type is set.
	status_t InitCheck() const { return fStatus; }

	// The type as it was set; null while uninitialised.
	const char* Type() const;
	bool IsValid() const;
	// A supertype ("image") and a subtype ("png") of at most B_MIME_TYPE_LENGTH - 1 bytes in
	// all, of printable ASCII without spaces and without ()<>@,;:\"[]?= and a second '/'.
	static bool IsValid(const char* mimeType);
	bool IsSupertypeOnly() const;
	// B_BAD_VALUE for a supertype alone.
	status_t GetSupertype(BMimeType* supertype) const;
	// Whether `type` is this type, or of this supertype.
	bool Contains(const BMimeType* type) const;

	bool operator==(const BMimeType& type) const;
	bool operator==(const char* type) const;
	bool operator!=(const BMimeType& type) const { return !(*this == type); }
	bool operator!=(const char* type) const { return !(*this == type); }

	// Whether the database knows the type (or, for a supertype, any type of it); an alias
	// ("application/x-pdf") counts as the type it names.
	bool IsInstalled() const;
	// The database's description ("PNG image"), and the long one: the expansion of the type's
	// acronym ("Portable Network Graphics") where it has one, else the description.
	// `description` takes B_MIME_TYPE_LENGTH bytes; a longer text is cut at a character.
	status_t GetShortDescription(char* description) const;
	status_t GetLongDescription(char* description) const;
	// The extensions of the type's file names ("png", "tar.gz"), without the dot, as the
	// strings of the field "extensions"; the message is emptied first.
	status_t GetFileExtensions(BMessage* extensions) const;

	// Every installed type in the field "types"; those of a supertype; every supertype in the
	// field "super_types". Each message is emptied first.
	static status_t GetInstalledTypes(BMessage* types);
	static status_t GetInstalledTypes(const char* supertype, BMessage* subtypes);
	static status_t GetInstalledSupertypes(BMessage* supertypes);

	// The type of the entry `ref` names (a link is not followed): a directory or a link by its
	// kind; a file by its name, its content deciding where the name does not.
	static status_t GuessMimeType(const entry_ref* file, BMimeType* type);
	// The type of content starting with these bytes: "text/plain" for what reads as text and
	// B_FILE_MIME_TYPE when nothing matches.
	static status_t GuessMimeType(const void* buffer, int32 length, BMimeType* type);
	// The type a file of this name would have, by the name alone; B_FILE_MIME_TYPE when the
	// name tells nothing.
	static status_t GuessMimeType(const char* filename, BMimeType* type);

	BMimeType(const BMimeType&) = delete;
	BMimeType& operator=(const BMimeType&) = delete;

private:
	char* fType;
	status_t fStatus;
};

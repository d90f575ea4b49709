// BMimeType: type strings checked and compared, and answered from the shared MIME database.
#include "MimeType.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

#include "EntryPrivate.h"
#include "MimeDatabasePrivate.h"
#include "StoragePrivate.h"

using saffron::mime::Database;

// Holds one MIME type string per object, checks and compares such strings, and answers questions
// about them from the shared database. A string enters an object through SetTo, which validates
// and copies it, so fType is non-null exactly while fStatus is B_OK; methods that read its
// characters test the status first. Database lookups hold a shared pointer to the current database
// for the length of the call and give up when there is none. The guessing functions pass their
// result to SetTo as well, so a guess is validated like any other type.
const char* B_DIRECTORY_MIME_TYPE = "application/x-vnd.Be-directory";
const char* B_SYMLINK_MIME_TYPE = "application/x-vnd.Be-symlink";
const char* B_FILE_MIME_TYPE = "application/octet-stream";
const char* B_APP_MIME_TYPE = "application/x-vnd.Be-elfexecutable";
const char* B_VOLUME_MIME_TYPE = "application/x-vnd.Be-volume";
const char* B_QUERY_MIME_TYPE = "application/x-vnd.Be-query";

namespace {

// Bytes of 0x80 and above fail the range test whether char is signed or not. The slash is refused
// here too, which is why IsValid has to exempt the one it found.
bool ValidTypeCharacter(char c)
{
	return c > ' ' && c < 0x7f && strchr("()<>@,;:\\\"[]?=/", c) == nullptr;
}

// `text` into `buffer` of B_MIME_TYPE_LENGTH bytes, cut before a UTF-8 character that does not
// fit.
void CopyText(const std::string& text, char* buffer)
{
	size_t length = std::min(text.size(), static_cast<size_t>(B_MIME_TYPE_LENGTH - 1));
	if (length < text.size()) {
		// text[length] is the first byte left out; while it is a continuation byte, cutting there
		// would split a character. With a three-byte character starting at byte 239, length goes
		// from 240 back to 239 and the whole character is dropped.
		while (length > 0 && (static_cast<uint8>(text[length]) & 0xc0) == 0x80)
			length--;
	}
	memcpy(buffer, text.data(), length);
	buffer[length] = '\0';
}

// The description of `type` (the expanded acronym with `expanded`, where there is one).
status_t Describe(status_t typeStatus, const char* type, char* description, bool expanded)
{
	if (description == nullptr)
		return B_BAD_VALUE;
	if (typeStatus != B_OK)
		return typeStatus;
	// The shared pointer keeps this database alive until the return, even if another becomes
	// current meanwhile.
	const std::shared_ptr<const Database> database = Database::Current();
	if (database == nullptr)
		return B_ENTRY_NOT_FOUND;
	// An alias becomes the type it names before the lookup; an empty string means the type is
	// unknown.
	const std::string canonical = database->Canonical(type);
	if (canonical.empty())
		return B_ENTRY_NOT_FOUND;
	std::string comment;
	std::string acronym;
	const status_t status = database->Describe(canonical, &comment, &acronym);
	if (status != B_OK)
		return status;
	CopyText(expanded && !acronym.empty() ? acronym : comment, description);
	return B_OK;
}

} // namespace

BMimeType::BMimeType() :
	fType(nullptr),
	fStatus(B_NO_INIT)
{
}

BMimeType::BMimeType(const char* mimeType) :
	BMimeType()
{
	// The delegated constructor has already set fType to null, which SetTo relies on because it
	// frees the old type.
	SetTo(mimeType);
}

BMimeType::~BMimeType()
{
	Unset();
}

status_t BMimeType::SetTo(const char* mimeType)
{
	if (!IsValid(mimeType)) {
		Unset();
		// Set after Unset, which would otherwise replace the error with B_NO_INIT.
		return fStatus = B_BAD_VALUE;
	}
	// Copied before the old type goes: `mimeType` may be this object's own Type().
	char* type = strdup(mimeType);
	Unset();
	if (type == nullptr)
		return fStatus = B_NO_MEMORY;
	fType = type;
	return fStatus = B_OK;
}

void BMimeType::Unset()
{
	free(fType);
	fType = nullptr;
	fStatus = B_NO_INIT;
}

const char* BMimeType::Type() const
{
	return fType;
}

bool BMimeType::IsValid() const
{
	return fStatus == B_OK;
}

bool BMimeType::IsValid(const char* mimeType)
{
	if (mimeType == nullptr)
		return false;
	const size_t length = strlen(mimeType);
	// The limit is 256 - 15 = 241 with the terminator, so 240 bytes is the longest type accepted.
	if (length == 0 || length >= B_MIME_TYPE_LENGTH)
		return false;
	const char* slash = strchr(mimeType, '/');
	// A slash needs text on both sides: "/png" and "image/" fail, while "image" passes as a
	// supertype alone.
	if (slash == mimeType || (slash != nullptr && slash[1] == '\0'))
		return false;
	for (const char* c = mimeType; *c != '\0'; c++) {
		// Only the first slash is exempt, so "a/b/c" fails at the second.
		if (c != slash && !ValidTypeCharacter(*c))
			return false;
	}
	return true;
}

bool BMimeType::IsSupertypeOnly() const
{
	return fStatus == B_OK && strchr(fType, '/') == nullptr;
}

status_t BMimeType::GetSupertype(BMimeType* supertype) const
{
	if (supertype == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	const char* slash = strchr(fType, '/');
	if (slash == nullptr)
		return B_BAD_VALUE;
	// For "image/png" the slash is at offset 5, giving "image". SetTo copies the string before
	// freeing the old type, so `supertype` may be this object.
	return supertype->SetTo(std::string(fType, static_cast<size_t>(slash - fType)).c_str());
}

bool BMimeType::Contains(const BMimeType* type) const
{
	if (type == nullptr || fStatus != B_OK || type->fStatus != B_OK)
		return false;
	if (*this == *type)
		return true;
	if (!IsSupertypeOnly())
		return false;
	const size_t length = strlen(fType);
	// The slash test stops a mere common prefix: "text" contains "text/plain" but not
	// "textual/plain". Equal first bytes guarantee that index `length` is at most the other
	// string's terminator.
	return strncasecmp(fType, type->fType, length) == 0 && type->fType[length] == '/';
}

bool BMimeType::operator==(const BMimeType& type) const
{
	// Two objects without a valid type are equal whatever their errors; one with a type never
	// equals one without.
	if (fStatus != B_OK || type.fStatus != B_OK)
		return fStatus != B_OK && type.fStatus != B_OK;
	return strcasecmp(fType, type.fType) == 0;
}

bool BMimeType::operator==(const char* type) const
{
	if (fStatus != B_OK || type == nullptr)
		return fStatus != B_OK && type == nullptr;
	return strcasecmp(fType, type) == 0;
}

bool BMimeType::IsInstalled() const
{
	if (fStatus != B_OK)
		return false;
	const std::shared_ptr<const Database> database = Database::Current();
	if (database == nullptr)
		return false;
	if (!IsSupertypeOnly())
		return !database->Canonical(fType).empty();
	const size_t length = strlen(fType);
	// A supertype is looked for as the part before the slash of an installed type, and the first
	// match settles it.
	for (const std::string& type : database->Types()) {
		if (type.size() > length && type[length] == '/' &&
			strncasecmp(type.c_str(), fType, length) == 0)
			return true;
	}
	return false;
}

status_t BMimeType::GetShortDescription(char* description) const
{
	return Describe(fStatus, fType, description, false);
}

status_t BMimeType::GetLongDescription(char* description) const
{
	return Describe(fStatus, fType, description, true);
}

status_t BMimeType::GuessMimeType(const entry_ref* file, BMimeType* type)
{
	if (file == nullptr || type == nullptr)
		return B_BAD_VALUE;
	std::string path;
	if (const status_t status = saffron::PathForRef(*file, &path); status != B_OK)
		return status;
	struct stat stat;
	// lstat describes a link itself, so a link is typed as a link and not as its target.
	if (lstat(path.c_str(), &stat) != 0)
		return saffron::StatusForErrno(errno);
	std::string guess;
	if (const status_t status = saffron::mime::GuessNodeType(path.c_str(), stat, &guess);
		status != B_OK)
		return status;
	return type->SetTo(guess.c_str());
}

status_t BMimeType::GuessMimeType(const void* buffer, int32 length, BMimeType* type)
{
	// A null buffer is accepted with a length of 0, which stands for empty content.
	if ((buffer == nullptr && length > 0) || length < 0 || type == nullptr)
		return B_BAD_VALUE;
	const std::shared_ptr<const Database> database = Database::Current();
	if (database == nullptr)
		return B_ENTRY_NOT_FOUND;
	return type->SetTo(
		database->TypeForData(static_cast<const uint8*>(buffer), static_cast<size_t>(length))
			.c_str());
}

status_t BMimeType::GuessMimeType(const char* filename, BMimeType* type)
{
	if (filename == nullptr || type == nullptr)
		return B_BAD_VALUE;
	const std::shared_ptr<const Database> database = Database::Current();
	if (database == nullptr)
		return B_ENTRY_NOT_FOUND;
	const std::string guess = database->TypeForName(filename);
	return type->SetTo(guess.empty() ? B_FILE_MIME_TYPE : guess.c_str());
}

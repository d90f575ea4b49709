// BNodeInfo: a node's type, preferred application and its place, as string attributes.
#include "NodeInfo.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

#include <TypeConstants.h>

#include "EntryPrivate.h"
#include "MimeDatabasePrivate.h"

namespace {

// Reads and writes a node's type, preferred application and application path as string attributes,
// with _ReadString and _WriteString doing the access for all three. The BNode is borrowed and
// never freed here, so it must outlive its use through this object. A type that is not stored is
// guessed from the node on each request, while the other two are simply reported as missing.
constexpr char kTypeAttribute[] = "BEOS:TYPE";
constexpr char kPreferredAppAttribute[] = "BEOS:PREF_APP";
constexpr char kAppHintAttribute[] = "BEOS:PPATH";

} // namespace

BNodeInfo::BNodeInfo() :
	fNode(nullptr),
	fStatus(B_NO_INIT)
{
}

BNodeInfo::BNodeInfo(BNode* node) :
	BNodeInfo()
{
	SetTo(node);
}

BNodeInfo::~BNodeInfo() = default;

status_t BNodeInfo::SetTo(BNode* node)
{
	fNode = nullptr;
	// Only an initialised node is accepted; any other gives B_BAD_VALUE, not the node's own error.
	if (node == nullptr || node->InitCheck() != B_OK)
		return fStatus = B_BAD_VALUE;
	fNode = node;
	return fStatus = B_OK;
}

status_t BNodeInfo::_ReadString(const char* name, char* buffer, size_t size) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	// One byte is held back for the terminator written below. A 240-byte type is stored as 241
	// bytes; with a buffer of 241, 240 are read and the terminator goes to index 240.
	const ssize_t read = fNode->ReadAttr(name, B_MIME_STRING_TYPE, 0, buffer, size - 1);
	if (read < 0)
		return static_cast<status_t>(read);
	buffer[read] = '\0';
	// The value is stored with its terminator; an empty one names nothing.
	if (buffer[0] == '\0')
		return B_ENTRY_NOT_FOUND;
	return B_OK;
}

status_t BNodeInfo::_WriteString(const char* name, const char* value)
{
	if (fStatus != B_OK)
		return fStatus;
	// Null removes the attribute, and removing one that is not there counts as success.
	if (value == nullptr) {
		const status_t status = fNode->RemoveAttr(name);
		return status == B_ENTRY_NOT_FOUND ? B_OK : status;
	}
	const ssize_t written = fNode->WriteAttr(name, B_MIME_STRING_TYPE, 0, value, strlen(value) + 1);
	return written < 0 ? static_cast<status_t>(written) : B_OK;
}

status_t BNodeInfo::GetType(char* type) const
{
	const status_t status = _ReadString(kTypeAttribute, type, B_MIME_TYPE_LENGTH);
	// Links hold no attributes on Linux: they are typed by their kind, like untyped nodes.
	if (status != B_ENTRY_NOT_FOUND && status != B_NOT_ALLOWED)
		return status;
	struct stat stat;
	if (const status_t statStatus = fNode->GetStat(&stat); statStatus != B_OK)
		return statStatus;
	std::string guess;
	// The guess is only returned, not stored in the node.
	if (const status_t guessStatus = saffron::mime::GuessNodeType(fNode->_Path(), stat, &guess);
		guessStatus != B_OK)
		return guessStatus;
	// The caller's buffer holds B_MIME_TYPE_LENGTH bytes and the copy includes the terminator.
	// `type` is not null here, since _ReadString has already refused that.
	if (guess.size() >= B_MIME_TYPE_LENGTH)
		return B_NAME_TOO_LONG;
	memcpy(type, guess.c_str(), guess.size() + 1);
	return B_OK;
}

status_t BNodeInfo::SetType(const char* type)
{
	// Null skips validation and removes the stored type, after which GetType guesses again.
	if (type != nullptr && !BMimeType::IsValid(type))
		return B_BAD_VALUE;
	return _WriteString(kTypeAttribute, type);
}

status_t BNodeInfo::GetPreferredApp(char* signature, app_verb verb) const
{
	if (verb != B_OPEN)
		return B_BAD_VALUE;
	return _ReadString(kPreferredAppAttribute, signature, B_MIME_TYPE_LENGTH);
}

status_t BNodeInfo::SetPreferredApp(const char* signature, app_verb verb)
{
	// A signature obeys the rules for types, including the length limit, so GetPreferredApp can
	// read it back uncut.
	if (verb != B_OPEN || (signature != nullptr && !BMimeType::IsValid(signature)))
		return B_BAD_VALUE;
	return _WriteString(kPreferredAppAttribute, signature);
}

status_t BNodeInfo::GetAppHint(entry_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	char path[B_PATH_NAME_LENGTH];
	if (const status_t status = _ReadString(kAppHintAttribute, path, sizeof(path)); status != B_OK)
		return status;
	return get_ref_for_path(path, ref);
}

status_t BNodeInfo::SetAppHint(const entry_ref* ref)
{
	if (ref == nullptr)
		return _WriteString(kAppHintAttribute, nullptr);
	// Checked before the path is looked up, so an uninitialised object reports its own status and
	// not a lookup error.
	if (fStatus != B_OK)
		return fStatus;
	std::string path;
	if (const status_t status = saffron::PathForRef(*ref, &path); status != B_OK)
		return status;
	return _WriteString(kAppHintAttribute, path.c_str());
}

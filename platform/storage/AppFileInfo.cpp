// BAppFileInfo: a program file's signature, flags and versions in its attributes.
#include "AppFileInfo.h"

#include <cstring>

#include <File.h>
#include <MimeType.h>

namespace {

// Moves a program's signature, flags and versions between the caller and the attributes of one
// file, keeping no copy in this class. The signature goes through inherited string helpers, while
// flags and versions are stored as the raw bytes of their in-memory values. The raw methods check
// their arguments and then InitCheck before they touch the node.
constexpr char kSignatureAttribute[] = "BEOS:APP_SIG";
constexpr char kFlagsAttribute[] = "BEOS:APP_FLAGS";
constexpr char kVersionAttribute[] = "BEOS:APP_VERSION";
constexpr type_code kFlagsType = 'APPF';
constexpr type_code kVersionType = 'APPV';

// The kind becomes an array index and a factor in an attribute offset, so other values must be
// stopped before either use.
bool KnownKind(version_kind kind)
{
	return kind == B_APP_VERSION_KIND || kind == B_SYSTEM_VERSION_KIND;
}

} // namespace

BAppFileInfo::BAppFileInfo() = default;

BAppFileInfo::BAppFileInfo(BFile* file)
{
	SetTo(file);
}

BAppFileInfo::~BAppFileInfo() = default;

status_t BAppFileInfo::SetTo(BFile* file)
{
	return BNodeInfo::SetTo(file);
}

status_t BAppFileInfo::GetSignature(char* signature) const
{
	return _ReadString(kSignatureAttribute, signature, B_MIME_TYPE_LENGTH);
}

status_t BAppFileInfo::SetSignature(const char* signature)
{
	if (signature != nullptr && !BMimeType::IsValid(signature))
		return B_BAD_VALUE;
	return _WriteString(kSignatureAttribute, signature);
}

status_t BAppFileInfo::GetAppFlags(uint32* flags) const
{
	if (flags == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	uint32 value = 0;
	const ssize_t read = _Node()->ReadAttr(kFlagsAttribute, kFlagsType, 0, &value, sizeof(value));
	if (read < 0)
		return static_cast<status_t>(read);
	// A shorter attribute would fill only part of the value, so it is refused and the caller's
	// flags stay untouched.
	if (read != sizeof(value))
		return B_BAD_DATA;
	*flags = value;
	return B_OK;
}

status_t BAppFileInfo::SetAppFlags(uint32 flags)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	const ssize_t written =
		_Node()->WriteAttr(kFlagsAttribute, kFlagsType, 0, &flags, sizeof(flags));
	return written < 0 ? static_cast<status_t>(written) : B_OK;
}

status_t BAppFileInfo::RemoveAppFlags()
{
	if (InitCheck() != B_OK)
		return InitCheck();
	const status_t status = _Node()->RemoveAttr(kFlagsAttribute);
	// Flags that are already absent count as removed, so calling this twice succeeds.
	return status == B_ENTRY_NOT_FOUND ? B_OK : status;
}

status_t BAppFileInfo::GetVersionInfo(version_info* info, version_kind kind) const
{
	if (info == nullptr || !KnownKind(kind))
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	version_info value;
	// The records lie back to back in kind order. One takes 20 + 64 + 256 = 340 bytes, so the
	// application's starts at 0 and the system's at 340.
	const off_t offset = static_cast<off_t>(kind) * static_cast<off_t>(sizeof(version_info));
	const ssize_t read =
		_Node()->ReadAttr(kVersionAttribute, kVersionType, offset, &value, sizeof(value));
	if (read < 0)
		return static_cast<status_t>(read);
	if (read != sizeof(value))
		return B_ENTRY_NOT_FOUND;
	// Texts from elsewhere end within their fields here.
	value.short_info[sizeof(value.short_info) - 1] = '\0';
	value.long_info[sizeof(value.long_info) - 1] = '\0';
	*info = value;
	return B_OK;
}

status_t BAppFileInfo::SetVersionInfo(const version_info* info, version_kind kind)
{
	if (info == nullptr || !KnownKind(kind))
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	// Both kinds are written together, so that the application's stays first.
	version_info both[2] = {};
	// With no attribute yet, or one holding a single record, the part not read stays zero, and the
	// write below always stores both records.
	const ssize_t read = _Node()->ReadAttr(kVersionAttribute, kVersionType, 0, both, sizeof(both));
	if (read < 0 && read != B_ENTRY_NOT_FOUND)
		return static_cast<status_t>(read);
	both[kind] = *info;
	const ssize_t written =
		_Node()->WriteAttr(kVersionAttribute, kVersionType, 0, both, sizeof(both));
	return written < 0 ? static_cast<status_t>(written) : B_OK;
}

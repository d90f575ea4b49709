// Paths made from entries and entry references.
#include <Path.h>

#include <cstring>
#include <string>

#include <Entry.h>

#include "EntryPrivate.h"
#include "support/AllocationPrivate.h"

BPath::BPath(const entry_ref* ref) :
	BPath()
{
	SetTo(ref);
}

BPath::BPath(const BEntry* entry) :
	BPath()
{
	SetTo(entry);
}

status_t BPath::SetTo(const entry_ref* ref)
{
	BEntry entry(ref);
	return SetTo(&entry);
}

status_t BPath::SetTo(const BEntry* entry)
{
	if (entry == nullptr) {
		Unset();
		return fStatus = B_BAD_VALUE;
	}
	if (entry->InitCheck() != B_OK) {
		Unset();
		return fStatus = entry->InitCheck();
	}
	return SetTo(entry->_Path());
}

bool BPath::IsFixedSize() const
{
	return false;
}

type_code BPath::TypeCode() const
{
	return B_REF_TYPE;
}

bool BPath::AllowsTypeCode(type_code code) const
{
	return code == B_REF_TYPE;
}

namespace {

// The flattened form of `path`: its entry's reference, or an empty-named one while the path is
// uninitialised.
status_t FlatPath(const BPath& path, std::string* bytes)
{
	return saffron::UnlessOutOfMemory(B_NO_MEMORY, [&]() -> status_t {
		if (path.InitCheck() != B_OK) {
			const entry_ref none(-1, -1, "");
			*bytes = saffron::FlattenRef(none);
			return B_OK;
		}
		entry_ref ref;
		const status_t status = saffron::RefForPath(path.Path(), &ref);
		if (status != B_OK)
			return status;
		*bytes = saffron::FlattenRef(ref);
		return bytes->empty() ? B_BAD_VALUE : B_OK;
	});
}

} // namespace

ssize_t BPath::FlattenedSize() const
{
	std::string bytes;
	const status_t status = FlatPath(*this, &bytes);
	return status != B_OK ? status : ssize_t(bytes.size());
}

status_t BPath::Flatten(void* buffer, ssize_t size) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	std::string bytes;
	const status_t status = FlatPath(*this, &bytes);
	if (status != B_OK)
		return status;
	if (size < ssize_t(bytes.size()))
		return B_BAD_VALUE;
	memcpy(buffer, bytes.data(), bytes.size());
	return B_OK;
}

status_t BPath::Unflatten(type_code code, const void* buffer, ssize_t size)
{
	if (!AllowsTypeCode(code) || buffer == nullptr || size < 0)
		return B_BAD_VALUE;
	const char* bytes = static_cast<const char*>(buffer);
	if (size_t(size) == saffron::kFlatRefHeader + 1 && bytes[size - 1] == '\0') {
		Unset();
		return B_OK;
	}
	entry_ref ref;
	status_t status = saffron::UnflattenRef(buffer, size_t(size), &ref);
	if (status != B_OK)
		return status;
	// A reference that leads nowhere leaves the path as it was.
	std::string path;
	status = saffron::UnlessOutOfMemory(
		B_NO_MEMORY, [&]() -> status_t { return saffron::PathForRef(ref, &path); });
	if (status != B_OK)
		return status;
	return SetTo(path.c_str());
}

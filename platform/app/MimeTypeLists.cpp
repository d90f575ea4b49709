// BMimeType's lists, given as messages: installed types and supertypes, a type's extensions.
#include <MimeType.h>

#include <cstring>
#include <set>
#include <string>
#include <strings.h>

#include <Message.h>

#include "storage/MimeDatabasePrivate.h"

using saffron::mime::Database;

// Fills a caller's message from the MIME database that is current when the call begins. Each
// method holds that database by shared pointer until it returns, so the list it walks stays alive.
// Bad arguments and a missing database are answered before MakeEmpty, so the message keeps its old
// content then. A failed AddString leaves the entries added so far.
status_t BMimeType::GetFileExtensions(BMessage* extensions) const
{
	if (extensions == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	const std::shared_ptr<const Database> database = Database::Current();
	if (database == nullptr)
		return B_ENTRY_NOT_FOUND;
	const std::string canonical = database->Canonical(fType);
	if (canonical.empty())
		return B_ENTRY_NOT_FOUND;
	extensions->MakeEmpty();
	for (const std::string& extension : database->Extensions(canonical)) {
		if (const status_t status = extensions->AddString("extensions", extension.c_str());
			status != B_OK)
			return status;
	}
	return B_OK;
}

status_t BMimeType::GetInstalledTypes(BMessage* types)
{
	return GetInstalledTypes(nullptr, types);
}

status_t BMimeType::GetInstalledTypes(const char* supertype, BMessage* subtypes)
{
	if (subtypes == nullptr)
		return B_BAD_VALUE;
	const std::shared_ptr<const Database> database = Database::Current();
	if (database == nullptr)
		return B_ENTRY_NOT_FOUND;
	const size_t length = supertype != nullptr ? strlen(supertype) : 0;
	subtypes->MakeEmpty();
	for (const std::string& type : database->Types()) {
		// The size test comes first so that type[length] is in range. With "text" (length 4),
		// "text/plain" has its '/' at index 4 and is kept, while "textual/x" has 'u' there and is
		// skipped. Case is ignored.
		if (supertype != nullptr &&
			(type.size() <= length || type[length] != '/' ||
				strncasecmp(type.c_str(), supertype, length) != 0))
			continue;
		if (const status_t status = subtypes->AddString("types", type.c_str()); status != B_OK)
			return status;
	}
	return B_OK;
}

status_t BMimeType::GetInstalledSupertypes(BMessage* supertypes)
{
	if (supertypes == nullptr)
		return B_BAD_VALUE;
	const std::shared_ptr<const Database> database = Database::Current();
	if (database == nullptr)
		return B_ENTRY_NOT_FOUND;
	std::set<std::string> names;
	// The set gives each supertype once, in sorted order. A type without '/' goes in whole, as
	// find gives npos.
	for (const std::string& type : database->Types())
		names.insert(type.substr(0, type.find('/')));
	supertypes->MakeEmpty();
	for (const std::string& name : names) {
		if (const status_t status = supertypes->AddString("super_types", name.c_str());
			status != B_OK)
			return status;
	}
	return B_OK;
}

// Paths made from entries and entry references.
#include <Path.h>

#include <Entry.h>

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

// Entries: names in directories, and references to them (entry_ref).
#pragma once

#include <sys/types.h>

#include <Statable.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

class BDirectory;
class BPath;

// An entry by its directory's device and inode and its name. Linux cannot open a directory by
// its inode, so the kit remembers the folder of every directory it has made a reference to:
// a reference made in this process, whose directory has not moved since, leads back to its
// entry; any other gives B_ENTRY_NOT_FOUND.
struct _EXPORT entry_ref {
	entry_ref();
	entry_ref(dev_t device, ino_t directory, const char* name);
	entry_ref(const entry_ref& other);
	~entry_ref();

	status_t set_name(const char* name);

	bool operator==(const entry_ref& other) const;
	bool operator!=(const entry_ref& other) const { return !(*this == other); }
	entry_ref& operator=(const entry_ref& other);

	dev_t device;
	ino_t directory;
	// Owned by the reference; null for an empty one.
	char* name;
};

// An entry, named by its absolute path; it need not exist (but its directory must). With
// `traverse`, a symbolic link stands for what it leads to.
class _EXPORT BEntry : public BStatable {
public:
	BEntry();
	BEntry(const BDirectory* directory, const char* path, bool traverse = false);
	BEntry(const entry_ref* ref, bool traverse = false);
	BEntry(const char* path, bool traverse = false);
	BEntry(const BEntry& other);
	~BEntry() override;

	status_t InitCheck() const { return fStatus; }
	bool Exists() const;

	status_t GetStat(struct stat* stat) const override;

	// B_ENTRY_NOT_FOUND when the directory that would hold the entry does not exist.
	status_t SetTo(const BDirectory* directory, const char* path, bool traverse = false);
	status_t SetTo(const entry_ref* ref, bool traverse = false);
	status_t SetTo(const char* path, bool traverse = false);
	void Unset();

	status_t GetRef(entry_ref* ref) const;
	status_t GetPath(BPath* path) const;
	// B_ENTRY_NOT_FOUND for the root.
	status_t GetParent(BEntry* entry) const;
	status_t GetParent(BDirectory* directory) const;
	// `buffer` takes at least B_FILE_NAME_LENGTH bytes.
	status_t GetName(char* buffer) const;

	// A relative `path` stays in the entry's directory; without `clobber` an existing entry of
	// that name gives B_FILE_EXISTS. The entry then names the new place.
	status_t Rename(const char* path, bool clobber = false);
	// Into `directory`, under `path` (or the same name when null).
	status_t MoveTo(BDirectory* directory, const char* path = nullptr, bool clobber = false);
	// Removes the file, link or empty directory; the entry still names the place.
	status_t Remove();

	bool operator==(const BEntry& other) const;
	bool operator!=(const BEntry& other) const { return !(*this == other); }
	BEntry& operator=(const BEntry& other);

	// The absolute path the entry names; null while uninitialised.
	const char* _Path() const;

protected:
	status_t _SetStat(const struct stat& stat, uint32 which) override;

private:
	status_t _SetPath(const char* path, bool traverse);
	status_t _MoveTo(const char* newPath, bool clobber);

	char* fPath;
	status_t fStatus;
};

// A reference to the entry at `path`, whose directory must exist.
_EXPORT status_t get_ref_for_path(const char* path, entry_ref* ref);
_EXPORT bool operator<(const entry_ref& a, const entry_ref& b);

// Directories: their entries one by one, and making files, folders and links in them.
#pragma once

#include <Node.h>

class BEntry;
class BFile;
class BSymLink;
struct entry_ref;

// Entries are read in the order the file system gives them, without "." and "..".
class _EXPORT BDirectory : public BNode {
public:
	BDirectory();
	BDirectory(const entry_ref* ref);
	BDirectory(const BEntry* entry);
	BDirectory(const char* path);
	BDirectory(const BDirectory* directory, const char* path);
	BDirectory(const BDirectory& other);
	~BDirectory() override;

	// B_NOT_A_DIRECTORY for a node that is not one (a link to a directory is followed).
	status_t SetTo(const char* path) override;
	using BNode::SetTo;

	status_t GetEntry(BEntry* entry) const;
	bool IsRootDirectory() const;

	// `path` relative to this directory, or absolute; B_ENTRY_NOT_FOUND when nothing is there.
	status_t FindEntry(const char* path, BEntry* entry, bool traverse = false) const;
	// Whether the entry lies in this directory or below, and is of a kind in `nodeFlags`.
	bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
	bool Contains(const BEntry* entry, int32 nodeFlags = B_ANY_NODE) const;

	// B_ENTRY_NOT_FOUND after the last entry.
	status_t GetNextEntry(BEntry* entry, bool traverse = false);
	status_t GetNextRef(entry_ref* ref);
	status_t Rewind();
	int32 CountEntries() const;

	// B_FILE_EXISTS when something is already there.
	status_t CreateDirectory(const char* path, BDirectory* directory);
	// Opens the file read-write, created when missing and emptied unless `failIfExists`, which
	// gives B_FILE_EXISTS for an existing one. `file` may be null.
	status_t CreateFile(const char* path, BFile* file, bool failIfExists = false);
	status_t CreateSymLink(const char* path, const char* linkToPath, BSymLink* link);

	BDirectory& operator=(const BDirectory& other);

private:
	// The absolute path of `path` taken relative to this directory.
	std::string _Resolve(const char* path) const;
	// Names of the entries; read on first use and after Rewind.
	std::vector<std::string> _Names() const;

	std::vector<std::string> fNames;
	size_t fNext;
	bool fListed;
};

// Makes the directory at `path` and any missing folder above it, with `mode`; B_OK when it is
// already there, B_NOT_A_DIRECTORY when something else is.
_EXPORT status_t create_directory(const char* path, mode_t mode);

// Volumes: the mounted file systems, by device.
#pragma once

#include <sys/types.h>

#include <StorageDefs.h>
#include <String.h>
#include <SupportDefs.h>

class BDirectory;
struct statvfs;

// A mounted file system, named by its device number (a node's st_dev), as the process's mount
// table lists it. Its name is the file system's label where the system knows one, else the last
// name of the folder it is mounted at ("/" for the root). Linux file systems have no queries,
// so KnowsQuery() is false; attributes (and so MIME types) are known where the file system
// keeps user extended attributes.
class _EXPORT BVolume {
public:
	BVolume();
	BVolume(dev_t device);
	BVolume(const BVolume& other);
	virtual ~BVolume();

	// B_OK; B_NO_INIT before SetTo; B_BAD_VALUE for a device that is not mounted.
	status_t InitCheck() const { return fStatus; }
	status_t SetTo(dev_t device);
	void Unset();

	dev_t Device() const { return fDevice; }
	// The folder the volume is mounted at.
	status_t GetRootDirectory(BDirectory* directory) const;

	// In bytes, or an error code; FreeBytes counts what the caller may use.
	off_t Capacity() const;
	off_t FreeBytes() const;
	off_t BlockSize() const;
	// `name` takes B_FILE_NAME_LENGTH bytes.
	status_t GetName(char* name) const;

	bool IsRemovable() const;
	bool IsReadOnly() const;
	// False for the file systems that live only in memory (tmpfs, proc and the like).
	bool IsPersistent() const;
	// True for network file systems.
	bool IsShared() const;
	bool KnowsMime() const;
	bool KnowsAttr() const;
	bool KnowsQuery() const;

	bool operator==(const BVolume& other) const;
	bool operator!=(const BVolume& other) const { return !(*this == other); }
	BVolume& operator=(const BVolume& other);

private:
	status_t _Statvfs(struct statvfs* info) const;

	dev_t fDevice;
	status_t fStatus;
	BString fMountPoint;
	BString fType;
	BString fSource;
};

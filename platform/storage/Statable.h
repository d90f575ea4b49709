// What entries and nodes have in common: their stat information.
#pragma once

#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

#include <SupportDefs.h>

class BVolume;
struct node_ref;

// Which stat fields a change sets.
enum {
	B_STAT_MODE = 0x0001,
	B_STAT_UID = 0x0002,
	B_STAT_GID = 0x0004,
	B_STAT_SIZE = 0x0008,
	B_STAT_ACCESS_TIME = 0x0010,
	B_STAT_MODIFICATION_TIME = 0x0020,
	B_STAT_CREATION_TIME = 0x0040,
	B_STAT_CHANGE_TIME = 0x0080,
};

// Node kinds, for BDirectory::Contains.
enum node_flavor {
	B_FILE_NODE = 0x01,
	B_SYMLINK_NODE = 0x02,
	B_DIRECTORY_NODE = 0x04,
	B_ANY_NODE = 0x07,
};

// An entry or node's stat information. A symbolic link is seen itself, not its target. Linux
// keeps no creation time: GetCreationTime gives the time of the last status change, and setting
// it is B_NOT_ALLOWED.
class _EXPORT BStatable {
public:
	virtual ~BStatable();

	virtual status_t GetStat(struct stat* stat) const = 0;

	bool IsFile() const;
	bool IsDirectory() const;
	bool IsSymLink() const;

	status_t GetNodeRef(node_ref* ref) const;
	// The volume the node lies on.
	status_t GetVolume(BVolume* volume) const;
	status_t GetOwner(uid_t* owner) const;
	status_t SetOwner(uid_t owner);
	status_t GetGroup(gid_t* group) const;
	status_t SetGroup(gid_t group);
	// The permission bits of the mode (07777).
	status_t GetPermissions(mode_t* permissions) const;
	status_t SetPermissions(mode_t permissions);
	status_t GetSize(off_t* size) const;
	status_t GetModificationTime(time_t* time) const;
	status_t SetModificationTime(time_t time);
	status_t GetCreationTime(time_t* time) const;
	status_t SetCreationTime(time_t time);
	status_t GetAccessTime(time_t* time) const;
	status_t SetAccessTime(time_t time);

protected:
	// Sets the fields of `stat` named by `which` (B_STAT_* flags).
	virtual status_t _SetStat(const struct stat& stat, uint32 which) = 0;
};

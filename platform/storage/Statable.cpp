// BStatable: the stat questions, answered from the subclass's GetStat.
#include "Statable.h"

#include <Entry.h>
#include <Node.h>
#include <Volume.h>

#include "EntryPrivate.h"

// Answers each question with a fresh GetStat call, so nothing is cached and two questions in a row
// may see different states of the node. A getter writes its result only after GetStat succeeds and
// otherwise passes the error on. The setters go the other way: they fill one field of a stat
// structure and hand it to the subclass's _SetStat, with the flag that names the field.
BStatable::~BStatable() = default;

bool BStatable::IsFile() const
{
	// False also covers a failed GetStat, so it does not prove that the node exists as some other
	// kind.
	struct stat stat;
	return GetStat(&stat) == B_OK && S_ISREG(stat.st_mode);
}

bool BStatable::IsDirectory() const
{
	struct stat stat;
	return GetStat(&stat) == B_OK && S_ISDIR(stat.st_mode);
}

bool BStatable::IsSymLink() const
{
	struct stat stat;
	return GetStat(&stat) == B_OK && S_ISLNK(stat.st_mode);
}

status_t BStatable::GetNodeRef(node_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	struct stat stat;
	const status_t status = GetStat(&stat);
	if (status == B_OK) {
		ref->device = stat.st_dev;
		ref->node = stat.st_ino;
		// Remembered, so that watch_node and the like find the node by its reference.
		const char* path = nullptr;
		// The base class holds no path, so the two subclasses that have one are asked for it; for
		// an object of another kind, or a null path, the reference is filled but not remembered.
		if (const auto* node = dynamic_cast<const BNode*>(this))
			path = node->_Path();
		else if (const auto* entry = dynamic_cast<const BEntry*>(this))
			path = entry->_Path();
		if (path != nullptr)
			saffron::RememberNode(path, stat.st_dev, stat.st_ino);
	}
	return status;
}

status_t BStatable::GetVolume(BVolume* volume) const
{
	if (volume == nullptr)
		return B_BAD_VALUE;
	struct stat stat;
	const status_t status = GetStat(&stat);
	return status != B_OK ? status : volume->SetTo(stat.st_dev);
}

// The expression is pasted into the body, where `stat` means the local structure, so it must use
// that name.
#define SAFFRON_STAT_GETTER(Method, Type, expression) \
	status_t BStatable::Method(Type* value) const \
	{ \
		if (value == nullptr) \
			return B_BAD_VALUE; \
		struct stat stat; \
		const status_t status = GetStat(&stat); \
		if (status == B_OK) \
			*value = (expression); \
		return status; \
	}

// For permissions the mask drops the file type: a mode of 0100644 gives 0644.
SAFFRON_STAT_GETTER(GetOwner, uid_t, stat.st_uid)
SAFFRON_STAT_GETTER(GetGroup, gid_t, stat.st_gid)
SAFFRON_STAT_GETTER(GetPermissions, mode_t, stat.st_mode & 07777)
SAFFRON_STAT_GETTER(GetSize, off_t, stat.st_size)
SAFFRON_STAT_GETTER(GetModificationTime, time_t, stat.st_mtime)
SAFFRON_STAT_GETTER(GetCreationTime, time_t, stat.st_ctime)
SAFFRON_STAT_GETTER(GetAccessTime, time_t, stat.st_atime)

#undef SAFFRON_STAT_GETTER

status_t BStatable::SetOwner(uid_t owner)
{
	// The other fields stay zero and mean nothing; the flag keeps _SetStat from applying them.
	struct stat stat = {};
	stat.st_uid = owner;
	return _SetStat(stat, B_STAT_UID);
}

status_t BStatable::SetGroup(gid_t group)
{
	struct stat stat = {};
	stat.st_gid = group;
	return _SetStat(stat, B_STAT_GID);
}

status_t BStatable::SetPermissions(mode_t permissions)
{
	struct stat stat = {};
	stat.st_mode = permissions & 07777;
	return _SetStat(stat, B_STAT_MODE);
}

status_t BStatable::SetModificationTime(time_t time)
{
	struct stat stat = {};
	stat.st_mtime = time;
	return _SetStat(stat, B_STAT_MODIFICATION_TIME);
}

status_t BStatable::SetCreationTime(time_t)
{
	return B_NOT_ALLOWED;
}

status_t BStatable::SetAccessTime(time_t time)
{
	struct stat stat = {};
	stat.st_atime = time;
	return _SetStat(stat, B_STAT_ACCESS_TIME);
}

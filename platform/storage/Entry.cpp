// Entries by absolute path, and entry references resolved through the remembered nodes.
#include "Entry.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

#include <Directory.h>
#include <Path.h>

#include "EntryPrivate.h"
#include "StoragePrivate.h"

namespace saffron {

namespace {

// Guards sNodes. It is held just for the store or the lookup, not across a file system call, so a
// slow disk does not hold up other threads.
std::mutex sNodesMutex;
// The last path remembered for each device and inode pair. Entries are added or overwritten but
// never erased, and a path goes stale when its node moves or is deleted, so NodePath checks it
// against the file system before giving it out.
std::map<std::pair<dev_t, ino_t>, std::string> sNodes;

// Splits an absolute path into its folder and its last name ("/" has the name "").
void Split(const std::string& path, std::string* folder, std::string* leaf)
{
	// The path must be absolute, so that a slash is found. "/a/b" splits into "/a" and "b"; "/a"
	// has its slash at 0 and needs the folder "/" spelled out, as the text before the slash is
	// empty.
	const size_t slash = path.rfind('/');
	*folder = slash == 0 ? "/" : path.substr(0, slash);
	*leaf = path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& leaf)
{
	// An empty leaf comes from splitting the root, so the folder alone is the whole path.
	if (leaf.empty())
		return folder;
	// Without the case for the root, "/" and "usr" would give "//usr", which no longer compares
	// equal to "/usr" as text.
	return folder == "/" ? "/" + leaf : folder + "/" + leaf;
}

} // namespace

void RememberNode(const std::string& path, dev_t device, ino_t inode)
{
	std::scoped_lock guard(sNodesMutex);
	// A node reached again by another path replaces the earlier one, so the newest path wins.
	sNodes[{device, inode}] = path;
}

bool NodePath(dev_t device, ino_t inode, std::string* path)
{
	std::string remembered;
	{
		std::scoped_lock guard(sNodesMutex);
		auto found = sNodes.find({device, inode});
		if (found == sNodes.end())
			return false;
		// Copied while the lock is held, since another thread may overwrite the string as soon as
		// it is released.
		remembered = found->second;
	}
	// A folder may be remembered by a path through a link, a link node by its own path.
	const auto matches = [&](int (*read)(const char*, struct stat*)) {
		struct stat stat;
		// Device and inode must both match: another node may have taken over the path, and inode
		// numbers repeat from one device to the next.
		return read(remembered.c_str(), &stat) == 0 && stat.st_dev == device &&
			stat.st_ino == inode;
	};
	if (!matches(::stat) && !matches(::lstat))
		return false;
	*path = remembered;
	return true;
}

status_t RefForPath(const std::string& path, entry_ref* ref)
{
	std::string folder;
	std::string leaf;
	Split(path, &folder, &leaf);
	struct stat stat;
	// Follows links, so the reference carries the real directory's inode. Only the folder is
	// checked: a reference may name an entry that does not exist.
	if (::stat(folder.c_str(), &stat) != 0)
		return StatusForErrno(errno);
	if (!S_ISDIR(stat.st_mode))
		return B_NOT_A_DIRECTORY;
	// This is what lets PathForRef get back from the inode to the folder.
	RememberNode(folder, stat.st_dev, stat.st_ino);
	ref->device = stat.st_dev;
	ref->directory = stat.st_ino;
	// The root is the entry "." of itself.
	return ref->set_name(leaf.empty() ? "." : leaf.c_str());
}

status_t PathForRef(const entry_ref& ref, std::string* path)
{
	// A reference names one entry directly in its directory, so a name with a slash in it is
	// refused.
	if (ref.name == nullptr || ref.name[0] == '\0' || strchr(ref.name, '/') != nullptr)
		return B_BAD_VALUE;
	std::string folder;
	if (!NodePath(ref.device, ref.directory, &folder))
		return B_ENTRY_NOT_FOUND;
	*path = strcmp(ref.name, ".") == 0 ? folder : Join(folder, ref.name);
	return B_OK;
}

status_t SetStatAt(const char* path, const struct stat& stat, uint32 which)
{
	int result = 0;
	if ((which & B_STAT_MODE) != 0)
		result = fchmodat(AT_FDCWD, path, stat.st_mode & 07777, 0);
	if (result == 0 && (which & (B_STAT_UID | B_STAT_GID)) != 0) {
		// An id of -1 tells fchownat to leave that one alone, so the owner can change without the
		// group and the other way round.
		result = fchownat(AT_FDCWD, path, (which & B_STAT_UID) != 0 ? stat.st_uid : uid_t(-1),
			(which & B_STAT_GID) != 0 ? stat.st_gid : gid_t(-1), AT_SYMLINK_NOFOLLOW);
	}
	if (result == 0 && (which & (B_STAT_ACCESS_TIME | B_STAT_MODIFICATION_TIME)) != 0) {
		// Index 0 is the access time and index 1 the modification time. UTIME_OMIT keeps a time
		// that was not asked for; one that was is set to whole seconds.
		timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
		if ((which & B_STAT_ACCESS_TIME) != 0)
			times[0] = {stat.st_atime, 0};
		if ((which & B_STAT_MODIFICATION_TIME) != 0)
			times[1] = {stat.st_mtime, 0};
		result = utimensat(AT_FDCWD, path, times, AT_SYMLINK_NOFOLLOW);
	}
	// Each step runs only while result is 0, so errno still belongs to the call that failed. What
	// earlier steps changed is not undone.
	return result == 0 ? B_OK : StatusForErrno(errno);
}

std::string AbsolutePath(const char* path)
{
	if (path == nullptr || path[0] == '\0')
		return std::string();
	std::string whole = path;
	if (whole[0] != '/') {
		char cwd[PATH_MAX];
		if (getcwd(cwd, sizeof(cwd)) == nullptr)
			return std::string();
		whole = std::string(cwd) + "/" + whole;
	}
	std::vector<std::string> names;
	size_t start = 0;
	// Takes the text between slashes one name at a time. "/a/./b//../c" keeps a, skips ".", keeps
	// b, skips the empty name, drops b for the "..", keeps c, and gives "/a/c".
	while (start <= whole.size()) {
		size_t end = whole.find('/', start);
		if (end == std::string::npos)
			end = whole.size();
		const std::string name = whole.substr(start, end - start);
		if (name == "..") {
			// At the root there is nothing to go up from, so "/../a" gives "/a".
			if (!names.empty())
				names.pop_back();
		} else if (!name.empty() && name != ".") {
			names.push_back(name);
		}
		start = end + 1;
	}
	std::string result;
	for (const std::string& name : names)
		result += "/" + name;
	return result.empty() ? "/" : result;
}

} // namespace saffron

// entry_ref

entry_ref::entry_ref() :
	device(-1),
	directory(-1),
	name(nullptr)
{
}

entry_ref::entry_ref(dev_t device, ino_t directory, const char* name) :
	device(device),
	directory(directory),
	name(nullptr)
{
	// set_name frees the old name, so name has to be null before this call.
	set_name(name);
}

entry_ref::entry_ref(const entry_ref& other) :
	device(other.device),
	directory(other.directory),
	name(nullptr)
{
	set_name(other.name);
}

entry_ref::~entry_ref()
{
	free(name);
}

status_t entry_ref::set_name(const char* newName)
{
	char* copy = nullptr;
	if (newName != nullptr) {
		// Copied before the old name is freed, so newName may be the current name itself, and the
		// old name survives when memory runs out.
		copy = strdup(newName);
		if (copy == nullptr)
			return B_NO_MEMORY;
	}
	free(name);
	name = copy;
	return B_OK;
}

bool entry_ref::operator==(const entry_ref& other) const
{
	if (device != other.device || directory != other.directory)
		return false;
	// strcmp cannot take null: two references without a name match, and one without never matches
	// one with.
	if (name == nullptr || other.name == nullptr)
		return name == other.name;
	return strcmp(name, other.name) == 0;
}

entry_ref& entry_ref::operator=(const entry_ref& other)
{
	if (this != &other) {
		device = other.device;
		directory = other.directory;
		set_name(other.name);
	}
	return *this;
}

bool operator<(const entry_ref& a, const entry_ref& b)
{
	if (a.device != b.device)
		return a.device < b.device;
	if (a.directory != b.directory)
		return a.directory < b.directory;
	// A missing name sorts before every real one. Two missing names are not less than each other,
	// which agrees with operator==.
	if (a.name == nullptr || b.name == nullptr)
		return a.name == nullptr && b.name != nullptr;
	return strcmp(a.name, b.name) < 0;
}

status_t get_ref_for_path(const char* path, entry_ref* ref)
{
	if (path == nullptr || ref == nullptr)
		return B_BAD_VALUE;
	// BEntry resolves links in the folder but keeps a last link, so the reference is to the link
	// and not to what it leads to.
	BEntry entry(path);
	if (entry.InitCheck() != B_OK)
		return entry.InitCheck();
	return entry.GetRef(ref);
}

// BEntry

BEntry::BEntry() :
	fPath(nullptr),
	fStatus(B_NO_INIT)
{
}

BEntry::BEntry(const BDirectory* directory, const char* path, bool traverse) :
	BEntry()
{
	// SetTo may free fPath, which the delegated default constructor has already made null.
	SetTo(directory, path, traverse);
}

BEntry::BEntry(const entry_ref* ref, bool traverse) :
	BEntry()
{
	SetTo(ref, traverse);
}

BEntry::BEntry(const char* path, bool traverse) :
	BEntry()
{
	SetTo(path, traverse);
}

BEntry::BEntry(const BEntry& other) :
	BEntry()
{
	*this = other;
}

BEntry::~BEntry()
{
	free(fPath);
}

bool BEntry::Exists() const
{
	struct stat stat;
	return GetStat(&stat) == B_OK;
}

status_t BEntry::GetStat(struct stat* stat) const
{
	if (stat == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	// lstat describes a link itself, so Exists() is true even for a link whose target is gone.
	return lstat(fPath, stat) == 0 ? B_OK : saffron::StatusForErrno(errno);
}

status_t BEntry::SetTo(const BDirectory* directory, const char* path, bool traverse)
{
	if (directory == nullptr || directory->InitCheck() != B_OK || directory->_Path() == nullptr)
		return fStatus = B_BAD_VALUE;
	if (path == nullptr || path[0] == '\0')
		return SetTo(directory->_Path(), traverse);
	if (path[0] == '/')
		return SetTo(path, traverse);
	return SetTo((std::string(directory->_Path()) + "/" + path).c_str(), traverse);
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse)
{
	if (ref == nullptr)
		return fStatus = B_BAD_VALUE;
	std::string path;
	const status_t status = saffron::PathForRef(*ref, &path);
	if (status != B_OK) {
		// Unset() stores B_NO_INIT, so the real reason has to be written after it.
		Unset();
		return fStatus = status;
	}
	return SetTo(path.c_str(), traverse);
}

status_t BEntry::SetTo(const char* path, bool traverse)
{
	// _SetPath leaves the old path in place when it fails; Unset() then drops it, so a failed call
	// does not keep the previous entry.
	const status_t status = _SetPath(path, traverse);
	if (status != B_OK)
		Unset();
	return fStatus = status;
}

void BEntry::Unset()
{
	free(fPath);
	fPath = nullptr;
	fStatus = B_NO_INIT;
}

status_t BEntry::GetRef(entry_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	return saffron::RefForPath(fPath, ref);
}

status_t BEntry::GetPath(BPath* path) const
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	return path->SetTo(fPath);
}

status_t BEntry::GetParent(BEntry* entry) const
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (strcmp(fPath, "/") == 0)
		return B_ENTRY_NOT_FOUND;
	std::string folder = fPath;
	// "/home/x" becomes "/home", while "/home" becomes empty, which stands for the root below.
	folder.resize(folder.rfind('/'));
	return entry->SetTo(folder.empty() ? "/" : folder.c_str());
}

status_t BEntry::GetParent(BDirectory* directory) const
{
	if (directory == nullptr)
		return B_BAD_VALUE;
	BEntry parent;
	const status_t status = GetParent(&parent);
	if (status != B_OK)
		return status;
	return directory->SetTo(&parent);
}

status_t BEntry::GetName(char* buffer) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	const char* slash = strrchr(fPath, '/');
	snprintf(buffer, B_FILE_NAME_LENGTH, "%s", strcmp(fPath, "/") == 0 ? "/" : slash + 1);
	return B_OK;
}

status_t BEntry::Rename(const char* path, bool clobber)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (path[0] == '/')
		return _MoveTo(path, clobber);
	std::string folder = fPath;
	// From "/a/b", the new name "c" gives "/a/c". An entry right below the root leaves an empty
	// folder and still joins to "/c".
	folder.resize(folder.rfind('/'));
	return _MoveTo((folder + "/" + path).c_str(), clobber);
}

status_t BEntry::MoveTo(BDirectory* directory, const char* path, bool clobber)
{
	if (directory == nullptr || directory->InitCheck() != B_OK)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (path != nullptr && path[0] == '/')
		return _MoveTo(path, clobber);
	const char* name = path != nullptr ? path : strrchr(fPath, '/') + 1;
	// For the root directory this makes "//name", which the BEntry built in _MoveTo folds into
	// "/name".
	return _MoveTo((std::string(directory->_Path()) + "/" + name).c_str(), clobber);
}

status_t BEntry::Remove()
{
	if (fStatus != B_OK)
		return fStatus;
	struct stat stat;
	// lstat, so that a link to a directory is unlinked as a link; rmdir would refuse it.
	if (lstat(fPath, &stat) != 0)
		return saffron::StatusForErrno(errno);
	const int result = S_ISDIR(stat.st_mode) ? rmdir(fPath) : unlink(fPath);
	// POSIX lets rmdir report a directory that still has entries by either of these two codes.
	if (result != 0)
		return errno == ENOTEMPTY || errno == EEXIST ? B_DIRECTORY_NOT_EMPTY
													 : saffron::StatusForErrno(errno);
	return B_OK;
}

bool BEntry::operator==(const BEntry& other) const
{
	// Entries without a path are equal when they have the same status. Others compare by path
	// text, so two hard links to one file differ.
	if (fStatus != B_OK || other.fStatus != B_OK)
		return fStatus == other.fStatus;
	return strcmp(fPath, other.fPath) == 0;
}

BEntry& BEntry::operator=(const BEntry& other)
{
	if (this == &other)
		return *this;
	Unset();
	if (other.fStatus == B_OK && other.fPath != nullptr) {
		// The path is already resolved, so it is copied as text without asking the file system
		// again.
		fPath = strdup(other.fPath);
		fStatus = fPath != nullptr ? B_OK : B_NO_MEMORY;
	} else {
		fStatus = other.fStatus;
	}
	return *this;
}

const char* BEntry::_Path() const
{
	return fStatus == B_OK ? fPath : nullptr;
}

status_t BEntry::_SetStat(const struct stat& stat, uint32 which)
{
	if (fStatus != B_OK)
		return fStatus;
	return saffron::SetStatAt(fPath, stat, which);
}

status_t BEntry::_SetPath(const char* path, bool traverse)
{
	std::string absolute = saffron::AbsolutePath(path);
	if (absolute.empty())
		return B_BAD_VALUE;
	for (int links = 0;; links++) {
		std::string folder;
		std::string leaf;
		saffron::Split(absolute, &folder, &leaf);
		char resolved[PATH_MAX];
		// Only the folder is resolved and must exist. The leaf stays out of realpath because it
		// may be missing, or be a link that the entry should name.
		if (realpath(folder.c_str(), resolved) == nullptr)
			return errno == ENOENT ? B_ENTRY_NOT_FOUND : saffron::StatusForErrno(errno);
		struct stat stat;
		if (::stat(resolved, &stat) != 0 || !S_ISDIR(stat.st_mode))
			return B_ENTRY_NOT_FOUND;
		absolute = saffron::Join(resolved, leaf);
		// Checked after resolving, since links in the folder can make the path longer than the one
		// passed in.
		if (leaf.size() >= B_FILE_NAME_LENGTH || absolute.size() >= B_PATH_NAME_LENGTH)
			return B_NAME_TOO_LONG;
		// lstat failing also ends the loop with success, as an entry need not exist.
		if (!traverse || lstat(absolute.c_str(), &stat) != 0 || !S_ISLNK(stat.st_mode))
			break;
		// Counts from 0, so sixteen links are followed and a seventeenth is refused; links that
		// lead back to each other would otherwise loop without end.
		if (links >= 16)
			return B_LINK_LIMIT;
		char target[PATH_MAX];
		// readlink writes no null byte, so one byte is kept back for it.
		const ssize_t length = readlink(absolute.c_str(), target, sizeof(target) - 1);
		if (length < 0)
			return saffron::StatusForErrno(errno);
		target[length] = '\0';
		absolute =
			saffron::AbsolutePath(target[0] == '/' ? target : (folder + "/" + target).c_str());
	}
	char* copy = strdup(absolute.c_str());
	if (copy == nullptr)
		return B_NO_MEMORY;
	// The path passed in may be fPath itself, so the old string is freed only once the new one has
	// been made.
	free(fPath);
	fPath = copy;
	return B_OK;
}

status_t BEntry::_MoveTo(const char* newPath, bool clobber)
{
	BEntry target(newPath);
	if (target.InitCheck() != B_OK)
		return target.InitCheck();
	// With this flag the kernel refuses an existing target within the rename itself, leaving no
	// gap between a check and the move.
	const unsigned flags = clobber ? 0 : RENAME_NOREPLACE;
	if (renameat2(AT_FDCWD, fPath, AT_FDCWD, target.fPath, flags) != 0)
		return errno == EEXIST ? B_FILE_EXISTS : saffron::StatusForErrno(errno);
	// The target takes the old path and frees it on return. Nothing is allocated here, so the
	// entry cannot fail to follow a rename that has already happened.
	std::swap(fPath, target.fPath);
	return B_OK;
}

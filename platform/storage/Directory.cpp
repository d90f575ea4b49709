// Directories: reading their entries and creating entries in them.
#include "Directory.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Entry.h>
#include <File.h>
#include <Path.h>
#include <SymLink.h>

#include "EntryPrivate.h"
#include "StoragePrivate.h"

// Wraps a directory node with a path-based view of its contents. Names given by callers are joined
// to the directory's own path, and the entry, file and link classes or system calls do the rest.
// Iteration works on a list of names taken at the first request, with a cursor that both
// GetNextEntry and GetNextRef advance. Retargeting by path, assignment and Rewind discard that
// list, so the next request reads the directory again.
BDirectory::BDirectory() :
	fNext(0),
	fListed(false)
{
}

BDirectory::BDirectory(const entry_ref* ref) :
	BDirectory()
{
	BNode::SetTo(ref);
}

BDirectory::BDirectory(const BEntry* entry) :
	BDirectory()
{
	BNode::SetTo(entry);
}

BDirectory::BDirectory(const char* path) :
	BDirectory()
{
	SetTo(path);
}

BDirectory::BDirectory(const BDirectory* directory, const char* path) :
	BDirectory()
{
	BNode::SetTo(directory, path);
}

BDirectory::BDirectory(const BDirectory& other) :
	BDirectory()
{
	*this = other;
}

BDirectory::~BDirectory() = default;

status_t BDirectory::SetTo(const char* path)
{
	// The old listing goes before anything can fail, so names of the former directory are never
	// joined to a new path.
	fNames.clear();
	fNext = 0;
	fListed = false;
	// Links are followed here, so the type check and the path handed to the node concern the
	// target, not the link.
	BEntry entry(path, true);
	if (entry.InitCheck() != B_OK)
		return _Fail(entry.InitCheck());
	struct stat stat;
	if (entry.GetStat(&stat) != B_OK)
		return _Fail(B_ENTRY_NOT_FOUND);
	if (!S_ISDIR(stat.st_mode))
		return _Fail(B_NOT_A_DIRECTORY);
	return BNode::SetTo(entry._Path());
}

status_t BDirectory::GetEntry(BEntry* entry) const
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	return entry->SetTo(_Path());
}

bool BDirectory::IsRootDirectory() const
{
	return InitCheck() == B_OK && strcmp(_Path(), "/") == 0;
}

status_t BDirectory::FindEntry(const char* path, BEntry* entry, bool traverse) const
{
	if (path == nullptr || entry == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	const status_t status = entry->SetTo(_Resolve(path).c_str(), traverse);
	if (status != B_OK)
		return status;
	// An entry can be set to a name that does not exist yet, so success above does not prove that
	// anything is there.
	if (!entry->Exists()) {
		entry->Unset();
		return B_ENTRY_NOT_FOUND;
	}
	return B_OK;
}

bool BDirectory::Contains(const char* path, int32 nodeFlags) const
{
	if (path == nullptr || InitCheck() != B_OK)
		return false;
	BEntry entry(_Resolve(path).c_str());
	return Contains(&entry, nodeFlags);
}

bool BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const
{
	if (entry == nullptr || entry->InitCheck() != B_OK || InitCheck() != B_OK)
		return false;
	struct stat stat;
	if (entry->GetStat(&stat) != B_OK)
		return false;
	// Whatever is neither a directory nor a link, a socket or a pipe for example, counts as a
	// file.
	const int32 kind = S_ISDIR(stat.st_mode) ? B_DIRECTORY_NODE
		: S_ISLNK(stat.st_mode)              ? B_SYMLINK_NODE
											 : B_FILE_NODE;
	if ((kind & nodeFlags) == 0)
		return false;
	const std::string folder = _Path();
	const std::string path = entry->_Path();
	// The root needs its own case: its path already ends in the slash that the test below looks
	// for after the folder's name.
	if (folder == "/")
		return path != "/";
	// The slash check keeps siblings out: "/a/b" contains "/a/b/c" but not "/a/bc". The size check
	// means a directory does not contain itself.
	return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
		path[folder.size()] == '/';
}

status_t BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	// A separate flag marks the listing as taken, since an empty directory also leaves the list
	// empty. Entries added later are not seen until Rewind.
	if (!fListed) {
		fNames = _Names();
		fListed = true;
	}
	// Entries removed since the listing are passed over.
	while (fNext < fNames.size()) {
		// The cursor moves before the entry is tried, so a name that fails is not tried again.
		const std::string path = _Resolve(fNames[fNext++].c_str());
		if (entry->SetTo(path.c_str(), traverse) == B_OK && entry->Exists())
			return B_OK;
	}
	entry->Unset();
	return B_ENTRY_NOT_FOUND;
}

status_t BDirectory::GetNextRef(entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	BEntry entry;
	const status_t status = GetNextEntry(&entry);
	if (status != B_OK)
		return status;
	return entry.GetRef(ref);
}

status_t BDirectory::Rewind()
{
	if (InitCheck() != B_OK)
		return InitCheck();
	fNames.clear();
	fNext = 0;
	fListed = false;
	return B_OK;
}

int32 BDirectory::CountEntries() const
{
	if (InitCheck() != B_OK)
		return InitCheck();
	// Counts from a fresh reading and leaves the iteration where it is, so the number can differ
	// from what a listing begun earlier returns.
	return static_cast<int32>(_Names().size());
}

status_t BDirectory::CreateDirectory(const char* path, BDirectory* directory)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	const std::string target = _Resolve(path);
	// The process umask still narrows these permissions.
	if (mkdir(target.c_str(), 0777) != 0)
		return errno == EEXIST ? B_FILE_EXISTS : saffron::StatusForErrno(errno);
	return directory != nullptr ? directory->SetTo(target.c_str()) : B_OK;
}

status_t BDirectory::CreateFile(const char* path, BFile* file, bool failIfExists)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	const uint32 mode =
		B_READ_WRITE | B_CREATE_FILE | (failIfExists ? B_FAIL_IF_EXISTS : B_ERASE_FILE);
	BFile local;
	// The local object does the opening when the caller wants only the file made, not a handle to
	// it.
	BFile* target = file != nullptr ? file : &local;
	return target->SetTo(_Resolve(path).c_str(), mode);
}

status_t BDirectory::CreateSymLink(const char* path, const char* linkToPath, BSymLink* link)
{
	if (path == nullptr || linkToPath == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	const std::string target = _Resolve(path);
	// The link's text is stored as given, not resolved against this directory; the system reads a
	// relative one from the folder that holds the link.
	if (symlink(linkToPath, target.c_str()) != 0)
		return errno == EEXIST ? B_FILE_EXISTS : saffron::StatusForErrno(errno);
	return link != nullptr ? link->SetTo(target.c_str()) : B_OK;
}

BDirectory& BDirectory::operator=(const BDirectory& other)
{
	if (this != &other) {
		// Only the node is copied, not the place in the listing, so a copy starts again at its
		// first entry.
		BNode::operator=(other);
		fNames.clear();
		fNext = 0;
		fListed = false;
	}
	return *this;
}

std::string BDirectory::_Resolve(const char* path) const
{
	// Reads the first character at once, so callers must rule out null.
	if (path[0] == '/')
		return path;
	return std::string(_Path()) + "/" + path;
}

std::vector<std::string> BDirectory::_Names() const
{
	std::vector<std::string> names;
	DIR* directory = opendir(_Path());
	if (directory == nullptr)
		return names;
	while (dirent* entry = readdir(directory)) {
		if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
			names.push_back(entry->d_name);
	}
	closedir(directory);
	return names;
}

// Works from the top down, since mkdir needs the parent to exist. Folders made before a failure
// stay behind.
status_t create_directory(const char* path, mode_t mode)
{
	const std::string absolute = saffron::AbsolutePath(path);
	if (absolute.empty())
		return B_BAD_VALUE;
	size_t slash = 0;
	do {
		// Starting one past the last slash skips the leading one. For "/a/b" the first round
		// handles "/a"; the next finds no slash, so substr takes the whole "/a/b" and the loop
		// ends.
		slash = absolute.find('/', slash + 1);
		const std::string folder = absolute.substr(0, slash);
		if (mkdir(folder.c_str(), mode) != 0 && errno != EEXIST)
			return saffron::StatusForErrno(errno);
		struct stat stat;
		// An existing name may be something other than a folder, so its type is checked; stat
		// follows links, which lets a link to a directory pass.
		if (::stat(folder.c_str(), &stat) != 0)
			return saffron::StatusForErrno(errno);
		if (!S_ISDIR(stat.st_mode))
			return B_NOT_A_DIRECTORY;
	} while (slash != std::string::npos);
	return B_OK;
}

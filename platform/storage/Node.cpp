// Nodes opened by path, and their attributes as extended attributes with their types beside.
#include "Node.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include <Directory.h>
#include <Entry.h>
#include <String.h>
#include <TypeConstants.h>

#include "EntryPrivate.h"
#include "StoragePrivate.h"

namespace {

// Opens a node by path and keeps its descriptor and a copy of the path, then works on the node's
// attributes through the descriptor. The SetTo overloads all end in the one taking a path, unless
// the entry is unusable; subclasses with a descriptor of their own use _Adopt instead. Public
// methods return fStatus while the node is not open. Each attribute is a pair of extended
// attributes, value and type code, so writing and removing handle both, and listing hides the
// second.
constexpr char kUserPrefix[] = "user.";
constexpr char kTypeSuffix[] = ":type";

// Refuses names ending in ":type", since "icon:type" would share its storage with the type code of
// "icon". The suffix alone is refused as well.
bool ValidAttrName(const char* name)
{
	if (name == nullptr || name[0] == '\0' || strlen(name) >= B_ATTR_NAME_LENGTH)
		return false;
	const size_t length = strlen(name);
	const size_t suffix = strlen(kTypeSuffix);
	return length < suffix || strcmp(name + length - suffix, kTypeSuffix) != 0;
}

std::string ValueName(const char* name)
{
	return std::string(kUserPrefix) + name;
}

std::string TypeName(const char* name)
{
	return std::string(kUserPrefix) + name + kTypeSuffix;
}

// Reads errno, so it must be called straight after the failing call. EBADF counts as not allowed
// because a link is opened with O_PATH, and such a descriptor cannot be used for attribute calls.
status_t AttrStatus()
{
	// Links and some file systems take no user attributes.
	if (errno == EPERM || errno == ENOTSUP || errno == EBADF)
		return B_NOT_ALLOWED;
	return saffron::StatusForErrno(errno);
}

// The attribute's whole value, or an error.
status_t ReadWhole(int descriptor, const std::string& name, std::vector<char>* value)
{
	for (;;) {
		// A size of 0 asks only for the value's length, which then sizes the buffer for the real
		// read.
		const ssize_t size = fgetxattr(descriptor, name.c_str(), nullptr, 0);
		if (size < 0)
			return errno == ENODATA ? B_ENTRY_NOT_FOUND : AttrStatus();
		value->resize(static_cast<size_t>(size));
		const ssize_t read = fgetxattr(descriptor, name.c_str(), value->data(), value->size());
		if (read >= 0) {
			// The value may have shrunk between the calls: 10 bytes announced and 6 read leave 6.
			value->resize(static_cast<size_t>(read));
			return B_OK;
		}
		// Grown between the two calls: ask again.
		if (errno != ERANGE)
			return errno == ENODATA ? B_ENTRY_NOT_FOUND : AttrStatus();
	}
}

type_code ReadType(int descriptor, const char* name)
{
	uint32 type = B_RAW_TYPE;
	// A missing code, or one that is not exactly four bytes, counts as raw data. A failed call
	// returns -1, which differs from the size as well.
	if (fgetxattr(descriptor, TypeName(name).c_str(), &type, sizeof(type)) != sizeof(type))
		return B_RAW_TYPE;
	return type;
}

} // namespace

// node_ref

node_ref::node_ref() :
	device(-1),
	node(-1)
{
}

node_ref::node_ref(dev_t device, ino_t node) :
	device(device),
	node(node)
{
}

bool node_ref::operator==(const node_ref& other) const
{
	return device == other.device && node == other.node;
}

bool node_ref::operator<(const node_ref& other) const
{
	// Orders by device first and by inode only within one device: device 1, node 9 comes before
	// device 2, node 3.
	return device != other.device ? device < other.device : node < other.node;
}

// BNode

BNode::BNode() :
	fDescriptor(-1),
	fPath(nullptr),
	fStatus(B_NO_INIT),
	fAttrCookie(0)
{
}

BNode::BNode(const entry_ref* ref) :
	BNode()
{
	SetTo(ref);
}

BNode::BNode(const BEntry* entry) :
	BNode()
{
	SetTo(entry);
}

BNode::BNode(const char* path) :
	BNode()
{
	SetTo(path);
}

BNode::BNode(const BDirectory* directory, const char* path) :
	BNode()
{
	SetTo(directory, path);
}

// A copy opens the path again instead of sharing the descriptor, so it has its own lock state and
// starts its attribute listing from the beginning.
BNode::BNode(const BNode& other) :
	BNode()
{
	*this = other;
}

BNode::~BNode()
{
	Unset();
}

status_t BNode::GetStat(struct stat* stat) const
{
	if (stat == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	// Asks the descriptor, so the answer stays with the opened node even if its path has since
	// been renamed.
	return fstat(fDescriptor, stat) == 0 ? B_OK : saffron::StatusForErrno(errno);
}

status_t BNode::SetTo(const entry_ref* ref)
{
	BEntry entry(ref);
	return SetTo(&entry);
}

status_t BNode::SetTo(const BEntry* entry)
{
	if (entry == nullptr || entry->InitCheck() != B_OK) {
		// The path overload, which would close the old node, is not reached on this branch.
		Unset();
		return fStatus = entry == nullptr ? B_BAD_VALUE : entry->InitCheck();
	}
	// This overload is virtual, so a subclass that overrides it is reached from here too; during
	// BNode's own construction it is BNode's version that runs.
	return SetTo(entry->_Path());
}

status_t BNode::SetTo(const char* path)
{
	Unset();
	BEntry entry(path);
	if (entry.InitCheck() != B_OK)
		return fStatus = entry.InitCheck();
	struct stat stat;
	if (lstat(entry._Path(), &stat) != 0)
		return fStatus = saffron::StatusForErrno(errno);
	// A link is the node itself; O_PATH opens it without following it.
	const int flags = S_ISLNK(stat.st_mode) ? O_PATH | O_NOFOLLOW : O_RDONLY;
	// O_NONBLOCK keeps the open of a FIFO from waiting for a writer, O_NOCTTY keeps a terminal
	// from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs the
	// process executes.
	const int descriptor = open(entry._Path(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
	if (descriptor < 0)
		return fStatus = saffron::StatusForErrno(errno);
	fPath = strdup(entry._Path());
	if (fPath == nullptr) {
		// The descriptor is not yet in fDescriptor, so Unset would not close it later.
		close(descriptor);
		return fStatus = B_NO_MEMORY;
	}
	fDescriptor = descriptor;
	return fStatus = B_OK;
}

status_t BNode::SetTo(const BDirectory* directory, const char* path)
{
	BEntry entry(directory, path);
	return SetTo(&entry);
}

// Every field returns to its initial value, so calling this again, as the destructor may, does
// nothing more. Callers with an error to report must set fStatus afterwards.
void BNode::Unset()
{
	if (fDescriptor >= 0)
		close(fDescriptor);
	fDescriptor = -1;
	free(fPath);
	fPath = nullptr;
	fStatus = B_NO_INIT;
	fAttrCookie = 0;
}

status_t BNode::Lock()
{
	if (fStatus != B_OK)
		return fStatus;
	// Does not wait. The lock belongs to the open file, so two BNode objects on one file contend
	// even within a process.
	if (flock(fDescriptor, LOCK_EX | LOCK_NB) != 0)
		return errno == EWOULDBLOCK ? B_BUSY : saffron::StatusForErrno(errno);
	return B_OK;
}

status_t BNode::Unlock()
{
	if (fStatus != B_OK)
		return fStatus;
	return flock(fDescriptor, LOCK_UN) == 0 ? B_OK : saffron::StatusForErrno(errno);
}

status_t BNode::Sync()
{
	if (fStatus != B_OK)
		return fStatus;
	return fsync(fDescriptor) == 0 ? B_OK : saffron::StatusForErrno(errno);
}

ssize_t BNode::WriteAttr(
	const char* name, type_code type, off_t offset, const void* buffer, size_t length)
{
	if (fStatus != B_OK)
		return fStatus;
	if (!ValidAttrName(name) || offset < 0 || (buffer == nullptr && length > 0))
		return B_BAD_VALUE;
	std::vector<char> value;
	// An extended attribute is replaced as a whole, so a write at an offset first fetches the old
	// bytes. At offset 0 nothing is fetched and the new bytes become the entire value; a missing
	// attribute starts out empty.
	if (offset > 0) {
		const status_t status = ReadWhole(fDescriptor, ValueName(name), &value);
		if (status != B_OK && status != B_ENTRY_NOT_FOUND)
			return status;
	}
	const size_t end = static_cast<size_t>(offset) + length;
	// A gap is filled with zeros: 4 bytes at offset 8 of a 5-byte value make it 12 bytes long,
	// with bytes 5 to 7 zero. Old bytes beyond the written range stay.
	if (value.size() < end)
		value.resize(end);
	if (length > 0)
		memcpy(value.data() + offset, buffer, length);
	// The type first, so that whoever watches the attributes sees the value arrive with it.
	const uint32 code = type;
	if (fsetxattr(fDescriptor, TypeName(name).c_str(), &code, sizeof(code), 0) != 0)
		return AttrStatus();
	if (fsetxattr(fDescriptor, ValueName(name).c_str(), value.data(), value.size(), 0) != 0)
		return AttrStatus();
	return static_cast<ssize_t>(length);
}

// The type argument is ignored; the bytes are returned whatever type code is stored.
ssize_t BNode::ReadAttr(
	const char* name, type_code, off_t offset, void* buffer, size_t length) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (!ValidAttrName(name) || offset < 0 || (buffer == nullptr && length > 0))
		return B_BAD_VALUE;
	std::vector<char> value;
	const status_t status = ReadWhole(fDescriptor, ValueName(name), &value);
	if (status != B_OK)
		return status;
	// Reading at or past the end is not an error but gives 0 bytes.
	if (static_cast<size_t>(offset) >= value.size())
		return 0;
	// With a 10-byte value, offset 8 and length 5 give 2 bytes.
	const size_t count = std::min(length, value.size() - static_cast<size_t>(offset));
	memcpy(buffer, value.data() + offset, count);
	return static_cast<ssize_t>(count);
}

status_t BNode::RemoveAttr(const char* name)
{
	if (fStatus != B_OK)
		return fStatus;
	if (!ValidAttrName(name))
		return B_BAD_VALUE;
	if (fremovexattr(fDescriptor, ValueName(name).c_str()) != 0)
		return errno == ENODATA ? B_ENTRY_NOT_FOUND : AttrStatus();
	// The result is ignored because an attribute may have no type code stored.
	fremovexattr(fDescriptor, TypeName(name).c_str());
	return B_OK;
}

status_t BNode::RenameAttr(const char* oldName, const char* newName)
{
	if (fStatus != B_OK)
		return fStatus;
	if (!ValidAttrName(oldName) || !ValidAttrName(newName))
		return B_BAD_VALUE;
	std::vector<char> value;
	const status_t status = ReadWhole(fDescriptor, ValueName(oldName), &value);
	if (status != B_OK)
		return status;
	// The copy is written before the old name is removed, so a failed write leaves the old value
	// in place. An existing attribute called `newName` is replaced.
	const ssize_t written =
		WriteAttr(newName, ReadType(fDescriptor, oldName), 0, value.data(), value.size());
	if (written < 0)
		return static_cast<status_t>(written);
	return RemoveAttr(oldName);
}

status_t BNode::GetAttrInfo(const char* name, attr_info* info) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (!ValidAttrName(name) || info == nullptr)
		return B_BAD_VALUE;
	const ssize_t size = fgetxattr(fDescriptor, ValueName(name).c_str(), nullptr, 0);
	if (size < 0)
		return errno == ENODATA ? B_ENTRY_NOT_FOUND : AttrStatus();
	info->size = size;
	info->type = ReadType(fDescriptor, name);
	return B_OK;
}

status_t BNode::GetNextAttrName(char* buffer)
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	std::vector<std::string> names;
	const status_t status = _AttrNames(&names);
	if (status != B_OK)
		return status;
	// The cookie is an index into a list read afresh on each call, so attributes added or removed
	// between calls shift what it points at.
	if (fAttrCookie >= static_cast<int32>(names.size()))
		return B_ENTRY_NOT_FOUND;
	snprintf(buffer, B_ATTR_NAME_LENGTH, "%s", names[fAttrCookie++].c_str());
	return B_OK;
}

status_t BNode::RewindAttrs()
{
	if (fStatus != B_OK)
		return fStatus;
	fAttrCookie = 0;
	return B_OK;
}

status_t BNode::WriteAttrString(const char* name, const BString* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	// The terminator is stored too, so "abc" takes 4 bytes. WriteAttr checks the name and the
	// status.
	const ssize_t written =
		WriteAttr(name, B_STRING_TYPE, 0, data->String(), static_cast<size_t>(data->Length()) + 1);
	if (written < 0)
		return static_cast<status_t>(written);
	// A shorter string than before leaves no tail: the attribute is written whole.
	return B_OK;
}

status_t BNode::ReadAttrString(const char* name, BString* result) const
{
	if (result == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (!ValidAttrName(name))
		return B_BAD_VALUE;
	std::vector<char> value;
	const status_t status = ReadWhole(fDescriptor, ValueName(name), &value);
	if (status != B_OK)
		return status;
	// strnlen stops at the stored terminator, or at the value's end if it was written without one.
	result->SetTo(value.data(), static_cast<int32>(strnlen(value.data(), value.size())));
	return B_OK;
}

BNode& BNode::operator=(const BNode& other)
{
	// Without this test, assigning a node to itself would close it and leave it uninitialised.
	if (this == &other)
		return *this;
	Unset();
	// A source that is not open leaves this node at B_NO_INIT, whatever error the source holds.
	if (other.fStatus == B_OK)
		SetTo(other.fPath);
	return *this;
}

bool BNode::operator==(const BNode& other) const
{
	// Unopened nodes are equal when their status is the same. Opened ones compare by device and
	// inode, so two hard links to one file are equal.
	if (fStatus != B_OK || other.fStatus != B_OK)
		return fStatus == other.fStatus;
	node_ref mine;
	node_ref theirs;
	return GetNodeRef(&mine) == B_OK && other.GetNodeRef(&theirs) == B_OK && mine == theirs;
}

const char* BNode::_Path() const
{
	return fStatus == B_OK ? fPath : nullptr;
}

status_t BNode::_Fail(status_t status)
{
	Unset();
	return fStatus = status;
}

status_t BNode::_Adopt(int descriptor, const char* path)
{
	Unset();
	fPath = strdup(path);
	if (fPath == nullptr) {
		// Ownership passes even on failure, so the caller must not close the descriptor itself.
		close(descriptor);
		return fStatus = B_NO_MEMORY;
	}
	fDescriptor = descriptor;
	return fStatus = B_OK;
}

status_t BNode::_SetStat(const struct stat& stat, uint32 which)
{
	if (fStatus != B_OK)
		return fStatus;
	// Works on the stored path, not on the descriptor.
	return saffron::SetStatAt(fPath, stat, which);
}

status_t BNode::_AttrNames(std::vector<std::string>* names) const
{
	std::vector<char> list;
	for (;;) {
		const ssize_t size = flistxattr(fDescriptor, nullptr, 0);
		if (size < 0)
			return AttrStatus();
		list.resize(static_cast<size_t>(size));
		const ssize_t read = flistxattr(fDescriptor, list.data(), list.size());
		if (read >= 0) {
			list.resize(static_cast<size_t>(read));
			break;
		}
		if (errno != ERANGE)
			return AttrStatus();
	}
	const size_t prefix = strlen(kUserPrefix);
	// The list is a run of names, each ended by a zero byte. From "user.a", "user.a:type" and
	// "security.b" only "a" is kept: the second is a type code and the third lies outside the user
	// namespace.
	for (size_t offset = 0; offset < list.size();) {
		const char* name = list.data() + offset;
		offset += strlen(name) + 1;
		if (strncmp(name, kUserPrefix, prefix) == 0 && ValidAttrName(name + prefix))
			names->push_back(name + prefix);
	}
	return B_OK;
}

// Nodes: the files, directories and links behind entries, with their attributes.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include <Statable.h>
#include <StorageDefs.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

class BDirectory;
class BEntry;
class BString;
struct entry_ref;

// A node by device and inode.
struct _EXPORT node_ref {
	node_ref();
	node_ref(dev_t device, ino_t node);

	bool operator==(const node_ref& other) const;
	bool operator!=(const node_ref& other) const { return !(*this == other); }
	bool operator<(const node_ref& other) const;

	dev_t device;
	ino_t node;
};

#define B_ATTR_NAME_LENGTH 256

struct attr_info {
	uint32 type;
	off_t size;
};

// A node opened by path; a symbolic link is opened itself, not followed. Attributes are the
// node's extended attributes in the user namespace: attribute "name" is the attribute
// "user.name", and its type code is kept beside it in "user.name:type" (an attribute found
// without one is B_RAW_TYPE). Names ending in ":type" are therefore not attribute names.
// Links cannot hold attributes on Linux (B_NOT_ALLOWED).
class _EXPORT BNode : public BStatable {
public:
	BNode();
	BNode(const entry_ref* ref);
	BNode(const BEntry* entry);
	BNode(const char* path);
	BNode(const BDirectory* directory, const char* path);
	BNode(const BNode& other);
	~BNode() override;

	status_t InitCheck() const { return fStatus; }
	status_t GetStat(struct stat* stat) const override;

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	virtual status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* directory, const char* path);
	void Unset();

	// An advisory lock on the node (flock): B_BUSY when another holds it.
	status_t Lock();
	status_t Unlock();
	status_t Sync();

	// Writes `length` bytes at `offset` into the attribute, which gets the type `type`; the
	// bytes written, or an error.
	ssize_t WriteAttr(
		const char* name, type_code type, off_t offset, const void* buffer, size_t length);
	// Reads at most `length` bytes from `offset`; the bytes read, or B_ENTRY_NOT_FOUND.
	ssize_t ReadAttr(
		const char* name, type_code type, off_t offset, void* buffer, size_t length) const;
	status_t RemoveAttr(const char* name);
	status_t RenameAttr(const char* oldName, const char* newName);
	status_t GetAttrInfo(const char* name, attr_info* info) const;
	// The next attribute's name, into `buffer` of B_ATTR_NAME_LENGTH bytes; B_ENTRY_NOT_FOUND
	// after the last. RewindAttrs starts again.
	status_t GetNextAttrName(char* buffer);
	status_t RewindAttrs();
	status_t WriteAttrString(const char* name, const BString* data);
	status_t ReadAttrString(const char* name, BString* result) const;

	BNode& operator=(const BNode& other);
	bool operator==(const BNode& other) const;
	bool operator!=(const BNode& other) const { return !(*this == other); }

	// The absolute path the node was opened at; null while uninitialised.
	const char* _Path() const;

protected:
	status_t _SetStat(const struct stat& stat, uint32 which) override;
	int _Descriptor() const { return fDescriptor; }
	// Unsets the node and makes `status` its InitCheck().
	status_t _Fail(status_t status);
	// Makes the node the one open at `descriptor`, which it then owns, opened at the absolute
	// `path`; for subclasses that open their node themselves (BFile with its open mode).
	status_t _Adopt(int descriptor, const char* path);

private:
	// The names of the node's attributes, in the kernel's order.
	status_t _AttrNames(std::vector<std::string>* names) const;

	int fDescriptor;
	char* fPath;
	status_t fStatus;
	int32 fAttrCookie;
};

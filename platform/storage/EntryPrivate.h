// What the storage classes share: references and nodes resolved to paths, and stat changes by path.
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include <SupportDefs.h>

struct entry_ref;

namespace saffron {

// Remembers that the node at the absolute `path` has this device and inode: every directory a
// reference is made in, and every node whose node_ref is asked for, so that a reference or a
// node_ref leads back to a path.
void RememberNode(const std::string& path, dev_t device, ino_t inode);
// The absolute path of the node (device, inode) if it was remembered and is still there.
bool NodePath(dev_t device, ino_t inode, std::string* path);
// A reference to the entry at the absolute `path` (its directory remembered for later).
status_t RefForPath(const std::string& path, entry_ref* ref);
// The absolute path of `ref`'s entry.
status_t PathForRef(const entry_ref& ref, std::string* path);

// A reference as message fields and flattened paths carry it: the device (int32), the directory
// (int64), then the name and its null byte.
constexpr size_t kFlatRefHeader = sizeof(int32) + sizeof(int64);
// Empty for a reference without a name.
std::string FlattenRef(const entry_ref& ref);
// B_BAD_DATA unless the `size` bytes hold the header and a name of at least one byte, ending
// with its null byte.
status_t UnflattenRef(const void* data, size_t size, entry_ref* ref);

// Sets the B_STAT_* fields `which` of the node at `path` (not following a last link).
status_t SetStatAt(const char* path, const struct stat& stat, uint32 which);
// `path` made absolute against the working directory, with ".", ".." and repeated slashes
// resolved by the names alone; empty when it cannot be.
std::string AbsolutePath(const char* path);

} // namespace saffron

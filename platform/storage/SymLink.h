// Symbolic links: reading where they lead.
#pragma once

#include <Node.h>

class BPath;

class _EXPORT BSymLink : public BNode {
public:
	BSymLink();
	BSymLink(const entry_ref* ref);
	BSymLink(const BEntry* entry);
	BSymLink(const char* path);
	BSymLink(const BDirectory* directory, const char* path);
	~BSymLink() override;

	// The link's contents, terminated, cut to `size` bytes; their length, or an error
	// (B_BAD_VALUE when the node is not a link).
	ssize_t ReadLink(char* buffer, size_t size);
	// The path the link leads to, a relative target taken from `directoryPath` (the folder
	// that holds the link); its length, or an error.
	ssize_t MakeLinkedPath(const char* directoryPath, BPath* path);
	ssize_t MakeLinkedPath(const BDirectory* directory, BPath* path);
	bool IsAbsolute();
};

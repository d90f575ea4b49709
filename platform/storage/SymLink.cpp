// Symbolic links, read through the path they were opened at.
#include "SymLink.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

#include <Directory.h>
#include <Path.h>

#include "StoragePrivate.h"

// Works on the link node that BNode opened: ReadLink fetches the target through the descriptor,
// and the other methods build on it. The constructors drop the status of SetTo, and ReadLink
// checks InitCheck before it touches the descriptor.
BSymLink::BSymLink() = default;

BSymLink::BSymLink(const entry_ref* ref)
{
	SetTo(ref);
}

BSymLink::BSymLink(const BEntry* entry)
{
	SetTo(entry);
}

BSymLink::BSymLink(const char* path)
{
	SetTo(path);
}

BSymLink::BSymLink(const BDirectory* directory, const char* path)
{
	SetTo(directory, path);
}

BSymLink::~BSymLink() = default;

ssize_t BSymLink::ReadLink(char* buffer, size_t size)
{
	if (buffer == nullptr || size == 0)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	char target[PATH_MAX];
	// The empty path makes the call read the link the descriptor itself refers to. It writes no
	// terminator, hence the byte held back.
	const ssize_t length = readlinkat(_Descriptor(), "", target, sizeof(target) - 1);
	if (length < 0)
		return errno == EINVAL || errno == ENOENT ? B_BAD_VALUE : saffron::StatusForErrno(errno);
	// The full length is returned even when the text is cut: "/boot" with a size of 4 gives "/bo"
	// and 5. A result of `size` or more therefore means a cut.
	const size_t copied = std::min(static_cast<size_t>(length), size - 1);
	memcpy(buffer, target, copied);
	buffer[copied] = '\0';
	return length;
}

ssize_t BSymLink::MakeLinkedPath(const char* directoryPath, BPath* path)
{
	if (directoryPath == nullptr || path == nullptr)
		return B_BAD_VALUE;
	char target[PATH_MAX];
	const ssize_t length = ReadLink(target, sizeof(target));
	if (length < 0)
		return length;
	const status_t status = target[0] == '/' ? path->SetTo(target, nullptr, true)
											 : path->SetTo(directoryPath, target, true);
	if (status != B_OK)
		return status;
	// The length is that of the finished path, not of the link's contents.
	return static_cast<ssize_t>(strlen(path->Path()));
}

ssize_t BSymLink::MakeLinkedPath(const BDirectory* directory, BPath* path)
{
	if (directory == nullptr || directory->InitCheck() != B_OK)
		return B_BAD_VALUE;
	return MakeLinkedPath(directory->_Path(), path);
}

bool BSymLink::IsAbsolute()
{
	char target[PATH_MAX];
	return ReadLink(target, sizeof(target)) > 0 && target[0] == '/';
}

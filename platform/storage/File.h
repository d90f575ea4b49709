// Files: nodes opened with an access mode, read and written as positioned streams.
#pragma once

#include <DataIO.h>
#include <Node.h>
#include <StorageDefs.h>

class BDirectory;
class BEntry;
struct entry_ref;

// A file is a node: its attributes, stat information and lock are BNode's, through the one
// descriptor the file was opened with. A link is followed to the file it leads to.
class _EXPORT BFile : public BNode, public BPositionIO {
public:
	BFile();
	// Opens the file with `openMode`, an access mode or'ed with flags (StorageDefs.h).
	BFile(const entry_ref* ref, uint32 openMode);
	BFile(const BEntry* entry, uint32 openMode);
	BFile(const char* path, uint32 openMode);
	BFile(const BDirectory* directory, const char* path, uint32 openMode);
	// The copy shares the open file, and with it the position, and has the same mode.
	BFile(const BFile& other);
	~BFile() override;

	// Closes what was open, then opens the file. B_OK, or the reason: B_ENTRY_NOT_FOUND,
	// B_PERMISSION_DENIED, B_FILE_EXISTS, B_IS_A_DIRECTORY, B_NOT_A_DIRECTORY, B_BAD_VALUE (a
	// null path or an unknown mode) ... A directory is never opened. InitCheck() and Unset()
	// are BNode's.
	status_t SetTo(const entry_ref* ref, uint32 openMode);
	status_t SetTo(const BEntry* entry, uint32 openMode);
	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const BDirectory* directory, const char* path, uint32 openMode);
	// BNode's forms, without a mode, open the file read-only.
	status_t SetTo(const char* path) override;
	using BNode::SetTo;

	bool IsReadable() const;
	bool IsWritable() const;

	// Writes move on over short writes and interruptions until all is written or an error
	// comes (B_DEVICE_FULL ...). Reads return what the file gives, 0 at its end.
	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;
	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;
	status_t GetSize(off_t* size) const override;
	// Cuts the file or extends it with zeros.
	status_t SetSize(off_t size) override;

	BFile& operator=(const BFile& other);

private:
	status_t _CheckOpen(bool writing) const;

	uint32 fMode;
};

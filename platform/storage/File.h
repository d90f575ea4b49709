// A file opened by path: a positioned stream over the file's bytes.
#pragma once

#include <DataIO.h>
#include <Node.h>
#include <StorageDefs.h>

class BFile : public BPositionIO {
public:
	BFile();
	// Opens `path` with `openMode`, an access mode or'ed with flags (StorageDefs.h).
	BFile(const char* path, uint32 openMode);
	BFile(const BFile&) = delete;
	BFile& operator=(const BFile&) = delete;
	~BFile() override;

	// Closes what was open, then opens `path`. B_OK, or the reason: B_ENTRY_NOT_FOUND,
	// B_PERMISSION_DENIED, B_FILE_EXISTS, B_IS_A_DIRECTORY, B_NOT_A_DIRECTORY, B_BAD_VALUE (a
	// null path or an unknown mode) ... A directory is never opened.
	status_t SetTo(const char* path, uint32 openMode);
	// B_OK while a file is open; B_NO_INIT before the first SetTo and after Unset.
	[[nodiscard]] status_t InitCheck() const;
	void Unset();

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

private:
	status_t _CheckOpen(bool writing) const;

	int fDescriptor;
	uint32 fMode;
	status_t fInitStatus;
};

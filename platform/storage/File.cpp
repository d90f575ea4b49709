// Files through the C library's descriptors, with errno turned into the kit's codes.
#include "File.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <Entry.h>

#include "EntryPrivate.h"
#include "StoragePrivate.h"

using saffron::StatusForErrno;

namespace {

// A bit outside this set makes OpenFlags refuse the mode, so an unknown flag gives B_BAD_VALUE
// instead of being silently dropped.
constexpr uint32 kKnownModeBits =
	B_ACCESS_MODE_MASK | B_CREATE_FILE | B_ERASE_FILE | B_FAIL_IF_EXISTS | B_OPEN_AT_END;

// The open(2) flags for a mode, or -1 when the mode makes no sense.
int OpenFlags(uint32 mode)
{
	if ((mode & ~kKnownModeBits) != 0)
		return -1;
	// Close-on-exec from the start, so the descriptor does not leak into a program started by
	// another thread.
	int flags = O_CLOEXEC;
	switch (mode & B_ACCESS_MODE_MASK) {
	case B_READ_ONLY:
		flags |= O_RDONLY;
		break;
	case B_WRITE_ONLY:
		flags |= O_WRONLY;
		break;
	case B_READ_WRITE:
		flags |= O_RDWR;
		break;
	// The access mask has room for a value that is none of the three modes.
	default:
		return -1;
	}
	// Emptying a file opened for reading only is left undefined by POSIX.
	if ((mode & B_ERASE_FILE) != 0 && (mode & B_ACCESS_MODE_MASK) == B_READ_ONLY)
		return -1;
	if ((mode & B_CREATE_FILE) != 0)
		flags |= O_CREAT;
	// O_EXCL has a defined meaning only together with O_CREAT, so this flag implies creating the
	// file even without B_CREATE_FILE.
	if ((mode & B_FAIL_IF_EXISTS) != 0)
		flags |= O_CREAT | O_EXCL;
	if ((mode & B_ERASE_FILE) != 0)
		flags |= O_TRUNC;
	if ((mode & B_OPEN_AT_END) != 0)
		flags |= O_APPEND;
	return flags;
}

// Runs a transfer call again when a signal interrupted it.
template <typename Call> ssize_t Retrying(Call call)
{
	// Kept as ssize_t so that one result carries either a byte count, 0 or more, or a negative
	// error code.
	ssize_t result;
	do
		result = call();
	while (result < 0 && errno == EINTR);
	return result < 0 ? StatusForErrno(errno) : result;
}

} // namespace

BFile::BFile() :
	fMode(0)
{
}

BFile::BFile(const entry_ref* ref, uint32 openMode) :
	BFile()
{
	SetTo(ref, openMode);
}

BFile::BFile(const BEntry* entry, uint32 openMode) :
	BFile()
{
	SetTo(entry, openMode);
}

BFile::BFile(const char* path, uint32 openMode) :
	BFile()
{
	SetTo(path, openMode);
}

BFile::BFile(const BDirectory* directory, const char* path, uint32 openMode) :
	BFile()
{
	SetTo(directory, path, openMode);
}

BFile::BFile(const BFile& other) :
	BFile()
{
	*this = other;
}

BFile::~BFile() = default;

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	if (ref == nullptr)
		return _Fail(B_BAD_VALUE);
	// A reference that cannot be resolved leaves its reason in the entry, and the next overload
	// passes that on through _Fail.
	const BEntry entry(ref);
	return SetTo(&entry, openMode);
}

status_t BFile::SetTo(const BEntry* entry, uint32 openMode)
{
	if (entry == nullptr)
		return _Fail(B_BAD_VALUE);
	if (entry->InitCheck() != B_OK)
		return _Fail(entry->InitCheck());
	return SetTo(entry->_Path(), openMode);
}

status_t BFile::SetTo(const BDirectory* directory, const char* path, uint32 openMode)
{
	// A null path is refused here because BEntry would take it to mean the directory itself.
	if (directory == nullptr || path == nullptr)
		return _Fail(B_BAD_VALUE);
	const BEntry entry(directory, path);
	return SetTo(&entry, openMode);
}

status_t BFile::SetTo(const char* path)
{
	return SetTo(path, B_READ_ONLY);
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
	// The old file is closed before anything is checked, so a failed call leaves no file open,
	// whatever the reason.
	Unset();
	fMode = 0;
	const int flags = OpenFlags(openMode);
	if (path == nullptr || flags < 0)
		return _Fail(B_BAD_VALUE);
	int descriptor;
	// Opening can wait, for instance on a FIFO, and be interrupted by a signal. The mode 0666
	// applies only to a file being created and is cut down by the process's umask.
	do
		descriptor = open(path, flags, 0666);
	while (descriptor < 0 && errno == EINTR);
	if (descriptor < 0)
		return _Fail(StatusForErrno(errno));
	// Reading a directory opened read-only would fail on every call; refuse it at once. Opening
	// one for writing fails by itself, so only read-only opens ask what they opened.
	status_t status = B_OK;
	if ((openMode & B_ACCESS_MODE_MASK) == B_READ_ONLY) {
		struct stat info;
		if (fstat(descriptor, &info) != 0)
			status = StatusForErrno(errno);
		else if (S_ISDIR(info.st_mode))
			status = B_IS_A_DIRECTORY;
	}
	// The node's path, as BEntry names it; only a vanished working directory leaves none.
	const std::string absolute = saffron::AbsolutePath(path);
	if (status == B_OK && absolute.empty())
		status = B_ENTRY_NOT_FOUND;
	if (status != B_OK) {
		// _Adopt has not been given the descriptor yet, so it must be closed here.
		close(descriptor);
		return _Fail(status);
	}
	status = _Adopt(descriptor, absolute.c_str());
	// Set only once the node has the descriptor; until then the mode stays 0.
	if (status == B_OK)
		fMode = openMode;
	return status;
}

bool BFile::IsReadable() const
{
	// InitCheck() comes first because fMode is also 0 while nothing is open and says nothing then.
	return InitCheck() == B_OK && (fMode & B_ACCESS_MODE_MASK) != B_WRITE_ONLY;
}

bool BFile::IsWritable() const
{
	return InitCheck() == B_OK && (fMode & B_ACCESS_MODE_MASK) != B_READ_ONLY;
}

BFile& BFile::operator=(const BFile& other)
{
	if (this == &other)
		return *this;
	Unset();
	fMode = 0;
	if (other.InitCheck() != B_OK)
		return *this;
	// A duplicated descriptor shares the open file description, so reading or seeking through one
	// copy moves the position of the other. Close-on-exec is not inherited by a duplicate and has
	// to be asked for again.
	const int descriptor = fcntl(other._Descriptor(), F_DUPFD_CLOEXEC, 0);
	if (descriptor < 0) {
		_Fail(StatusForErrno(errno));
		return *this;
	}
	if (_Adopt(descriptor, other._Path()) == B_OK)
		fMode = other.fMode;
	return *this;
}

status_t BFile::_CheckOpen(bool writing) const
{
	if (InitCheck() != B_OK)
		return B_FILE_ERROR;
	// Tells a file that is not open (B_FILE_ERROR) from one opened without the needed access
	// (B_NOT_ALLOWED), before any system call is made.
	if (writing ? !IsWritable() : !IsReadable())
		return B_NOT_ALLOWED;
	return B_OK;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
	if (status_t status = _CheckOpen(false); status != B_OK)
		return status;
	// One successful read is enough, even a short one: callers that need the full size must call
	// again until they get 0.
	return Retrying([&] { return read(_Descriptor(), buffer, size); });
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size)
{
	if (status_t status = _CheckOpen(false); status != B_OK)
		return status;
	if (position < 0)
		return B_BAD_VALUE;
	// pread leaves the file's position where it was, so ReadAt does not disturb Read and Write.
	return Retrying([&] { return pread(_Descriptor(), buffer, size, position); });
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
	if (status_t status = _CheckOpen(true); status != B_OK)
		return status;
	const char* bytes = static_cast<const char*>(buffer);
	size_t done = 0;
	// A size of 0 skips the loop and returns 0. Otherwise each round writes what is left: with 10
	// bytes, of which 4 went out, the next call starts at bytes + 4 and asks for 6.
	while (done < size) {
		const ssize_t put =
			Retrying([&] { return write(_Descriptor(), bytes + done, size - done); });
		// A write of 0 bytes makes no progress and would repeat forever, so it counts as an I/O
		// error. An error after some bytes went out returns the code and not the number written.
		if (put <= 0)
			return put < 0 ? put : static_cast<ssize_t>(B_IO_ERROR);
		done += static_cast<size_t>(put);
	}
	return static_cast<ssize_t>(done);
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (status_t status = _CheckOpen(true); status != B_OK)
		return status;
	if (position < 0)
		return B_BAD_VALUE;
	const char* bytes = static_cast<const char*>(buffer);
	size_t done = 0;
	while (done < size) {
		// The offset moves along with the bytes already written: from position 100, after a short
		// write of 4, the next one goes to 104.
		const off_t at = position + static_cast<off_t>(done);
		const ssize_t put =
			Retrying([&] { return pwrite(_Descriptor(), bytes + done, size - done, at); });
		if (put <= 0)
			return put < 0 ? put : static_cast<ssize_t>(B_IO_ERROR);
		done += static_cast<size_t>(put);
	}
	return static_cast<ssize_t>(done);
}

off_t BFile::Seek(off_t position, uint32 seekMode)
{
	if (InitCheck() != B_OK)
		return B_FILE_ERROR;
	// lseek may know further modes; only the three standard ones are let through.
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	// A place past the end is allowed and does not change the size until something is written
	// there. One before the start fails in lseek.
	const off_t result = lseek(_Descriptor(), position, static_cast<int>(seekMode));
	return result < 0 ? StatusForErrno(errno) : result;
}

off_t BFile::Position() const
{
	if (InitCheck() != B_OK)
		return B_FILE_ERROR;
	// Moving by 0 from the current place reports the position without changing it.
	const off_t result = lseek(_Descriptor(), 0, SEEK_CUR);
	return result < 0 ? StatusForErrno(errno) : result;
}

status_t BFile::GetSize(off_t* size) const
{
	if (size == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_FILE_ERROR;
	struct stat info;
	// Asks the open descriptor and not the path, so the answer holds even after the file was
	// renamed or removed. Any open mode will do.
	if (fstat(_Descriptor(), &info) != 0)
		return StatusForErrno(errno);
	*size = info.st_size;
	return B_OK;
}

status_t BFile::SetSize(off_t size)
{
	if (status_t status = _CheckOpen(true); status != B_OK)
		return status;
	if (size < 0)
		return B_BAD_VALUE;
	int result;
	// ftruncate leaves the position alone, so after a cut it may lie past the new end.
	do
		result = ftruncate(_Descriptor(), size);
	while (result < 0 && errno == EINTR);
	return result < 0 ? StatusForErrno(errno) : B_OK;
}

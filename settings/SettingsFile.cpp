// Settings files: found through their links, locked, read, and replaced whole.
#include "SettingsFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include <StoragePrivate.h>

namespace saffron {

namespace {

using Clock = std::chrono::steady_clock;

// Links followed at the end of a path before giving up, as many as the system follows.
constexpr int kMostLinks = 40;
// A settings file mostly fits in this; a larger one takes a second read.
constexpr size_t kFirstRead = 4096;
// Where a flattened message's header keeps the message's size, and what precedes it.
constexpr size_t kSizeOffset = 8;
constexpr size_t kSizedPrefix = 12;
constexpr char kFormatBytes[] = "1BOF";
// Temporary names keep this much of the settings file's name, so they stay within NAME_MAX.
constexpr size_t kLeafInTemporaryName = 200;

status_t LastError()
{
	return StatusForErrno(errno);
}

bool IsPermissionError(int error)
{
	return error == EACCES || error == EPERM || error == EROFS;
}

// The kind of file a mode names: B_OK for a regular file.
status_t KindStatus(mode_t mode)
{
	if (S_ISREG(mode))
		return B_OK;
	if (S_ISDIR(mode))
		return B_IS_A_DIRECTORY;
	return B_BAD_TYPE;
}

uint32 WordAt(const char* bytes)
{
	const uint8* data = reinterpret_cast<const uint8*>(bytes);
	return static_cast<uint32>(data[0]) | static_cast<uint32>(data[1]) << 8 |
		static_cast<uint32>(data[2]) << 16 | static_cast<uint32>(data[3]) << 24;
}

template <typename Call> auto Retrying(Call call)
{
	decltype(call()) result;
	do
		result = call();
	while (result < 0 && errno == EINTR);
	return result;
}

// Reads `size` bytes at `offset`, fewer only at the file's end; the count, or -1 with errno.
ssize_t ReadFully(int descriptor, char* buffer, size_t size, off_t offset)
{
	size_t done = 0;
	while (done < size) {
		const ssize_t got = Retrying([&] {
			return pread(descriptor, buffer + done, size - done, offset + static_cast<off_t>(done));
		});
		if (got < 0)
			return -1;
		if (got == 0)
			break;
		done += static_cast<size_t>(got);
	}
	return static_cast<ssize_t>(done);
}

status_t WriteFully(int descriptor, const std::vector<char>& bytes)
{
	size_t done = 0;
	while (done < bytes.size()) {
		const ssize_t put = Retrying([&] {
			return pwrite(
				descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
		});
		if (put < 0)
			return LastError();
		if (put == 0)
			return B_IO_ERROR;
		done += static_cast<size_t>(put);
	}
	return B_OK;
}

status_t Sync(int descriptor)
{
	return Retrying([&] { return fsync(descriptor); }) == 0 ? B_OK : LastError();
}

// Follows the symbolic links that end `path`, so that the file they lead to is the one replaced
// and the links stay links. A path to nothing (yet) is the file to create: `_exists` is false.
status_t ResolveLinks(const char* path, std::string& resolved, struct stat& info, bool& _exists)
{
	resolved = path;
	_exists = false;
	for (int i = 0; i < kMostLinks; i++) {
		if (lstat(resolved.c_str(), &info) != 0)
			return errno == ENOENT ? B_OK : LastError();
		if (!S_ISLNK(info.st_mode)) {
			_exists = true;
			return B_OK;
		}
		char target[PATH_MAX];
		const ssize_t length = readlink(resolved.c_str(), target, sizeof(target));
		if (length < 0)
			return LastError();
		if (static_cast<size_t>(length) == sizeof(target))
			return B_NAME_TOO_LONG;
		const std::string link(target, static_cast<size_t>(length));
		const size_t slash = resolved.rfind('/');
		if (link[0] == '/' || slash == std::string::npos)
			resolved = link;
		else
			resolved = resolved.substr(0, slash + 1) + link;
	}
	return B_LINK_LIMIT;
}

// A new file in the directory, to become the settings file. Unnamed (O_TMPFILE) where the
// system allows it, so that a writer killed while writing leaves nothing behind; it gets its
// name only once complete.
struct TemporaryFile {
	int descriptor = -1;
	std::string name;

	~TemporaryFile()
	{
		if (descriptor >= 0)
			close(descriptor);
		if (!name.empty())
			unlink(name.c_str());
	}

	// The name the file goes by until the rename.
	static std::string NameFor(const std::string& directory, const std::string& leaf)
	{
		static std::atomic<uint32> sCounter{0};
		char suffix[48];
		snprintf(suffix, sizeof(suffix), ".%d-%u", static_cast<int>(getpid()),
			static_cast<unsigned>(sCounter++));
		return directory + "/." + leaf.substr(0, kLeafInTemporaryName) + suffix;
	}

	// -1 with errno when no file can be made.
	int Create(const std::string& directory, const std::string& leaf)
	{
		static const bool sCanLinkUnnamed = access("/proc/self/fd", X_OK) == 0;
		if (sCanLinkUnnamed) {
			descriptor = Retrying(
				[&] { return open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); });
			if (descriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
				return descriptor;
		}
		std::string pattern = directory + "/." + leaf.substr(0, kLeafInTemporaryName) + ".XXXXXX";
		descriptor = mkostemp(pattern.data(), O_CLOEXEC);
		if (descriptor >= 0)
			name = pattern;
		return descriptor;
	}

	// Gives an unnamed file its temporary name.
	status_t Name(const std::string& directory, const std::string& leaf)
	{
		if (!name.empty())
			return B_OK;
		char self[64];
		snprintf(self, sizeof(self), "/proc/self/fd/%d", descriptor);
		for (int attempt = 0; attempt < 100; attempt++) {
			std::string candidate = NameFor(directory, leaf);
			if (linkat(AT_FDCWD, self, AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
				name = std::move(candidate);
				return B_OK;
			}
			if (errno != EEXIST)
				return LastError();
		}
		return B_FILE_EXISTS;
	}
};

} // namespace

SettingsFile::~SettingsFile()
{
	_Close();
}

status_t SettingsFile::Open(const char* path)
{
	_Close();
	if (path == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	bool exists;
	status_t status = ResolveLinks(path, fPath, info, exists);
	if (status != B_OK)
		return status;
	const Clock::time_point deadline =
		Clock::now() + std::chrono::milliseconds(kLockWaitMilliseconds);
	for (;;) {
		// What is not a regular file is refused before it is opened, devices included.
		if (exists && KindStatus(info.st_mode) != B_OK)
			return KindStatus(info.st_mode);
		status = _OpenResolved();
		if (status != B_OK)
			return status;
		_Lock(deadline);
		// Again on what was opened, in case the path changed in between; the open does not
		// wait, so a FIFO put there cannot hang it.
		status = fstat(fDescriptor, &info) == 0 ? KindStatus(info.st_mode) : LastError();
		if (status != B_OK) {
			_Close();
			return status;
		}
		fSize = info.st_size;
		if (fLockStatus != B_OK)
			return B_OK;
		// While this cycle waited, another may have replaced the file; the lock then belongs
		// to a file the name no longer holds, and the new one is opened and locked instead.
		struct stat named;
		if (stat(fPath.c_str(), &named) != 0) {
			if (errno != ENOENT || Clock::now() >= deadline)
				return B_OK;
			exists = false;
		} else if (named.st_dev == info.st_dev && named.st_ino == info.st_ino) {
			return B_OK;
		} else {
			info = named;
			exists = true;
		}
		_Close();
	}
}

// Opens the file for reading and writing, or where that is not allowed for reading only.
status_t SettingsFile::_OpenResolved()
{
	fWriteStatus = B_OK;
	int descriptor = Retrying(
		[&] { return open(fPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666); });
	if (descriptor < 0) {
		const int error = errno;
		if (!IsPermissionError(error))
			return StatusForErrno(error);
		// A file this process may not write is still read, so a Find gets the stored value.
		descriptor =
			Retrying([&] { return open(fPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
		if (descriptor < 0)
			return StatusForErrno(error);
		fWriteStatus = StatusForErrno(error);
	}
	fDescriptor = descriptor;
	return B_OK;
}

// Waits for the lock, polling with growing pauses, until `deadline`. A file only read takes a
// shared lock.
void SettingsFile::_Lock(Clock::time_point deadline)
{
	const int operation = (fWriteStatus == B_OK ? LOCK_EX : LOCK_SH) | LOCK_NB;
	std::chrono::microseconds pause(50);
	for (;;) {
		if (flock(fDescriptor, operation) == 0) {
			fLockStatus = B_OK;
			return;
		}
		if (errno == EINTR)
			continue;
		if (errno != EWOULDBLOCK) {
			fLockStatus = LastError();
			return;
		}
		if (Clock::now() >= deadline) {
			fLockStatus = B_TIMED_OUT;
			return;
		}
		std::this_thread::sleep_for(pause);
		pause = std::min(pause * 2, std::chrono::microseconds(5000));
	}
}

status_t SettingsFile::Read(BMessage& message)
{
	fRead.clear();
	fReadWholeFile = false;
	if (fDescriptor < 0)
		return B_NO_INIT;
	const size_t fileSize = static_cast<size_t>(fSize);
	try {
		// Only as many bytes as the file holds: a header that claims more costs nothing.
		std::vector<char> bytes(std::min(fileSize, kFirstRead));
		ssize_t got = ReadFully(fDescriptor, bytes.data(), bytes.size(), 0);
		if (got < 0)
			return LastError();
		bytes.resize(static_cast<size_t>(got));
		if (bytes.size() >= kSizedPrefix && memcmp(bytes.data(), kFormatBytes, 4) == 0) {
			const size_t declared = WordAt(bytes.data() + kSizeOffset);
			const size_t have = bytes.size();
			if (declared > have && declared <= fileSize) {
				bytes.resize(declared);
				got = ReadFully(
					fDescriptor, bytes.data() + have, declared - have, static_cast<off_t>(have));
				if (got < 0)
					return LastError();
				bytes.resize(have + static_cast<size_t>(got));
			}
		}
		const status_t status = message.Unflatten(bytes.data(), static_cast<ssize_t>(bytes.size()));
		if (status != B_OK)
			return status;
		// The message read is exactly as long as its header says.
		bytes.resize(WordAt(bytes.data() + kSizeOffset));
		fReadWholeFile = bytes.size() == fileSize;
		fRead = std::move(bytes);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	return B_OK;
}

status_t SettingsFile::Write(const BMessage& message)
{
	if (fDescriptor < 0)
		return B_NO_INIT;
	if (fWriteStatus != B_OK)
		return fWriteStatus;
	try {
		const ssize_t size = message.FlattenedSize();
		if (size < 0)
			return static_cast<status_t>(size);
		std::vector<char> flat(static_cast<size_t>(size));
		status_t status = message.Flatten(flat.data(), size);
		if (status != B_OK)
			return status;
		if (fReadWholeFile && flat == fRead)
			return B_OK;
		struct stat info;
		if (fstat(fDescriptor, &info) != 0)
			return LastError();
		// Replacing one of several hard links would part it from the others.
		if (info.st_nlink > 1)
			return _WriteInPlace(flat);
		bool inPlace = false;
		status = _Replace(flat, info, inPlace);
		return inPlace ? _WriteInPlace(flat) : status;
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
}

// Sets `inPlace` when the directory takes no new file or the new one cannot have the old
// one's owner; the file is then untouched.
status_t SettingsFile::_Replace(
	const std::vector<char>& flat, const struct stat& info, bool& inPlace)
{
	const size_t slash = fPath.rfind('/');
	const std::string directory = slash == std::string::npos ? "."
		: slash == 0                                         ? "/"
															 : fPath.substr(0, slash);
	const std::string leaf = slash == std::string::npos ? fPath : fPath.substr(slash + 1);

	TemporaryFile temporary;
	if (temporary.Create(directory, leaf) < 0) {
		inPlace = IsPermissionError(errno);
		return LastError();
	}
	struct stat made;
	if (fstat(temporary.descriptor, &made) != 0)
		return LastError();
	if ((made.st_uid != info.st_uid || made.st_gid != info.st_gid) &&
		fchown(temporary.descriptor, info.st_uid, info.st_gid) != 0) {
		inPlace = true;
		return LastError();
	}
	// After the owner, which may clear the set-id bits.
	if (fchmod(temporary.descriptor, info.st_mode & 07777) != 0)
		return LastError();
	status_t status = WriteFully(temporary.descriptor, flat);
	if (status == B_OK)
		status = Sync(temporary.descriptor);
	if (status == B_OK)
		status = temporary.Name(directory, leaf);
	if (status != B_OK)
		return status;
	if (rename(temporary.name.c_str(), fPath.c_str()) != 0) {
		inPlace = IsPermissionError(errno);
		return LastError();
	}
	temporary.name.clear();
	fRead = flat;
	fReadWholeFile = true;
	// The rename itself lasts once the directory is synced. A directory this process cannot
	// open for reading is left to the system.
	const int directoryDescriptor =
		Retrying([&] { return open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
	if (directoryDescriptor < 0)
		return B_OK;
	status = Sync(directoryDescriptor);
	close(directoryDescriptor);
	return status;
}

// The fallback: the message over the file's start, then the file cut to its length. Room for a
// longer message is taken first, so a full disk refuses before a byte is overwritten.
status_t SettingsFile::_WriteInPlace(const std::vector<char>& flat)
{
	struct stat info;
	if (fstat(fDescriptor, &info) != 0)
		return LastError();
	if (static_cast<off_t>(flat.size()) > info.st_size) {
		const int error = posix_fallocate(fDescriptor, 0, static_cast<off_t>(flat.size()));
		if (error == ENOSPC || error == EDQUOT || error == EFBIG)
			return StatusForErrno(error);
	}
	status_t status = WriteFully(fDescriptor, flat);
	if (status == B_OK &&
		Retrying([&] { return ftruncate(fDescriptor, static_cast<off_t>(flat.size())); }) != 0)
		status = LastError();
	if (status == B_OK)
		status = Sync(fDescriptor);
	if (status == B_OK) {
		fRead = flat;
		fReadWholeFile = true;
	}
	return status;
}

void SettingsFile::_Close()
{
	if (fDescriptor >= 0)
		close(fDescriptor);
	fDescriptor = -1;
	fSize = 0;
	fLockStatus = B_NO_INIT;
	fWriteStatus = B_NO_INIT;
	fRead.clear();
	fReadWholeFile = false;
}

} // namespace saffron

// A settings file held for one read-change-write cycle: locked, read, and replaced whole.
#pragma once

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <Message.h>

namespace saffron {

// Open() finds the regular file a path names, following symbolic links, opens it (creating it
// when missing) and takes an advisory lock on it (flock) that other cycles on the file wait
// for; the lock leaves no file behind. Write() replaces the file by a new one: the message goes
// into a file of its own in the same directory, is synced, renamed over the old name, and the
// directory synced, so a reader sees the old message or the new one and never a mix. Where the
// file cannot be replaced (it has several hard links, or the directory takes no new file) it is
// written in place from its start and cut to the message's length. The destructor closes the
// file, which gives the lock back.
class SettingsFile {
public:
	// How long Open() waits for another cycle's lock before it goes on without one.
	static constexpr int kLockWaitMilliseconds = 3000;

	SettingsFile() = default;
	SettingsFile(const SettingsFile&) = delete;
	SettingsFile& operator=(const SettingsFile&) = delete;
	~SettingsFile();

	// B_OK once the file is open; then LockStatus() and WriteStatus() tell what the cycle may
	// do. B_IS_A_DIRECTORY or B_BAD_TYPE (a FIFO, a socket, a device) refuse the path without
	// waiting; other failures are the open's own.
	status_t Open(const char* path);
	// B_OK with the lock held; B_TIMED_OUT when another cycle held it too long, or the reason
	// the file system gave for refusing one.
	status_t LockStatus() const { return fLockStatus; }
	// B_OK when the file may be written; else why it was opened for reading only.
	status_t WriteStatus() const { return fWriteStatus; }

	// Reads the message at the file's start into `message`, which changes only on success.
	// B_BAD_DATA when the file holds no message (a new or empty file included).
	status_t Read(BMessage& message);
	// Puts `message` into the file. A message that flattens to the bytes Read() found, which
	// are all the file holds, is not written again. On failure the file is as it was.
	status_t Write(const BMessage& message);

private:
	status_t _OpenResolved();
	void _Lock(std::chrono::steady_clock::time_point deadline);
	status_t _Replace(const std::vector<char>& flat, const struct stat& info, bool& inPlace);
	status_t _WriteInPlace(const std::vector<char>& flat);
	void _Close();

	std::string fPath;
	int fDescriptor = -1;
	// The file's size once locked.
	off_t fSize = 0;
	status_t fLockStatus = B_NO_INIT;
	status_t fWriteStatus = B_NO_INIT;
	// What Read() found, and whether it was the whole file.
	std::vector<char> fRead;
	bool fReadWholeFile = false;
};

} // namespace saffron

// Settings store cycles against the system calls they are made of, issued raw.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <File.h>
#include <Message.h>
#include <settings/Save.h>

#include "Measure.h"

namespace {

// A directory of its own under /tmp, removed with what it holds.
class ScratchDirectory {
public:
	ScratchDirectory()
	{
		char pattern[] = "/tmp/saffron-bench-XXXXXX";
		if (mkdtemp(pattern) == nullptr) {
			perror("bench_settings: mkdtemp");
			exit(1);
		}
		fPath = pattern;
	}
	~ScratchDirectory()
	{
		for (const std::string& file : fFiles)
			unlink(file.c_str());
		unlink((fPath + "/.raw.settings.new").c_str());
		rmdir(fPath.c_str());
	}

	const std::string& Path() const { return fPath; }

	std::string File(const char* leaf)
	{
		fFiles.push_back(fPath + "/" + leaf);
		return fFiles.back();
	}

private:
	std::string fPath;
	std::vector<std::string> fFiles;
};

// Writes a settings file of 20 int32 fields; returns its size.
ssize_t WriteSettings(const std::string& path)
{
	BMessage settings;
	for (int32 i = 0; i < 20; i++) {
		char name[32];
		snprintf(name, sizeof(name), "setting_%02d", int(i));
		settings.AddInt32(name, i * 1000);
	}
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	ssize_t size = 0;
	if (settings.Flatten(&file, &size) != B_OK) {
		fprintf(stderr, "bench_settings: cannot write %s\n", path.c_str());
		exit(1);
	}
	return size;
}

// What a cycle that only reads asks of the system: look at the path (is it a link, a FIFO?),
// open it without waiting, lock it, look at what was opened and whether the path still names it,
// read, close.
void RawReadCycle(const char* path, char* buffer, size_t capacity)
{
	struct stat info;
	lstat(path, &info);
	const int descriptor = open(path, O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
	flock(descriptor, LOCK_EX);
	fstat(descriptor, &info);
	stat(path, &info);
	benchmark::DoNotOptimize(pread(descriptor, buffer, capacity, 0));
	close(descriptor);
}

// What a cycle that writes asks of the system besides: a new file in the directory with the old
// one's permissions, written, synced, named, renamed over the old one, and the directory synced.
void RawWriteCycle(const std::string& directory, const std::string& path, char* buffer,
	size_t capacity, size_t size)
{
	struct stat info;
	lstat(path.c_str(), &info);
	const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
	flock(descriptor, LOCK_EX);
	fstat(descriptor, &info);
	stat(path.c_str(), &info);
	benchmark::DoNotOptimize(pread(descriptor, buffer, capacity, 0));
	fstat(descriptor, &info);
	const int temporary = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
	fchmod(temporary, 0644);
	benchmark::DoNotOptimize(pwrite(temporary, buffer, size, 0));
	fsync(temporary);
	char self[64];
	snprintf(self, sizeof(self), "/proc/self/fd/%d", temporary);
	const std::string name = directory + "/.raw.settings.new";
	linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
	rename(name.c_str(), path.c_str());
	const int directoryDescriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	fsync(directoryDescriptor);
	close(directoryDescriptor);
	close(temporary);
	close(descriptor);
}

// A Find of a stored value: the message does not change, so the file is only read.
void FindInt32Cycle(benchmark::State& state)
{
	ScratchDirectory directory;
	const std::string storePath = directory.File("store.settings");
	const std::string rawPath = directory.File("raw.settings");
	WriteSettings(storePath);
	WriteSettings(rawPath);
	char buffer[4096];

	MSave store("bench");
	int32 value = 0;
	saffron::bench::MeasureAgainst(
		state, 1, [&] { store.FindInt32(storePath.c_str(), "setting_07", &value, -1); },
		[&] { RawReadCycle(rawPath.c_str(), buffer, sizeof(buffer)); });
	if (value != 7000)
		state.SkipWithError("the store read a wrong value");
	state.SetLabel("target: ratio <= 1.5");
}

// An Add that changes the value every time, so every cycle replaces the file.
void AddInt32Cycle(benchmark::State& state)
{
	ScratchDirectory directory;
	const std::string storePath = directory.File("store.settings");
	const std::string rawPath = directory.File("raw.settings");
	WriteSettings(storePath);
	const ssize_t size = WriteSettings(rawPath);
	char buffer[4096];

	MSave store("bench");
	int32 value = 0;
	saffron::bench::MeasureAgainst(
		state, 1, [&] { store.AddInt32(storePath.c_str(), "setting_07", ++value, true); },
		[&] { RawWriteCycle(directory.Path(), rawPath, buffer, sizeof(buffer), size_t(size)); });
	if (store.Status() != B_OK)
		state.SkipWithError("the store could not write its file");
	state.SetLabel("target: ratio <= 3");
}

} // namespace

BENCHMARK(FindInt32Cycle)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(AddInt32Cycle)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One settings store cycle against the system calls it is made of, issued raw.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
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
		rmdir(fPath.c_str());
	}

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

// What one cycle asks of the system: open, read the whole file, close, open, write it back,
// close.
void RawCycle(const char* path, char* buffer, size_t capacity, size_t size)
{
	int descriptor = open(path, O_RDWR | O_CREAT, 0666);
	benchmark::DoNotOptimize(read(descriptor, buffer, capacity));
	close(descriptor);
	descriptor = open(path, O_RDWR | O_CREAT, 0666);
	benchmark::DoNotOptimize(write(descriptor, buffer, size));
	close(descriptor);
}

void FindInt32Cycle(benchmark::State& state)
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
		state, 1, [&] { store.FindInt32(storePath.c_str(), "setting_07", &value, -1); },
		[&] { RawCycle(rawPath.c_str(), buffer, sizeof(buffer), size_t(size)); });
	if (value != 7000)
		state.SkipWithError("the store read a wrong value");
	state.SetLabel("target: ratio <= 1.5");
}

} // namespace

BENCHMARK(FindInt32Cycle)->UseManualTime()->Unit(benchmark::kMicrosecond);

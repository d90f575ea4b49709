// Messages: flattening and unflattening the settings sample; adding and finding a field.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <File.h>
#include <Message.h>

#include <benchmark/benchmark.h>

namespace {

// The 553-byte sample settings message of the flattened layout's description.
BMessage SampleMessage()
{
	BFile file(SAFFRON_TEST_DATA_DIR "/settings-sample.flat", B_READ_ONLY);
	BMessage message;
	if (message.Unflatten(&file) != B_OK) {
		fprintf(stderr, "bench_message: cannot read the settings sample\n");
		exit(1);
	}
	return message;
}

void Flatten(benchmark::State& state)
{
	const BMessage message = SampleMessage();
	std::vector<char> buffer(size_t(message.FlattenedSize()));
	for (auto _ : state) {
		const ssize_t size = message.FlattenedSize();
		benchmark::DoNotOptimize(message.Flatten(buffer.data(), size));
		benchmark::ClobberMemory();
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
	state.SetLabel("target: <= 1.5 us");
}

void Unflatten(benchmark::State& state)
{
	const BMessage sample = SampleMessage();
	std::vector<char> buffer(size_t(sample.FlattenedSize()));
	sample.Flatten(buffer.data(), ssize_t(buffer.size()));
	BMessage message;
	for (auto _ : state) {
		benchmark::DoNotOptimize(message.Unflatten(buffer.data(), ssize_t(buffer.size())));
		benchmark::ClobberMemory();
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
	state.SetLabel("target: <= 1.5 us");
}

// A message of the 20 fields a settings file might hold.
BMessage TwentyFields()
{
	BMessage message('pref');
	for (int32 i = 0; i < 20; i++) {
		char name[32];
		snprintf(name, sizeof(name), "setting_%02d", int(i));
		message.AddInt32(name, i);
	}
	return message;
}

// Adds an int32 under a name of a 20-field message and reads it back. The items pile up under
// the name; every 4096 turns they are removed, which costs little in the average.
void AddFindInt32(benchmark::State& state)
{
	BMessage message = TwentyFields();
	int32 value = 0;
	int32 added = 0;
	for (auto _ : state) {
		message.AddInt32("window_count", value + 1);
		message.FindInt32("window_count", &value);
		if (++added == 4096) {
			message.RemoveName("window_count");
			added = 0;
		}
		benchmark::DoNotOptimize(value);
	}
	state.SetLabel("target: <= 50 ns");
}

// The same with a field made and removed again every turn, so that the message always has its
// 20 fields when the turn begins.
void AddFindRemoveInt32(benchmark::State& state)
{
	BMessage message = TwentyFields();
	int32 value = 0;
	for (auto _ : state) {
		message.AddInt32("window_count", value + 1);
		message.FindInt32("window_count", &value);
		message.RemoveName("window_count");
		benchmark::DoNotOptimize(value);
	}
}

} // namespace

BENCHMARK(Flatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(Unflatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(AddFindInt32);
BENCHMARK(AddFindRemoveInt32);

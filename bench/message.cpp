// Messages: flattening and unflattening the settings sample; adding and finding a field; the
// same work on messages of many fields against few, which shows whether it stays linear.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <File.h>
#include <Message.h>

#include <benchmark/benchmark.h>

#include "Measure.h"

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

// Many fields against few: the names of the big message, and how many times the small one is
// done so that both do the same number of fields.
constexpr size_t kManyFields = 10000;
constexpr size_t kFewFields = 10;

const std::vector<std::string>& FieldNames()
{
	static const std::vector<std::string> names = [] {
		std::vector<std::string> made;
		for (size_t i = 0; i < kManyFields; i++) {
			char name[32];
			snprintf(name, sizeof(name), "setting_%05zu", i);
			made.push_back(name);
		}
		return made;
	}();
	return names;
}

BMessage MessageOfFields(size_t count)
{
	const std::vector<std::string>& names = FieldNames();
	BMessage message('many');
	for (size_t i = 0; i < count; i++)
		message.AddInt32(names[i].c_str(), int32(i));
	return message;
}

// Among the fields of `message`, every one found and replaced, and a field added, found and
// removed again, once per field: the lookups of a message that stays as large as it is.
int32 AddFindAmong(BMessage& message, size_t count)
{
	const std::vector<std::string>& names = FieldNames();
	int32 sum = 0;
	for (size_t i = 0; i < count; i++) {
		const char* name = names[i].c_str();
		sum += message.FindInt32(name);
		message.ReplaceInt32(name, int32(i) + sum);
		message.AddInt32("added", sum);
		sum += message.FindInt32("added");
		message.RemoveName("added");
	}
	return sum;
}

// Adds `count` int32 fields to an empty message, then finds each of them.
int32 BuildAndFindFields(size_t count)
{
	const std::vector<std::string>& names = FieldNames();
	BMessage message;
	for (size_t i = 0; i < count; i++)
		message.AddInt32(names[i].c_str(), int32(i));
	int32 sum = 0;
	for (size_t i = 0; i < count; i++)
		sum += message.FindInt32(names[i].c_str());
	return sum;
}

std::vector<char> FlattenedFields(size_t count)
{
	const BMessage message = MessageOfFields(count);
	std::vector<char> flat(size_t(message.FlattenedSize()));
	message.Flatten(flat.data(), ssize_t(flat.size()));
	return flat;
}

// Each ratio is the time for 10,000 fields over that of the same work on 10 fields done 1,000
// times: 1 when the cost per field does not grow with the message.
void AddFindManyFields(benchmark::State& state)
{
	BMessage many = MessageOfFields(kManyFields);
	BMessage few = MessageOfFields(kFewFields);
	int32 sum = 0;
	saffron::bench::MeasureAgainst(
		state, 1, [&] { sum += AddFindAmong(many, kManyFields); },
		[&] {
			for (size_t i = 0; i < kManyFields / kFewFields; i++)
				sum += AddFindAmong(few, kFewFields);
		});
	benchmark::DoNotOptimize(sum);
	state.SetLabel("target: ratio <= 2");
}

// A message built from nothing: the allocator's cost of a growing message counts here.
void BuildManyFields(benchmark::State& state)
{
	int32 sum = 0;
	saffron::bench::MeasureAgainst(
		state, 1, [&] { sum += BuildAndFindFields(kManyFields); },
		[&] {
			for (size_t i = 0; i < kManyFields / kFewFields; i++)
				sum += BuildAndFindFields(kFewFields);
		});
	benchmark::DoNotOptimize(sum);
}

void UnflattenManyFields(benchmark::State& state)
{
	const std::vector<char> many = FlattenedFields(kManyFields);
	const std::vector<char> few = FlattenedFields(kFewFields);
	BMessage message;
	saffron::bench::MeasureAgainst(
		state, 1,
		[&] { benchmark::DoNotOptimize(message.Unflatten(many.data(), ssize_t(many.size()))); },
		[&] {
			for (size_t i = 0; i < kManyFields / kFewFields; i++)
				benchmark::DoNotOptimize(message.Unflatten(few.data(), ssize_t(few.size())));
		});
	state.SetLabel("target: ratio <= 2");
}

} // namespace

BENCHMARK(Flatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(Unflatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(AddFindInt32);
BENCHMARK(AddFindRemoveInt32);
BENCHMARK(AddFindManyFields)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildManyFields)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(UnflattenManyFields)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The shared MIME database as installed: guesses by name, content and file, descriptions, and
// reading the database itself.
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <Entry.h>
#include <MimeType.h>

namespace {

// The installed database alone, not a user's own additions; false when there is none.
bool UseSystemDatabase(benchmark::State& state)
{
	setenv("XDG_DATA_HOME", "/nonexistent", 1);
	setenv("XDG_DATA_DIRS", "/usr/share", 1);
	if (access("/usr/share/mime/globs2", R_OK) == 0)
		return true;
	state.SkipWithError("no shared MIME database installed");
	return false;
}

void BM_GuessByName(benchmark::State& state)
{
	if (!UseSystemDatabase(state))
		return;
	const char* names[] = {"photo.jpg", "Makefile", "archive.tar.gz", "notes", "main.C"};
	BMimeType type;
	size_t i = 0;
	for (auto _ : state)
		benchmark::DoNotOptimize(BMimeType::GuessMimeType(names[i++ % 5], &type));
}
BENCHMARK(BM_GuessByName);

void BM_GuessByData(benchmark::State& state)
{
	if (!UseSystemDatabase(state))
		return;
	// A PNG signature matches early; plain text is tried against every rule first.
	const std::string data = state.range(0) == 0 ? std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
												 : std::string(4096, 'a');
	BMimeType type;
	for (auto _ : state)
		benchmark::DoNotOptimize(
			BMimeType::GuessMimeType(data.data(), static_cast<int32>(data.size()), &type));
	state.SetLabel(type.Type() != nullptr ? type.Type() : "?");
}
BENCHMARK(BM_GuessByData)->Arg(0)->Arg(1);

void BM_GuessFile(benchmark::State& state)
{
	if (!UseSystemDatabase(state))
		return;
	entry_ref ref;
	if (get_ref_for_path(SAFFRON_TEST_DATA_DIR "/settings-sample.flat", &ref) != B_OK) {
		state.SkipWithError("no sample file");
		return;
	}
	BMimeType type;
	for (auto _ : state)
		benchmark::DoNotOptimize(BMimeType::GuessMimeType(&ref, &type));
	state.SetLabel(type.Type() != nullptr ? type.Type() : "?");
}
BENCHMARK(BM_GuessFile);

void BM_ShortDescription(benchmark::State& state)
{
	if (!UseSystemDatabase(state))
		return;
	const BMimeType type("image/png");
	char description[B_MIME_TYPE_LENGTH];
	for (auto _ : state)
		benchmark::DoNotOptimize(type.GetShortDescription(description));
}
BENCHMARK(BM_ShortDescription);

// Each round names the folder differently, so the database is read anew.
void BM_ReadDatabase(benchmark::State& state)
{
	if (!UseSystemDatabase(state))
		return;
	BMimeType type;
	bool other = false;
	for (auto _ : state) {
		setenv("XDG_DATA_DIRS", other ? "/usr/share" : "/usr/../usr/share", 1);
		other = !other;
		benchmark::DoNotOptimize(BMimeType::GuessMimeType("photo.jpg", &type));
	}
}
BENCHMARK(BM_ReadDatabase)->Unit(benchmark::kMillisecond);

} // namespace

// Peak resident memory of the calendar renderer: `saffron calendar --year 2000 --month 1 --png`.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

// Runs the renderer once and returns its peak resident set in bytes, or -1 when it failed.
int64_t RenderOnce(const std::string& png)
{
	const char* const arguments[] = {SAFFRON_PROGRAM, "calendar", "--year", "2000", "--month", "1",
		"--png", png.c_str(), nullptr};
	pid_t child;
	if (posix_spawn(&child, SAFFRON_PROGRAM, nullptr, nullptr, const_cast<char* const*>(arguments),
			environ) != 0)
		return -1;
	int status = 0;
	struct rusage usage = {};
	if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
		return -1;
	// Linux gives the peak resident set in kilobytes.
	return int64_t(usage.ru_maxrss) * 1024;
}

void CalendarPeakMemory(benchmark::State& state)
{
	char directory[] = "/tmp/saffron-bench-XXXXXX";
	if (mkdtemp(directory) == nullptr) {
		state.SkipWithError("cannot make a directory under /tmp");
		return;
	}
	const std::string png = std::string(directory) + "/calendar.png";
	int64_t peak = 0;
	for (auto _ : state) {
		const int64_t bytes = RenderOnce(png);
		if (bytes < 0) {
			state.SkipWithError("saffron calendar failed");
			break;
		}
		peak = std::max(peak, bytes);
	}
	unlink(png.c_str());
	rmdir(directory);
	state.counters["peak_rss"] = benchmark::Counter(
		double(peak), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
	state.SetLabel("target: peak_rss <= 16 MB");
}

} // namespace

BENCHMARK(CalendarPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

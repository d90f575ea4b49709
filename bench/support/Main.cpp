// The benchmarks' main: the headless desktop, then Google Benchmark's command line.
#include <cstdlib>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
	// Windows go to the virtual screen even where a display is set, so figures do not depend on
	// an X server.
	setenv("SAFFRON_DISPLAY", "headless", 1);
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}

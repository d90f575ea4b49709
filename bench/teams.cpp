// Starting a program as a team (load_image, held at its start, then resumed and waited for)
// against the raw posix_spawn and waitpid that start the same program unheld.
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include <OS.h>
#include <image.h>

#include "Measure.h"

extern char** environ;

namespace {

const char* const kProgram = "/bin/true";

void LoadImageCycle(benchmark::State& state)
{
	saffron::bench::MeasureAgainst(
		state, 1,
		[] {
			const char* arguments[] = {kProgram, nullptr};
			const thread_id team = load_image(1, arguments, const_cast<const char**>(environ));
			status_t status = B_ERROR;
			if (team < 0 || resume_thread(team) != B_OK || wait_for_thread(team, &status) != B_OK)
				abort();
		},
		[] {
			char* arguments[] = {const_cast<char*>(kProgram), nullptr};
			pid_t child;
			if (posix_spawn(&child, kProgram, nullptr, nullptr, arguments, environ) != 0 ||
				waitpid(child, nullptr, 0) != child)
				abort();
		});
}

} // namespace

BENCHMARK(LoadImageCycle)->UseManualTime()->Unit(benchmark::kMicrosecond);

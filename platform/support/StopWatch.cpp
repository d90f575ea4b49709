// BStopWatch: elapsed time with suspension and laps.
#include "StopWatch.h"

#include <cinttypes>
#include <cstdio>

// Measures from a start stamp to now, or to the suspension stamp while suspended; the name is kept
// by pointer and must outlive the watch.
BStopWatch::BStopWatch(const char* name, bool silent) :
	fStart(system_time()),
	fSuspendTime(0),
	fLaps(),
	fLap(0),
	fName(name != nullptr ? name : ""),
	fSilent(silent)
{
}

BStopWatch::~BStopWatch()
{
	if (fSilent)
		return;
	printf("StopWatch \"%s\": %" PRId64 " usecs.\n", fName, int64(ElapsedTime()));
	if (fLap == 0)
		return;
	// Laps begin at index 1; entry 0 stays zero, so lap 1 is measured from the start.
	for (int32 i = 1; i <= fLap; i++)
		printf("[lap %" PRId32 ": %" PRId64 "#%" PRId64 "] ", i, int64(fLaps[i]),
			int64(fLaps[i] - fLaps[i - 1]));
	printf("\n");
}

void BStopWatch::Suspend()
{
	if (fSuspendTime == 0)
		fSuspendTime = system_time();
}

void BStopWatch::Resume()
{
	if (fSuspendTime == 0)
		return;
	// Started at 100, suspended at 150 and resumed at 400, the start becomes 350 and 50 has
	// elapsed.
	fStart += system_time() - fSuspendTime;
	fSuspendTime = 0;
}

bigtime_t BStopWatch::Lap()
{
	const bigtime_t elapsed = ElapsedTime();
	if (fLap < kMaxLaps)
		fLaps[++fLap] = elapsed;
	return elapsed;
}

bigtime_t BStopWatch::ElapsedTime() const
{
	return (fSuspendTime != 0 ? fSuspendTime : system_time()) - fStart;
}

void BStopWatch::Reset()
{
	fStart = system_time();
	if (fSuspendTime != 0)
		fSuspendTime = fStart;
	fLap = 0;
}

const char* BStopWatch::Name() const
{
	return fName;
}

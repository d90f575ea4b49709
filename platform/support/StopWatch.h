// BStopWatch: times a stretch of code, with laps, and says how long it took when it goes.
#pragma once

#include <OS.h>
#include <SupportDefs.h>

// Starts running when made. Unless silent, the destructor prints to standard output
//   StopWatch "name": 1234 usecs.
// followed, when laps were taken, by each lap's time since the start as
//   [lap 1: 500#500] [lap 2: 1234#734]
// (the time since the start, then since the lap before).
class _EXPORT BStopWatch {
public:
	explicit BStopWatch(const char* name, bool silent = false);
	virtual ~BStopWatch();

	BStopWatch(const BStopWatch&) = delete;
	BStopWatch& operator=(const BStopWatch&) = delete;

	// Suspended, the watch does not count time until resumed.
	void Suspend();
	void Resume();
	// Takes a lap (ten are kept; later laps are not recorded) and returns the elapsed time.
	bigtime_t Lap();
	bigtime_t ElapsedTime() const;
	// Starts again from zero, forgetting the laps.
	void Reset();
	const char* Name() const;

private:
	static constexpr int32 kMaxLaps = 10;

	bigtime_t fStart;
	bigtime_t fSuspendTime;
	bigtime_t fLaps[kMaxLaps + 1];
	int32 fLap;
	const char* fName;
	bool fSilent;
};

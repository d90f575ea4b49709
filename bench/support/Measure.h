// Timing a piece of work against the limit it is held to, in the same run.
#pragma once

#include <chrono>

#include <benchmark/benchmark.h>

namespace saffron::bench {

// Runs `subject` and `reference` in turns, each on a batch of `batch` items, swapping which goes
// first every time so that neither always meets the cache the other left. The benchmark's time
// is the subject's (register it with UseManualTime()); the counter "ratio" is subject time over
// reference time, and "reference" the reference's time per item in seconds.
template <class Subject, class Reference>
void MeasureAgainst(
	benchmark::State& state, int64_t batch, Subject&& subject, Reference&& reference)
{
	using Clock = std::chrono::steady_clock;
	auto timed = [](auto& work) {
		const Clock::time_point start = Clock::now();
		work();
		return std::chrono::duration<double>(Clock::now() - start).count();
	};
	double subjectSeconds = 0;
	double referenceSeconds = 0;
	bool subjectFirst = true;
	while (state.KeepRunningBatch(batch)) {
		double subjectTime;
		if (subjectFirst) {
			subjectTime = timed(subject);
			referenceSeconds += timed(reference);
		} else {
			referenceSeconds += timed(reference);
			subjectTime = timed(subject);
		}
		subjectFirst = !subjectFirst;
		subjectSeconds += subjectTime;
		state.SetIterationTime(subjectTime);
	}
	state.counters["ratio"] = referenceSeconds > 0 ? subjectSeconds / referenceSeconds : 0;
	state.counters["reference"] =
		benchmark::Counter(referenceSeconds, benchmark::Counter::kAvgIterations);
}

} // namespace saffron::bench

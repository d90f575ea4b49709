// Text: the calendar's row of day names, drawing from several threads at once, many distinct
// strings and many sizes.
#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <ctime>
#include <functional>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <Bitmap.h>
#include <View.h>
#include <calendar/Calender.h>

#include "Measure.h"

namespace {

// The calendar's area, and how it draws its names: 13 pixels (80 / 6), black on its grey, on the
// baseline y = 17, two pixels into each 80-pixel column.
const BRect kCalendarFrame(0, 0, 7 * 80 - 1, 20 + 6 * 80 - 1);
constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kGray = {219, 219, 219, 255};
const char* const* const kNames[7] = {Day1, Day2, Day3, Day4, Day5, Day6, Day7};

void NameRows(benchmark::State& state)
{
	BBitmap bitmap(kCalendarFrame, B_RGB32, true);
	bitmap.Lock();
	BView* view = new BView(kCalendarFrame, "names", B_FOLLOW_NONE, B_WILL_DRAW);
	bitmap.AddChild(view);
	view->SetHighColor(216, 216, 216);
	view->FillRect(kCalendarFrame);
	for (auto _ : state) {
		for (int32 day = 1; day <= 31; day++) {
			view->SetLowColor(kGray);
			view->SetHighColor(kBlack);
			view->SetFontSize(80 / 6);
			for (int32 column = 0; column < 7; column++) {
				view->MovePenTo(80 * column + 2, 17);
				view->DrawString(kNames[column][ENGLISH]);
			}
		}
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * 31 * 7);
	state.SetLabel("target: <= 120 us");
	bitmap.Unlock();
}

// A 32-bit bitmap with one view that draws black 13-pixel text on grey.
class TextCanvas {
public:
	TextCanvas() :
		fBitmap(BRect(0, 0, 199, 39), B_RGB32, true)
	{
		fBitmap.Lock();
		fView = new BView(fBitmap.Bounds(), "text", B_FOLLOW_NONE, B_WILL_DRAW);
		fBitmap.AddChild(fView);
		fView->SetHighColor(0, 0, 0);
		fView->SetLowColor(219, 219, 219);
		fView->SetFontSize(13);
		fBitmap.Unlock();
	}

	// Draws `text` at the same place, with the bitmap locked by the calling thread.
	void Draw(const char* text, float size = 13)
	{
		fBitmap.Lock();
		fView->SetFontSize(size);
		fView->DrawString(text, BPoint(2, 20));
		fBitmap.Unlock();
	}

private:
	BBitmap fBitmap;
	BView* fView;
};

// Short labels like a list's, all different.
std::vector<std::string> DistinctStrings(int32 count)
{
	std::vector<std::string> strings;
	for (int32 i = 0; i < count; i++)
		strings.push_back("Item " + std::to_string(i * 7919 % 100000));
	return strings;
}

// Threads that stay, as window threads do, each doing `work(its index)` whenever Run is called.
class ThreadTeam {
	using Clock = std::chrono::steady_clock;

public:
	ThreadTeam(int32 count, std::function<void(int32)> work) :
		fWork(std::move(work)),
		fCpuSeconds(size_t(count)),
		fStarts(size_t(count)),
		fEnds(size_t(count)),
		fStart(count + 1),
		fDone(count + 1)
	{
		for (int32 i = 0; i < count; i++) {
			fThreads.emplace_back([this, i] {
				for (;;) {
					fStart.arrive_and_wait();
					if (fStopping)
						return;
					fStarts[i] = Clock::now();
					const double start = ThreadSeconds();
					fWork(i);
					fCpuSeconds[i] += ThreadSeconds() - start;
					fEnds[i] = Clock::now();
					fDone.arrive_and_wait();
				}
			});
		}
	}

	~ThreadTeam()
	{
		fStopping = true;
		fStart.arrive_and_wait();
		for (std::thread& thread : fThreads)
			thread.join();
	}

	// Seconds from the first thread starting its work until the last has done it. The threads'
	// own clocks leave out how long the barriers take to wake them and the caller, which grows
	// with the time spent waiting and is no part of the work.
	double Run()
	{
		fStart.arrive_and_wait();
		fDone.arrive_and_wait();
		const Clock::time_point first = *std::min_element(fStarts.begin(), fStarts.end());
		const Clock::time_point last = *std::max_element(fEnds.begin(), fEnds.end());
		return std::chrono::duration<double>(last - first).count();
	}

	// Processor time the threads have spent working, all together.
	double CpuSeconds() const
	{
		double seconds = 0;
		for (double thread : fCpuSeconds)
			seconds += thread;
		return seconds;
	}

private:
	static double ThreadSeconds()
	{
		timespec now;
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
		return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
	}

	const std::function<void(int32)> fWork;
	// Written by each thread between the barriers, read after them.
	std::vector<double> fCpuSeconds;
	std::vector<Clock::time_point> fStarts;
	std::vector<Clock::time_point> fEnds;
	std::barrier<> fStart;
	std::barrier<> fDone;
	std::atomic<bool> fStopping{false};
	std::vector<std::thread> fThreads;
};

// `threads` threads each doing what one thread does alone, which goes first alternating.
class Scaling {
public:
	Scaling(int32 threads, const std::function<void(int32)>& work) :
		fThreads(threads),
		fMany(threads, work),
		fOne(1, work)
	{
	}

	// Runs both once; returns the many threads' seconds.
	double Run()
	{
		const bool manyFirst = fManyFirst;
		fManyFirst = !fManyFirst;
		const double one = manyFirst ? 0 : fOne.Run();
		const double many = fMany.Run();
		fOneSeconds += manyFirst ? fOne.Run() : one;
		fManySeconds += many;
		return many;
	}

	// The many threads' throughput over the one thread's.
	double Ratio() const { return fManySeconds > 0 ? fThreads * fOneSeconds / fManySeconds : 0; }

	// Processor time per unit of work with many threads over that with one: 1 when the threads
	// do not slow each other down, whether or not there were processors free to run them at once.
	double CpuCost() const
	{
		return fOne.CpuSeconds() > 0 ? fMany.CpuSeconds() / (fThreads * fOne.CpuSeconds()) : 0;
	}

private:
	const int32 fThreads;
	ThreadTeam fMany;
	ThreadTeam fOne;
	bool fManyFirst = true;
	double fManySeconds = 0;
	double fOneSeconds = 0;
};

// A loop that shares nothing: each thread blends a buffer of its own over and over, about as long
// as drawing the strings takes. How well it scales is what the machine allows.
void BlendOwnBuffer(int32)
{
	constexpr size_t kBytes = 16384;
	constexpr int32 kRounds = 300;
	alignas(64) static thread_local uint8 source[kBytes];
	alignas(64) static thread_local uint8 target[kBytes];
	for (size_t i = 0; i < kBytes; i++)
		source[i] = uint8(i * 7);
	for (int32 round = 0; round < kRounds; round++) {
		for (size_t i = 0; i < kBytes; i++)
			target[i] = uint8((target[i] * (255 - source[i]) + source[i] * source[i]) >> 8);
	}
	benchmark::DoNotOptimize(target);
}

// Four threads each drawing strings into a bitmap of its own, against one thread drawing as many;
// the counter "ratio" is the four threads' throughput over the one thread's, "cpu_cost" their
// processor time per string over the one thread's. "machine_ratio" and "machine_cpu_cost" are the
// same for a loop that shares nothing, measured in between: what this machine allows.
void FourThreads(benchmark::State& state)
{
	constexpr int32 kThreads = 4;
	constexpr int32 kDraws = 4000;
	if (std::thread::hardware_concurrency() < kThreads) {
		state.SkipWithError("needs at least 4 processors");
		return;
	}
	const std::vector<std::string> strings = DistinctStrings(64);
	// Thread i draws on canvas i; the one thread on the first, when the others are not drawing.
	std::vector<std::unique_ptr<TextCanvas>> canvases;
	for (int32 i = 0; i < kThreads; i++)
		canvases.push_back(std::make_unique<TextCanvas>());
	Scaling text(kThreads, [&](int32 thread) {
		for (int32 n = 0; n < kDraws; n++)
			canvases[thread]->Draw(strings[size_t(n + thread) % strings.size()].c_str());
	});
	Scaling machine(kThreads, BlendOwnBuffer);
	for (auto _ : state) {
		state.SetIterationTime(text.Run());
		machine.Run();
	}
	state.counters["ratio"] = text.Ratio();
	state.counters["cpu_cost"] = text.CpuCost();
	state.counters["machine_ratio"] = machine.Ratio();
	state.counters["machine_cpu_cost"] = machine.CpuCost();
	state.SetItemsProcessed(int64_t(state.iterations()) * kThreads * kDraws);
	state.SetLabel("throughput of 4 threads vs 1; target: ratio >= 3");
}

void DistinctStringsCycled(benchmark::State& state)
{
	const std::vector<std::string> strings = DistinctStrings(10000);
	TextCanvas canvas;
	size_t next = 0;
	constexpr int32 kBatch = 100;
	saffron::bench::MeasureAgainst(
		state, kBatch,
		[&] {
			for (int32 i = 0; i < kBatch; i++, next = (next + 1) % strings.size())
				canvas.Draw(strings[next].c_str());
		},
		[&] {
			for (int32 i = 0; i < kBatch; i++)
				canvas.Draw(strings[0].c_str());
		});
	state.SetLabel("10,000 strings cycled vs one; target: ratio <= 4");
}

void SizesCycled(benchmark::State& state)
{
	TextCanvas canvas;
	int32 next = 0;
	constexpr int32 kBatch = 100;
	saffron::bench::MeasureAgainst(
		state, kBatch,
		[&] {
			for (int32 i = 0; i < kBatch; i++, next = (next + 1) % 200)
				canvas.Draw("Wednesday", 9 + 0.1f * float(next));
		},
		[&] {
			for (int32 i = 0; i < kBatch; i++)
				canvas.Draw("Wednesday", 13);
		});
	state.SetLabel("200 sizes from 9 to 28.9 cycled vs one; target: ratio <= 4");
}

} // namespace

BENCHMARK(NameRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(FourThreads)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DistinctStringsCycled)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SizesCycled)->UseManualTime()->Unit(benchmark::kMicrosecond);

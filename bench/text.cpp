// Text: the calendar's row of day names, drawing from several threads at once, many distinct
// strings and many sizes.
#include <atomic>
#include <barrier>
#include <chrono>
#include <ctime>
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

// Threads that stay, as window threads do, each drawing `draws` strings into a bitmap of its
// own whenever Run is called.
class DrawingThreads {
public:
	DrawingThreads(int32 count, int32 draws) :
		fStart(count + 1),
		fDone(count + 1)
	{
		for (int32 i = 0; i < 64; i++)
			fStrings.push_back("Item " + std::to_string(i * 7919 % 100000));
		fCpuSeconds.resize(size_t(count));
		for (int32 i = 0; i < count; i++) {
			fCanvases.push_back(std::make_unique<TextCanvas>());
			fThreads.emplace_back([this, i, draws] {
				for (;;) {
					fStart.arrive_and_wait();
					if (fStopping)
						return;
					const double start = ThreadSeconds();
					for (int32 n = 0; n < draws; n++)
						fCanvases[i]->Draw(fStrings[size_t(n + i) % fStrings.size()].c_str());
					fCpuSeconds[i] += ThreadSeconds() - start;
					fDone.arrive_and_wait();
				}
			});
		}
	}

	~DrawingThreads()
	{
		fStopping = true;
		fStart.arrive_and_wait();
		for (std::thread& thread : fThreads)
			thread.join();
	}

	// Seconds until every thread has drawn its strings.
	double Run()
	{
		using Clock = std::chrono::steady_clock;
		const Clock::time_point start = Clock::now();
		fStart.arrive_and_wait();
		fDone.arrive_and_wait();
		return std::chrono::duration<double>(Clock::now() - start).count();
	}

	// Processor time the threads have spent drawing, all together.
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

	std::vector<std::string> fStrings;
	std::vector<std::unique_ptr<TextCanvas>> fCanvases;
	// Written by each thread between the barriers, read after them.
	std::vector<double> fCpuSeconds;
	std::barrier<> fStart;
	std::barrier<> fDone;
	std::atomic<bool> fStopping{false};
	std::vector<std::thread> fThreads;
};

// Four threads against one doing a quarter of the work; the counter "ratio" is the four
// threads' throughput over the one thread's, "cpu_cost" their processor time per string over
// the one thread's.
void FourThreads(benchmark::State& state)
{
	constexpr int32 kThreads = 4;
	constexpr int32 kDraws = 4000;
	if (std::thread::hardware_concurrency() < kThreads) {
		state.SkipWithError("needs at least 4 processors");
		return;
	}
	DrawingThreads four(kThreads, kDraws);
	DrawingThreads one(1, kDraws);
	double fourSeconds = 0;
	double oneSeconds = 0;
	bool fourFirst = true;
	for (auto _ : state) {
		double fourTime;
		if (fourFirst) {
			fourTime = four.Run();
			oneSeconds += one.Run();
		} else {
			oneSeconds += one.Run();
			fourTime = four.Run();
		}
		fourFirst = !fourFirst;
		fourSeconds += fourTime;
		state.SetIterationTime(fourTime);
	}
	state.counters["ratio"] = fourSeconds > 0 ? kThreads * oneSeconds / fourSeconds : 0;
	// Processor time per string with four threads over that with one: 1 when the threads do not
	// slow each other down, whether or not four processors were free to run them at once.
	state.counters["cpu_cost"] =
		one.CpuSeconds() > 0 ? four.CpuSeconds() / (kThreads * one.CpuSeconds()) : 0;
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

// The help bubble: Show and Hide of a 67 x 16 bubble on the headless desktop.
#include <chrono>

#include <Application.h>
#include <bubble/Bubble.h>
#include <display/Desktop.h>

#include <benchmark/benchmark.h>

namespace {

// Its first line is 57 pixels wide in the bubble's 12-pixel font, so the bubble is 67 wide.
constexpr const char* kText = "New note";

void ShowHide(benchmark::State& state)
{
	BApplication application("application/x-vnd.saffron-bench-bubble");
	saffron::Desktop::MovePointer(BPoint(500, 300));
	MBubble bubble(nullptr, kText);
	using Clock = std::chrono::steady_clock;
	for (auto _ : state) {
		const Clock::time_point start = Clock::now();
		bubble.Show();
		bubble.Hide();
		state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
		// What the window's thread does after the calls returned, outside the time measured.
		saffron::Desktop::WaitIdle();
	}
	state.SetLabel("target: <= 150 us");
}

} // namespace

BENCHMARK(ShowHide)->UseManualTime()->Unit(benchmark::kMicrosecond);

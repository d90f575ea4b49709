// Reading the whole headless screen into a bitmap, against a memcpy of the screen's bytes.
#include <cstring>
#include <vector>

#include <Application.h>
#include <Bitmap.h>
#include <Screen.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

#include "Measure.h"

namespace {

// The bitmap's colour space is the argument: B_RGB32 takes the screen's own pixels, the 8-bit
// spaces convert them.
void ReadWholeScreen(benchmark::State& state)
{
	const color_space space = static_cast<color_space>(state.range(0));
	BApplication application("application/x-vnd.saffron-bench-screen");
	// Two overlapping windows over the desktop, so that the reading composes something.
	BWindow* back = new BWindow(
		BRect(50, 50, 649, 449), "back", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	BWindow* front = new BWindow(
		BRect(300, 200, 899, 699), "front", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	back->Show();
	front->Show();
	saffron::Desktop::WaitIdle();
	const BRect frame = BScreen().Frame();
	BBitmap screen(frame.OffsetToCopy(0, 0), space);
	const size_t length = size_t(frame.IntegerWidth() + 1) * size_t(frame.IntegerHeight() + 1) * 4;
	std::vector<uint8> from(length, 7);
	std::vector<uint8> to(length);
	saffron::bench::MeasureAgainst(
		state, 1,
		[&] {
			saffron::Desktop::ReadScreen(&screen, frame);
			benchmark::ClobberMemory();
		},
		[&] {
			memcpy(to.data(), from.data(), length);
			benchmark::ClobberMemory();
		});
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
	state.SetLabel(space == B_RGB32 ? "B_RGB32; target: ratio <= 3"
			: space == B_CMAP8      ? "B_CMAP8, vs memcpy of the 32-bit screen"
									: "B_GRAY8, vs memcpy of the 32-bit screen");
	for (BWindow* window : {back, front}) {
		if (window->Lock())
			window->Quit();
	}
}

} // namespace

BENCHMARK(ReadWholeScreen)
	->Arg(B_RGB32)
	->Arg(B_CMAP8)
	->Arg(B_GRAY8)
	->UseManualTime()
	->Unit(benchmark::kMicrosecond);

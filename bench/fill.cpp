// FillRect of a calendar's area on a 32-bit bitmap, against memset of the same bytes.
#include <cstring>
#include <memory>

#include <Bitmap.h>
#include <View.h>

#include "Measure.h"

namespace {

// The calendar's whole area: seven 80-pixel columns, the name band and six 80-pixel rows.
const BRect kArea(0, 0, 559, 499);

void FillRect(benchmark::State& state)
{
	BBitmap bitmap(kArea, B_RGB32, true);
	bitmap.Lock();
	BView* view = new BView(kArea, "fill", B_FOLLOW_NONE, B_WILL_DRAW);
	bitmap.AddChild(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(216, 216, 216);
	uint8* bits = static_cast<uint8*>(bitmap.Bits());
	const size_t length = size_t(bitmap.BitsLength());
	saffron::bench::MeasureAgainst(
		state, 1,
		[&] {
			view->FillRect(kArea);
			benchmark::ClobberMemory();
		},
		[&] {
			memset(bits, 216, length);
			benchmark::ClobberMemory();
		});
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
	state.SetLabel("target: ratio <= 1.5");
	bitmap.Unlock();
}

} // namespace

BENCHMARK(FillRect)->UseManualTime()->Unit(benchmark::kMicrosecond);

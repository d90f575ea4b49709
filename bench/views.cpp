// Windows with many views: redrawing one small view among many siblings, and a whole window of
// string views, each against the same work at a smaller count.
#include <string>

#include <Application.h>
#include <StringView.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

#include "Measure.h"

namespace {

// A shown window of `count` views of `width` x `height` pixels, `columns` to a row, each made
// by make(frame, index).
template <class Make>
BWindow* WindowOfViews(int32 count, int32 columns, float width, float height, Make&& make)
{
	const int32 rows = (count + columns - 1) / columns;
	BWindow* window = new BWindow(BRect(0, 0, columns * width - 1, rows * height - 1), "views",
		B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	for (int32 i = 0; i < count; i++) {
		const float left = float(i % columns) * width;
		const float top = float(i / columns) * height;
		window->AddChild(make(BRect(left, top, left + width - 1, top + height - 1), i));
	}
	window->Show();
	saffron::Desktop::WaitIdle();
	return window;
}

BView* PlainView(BRect frame, int32 index)
{
	BView* view = new BView(frame, "cell", B_FOLLOW_NONE, B_WILL_DRAW);
	view->SetViewColor(uint8(index * 7), 120, 200);
	return view;
}

// Invalidates one view in the middle, then runs the update and the flush with the window locked.
void RedrawOne(BWindow* window)
{
	window->Lock();
	window->ChildAt(window->CountChildren() / 2)->Invalidate();
	window->UpdateIfNeeded();
	window->Unlock();
}

void InvalidateOneAmongMany(benchmark::State& state)
{
	BApplication application("application/x-vnd.saffron-bench-views");
	BWindow* many = WindowOfViews(10000, 100, 5, 5, PlainView);
	BWindow* few = WindowOfViews(10, 10, 5, 5, PlainView);
	saffron::bench::MeasureAgainst(
		state, 1, [&] { RedrawOne(many); }, [&] { RedrawOne(few); });
	state.SetLabel("10,000 siblings vs 10; target: ratio <= 3");
	for (BWindow* window : {many, few}) {
		if (window->Lock())
			window->Quit();
	}
}

BView* Label(BRect frame, int32 index)
{
	const std::string text = "Label " + std::to_string(index % 10);
	return new BStringView(frame, "label", text.c_str(), B_FOLLOW_NONE, B_WILL_DRAW);
}

// The whole window redrawn: every view's background and text.
void RedrawAll(BWindow* window)
{
	window->Lock();
	for (int32 i = 0; i < window->CountChildren(); i++)
		window->ChildAt(i)->Invalidate();
	window->UpdateIfNeeded();
	window->Unlock();
}

void FullUpdateOfStringViews(benchmark::State& state)
{
	BApplication application("application/x-vnd.saffron-bench-views");
	// The same pixels in all: 10,000 labels of 40 x 12 in 25 columns, or 100 of them redrawn
	// 100 times.
	BWindow* many = WindowOfViews(10000, 25, 40, 12, Label);
	BWindow* few = WindowOfViews(100, 25, 40, 12, Label);
	saffron::bench::MeasureAgainst(
		state, 1, [&] { RedrawAll(many); },
		[&] {
			for (int32 i = 0; i < 100; i++)
				RedrawAll(few);
		});
	state.SetLabel("10,000 string views vs 100 x 100; target: ratio <= 1.5");
	for (BWindow* window : {many, few}) {
		if (window->Lock())
			window->Quit();
	}
}

} // namespace

BENCHMARK(InvalidateOneAmongMany)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FullUpdateOfStringViews)->UseManualTime()->Unit(benchmark::kMillisecond);

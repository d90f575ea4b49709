// Layouts: placing a grid of many views after the window is resized, against a small grid, and
// a size pass of a grid whose sizes were invalidated.
#include <Application.h>
#include <GridView.h>
#include <LayoutBuilder.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

#include "Measure.h"

namespace {

// A shown window laid out by a grid of `side` x `side` views, each between 10 x 10 and any size.
BWindow* GridWindow(int32 side)
{
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "layout", B_NO_BORDER_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_AUTO_UPDATE_SIZE_LIMITS);
	BGridLayout* grid = BLayoutBuilder::Grid<>(window, 1.0f, 1.0f);
	for (int32 i = 0; i < side * side; i++) {
		BView* view = new BView("cell", B_WILL_DRAW);
		view->SetExplicitMinSize(BSize(9, 9));
		view->SetExplicitPreferredSize(BSize(9 + i % 3, 9));
		grid->AddView(view, i % side, i / side);
	}
	window->Show();
	saffron::Desktop::WaitIdle();
	return window;
}

// One resize of the window, which lays out every view again, with the window locked.
void Resize(BWindow* window, bool& wide)
{
	window->Lock();
	wide = !wide;
	const BRect bounds = window->Bounds();
	window->ResizeTo(bounds.Width() + (wide ? 7 : -7), bounds.Height() + (wide ? 5 : -5));
	window->Unlock();
}

void ResizeLaysOutEveryView(benchmark::State& state)
{
	BApplication application("application/x-vnd.saffron-bench-layout");
	BWindow* many = GridWindow(30);
	BWindow* few = GridWindow(3);
	bool manyWide = false;
	bool fewWide = false;
	saffron::bench::MeasureAgainst(
		state, 1, [&] { Resize(many, manyWide); }, [&] { Resize(few, fewWide); });
	state.SetLabel("900 views vs 9; the backing store and redraw of the resize are in both");
	for (BWindow* window : {many, few}) {
		if (window->Lock())
			window->Quit();
	}
}
BENCHMARK(ResizeLaysOutEveryView)->UseManualTime()->Unit(benchmark::kMicrosecond);

// An explicit size changed on one view: the sizes are computed again and the window laid out.
void Invalidate(BWindow* window, bool& wide)
{
	window->Lock();
	wide = !wide;
	BView* view = window->ChildAt(window->CountChildren() / 2);
	view->SetExplicitMinSize(BSize(wide ? 12 : 9, 9));
	window->Layout(false);
	window->Unlock();
}

void InvalidatedSizesAreComputedAgain(benchmark::State& state)
{
	BApplication application("application/x-vnd.saffron-bench-layout");
	BWindow* many = GridWindow(30);
	BWindow* few = GridWindow(3);
	bool manyWide = false;
	bool fewWide = false;
	saffron::bench::MeasureAgainst(
		state, 1, [&] { Invalidate(many, manyWide); }, [&] { Invalidate(few, fewWide); });
	state.SetLabel("900 views vs 9");
	for (BWindow* window : {many, few}) {
		if (window->Lock())
			window->Quit();
	}
}
BENCHMARK(InvalidatedSizesAreComputedAgain)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

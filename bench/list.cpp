// Long lists: adding items and selecting one, at 100,000 items against the same work on short
// lists.
#include <initializer_list>
#include <memory>
#include <vector>

#include <Application.h>
#include <ListItem.h>
#include <ListView.h>
#include <Window.h>
#include <display/Desktop.h>

#include "Measure.h"

namespace {

using Items = std::vector<std::unique_ptr<BStringItem>>;

Items MakeItems(int32 count)
{
	Items items;
	for (int32 i = 0; i < count; i++)
		items.push_back(std::make_unique<BStringItem>("An item"));
	return items;
}

// A shown window holding one list view, not locked: waiting for the desktop to go idle while
// holding a window's lock waits for ever once that window has a message to handle (the next
// window's showing deactivates it), so windows are locked after the last one is shown.
BListView* ListInWindow()
{
	BWindow* window = new BWindow(
		BRect(50, 50, 249, 249), "list", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	BListView* list = new BListView(BRect(0, 0, 199, 199), "list");
	window->AddChild(list);
	window->Show();
	saffron::Desktop::WaitIdle();
	return list;
}

// Locks the lists' windows, for the calls the benchmarks make.
void Lock(std::initializer_list<BListView*> lists)
{
	for (BListView* list : lists)
		list->Window()->Lock();
}

void Close(BListView* list)
{
	BWindow* window = list->Window();
	list->MakeEmpty();
	window->Quit();
}

void Fill(BListView* list, const Items& items)
{
	for (const auto& item : items)
		list->AddItem(item.get());
}

void AddItems(benchmark::State& state)
{
	BApplication application("application/x-vnd.saffron-bench-list");
	BListView* list = ListInWindow();
	Lock({list});
	const Items many = MakeItems(100000);
	const Items few = MakeItems(1000);
	saffron::bench::MeasureAgainst(
		state, 1,
		[&] {
			Fill(list, many);
			list->MakeEmpty();
		},
		[&] {
			for (int32 i = 0; i < 100; i++) {
				Fill(list, few);
				list->MakeEmpty();
			}
		});
	state.SetLabel("100,000 items vs 1,000 x 100; target: ratio <= 1.5");
	Close(list);
}

// Selects the last item, then the first, so that each call changes the selection.
void SelectLastAndFirst(BListView* list)
{
	list->Select(list->CountItems() - 1);
	list->Select(0);
}

void SelectLast(benchmark::State& state)
{
	BApplication application("application/x-vnd.saffron-bench-list");
	BListView* longList = ListInWindow();
	BListView* shortList = ListInWindow();
	Lock({longList, shortList});
	const Items many = MakeItems(100000);
	const Items few = MakeItems(100);
	Fill(longList, many);
	Fill(shortList, few);
	saffron::bench::MeasureAgainst(
		state, 1, [&] { SelectLastAndFirst(longList); }, [&] { SelectLastAndFirst(shortList); });
	state.SetLabel("of 100,000 items vs of 100; target: ratio <= 3");
	Close(longList);
	Close(shortList);
}

} // namespace

BENCHMARK(AddItems)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SelectLast)->UseManualTime()->Unit(benchmark::kMicrosecond);

// BPopUpMenu: a menu opened by Go, which waits for the choice unless asked not to.
#include <PopUpMenu.h>

#include <Looper.h>
#include <MenuItem.h>
#include <OS.h>

#include "MenuTracker.h"

using saffron::MenuTracker;

BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool labelFromMarked, menu_layout layout) :
	BMenu(name, layout),
	fAutoDestruct(false)
{
	SetRadioMode(radioMode);
	if (labelFromMarked)
		SetLabelFromMarked(true);
}

BPopUpMenu::~BPopUpMenu() = default;

BMenuItem* BPopUpMenu::Go(BPoint where, bool deliversMessage, bool openAnyway, bool async)
{
	return Go(where, deliversMessage, openAnyway, BRect(0, 0, -1, -1), async);
}

BMenuItem* BPopUpMenu::Go(
	BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen, bool async)
{
	if (fTracker.IsValid() || Window() != nullptr)
		return nullptr;
	fWhere = where;
	MenuTracker::PopUpOptions options;
	options.where = where;
	options.deliversMessage = deliversMessage;
	options.openAnyway = openAnyway;
	options.clickToOpen = clickToOpen;
	options.autoDestruct = async && fAutoDestruct;
	if (async) {
		MenuTracker::StartPopUp(this, options, nullptr);
		return nullptr;
	}
	auto result = std::make_shared<MenuTracker::Result>();
	// Called in a looper's own thread (a window's hook), the looper goes on handling its
	// messages, and a window drawing, while the menu is open.
	BLooper* caller = BLooper::LooperForThread(find_thread(nullptr));
	const bool modalLoop = caller != nullptr && caller->IsLocked();
	if (modalLoop)
		result->waiter = BMessenger(nullptr, caller);
	MenuTracker::StartPopUp(this, options, result);
	if (modalLoop)
		caller->_DispatchUntil(saffron::kPopUpFinishedMessage);
	std::unique_lock lock(result->lock);
	result->done.wait(lock, [&] { return result->finished; });
	return result->item;
}

void BPopUpMenu::SetAsyncAutoDestruct(bool on)
{
	fAutoDestruct = on;
}

bool BPopUpMenu::AsyncAutoDestruct() const
{
	return fAutoDestruct;
}

BPoint BPopUpMenu::ScreenLocation()
{
	BMenu* parent = Supermenu();
	if (parent == nullptr)
		return fWhere;
	// Over the field: the marked item lies on the field's label.
	const BRect frame = parent->ConvertToScreen(Superitem()->Frame());
	float top = 0;
	if (const BMenuItem* marked = FindMarked())
		top = marked->Frame().top;
	else
		GetItemMargins(nullptr, &top, nullptr, nullptr);
	return BPoint(frame.left, frame.top - top);
}

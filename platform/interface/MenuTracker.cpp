// MenuTracker: opens, highlights and closes menus as the pointer and the keys move through them.
#include "MenuTracker.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <AppDefs.h>
#include <Autolock.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <Window.h>

#include "MenuWindow.h"
#include "display/Display.h"

namespace saffron {

namespace {

constexpr uint32 kBeginMessage = '_MTB';
// How far the pointer goes before a release counts as the end of a drag, not of a click.
constexpr float kDragDistance = 3;

} // namespace

MenuTracker::MenuTracker() :
	BLooper("menu tracker"),
	fRoot(nullptr),
	fBar(nullptr),
	fPopUp(nullptr),
	fOwner(nullptr),
	fStartIndex(-1),
	fSticky(false),
	fShowMenu(true),
	fSelectFirstItem(false),
	fMoved(false),
	fEnded(false)
{
}

MenuTracker::~MenuTracker() = default;

void MenuTracker::StartBar(BMenuBar* bar, int32 index, BPoint screenPoint, bool sticky,
	bool showMenu, bool selectFirstItem)
{
	auto* tracker = new MenuTracker;
	tracker->fRoot = bar;
	tracker->fBar = bar;
	tracker->fOwner = bar->Window();
	tracker->fStartIndex = index;
	tracker->fStartPoint = screenPoint;
	tracker->fSticky = sticky;
	tracker->fShowMenu = showMenu;
	tracker->fSelectFirstItem = selectFirstItem;
	// A click on a title opens its menu for good.
	tracker->fOptions.openAnyway = true;
	tracker->fOptions.deliversMessage = true;
	bar->fTracker = BMessenger(tracker);
	tracker->PostMessage(kBeginMessage);
	tracker->Run();
}

void MenuTracker::StartPopUp(
	BPopUpMenu* menu, const PopUpOptions& options, std::shared_ptr<Result> result)
{
	auto* tracker = new MenuTracker;
	tracker->fRoot = menu;
	tracker->fPopUp = menu;
	tracker->fOptions = options;
	tracker->fResult = std::move(result);
	tracker->fStartPoint = options.where;
	uint32 buttons = 0;
	BPoint pointer;
	display::Display::Default().GetPointer(&pointer, &buttons);
	tracker->fStartPoint = pointer;
	tracker->fSticky = buttons == 0;
	menu->fTracker = BMessenger(tracker);
	tracker->PostMessage(kBeginMessage);
	tracker->Run();
}

void MenuTracker::MessageReceived(BMessage* message)
{
	if (fEnded)
		return;
	switch (message->what) {
	case kBeginMessage:
		_Begin();
		break;
	case B_MOUSE_DOWN:
	case B_MOUSE_UP:
	case B_MOUSE_MOVED: {
		BPoint where;
		int32 buttons = 0;
		if (message->FindPoint("screen_where", &where) != B_OK)
			break;
		message->FindInt32("buttons", &buttons);
		_Pointer(message->what, where, buttons);
		break;
	}
	case B_KEY_DOWN: {
		const char* bytes = nullptr;
		if (message->FindString("bytes", &bytes) == B_OK && bytes != nullptr)
			_Key(bytes);
		break;
	}
	default:
		BLooper::MessageReceived(message);
	}
}

void MenuTracker::_Begin()
{
	if (fBar != nullptr) {
		{
			BAutolock lock(fOwner);
			if (!lock.IsLocked()) {
				_End(nullptr);
				return;
			}
			fLevels.push_back(_LevelFor(fBar, fOwner, false));
			fBar->_Select(fStartIndex);
		}
		if (fShowMenu)
			_OpenSubmenu(fSelectFirstItem);
		return;
	}
	_Open(fPopUp, false);
}

MenuTracker::Level MenuTracker::_LevelFor(BMenu* menu, BWindow* window, bool ownWindow)
{
	Level level{menu, window, ownWindow, menu->ConvertToScreen(menu->Bounds()), {}};
	for (int32 i = 0; i < menu->CountItems(); i++)
		level.items.push_back(menu->ConvertToScreen(menu->ItemAt(i)->Frame()));
	return level;
}

void MenuTracker::_Pointer(uint32 what, BPoint where, int32 buttons)
{
	if (std::abs(where.x - fStartPoint.x) >= kDragDistance ||
		std::abs(where.y - fStartPoint.y) >= kDragDistance)
		fMoved = true;
	int32 level = -1;
	int32 index = -1;
	const bool inside = _Hit(where, &level, &index);
	switch (what) {
	case B_MOUSE_MOVED:
		if (inside)
			_Hover(level, index);
		else if (!fLevels.empty() && fLevels.back().menu->Layout() != B_ITEMS_IN_ROW)
			_Select(static_cast<int32>(fLevels.size()) - 1, -1);
		break;
	case B_MOUSE_DOWN:
		if (!inside) {
			_End(nullptr);
			return;
		}
		// A second click on the open title closes its menu.
		if (fBar != nullptr && level == 0 && index >= 0 && fLevels.size() > 1 &&
			index == fBar->_SelectedIndex()) {
			_End(nullptr);
			return;
		}
		fSticky = true;
		fMoved = true;
		_Hover(level, index);
		break;
	case B_MOUSE_UP: {
		if (buttons != 0)
			break;
		const BMenuItem* item = inside ? fLevels[level].menu->ItemAt(index) : nullptr;
		const bool choosable = item != nullptr && item->IsEnabled() && item->Submenu() == nullptr &&
			dynamic_cast<const BSeparatorItem*>(item) == nullptr;
		if (choosable && (fMoved || fSticky)) {
			_Choose(level, index);
			return;
		}
		if (!fMoved && !fSticky) {
			// The release of the press that opened the menus.
			if (fOptions.openAnyway || fOptions.clickToOpen.Contains(where))
				fSticky = true;
			else
				_End(nullptr);
			return;
		}
		if (inside || fOptions.clickToOpen.Contains(where))
			fSticky = true;
		else
			_End(nullptr);
		break;
	}
	}
}

void MenuTracker::_Key(const char* bytes)
{
	if (fLevels.empty())
		return;
	fSticky = true;
	const int32 deepest = static_cast<int32>(fLevels.size()) - 1;
	BMenu* menu = fLevels[deepest].menu;
	const bool row = menu->Layout() == B_ITEMS_IN_ROW;
	const bool underBar = deepest >= 1 && fLevels[deepest - 1].menu->Layout() == B_ITEMS_IN_ROW;
	switch (bytes[0]) {
	case B_UP_ARROW:
	case B_DOWN_ARROW:
		if (row) {
			if (bytes[0] == B_DOWN_ARROW)
				_OpenSubmenu(true);
			break;
		}
		_Select(deepest,
			menu->_NextSelectable(menu->_SelectedIndex(), bytes[0] == B_DOWN_ARROW ? 1 : -1));
		break;
	case B_LEFT_ARROW:
		if (row)
			_MoveInBar(-1);
		else if (deepest >= 1 && !underBar)
			_CloseLevel();
		else if (fBar != nullptr)
			_MoveInBar(-1);
		break;
	case B_RIGHT_ARROW: {
		const BMenuItem* item = menu->ItemAt(menu->_SelectedIndex());
		if (!row && item != nullptr && item->Submenu() != nullptr && item->IsEnabled())
			_OpenSubmenu(true);
		else if (fBar != nullptr)
			_MoveInBar(1);
		break;
	}
	case B_ENTER:
	case B_SPACE: {
		const int32 index = menu->_SelectedIndex();
		const BMenuItem* item = menu->ItemAt(index);
		if (item == nullptr || !item->IsEnabled())
			break;
		if (item->Submenu() != nullptr)
			_OpenSubmenu(true);
		else
			_Choose(deepest, index);
		break;
	}
	case B_ESCAPE:
		if (deepest >= 1 && !underBar)
			_CloseLevel();
		else
			_End(nullptr);
		break;
	default: {
		if (!menu->AreTriggersEnabled() || bytes[1] != '\0')
			break;
		const char trigger = static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[0])));
		for (int32 i = 0; i < menu->CountItems(); i++) {
			const BMenuItem* item = menu->ItemAt(i);
			if (item->Trigger() != trigger || trigger == 0 || !item->IsEnabled())
				continue;
			_Select(deepest, i);
			if (item->Submenu() != nullptr)
				_OpenSubmenu(true);
			else
				_Choose(deepest, i);
			break;
		}
		break;
	}
	}
}

bool MenuTracker::_Hit(BPoint where, int32* _level, int32* _index) const
{
	for (int32 level = static_cast<int32>(fLevels.size()) - 1; level >= 0; level--) {
		const Level& open = fLevels[level];
		if (!open.frame.Contains(where))
			continue;
		*_level = level;
		*_index = -1;
		for (int32 i = 0; i < static_cast<int32>(open.items.size()); i++) {
			if (open.items[i].Contains(where)) {
				*_index = i;
				break;
			}
		}
		return true;
	}
	return false;
}

void MenuTracker::_Hover(int32 level, int32 index)
{
	BMenu* menu = fLevels[level].menu;
	if (menu->Layout() == B_ITEMS_IN_ROW && index < 0)
		return;
	if (index == menu->_SelectedIndex() && index >= 0) {
		// Back on the item whose submenu is open: that submenu stays, what it opened closes.
		_CloseAbove(level + 1);
		if (level + 1 < static_cast<int32>(fLevels.size()))
			_Select(level + 1, -1);
		return;
	}
	_CloseAbove(level);
	_Select(level, index);
	const BMenuItem* item = menu->ItemAt(index);
	if (item != nullptr && item->Submenu() != nullptr && item->IsEnabled())
		_OpenSubmenu(false);
}

void MenuTracker::_Select(int32 level, int32 index)
{
	if (level < 0 || level >= static_cast<int32>(fLevels.size()))
		return;
	Level& open = fLevels[level];
	BAutolock lock(open.window);
	if (lock.IsLocked())
		open.menu->_Select(index);
}

void MenuTracker::_OpenSubmenu(bool selectFirstItem)
{
	if (fLevels.empty())
		return;
	BMenu* menu = fLevels.back().menu;
	const BMenuItem* item = menu->ItemAt(menu->_SelectedIndex());
	if (item == nullptr || item->Submenu() == nullptr || !item->IsEnabled())
		return;
	_Open(item->Submenu(), selectFirstItem);
}

void MenuTracker::_Open(BMenu* menu, bool selectFirstItem)
{
	BPoint where;
	BRect parentFrame(0, 0, -1, -1);
	if (!fLevels.empty()) {
		Level& parent = fLevels.back();
		parentFrame = parent.frame;
		BAutolock lock(parent.window);
		where = menu->ScreenLocation();
	} else {
		where = menu->ScreenLocation();
	}
	menu->_LayOutItems();
	float width = 0;
	float height = 0;
	if (menu->Layout() == B_ITEMS_IN_MATRIX) {
		width = menu->Bounds().Width();
		height = menu->Bounds().Height();
	} else {
		menu->GetPreferredSize(&width, &height);
		menu->ResizeTo(width, height);
	}
	menu->MoveTo(0, 0);
	menu->_LayOutItems();

	// Kept on the screen: a submenu that would leave the right edge opens left of its parent.
	const BRect screen = display::Display::Default().Frame();
	if (where.x + width > screen.right) {
		where.x = parentFrame.IsValid() && fLevels.back().menu->Layout() != B_ITEMS_IN_ROW
			? parentFrame.left - width - 1
			: screen.right - width;
	}
	if (where.y + height > screen.bottom)
		where.y = screen.bottom - height;
	where.x = std::max(where.x, screen.left);
	where.y = std::max(where.y, screen.top);

	const window_feel feel =
		fPopUp != nullptr && fLevels.empty() ? display::kPopUpMenuFeel : display::kDropDownMenuFeel;
	auto* window = new MenuWindow(
		BRect(where.x, where.y, where.x + width, where.y + height), feel, BMessenger(this));
	menu->fSelected = -1;
	window->AddChild(menu);
	if (selectFirstItem)
		menu->_Select(menu->_NextSelectable(-1, 1));
	fLevels.push_back(_LevelFor(menu, window, true));
	window->Show();
}

void MenuTracker::_CloseAbove(int32 level)
{
	while (static_cast<int32>(fLevels.size()) > level + 1)
		_CloseLevel();
}

void MenuTracker::_CloseLevel()
{
	if (fLevels.empty())
		return;
	Level open = fLevels.back();
	fLevels.pop_back();
	if (!open.ownWindow) {
		BAutolock lock(open.window);
		if (lock.IsLocked())
			open.menu->_Select(-1);
		return;
	}
	if (!open.window->Lock())
		return;
	open.menu->_Select(-1);
	open.window->RemoveChild(open.menu);
	open.window->Quit();
}

void MenuTracker::_MoveInBar(int32 step)
{
	if (fBar == nullptr || fLevels.empty())
		return;
	_CloseAbove(0);
	int32 index = fBar->_SelectedIndex();
	const int32 count = fBar->CountItems();
	for (int32 i = 0; i < count; i++) {
		index = ((index + step) % count + count) % count;
		if (fBar->ItemAt(index)->IsEnabled())
			break;
	}
	_Select(0, index);
	_OpenSubmenu(true);
}

void MenuTracker::_Choose(int32 level, int32 index)
{
	_End(fLevels[level].menu->ItemAt(index));
}

void MenuTracker::_End(BMenuItem* chosen)
{
	fEnded = true;
	_CloseAbove(fBar != nullptr ? 0 : -1);
	if (fBar != nullptr) {
		BAutolock lock(fOwner);
		if (lock.IsLocked()) {
			fBar->_Select(-1);
			fBar->fTracker = BMessenger();
			if (fBar->IsFocus()) {
				// The keyboard goes back where it was before the bar took it.
				fBar->MakeFocus(false);
				BLooper* looper = nullptr;
				if (auto* previous = dynamic_cast<BView*>(fBar->fPreviousFocus.Target(&looper));
					previous != nullptr && looper == fOwner)
					previous->MakeFocus(true);
				fBar->fPreviousFocus = BMessenger();
			}
			fOwner->MenusEnded();
			if (chosen != nullptr)
				chosen->Invoke();
		}
	} else {
		fPopUp->fTracker = BMessenger();
		if (chosen != nullptr) {
			if (fOptions.deliversMessage)
				chosen->Invoke();
			else if (chosen->Menu() != nullptr && chosen->Menu()->IsRadioMode())
				chosen->SetMarked(true);
		}
	}
	if (fResult != nullptr) {
		std::scoped_lock lock(fResult->lock);
		fResult->item = chosen;
		fResult->finished = true;
		fResult->done.notify_all();
	}
	if (fPopUp != nullptr && fOptions.autoDestruct)
		delete fPopUp;
	Quit();
}

} // namespace saffron

// MenuTracker: opens, highlights and closes menus as the pointer and the keys move through them.
#include "MenuTracker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include <AppDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <Window.h>

#include "MenuWindow.h"
#include "display/Display.h"

namespace saffron {

// A window whose menus a tracker holds open, and that window's wait for them when it goes.
struct MenuOwner {
	// Only compared with the window that goes, never dereferenced.
	const BWindow* window;
	BMessenger tracker;
	// Guards `released`; `changed` is signalled with it held.
	std::mutex lock;
	std::condition_variable changed;
	bool released = false;
};

namespace {

constexpr uint32 kBeginMessage = '_MTB';
// The bar's window is going and waits for its menus.
constexpr uint32 kOwnerGoingMessage = '_MTO';
// How far the pointer goes before a release counts as the end of a drag, not of a click.
constexpr float kDragDistance = 3;

// Every tracker's MenuOwner while it holds menus of a window.
std::mutex sOwnersLock;
std::vector<std::shared_ptr<MenuOwner>> sOwners;

// The lock of a window named by a messenger, held for the locker's life; not taken when the
// window is gone or going.
class WindowLock {
public:
	explicit WindowLock(const BMessenger& window)
	{
		// A refused lock leaves fWindow null, which every user of this class must test before
		// touching the window's views.
		if (!window.LockTarget())
			return;
		BLooper* looper = nullptr;
		window.Target(&looper);
		// The cast holds because the messengers passed in are made from windows: the bar's, or a
		// MenuWindow opened in _Open.
		fWindow = static_cast<BWindow*>(looper);
	}
	~WindowLock()
	{
		if (fWindow != nullptr)
			fWindow->Unlock();
	}
	WindowLock(const WindowLock&) = delete;
	WindowLock& operator=(const WindowLock&) = delete;

	// The locked window, or null.
	BWindow* Window() const { return fWindow; }
	// Hands the lock over to the caller, who quits the window with it.
	BWindow* Release() { return std::exchange(fWindow, nullptr); }

private:
	BWindow* fWindow = nullptr;
};

} // namespace

MenuTracker::MenuTracker() :
	BLooper("menu tracker"),
	fBar(nullptr),
	fPopUp(nullptr),
	fStartIndex(-1),
	fSticky(false),
	fShowMenu(true),
	fSelectFirstItem(false),
	fMoved(false),
	fEnded(false)
{
}

// Releases the owner again for a tracker that goes without _Finish; after _Finish the link is
// already empty and nothing happens.
MenuTracker::~MenuTracker()
{
	_ReleaseOwner();
}

// Fills in the tracker completely before Run, since its thread reads these fields without a lock.
// The opening itself happens in _Begin, which has to wait for the bar's window lock that the
// caller holds here.
void MenuTracker::StartBar(BMenuBar* bar, int32 index, BPoint screenPoint, bool sticky,
	bool showMenu, bool selectFirstItem)
{
	auto* tracker = new MenuTracker;
	tracker->fBar = bar;
	tracker->fOwner = BMessenger(bar->Window());
	tracker->fStartIndex = index;
	tracker->fStartPoint = screenPoint;
	tracker->fSticky = sticky;
	tracker->fShowMenu = showMenu;
	tracker->fSelectFirstItem = selectFirstItem;
	// A click on a title opens its menu for good.
	tracker->fOptions.openAnyway = true;
	tracker->fOptions.deliversMessage = true;
	bar->fTracker = BMessenger(tracker);
	tracker->fOwnerLink = std::make_shared<MenuOwner>();
	tracker->fOwnerLink->window = bar->Window();
	tracker->fOwnerLink->tracker = BMessenger(tracker);
	{
		// Registered before the tracker runs, so a window that goes at any moment afterwards finds
		// it in WindowGoing.
		std::scoped_lock guard(sOwnersLock);
		sOwners.push_back(tracker->fOwnerLink);
	}
	tracker->PostMessage(kBeginMessage);
	tracker->Run();
}

void MenuTracker::StartPopUp(
	BPopUpMenu* menu, const PopUpOptions& options, std::shared_ptr<Result> result)
{
	auto* tracker = new MenuTracker;
	tracker->fPopUp = menu;
	tracker->fOptions = options;
	tracker->fResult = std::move(result);
	tracker->fStartPoint = options.where;
	uint32 buttons = 0;
	BPoint pointer;
	display::Display::Default().GetPointer(&pointer, &buttons);
	tracker->fStartPoint = pointer;
	// With no button down there is no release to wait for, so the menus must stay open by
	// themselves. With one down, the first release decides in _Pointer.
	tracker->fSticky = buttons == 0;
	menu->fTracker = BMessenger(tracker);
	tracker->PostMessage(kBeginMessage);
	tracker->Run();
}

void MenuTracker::WindowGoing(const BWindow* window)
{
	// The matches are copied out so that sOwnersLock is free during the wait below: _ReleaseOwner
	// needs it before it can set `released`. The shared pointers also keep each MenuOwner alive if
	// its tracker is deleted meanwhile.
	std::vector<std::shared_ptr<MenuOwner>> going;
	{
		std::scoped_lock guard(sOwnersLock);
		for (const std::shared_ptr<MenuOwner>& owner : sOwners) {
			if (owner->window == window)
				going.push_back(owner);
		}
	}
	for (const std::shared_ptr<MenuOwner>& owner : going) {
		// A tracker that has quit released its window before.
		owner->tracker.SendMessage(kOwnerGoingMessage);
		std::unique_lock guard(owner->lock);
		// The predicate is tested before sleeping, so a release that came before this wait is not
		// missed.
		owner->changed.wait(guard, [&] { return owner->released; });
	}
}

void MenuTracker::MessageReceived(BMessage* message)
{
	// Input still queued when the session ended is dropped, as the menus it refers to are closed.
	if (fEnded)
		return;
	switch (message->what) {
	case kBeginMessage:
		_Begin();
		break;
	case kOwnerGoingMessage:
	case kMenuWindowGoneMessage:
		_End(nullptr);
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

void MenuTracker::Quit()
{
	// _End has already run _Finish and set fEnded when it calls Quit, so the menus are finished
	// once whichever way the tracker ends.
	if (!fEnded)
		_Finish(nullptr);
	BLooper::Quit();
}

void MenuTracker::_Begin()
{
	if (fBar != nullptr) {
		{
			WindowLock lock(fOwner);
			if (lock.Window() == nullptr) {
				_End(nullptr);
				return;
			}
			// Needs the bar's window lock, since the frames are read from its views. The bar
			// becomes level 0 and its window is not the tracker's to close.
			fLevels.push_back(_LevelFor(fBar, fOwner, false));
			fBar->_Select(fStartIndex);
		}
		// The lock ended with the block above; _Open takes the parent window's lock itself.
		if (fShowMenu)
			_OpenSubmenu(fSelectFirstItem);
		return;
	}
	_Open(fPopUp, false);
}

MenuTracker::Level MenuTracker::_LevelFor(BMenu* menu, BMessenger window, bool ownWindow)
{
	// Frames are stored in screen coordinates so that _Hit can test the pointer without locking a
	// window. They are a snapshot: items moved or added while the menu is open are not seen by it.
	Level level{menu, window, ownWindow, menu->ConvertToScreen(menu->Bounds()), {}};
	for (int32 i = 0; i < menu->CountItems(); i++)
		level.items.push_back(menu->ConvertToScreen(menu->ItemAt(i)->Frame()));
	return level;
}

void MenuTracker::_Pointer(uint32 what, BPoint where, int32 buttons)
{
	// Either axis is enough, and fMoved stays set once reached. From a press at (100, 50), a
	// pointer at (102, 52) is still a click, while (103, 50) is a drag.
	if (std::abs(where.x - fStartPoint.x) >= kDragDistance ||
		std::abs(where.y - fStartPoint.y) >= kDragDistance)
		fMoved = true;
	int32 level = -1;
	int32 index = -1;
	const bool inside = _Hit(where, &level, &index);
	switch (what) {
	case B_MOUSE_MOVED:
		// Outside all menus the deepest one loses its highlight, but a menu bar keeps its title
		// selected.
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
		// A press inside counts as a deliberate choice to come, so its release may choose an item
		// even if the pointer never moved from where the menus opened.
		fSticky = true;
		fMoved = true;
		_Hover(level, index);
		break;
	case B_MOUSE_UP: {
		// While another button is still down, the release decides nothing.
		if (buttons != 0)
			break;
		const BMenuItem* item = inside ? fLevels[level].menu->ItemAt(index) : nullptr;
		const bool choosable = item != nullptr && item->IsEnabled() && item->Submenu() == nullptr &&
			dynamic_cast<const BSeparatorItem*>(item) == nullptr;
		// A plain click that opened the menus must not choose the item that happens to lie under
		// the pointer; a drag, or a click in menus already sticky, may.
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
		// A release on a title, separator, disabled item or empty part of a menu keeps the menus
		// open; one elsewhere leaves them.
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
	// Keys are used with no button held, so from here on the menus must not depend on one.
	fSticky = true;
	const int32 deepest = static_cast<int32>(fLevels.size()) - 1;
	BMenu* menu = fLevels[deepest].menu;
	const bool row = menu->Layout() == B_ITEMS_IN_ROW;
	// A menu opened straight from a row: there Left moves to the neighbouring title and Escape
	// ends everything, while in deeper submenus both close one level.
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
		// Triggers are single bytes, so a key that yields a longer UTF-8 sequence is ignored.
		if (!menu->AreTriggersEnabled() || bytes[1] != '\0')
			break;
		// The typed character is lowered before comparing, so 'F' finds an item whose trigger is
		// 'f'. The first enabled match wins.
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
	// Deepest first, because a submenu may overlap the menu it came from and lies above it.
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
	// Between two titles of a bar nothing changes, so the open menu does not flicker shut on the
	// way to the next title.
	if (menu->Layout() == B_ITEMS_IN_ROW && index < 0)
		return;
	if (index == menu->_SelectedIndex() && index >= 0) {
		// Back on the item whose submenu is open: that submenu stays, what it opened closes.
		_CloseAbove(level + 1);
		// With levels 0, 1 and 2 open and the pointer back on the selected item of level 0, level
		// 2 has just closed; level 1 stays and loses its highlight.
		if (level + 1 < static_cast<int32>(fLevels.size()))
			_Select(level + 1, -1);
		return;
	}
	// Deeper menus hang from the old selection, so they close before it changes. That also makes
	// this level the deepest, which is the one _OpenSubmenu works on.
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
	WindowLock lock(open.window);
	if (lock.Window() != nullptr)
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
		// A menu of a window that is going stays closed.
		WindowLock lock(parent.window);
		if (lock.Window() == nullptr)
			return;
		where = menu->ScreenLocation();
	} else {
		where = menu->ScreenLocation();
	}
	// Laid out once to measure the menu, and again below at its final size. A matrix menu keeps
	// the size it already has.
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
	// With the screen's right at 1023, a menu 100 wide at x 950 would end at 1050. Beside a column
	// menu whose left is 850 it moves to 749; under a bar, or as a pop-up's first menu, to 923.
	if (where.x + width > screen.right) {
		where.x = parentFrame.IsValid() && fLevels.back().menu->Layout() != B_ITEMS_IN_ROW
			? parentFrame.left - width - 1
			: screen.right - width;
	}
	if (where.y + height > screen.bottom)
		where.y = screen.bottom - height;
	where.x = std::max(where.x, screen.left);
	where.y = std::max(where.y, screen.top);

	// Only the first menu of a pop-up has no level before it; its submenus open as drop-downs.
	const window_feel feel =
		fPopUp != nullptr && fLevels.empty() ? display::kPopUpMenuFeel : display::kDropDownMenuFeel;
	auto* window = new MenuWindow(
		BRect(where.x, where.y, where.x + width, where.y + height), feel, menu, BMessenger(this));
	// Clears a highlight left from an earlier session before the menu joins its new window.
	menu->fSelected = -1;
	window->AddChild(menu);
	if (selectFirstItem)
		menu->_Select(menu->_NextSelectable(-1, 1));
	// Comes after AddChild, since the screen frames depend on where the menu's window lies.
	fLevels.push_back(_LevelFor(menu, BMessenger(window), true));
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
	// Removed before the window is tried, so the loop in _CloseAbove moves on even when that
	// window is gone.
	fLevels.pop_back();
	// A window that is gone already gave its menu back.
	WindowLock lock(open.window);
	if (lock.Window() == nullptr)
		return;
	open.menu->_Select(-1);
	if (!open.ownWindow)
		return;
	// Quit uses up the lock together with the window, so the locker must not unlock it afterwards.
	BWindow* window = lock.Release();
	// The menu belongs to its item or to whoever opened the pop-up; taken out first, it is not
	// deleted with the window.
	window->RemoveChild(open.menu);
	window->Quit();
}

void MenuTracker::_MoveInBar(int32 step)
{
	if (fBar == nullptr || fLevels.empty())
		return;
	_CloseAbove(0);
	int32 index = fBar->_SelectedIndex();
	const int32 count = fBar->CountItems();
	for (int32 i = 0; i < count; i++) {
		// Adding count again keeps the index from going negative: with 4 titles, stepping -1 from
		// 0 gives -1, then 3. The loop skips disabled titles and makes at most one round.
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
	_Finish(chosen);
	Quit();
}

void MenuTracker::_Finish(BMenuItem* chosen)
{
	// Set first, so that nothing arriving later, nor Quit, starts the ending again.
	fEnded = true;
	// A bar is level 0 and outlives the session, so it stays and is deselected below under its
	// window's lock; a pop-up closes down to nothing.
	_CloseAbove(fBar != nullptr ? 0 : -1);
	if (fBar != nullptr) {
		WindowLock lock(fOwner);
		// Once the menus are closed and the window is locked (or going), it is free to go.
		_ReleaseOwner();
		if (BWindow* owner = lock.Window()) {
			fBar->_Select(-1);
			fBar->fTracker = BMessenger();
			if (fBar->IsFocus()) {
				// The keyboard goes back where it was before the bar took it.
				fBar->MakeFocus(false);
				BLooper* looper = nullptr;
				if (auto* previous = dynamic_cast<BView*>(fBar->fPreviousFocus.Target(&looper));
					previous != nullptr && looper == owner)
					previous->MakeFocus(true);
				fBar->fPreviousFocus = BMessenger();
			}
			fOwner.SendMessage(kMenusEndedMessage);
			if (chosen != nullptr)
				chosen->Invoke();
		}
	} else {
		fPopUp->fTracker = BMessenger();
		if (chosen != nullptr) {
			// Without delivery Invoke is not called, so the marking it would do in a radio menu is
			// done here.
			if (fOptions.deliversMessage)
				chosen->Invoke();
			else if (chosen->Menu() != nullptr && chosen->Menu()->IsRadioMode())
				chosen->SetMarked(true);
		}
	}
	if (fResult != nullptr) {
		BMessenger waiter;
		{
			// Item and flag are set together under the lock, so a waiter that sees `finished` also
			// sees the choice. The messenger is copied out and used after the lock is dropped.
			std::scoped_lock lock(fResult->lock);
			fResult->item = chosen;
			fResult->finished = true;
			fResult->done.notify_all();
			waiter = fResult->waiter;
		}
		waiter.SendMessage(kPopUpFinishedMessage);
	}
	// Last, because the chosen item belongs to this menu or to one of its submenus and is still
	// used above.
	if (fPopUp != nullptr && fOptions.autoDestruct)
		delete fPopUp;
}

void MenuTracker::_ReleaseOwner()
{
	// Moving the link out makes a second call return at once, and the local pointer keeps the
	// mutex alive until the guard below has let go of it.
	const std::shared_ptr<MenuOwner> owner = std::move(fOwnerLink);
	if (owner == nullptr)
		return;
	{
		std::scoped_lock guard(sOwnersLock);
		std::erase(sOwners, owner);
	}
	std::scoped_lock guard(owner->lock);
	owner->released = true;
	owner->changed.notify_all();
}

} // namespace saffron

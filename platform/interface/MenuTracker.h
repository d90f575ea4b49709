// One session of a user moving through open menus: from a press on a menu bar or a menu field,
// or from BPopUpMenu::Go, until an item is chosen or the menus are left.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include <Looper.h>
#include <Messenger.h>
#include <Rect.h>

class BMenu;
class BMenuBar;
class BMenuItem;
class BPopUpMenu;
class BWindow;

namespace saffron {

struct MenuOwner;

// What a tracker posts to the bar's window when the menus end: the window calls its
// MenusEnded() hook in its own thread, as it calls every hook.
inline constexpr uint32 kMenusEndedMessage = '_MEN';
// What wakes the modal loop of a looper whose thread waits in BPopUpMenu::Go().
inline constexpr uint32 kPopUpFinishedMessage = '_PUF';

// A looper of its own: the open menus' windows pass it their input (pointer events with
// "screen_where", key presses) and it opens, highlights and closes the menus, locking one of
// their windows at a time. The menu bar's window is locked only by the tracker and the window
// itself, never waited for from there, so no two of them wait for each other; a pop-up menu
// never locks the window that opened it, whose thread may be waiting in Go().
//
// The menus belong to the bar's window, not to the windows they open in. When that window goes
// while they are open, it waits (in WindowGoing) for the tracker to take them out of their menu
// windows and close those; the tracker cannot be held up by the going window meanwhile, since a
// window's lock is refused to others once it has begun to go. A menu window that someone else
// quits (the application's end) gives its menu back, and the tracker then ends.
class MenuTracker : public BLooper {
public:
	// What a synchronous Go() waits for. A looper that waits in a modal loop of its own hears
	// kPopUpFinishedMessage through `waiter` once `finished` is set.
	struct Result {
		std::mutex lock;
		std::condition_variable done;
		bool finished = false;
		BMenuItem* item = nullptr;
		BMessenger waiter;
	};

	struct PopUpOptions {
		BPoint where;
		bool deliversMessage = false;
		bool openAnyway = false;
		// Screen coordinates; a release inside keeps the menu open. Invalid for none.
		BRect clickToOpen = BRect(0, 0, -1, -1);
		bool autoDestruct = false;
	};

	// Highlights `bar`'s item `index` and, with `showMenu`, opens its menu; `screenPoint` is
	// where the press was. `sticky` menus stay open without a button held (opened by a click or
	// the keyboard). Called in the bar's window's thread with its lock held.
	static void StartBar(BMenuBar* bar, int32 index, BPoint screenPoint, bool sticky, bool showMenu,
		bool selectFirstItem);
	// Opens `menu` at options.where; `result` hears the choice (or null) at the end.
	static void StartPopUp(
		BPopUpMenu* menu, const PopUpOptions& options, std::shared_ptr<Result> result);

	// Called by every window that goes, before its views are deleted, with its lock held and
	// refused to others: returns once no tracker holds menus of `window` open.
	static void WindowGoing(const BWindow* window);

	void MessageReceived(BMessage* message) override;
	// Quit from outside (the application's end) first ends the menus, choosing nothing.
	void Quit() override;

private:
	struct Level {
		BMenu* menu;
		// The window the menu lies in; `ownWindow` when the tracker opened it.
		BMessenger window;
		bool ownWindow;
		// The menu's bounds and its items' frames, in screen coordinates.
		BRect frame;
		std::vector<BRect> items;
	};

	MenuTracker();
	~MenuTracker() override;

	void _Begin();
	void _Pointer(uint32 what, BPoint where, int32 buttons);
	void _Key(const char* bytes);
	// The deepest open menu under `where` and its item there (-1 for none); false outside all.
	bool _Hit(BPoint where, int32* _level, int32* _index) const;
	void _Hover(int32 level, int32 index);
	void _Select(int32 level, int32 index);
	// Opens the submenu of the selected item of the deepest menu, if it has one.
	void _OpenSubmenu(bool selectFirstItem);
	void _Open(BMenu* menu, bool selectFirstItem);
	// Closes every menu deeper than `level`.
	void _CloseAbove(int32 level);
	void _CloseLevel();
	// Moves the bar's selection by `step` and opens the new title's menu.
	void _MoveInBar(int32 step);
	void _Choose(int32 level, int32 index);
	// Closes the menus, tells whoever waits what was chosen (null for nothing), and quits.
	void _End(BMenuItem* chosen);
	// _End without the quitting.
	void _Finish(BMenuItem* chosen);
	// The bar's window may go from now on: nothing here touches its views any more.
	void _ReleaseOwner();
	Level _LevelFor(BMenu* menu, BMessenger window, bool ownWindow);

	BMenuBar* fBar;
	BPopUpMenu* fPopUp;
	// The bar's window; its views are touched only with its lock, or while it waits in
	// WindowGoing for fOwnerLink to be released.
	BMessenger fOwner;
	std::shared_ptr<MenuOwner> fOwnerLink;
	std::vector<Level> fLevels;
	PopUpOptions fOptions;
	std::shared_ptr<Result> fResult;
	int32 fStartIndex;
	BPoint fStartPoint;
	// Menus stay open with no button held: opened by a click or the keyboard.
	bool fSticky;
	bool fShowMenu;
	bool fSelectFirstItem;
	// The pointer has moved since the press that opened the menus.
	bool fMoved;
	bool fEnded;
};

} // namespace saffron

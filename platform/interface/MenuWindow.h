// The borderless window an open menu lies in; it hands its input to the menu's tracker.
#pragma once

#include <Messenger.h>
#include <Window.h>

class BMenu;

namespace saffron {

// What a menu window tells its tracker when someone else quit it, having given back its menu.
inline constexpr uint32 kMenuWindowGoneMessage = '_MWG';

// While a menu is open its window gets every pointer and key event, wherever the pointer is;
// it passes them to the tracker with "screen_where" (screen coordinates) set.
class MenuWindow : public BWindow {
public:
	// `frame` in screen coordinates; `feel` is display::kDropDownMenuFeel or kPopUpMenuFeel.
	// `menu` is the menu the tracker puts in it, which belongs to its supermenu's item (or to
	// whoever opened it) and is never deleted with the window.
	MenuWindow(BRect frame, window_feel feel, BMenu* menu, BMessenger tracker);
	~MenuWindow() override;

	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void Quit() override;

private:
	BMenu* fMenu;
	BMessenger fTracker;
};

} // namespace saffron

// The borderless window an open menu lies in; it hands its input to the menu's tracker.
#pragma once

#include <Messenger.h>
#include <Window.h>

namespace saffron {

// While a menu is open its window gets every pointer and key event, wherever the pointer is;
// it passes them to the tracker with "screen_where" (screen coordinates) set.
class MenuWindow : public BWindow {
public:
	// `frame` in screen coordinates; `feel` is display::kDropDownMenuFeel or kPopUpMenuFeel.
	MenuWindow(BRect frame, window_feel feel, BMessenger tracker);
	~MenuWindow() override;

	void DispatchMessage(BMessage* message, BHandler* handler) override;

private:
	BMessenger fTracker;
};

} // namespace saffron

// MenuWindow: a menu's own window, which passes its input on to the tracker.
#include "MenuWindow.h"

#include <AppDefs.h>
#include <Menu.h>
#include <Message.h>

namespace saffron {

MenuWindow::MenuWindow(BRect frame, window_feel feel, BMenu* menu, BMessenger tracker) :
	BWindow(frame, "menu", B_NO_BORDER_WINDOW_LOOK, feel,
		B_AVOID_FOCUS | B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE |
			B_NOT_MINIMIZABLE | B_WILL_ACCEPT_FIRST_CLICK),
	fMenu(menu),
	fTracker(tracker)
{
}

MenuWindow::~MenuWindow() = default;

void MenuWindow::Quit()
{
	// The tracker takes the menu out before it quits the window; here someone else quits it (the
	// application's end), so the menu is given back, while the lock is still held and the
	// tracker kept out, and the tracker ends the menus.
	if (fMenu->Window() == this) {
		RemoveChild(fMenu);
		fTracker.SendMessage(kMenuWindowGoneMessage);
	}
	BWindow::Quit();
}

void MenuWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	switch (message != nullptr ? message->what : 0) {
	case B_MOUSE_DOWN:
	case B_MOUSE_UP:
	case B_MOUSE_MOVED: {
		BPoint where;
		if (message->FindPoint("where", &where) != B_OK)
			return;
		BMessage event(*message);
		event.RemoveName("screen_where");
		event.AddPoint("screen_where", ConvertToScreen(where));
		fTracker.SendMessage(&event);
		return;
	}
	case B_KEY_DOWN:
		fTracker.SendMessage(message);
		return;
	case B_KEY_UP:
	case B_MOUSE_WHEEL_CHANGED:
		return;
	default:
		BWindow::DispatchMessage(message, handler);
	}
}

} // namespace saffron

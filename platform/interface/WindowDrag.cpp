// Windows: the pointer while a drag is on, and messages dropped on their views.
#include "Window.h"

#include <AppDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>

#include "DragSession.h"
#include "display/Display.h"

bool BWindow::_HandleDragMouse(BMessage* message, BPoint where, BView* under)
{
	saffron::DragSession& drag = saffron::DragSession::Default();
	if (message->what == B_MOUSE_UP) {
		const BPoint screen = ConvertToScreen(where);
		BMessage dropped;
		if (drag.End(screen, dropped)) {
			// To the window under the pointer, this one or another, which finds the view there.
			BMessage delivery(saffron::kDropMessage);
			delivery.AddMessage("message", &dropped);
			delivery.AddPoint("where", screen);
			saffron::display::Display::Default().HostTargetAt(screen).SendMessage(&delivery);
		}
		// The view that got the press still gets the release.
		return false;
	}
	BMessage dragged;
	if (message->what != B_MOUSE_MOVED || !drag.GetMessage(dragged))
		return false;
	// The pointer carries the message over this window's views, whichever got the press.
	if (fLastMouseView != nullptr && fLastMouseView != under) {
		BView* left = fLastMouseView;
		fLastMouseView = nullptr;
		left->MouseMoved(left->ConvertFromScreen(ConvertToScreen(where)), B_EXITED_VIEW, &dragged);
	}
	if (under != nullptr) {
		const uint32 transit = under == fLastMouseView ? B_INSIDE_VIEW : B_ENTERED_VIEW;
		fLastMouseView = under;
		under->MouseMoved(under->ConvertFromScreen(ConvertToScreen(where)), transit, &dragged);
	}
	return true;
}

void BWindow::_DeliverDrop(BMessage* message)
{
	BMessage dropped;
	BPoint screen;
	if (message->FindMessage("message", &dropped) != B_OK ||
		message->FindPoint("where", &screen) != B_OK)
		return;
	BView* view = FindView(ConvertFromScreen(screen));
	if (view != nullptr)
		BLooper::DispatchMessage(&dropped, view);
	else
		BLooper::DispatchMessage(&dropped, this);
}

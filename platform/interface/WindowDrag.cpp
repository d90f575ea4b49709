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
	const BPoint screen = ConvertToScreen(where);
	if (message->what == B_MOUSE_UP) {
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
	// This window follows the pointer while the button is held; the window under it, this one
	// or another, shows the message to the views the pointer passes.
	const BMessenger self(this);
	const BMessenger over = saffron::display::Display::Default().HostTargetAt(screen);
	const BMessenger previous = drag.MoveOver(over);
	if (previous.IsValid() && previous != over) {
		if (previous == self) {
			_DragExited(dragged, screen);
		} else {
			BMessage exited(saffron::kDragExitedMessage);
			exited.AddMessage("message", &dragged);
			exited.AddPoint("where", screen);
			previous.SendMessage(&exited);
		}
	}
	if (over == self) {
		_DragMoved(dragged, screen);
	} else if (over.IsValid()) {
		BMessage moved(saffron::kDragMovedMessage);
		moved.AddMessage("message", &dragged);
		moved.AddPoint("where", screen);
		over.SendMessage(&moved);
	}
	return true;
}

void BWindow::_DragMoved(const BMessage& dragged, BPoint screen)
{
	BView* under = FindView(ConvertFromScreen(screen));
	if (fLastMouseView != nullptr && fLastMouseView != under) {
		BView* left = fLastMouseView;
		fLastMouseView = nullptr;
		left->MouseMoved(left->ConvertFromScreen(screen), B_EXITED_VIEW, &dragged);
	}
	if (under != nullptr) {
		const uint32 transit = under == fLastMouseView ? B_INSIDE_VIEW : B_ENTERED_VIEW;
		fLastMouseView = under;
		under->MouseMoved(under->ConvertFromScreen(screen), transit, &dragged);
	}
}

void BWindow::_DragExited(const BMessage& dragged, BPoint screen)
{
	if (fLastMouseView == nullptr)
		return;
	BView* left = fLastMouseView;
	fLastMouseView = nullptr;
	left->MouseMoved(left->ConvertFromScreen(screen), B_EXITED_VIEW, &dragged);
}

void BWindow::_DeliverDragMessage(BMessage* message)
{
	BMessage dragged;
	BPoint screen;
	if (message->FindMessage("message", &dragged) != B_OK ||
		message->FindPoint("where", &screen) != B_OK)
		return;
	if (message->what == saffron::kDragMovedMessage)
		_DragMoved(dragged, screen);
	else
		_DragExited(dragged, screen);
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

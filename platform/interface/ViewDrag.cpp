// Views: starting a drag and drop.
#include "View.h"

#include <memory>

#include <Bitmap.h>
#include <Message.h>

#include <Window.h>

#include "DragSession.h"
#include "render/Surface.h"

namespace {

// The buttons held as the mouse message being handled says, which a drag begun from MouseDown or
// MouseMoved must go by (the display may have moved on), else as the display says.
uint32 ButtonsHeld(BView* view)
{
	const BMessage* current = view->Window()->CurrentMessage();
	int32 buttons = 0;
	if (current != nullptr && current->FindInt32("buttons", &buttons) == B_OK)
		return uint32(buttons);
	BPoint where;
	uint32 held = 0;
	view->GetMouse(&where, &held, false);
	return held;
}

// Where the pointer is in `view`: where the mouse message being handled says, else where the
// display says.
BPoint PointerIn(BView* view)
{
	const BMessage* current = view->Window()->CurrentMessage();
	BPoint where;
	if (current != nullptr && current->FindPoint("where", &where) == B_OK)
		return view->ConvertFromScreen(view->Window()->ConvertToScreen(where));
	uint32 held = 0;
	view->GetMouse(&where, &held, false);
	return where;
}

} // namespace

void BView::DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo)
{
	if (message == nullptr || Window() == nullptr)
		return;
	if (ButtonsHeld(this) == 0)
		return;
	saffron::DragSession::Default().Begin(*message, PointerIn(this) - dragRect.LeftTop(),
		saffron::DragSession::OutlineImage(dragRect.Width(), dragRect.Height()));
}

void BView::DragMessage(BMessage* message, BBitmap* bitmap, BPoint offset, BHandler* replyTo)
{
	DragMessage(message, bitmap, B_OP_COPY, offset, replyTo);
}

void BView::DragMessage(
	BMessage* message, BBitmap* bitmap, drawing_mode dragMode, BPoint offset, BHandler* replyTo)
{
	std::unique_ptr<BBitmap> owned(bitmap);
	if (message == nullptr || Window() == nullptr)
		return;
	if (ButtonsHeld(this) == 0)
		return;
	saffron::DragSession::Default().Begin(*message, offset,
		owned != nullptr && owned->IsValid() ? saffron::DragSession::BitmapImage(*owned, dragMode)
											 : nullptr);
}

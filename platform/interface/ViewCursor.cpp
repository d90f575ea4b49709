// A view's cursor, shown by its window while the pointer is over it, and the pointer held
// by a view through a press.
#include <View.h>

#include <Cursor.h>
#include <Window.h>

void BView::SetViewCursor(const BCursor* cursor, bool sync)
{
	fCursor = cursor != nullptr ? cursor->fShape : nullptr;
	if (BWindow* window = Window())
		window->_UpdateCursor();
}

status_t BView::SetMouseEventMask(uint32 mask, uint32 options)
{
	BWindow* window = Window();
	if (window == nullptr)
		return B_ERROR;
	if ((mask & B_POINTER_EVENTS) != 0) {
		window->fMouseView = this;
		window->fMouseViewHeld = true;
	}
	return B_OK;
}

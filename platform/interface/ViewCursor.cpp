// A view's cursor, shown by its window while the pointer is over it.
#include <View.h>

#include <Cursor.h>
#include <Window.h>

void BView::SetViewCursor(const BCursor* cursor, bool sync)
{
	fCursor = cursor != nullptr ? cursor->fShape : nullptr;
	if (BWindow* window = Window())
		window->_UpdateCursor();
}

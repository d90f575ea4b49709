// The pointer's look over a window: the nearest view cursor above the view under the pointer,
// else the application's.
#include <Window.h>

#include <View.h>

#include "CursorPrivate.h"
#include "display/Display.h"

void BWindow::_UpdateCursor()
{
	std::shared_ptr<const saffron::display::PointerShape> wanted;
	for (BView* view = fLastMouseView; view != nullptr && wanted == nullptr; view = view->Parent())
		wanted = view->fCursor;
	if (wanted == nullptr)
		wanted = saffron::ApplicationCursorShape();
	if (fHost == 0 ||
		(fShownCursor != nullptr && (fShownCursor == wanted || *fShownCursor == *wanted)))
		return;
	fShownCursor = wanted;
	saffron::display::Display::Default().SetHostCursor(fHost, *wanted);
}

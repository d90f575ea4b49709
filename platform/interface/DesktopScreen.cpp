// Desktop::ReadScreen: the screen's pixels read through BScreen, which lives above the display.
#include <display/Desktop.h>

#include "Screen.h"

namespace saffron {

status_t Desktop::ReadScreen(BBitmap* bitmap, BRect area)
{
	return BScreen().ReadBitmap(bitmap, false, &area);
}

} // namespace saffron

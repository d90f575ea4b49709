// Tells the clipboards that the system clipboard is the display's, where it has one.
#include "app/ClipboardStore.h"
#include "display/Display.h"

namespace {

saffron::ClipboardStore* DisplayClipboard()
{
	return saffron::display::Display::Default().SystemClipboard();
}

// Set as the kit is loaded; asked when "system" is first used.
const bool sProviderSet = [] {
	saffron::SetSystemClipboardProvider(DisplayClipboard);
	return true;
}();

} // namespace

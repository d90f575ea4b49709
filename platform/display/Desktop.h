// Drives the headless desktop from tests, the gallery's tour and the calendar renderer.
#pragma once

#include <Bitmap.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

namespace saffron {

// Everything is in screen coordinates. Input goes to the window under the point (keys to the
// frontmost window that takes the focus), exactly as real input would.
class Desktop {
public:
	static void MovePointer(BPoint where);
	static void Press(BPoint where, int32 buttons);
	static void Release(BPoint where, int32 buttons);
	// Press then release.
	static void Click(BPoint where, int32 buttons);
	// One key pressed and released with `modifiers` held (B_SHIFT_KEY, B_COMMAND_KEY ...):
	// `bytes` is one UTF-8 character or one of the kit's key bytes ("\n" is Enter, B_TAB,
	// B_LEFT_ARROW ...). B_BAD_VALUE for anything else, B_ERROR when no window takes keys.
	static status_t Key(const char* bytes, uint32 modifiers = 0);
	// Types `text` key by key, with Shift where a US keyboard needs it. Stops at the first key
	// that fails and returns its error; B_BAD_VALUE for text that is not well-formed UTF-8.
	static status_t Type(const char* text);

	static status_t ReadScreen(BBitmap* bitmap, BRect area);
	static status_t SaveScreenshot(const char* pngPath);

	// Returns once every looper's queue is empty, no update is pending and the display has
	// delivered all the input it received. Tests wait on this instead of sleeping.
	static void WaitIdle();
};

} // namespace saffron

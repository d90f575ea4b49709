// Drives the desktop from tests, the gallery's tour and the calendar renderer.
#pragma once

#include <Bitmap.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

namespace saffron {

// Everything is in screen coordinates. Input goes to the window under the point (keys to the
// frontmost window that takes the focus), exactly as real input would: on the headless display
// it is delivered directly, on an X display it is injected into the server (XTEST), so that the
// same script drives both. The input calls return B_OK once the input is on its way (WaitIdle
// waits for it to be delivered), B_BAD_VALUE for input that no device can give (no button, no
// key) and B_NOT_SUPPORTED where the display cannot inject input (an X server without XTEST).
class Desktop {
public:
	static status_t MovePointer(BPoint where);
	// `buttons`: B_PRIMARY_MOUSE_BUTTON, B_SECONDARY_MOUSE_BUTTON, B_TERTIARY_MOUSE_BUTTON or-ed.
	static status_t Press(BPoint where, int32 buttons);
	static status_t Release(BPoint where, int32 buttons);
	// Press then release.
	static status_t Click(BPoint where, int32 buttons);
	// UTF-8 bytes of one key; "\n" is Enter.
	static status_t Key(const char* bytes);

	static status_t ReadScreen(BBitmap* bitmap, BRect area);
	static status_t SaveScreenshot(const char* pngPath);

	// Returns once every looper's queue is empty, no update is pending and the display has
	// delivered all the input it received. Tests wait on this instead of sleeping.
	static void WaitIdle();
};

} // namespace saffron

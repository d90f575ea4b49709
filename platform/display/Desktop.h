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
	// UTF-8 bytes of one key; "\n" is Enter.
	static void Key(const char* bytes);

	static status_t ReadScreen(BBitmap* bitmap, BRect area);
	static status_t SaveScreenshot(const char* pngPath);

	// Returns once every looper's queue is empty, no update is pending and the display has
	// delivered all the input it received. Tests wait on this instead of sleeping.
	static void WaitIdle();
};

} // namespace saffron

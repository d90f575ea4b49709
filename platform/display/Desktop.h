// Drives the desktop from tests, the gallery's tour and the calendar renderer.
#pragma once

#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

class BBitmap;

namespace saffron {

// The displays windows can go to.
enum class DisplayKind {
	kHeadless,
	kX11,
};

// Everything is in screen coordinates. Input goes to the window under the point (keys to the
// frontmost window that takes the focus), exactly as real input would: on the headless display
// it is delivered directly, on an X display it is injected into the server (XTEST), so that the
// same script drives both. The input calls return B_OK once the input is on its way (WaitIdle
// waits for it to be delivered), B_BAD_VALUE for input that no device can give (no button, no
// key) and B_NOT_SUPPORTED where the display cannot inject input (an X server without XTEST).
class _EXPORT Desktop {
public:
	static status_t MovePointer(BPoint where);
	// `buttons`: B_PRIMARY_MOUSE_BUTTON, B_SECONDARY_MOUSE_BUTTON, B_TERTIARY_MOUSE_BUTTON or-ed.
	static status_t Press(BPoint where, int32 buttons);
	static status_t Release(BPoint where, int32 buttons);
	// Press then release; with `modifiers` (B_SHIFT_KEY, B_COMMAND_KEY, B_CONTROL_KEY,
	// B_OPTION_KEY) their keys are held around the click, as for a shift-click.
	static status_t Click(BPoint where, int32 buttons);
	static status_t Click(BPoint where, int32 buttons, uint32 modifiers);
	// Holds the left key of each modifier in `modifiers` down, and lets go of the others, until
	// the next call (HoldModifiers(0) lets go of all): presses, moves and keys meanwhile carry
	// them, as for a shift-drag.
	static status_t HoldModifiers(uint32 modifiers);
	// One key pressed and released with `modifiers` held (B_SHIFT_KEY, B_COMMAND_KEY ...):
	// `bytes` is one UTF-8 character or one of the kit's key bytes ("\n" is Enter, B_TAB,
	// B_LEFT_ARROW ...); B_BAD_VALUE for anything else.
	static status_t Key(const char* bytes, uint32 modifiers = 0);
	// Types `text` key by key, with Shift where a US keyboard needs it. Stops at the first key
	// that fails and returns its error; B_BAD_VALUE for text that is not well-formed UTF-8.
	static status_t Type(const char* text);

	// Defined with BScreen, in the interface layer above the display.
	static status_t ReadScreen(BBitmap* bitmap, BRect area);
	static status_t SaveScreenshot(const char* pngPath);

	// Returns once every looper's queue is empty, no update is pending and the display has
	// delivered all the input it received. Tests wait on this instead of sleeping. Windows (and
	// other loopers) the caller holds locked are unlocked while it waits, so that their work
	// can be done, and locked again, as deep as before, when it returns.
	static void WaitIdle();

	// The display the application's windows go to, chosen on first use as SAFFRON_DISPLAY and
	// DISPLAY say.
	static DisplayKind Kind();

	// The pointer's look where it is now: the BCursorID of a system shape (B_CURSOR_ID_I_BEAM
	// ...), 0 for a cursor made of pixels, -1 while the application hides the pointer.
	static int32 ShownCursor();
};

} // namespace saffron

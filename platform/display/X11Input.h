// Turns X input events into the kit's input messages.
#pragma once

#include <map>
#include <string>

#include <X11/Xlib.h>

#include <Message.h>

namespace saffron::display {

// Lives on the display thread. Mouse messages carry "when" (int64 microseconds), "where"
// (window coordinates), "screen_where", "buttons" (held after the event), "modifiers" and, on
// a press, "clicks"; key messages carry "when", "bytes" (UTF-8), "key" (the X key code),
// "raw_char" and "modifiers".
class X11Input {
public:
	// Looks keys up through an input method of `display` when one can be opened.
	explicit X11Input(::Display* display);
	~X11Input();

	X11Input(const X11Input&) = delete;
	X11Input& operator=(const X11Input&) = delete;

	// Null when keys are looked up without one.
	XIM InputMethod() const { return fInputMethod; }

	// The message for a button press or release, a motion, or the pointer leaving a window
	// of `width` x `height` pixels. False when the event means nothing to the kit.
	bool PointerMessage(const XEvent& event, int width, int height, BMessage* _message);
	// The message for a key press or release; `context` is the window's input context, or
	// null. False for keys that give no bytes, such as a modifier alone.
	bool KeyMessage(XKeyEvent& event, XIC context, BMessage* _message);

private:
	void _MouseMessage(uint32 what, int x, int y, int rootX, int rootY, unsigned int state,
		uint32 buttons, BMessage* _message) const;
	// Counts the presses that make a double (triple ...) click.
	int32 _CountClick(const XButtonEvent& event);
	std::string _PressBytes(XKeyEvent& event, XIC context, KeySym* _keysym);

	XIM fInputMethod;
	Time fLastPressTime;
	int fLastPressX;
	int fLastPressY;
	int32 fClicks;
	// The bytes of each key held down, by key code, so that its release carries them too.
	std::map<unsigned int, std::string> fHeldKeys;
};

} // namespace saffron::display

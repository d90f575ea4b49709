// Turns X input events into the kit's input messages.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include <Message.h>

namespace saffron::display {

// Lives on the display thread. Mouse messages carry "when" (int64 microseconds), "where"
// (window coordinates), "screen_where", "buttons" (held after the event), "modifiers" (the same
// as key messages', B_LEFT_SHIFT_KEY and the other sides included) and, on a press, "clicks". Key
// messages are the kit's (see KeyMessage.h): "key" is the kit's key code from the one table in
// X11InputCodes, "bytes" the UTF-8 of the input method. Keys held with Control (the kit's Command
// key) give the character they give without it, as shortcuts want.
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
	// The messages for a key press or release; `context` is the window's input context, or
	// null. A key with a character gives B_KEY_DOWN / B_KEY_UP, a modifier key
	// B_MODIFIERS_CHANGED, another key without a character B_UNMAPPED_KEY_DOWN / _UP; a press
	// the input method keeps (a dead key) gives nothing.
	void KeyMessages(XKeyEvent& event, XIC context, std::vector<BMessage>* _messages);

private:
	void _MouseMessage(uint32 what, int x, int y, int rootX, int rootY, unsigned int state,
		uint32 buttons, BMessage* _message) const;
	// Counts the presses that make a double (triple ...) click.
	int32 _CountClick(const XButtonEvent& event);
	std::string _PressBytes(XKeyEvent& event, XIC context, KeySym* _keysym);
	// The modifiers the held modifier keys add, sides included.
	uint32 _HeldModifiers() const;
	// What a key or mouse message carries for an event's `state`: its modifiers and the sides
	// of the modifier keys held for them.
	uint32 _Modifiers(unsigned int state) const;

	XIM fInputMethod;
	Time fLastPressTime;
	int fLastPressX;
	int fLastPressY;
	int32 fClicks;
	struct HeldKey {
		std::string bytes;
		uint32 key;
		uint32 rawChar;
		int32 repeats;
	};

	// Each key held down, by X key code, so that its release carries the same bytes and its
	// repeats are counted.
	std::map<unsigned int, HeldKey> fHeldKeys;
	// The modifier keys held down, by X key code, and what each adds.
	std::map<unsigned int, uint32> fHeldModifierKeys;
};

} // namespace saffron::display

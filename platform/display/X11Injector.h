// Real input injected into the X server through its XTEST extension.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <X11/Xlib.h>

#include <Point.h>
#include <SupportDefs.h>

namespace saffron::display {

// Lives on the display thread. What it injects reaches every client as if it came from the
// server's own devices, the kit's windows among them.
class X11Injector {
public:
	// Null when the server has no XTEST extension.
	static std::unique_ptr<X11Injector> Open(::Display* display, int screen);
	// Gives back the key codes it borrowed.
	~X11Injector();

	X11Injector(const X11Injector&) = delete;
	X11Injector& operator=(const X11Injector&) = delete;

	void MovePointer(BPoint where);
	// Moves the pointer to `where`, then presses or releases each of the kit's `buttons`;
	// B_BAD_VALUE, and nothing done, when they name none.
	status_t Buttons(BPoint where, uint32 buttons, bool press);
	// Presses and releases the key that gives `bytes`, with Shift where the keyboard needs
	// it and the left keys of the kit's `modifiers` held around it (Control for B_COMMAND_KEY,
	// Alt for B_CONTROL_KEY, Super for B_OPTION_KEY, as the one table says). A character no
	// key gives is bound to a key code the keyboard leaves unused, kept so until the injector
	// ends. B_BAD_VALUE for anything but one key's bytes, B_NOT_SUPPORTED when no key code is
	// left to bind or a modifier key is missing.
	status_t Key(const char* bytes, uint32 modifiers);
	// Holds the left keys of the kit's `modifiers` down and releases the others it holds, until
	// the next call. B_NOT_SUPPORTED, and nothing changed, when a modifier key is missing.
	status_t HoldModifiers(uint32 modifiers);

private:
	X11Injector(::Display* display, int screen);

	// The key code and whether Shift is needed for `keysym`; false when no key gives it.
	bool _FindKey(KeySym keysym, KeyCode* _code, bool* _shifted);
	// Binds `keysym` to an unused key code.
	bool _BindKey(KeySym keysym, KeyCode* _code);
	// The key codes of the left keys of the kit's `modifiers`; false when one is missing.
	bool _ModifierKeys(uint32 modifiers, std::vector<KeyCode>* _codes);

	::Display* fDisplay;
	int fScreen;
	// Key codes bound to characters the keyboard lacked, to be unbound at the end.
	std::map<KeySym, KeyCode> fBound;
	// The modifier keys HoldModifiers holds down, released at the end.
	std::vector<KeyCode> fHeldModifiers;
};

} // namespace saffron::display
